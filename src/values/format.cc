// The printf formatting engine. The format is length-delimited and may hold NUL bytes; literal
// text is copied in runs, and a specification that turns out malformed stays in the pending
// run so that it reaches the output unchanged. All field filling is done here, and so are
// integer, character and string conversions and the floating conversions of finite values
// without `#`; snprintf gives the text of the others, at a bounded precision, so that no
// conversion costs more than its output. The output buffer grows by doubling and always keeps
// one spare byte for the terminating NUL, so a call costs amortised linear time in its output.
#include "values/format.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/msg.h"
#include "values/convert.h"
#include "values/run_state.h"

namespace zelk {

namespace {

// The result text under construction. `size` bytes are allocated; `len` are used; one byte
// beyond `len` is always free.
struct OutBuf {
  char* buf;
  size_t size;
  size_t len;
};

// Where conversions take their arguments from: an expression list evaluated on demand, or
// values already evaluated (borrowed, never released here).
struct ArgSource {
  Node* list;
  Evaluator evaluate;  // for the expressions of `list`
  Node* const* values;
  size_t count;
  size_t used;
};

enum NumericField : uint8_t { FIELD_WIDTH, FIELD_PRECISION, FIELD_NONE };

// One conversion specification as read so far.
struct Spec {
  int32_t width;
  int32_t precision;
  bool have_precision;
  NumericField current;
  char sign;  // 0, ' ' or '+'
  bool left_justify;
  bool alternate;
  char fill;  // ' ' or '0'
  const char* digits;
  bool seen_l;
  bool seen_L;
  bool seen_h;
};

}  // namespace

static constexpr size_t obuf_initial_size = 120;
static constexpr size_t result_limit = UINT32_MAX;  // str_len is 32 bits

static bool warned_l;
static bool warned_L;
static bool warned_h;

[[noreturn]] static void obuf_exhausted(int err) { memory_exhausted("format_tree", "obuf", err); }

// Makes room for `need` more bytes (plus the spare byte).
static void ob_reserve(OutBuf* ob, size_t need) {
  if (need > result_limit - ob->len) obuf_exhausted(ENOMEM);
  if (ob->len + need < ob->size) return;
  size_t size = ob->size;
  while (ob->len + need >= size) size *= 2;
  ob->buf = static_cast<char*>(xrealloc(ob->buf, size, "format_tree", "obuf"));
  ob->size = size;
}

static void ob_append(OutBuf* ob, const char* s, size_t len) {
  if (len == 0) return;
  ob_reserve(ob, len);
  memcpy(ob->buf + ob->len, s, len);
  ob->len += len;
}

static void ob_fill(OutBuf* ob, char c, size_t count) {
  if (count == 0) return;
  ob_reserve(ob, count);
  memset(ob->buf + ob->len, c, count);
  ob->len += count;
}

static void reset_spec(Spec* sp) {
  sp->width = 0;
  sp->precision = 0;
  sp->have_precision = false;
  sp->current = FIELD_WIDTH;
  sp->sign = 0;
  sp->left_justify = false;
  sp->alternate = false;
  sp->fill = ' ';
  sp->digits = "0123456789abcdef";
  sp->seen_l = false;
  sp->seen_L = false;
  sp->seen_h = false;
}

static bool args_left(const ArgSource* args) {
  return args->list != nullptr || args->used < args->count;
}

// The next argument value; *temp tells whether the engine must release it.
// The value of the expression `e`: a constant is its own value.
[[gnu::always_inline]] static inline Node* value_of(Node* e, Evaluator evaluate) {
  return e->kind == NK_VALUE ? e : evaluate(e);
}

[[gnu::always_inline]] static inline Node* take_arg(ArgSource* args, bool* temp) {
  if (args->list != nullptr) {
    Node* cell = args->list;
    args->list = cell->right();
    Node* v = value_of(cell->left(), args->evaluate);
    *temp = (v->flags & FL_TEMP) != 0;
    return v;
  }
  *temp = false;
  return args->values[args->used++];
}

static void done_with_arg(Node* v, bool temp) {
  if (temp) release_node(v);
}

// Not enough arguments: the format (up to its first NUL) with a caret under the place where
// the arguments ran out. `after` points just past the conversion character being read.
[[noreturn]] static void too_few_arguments(const char* format, size_t length, const char* after) {
  const void* nul = memchr(format, '\0', length);
  size_t shown =
      nul != nullptr ? static_cast<size_t>(static_cast<const char*>(nul) - format) : length;
  char* text = xstrndup(format, shown, "format_tree", "format");
  size_t distance = static_cast<size_t>(after - format);
  int width = distance - 2 > INT32_MAX ? INT32_MAX : static_cast<int>(distance - 2);
  fatal("%s\n\t`%s'\n\t%*s%s", "not enough arguments to satisfy format string", text, width, "",
        "^ ran out for this one");
}

// A double truncated toward zero as a 32-bit field value, saturated at the ends.
static int32_t to_field_value(double v) {
  if (std::isnan(v)) return 0;
  double t = std::trunc(v);
  if (t >= INT32_MAX) return INT32_MAX;
  if (t <= -INT32_MAX) return -INT32_MAX;
  return static_cast<int32_t>(t);
}

// The low 8 bits of the integer part of v (two's complement for negative values).
static unsigned char low_byte(double v) {
  double m = std::fmod(std::trunc(v), 256.0);
  if (std::isnan(m)) return 0;
  if (m < 0) m += 256;
  return static_cast<unsigned char>(static_cast<int>(m));
}

// Outputs the text of a conversion padded to the field width. The `-` flag puts blanks after
// the text whatever the fill, so a precision never appends zeros to a number.
static void fill_field(OutBuf* ob, const Spec* sp, const char* text, size_t len, int32_t width) {
  size_t pad = width > 0 && static_cast<size_t>(width) > len ? static_cast<size_t>(width) - len : 0;
  if (sp->left_justify) {
    ob_append(ob, text, len);
    ob_fill(ob, ' ', pad);
  } else {
    ob_fill(ob, sp->fill, pad);
    ob_append(ob, text, len);
  }
}

// Powers of ten that are exact doubles, for the fixed-point path.
static constexpr double fixed_scales[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// %.<precision>f of a finite v whose scaled value v * 10^precision is below 2^52: the exact
// product is hi + lo (fma gives lo exactly), and it is rounded to an integer half to even as
// the C library rounds the exact decimal value. Writes the text (with a '-' for a negative v,
// also -0) ending at `end` and returns where it starts, or null when v is out of reach.
static char* small_fixed(double v, int precision, char* end) {
  if (precision > 15) return nullptr;
  double scale = fixed_scales[precision];
  double a = std::fabs(v);
  double hi = a * scale;
  if (!(hi < 4503599627370496.0)) return nullptr;
  double lo = std::fma(a, scale, -hi);
  double whole = std::floor(hi);
  double rest = hi - whole;  // exact: hi and whole share their high bits
  auto n = static_cast<uint64_t>(whole);
  if (rest > 0.5 || (rest == 0.5 && (lo > 0 || (lo == 0 && (n & 1) != 0)))) n++;
  char* p = end;
  for (int i = 0; i < precision; i++) {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  if (precision > 0) *--p = '.';
  do *--p = static_cast<char>('0' + n % 10);
  while ((n /= 10) != 0);
  if (std::signbit(v)) *--p = '-';
  return p;
}

// The largest precision the C library is asked for. The exact decimal expansion of a double
// has at most 1074 digits after the point and 767 significant digits, so every digit past
// this precision is a zero: %e and %f (and %g with `#`) get those zeros appended here, and %g
// without `#`, which drops trailing zeros, prints the same text at any larger precision.
static constexpr int exact_precision = 1100;

// Room for a floating text at a precision of at most exact_precision: a sign, 309 integer
// digits, the point, the digits after it and the NUL.
static constexpr size_t float_text_size = exact_precision + 320;

// The text of a floating conversion of v without field filling, at a precision of at most
// exact_precision, written into `text` (float_text_size bytes). Finite values without `#` and
// at a precision up to 100 are formatted here: to_chars with a precision gives exactly the
// text the C library's conversion gives. Returns where the text starts; *end is set past it.
static char* float_text(char* text, const Spec* sp, char letter, int precision, double v,
                        char** end) {
  if (std::isfinite(v) && !sp->alternate && precision <= 100) {
    char* start = letter == 'f' ? small_fixed(v, precision, text + float_text_size) : nullptr;
    if (start != nullptr) {
      *end = text + float_text_size;
    } else {
      std::chars_format how = letter == 'f'                  ? std::chars_format::fixed
                              : letter == 'e' || letter == 'E' ? std::chars_format::scientific
                                                               : std::chars_format::general;
      start = text + 1;  // room for a sign in front
      *end = std::to_chars(start, text + float_text_size, v, how, precision).ptr;
      if (letter == 'E' || letter == 'G') {
        for (char* p = start; p < *end; p++) {
          if (*p == 'e') *p = 'E';
        }
      }
    }
    if (*start != '-' && sp->sign != 0) *--start = sp->sign;
    return start;
  }
  char f[8];
  size_t k = 0;
  f[k++] = '%';
  if (sp->sign != 0) f[k++] = sp->sign;
  if (sp->alternate) f[k++] = '#';
  f[k++] = '.';
  f[k++] = '*';
  f[k++] = letter;
  f[k] = '\0';
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  int r = snprintf(text, float_text_size, f, precision, v);
#pragma GCC diagnostic pop
  *end = text + r;
  return text;
}

// A floating conversion, filled to the width as the C library fills it: a negative width
// (from `*`) is a left-justified field; blanks follow a left-justified text; the `0` flag puts
// zeros between the sign and the digits of a finite value; otherwise blanks go in front.
static void format_float(OutBuf* ob, const Spec* sp, char letter, double v) {
  int precision = sp->have_precision && sp->precision >= 0 ? sp->precision : 6;
  char text[float_text_size];
  char* end;
  char* start = float_text(text, sp, letter, std::min(precision, exact_precision), v, &end);
  // The zeros a precision beyond exact_precision adds go before the exponent.
  char* split = end;
  size_t zeros = 0;
  if (precision > exact_precision && std::isfinite(v) &&
      (sp->alternate || (letter != 'g' && letter != 'G'))) {
    zeros = static_cast<size_t>(precision - exact_precision);
    char* exponent = strpbrk(start, "eE");
    if (exponent != nullptr) split = exponent;
  }
  size_t len = static_cast<size_t>(end - start) + zeros;
  // No longer than a conversion of the C library can be.
  if (len > INT32_MAX) obuf_exhausted(EOVERFLOW);
  bool left = sp->left_justify || sp->width < 0;
  size_t width = static_cast<size_t>(std::abs(static_cast<int64_t>(sp->width)));
  size_t pad = width > len ? width - len : 0;
  ob_reserve(ob, len + pad);
  if (!left) {
    size_t lead = 0;  // the sign, ahead of zero filling
    char fill = ' ';
    if (sp->fill == '0' && std::isfinite(v)) {
      fill = '0';
      if (*start == '-' || *start == '+' || *start == ' ') lead = 1;
    }
    ob_append(ob, start, lead);
    ob_fill(ob, fill, pad);
    start += lead;
  }
  ob_append(ob, start, static_cast<size_t>(split - start));
  ob_fill(ob, '0', zeros);
  ob_append(ob, split, static_cast<size_t>(end - split));
  if (left) ob_fill(ob, ' ', pad);
}

static bool out_of_integer_range(double v) { return !(v >= -2147483648.0 && v <= 4294967295.0); }

// %d and %i.
static void format_signed(OutBuf* ob, Spec* sp, double v) {
  if (out_of_integer_range(v)) {
    format_float(ob, sp, 'g', v);
    return;
  }
  int64_t t = static_cast<int64_t>(std::trunc(v));
  bool negative = t < 0;
  uint64_t u = negative ? static_cast<uint64_t>(-t) : static_cast<uint64_t>(t);
  char cvt[24];
  char* end = cvt + sizeof cvt;
  char* cp = end;
  do {
    *--cp = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u != 0);
  if (negative)
    *--cp = '-';
  else if (sp->sign != 0)
    *--cp = sp->sign;
  int32_t width = sp->width;
  if (sp->have_precision && sp->precision >= 0) {
    sp->fill = '0';
    if (sp->precision > width) width = sp->precision;
  }
  size_t len = static_cast<size_t>(end - cp);
  if (width > 0 && len < static_cast<size_t>(width) && !sp->left_justify && sp->fill == '0' &&
      (*cp == '-' || sp->sign != 0)) {
    ob_append(ob, cp, 1);
    cp++;
    len--;
    width--;
  }
  fill_field(ob, sp, cp, len, width);
}

// %o, %u, %x and %X.
static void format_unsigned(OutBuf* ob, Spec* sp, unsigned base, double v) {
  if (out_of_integer_range(v)) {
    format_float(ob, sp, 'g', v);
    return;
  }
  uint32_t u = static_cast<uint32_t>(static_cast<int64_t>(std::trunc(v)));
  char cvt[40];
  char* end = cvt + sizeof cvt;
  char* cp = end;
  do {
    *--cp = sp->digits[u % base];
    u /= base;
  } while (u != 0);
  int32_t width = sp->width;
  bool precision_given = sp->have_precision && sp->precision >= 0;
  if (precision_given) sp->fill = '0';
  if (sp->alternate) {
    if (base == 16) {
      const char prefix[2] = {'0', sp->digits[10] == 'A' ? 'X' : 'x'};
      if (sp->fill == '0') {
        ob_append(ob, prefix, 2);
        width = width > INT32_MIN + 2 ? width - 2 : width;
      } else {
        *--cp = prefix[1];
        *--cp = prefix[0];
      }
    } else if (base == 8) {
      *--cp = '0';
    }
  }
  if (precision_given && sp->precision > width) width = sp->precision;
  fill_field(ob, sp, cp, static_cast<size_t>(end - cp), width);
}

// %c: a number gives the byte of its low 8 bits, a string its first byte (the terminating NUL
// for the empty string) or, with a precision, its first `precision` bytes.
static void format_char(OutBuf* ob, const Spec* sp, Node* arg) {
  if (arg->flags & FL_NUMBER) {
    char c = static_cast<char>(low_byte(to_number(arg)));
    fill_field(ob, sp, &c, 1, sp->width);
    return;
  }
  if (!(arg->flags & FL_STR_CURRENT)) force_string(arg);
  size_t len = 1;
  if (sp->have_precision) {
    len = arg->str_len();
    if (sp->precision >= 0 && static_cast<size_t>(sp->precision) < len)
      len = static_cast<size_t>(sp->precision);
  }
  fill_field(ob, sp, arg->stptr(), len, sp->width);
}

static void format_string(OutBuf* ob, const Spec* sp, Node* arg) {
  Node* s = to_string(arg);
  size_t len = s->str_len();
  if (sp->have_precision && sp->precision >= 0 && static_cast<size_t>(sp->precision) < len)
    len = static_cast<size_t>(sp->precision);
  fill_field(ob, sp, s->stptr(), len, sp->width);
}

// `l`, `L` and `h` are accepted once each per conversion and ignored.
static bool size_letter(Spec* sp, char c) {
  bool* seen;
  bool* warned;
  switch (c) {
    case 'l':
      seen = &sp->seen_l;
      warned = &warned_l;
      break;
    case 'L':
      seen = &sp->seen_L;
      warned = &warned_L;
      break;
    default:
      seen = &sp->seen_h;
      warned = &warned_h;
      break;
  }
  if (*seen) return false;
  if (flag_lint && !*warned) {
    *warned = true;
    warning("`%c' is meaningless in awk formats; ignored", c);
  }
  if (flag_posix) fatal("'%c' is not permitted in POSIX awk formats", c);
  *seen = true;
  return true;
}

// Appends the formatted text to `ob`.
static void format_into(OutBuf* ob, const char* format, size_t length, ArgSource* args) {
  bool control_letter_missing = false;
  const char* pending = format;  // first byte not yet copied
  const char* s = format;
  size_t left = length;
  Spec sp;
  while (left > 0) {
    if (*s != '%') {
      s++;
      left--;
      continue;
    }
    ob_append(ob, pending, static_cast<size_t>(s - pending));
    pending = s;
    control_letter_missing = true;
    reset_spec(&sp);
    s++;
    left--;
    // Reads the conversion one byte at a time; `break` abandons it (its text stays in the
    // pending run), `continue` reads on, and a conversion moves the pending run past itself.
    for (bool reading = true; reading && left > 0;) {
      char c = *s++;
      left--;
      bool temp;
      Node* arg;
      switch (c) {
        case '%':
          control_letter_missing = false;
          ob_append(ob, "%", 1);
          pending = s;
          reading = false;
          continue;
        case ' ':
          if (sp.sign == 0) sp.sign = ' ';
          reading = sp.current == FIELD_WIDTH;
          continue;
        case '+':
          sp.sign = '+';
          reading = sp.current == FIELD_WIDTH;
          continue;
        case '#':
          sp.alternate = true;
          reading = sp.current == FIELD_WIDTH;
          continue;
        case '-':
          if (sp.precision < 0) {
            reading = false;
          } else if (sp.current == FIELD_PRECISION) {
            sp.precision = -1;
          } else {
            sp.left_justify = true;
            sp.fill = ' ';
            reading = sp.current == FIELD_WIDTH;
          }
          continue;
        case '0':
          if (sp.left_justify) continue;
          if (sp.current == FIELD_WIDTH) sp.fill = '0';
          [[fallthrough]];
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9': {
          if (sp.current == FIELD_NONE) {
            reading = false;
            continue;
          }
          int32_t* field = sp.current == FIELD_WIDTH ? &sp.width : &sp.precision;
          // A negative precision (from %.-) swallows its digits.
          bool store = sp.precision >= 0;
          if (store) *field = c - '0';
          while (left > 0 && is_digit(static_cast<unsigned char>(*s))) {
            int d = *s++ - '0';
            left--;
            if (store) *field = *field > (INT32_MAX - d) / 10 ? INT32_MAX : *field * 10 + d;
          }
          if (sp.precision < 0) sp.have_precision = false;
          if (sp.current == FIELD_PRECISION) sp.current = FIELD_NONE;
          continue;
        }
        case '.':
          if (sp.current != FIELD_WIDTH) {
            reading = false;
            continue;
          }
          sp.current = FIELD_PRECISION;
          sp.have_precision = true;
          continue;
        case '*': {
          if (sp.current == FIELD_NONE) {
            reading = false;
            continue;
          }
          if (!args_left(args)) too_few_arguments(format, length, s);
          arg = take_arg(args, &temp);
          int32_t value = to_field_value(to_number(arg));
          done_with_arg(arg, temp);
          if (sp.current == FIELD_WIDTH) {
            sp.width = value;
          } else {
            sp.precision = value;
            sp.current = FIELD_NONE;
          }
          continue;
        }
        case 'l':
        case 'L':
        case 'h':
          reading = size_letter(&sp, c);
          continue;
        case 'c':
        case 'd':
        case 'i':
        case 'o':
        case 'u':
        case 'x':
        case 'X':
        case 'e':
        case 'E':
        case 'f':
        case 'g':
        case 'G':
        case 's':
          break;
        default:
          reading = false;
          continue;
      }
      // A conversion letter.
      control_letter_missing = false;
      if (!args_left(args)) too_few_arguments(format, length, s);
      arg = take_arg(args, &temp);
      switch (c) {
        case 'c':
          format_char(ob, &sp, arg);
          break;
        case 'd':
        case 'i':
          format_signed(ob, &sp, to_number(arg));
          break;
        case 'o':
          format_unsigned(ob, &sp, 8, to_number(arg));
          break;
        case 'u':
          format_unsigned(ob, &sp, 10, to_number(arg));
          break;
        case 'x':
          format_unsigned(ob, &sp, 16, to_number(arg));
          break;
        case 'X':
          sp.digits = "0123456789ABCDEF";
          format_unsigned(ob, &sp, 16, to_number(arg));
          break;
        case 's':
          format_string(ob, &sp, arg);
          break;
        default:
          format_float(ob, &sp, c, to_number(arg));
          break;
      }
      done_with_arg(arg, temp);
      pending = s;
      reading = false;
    }
  }
  if (flag_lint) {
    if (control_letter_missing) warning("printf format specifier does not have control letter");
    if (args_left(args)) warning("too many arguments supplied for format string");
  }
  ob_append(ob, pending, static_cast<size_t>(s - pending));
}

static OutBuf new_outbuf() {
  return OutBuf{static_cast<char*>(xmalloc(obuf_initial_size, "format_tree", "obuf")),
                obuf_initial_size, 0};
}

static Node* format_engine(const char* format, size_t length, ArgSource* args) {
  OutBuf ob = new_outbuf();
  format_into(&ob, format, length, args);
  return new_temp_string_taking(ob.buf, ob.len);
}

Node* format_tree(const char* format, size_t length, Node* args, Evaluator evaluate) {
  ArgSource src{args, evaluate, nullptr, 0, 0};
  return format_engine(format, length, &src);
}

Node* format_values(const char* format, size_t length, Node* const* values, size_t count) {
  ArgSource src{nullptr, nullptr, values, count, 0};
  return format_engine(format, length, &src);
}

// Formats the sprintf arguments `args` (format first) into `ob`.
static void format_call(Node* args, Evaluator evaluate, OutBuf* ob) {
  if (args == nullptr) return;
  Node* f = to_string(value_of(args->left(), evaluate));
  Node* rest = args->right();
  if (rest == nullptr) {
    ArgSource src{nullptr, nullptr, nullptr, 0, 0};
    format_into(ob, f->stptr(), f->str_len(), &src);
    release_if_temp(f);
    return;
  }
  ArgSource src{rest, evaluate, nullptr, 0, 0};
  // The arguments may reassign the variable holding the format, or read the next record
  // into the buffer a field's text lives in: keep the text alive while they are evaluated.
  if (!(f->flags & FL_PERMANENT)) {
    Held claim;
    claim.own(dupnode(f));
    format_into(ob, claim.n->stptr(), claim.n->str_len(), &src);
    return;
  }
  if (f->flags & FL_OWNED) {  // a constant
    format_into(ob, f->stptr(), f->str_len(), &src);
    return;
  }
  struct Copy {
    char* text;
    ~Copy() { free(text); }
  } copy{xstrndup(f->stptr(), f->str_len(), "format_arguments", "format")};
  format_into(ob, copy.text, f->str_len(), &src);
}

Node* format_arguments(Node* args, Evaluator evaluate) {
  OutBuf ob = new_outbuf();
  format_call(args, evaluate, &ob);
  return new_temp_string_taking(ob.buf, ob.len);
}

// The buffer of the printf statement, reused from statement to statement; a printf run while
// an argument of another is evaluated formats into a buffer of its own.
static OutBuf printf_text;
static bool printf_text_busy;
static constexpr size_t printf_text_kept = 65536;  // larger buffers are given back

void format_for_output(Node* args, Evaluator evaluate,
                       void (*emit)(const char* text, size_t len, void* context), void* context) {
  if (printf_text_busy) {
    Node* text = format_arguments(args, evaluate);
    Held hold(text);
    emit(text->stptr(), text->str_len(), context);
    return;
  }
  struct Busy {
    Busy() { printf_text_busy = true; }
    ~Busy() {
      printf_text_busy = false;
      if (printf_text.size > printf_text_kept) {
        free(printf_text.buf);
        printf_text.buf = nullptr;
      }
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
  } busy;
  if (printf_text.buf == nullptr) printf_text = new_outbuf();
  printf_text.len = 0;
  format_call(args, evaluate, &printf_text);
  emit(printf_text.buf, printf_text.len, context);
}

}  // namespace zelk
