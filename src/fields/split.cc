// The field splitters, their choice by FS, RS (paragraph mode), IGNORECASE and FIELDWIDTHS,
// and the split() built-in. Every splitter follows the calling convention of field.h. The
// blank and character splitters scan with a sentinel written just past the text (and restored
// before returning), so their inner loops have no bounds test; the rest of a long text is
// split by blanks through masks of its blanks, 64 bytes at a time, and the next few fields
// through the mask of the 16 bytes where each begins. Splitting stops as soon as the
// requested field is stored, leaving the cursor where the next call goes on.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "arrays/array.h"
#include "common/msg.h"
#include "fields/field.h"
#include "regex/re.h"
#include "values/convert.h"
#include "values/run_state.h"

namespace zelk {

Splitter field_splitter = split_by_blanks;
Regexp* fs_pattern;
bool blank_fs;

// The FS and RS values, the IGNORECASE setting and the mode the current splitter was chosen
// for.
static Node* applied_fs;
static Node* applied_rs;
static int applied_ignore_case;
static int applied_traditional;

// FIELDWIDTHS: entry 0 unused, entries 1..k the widths, entry k+1 the terminator -1.
static int32_t* field_widths;
static size_t widths_capacity;
static size_t widths_end;  // index of the terminator

// The field number a splitter counts on from.
static inline int32_t first_number(int32_t limit) {
  return limit == SPLIT_FRESH ? 0 : fields_split;
}

// Record fields are stored through store_field inlined into the scanning loops; split()
// goes through the routine it was given.
struct RecordStore {
  void operator()(int32_t n, char* start, size_t len) const { store_field(n, start, len, nullptr); }
};
[[gnu::always_inline]] static inline void store_one_element(int32_t n, char* start, size_t len,
                                                            Node* target, ArrayRefill* r);
// split()'s stores, through the refill of `target` when one runs.
struct ElementStore {
  Node* target;
  ArrayRefill* r;
  [[gnu::always_inline]] void operator()(int32_t n, char* start, size_t len) const {
    store_one_element(n, start, len, target, r);
  }
};
static inline ElementStore element_store(Node* target);
struct RoutineStore {
  FieldStoreFn store;
  Node* target;
  void operator()(int32_t n, char* start, size_t len) const { store(n, start, len, target); }
};

// Bytes that separate fields under a single-blank FS.
static constexpr struct BlankTable {
  bool is_blank[256];
  constexpr BlankTable() : is_blank() {
    is_blank[static_cast<unsigned char>(' ')] = true;
    is_blank[static_cast<unsigned char>('\t')] = true;
  }
} blank_table;

#if defined(__SSE2__)
// Texts of at least blank_block bytes are scanned through masks of their blanks and tabs, a
// chunk of up to 64 bytes at a time, loaded a block at a time and never past the end.
static constexpr size_t blank_block = 16;
static constexpr size_t blank_chunk = 64;
static_assert(blank_block == 16 && blank_chunk == 4 * blank_block);

// Bit i set: b[i] is a blank or a tab, for the blank_block bytes at b.
static inline uint32_t block_blanks(const char* b) {
  __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
  __m128i m = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')),
                           _mm_cmpeq_epi8(v, _mm_set1_epi8('\t')));
  return static_cast<uint32_t>(_mm_movemask_epi8(m));
}

// Bit i set: base[i] is a blank or a tab, or lies at or past `end`, for i < 64. The text
// ends at `end` and starts blank_block bytes or more before it; `base` is before `end`.
[[gnu::always_inline]] static inline uint64_t chunk_blanks_inline(const char* base,
                                                                  const char* end) {
  size_t left = static_cast<size_t>(end - base);
  if (left >= blank_chunk) {
    return uint64_t{block_blanks(base)} | uint64_t{block_blanks(base + 16)} << 16 |
           uint64_t{block_blanks(base + 32)} << 32 | uint64_t{block_blanks(base + 48)} << 48;
  }
  // The block that ends at the end covers the last bytes; the blocks from `base` the others.
  // Where they overlap they agree.
  uint64_t tail = block_blanks(end - blank_block);
  uint64_t bits = left >= blank_block ? tail << (left - blank_block) : tail >> (blank_block - left);
  if (left > 16) bits |= block_blanks(base);
  if (left > 32) bits |= uint64_t{block_blanks(base + 16)} << 16;
  if (left > 48) bits |= uint64_t{block_blanks(base + 32)} << 32;
  return bits | ~uint64_t{0} << left;
}

