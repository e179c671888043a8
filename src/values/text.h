// Text buffers of string values. Buffers of up to 64 bytes come from free lists of three
// block sizes carved out of one reserved address range, so that the short texts most values
// hold never go through malloc; longer buffers come from malloc. A value's text buffer is
// released with free_text and resized with resize_text, which accept both kinds, so a
// buffer from xmalloc may also be handed to a value.
#ifndef ZELK_VALUES_TEXT_H_
#define ZELK_VALUES_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace zelk {

// Block sizes of the three short-text classes; class k holds blocks of 16 << k bytes.
inline constexpr size_t text_class_count = 3;
inline constexpr size_t largest_short_text = 16 << (text_class_count - 1);

// Each class owns one stretch of text_class_span bytes of the range, committed as it fills.
inline constexpr uintptr_t text_class_span = uintptr_t{1} << 30;

struct TextClass {
  char* free_list;  // released blocks, linked through their first bytes
  char* next;       // first block never handed out
  char* committed;  // end of the usable part of the stretch
};

// Start of the range and its extent (0 when it could not be reserved: all from malloc).
extern uintptr_t text_range_start;
extern uintptr_t text_range_bytes;
extern TextClass text_classes[text_class_count];

// The class of a block of the range, or -1 for a malloc buffer.
inline int text_class_of(const char* p) {
  uintptr_t off = reinterpret_cast<uintptr_t>(p) - text_range_start;
  return off < text_range_bytes ? static_cast<int>(off / text_class_span) : -1;
}

// The short-text class of a block of `bytes` (at most largest_short_text) bytes.
inline size_t text_class_for(size_t bytes) { return bytes <= 16 ? 0 : bytes <= 32 ? 1 : 2; }

char* alloc_text_slow(size_t bytes, const char* routine, const char* object);
#ifdef ZELK_SANITIZE
void free_short_text(char* p, int k);
#endif

// A buffer of at least `bytes` bytes; fatal "%s: %s: can't allocate memory (%s)" on failure.
inline char* alloc_text(size_t bytes, const char* routine, const char* object) {
#ifndef ZELK_SANITIZE
  if (bytes <= largest_short_text) {
    size_t k = text_class_for(bytes);
    TextClass& c = text_classes[k];
    if (char* p = c.free_list) {
      c.free_list = *reinterpret_cast<char**>(p);
      return p;
    }
    if (c.next < c.committed) {
      char* p = c.next;
      c.next += size_t{16} << k;
      return p;
    }
  }
#endif
  return alloc_text_slow(bytes, routine, object);
}

// Releases a buffer from alloc_text, resize_text or xmalloc; accepts null.
inline void free_text(char* p) {
  int k = text_class_of(p);
  if (k < 0) {
    free(p);
    return;
  }
#ifndef ZELK_SANITIZE
  TextClass& c = text_classes[k];
  *reinterpret_cast<char**>(p) = c.free_list;
  c.free_list = p;
#else
  free_short_text(p, k);
#endif
}

// The buffer `p` (or null) grown to at least `bytes` bytes, its first bytes kept. A malloc
// buffer stays one.
char* resize_text(char* p, size_t bytes, const char* routine, const char* object);

}  // namespace zelk

#endif  // ZELK_VALUES_TEXT_H_
