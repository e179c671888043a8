// Number <-> string conversion. Strings are read as decimal numbers only (no hexadecimal or
// other forms the C library would accept); integral values in 32-bit range print as
// integers, everything else through the current CONVFMT. The fmt_list table gives every
// format text a stable index so a cached string form stays valid while its format is current.
#include "values/convert.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/msg.h"
#include "values/run_state.h"

namespace zelk {

Node** fmt_list;
int fmt_count;
static int fmt_capacity;
int convfmt_index = -1;
const char* convfmt_text = "%.6g";
int ofmt_index = -1;
const char* ofmt_text = "%.6g";

// Length of the longest decimal number at the start of s[0..len): sign, digits with an
// optional point, optional exponent. 0 when there is none.
static size_t decimal_prefix(const char* s, size_t len) {
  size_t i = 0;
  if (i < len && (s[i] == '+' || s[i] == '-')) i++;
  size_t digits = 0;
  while (i < len && is_digit(static_cast<unsigned char>(s[i]))) i++, digits++;
  if (i < len && s[i] == '.') {
    i++;
    while (i < len && is_digit(static_cast<unsigned char>(s[i]))) i++, digits++;
  }
  if (digits == 0) return 0;
  if (i < len && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < len && (s[j] == '+' || s[j] == '-')) j++;
    if (j < len && is_digit(static_cast<unsigned char>(s[j]))) {
      while (j < len && is_digit(static_cast<unsigned char>(s[j]))) j++;
      i = j;
    }
  }
  return i;
}

double scan_decimal_general(const char* s, size_t len, size_t* used, bool* range_error) {
  *range_error = false;
  *used = decimal_prefix(s, len);
  if (*used == 0) return 0;
  // The prefix is copied so that strtod sees exactly the decimal text (values may lack a NUL
  // right after the prefix, and strtod must not read hexadecimal or infinity forms).
  char small[64];
  char* text = *used < sizeof small ? small : xstrndup(s, *used, "force_numeric", "text");
  if (text == small) {
    memcpy(small, s, *used);
    small[*used] = '\0';
  }
  errno = 0;
  double x = strtod(text, nullptr);
  *range_error = errno == ERANGE;
  if (text != small) free(text);
  return x;
}

// Powers of ten that are exact doubles.
static constexpr double exact_powers_of_ten[] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

double scan_decimal(const char* s, size_t len, size_t* used, bool* range_error) {
  // Fast path: at most 19 digits whose value fits in 53 bits, scaled by an exact
  // power of ten. One correctly rounded multiplication or division then gives the correctly
  // rounded value of the text, the same double the general conversion gives.
  if (FLT_EVAL_METHOD != 0) return scan_decimal_general(s, len, used, range_error);
  const char* p = s;
  const char* end = s + len;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // Up to 19 digits in all fit m; longer texts (also with leading zeros) take the general
  // path, so the wrapped value of m is never used.
  uint64_t m = 0;
  const char* first = p;
  unsigned d;
  while (p < end && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) < 10) {
    m = m * 10 + d;
    p++;
  }
  size_t digits = static_cast<size_t>(p - first);
  int scale = 0;  // power of ten to apply to m
  if (p < end && *p == '.') {
    const char* fraction = ++p;
    while (p < end && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) < 10) {
      m = m * 10 + d;
      p++;
    }
    digits += static_cast<size_t>(p - fraction);
    scale = -static_cast<int>(p - fraction);
  }
  if (digits > 19) return scan_decimal_general(s, len, used, range_error);
  if (digits == 0) {
    *used = 0;
    *range_error = false;
    return 0;
  }
  if (p < end && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    bool exp_negative = false;
    if (q < end && (*q == '+' || *q == '-')) exp_negative = *q++ == '-';
    if (q < end && is_digit(static_cast<unsigned char>(*q))) {
      int e = 0;
      while (q < end && is_digit(static_cast<unsigned char>(*q))) {
        if (e > 100000) return scan_decimal_general(s, len, used, range_error);
        e = e * 10 + (*q++ - '0');
      }
      scale += exp_negative ? -e : e;
      p = q;
    }
  }
  if (m > (uint64_t{1} << 53)) return scan_decimal_general(s, len, used, range_error);
  double x = static_cast<double>(m);
  if (m != 0) {
    if (scale < -22 || scale > 22) return scan_decimal_general(s, len, used, range_error);
    if (scale < 0)
      x /= exact_powers_of_ten[-scale];
    else
      x *= exact_powers_of_ten[scale];
  }
  *used = static_cast<size_t>(p - s);
  *range_error = false;
  return negative ? -x : x;
}