// The same, out of line, for the loops over many chunks.
static uint64_t chunk_blanks(const char* base, const char* end) {
  return chunk_blanks_inline(base, end);
}

// The index of the lowest set bit of a mask known not to be 0.
static inline unsigned low_bit(uint64_t bits) {
  ZELK_DASSERT(bits != 0);
  return static_cast<unsigned>(__builtin_ctzll(bits));
}

// blanks_loop for a text of blank_block bytes or more. Per chunk, `starts` marks the bytes
// that begin a field and `stops` the blanks (or the position just past the end) that end
// one; they alternate, so fields are taken by pairing the lowest bits of both.
template <typename Store>
static int32_t blanks_loop_chunks(int32_t nf, int32_t limit, char** cursor, size_t len,
                                  Store store) {
  char* s = *cursor;
  char* end = s + len;
  if (len < blank_chunk && limit - nf > static_cast<int32_t>(blank_chunk)) {
    // One chunk with room past the end, where every field has its stop, and a limit that
    // no field reaches: the fields are the pairs of bits.
    uint64_t blanks = chunk_blanks(s, end);
    uint64_t starts = ~blanks & ((blanks << 1) | 1);
    uint64_t stops = blanks & (~blanks << 1);
    while (starts != 0) {
      unsigned at = low_bit(starts);
      unsigned stop = low_bit(stops);
      starts &= starts - 1;
      stops &= stops - 1;
      store(++nf, s + at, stop - at);
    }
    *cursor = end;
    return nf;
  }
  char* field = nullptr;     // a field that began in an earlier chunk
  uint64_t after_blank = 1;  // 1 when the byte before the chunk is a blank (or there is none)
  for (char* base = s;; base += blank_chunk) {
    uint64_t blanks = chunk_blanks(base, end);
    uint64_t starts = ~blanks & ((blanks << 1) | after_blank);
    uint64_t stops = blanks & ((~blanks << 1) | (after_blank ^ 1));
    for (;;) {
      if (field == nullptr) {
        if (nf >= limit) {
          *cursor = s;
          return nf;
        }
        if (starts == 0) break;
        field = base + low_bit(starts);
        starts &= starts - 1;
      }
      if (stops == 0) break;
      char* stop = base + low_bit(stops);
      stops &= stops - 1;
      store(++nf, field, static_cast<size_t>(stop - field));
      field = nullptr;
      if (stop >= end) {
        *cursor = end;
        return nf;
      }
      s = stop + 1;
    }
    if (static_cast<size_t>(end - base) <= blank_chunk) {
      // A field that runs to the end of a chunk that ends the text has no stop bit.
      if (field != nullptr) store(++nf, field, static_cast<size_t>(end - field));
      *cursor = end;
      return nf;
    }
    after_blank = blanks >> (blank_chunk - 1);
  }
}
#endif

