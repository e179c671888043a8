// Conversions between the numeric and string forms of a value, the table of CONVFMT/OFMT
// format texts that keeps cached string forms valid across format changes, and backslash
// escape decoding for string constants and regexp text.
#ifndef ZELK_VALUES_CONVERT_H_
#define ZELK_VALUES_CONVERT_H_

#include <cstddef>
#include <cstdint>

#include "values/node.h"

namespace zelk {

// Every distinct text ever held by CONVFMT or OFMT; entries are never removed.
extern Node** fmt_list;
extern int fmt_count;
extern int convfmt_index;
extern const char* convfmt_text;
extern int ofmt_index;
extern const char* ofmt_text;

// Reads the longest decimal number at the start of s[0..len): sign, digits with an optional
// point, optional exponent (no hexadecimal, infinity or NaN forms). Stores its length in
// *used (0 when there is none, the result then 0) and whether the value overflowed or
// underflowed in *range_error. Returns the correctly rounded value.
double scan_decimal(const char* s, size_t len, size_t* used, bool* range_error);
// The same through the C library's conversion only; scan_decimal gives the same results
// through a faster path for short texts.
double scan_decimal_general(const char* s, size_t len, size_t* used, bool* range_error);

// Computes and caches the numeric form of `n` from its string form; may turn
// FL_MAYBE_NUMBER into FL_NUMBER. Returns num_value.
double force_numeric(Node* n);
// Numeric value, converting only when the numeric form is not current.
inline double to_number(Node* n) {
  return (n->flags & FL_NUM_CURRENT) ? n->num_value() : force_numeric(n);
}

// Computes and caches the string form of `n` from its number under CONVFMT. Returns `n`.
Node* force_string(Node* n);
// True when the cached string form of `n` is usable under the current CONVFMT.
inline bool string_is_current(Node* n) {
  return (n->flags & FL_STR_CURRENT) && (n->str_fmt() == -1 || n->str_fmt() == convfmt_index);
}
// `n` with a usable string form.
inline Node* to_string(Node* n) { return string_is_current(n) ? n : force_string(n); }

// True when `x` prints as a decimal integer rather than through CONVFMT or OFMT: it is
// integral and within the 32-bit range. Stores the integer (0 for -0) in *t.
inline bool integral_text_form(double x, int32_t* t) {
  if (!(x >= -2147483648.0 && x <= 2147483647.0)) return false;
  int32_t i = static_cast<int32_t>(x);
  if (static_cast<double>(i) != x) return false;
  *t = i;
  return true;
}

// Room format_integer needs: a sign, ten digits and the NUL.
inline constexpr size_t integer_text_size = 12;
// Writes `t` in decimal, NUL-terminated, into buf (integer_text_size bytes); returns the
// length.
size_t format_integer(int32_t t, char* buf);

// Formats `x` as text the way force_string does but with the given fmt_list entry as the
// format for non-integral values (OFMT for print). Writes at most `cap` bytes into `buf`
// (always NUL-terminated) and returns the full length the text needs.
size_t format_number_general(double x, int fmt, char* buf, size_t cap);
inline size_t format_number(double x, int fmt, char* buf, size_t cap) {
  int32_t t;
  if (cap >= integer_text_size && integral_text_form(x, &t)) return format_integer(t, buf);
  return format_number_general(x, fmt, buf, cap);
}

// The fmt_list index of the format text held by `n`, adding it if new.
int fmt_index(Node* n);
// Lint check of a CONVFMT/OFMT text: "%[ +-#]*[0-9]*.[0-9]*[efgEG]".
int format_looks_valid(Node* n);

inline constexpr int ESCAPE_AT_END = -1;      // backslash at the end of the text
inline constexpr int ESCAPE_AT_NEWLINE = -2;  // backslash before a newline
// Decodes the escape whose backslash has just been passed: *pos points at the character after
// the backslash, `end` bounds the text. Advances *pos past the escape. Returns the byte, or
// ESCAPE_AT_END (not advanced), or ESCAPE_AT_NEWLINE.
int decode_escape(const char** pos, const char* end);

}  // namespace zelk

#endif  // ZELK_VALUES_CONVERT_H_
