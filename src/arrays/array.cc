// Hash tables behind awk arrays. Each array keeps its elements in one list in chain order:
// the chain of a bucket of the table is its elements from the last to the first, so new
// elements go at the end, and growth rewrites the list in the old scan order (deferred until
// a scan needs the order). An index of open-addressed slots (linear probing, deletion by
// shifting back) finds a subscript by its probe key: the integer for a subscript that is the
// decimal text of one, else a quick hash of the text. An element owns its subscript node (a private
// string copy with FL_STRING set and FL_NUMBER clear), made from the integer only when a scan
// hands it out, and its value. Subscripts match by their exact bytes, also under IGNORECASE.
#include "arrays/array.h"

#include <cstdlib>
#include <cstring>

#include "common/msg.h"
#include "values/convert.h"
#include "values/run_state.h"

namespace zelk {

static constexpr uint32_t table_size_count =
    sizeof(array_table_sizes) / sizeof(array_table_sizes[0]);
static_assert(table_size_count == 7 && array_table_sizes[table_size_count - 1] == 65497);

ArrayScan* active_scans;

// The hash before it is reduced to a bucket: h = h * 65599 + c, four bytes a step with the
// powers of 65599 (all modulo 2^32).
static inline uint32_t full_hash(const char* s, size_t len) {
  // A byte enters as a signed char: bytes above 127 are negative.
  auto byte = [s](size_t i) {
    return static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(s[i])));
  };
  constexpr uint32_t p1 = 65599u;
  constexpr uint32_t p2 = p1 * p1;
  constexpr uint32_t p3 = p2 * p1;
  constexpr uint32_t p4 = p3 * p1;
  uint32_t h = 0;
  size_t i = 0;
  for (; i + 4 <= len; i += 4) {
    h = h * p4 + byte(i) * p3 + byte(i + 1) * p2 + byte(i + 2) * p1 + byte(i + 3);
  }
  switch (len - i) {
    case 3:
      return h * p3 + byte(i) * p2 + byte(i + 1) * p1 + byte(i + 2);
    case 2:
      return h * p2 + byte(i) * p1 + byte(i + 1);
    case 1:
      return h * p1 + byte(i);
    default:
      return h;
  }
}

uint32_t subscript_hash(const char* s, size_t len) { return full_hash(s, len); }

uint32_t string_hash(const char* s, size_t len, uint32_t modulus) {
  uint32_t h = full_hash(s, len);
  return h < modulus ? h : h % modulus;
}


// memcmp(a, b, len) == 0 without a call for the short texts subscripts mostly are: two
// overlapping loads of each, never past the end.
static inline bool same_bytes(const char* a, const char* b, size_t len) {
  if (len - 4 <= 4) {
    uint32_t a0, a1, b0, b1;
    memcpy(&a0, a, 4);
    memcpy(&b0, b, 4);
    memcpy(&a1, a + len - 4, 4);
    memcpy(&b1, b + len - 4, 4);
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
  }
  if (len < 4) {
    for (size_t i = 0; i < len; i++) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }
  return memcmp(a, b, len) == 0;
}


// full_hash of the decimal text of `t`, from its digits two at a time: the hash of the eight
// places of a zero-padded text, less the share of the padding, plus the share of a sign.
static constexpr uint32_t hash_p1 = 65599u;
static constexpr uint32_t hash_p2 = hash_p1 * hash_p1;
struct DigitHashTables {
  uint32_t pair[100];   // full_hash of the two digits of 0..99
  uint32_t padding[9];  // for d digits: the share of 8 - d leading zeros
  uint32_t sign[9];     // for d digits: the share of a leading '-'
  constexpr DigitHashTables() : pair(), padding(), sign() {
    for (uint32_t p = 0; p < 100; p++) pair[p] = ('0' + p / 10) * hash_p1 + ('0' + p % 10);
    for (int d = 1; d <= 8; d++) {
      uint32_t zeros = 0, power = 1;
      for (int i = 0; i < 8 - d; i++) zeros = zeros * hash_p1 + '0';
      for (int i = 0; i < d; i++) power *= hash_p1;
      padding[d] = zeros * power;
      sign[d] = '-' * power;
    }
  }
};
static constexpr DigitHashTables digit_hash;

