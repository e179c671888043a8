// Regex compiler: pattern text to the byte-code program of regex.h (stub).
#include "regex/regex.h"

#include "driver/msg.h"

namespace zelk {

const char* rx_error_message(int) { return nullptr; }
uint32_t rx_set_syntax(uint32_t bits) { return bits; }
const char* rx_compile_pattern(const char*, size_t, RxPattern*) {
  fatal("rx_compile_pattern not implemented");
}
int rx_compile(const char*, size_t, uint32_t, RxPattern*) { fatal("rx_compile not implemented"); }
void rx_free_code(RxPattern*) {}
char* rx_dump_code(const RxPattern*) { fatal("rx_dump_code not implemented"); }

}  // namespace zelk