template <typename Store>
static int32_t blanks_loop(int32_t nf, int32_t limit, char** cursor, size_t len, Store store) {
  char* s = *cursor;
  char* end = s + len;
  char saved = *end;
  *end = ' ';
  auto blank = [](const char* p) { return blank_table.is_blank[static_cast<unsigned char>(*p)]; };
  while (nf < limit) {
#if defined(__SSE2__)
    if (end - s >= static_cast<ptrdiff_t>(blank_block)) {
      // Blanks and a field that starts and ends within the next blank_block bytes are found
      // from their mask of blanks.
      uint32_t blanks = block_blanks(s);
      uint32_t text = ~blanks & 0xFFFF;
      if (text == 0) {
        s += blank_block;
        continue;
      }
      unsigned at = static_cast<unsigned>(__builtin_ctz(text));
      uint32_t after = blanks >> at;
      char* field = s + at;
      if (after != 0) {
        s = field + __builtin_ctz(after);
        store(++nf, field, static_cast<size_t>(s - field));
        s++;
        continue;
      }
      // The field runs past the block.
      s = field;
    }
#endif
    while (blank(s) && s < end) s++;
    if (s == end) break;
    char* field = s;
    do s++;
    while (!blank(s));
    store(++nf, field, static_cast<size_t>(s - field));
    if (s == end) break;
    s++;
  }
  *end = saved;
  *cursor = s;
  return nf;
}

#if defined(__SSE2__)
// The rest of a long text through the chunk masks; a request for the next few fields alone is
// cheaper field by field (blanks_loop).
static inline int32_t blanks_rest(int32_t nf, int32_t limit, char** cursor, size_t len,
                                  FieldStoreFn store, Node* target) {
  if (store == store_field) return blanks_loop_chunks(nf, limit, cursor, len, RecordStore{});
  if (store == store_element) {
    return blanks_loop_chunks(nf, limit, cursor, len, element_store(target));
  }
  return blanks_loop_chunks(nf, limit, cursor, len, RoutineStore{store, target});
}
#endif

int32_t split_by_blanks(int32_t limit, char** cursor, size_t len, Node* sep, Regexp*,
                        FieldStoreFn store, Node* target) {
  int32_t nf = first_number(limit);
  if (len == 0) return nf;
  if (to_string(sep)->str_len() == 0) {
    store(++nf, *cursor, len, target);
    *cursor += len;
    return nf;
  }
#if defined(__SSE2__)
  if (limit >= SPLIT_REST && len >= blank_block) {
    return blanks_rest(nf, limit, cursor, len, store, target);
  }
#endif
  if (store == store_field) return blanks_loop(nf, limit, cursor, len, RecordStore{});
  if (store == store_element) return blanks_loop(nf, limit, cursor, len, element_store(target));
  return blanks_loop(nf, limit, cursor, len, RoutineStore{store, target});
}

// True for the bytes that IGNORECASE folds together with another byte.
static bool has_case_partner(unsigned char c) {
  return case_fold_table[c] != c || (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7);
}

template <bool Fold, typename Store>
static int32_t char_loop(int32_t nf, int32_t limit, char** cursor, size_t len, unsigned char d,
                         Store store) {
  char* s = *cursor;
  char* end = s + len;
  char saved = *end;
  *end = static_cast<char>(d);
  while (nf < limit) {
    char* field = s;
    if (Fold) {
      while (case_fold_table[static_cast<unsigned char>(*s)] != d) s++;
    } else {
      while (static_cast<unsigned char>(*s) != d) s++;
    }
    store(++nf, field, static_cast<size_t>(s - field));
    if (s == end) break;
    s++;
    if (s == end) {
      store(++nf, s, 0);
      break;
    }
  }
  *end = saved;
  *cursor = s;
  return nf;
}

int32_t split_by_char(int32_t limit, char** cursor, size_t len, Node* sep, Regexp*,
                      FieldStoreFn store, Node* target) {
  int32_t nf = first_number(limit);
  if (len == 0) return nf;
  sep = to_string(sep);
  unsigned char d = sep->str_len() > 0 ? static_cast<unsigned char>(sep->stptr()[0]) : '\n';
  if (ignore_case && has_case_partner(d)) {
    d = case_fold_table[d];
    if (store == store_field) return char_loop<true>(nf, limit, cursor, len, d, RecordStore{});
    return char_loop<true>(nf, limit, cursor, len, d, RoutineStore{store, target});
  }
  if (store == store_field) return char_loop<false>(nf, limit, cursor, len, d, RecordStore{});
  if (store == store_element) {
    return char_loop<false>(nf, limit, cursor, len, d, element_store(target));
  }
  return char_loop<false>(nf, limit, cursor, len, d, RoutineStore{store, target});
}