static uint32_t integer_text_hash_digits(int32_t t) {
  uint32_t u = t < 0 ? 0U - static_cast<uint32_t>(t) : static_cast<uint32_t>(t);
  if (u >= 100000000) {
    char text[integer_text_size];
    return full_hash(text, format_integer(t, text));
  }
  uint32_t high = u / 10000, low = u % 10000;
  uint32_t h = digit_hash.pair[high / 100];
  h = h * hash_p2 + digit_hash.pair[high % 100];
  h = h * hash_p2 + digit_hash.pair[low / 100];
  h = h * hash_p2 + digit_hash.pair[low % 100];
  int d = u >= 10000 ? (u >= 1000000 ? (u >= 10000000 ? 8 : 7) : (u >= 100000 ? 6 : 5))
                     : (u >= 100 ? (u >= 1000 ? 4 : 3) : (u >= 10 ? 2 : 1));
  h -= digit_hash.padding[d];
  if (t < 0) h += digit_hash.sign[d];
  return h;
}

// The last integer hashed and its hash: subscripts often count up (a[NR], a[i] in a loop),
// and the successor of a positive integer not ending in 9 has the same text but for a last
// digit one higher, so its hash is one higher.
static int32_t last_hashed_integer = 0;
static uint32_t last_integer_hash = '0';

[[gnu::noinline]] static uint32_t integer_text_hash_afresh(int32_t t) {
  last_hashed_integer = t;
  last_integer_hash = integer_text_hash_digits(t);
  return last_integer_hash;
}

[[gnu::always_inline]] static inline uint32_t integer_text_hash(int32_t t) {
  if (t > 0 && t - 1 == last_hashed_integer && t % 10 != 0) {
    last_hashed_integer = t;
    return ++last_integer_hash;
  }
  if (t == last_hashed_integer) return last_integer_hash;
  return integer_text_hash_afresh(t);
}


// An array's table: its element list and the index over it.
struct ArrayTable {
  ArrayElement* elements;  // [0, used), deleted elements included; in chain order once the
                           // pending growths are applied
  uint32_t used;
  uint32_t capacity;
  uint32_t* slots;  // slot_mask + 1 (a power of two) of them, each a position + 1 or 0 when
                    // free; at most half of them in use
  uint32_t slot_mask;
  uint32_t slot_shift;  // 32 - log2(slot_mask + 1)
  bool sequential;  // elements[i] has the integer subscript i + 1 for every i < used
  // Growths not yet applied to the list: growth k (from 0) of the `pending` ones came when
  // the list held grown_at[k] elements; settle_list applies them.
  uint32_t pending;
  uint32_t grown_at[table_size_count];
};

// The index of a new table; tables given back keep an index this small for the next one.
static constexpr uint32_t first_slot_bits = 5;
static constexpr uint32_t not_found = UINT32_MAX;

static inline bool holds_integer(const ArrayElement* e) { return e->sub & 1; }


static inline uint32_t slot_home(uint32_t key, uint32_t shift) {
  return (key * 2654435769u) >> shift;
}

// A subscript to find or make: the integer whose decimal text it is (text null when there is
// no text at hand), or a text with its probe key (text_probe).
struct Key {
  const char* text;
  size_t len;
  uint32_t probe;
  int32_t integer;
  bool is_integer;
};

// The index key of a text that is not an integer's: a quick mix of its bytes, read a word at
// a time (subscript_hash decides only the buckets, and is computed once per element).
static inline uint32_t text_probe(const char* s, size_t len) {
  constexpr uint64_t mix = 0x9E3779B97F4A7C15u;
  uint64_t x = len;
  if (len > 8) {
    size_t i = 0;
    for (; i + 8 < len; i += 8) {
      uint64_t w;
      memcpy(&w, s + i, 8);
      x = (x ^ w) * mix;
    }
    uint64_t w;
    memcpy(&w, s + len - 8, 8);
    x ^= w;
  } else if (len >= 4) {
    uint32_t a, b;
    memcpy(&a, s, 4);
    memcpy(&b, s + len - 4, 4);
    x ^= uint64_t{a} << 32 | b;
  } else if (len != 0) {
    auto byte = [s](size_t i) { return uint64_t{static_cast<unsigned char>(s[i])}; };
    x ^= byte(0) << 24 | byte(len >> 1) << 16 | byte(len - 1) << 8;
  }
  return static_cast<uint32_t>((x * mix) >> 32);
}

static inline Key integer_key(int32_t t) { return Key{nullptr, 0, 0, t, true}; }

