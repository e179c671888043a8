// Hash tables behind awk arrays. An element owns its subscript (a private string copy with
// FL_STRING set and FL_NUMBER clear) and its value. Chains take new elements at the front;
// growth moves elements in bucket order, each to the front of its new chain, which reverses
// the elements that meet in one new bucket. A freed table leaves the node an empty NK_ARRAY.
// Running scans form a stack (innermost first) so that deletions can step them past the
// elements they release. Subscripts match by their exact bytes, also under IGNORECASE.
#include "arrays/array.h"

#include <cstdlib>
#include <cstring>

#include "common/msg.h"
#include "interp/interp.h"
#include "values/convert.h"
#include "values/run_state.h"

namespace zelk {

static constexpr uint32_t table_size_count =
    sizeof(array_table_sizes) / sizeof(array_table_sizes[0]);
static_assert(table_size_count == 7 && array_table_sizes[table_size_count - 1] == 65497);

ArrayScan* active_scans;
RefillState refill_state;
static constexpr uint32_t refill_limit = sizeof(refill_state.elements) / sizeof(Node*);

static inline void forget_refill(Node* array) {
  if (array == refill_state.array) refill_state.array = nullptr;
}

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

Node* concat_exp(Node* subs) {
  if (subs->kind != NK_EXPRESSION_LIST) return to_string(eval_operand(subs));
  Node* first = to_string(eval_operand(subs->left()));
  if (subs->right() == nullptr) return first;

  Node* sep = to_string(SUBSEP_node->left());
  size_t sep_len = sep->str_len();
  size_t len = first->str_len();
  size_t cap = sep_len + len + 2;
  // The buffer is owned here until it becomes the result, also if a transfer leaves a
  // subscript expression halfway.
  struct Buffer {
    char* p;
    ~Buffer() { free(p); }
  } guard{static_cast<char*>(xmalloc(cap, "concat_exp", "str"))};
  char*& buf = guard.p;
  memcpy(buf, first->stptr(), len);
  release_if_temp(first);
  for (Node* cell = subs->right(); cell != nullptr; cell = cell->right()) {
    Node* v = to_string(eval_operand(cell->left()));
    sep = to_string(SUBSEP_node->left());
    sep_len = sep->str_len();
    size_t need = len + sep_len + v->str_len() + 2;
    if (need > cap) {
      cap = need > 2 * cap ? need : 2 * cap;
      buf = static_cast<char*>(xrealloc(buf, cap, "concat_exp", "str"));
    }
    memcpy(buf + len, sep->stptr(), sep_len);
    len += sep_len;
    memcpy(buf + len, v->stptr(), v->str_len());
    len += v->str_len();
    release_if_temp(v);
  }
  buf[len] = '\0';
  char* text = buf;
  buf = nullptr;
  return new_temp_string_taking(text, len);
}

// Subscripts are matched by their exact bytes, also while IGNORECASE is on: the bucket comes
// from the exact text, so folding the comparison alone would make lookups depend on which
// bucket a spelling happens to hash to.
//
// Each element keeps the full hash of its subscript in the low half of the otherwise unused
// `name_len`, so a chain walk looks at the subscript text only when the hashes agree and
// growth never hashes a text again; the high half is its insertion serial, by which a scan
// tells the elements inserted after it started.
static uint32_t insertion_serial;

static inline uint32_t element_hash(Node* e) { return static_cast<uint32_t>(e->name_len()); }
static inline uint32_t element_serial(Node* e) {
  return static_cast<uint32_t>(static_cast<uint64_t>(e->name_len()) >> 32);
}
static_assert(sizeof(size_t) >= 8 || sizeof(void*) < 8);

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

// An element made for an integer subscript holds the integer itself, tagged in the low bit,
// where the subscript node would be; the node with the decimal text is made only when a scan
// hands the subscript out (see subscript_node).
static inline Node* tagged_integer(int32_t t) {
  return reinterpret_cast<Node*>((static_cast<uintptr_t>(static_cast<uint32_t>(t)) << 1) | 1);
}
static inline bool holds_integer(Node* e) {
  return reinterpret_cast<uintptr_t>(e->subscript()) & 1;
}
static inline int32_t held_integer(Node* e) {
  return static_cast<int32_t>(
      static_cast<uint32_t>(reinterpret_cast<uintptr_t>(e->subscript()) >> 1));
}
static_assert(alignof(Node) > 1 && sizeof(uintptr_t) >= 8);

static inline bool element_matches(Node* e, uint32_t h, const char* text, size_t len) {
  if (element_hash(e) != h) return false;
  if (holds_integer(e)) {
    char digits[integer_text_size];
    size_t n = format_integer(held_integer(e), digits);
    return n == len && same_bytes(digits, text, len);
  }
  Node* sub = e->subscript();
  return sub->str_len() == len && same_bytes(sub->stptr(), text, len);
}

// element_matches for the subscript that is the decimal text of `t`.
static inline bool element_is_integer(Node* e, uint32_t h, int32_t t) {
  if (element_hash(e) != h) return false;
  if (holds_integer(e)) return held_integer(e) == t;
  char text[integer_text_size];
  size_t len = format_integer(t, text);
  Node* sub = e->subscript();
  return sub->str_len() == len && same_bytes(sub->stptr(), text, len);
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

static inline uint32_t hash_of(Node* sub) { return full_hash(sub->stptr(), sub->str_len()); }

// Large arrays also keep an index: a second set of chains through each element's
// index_next, 2^bits of them chosen by the full hash, at most one element each on average.
// It grows fourfold, so that few elements are relinked more than once. The bucket chains
// still decide the scan order; the index only spares a lookup the walk along a long bucket
// chain, whose elements lie all over memory. It lives in a header just below the bucket
// array, is carried over when the table grows and freed with it.
struct ArrayIndex {
  Node** heads;
  uint32_t bits;   // 1 << bits heads
  uint32_t count;  // elements linked
};
struct TableHeader {
  ArrayIndex* index;
};
static_assert(sizeof(TableHeader) % alignof(Node*) == 0);

// Arrays get an index once they hold this many elements.
static constexpr uint32_t index_threshold = 512;

static inline TableHeader* header_of(Node** table) {
  return reinterpret_cast<TableHeader*>(table) - 1;
}

static inline ArrayIndex* index_of(Node* array) { return header_of(array->table())->index; }

// The block of the last freed table of the smallest size, kept for the next one: split() and
// `delete` empty small arrays that are refilled at once.
static TableHeader* spare_small_table;

static Node** alloc_table(uint32_t size) {
  TableHeader* h;
  if (size == array_table_sizes[0] && spare_small_table != nullptr) {
    h = spare_small_table;
    spare_small_table = nullptr;
  } else {
    h = static_cast<TableHeader*>(
        xmalloc(sizeof(TableHeader) + sizeof(Node*) * size, "grow_table", "new"));
  }
  h->index = nullptr;
  Node** table = reinterpret_cast<Node**>(h + 1);
  for (uint32_t i = 0; i < size; i++) table[i] = nullptr;
  return table;
}

static void free_index(ArrayIndex* ix) {
  if (ix == nullptr) return;
  free(ix->heads);
  free(ix);
}

static inline uint32_t index_home(uint32_t h, uint32_t bits) {
  return (h * 2654435769u) >> (32 - bits);
}

static Node** alloc_heads(uint32_t bits) {
  return static_cast<Node**>(xcalloc(size_t{1} << bits, sizeof(Node*), "grow_table", "index"));
}

static inline void index_link(ArrayIndex* ix, Node* e) {
  Node** head = &ix->heads[index_home(element_hash(e), ix->bits)];
  e->index_next() = *head;
  *head = e;
}

[[gnu::noinline]] static void index_resize(ArrayIndex* ix, uint32_t bits) {
  Node** old = ix->heads;
  uint32_t old_count = 1u << ix->bits;
  ix->heads = alloc_heads(bits);
  ix->bits = bits;
  for (uint32_t i = 0; i < old_count; i++) {
    for (Node* e = old[i]; e != nullptr;) {
      Node* next = e->index_next();
      index_link(ix, e);
      e = next;
    }
  }
  free(old);
}

[[gnu::always_inline]] static inline void index_add(ArrayIndex* ix, Node* e) {
  if (ix->count >= (size_t{1} << ix->bits) && ix->bits < 30) index_resize(ix, ix->bits + 2);
  index_link(ix, e);
  ix->count++;
}

// The element with the subscript `text`, or null.
[[gnu::always_inline]] static inline Node* index_find(ArrayIndex* ix, uint32_t h, const char* text,
                                                      size_t len) {
  for (Node* e = ix->heads[index_home(h, ix->bits)]; e != nullptr; e = e->index_next()) {
    if (element_matches(e, h, text, len)) return e;
  }
  return nullptr;
}

// index_find for the decimal text of `t`.
[[gnu::always_inline]] static inline Node* index_find_integer(ArrayIndex* ix, uint32_t h,
                                                              int32_t t) {
  for (Node* e = ix->heads[index_home(h, ix->bits)]; e != nullptr; e = e->index_next()) {
    if (element_is_integer(e, h, t)) return e;
  }
  return nullptr;
}

static void index_remove(ArrayIndex* ix, Node* e) {
  Node** link = &ix->heads[index_home(element_hash(e), ix->bits)];
  while (*link != e) {
    ZELK_DASSERT(*link != nullptr);
    link = &(*link)->index_next();
  }
  *link = e->index_next();
  ix->count--;
}

static void build_index(Node* array) {
  auto* ix = static_cast<ArrayIndex*>(xmalloc(sizeof(ArrayIndex), "grow_table", "index"));
  uint32_t bits = 4;
  while ((1u << bits) < array->element_count()) bits++;
  ix->heads = alloc_heads(bits);
  ix->bits = bits;
  ix->count = 0;
  for (uint32_t b = 0; b < array->table_size(); b++) {
    for (Node* e = array->table()[b]; e != nullptr; e = e->next()) index_add(ix, e);
  }
  header_of(array->table())->index = ix;
}

// Frees a bucket array of `size` buckets with its header and index.
static void free_table_block(Node** table, uint32_t size) {
  if (table == nullptr) return;
  TableHeader* h = header_of(table);
  free_index(h->index);
  h->index = nullptr;
  if (size == array_table_sizes[0] && spare_small_table == nullptr) {
    spare_small_table = h;
    return;
  }
  free(h);
}

Node** find_element(Node* array, Node* sub) {
  if (array->kind != NK_ARRAY || array->table_size() == 0) return nullptr;
  Node* s = to_string(sub);
  uint32_t h = hash_of(s);
  if (ArrayIndex* ix = index_of(array)) {
    Node* e = index_find(ix, h, s->stptr(), s->str_len());
    return e != nullptr ? &e->value() : nullptr;
  }
  for (Node* e = array->table()[h % array->table_size()]; e != nullptr; e = e->next()) {
    if (element_matches(e, h, s->stptr(), s->str_len())) return &e->value();
  }
  return nullptr;
}

// Frees the table of an array with no elements left.
static void free_table(Node* array) {
  free_table_block(array->table(), array->table_size());
  array->table() = nullptr;
  array->table_size() = 0;
  array->element_count() = 0;
  array->flags &= static_cast<uint16_t>(~FL_ARRAY_FULL);
}

void grow_table(Node* array) {
  forget_refill(array);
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
  Node** table = alloc_table(new_size);
  if (old_size != 0) {
    for (uint32_t i = 0; i < old_size; i++) {
      Node* e = array->table()[i];
      while (e != nullptr) {
        Node* next = e->next();
        uint32_t b = element_hash(e) % new_size;
        e->next() = table[b];
        table[b] = e;
        e = next;
      }
    }
    TableHeader* old = header_of(array->table());
    header_of(table)->index = old->index;
    free(old);
  } else {
    array->element_count() = 0;
  }
  array->table() = table;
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
static Node* subscript_node(Node* e) {
  if (!holds_integer(e)) return e->subscript();
  Node* r = take_node();
  nodes_in_use++;
  r->kind = NK_VALUE;
  r->flags = FL_SCALAR | FL_NUM_CURRENT | FL_STRING | FL_OWNED;
  r->num_value() = held_integer(e);
  r->str_fmt() = -1;
  r->var_name = nullptr;
  force_string(r);
  e->subscript() = r;
  return r;
}

// What hashed_slot_of looks for: a text with its string node, consumed (released if a
// temporary) or null for a formatted number in a buffer of number_text_room bytes that a new
// element copies; a string node that a new element shares (not consumed); or the integer
// whose decimal text is the subscript.
enum class Probe { text, shared, integer };

// The slot for the subscript described by `P` and `text`, `len`, `sub` or `t`; `h` is the
// full hash of the subscript text.
template <Probe P>
[[gnu::always_inline]] static inline Node** hashed_slot_of(Node* array, const char* text,
                                                           size_t len, Node* sub, int32_t t,
                                                           uint32_t h) {
  auto found = [&](Node* e) {
    if (P == Probe::text && sub != nullptr) release_if_temp(sub);
    return &e->value();
  };
  if (array->flags & FL_SCALAR) fatal("attempt to use scalar as array");
  if (array->kind == NK_ARRAY && array->table_size() != 0) {
    if (ArrayIndex* ix = index_of(array)) {
      Node* e = P == Probe::integer ? index_find_integer(ix, h, t) : index_find(ix, h, text, len);
      if (e != nullptr) return found(e);
    } else {
      for (Node* e = array->table()[h % array->table_size()]; e != nullptr; e = e->next()) {
        if (P == Probe::integer ? element_is_integer(e, h, t)
                                : (P == Probe::shared && e->subscript() == sub) ||
                                      element_matches(e, h, text, len)) {
          return found(e);
        }
      }
    }
  } else {
    if (array->kind != NK_ARRAY) {
      // Only an untyped variable becomes the array; one that holds a stored value (from
      // getline or sub, say) is a scalar.
      if (array->kind == NK_VAR && array->left() != empty_value) {
        fatal("attempt to use scalar as array");
      }
      array->kind = NK_ARRAY;
    }
    array->table() = nullptr;
    array->element_count() = 0;
    array->table_size() = 0;
    array->flags &= static_cast<uint16_t>(~FL_ARRAY_FULL);
    grow_table(array);
  }
  if (flag_lint && P != Probe::integer && len == 0) {
    warning("subscript of array `%s' is null string", array->var_name ? array->var_name : "");
  }
  forget_refill(array);
  array->element_count()++;
  if (!(array->flags & FL_ARRAY_FULL) && array->element_count() / array->table_size() > 10 &&
      !being_scanned(array)) {
    grow_table(array);
  }
  uint32_t b = h % array->table_size();
  Node* e = take_node();
  nodes_in_use++;
  e->kind = NK_ARRAY_ELEMENT;
  e->flags = FL_OWNED;
  e->var_name = nullptr;
  if (P == Probe::integer) {
    e->subscript() = tagged_integer(t);
  } else if (P == Probe::shared) {
    e->subscript() = dupnode(sub);
    if (array == refill_state.filling && refill_state.count < refill_limit) {
      refill_state.elements[refill_state.count++] = e;
    }
  } else if (sub == nullptr) {
    e->subscript() = new_number_subscript(text, len);
  } else if (sub->flags & FL_TEMP) {
    e->subscript() = dupnode(sub);
  } else {
    // A fresh copy rather than a share of a variable's value.
    uint16_t owned = sub->flags & FL_OWNED;
    sub->flags &= static_cast<uint16_t>(~FL_OWNED);
    e->subscript() = dupnode(sub);
    sub->flags |= owned;
  }
  if (P != Probe::integer) {
    Node* s = e->subscript();
    s->flags = static_cast<uint16_t>((s->flags & ~FL_NUMBER) | FL_STRING);
  }
  e->value() = empty_value;
  e->name_len() = static_cast<size_t>((static_cast<uint64_t>(++insertion_serial) << 32) | h);
  e->next() = array->table()[b];
  array->table()[b] = e;
  if (ArrayIndex* ix = index_of(array)) {
    index_add(ix, e);
  } else if (array->element_count() >= index_threshold) {
    build_index(array);
  }
  return &e->value();
}

[[gnu::always_inline]] static inline Node** slot_of(Node* array, const char* text, size_t len,
                                                    Node* sub) {
  return hashed_slot_of<Probe::text>(array, text, len, sub, 0, full_hash(text, len));
}

Node** element_slot(Node* array, Node* sub) {
  sub = to_string(sub);
  return slot_of(array, sub->stptr(), sub->str_len(), sub);
}

Node** shared_subscript_slot(Node* array, Node* sub, uint32_t hash) {
  ZELK_DASSERT((sub->flags & (FL_OWNED | FL_STR_CURRENT | FL_TEMP | FL_NUMBER)) ==
               (FL_OWNED | FL_STR_CURRENT));
  ZELK_DASSERT(hash == full_hash(sub->stptr(), sub->str_len()));
  return hashed_slot_of<Probe::shared>(array, sub->stptr(), sub->str_len(), sub, 0, hash);
}

Node** subscript_slot(Node* array, Node* subs) {
  if (subs->kind == NK_EXPRESSION_LIST) return element_slot(array, concat_exp(subs));
  Node* v = eval_operand(subs);
  if ((v->flags & (FL_STR_CURRENT | FL_NUM_CURRENT)) == FL_NUM_CURRENT) {
    // A number gets no string form here, so a variable can still be counted in place. An
    // integer is looked up by its value; another number's text is copied only into a new
    // element.
    int32_t t;
    if (integral_text_form(v->num_value(), &t)) {
      release_if_temp(v);
      return hashed_slot_of<Probe::integer>(array, nullptr, 0, nullptr, t, integer_text_hash(t));
    }
    char buf[number_text_room];
    memset(buf, 0, 16);  // new_number_subscript copies these whatever the length
    size_t len = format_number(v->num_value(), convfmt_index, buf, sizeof buf);
    if (len < sizeof buf) {
      release_if_temp(v);
      return slot_of(array, buf, len, nullptr);
    }
  }
  v = to_string(v);
  return slot_of(array, v->stptr(), v->str_len(), v);
}

// Steps every running scan of `array` off the element `e`, which is about to be unlinked.
static void scans_forget_element(Node* array, Node* e) {
  for (ArrayScan* sc = active_scans; sc != nullptr; sc = sc->outer) {
    if (sc->scan_array == array && sc->scan_next == e) sc->scan_next = e->next();
  }
}

// Ends every running scan of `array`, whose elements are all being released.
static void scans_forget_all(Node* array) {
  for (ArrayScan* sc = active_scans; sc != nullptr; sc = sc->outer) {
    if (sc->scan_array == array) {
      sc->scan_next = nullptr;
      sc->scan_index = UINT32_MAX;
    }
  }
}

static void release_element(Node* e) {
  if (!holds_integer(e)) release_node(e->subscript());
  release_node(e->value());
  nodes_in_use--;
  give_back_node(e);
}

int has_element(Node* array, Node* subs) {
  if (array->kind == NK_PARAM) {
    array = param_node(array);
    if (array == nullptr) return 0;
  }
  if (array->flags & FL_SCALAR) fatal("attempt to use scalar as array");
  if (array->kind != NK_ARRAY || array->table_size() == 0) return 0;
  Node* sub = concat_exp(subs);
  int found = find_element(array, sub) != nullptr;
  release_if_temp(sub);
  return found;
}

void delete_element(Node* array, Node* subs) {
  if (array->kind == NK_PARAM) {
    Node* p = param_node(array);
    // An untyped parameter is an array with no elements yet.
    if (p == nullptr || (p->kind == NK_VAR && !(p->flags & FL_SCALAR))) return;
    array = p;
  }
  if (array->kind != NK_ARRAY) {
    fatal("delete: illegal use of variable `%s' as array", array->var_name ? array->var_name : "");
  }
  if (array->table_size() == 0) return;
  Node* sub = concat_exp(subs);
  if (array->kind != NK_ARRAY || array->table_size() == 0) {
    // Evaluating the subscript emptied the array.
    release_if_temp(sub);
    return;
  }
  uint32_t h = hash_of(sub);
  uint32_t b = h % array->table_size();
  Node* prev = nullptr;
  Node* e = array->table()[b];
  while (e != nullptr && !element_matches(e, h, sub->stptr(), sub->str_len())) {
    prev = e;
    e = e->next();
  }
  if (e == nullptr) {
    if (flag_lint) {
      warning("delete: index `%.*s' not in array `%s'", static_cast<int>(sub->str_len()),
              sub->stptr(), array->var_name ? array->var_name : "");
    }
    release_if_temp(sub);
    return;
  }
  release_if_temp(sub);
  forget_refill(array);
  scans_forget_element(array, e);
  if (ArrayIndex* ix = index_of(array)) index_remove(ix, e);
  if (prev == nullptr) {
    array->table()[b] = e->next();
  } else {
    prev->next() = e->next();
  }
  release_element(e);
  if (--array->element_count() == 0) free_table(array);
}

void delete_all_elements(Node* array) {
  forget_refill(array);
  if (array->kind != NK_ARRAY || array->table_size() == 0) return;
  scans_forget_all(array);
  // Unhook the table first: releasing a value never reaches back into this array, but a
  // half-released table must not be visible to anything.
  Node** table = array->table();
  uint32_t size = array->table_size();
  array->table() = nullptr;
  free_table(array);
  for (uint32_t i = 0; i < size; i++) {
    Node* e = table[i];
    while (e != nullptr) {
      Node* next = e->next();
      release_element(e);
      e = next;
    }
  }
  free_table_block(table, size);
}

uint32_t begin_refill_afresh(Node* array) {
  refill_state.array = nullptr;
  refill_state.count = 0;
  delete_all_elements(array);
  return 0;
}

// Removes the kept elements past n after a refill that stored fewer.
void drop_refill_surplus(Node* array, uint32_t n) {
  // Only a refill keeps more elements than it stores: they are all the array holds.
  ZELK_DASSERT(array->element_count() == refill_state.count);
  if (n == 0) {
    delete_all_elements(array);
  } else {
    // Unlinking keeps the order of the elements that stay in each chain.
    for (uint32_t i = n; i < refill_state.count; i++) {
      Node* e = refill_state.elements[i];
      Node** link = &array->table()[element_hash(e) % array->table_size()];
      while (*link != e) link = &(*link)->next();
      *link = e->next();
      release_element(e);
      array->element_count()--;
    }
  }
  refill_state.count = n;
}

void start_scan(Node* array, ArrayScan* scan) {
  scan->scan_array = array;
  scan->scan_index = 0;
  scan->serial = insertion_serial;
  scan->scan_next = nullptr;
  scan->scan_current = nullptr;
  scan->outer = active_scans;
  active_scans = scan;
  if (array->kind == NK_ARRAY && array->table_size() != 0) assoc_next(scan);
}

// An element inserted after the scan started (serials compared modulo 2^32).
static inline bool newer_than_scan(const ArrayScan* scan, Node* e) {
  return static_cast<int32_t>(element_serial(e) - scan->serial) > 0;
}

void assoc_next(ArrayScan* scan) {
  Node* array = scan->scan_array;
  if (array == nullptr) fatal("null symbol in assoc_next");
  if (array->kind != NK_ARRAY || array->table_size() == 0 ||
      scan->scan_index > array->table_size()) {
    scan->scan_current = nullptr;
    scan->scan_next = nullptr;
    return;
  }
  Node* e = scan->scan_next;
  while (e != nullptr && newer_than_scan(scan, e)) e = e->next();
  for (uint32_t i = scan->scan_index; e == nullptr && i < array->table_size(); i++) {
    for (e = array->table()[i]; e != nullptr && newer_than_scan(scan, e); e = e->next()) {
    }
    scan->scan_index = i + 1;
  }
  if (e == nullptr) {
    scan->scan_current = nullptr;
    scan->scan_next = nullptr;
    scan->scan_index = array->table_size();
    return;
  }
  scan->scan_current = subscript_node(e);
  scan->scan_next = e->next();
}

void end_scan(ArrayScan* scan) {
  ZELK_DASSERT(active_scans == scan);
  active_scans = scan->outer;
}

uint32_t chain_length(Node* array, uint32_t b) {
  if (array->kind != NK_ARRAY || array->table_size() == 0 || b >= array->table_size()) return 0;
  uint32_t n = 0;
  for (Node* e = array->table()[b]; e != nullptr; e = e->next()) n++;
  return n;
}

void set_element(Node* array, const char* sub, size_t sub_len, Node* value) {
  Node** slot = element_slot(array, new_temp_string(sub, sub_len));
  release_node(*slot);
  *slot = value;
}

}  // namespace zelk
