// The printf formatting engine behind sprintf, the printf statement and the printing of
// numbers with OFMT. It scans conversion specifications itself, does integer, character and
// string conversions, field filling and the floating conversions of finite values on its own,
// and asks the C library only for the digits of the rest (the `#` flag, infinities and NaN, a
// precision above 100).
#ifndef ZELK_VALUES_FORMAT_H_
#define ZELK_VALUES_FORMAT_H_

#include <cstddef>

#include "values/node.h"

namespace zelk {

// The evaluator of the argument expressions, which the interpreter supplies: a borrowed
// value or a temporary.
using Evaluator = Node* (*)(Node* expression);

// Formats `length` bytes of `format` (NUL bytes included) with the expressions of `args`, an
// NK_EXPRESSION_LIST chain or null. Each argument is evaluated when its conversion (or a `*`)
// needs it, and released at once if temporary. Too few arguments is fatal.
// Returns a temporary string; the caller releases it.
[[nodiscard]] Node* format_tree(const char* format, size_t length, Node* args,
                                Evaluator evaluate);

// The same engine over `count` values that are already evaluated (the OFMT formatting of a
// printed number). The values are borrowed: the engine does not release them.
// Returns a temporary string; the caller releases it.
[[nodiscard]] Node* format_values(const char* format, size_t length, Node* const* values,
                                  size_t count);

// sprintf: formats the expressions `args` (the format, then its arguments). Returns a
// temporary string.
[[nodiscard]] Node* format_arguments(Node* args, Evaluator evaluate);
// The printf statement's formatting: formats `args` as format_arguments does and hands the
// text to `emit`, without making a string value. The text lives in a buffer that is reused
// by the next statement; it is valid only during the call.
void format_for_output(Node* args, Evaluator evaluate,
                       void (*emit)(const char* text, size_t len, void* context), void* context);

}  // namespace zelk

#endif  // ZELK_VALUES_FORMAT_H_