// The number written by the n decimal digits at p (1 <= n <= 10), or -1 when a byte is not a
// digit. Four to eight digits are read as two overlapping words of four.
static inline int64_t digits_value(const char* p, size_t n) {
  if (n - 4 <= 4) {
    uint32_t w[2];
    memcpy(&w[0], p, 4);
    memcpy(&w[1], p + n - 4, 4);
    uint64_t x;
    memcpy(&x, w, 8);
    constexpr uint64_t high = 0xF0F0F0F0F0F0F0F0u;
    constexpr uint64_t zeros = 0x3030303030303030u;
    // Every byte is 0x30..0x39: its high half is 3, also after adding 6 (which carries into
    // the next byte only from a byte whose high half is not 3).
    if (((x & high) | (((x + 0x0606060606060606u) & high) >> 4)) != 0x3333333333333333u) {
      return -1;
    }
    x -= zeros;
    // Each byte pair becomes its two-digit value in the pair's low byte.
    x = x * 10 + (x >> 8);
    uint64_t first = (x & 0xFF) * 100 + ((x >> 16) & 0xFF);
    uint64_t last = ((x >> 32) & 0xFF) * 100 + ((x >> 48) & 0xFF);
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);
    static constexpr uint32_t powers[] = {1, 10, 100, 1000, 10000};
    return static_cast<int64_t>(first * powers[n - 4] + last % powers[n - 4]);
  }
  int64_t v = 0;
  for (size_t i = 0; i < n; i++) {
    unsigned d = static_cast<unsigned>(static_cast<unsigned char>(p[i])) - '0';
    if (d > 9) return -1;
    v = v * 10 + d;
  }
  return v;
}

// The key of a text that begins with '-', '.', '/' or a digit: an integer when the text is
// the decimal text of an int32 as format_integer writes it ("0", "-12", never "-0", "+1" or
// "007").
[[gnu::always_inline]] static inline Key numeric_text_key(const char* s, size_t len) {
  bool negative = s[0] == '-';
  const char* p = s + negative;
  size_t n = len - negative;
  if (n - 1 < 10 && (*p != '0' || len == 1)) {
    int64_t v = digits_value(p, n);
    if (v >= 0 && v <= (negative ? 2147483648 : 2147483647)) {
      return Key{s, len, 0, static_cast<int32_t>(negative ? -v : v), true};
    }
  }
  return Key{s, len, text_probe(s, len), 0, false};
}

// The key of a NUL-terminated text.
[[gnu::always_inline]] static inline Key text_key(const char* s, size_t len) {
  // One test passes over most texts, the empty one included: they do not begin with '-',
  // '.', '/' or a digit.
  if (static_cast<unsigned>(static_cast<unsigned char>(s[0])) - '-' > '9' - '-') {
    return Key{s, len, text_probe(s, len), 0, false};
  }
  return numeric_text_key(s, len);
}

// What a search found: the element's position in the list (not_found when it is missing)
// and its slot, or the free slot where the search ended.
struct Found {
  uint32_t position;
  uint32_t slot;
};

template <typename Match>
[[gnu::always_inline]] static inline Found find_in(ArrayTable* tb, uint32_t key, Match match) {
  uint32_t mask = tb->slot_mask;
  for (uint32_t i = slot_home(key, tb->slot_shift);; i = (i + 1) & mask) {
    uint32_t s = tb->slots[i];
    if (s == 0) return Found{not_found, i};
    if (match(&tb->elements[s - 1])) return Found{s - 1, i};
  }
}

[[gnu::always_inline]] static inline Found find_key(ArrayTable* tb, const Key& k) {
  if (k.is_integer) {
    int32_t t = k.integer;
    return find_in(tb, static_cast<uint32_t>(t), [t](const ArrayElement* e) {
      return holds_integer(e) && e->probe == static_cast<uint32_t>(t);
    });
  }
  uint32_t probe = k.probe;
  const char* text = k.text;
  size_t len = k.len;
  return find_in(tb, probe, [probe, text, len](const ArrayElement* e) {
    if (e->probe != probe || holds_integer(e)) return false;
    Node* s = reinterpret_cast<Node*>(e->sub);
    return s->str_len() == len && same_bytes(s->stptr(), text, len);
  });
}

static inline void slot_insert(ArrayTable* tb, uint32_t p) {
  uint32_t mask = tb->slot_mask;
  uint32_t i = slot_home(tb->elements[p].probe, tb->slot_shift);
  while (tb->slots[i] != 0) i = (i + 1) & mask;
  tb->slots[i] = p + 1;
}

