// Regex matcher (stub).
#include "regex/regex.h"

#include "driver/msg.h"

namespace zelk {

int rx_build_fastmap(RxPattern*) { fatal("rx_build_fastmap not implemented"); }
int rx_search(RxPattern*, const char*, int, int, int, RxSpans*) {
  fatal("rx_search not implemented");
}
int rx_match(RxPattern*, const char*, int, int, RxSpans*) { fatal("rx_match not implemented"); }

}  // namespace zelk