int32_t split_each_char(int32_t limit, char** cursor, size_t len, Node*, Regexp*,
                        FieldStoreFn store, Node* target) {
  int32_t nf = first_number(limit);
  char* s = *cursor;
  char* end = s + len;
  while (nf < limit && s < end) {
    store(++nf, s, 1, target);
    s++;
  }
  *cursor = s;
  return nf;
}

// True when no match of the separator depends on where the searched text begins (no anchor,
// no backslash operator): then an empty match at offset m is found again from every start up
// to m, and the scan may jump past it at once.
static bool context_free(Node* sep) {
  sep = to_string(sep);
  const char* t = sep->stptr();
  size_t n = sep->str_len();
  return memchr(t, '^', n) == nullptr && memchr(t, '\\', n) == nullptr;
}

int32_t split_by_regexp(int32_t limit, char** cursor, size_t len, Node* sep, Regexp* pattern,
                        FieldStoreFn store, Node* target) {
  int32_t nf = first_number(limit);
  if (len == 0) return nf;
  char* end = *cursor + len;
  char* scan = *cursor;
  // Paragraph mode with the default FS (blank_fs with the record pattern): blanks, tabs and
  // newlines separate, and those at the start or the end of the text make no empty field. The
  // mode is the one the pattern was chosen in, so that a record already split in part is
  // finished by the same rules when RS changes.
  bool blank_runs = blank_fs && pattern == fs_pattern;
  if (blank_runs) {
    while (scan < end && (*scan == ' ' || *scan == '\t' || *scan == '\n')) scan++;
  }
  char* field = scan;
  int jump = -1;  // unknown until the first empty match
  while (scan < end && nf < limit) {
    long at = regexp_search(pattern, scan, 0, static_cast<size_t>(end - scan), true);
    if (at < 0) break;
    long stop = span_end(pattern, 0);
    if (stop == at) {
      if (jump < 0) jump = context_free(sep);
      scan += jump ? at + 1 : 1;
      if (scan >= end) {
        store(++nf, field, static_cast<size_t>(end - field), target);
        scan = end;
        *cursor = scan;
        return nf;
      }
      continue;
    }
    store(++nf, field, static_cast<size_t>(scan + at - field), target);
    scan += stop;
    field = scan;
    if (scan == end) {
      if (!blank_runs) store(++nf, scan, 0, target);
      break;
    }
  }
  // The rest is one more field; it starts at the field start, which an empty match may have
  // left behind the scan position.
  if (nf < limit && scan < end) {
    store(++nf, field, static_cast<size_t>(end - field), target);
    scan = end;
  }
  *cursor = scan;
  return nf;
}

int32_t split_by_widths(int32_t limit, char** cursor, size_t len, Node*, Regexp*,
                        FieldStoreFn store, Node* target) {
  int32_t nf = first_number(limit);
  if (len == 0) return nf;
  char* s = *cursor;
  char* end = s + len;
  for (;;) {
    size_t next = static_cast<size_t>(nf) + 1;
    int32_t w = (field_widths != nullptr && next < widths_end) ? field_widths[next] : -1;
    if (w == -1) {
      s = end;
      break;
    }
    // Once the text is used up the remaining widths give empty fields at once, so that NF
    // does not depend on how far the record was split before.
    if (nf >= limit && s < end) break;
    size_t width = w < 0 ? 0 : static_cast<size_t>(w);
    size_t left = static_cast<size_t>(end - s);
    if (width > left) width = left;
    store(++nf, s, width, target);
    s += width;
  }
  *cursor = s;
  return nf;
}