// Empties slot i, moving back the later slots of its run that may take its place.
static void slot_remove(ArrayTable* tb, uint32_t i) {
  uint32_t mask = tb->slot_mask;
  for (uint32_t j = (i + 1) & mask; tb->slots[j] != 0; j = (j + 1) & mask) {
    uint32_t home = slot_home(tb->elements[tb->slots[j] - 1].probe, tb->slot_shift);
    // It stays unless its home lies cyclically in (i, j].
    if (((j - home) & mask) >= ((j - i) & mask)) {
      tb->slots[i] = tb->slots[j];
      i = j;
    }
  }
  tb->slots[i] = 0;
}

static void set_slot_count(ArrayTable* tb, size_t count) {
  uint32_t bits = 0;
  while ((size_t{1} << bits) < count) bits++;
  ZELK_DASSERT(bits >= first_slot_bits && bits < 32);
  tb->slot_mask = static_cast<uint32_t>(count - 1);
  tb->slot_shift = 32 - bits;
}

[[gnu::noinline]] static void enlarge_index(Node* array) {
  ArrayTable* tb = array->table();
  free(tb->slots);
  // Fourfold, so that filling an array rebuilds it fewer times.
  set_slot_count(tb, 4 * (size_t{tb->slot_mask} + 1));
  tb->slots = static_cast<uint32_t*>(
      xcalloc(size_t{tb->slot_mask} + 1, sizeof(uint32_t), "grow_table", "index"));
  for (uint32_t p = 0; p < tb->used; p++) {
    if (tb->elements[p].value != nullptr) slot_insert(tb, p);
  }
}

// Enlarges the index when one more element would fill more than half of it; true when it did.
static inline bool make_slot_room(Node* array) {
  ArrayTable* tb = array->table();
  if ((size_t{array->element_count()} + 1) * 2 <= size_t{tb->slot_mask} + 1) return false;
  enlarge_index(array);
  return true;
}

// Renumbers the index after the list moved: the element at position p is now at moved_to[p].
static void renumber_slots(ArrayTable* tb, const uint32_t* moved_to) {
  for (size_t i = 0; i <= tb->slot_mask; i++) {
    if (tb->slots[i] != 0) tb->slots[i] = moved_to[tb->slots[i] - 1] + 1;
  }
}

// Tables given back by emptied arrays, kept with their element lists for the next array that
// needs a table: split(), `delete` and function calls empty small arrays that are filled
// again at once.
static constexpr uint32_t spare_table_limit = 4;
static constexpr uint32_t spare_capacity_limit = 1024;
static ArrayTable* spare_tables[spare_table_limit];
static uint32_t spare_table_count;

static ArrayTable* take_table() {
  ArrayTable* tb;
  if (spare_table_count != 0) {
    tb = spare_tables[--spare_table_count];
  } else {
    tb = static_cast<ArrayTable*>(xmalloc(sizeof(ArrayTable), "grow_table", "new"));
    tb->elements = nullptr;
    tb->capacity = 0;
    tb->slots = nullptr;
  }
  if (tb->slots == nullptr) {
    tb->slots = static_cast<uint32_t*>(
        xcalloc(size_t{1} << first_slot_bits, sizeof(uint32_t), "grow_table", "index"));
  } else {
    memset(tb->slots, 0, sizeof(uint32_t) << first_slot_bits);
  }
  set_slot_count(tb, size_t{1} << first_slot_bits);
  tb->used = 0;
  tb->sequential = true;
  tb->pending = 0;
  return tb;
}

static void give_back_table(ArrayTable* tb) {
  if (tb->capacity <= spare_capacity_limit && spare_table_count < spare_table_limit) {
    if (tb->slot_mask + 1 != 1u << first_slot_bits) {
      free(tb->slots);
      tb->slots = nullptr;
    }
    spare_tables[spare_table_count++] = tb;
    return;
  }
  free(tb->slots);
  free(tb->elements);
  free(tb);
}

// Scratch of the scans: the positions of every running scan's elements, innermost on top,
// and the bucket counters of write_scan_order.
static uint32_t* scan_positions;
static size_t scan_positions_size;
static uint32_t scan_positions_top;
static uint32_t* bucket_counts;
static size_t bucket_counts_size;

