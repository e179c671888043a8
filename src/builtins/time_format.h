// The time formatter behind strftime.
#ifndef ZELK_BUILTINS_TIME_FORMAT_H_
#define ZELK_BUILTINS_TIME_FORMAT_H_

#include <cstddef>
#include <ctime>

namespace zelk {

// Formats `t` by `format` into `buf` (limit bytes). Returns the length written (NUL-terminated),
// or 0 with an empty text when the result would reach limit - 1 bytes.
size_t format_time(char* buf, size_t limit, const char* format, const struct tm* t);

}  // namespace zelk

#endif  // ZELK_BUILTINS_TIME_FORMAT_H_