// Byte-exact equality of the string forms of two values.
static bool same_text(Node* a, Node* b) {
  a = to_string(a);
  b = to_string(b);
  return a->str_len() == b->str_len() && memcmp(a->stptr(), b->stptr(), a->str_len()) == 0;
}

// Chooses the record splitter for the current FS, RS, IGNORECASE and mode. An FS assignment
// (`fs_assigned`) always leaves fixed-width splitting and follows a changed IGNORECASE;
// otherwise nothing changes while FS, RS and the traditional mode are those last applied,
// and a compiled pattern keeps the case sensitivity it was made with.
static void choose_splitter(bool fs_assigned) {
  if (fields_arr != nullptr) (void)lookup_field(SPLIT_REST, nullptr);
  Node* fs = to_string(FS_node->left());
  Node* rs = to_string(RS_node->left());
  if (applied_fs != nullptr && applied_rs != nullptr && field_splitter != split_by_widths &&
      applied_traditional == flag_traditional && same_text(applied_fs, fs) &&
      same_text(applied_rs, rs) && (!fs_assigned || applied_ignore_case == ignore_case)) {
    return;
  }
  release_node(applied_fs);
  release_node(applied_rs);
  applied_fs = dupnode(fs);
  applied_rs = dupnode(rs);
  applied_ignore_case = ignore_case;
  applied_traditional = flag_traditional;
  fs_changed = true;

  blank_fs = false;
  if (fs_pattern != nullptr) {
    regexp_free(fs_pattern);
    fs_pattern = nullptr;
  }
  const char* f = fs->stptr();
  size_t n = fs->str_len();
  char c = n > 0 ? f[0] : '\0';
  char buf[8];
  const char* pat = nullptr;
  size_t pat_len = 0;
  if (n == 0 && !flag_traditional) {
    field_splitter = split_each_char;
  } else if (n > 1) {
    field_splitter = split_by_regexp;
    pat = f;
    pat_len = n;
  } else if (paragraph_mode) {
    if (n == 0 || c == '\n') {
      field_splitter = split_by_char;
    } else if (c == ' ') {
      field_splitter = split_by_regexp;
      blank_fs = true;
      pat = "[ \t\n]+";
    } else if (c == '\\') {
      field_splitter = split_by_regexp;
      pat = "[\\\\\n]";
    } else {
      // A caret first in a bracket would negate it; put it after the newline.
      field_splitter = split_by_regexp;
      buf[0] = '[';
      buf[1] = c == '^' ? '\n' : c;
      buf[2] = c == '^' ? '^' : '\n';
      buf[3] = ']';
      pat = buf;
      pat_len = 4;
    }
  } else if (n == 0 || c == ' ') {
    field_splitter = split_by_blanks;
    blank_fs = n == 1;
  } else if (!ignore_case) {
    field_splitter = split_by_char;
  } else if (c == '\\' || c == '^') {
    field_splitter = split_by_regexp;
    buf[0] = '[';
    buf[1] = '\\';
    buf[2] = c;
    buf[3] = ']';
    pat = buf;
    pat_len = 4;
  } else {
    field_splitter = split_by_regexp;
    buf[0] = '[';
    buf[1] = c;
    buf[2] = ']';
    pat = buf;
    pat_len = 3;
  }
  if (pat != nullptr) {
    if (pat_len == 0) pat_len = strlen(pat);
    fs_pattern = make_regexp(pat, pat_len, ignore_case != 0, true);
  }
}

void apply_FS() { choose_splitter(true); }

void apply_FS_unless_widths() {
  if (field_splitter != split_by_widths) choose_splitter(false);
}

bool widths_in_use() { return field_splitter == split_by_widths; }

static void set_width(size_t i, int32_t w) {
  if (i >= widths_capacity) {
    size_t cap = widths_capacity == 0 ? 1 : widths_capacity;
    while (cap <= i) cap *= 2;
    field_widths = static_cast<int32_t*>(
        xrealloc(field_widths, cap * sizeof(int32_t), "set_FIELDWIDTHS", "FIELDWIDTHS"));
    widths_capacity = cap;
  }
  field_widths[i] = w;
}