// Room for n positions on top of the running scans' positions.
static uint32_t* reserve_positions(uint32_t n) {
  size_t need = size_t{scan_positions_top} + n;
  if (need > scan_positions_size) {
    size_t size = scan_positions_size == 0 ? 64 : 2 * scan_positions_size;
    while (size < need) size *= 2;
    scan_positions = static_cast<uint32_t*>(
        xrealloc(scan_positions, size * sizeof(uint32_t), "start_scan", "positions"));
    scan_positions_size = size;
  }
  return scan_positions + scan_positions_top;
}

// Writes the positions of the live elements among el[0, n) in scan order under `size`
// buckets to `out`: buckets upward, each chain from its last element in the list. Returns
// their number.
static uint32_t write_scan_order(const ArrayElement* el, uint32_t n, uint32_t size,
                                 uint32_t* out) {
  if (size > bucket_counts_size) {
    bucket_counts = static_cast<uint32_t*>(
        xrealloc(bucket_counts, size_t{size} * sizeof(uint32_t), "start_scan", "buckets"));
    bucket_counts_size = size;
  }
  memset(bucket_counts, 0, size_t{size} * sizeof(uint32_t));
  for (uint32_t p = 0; p < n; p++) {
    if (el[p].value != nullptr) bucket_counts[el[p].hash % size]++;
  }
  uint32_t start = 0;
  for (uint32_t b = 0; b < size; b++) {
    uint32_t c = bucket_counts[b];
    bucket_counts[b] = start;
    start += c;
  }
  for (uint32_t p = n; p-- > 0;) {
    if (el[p].value != nullptr) out[bucket_counts[el[p].hash % size]++] = p;
  }
  return start;
}

// Drops the deleted elements from the list and applies the pending growths: at each, the
// elements then in the list move to the front of their new chains in the old scan order, so
// that they come to lie in that order. No scan may hold positions in the list.
static void settle_list(Node* array) {
  ArrayTable* tb = array->table();
  uint32_t used = tb->used;
  uint32_t* scratch = reserve_positions(3 * used);
  uint32_t* moved_to = scratch;        // by first position: the final one
  uint32_t* origin = scratch + used;   // by position: the first one
  uint32_t* order = origin + used;
  uint32_t n = 0;
  uint32_t k = 0;
  for (uint32_t p = 0; p < used; p++) {
    for (; k < tb->pending && tb->grown_at[k] == p; k++) tb->grown_at[k] = n;
    if (tb->elements[p].value != nullptr) {
      origin[n] = p;
      tb->elements[n++] = tb->elements[p];
    }
  }
  for (; k < tb->pending; k++) tb->grown_at[k] = n;
  tb->used = n;
  if (tb->pending != 0 && n != 0) {
    uint32_t index = 0;
    while (array_table_sizes[index] != array->table_size()) index++;
    auto* moved = static_cast<ArrayElement*>(
        xmalloc(size_t{tb->capacity} * sizeof(ArrayElement), "grow_table", "new"));
    for (k = 0; k < tb->pending; k++) {
      uint32_t m = tb->grown_at[k];
      write_scan_order(tb->elements, m, array_table_sizes[index - tb->pending + k], order);
      for (uint32_t i = 0; i < m; i++) {
        moved[i] = tb->elements[order[i]];
        order[i] = origin[order[i]];
      }
      memcpy(moved + m, tb->elements + m, size_t{n - m} * sizeof(ArrayElement));
      memcpy(origin, order, size_t{m} * sizeof(uint32_t));
      ArrayElement* t = tb->elements;
      tb->elements = moved;
      moved = t;
    }
    free(moved);
  }
  tb->pending = 0;
  for (uint32_t i = 0; i < n; i++) moved_to[origin[i]] = i;
  renumber_slots(tb, moved_to);
}

// Room for one more element at the end of a full list: the list is settled when at least
// half of it is deleted elements and no scan holds positions in it, else it doubles.
[[gnu::noinline]] static void extend_list(Node* array) {
  ArrayTable* tb = array->table();
  if (array->element_count() <= tb->used / 2 && !being_scanned(array)) {
    settle_list(array);
    if (tb->used < tb->capacity) return;
  }
  uint32_t capacity = tb->capacity == 0 ? 8 : 2 * tb->capacity;
  tb->elements = static_cast<ArrayElement*>(
      xrealloc(tb->elements, size_t{capacity} * sizeof(ArrayElement), "grow_table", "new"));
  tb->capacity = capacity;
}

// Ends every running scan of `array`, whose elements are all being released.
static void scans_forget_all(Node* array) {
  for (ArrayScan* sc = active_scans; sc != nullptr; sc = sc->outer) {
    if (sc->scan_array == array) sc->at = sc->end;
  }
}

