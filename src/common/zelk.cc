// The checked allocators, which never return null (a failure is fatal), and the byte
// classification table, computed at compile time from the rules in class_of.
#include "common/zelk.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "common/msg.h"

namespace zelk {

void cant_happen(int line, const char* file) {
  fatal("internal error line %d, file: %s", line, file);
}

void memory_exhausted(const char* routine, const char* object, int err) {
  fatal("%s: %s: can't allocate memory (%s)", routine, object, strerror(err));
}

void* xmalloc(size_t size, const char* routine, const char* object) {
  // malloc(0) may return null, which the next line would take for exhaustion, so an empty request
  // asks for one byte.
  void* p = malloc(size == 0 ? 1 : size);
  if (p == nullptr) memory_exhausted(routine, object, errno);
  return p;
}

void* xcalloc(size_t count, size_t size, const char* routine, const char* object) {
  // If count * size overflows, calloc returns null and the request ends as a fatal error.
  void* p = calloc(count == 0 ? 1 : count, size == 0 ? 1 : size);
  if (p == nullptr) memory_exhausted(routine, object, errno);
  return p;
}

void* xrealloc(void* p, size_t size, const char* routine, const char* object) {
  // A null `p` makes this a plain allocation. Size 0 is raised to 1 because realloc may then free
  // the block and return null.
  void* r = realloc(p, size == 0 ? 1 : size);
  if (r == nullptr) memory_exhausted(routine, object, errno);
  return r;
}

char* xstrndup(const char* s, size_t len, const char* routine, const char* object) {
  char* r = static_cast<char*>(xmalloc(len + 1, routine, object));
  // The test permits a null `s` with length 0, which memcpy does not. NUL bytes inside the text
  // are copied like others.
  if (len > 0) memcpy(r, s, len);
  r[len] = '\0';
  return r;
}

// Classes add up: 'B' gets CT_UPPER | CT_XDIGIT, and a tab gets CT_SPACE | CT_BLANK | CT_CNTRL.
// Bytes from 0x80 up get 0.
static constexpr uint8_t class_of(int c) {
  uint8_t r = 0;
  if (c >= '0' && c <= '9') r |= CT_DIGIT | CT_XDIGIT;
  if (c >= 'A' && c <= 'Z') r |= CT_UPPER;
  if (c >= 'a' && c <= 'z') r |= CT_LOWER;
  if ((c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')) r |= CT_XDIGIT;
  if (c == ' ' || (c >= '\t' && c <= '\r')) r |= CT_SPACE;
  if (c == ' ' || c == '\t') r |= CT_BLANK;
  if (c < 0x20 || c == 0x7f) r |= CT_CNTRL;
  // Must follow the digit and letter tests, since it reads their bits from `r`: '_' has none and
  // becomes punctuation.
  if (c > 0x20 && c < 0x7f && !(r & (CT_DIGIT | CT_UPPER | CT_LOWER))) r |= CT_PUNCT;
  return r;
}

static constexpr auto make_byte_class() {
  struct Table {
    uint8_t v[256];
  } t{};
  for (int c = 0; c < 256; c++) t.v[c] = class_of(c);
  return t;
}

static constexpr auto byte_class_table = make_byte_class();
// The elements are compile-time constants, so the table is filled before any dynamic initialiser
// runs and can be used from one.
const uint8_t byte_class[256] = {ZELK_BYTE_TABLE_INIT(byte_class_table)};

}  // namespace zelk