// The common input number: an optional minus, digits with at most one point among them, and
// nothing else, in at most 15 bytes, so that the digits fit 53 bits and one correctly rounded
// division by an exact power of ten gives the double the general conversion gives. Stores it
// in *x; false for any other text.
static inline bool short_decimal(const char* s, size_t len, double* x) {
  if (len == 0 || len > 15) return false;
  size_t i = s[0] == '-' ? 1 : 0;
  size_t start = i;
  uint64_t m = 0;
  unsigned d;
  while (i < len && (d = static_cast<unsigned char>(s[i]) - unsigned{'0'}) < 10) {
    m = m * 10 + d;
    i++;
  }
  size_t digits = i - start;
  size_t fraction = 0;
  if (i < len && s[i] == '.') {
    size_t first = ++i;
    while (i < len && (d = static_cast<unsigned char>(s[i]) - unsigned{'0'}) < 10) {
      m = m * 10 + d;
      i++;
    }
    fraction = i - first;
  }
  if (i != len || digits + fraction == 0) return false;
  double v = static_cast<double>(m);
  if (fraction != 0) v /= exact_powers_of_ten[fraction];
  *x = start != 0 ? -v : v;
  return true;
}

double force_numeric(Node* n) {
  const char* s = n->stptr();
  size_t len = n->str_len();
  double quick;
  if (FLT_EVAL_METHOD == 0 && short_decimal(s, len, &quick)) {
    n->num_value() = quick;
    if (n->flags & FL_MAYBE_NUMBER)
      n->flags = static_cast<uint16_t>((n->flags & ~FL_MAYBE_NUMBER) | FL_NUMBER);
    n->flags |= FL_NUM_CURRENT;
    return quick;
  }
  n->num_value() = 0;
  n->flags |= FL_NUM_CURRENT;
  if (len == 0 || is_alpha(static_cast<unsigned char>(s[0]))) return 0;
  size_t i = 0;
  while (i < len && is_space(static_cast<unsigned char>(s[i]))) i++;
  if (i == len || is_alpha(static_cast<unsigned char>(s[i]))) return 0;
  bool maybe = n->flags & FL_MAYBE_NUMBER;
  if (maybe) n->flags &= static_cast<uint16_t>(~FL_MAYBE_NUMBER);
  const char* p = s + i;
  size_t rest = len - i;
  if (rest == 1) {
    if (!is_digit(static_cast<unsigned char>(*p))) return 0;
    n->num_value() = *p - '0';
    if (maybe) n->flags |= FL_NUMBER;
    return n->num_value();
  }
  size_t used;
  bool range_error;
  double x = scan_decimal(p, rest, &used, &range_error);
  if (used == 0) return 0;
  n->num_value() = x;
  size_t j = used;
  while (j < rest && is_space(static_cast<unsigned char>(p[j]))) j++;
  if (j == rest && !range_error && maybe) n->flags |= FL_NUMBER;
  return x;
}

// "00" to "99", for writing integers two digits at a time.
static constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Entry b, for a magnitude u whose highest set bit is b: d << 32, where d is the digit count
// of 2^b, plus 2^32 - 10^d when 10^d < 2^(b+1). Adding u and keeping the top half gives d,
// plus one when u >= 10^d.
struct DigitCountTable {
  uint64_t entry[32];
  constexpr DigitCountTable() : entry() {
    for (int b = 0; b < 32; b++) {
      uint64_t low = uint64_t{1} << b;
      uint64_t d = 1, power = 10;
      while (power <= low) d++, power *= 10;
      entry[b] = d << 32;
      if (power < low * 2) entry[b] += (uint64_t{1} << 32) - power;
    }
  }
};
static constexpr DigitCountTable digit_count_table;

size_t format_integer(int32_t t, char* buf) {
  uint32_t u = t < 0 ? 0U - static_cast<uint32_t>(t) : static_cast<uint32_t>(t);
  int high_bit = 31 - __builtin_clz(u | 1);
  size_t digits = static_cast<size_t>((u + digit_count_table.entry[high_bit]) >> 32);
  size_t len = digits + (t < 0 ? 1 : 0);
  if (u < 100000000) {
    // All eight digit places, written two at a time, then the significant ones moved.
    char eight[16];
    uint32_t high = u / 10000, low = u % 10000;
    memcpy(eight, digit_pairs + 2 * (high / 100), 2);
    memcpy(eight + 2, digit_pairs + 2 * (high % 100), 2);
    memcpy(eight + 4, digit_pairs + 2 * (low / 100), 2);
    memcpy(eight + 6, digit_pairs + 2 * (low % 100), 2);
    memset(eight + 8, 0, 8);
    char* p = buf;
    if (t < 0) *p++ = '-';
    // Eight bytes from the first significant digit: the tail lands at or past the NUL's
    // place, within the buffer.
    memcpy(p, eight + 8 - digits, 8);
    buf[len] = '\0';
    return len;
  }
  char* p = buf + len;
  *p = '\0';
  while (u >= 100) {
    const char* pair = digit_pairs + 2 * (u % 100);
    u /= 100;
    p -= 2;
    memcpy(p, pair, 2);
  }
  if (u >= 10) {
    p -= 2;
    memcpy(p, digit_pairs + 2 * u, 2);
  } else {
    *--p = static_cast<char>('0' + u);
  }
  if (t < 0) *--p = '-';
  return len;
}