static void release_element(ArrayElement* e) {
  if (e->sub > 1) release_node(reinterpret_cast<Node*>(e->sub & ~uintptr_t{1}));
  release_node(e->value);
}

// Unhooks the table of an array whose elements are all released or about to be.
static ArrayTable* detach_table(Node* array) {
  scans_forget_all(array);
  ArrayTable* tb = array->table();
  array->table() = nullptr;
  array->table_size() = 0;
  array->element_count() = 0;
  array->flags &= static_cast<uint16_t>(~FL_ARRAY_FULL);
  return tb;
}

void grow_table(Node* array) {
  uint32_t old_size = array->kind == NK_ARRAY ? array->table_size() : 0;
  uint32_t new_size = 0;
  for (uint32_t sz : array_table_sizes) {
    if (sz > old_size) {
      new_size = sz;
      break;
    }
  }
  if (new_size == 0) {
    array->flags |= FL_ARRAY_FULL;
    return;
  }
  if (old_size == 0) {
    array->table() = take_table();
    array->element_count() = 0;
  } else {
    // The list is rewritten in the old scan order when a scan needs it.
    ArrayTable* tb = array->table();
    tb->grown_at[tb->pending++] = tb->used;
    tb->sequential = false;
  }
  array->table_size() = new_size;
}

// Room of the buffer a formatted number subscript is written into.
static constexpr size_t number_text_room = 64;

// make_str_node(text, len, 0) for a formatted number of fewer than number_text_room bytes
// at the start of a buffer of that size: short texts are copied by one fixed-size move.
static inline Node* new_number_subscript(const char* text, size_t len) {
  ZELK_DASSERT(len < number_text_room);
  Node* r = take_string_node();
  constexpr size_t fixed = 16;
  static_assert(fixed < number_text_room);
  char* t;
  if (len < fixed) {
    t = alloc_text(fixed, "make_str_node", "r->stptr");
    memcpy(t, text, fixed);
  } else {
    t = alloc_text(len + 2, "make_str_node", "r->stptr");
    memcpy(t, text, len);
  }
  t[len] = '\0';
  r->stptr() = t;
  r->str_len() = static_cast<uint32_t>(len);
  return r;
}

// The subscript node of `e`, made from the integer it holds if need be: a string value that
// also holds the integer as its number.
static Node* subscript_node(ArrayElement* e) {
  if (e->sub != 1) return reinterpret_cast<Node*>(e->sub & ~uintptr_t{1});
  Node* r = take_node();
  nodes_in_use++;
  r->kind = NK_VALUE;
  r->flags = FL_SCALAR | FL_NUM_CURRENT | FL_STRING | FL_OWNED;
  r->num_value() = static_cast<int32_t>(e->probe);
  r->str_fmt() = -1;
  r->var_name = nullptr;
  force_string(r);
  e->sub = reinterpret_cast<uintptr_t>(r) | 1;
  return r;
}
static_assert(alignof(Node) > 1);

// The subscript node of a new element for the text of `k` from `sub`, which is not a
// temporary (that one is taken over), or from the text when `sub` is null.
[[gnu::noinline]] static Node* new_subscript_node(const Key& k, Node* sub) {
  if (sub == nullptr) return new_number_subscript(k.text, k.len);
  // A fresh copy rather than a share of a variable's value.
  uint16_t owned = sub->flags & FL_OWNED;
  sub->flags &= static_cast<uint16_t>(~FL_OWNED);
  Node* s = dupnode(sub);
  sub->flags |= owned;
  return s;
}

