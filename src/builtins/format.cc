// printf formatting engine (being implemented).
#include "builtins/format.h"

#include "builtins/builtins.h"
#include "driver/msg.h"

namespace zelk {

// All three functions ignore their arguments and pass control to fatal, which does not return, so
// callers never receive a node to release.
Node* format_tree(const char*, size_t, Node*) { fatal("format_tree not implemented"); }
Node* format_values(const char*, size_t, Node* const*, size_t) {
  fatal("format_values not implemented");
}
Node* do_sprintf(Node*) { fatal("sprintf not implemented"); }

}  // namespace zelk