// The precision past which %g and %G without '#' give the same text: no double has more
// significant digits. Asking the C library for more costs time and memory for nothing.
inline constexpr unsigned long g_precision_bound = 1100;

// The first conversion of a format: its width and precision (saturated past INT_MAX), where
// the precision digits are, and its letter; and whether the format holds exactly one
// conversion and it takes a double, so that handing it one double is safe.
struct Conversion {
  unsigned long width = 0;
  unsigned long precision = 0;
  const char* digits = nullptr;  // the precision digits, or null
  size_t digits_len = 0;
  bool alternate = false;
  char letter = 0;
  bool takes_one_double = false;
};

static unsigned long read_count(const char** p) {
  unsigned long n = 0;
  for (; is_digit(static_cast<unsigned char>(**p)); ++*p)
    if (n <= INT_MAX) n = n * 10 + static_cast<unsigned>(**p - '0');
  return n;
}

static Conversion conversion_of(const char* format) {
  Conversion c;
  int conversions = 0;
  bool doubles = true;
  for (const char* p = format; *p; p++) {
    if (*p != '%') continue;
    if (*++p == '%') continue;
    bool alternate = false;
    for (; *p && strchr(" +-#0", *p); p++) alternate |= *p == '#';
    unsigned long width = read_count(&p);
    const char* digits = nullptr;
    unsigned long precision = 0;
    if (*p == '.') {
      digits = ++p;
      precision = read_count(&p);
    }
    if (conversions++ == 0) {
      c.width = width;
      c.precision = precision;
      c.digits = digits;
      c.digits_len = digits != nullptr ? static_cast<size_t>(p - digits) : 0;
      c.alternate = alternate;
      c.letter = *p;
    }
    if (*p == '\0' || !strchr("eEfFgGaA", *p)) doubles = false;
    if (*p == '\0') break;
  }
  c.takes_one_double = doubles && conversions == 1;
  return c;
}

// Formats `x` with the format `format`, whose conversion `c` takes one double. A text too long
// for the C library is refused at once with the memory fatal.
static size_t format_with(const char* format, const Conversion& c, double x, char* buf,
                          size_t cap) {
  bool g = c.letter == 'g' || c.letter == 'G';
  // Every other conversion writes a digit and the point before the precision's digits.
  unsigned long digits = g ? 0 : c.precision + 2;
  if ((c.width > digits ? c.width : digits) > INT_MAX)
    memory_exhausted("format_number", "buf", EOVERFLOW);
  char* bounded = nullptr;
  if (g && !c.alternate && c.precision > g_precision_bound) {
    size_t head = static_cast<size_t>(c.digits - format);
    size_t size = strlen(format) + 8;
    bounded = static_cast<char*>(xmalloc(size, "format_number", "format"));
    snprintf(bounded, size, "%.*s%lu%s", static_cast<int>(head), format, g_precision_bound,
             c.digits + c.digits_len);
    format = bounded;
  }
  errno = 0;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  int r = snprintf(buf, cap, format, x);
#pragma GCC diagnostic pop
  int err = errno;
  free(bounded);
  if (r < 0) memory_exhausted("format_number", "buf", err != 0 ? err : EOVERFLOW);
  return static_cast<size_t>(r);
}

size_t format_number_general(double x, int fmt, char* buf, size_t cap) {
  int32_t t;
  if (integral_text_form(x, &t)) {
    char tmp[integer_text_size];
    size_t len = format_integer(t, tmp);
    if (cap > 0) {
      size_t k = len < cap - 1 ? len : cap - 1;
      memcpy(buf, tmp, k);
      buf[k] = '\0';
    }
    return len;
  }
  const char* format = fmt >= 0 && fmt < fmt_count ? fmt_list[fmt]->stptr() : "%.6g";
  Conversion c = conversion_of(format);
  if (!c.takes_one_double) {
    // An unusable format: fall back to the default so output stays well defined.
    format = "%.6g";
    c = conversion_of(format);
  }
  return format_with(format, c, x, buf, cap);
}