// Appends the element for `k` to an array with a table and returns its value slot; `slot` is
// the free slot where the search for it ended. Its subscript node, when k has a text, is made
// as element_slot describes from `sub`, the text's node (consumed), or from the text itself
// when `sub` is null (a formatted number in a buffer of number_text_room bytes).
[[gnu::always_inline]] static inline Node** add_element(Node* array, const Key& k, Node* sub,
                                                      uint32_t slot) {
  if (flag_lint && k.text != nullptr && k.len == 0) {
    warning("subscript of array `%s' is null string", array->var_name ? array->var_name : "");
  }
  if (array->table()->used == array->table()->capacity) extend_list(array);
  array->element_count()++;
  if (!(array->flags & FL_ARRAY_FULL) && array->element_count() / array->table_size() > 10 &&
      !being_scanned(array)) {
    grow_table(array);
  }
  ArrayTable* tb = array->table();
  uint32_t p = tb->used++;
  ArrayElement* e = &tb->elements[p];
  e->value = empty_value;
  if (k.text == nullptr) {
    e->sub = 1;
    e->hash = integer_text_hash(k.integer);
  } else {
    Node* s = sub != nullptr && (sub->flags & FL_TEMP) ? dupnode(sub) : new_subscript_node(k, sub);
    s->flags = static_cast<uint16_t>((s->flags & ~FL_NUMBER) | FL_STRING);
    e->sub = reinterpret_cast<uintptr_t>(s) | (k.is_integer ? 1 : 0);
    e->hash = k.is_integer ? integer_text_hash(k.integer) : full_hash(k.text, k.len);
  }
  e->probe = k.is_integer ? static_cast<uint32_t>(k.integer) : k.probe;
  tb->sequential = tb->sequential && k.text == nullptr && int64_t{k.integer} == int64_t{p} + 1;
  tb->slots[slot] = p + 1;
  return &e->value;
}

// The slot for the subscript `k`, made if missing; `sub` as add_element takes it, released
// if temporary when the element exists.
[[gnu::always_inline]] static inline Node** slot_for(Node* array, const Key& k, Node* sub) {
  if (array->flags & FL_SCALAR) fatal("attempt to use scalar as array");
  if (array->kind == NK_ARRAY && array->table_size() != 0) {
    ArrayTable* tb = array->table();
    Found f = find_key(tb, k);
    if (f.position != not_found) {
      if (sub != nullptr) release_if_temp(sub);
      return &tb->elements[f.position].value;
    }
    // The new element takes the free slot where the search ended, unless the index has to
    // double first; nothing else moves slots (growth and compaction renumber them in place).
    if (make_slot_room(array)) f = find_key(tb, k);
    return add_element(array, k, sub, f.slot);
  } else {
    if (array->kind != NK_ARRAY) {
      // Only an untyped variable becomes the array; one that holds a stored value (from
      // getline or sub, say) is a scalar.
      if (array->kind == NK_VAR && array->left() != empty_value) {
        fatal("attempt to use scalar as array");
      }
      array->kind = NK_ARRAY;
    }
    array->table_size() = 0;
    array->flags &= static_cast<uint16_t>(~FL_ARRAY_FULL);
    grow_table(array);
  }
  return add_element(array, k, sub, find_key(array->table(), k).slot);
}

// slot_for the subscript text, with each kind of key found by its own inlined search.
[[gnu::always_inline]] static inline Node** text_slot(Node* array, const char* text, size_t len,
                                                      Node* sub) {
  Key k = text_key(text, len);
  if (k.is_integer) return slot_for(array, Key{text, len, 0, k.integer, true}, sub);
  return slot_for(array, Key{text, len, k.probe, 0, false}, sub);
}

Node** element_slot(Node* array, Node* sub) {
  sub = to_string(sub);
  return text_slot(array, sub->stptr(), sub->str_len(), sub);
}

Node** integer_slot(Node* array, int32_t t) { return slot_for(array, integer_key(t), nullptr); }

Node** value_slot(Node* array, Node* v) {
  if ((v->flags & (FL_STR_CURRENT | FL_NUM_CURRENT)) == FL_NUM_CURRENT) {
    // A number gets no string form here, so a variable can still be counted in place. An
    // integer is looked up by its value; another number's text is copied only into a new
    // element.
    int32_t t;
    if (integral_text_form(v->num_value(), &t)) {
      release_if_temp(v);
      return slot_for(array, integer_key(t), nullptr);
    }
    char buf[number_text_room];
    memset(buf, 0, 16);  // new_number_subscript copies these whatever the length
    size_t len = format_number(v->num_value(), convfmt_index, buf, sizeof buf);
    if (len < sizeof buf) {
      release_if_temp(v);
      return text_slot(array, buf, len, nullptr);
    }
  }
  v = to_string(v);
  return text_slot(array, v->stptr(), v->str_len(), v);
}

Node** find_element(Node* array, Node* sub) {
  if (array->kind != NK_ARRAY || array->table_size() == 0) return nullptr;
  Node* s = to_string(sub);
  ArrayTable* tb = array->table();
  Found f = find_key(tb, text_key(s->stptr(), s->str_len()));
  return f.position != not_found ? &tb->elements[f.position].value : nullptr;
}