void set_FIELDWIDTHS() {
  static bool warned_extension = false;
  if (flag_lint && !warned_extension) {
    warned_extension = true;
    warning("use of FIELDWIDTHS is a zelk extension");
  }
  if (flag_traditional) return;
  if (fields_arr != nullptr) (void)lookup_field(SPLIT_REST, nullptr);
  field_splitter = split_by_widths;
  Node* v = to_string(FIELDWIDTHS_node->left());
  const char* s = v->stptr();
  size_t len = v->str_len();
  size_t pos = 0;
  set_width(0, 0);
  size_t i = 1;
  for (;; i++) {
    while (pos < len && is_space(static_cast<unsigned char>(s[pos]))) pos++;
    size_t used;
    bool range_error;
    double d = std::trunc(scan_decimal(s + pos, len - pos, &used, &range_error));
    if (used == 0) break;
    pos += used;
    if (d == -1.0) break;
    // Other negative widths count as 0, so no field has a negative length.
    int32_t w = d >= 2147483647.0 ? 2147483647 : d < 0 ? 0 : static_cast<int32_t>(d);
    set_width(i, w);
  }
  set_width(i, -1);
  widths_end = i;
}

// The refill of the array do_split is filling, if any (array null otherwise).
static ArrayRefill refill;

// memcpy for the short texts fields mostly are, without a call: two overlapping moves of a
// fixed size, never past either end.
static inline void copy_short(char* to, const char* from, size_t len) {
  if (len - 4 <= 4) {
    uint32_t head;
    uint32_t tail;
    memcpy(&head, from, 4);
    memcpy(&tail, from + len - 4, 4);
    memcpy(to, &head, 4);
    memcpy(to + len - 4, &tail, 4);
  } else if (len - 1 < 3) {
    to[0] = from[0];
    to[len >> 1] = from[len >> 1];
    to[len - 1] = from[len - 1];
  } else if (len - 9 <= 7) {
    uint64_t head;
    uint64_t tail;
    memcpy(&head, from, 8);
    memcpy(&tail, from + len - 8, 8);
    memcpy(to, &head, 8);
    memcpy(to + len - 8, &tail, 8);
  } else {
    memcpy(to, from, len);
  }
}

// The element value in *slot becomes a fresh string copy of the text; a value that the
// element alone holds takes the text in its own buffer when it fits.
[[gnu::always_inline]] static inline void store_element_value(Node** slot, const char* start,
                                                              size_t len) {
  Node* old = *slot;
  ZELK_DASSERT(old->kind == NK_VALUE);  // an element's value always is
  if ((old->flags & (FL_OWNED | FL_TEMP | FL_PERMANENT | FL_STR_CURRENT)) ==
          (FL_OWNED | FL_STR_CURRENT) &&
      old->str_refs() == 1 && (old->str_len() >= len || len + 2 <= text_capacity(old))) {
    char* to = old->stptr();
    copy_short(to, start, len);
    to[len] = '\0';
    old->str_len() = static_cast<uint32_t>(len);
    old->str_fmt() = -1;
    old->num_value() = 0;
    old->flags = FL_OWNED | FL_STRING | FL_STR_CURRENT | FL_SCALAR | FL_MAYBE_NUMBER;
    return;
  }
  Node* v = make_str_node(start, len, 0);
  v->flags |= FL_MAYBE_NUMBER;
  release_node(old);
  *slot = v;
}

[[gnu::always_inline]] static inline void store_one_element(int32_t n, char* start, size_t len,
                                                            Node* target, ArrayRefill* r) {
  Node** slot = r != nullptr ? refill_slot(r, static_cast<uint32_t>(n)) : integer_slot(target, n);
  store_element_value(slot, start, len);
}

