// The printf formatting engine behind sprintf, the printf statement and the printing of
// numbers with OFMT. It scans conversion specifications itself, does integer, character and
// string conversions, field filling and the floating conversions of finite values on its own,
// and asks the C library only for the digits of the rest (the `#` flag, infinities and NaN, a
// precision above 100).
#ifndef ZELK_BUILTINS_FORMAT_H_
#define ZELK_BUILTINS_FORMAT_H_

#include <cstddef>

#include "values/node.h"

namespace zelk {

// Formats `length` bytes of `format` (NUL bytes included) with the expressions of `args`, an
// NK_EXPRESSION_LIST chain or null. Each argument is evaluated when its conversion (or a `*`)
// needs it, and released at once if temporary. Too few arguments is fatal.
// Returns a temporary string; the caller releases it.
[[nodiscard]] Node* format_tree(const char* format, size_t length, Node* args);

// The same engine over `count` values that are already evaluated (the OFMT formatting of a
// printed number). The values are borrowed: the engine does not release them.
// Returns a temporary string; the caller releases it.
[[nodiscard]] Node* format_values(const char* format, size_t length, Node* const* values,
                                  size_t count);

// The printf statement's formatting: formats `args` (the format, then its arguments) as
// sprintf does and hands the text to `emit`, without making a string value. The text lives
// in a buffer that is reused by the next statement; it is valid only during the call.
void format_for_output(Node* args, void (*emit)(const char* text, size_t len, void* context),
                       void* context);

}  // namespace zelk

#endif  // ZELK_BUILTINS_FORMAT_H_