Node* force_string(Node* n) {
  char small[64];
  int32_t t;
  size_t len;
  char* text;
  int fmt = -1;
  if (integral_text_form(n->num_value(), &t)) {
    len = format_integer(t, small);
    text = alloc_text(len + 2, "force_string", "s->stptr");
    memcpy(text, small, len + 1);
  } else {
    fmt = convfmt_index;
    len = format_number_general(n->num_value(), convfmt_index, small, sizeof small);
    text = alloc_text(len + 2, "force_string", "s->stptr");
    if (len < sizeof small)
      memcpy(text, small, len + 1);
    else
      format_number_general(n->num_value(), convfmt_index, text, len + 1);
  }
  if (n->flags & FL_STR_CURRENT) {
    free_text(n->stptr());
  } else {
    n->str_refs() = 1;
  }
  n->stptr() = text;
  n->str_len() = static_cast<uint32_t>(len);
  n->str_fmt() = fmt;
  n->flags |= FL_STR_CURRENT;
  return n;
}

// Format texts are told apart byte for byte, whatever IGNORECASE says: %.2E is not %.2e.
static bool same_text(Node* a, Node* b) {
  return a->str_len() == b->str_len() && memcmp(a->stptr(), b->stptr(), a->str_len()) == 0;
}

int fmt_index(Node* n) {
  if (fmt_list == nullptr) {
    fmt_capacity = 4;
    fmt_list = static_cast<Node**>(xmalloc(sizeof(Node*) * fmt_capacity, "fmt_index", "fmt_list"));
  }
  to_string(n);
  for (int i = 0; i < fmt_count; i++)
    if (same_text(n, fmt_list[i])) return i;
  if (flag_lint && !format_looks_valid(n)) {
    const char* which = "";
    if (CONVFMT_node != nullptr && n == CONVFMT_node->left()) which = "CONV";
    else if (OFMT_node != nullptr && n == OFMT_node->left()) which = "O";
    warning("bad %sFMT specification", which);
  }
  if (fmt_count == fmt_capacity) {
    fmt_capacity *= 2;
    fmt_list = static_cast<Node**>(
        xrealloc(fmt_list, sizeof(Node*) * fmt_capacity, "fmt_index", "fmt_list"));
  }
  fmt_list[fmt_count] = dupnode(n);
  return fmt_count++;
}

int format_looks_valid(Node* n) {
  const char* p = n->stptr();
  const char* end = p + n->str_len();
  if (p == end || *p++ != '%') return 0;
  while (p < end && strchr(" +-#", *p) && *p) p++;
  while (p < end && is_digit(static_cast<unsigned char>(*p))) p++;
  if (p == end || *p++ != '.') return 0;
  while (p < end && is_digit(static_cast<unsigned char>(*p))) p++;
  if (p == end || !strchr("efgEG", *p) || *p == '\0') return 0;
  return p + 1 == end;
}

int decode_escape(const char** pos, const char* end) {
  static bool warned_posix_x = false;
  const char* p = *pos;
  if (p >= end) return ESCAPE_AT_END;
  unsigned char c = static_cast<unsigned char>(*p++);
  int r;
  switch (c) {
    case 'a': r = 7; break;
    case 'b': r = 8; break;
    case 'f': r = 12; break;
    case 'n': r = 10; break;
    case 'r': r = 13; break;
    case 't': r = 9; break;
    case 'v': r = 11; break;
    case '\n': r = ESCAPE_AT_NEWLINE; break;
    case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': {
      r = c - '0';
      for (int k = 0; k < 2 && p < end && *p >= '0' && *p <= '7'; k++) r = r * 8 + (*p++ - '0');
      r &= 0xff;
      break;
    }
    case 'x': {
      if (flag_lint && !warned_posix_x) {
        warned_posix_x = true;
        warning("POSIX does not allow \"\\x\" escapes");
      }
      if (flag_posix) {
        r = 'x';
        break;
      }
      if (p >= end || !is_xdigit(static_cast<unsigned char>(*p))) {
        warning("no hex digits in \\x escape sequence");
        r = 'x';
        break;
      }
      unsigned v = 0;
      while (p < end && is_xdigit(static_cast<unsigned char>(*p))) {
        unsigned char d = static_cast<unsigned char>(*p++);
        v = (v << 4) | (is_digit(d) ? d - '0' : (to_lower_ascii(d) - 'a' + 10));
        v &= 0xff;
      }
      r = static_cast<int>(v);
      break;
    }
    default: r = c; break;
  }
  *pos = p;
  return r;
}

}  // namespace zelk