static inline ElementStore element_store(Node* target) {
  return ElementStore{target, target == refill.array ? &refill : nullptr};
}

void store_element(int32_t n, char* start, size_t len, Node* target) {
  element_store(target)(n, start, len);
}

// An element past those a refill keeps, out of line from the loops that refill.
[[gnu::noinline]] static void store_new_element(int32_t n, char* start, size_t len, Node* array) {
  store_element_value(integer_slot(array, n), start, len);
}

// split() by blanks (a separator of one blank, or the default FS) into the array that is
// being refilled, without the splitter's general entry.
[[gnu::always_inline]] static inline int32_t blanks_into_refill(char* s, size_t len, Node* array) {
  if (len == 0) return 0;
  ElementStore store{array, &refill};
#if defined(__SSE2__)
  if (len >= blank_block && len < blank_chunk) {
    // One chunk, as in blanks_loop_chunks; the first fields refill the kept elements.
    uint64_t blanks = chunk_blanks_inline(s, s + len);
    uint64_t starts = ~blanks & ((blanks << 1) | 1);
    uint64_t stops = blanks & (~blanks << 1);
    ArrayElement* kept = refill.kept;
    ArrayElement* kept_end = kept + refill.kept_count;
    ArrayElement* k = kept;
    for (; starts != 0 && k != kept_end; k++) {
      unsigned at = low_bit(starts);
      unsigned stop = low_bit(stops);
      starts &= starts - 1;
      stops &= stops - 1;
      store_element_value(&k->value, s + at, stop - at);
    }
    uint32_t nf = static_cast<uint32_t>(k - kept);
    while (starts != 0) {
      unsigned at = low_bit(starts);
      unsigned stop = low_bit(stops);
      starts &= starts - 1;
      stops &= stops - 1;
      store_new_element(static_cast<int32_t>(++nf), s + at, stop - at, array);
    }
    return static_cast<int32_t>(nf);
  }
  if (len >= blank_block) return blanks_loop_chunks(0, SPLIT_FRESH, &s, len, store);
#endif
  return blanks_loop(0, SPLIT_FRESH, &s, len, store);
}

bool fs_splits_by_blanks() {
  return field_splitter == split_by_blanks && to_string(FS_node->left())->str_len() != 0;
}

int32_t split_blanks_into(Node* array, Node* copy) {
  refill = begin_refill(array);
  int32_t n = blanks_into_refill(copy->stptr(), copy->str_len(), array);
  end_refill(&refill, static_cast<uint32_t>(n));
  refill.array = nullptr;
  return n;
}

int32_t split_into(Node* array, Node* copy, Node* sep, Regexp* pattern, bool in_place) {
  if (in_place) refill = begin_refill(array);
  Splitter routine;
  Regexp* own_pattern = nullptr;
  if (sep == nullptr) {
    routine = field_splitter;
    sep = to_string(FS_node->left());
    pattern = fs_pattern;
  } else {
    size_t n = sep->str_len();
    if (n == 0) {
      routine = split_each_char;
    } else if (n == 1 && sep->stptr()[0] == ' ') {
      routine = split_by_blanks;
    } else if (n == 1) {
      routine = split_by_char;
    } else {
      routine = split_by_regexp;
      if (pattern == nullptr)
        pattern = own_pattern = make_regexp(sep->stptr(), n, ignore_case != 0, false);
    }
  }
  char* p = copy->stptr();
  int32_t n;
  if (routine == split_by_blanks && in_place && sep->str_len() != 0) {
    n = blanks_into_refill(p, copy->str_len(), array);
  } else {
    n = routine(SPLIT_FRESH, &p, copy->str_len(), sep, pattern, store_element, array);
  }
  if (in_place) {
    end_refill(&refill, static_cast<uint32_t>(n));
    refill.array = nullptr;
  }
  if (own_pattern != nullptr) regexp_free(own_pattern);
  return n;
}

}  // namespace zelk
