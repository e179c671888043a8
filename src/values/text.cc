// The short-text range: reserved without access at the first short allocation, made usable a
// piece at a time as a class's stretch fills. Blocks are never given back to the system; a
// released block waits on its class's free list for the next text of that size. Under the
// address sanitizer, blocks not handed out are poisoned, so stray reads and writes of short
// texts are caught as they are for malloc buffers.
#include "values/text.h"

#include <sys/mman.h>

#include <cstring>

#include "common/zelk.h"

#ifdef ZELK_SANITIZE
#include <sanitizer/asan_interface.h>
#define ZELK_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ZELK_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ZELK_POISON(p, n) ((void)(p), (void)(n))
#define ZELK_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace zelk {

uintptr_t text_range_start;
uintptr_t text_range_bytes;
TextClass text_classes[text_class_count];

// Made usable at a time, per class.
static constexpr size_t commit_step = size_t{1} << 20;

static bool range_tried;

static void reserve_range() {
  range_tried = true;
  size_t bytes = text_class_span * text_class_count;
  void* p = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) return;  // every text then comes from malloc
  text_range_start = reinterpret_cast<uintptr_t>(p);
  text_range_bytes = bytes;
  for (size_t k = 0; k < text_class_count; k++) {
    char* start = static_cast<char*>(p) + k * text_class_span;
    text_classes[k] = TextClass{nullptr, start, start};
  }
}

// Makes the next piece of class k's stretch usable; false when the stretch is used up or the
// system refuses.
static bool commit_more(TextClass& c, size_t k) {
  char* stretch_end = reinterpret_cast<char*>(text_range_start) + (k + 1) * text_class_span;
  if (c.committed == stretch_end) return false;
  if (mprotect(c.committed, commit_step, PROT_READ | PROT_WRITE) != 0) return false;
  ZELK_POISON(c.committed, commit_step);
  c.committed += commit_step;
  return true;
}

char* alloc_text_slow(size_t bytes, const char* routine, const char* object) {
  if (bytes <= largest_short_text) {
    if (!range_tried) reserve_range();
    if (text_range_bytes != 0) {
      size_t k = text_class_for(bytes);
      size_t block = size_t{16} << k;
      TextClass& c = text_classes[k];
      if (char* p = c.free_list) {
        ZELK_UNPOISON(p, block);
        c.free_list = *reinterpret_cast<char**>(p);
        return p;
      }
      if (c.next < c.committed || commit_more(c, k)) {
        char* p = c.next;
        c.next += block;
        ZELK_UNPOISON(p, block);
        return p;
      }
    }
  }
  return static_cast<char*>(xmalloc(bytes, routine, object));
}

#ifdef ZELK_SANITIZE
void free_short_text(char* p, int k) {
  TextClass& c = text_classes[k];
  *reinterpret_cast<char**>(p) = c.free_list;
  c.free_list = p;
  ZELK_POISON(p, size_t{16} << k);
}
#endif

char* resize_text(char* p, size_t bytes, const char* routine, const char* object) {
  int k = text_class_of(p);
  if (k < 0) return static_cast<char*>(xrealloc(p, bytes, routine, object));
  size_t have = size_t{16} << k;
  if (have >= bytes) return p;
  char* q = alloc_text(bytes, routine, object);
  memcpy(q, p, have);
  free_text(p);
  return q;
}

}  // namespace zelk
