// Cross-cutting definitions shared by every subsystem: the namespace, the internal-error and
// debug-assertion macros, the checked allocators, and the byte classification table. Nothing
// here depends on any subsystem.
#ifndef ZELK_COMMON_ZELK_H_
#define ZELK_COMMON_ZELK_H_

#include <cstddef>
#include <cstdint>

namespace zelk {

[[noreturn]] void cant_happen(int line, const char* file);

// An impossible state: fatal "internal error line %d, file: %s".
#define ZELK_CANT_HAPPEN() ::zelk::cant_happen(__LINE__, __FILE_NAME__)

#ifdef ZELK_DEBUG
#define ZELK_DASSERT(cond)           \
  do {                               \
    if (!(cond)) ZELK_CANT_HAPPEN(); \
  } while (0)
#else
#define ZELK_DASSERT(cond) \
  do {                     \
  } while (0)
#endif

// The fatal "%s: %s: can't allocate memory (%s)" naming `routine`, `object` and the text of
// the error number `err`.
[[noreturn]] void memory_exhausted(const char* routine, const char* object, int err);
// Allocate or grow; on failure memory_exhausted with errno. Never returns null.
void* xmalloc(size_t size, const char* routine, const char* object);
void* xrealloc(void* p, size_t size, const char* routine, const char* object);
// `count` zeroed objects of `size` bytes; large blocks come zeroed from the system.
void* xcalloc(size_t count, size_t size, const char* routine, const char* object);
// Copies `len` bytes into a fresh NUL-terminated xmalloc buffer.
char* xstrndup(const char* s, size_t len, const char* routine, const char* object);

// The 256 initialisers t.v[0], ..., t.v[255] of a byte table that a constexpr builder
// computed into the struct `t` (a function cannot return a plain array, but a plain
// `const T name[256]` is what the lookups want).
#define ZELK_BYTES_8_(t, i) \
  t.v[i], t.v[i + 1], t.v[i + 2], t.v[i + 3], t.v[i + 4], t.v[i + 5], t.v[i + 6], t.v[i + 7]
#define ZELK_BYTES_64_(t, i)                                                        \
  ZELK_BYTES_8_(t, i), ZELK_BYTES_8_(t, i + 8), ZELK_BYTES_8_(t, i + 16),           \
      ZELK_BYTES_8_(t, i + 24), ZELK_BYTES_8_(t, i + 32), ZELK_BYTES_8_(t, i + 40), \
      ZELK_BYTES_8_(t, i + 48), ZELK_BYTES_8_(t, i + 56)
#define ZELK_BYTE_TABLE_INIT(t) \
  ZELK_BYTES_64_(t, 0), ZELK_BYTES_64_(t, 64), ZELK_BYTES_64_(t, 128), ZELK_BYTES_64_(t, 192)

// Byte classes of the C locale; data is bytes, never locale-dependent.
inline constexpr uint8_t CT_DIGIT = 0x01;
inline constexpr uint8_t CT_UPPER = 0x02;
inline constexpr uint8_t CT_LOWER = 0x04;
inline constexpr uint8_t CT_SPACE = 0x08;  // space \t \n \v \f \r
inline constexpr uint8_t CT_XDIGIT = 0x10;
inline constexpr uint8_t CT_PUNCT = 0x20;
inline constexpr uint8_t CT_CNTRL = 0x40;
inline constexpr uint8_t CT_BLANK = 0x80;  // space \t

extern const uint8_t byte_class[256];

inline bool is_digit(unsigned char c) { return byte_class[c] & CT_DIGIT; }
inline bool is_alpha(unsigned char c) { return byte_class[c] & (CT_UPPER | CT_LOWER); }
inline bool is_alnum(unsigned char c) { return byte_class[c] & (CT_UPPER | CT_LOWER | CT_DIGIT); }
inline bool is_upper(unsigned char c) { return byte_class[c] & CT_UPPER; }
inline bool is_lower(unsigned char c) { return byte_class[c] & CT_LOWER; }
inline bool is_space(unsigned char c) { return byte_class[c] & CT_SPACE; }
inline bool is_blank(unsigned char c) { return byte_class[c] & CT_BLANK; }
inline bool is_xdigit(unsigned char c) { return byte_class[c] & CT_XDIGIT; }
inline bool is_punct(unsigned char c) { return byte_class[c] & CT_PUNCT; }
inline bool is_cntrl(unsigned char c) { return byte_class[c] & CT_CNTRL; }
inline bool is_print(unsigned char c) { return c >= 0x20 && c < 0x7f; }
inline bool is_graph(unsigned char c) { return c > 0x20 && c < 0x7f; }
inline unsigned char to_lower_ascii(unsigned char c) { return is_upper(c) ? c + 32 : c; }
inline unsigned char to_upper_ascii(unsigned char c) { return is_lower(c) ? c - 32 : c; }

}  // namespace zelk

#endif  // ZELK_COMMON_ZELK_H_