void delete_subscript(Node* array, Node* sub) {
  if (array->kind != NK_ARRAY || array->table_size() == 0) {
    // Evaluating the subscript emptied the array.
    release_if_temp(sub);
    return;
  }
  ArrayTable* tb = array->table();
  Found f = find_key(tb, text_key(sub->stptr(), sub->str_len()));
  if (f.position == not_found) {
    if (flag_lint) {
      warning("delete: index `%.*s' not in array `%s'", static_cast<int>(sub->str_len()),
              sub->stptr(), array->var_name ? array->var_name : "");
    }
    release_if_temp(sub);
    return;
  }
  release_if_temp(sub);
  slot_remove(tb, f.slot);
  ArrayElement* e = &tb->elements[f.position];
  release_element(e);
  e->value = nullptr;
  e->sub = 0;
  e->hash = 0;
  tb->sequential = false;
  if (--array->element_count() == 0) give_back_table(detach_table(array));
}

void delete_all_elements(Node* array) {
  if (array->kind != NK_ARRAY || array->table_size() == 0) return;
  // Unhook the table first: releasing a value never reaches back into this array, but a
  // half-released table must not be visible to anything.
  ArrayTable* tb = detach_table(array);
  for (uint32_t p = 0; p < tb->used; p++) {
    if (tb->elements[p].value != nullptr) release_element(&tb->elements[p]);
  }
  give_back_table(tb);
}

ArrayRefill begin_refill(Node* array) {
  if (array->kind == NK_ARRAY && array->table_size() == array_table_sizes[0] &&
      array->table()->sequential && !being_scanned(array)) {
    return ArrayRefill{array, array->table()->elements, array->table()->used};
  }
  delete_all_elements(array);
  return ArrayRefill{array, nullptr, 0};
}

void end_refill(ArrayRefill* r, uint32_t n) {
  if (r->kept_count <= n) return;
  Node* array = r->array;
  if (n == 0) {
    delete_all_elements(array);
    return;
  }
  // Only a refill that stored fewer than it kept gets here: the kept elements are all the
  // array holds.
  ArrayTable* tb = array->table();
  ZELK_DASSERT(tb->used == r->kept_count && array->element_count() == r->kept_count);
  for (uint32_t p = n; p < r->kept_count; p++) {
    slot_remove(tb, find_key(tb, integer_key(static_cast<int32_t>(p + 1))).slot);
    release_element(&tb->elements[p]);
  }
  tb->used = n;
  array->element_count() = n;
}

void start_scan(Node* array, ArrayScan* scan) {
  scan->scan_array = array;
  scan->base = scan_positions_top;
  scan->at = 0;
  scan->end = 0;
  scan->scan_current = nullptr;
  scan->outer = active_scans;
  active_scans = scan;
  if (array->kind == NK_ARRAY && array->table_size() != 0) {
    ArrayTable* tb = array->table();
    if (tb->pending != 0) settle_list(array);
    uint32_t n = write_scan_order(tb->elements, tb->used, array->table_size(),
                                  reserve_positions(array->element_count()));
    scan_positions_top += n;
    scan->end = n;
    assoc_next(scan);
  }
}

void assoc_next(ArrayScan* scan) {
  Node* array = scan->scan_array;
  if (array == nullptr) fatal("null symbol in assoc_next");
  while (scan->at < scan->end) {
    ArrayElement* e = &array->table()->elements[scan_positions[scan->base + scan->at++]];
    if (e->value != nullptr) {
      scan->scan_current = subscript_node(e);
      return;
    }
  }
  scan->scan_current = nullptr;
}

void end_scan(ArrayScan* scan) {
  ZELK_DASSERT(active_scans == scan);
  active_scans = scan->outer;
  scan_positions_top = scan->base;
}

uint32_t chain_length(Node* array, uint32_t b) {
  if (array->kind != NK_ARRAY || array->table_size() == 0 || b >= array->table_size()) return 0;
  ArrayTable* tb = array->table();
  uint32_t n = 0;
  for (uint32_t p = 0; p < tb->used; p++) {
    if (tb->elements[p].value != nullptr && tb->elements[p].hash % array->table_size() == b) n++;
  }
  return n;
}

void set_element(Node* array, const char* sub, size_t sub_len, Node* value) {
  Node** slot = element_slot(array, new_temp_string(sub, sub_len));
  release_node(*slot);
  *slot = value;
}

}  // namespace zelk
