// The Node cell: the one record type for values, variables, arrays, array elements, symbols,
// functions and syntax-tree nodes. A variant part read according to `kind`, then `kind`,
// `flags` and `var_name`. Cells come from a pool of blocks of 1000 that are never returned;
// texts come from alloc_text (values/text.h) and are shared between holders by the
// reference count `str_refs`.
//
// Ownership: every evaluation returns either a borrowed node (a variable's value, a field, a
// program constant, empty_value) that the caller must not release, or a temporary (FL_TEMP)
// that the caller releases with release_if_temp. Whoever stores a value stores dupnode of it.
#ifndef ZELK_VALUES_NODE_H_
#define ZELK_VALUES_NODE_H_

#include <cstddef>
#include <cstdint>
#include <type_traits>
#if defined(__GLIBC__)
#include <malloc.h>
#ifdef ZELK_SANITIZE
#include <sanitizer/asan_interface.h>
#endif
#endif

#include "common/zelk.h"
#include "values/text.h"

namespace zelk {

// Properties of the kinds, given with each kind in node_kinds.def.
inline constexpr uint16_t KP_POSITION = 0x01;       // made by new_tree_node: carries a position
inline constexpr uint16_t KP_NUMBER = 0x02;         // its value is a new number
inline constexpr uint16_t KP_PURE = 0x04;           // reading it changes no stored value
inline constexpr uint16_t KP_PURE_OPERANDS = 0x08;  // pure when all its operands are
inline constexpr uint16_t KP_TARGET = 0x10;         // a store target
inline constexpr uint16_t KP_LEFT = 0x20;           // `left` holds a tree node or null
inline constexpr uint16_t KP_RIGHT = 0x40;          // `right` holds a tree node or null
inline constexpr uint16_t KP_NO_EFFECT = 0x80;      // as a statement it does nothing
// An operator or list: pure over pure operands, with its operands in `left` and `right`.
inline constexpr uint16_t KP_OPERATOR =
    KP_POSITION | KP_PURE_OPERANDS | KP_LEFT | KP_RIGHT | KP_NO_EFFECT;

enum NodeKind : uint32_t {
#define ZELK_NODE_KIND(name, properties) name,
#include "values/node_kinds.def"
#undef ZELK_NODE_KIND
  NK_KIND_COUNT
};

inline constexpr uint16_t kind_properties[] = {
#define ZELK_NODE_KIND(name, properties) properties,
#include "values/node_kinds.def"
#undef ZELK_NODE_KIND
};
static_assert(sizeof kind_properties / sizeof kind_properties[0] == NK_KIND_COUNT);

// Whether kind `k` has any of the properties `p`.
constexpr bool kind_has(uint32_t k, uint16_t p) { return (kind_properties[k] & p) != 0; }
static_assert(NK_MULTIPLY == 1 && NK_SUBTRACT == 5 && NK_POWER == 9);
static_assert(NK_PREINCREMENT == 10 && NK_POSTDECREMENT == 13);
static_assert(NK_ASSIGN_MULTIPLY == 17 && NK_ASSIGN_POWER == 22);
static_assert(NK_EQUAL == 25 && NK_GREATER_EQUAL == 30);
static_assert(NK_RULE_LIST == 34 && NK_PARAM == 39 && NK_NEXTFILE == 55);
static_assert(NK_VAR == 61 && NK_VALUE == 63 && NK_REGEX == 70);
static_assert(NK_NF == 73 && NK_CONVFMT == 83 && NK_KIND_COUNT == 84);

// The special variables NF to CONVFMT: laid out like NK_VAR, stored through their hooks.
inline bool is_special_variable(NodeKind k) { return k >= NK_NF && k <= NK_CONVFMT; }

// Name of a kind for dumps ("NK_ADD").
const char* node_kind_name(NodeKind k);

// Value flags.
inline constexpr uint16_t FL_OWNED = 0x0001;         // belongs to a holder; may be released
inline constexpr uint16_t FL_TEMP = 0x0002;          // temporary; the consumer releases it
inline constexpr uint16_t FL_PERMANENT = 0x0004;     // never released
inline constexpr uint16_t FL_STRING = 0x0008;        // compares as a string
inline constexpr uint16_t FL_STR_CURRENT = 0x0010;   // stptr/str_len valid
inline constexpr uint16_t FL_NUM_CURRENT = 0x0020;   // num_value valid
inline constexpr uint16_t FL_NUMBER = 0x0040;        // compares and tests as a number
inline constexpr uint16_t FL_MAYBE_NUMBER = 0x0080;  // input text; numeric if it looks numeric
inline constexpr uint16_t FL_ARRAY_FULL = 0x0100;    // NK_ARRAY: bucket table at largest size
inline constexpr uint16_t FL_SCALAR = 0x0200;        // known scalar; array use is fatal

// Recurring flag sets.
inline constexpr uint16_t FL_NUM_STORED = FL_NUMBER | FL_NUM_CURRENT | FL_OWNED;  // 0x0061
inline constexpr uint16_t FL_NUM_TEMP = FL_NUM_STORED | FL_TEMP;                 // 0x0063

struct Node;
struct Regexp;
struct ArrayTable;  // an array's elements and index (arrays/array.cc)
struct CallTarget;  // the interpreter's prepared target of a user-function call

// Entry point of a built-in function: gets the argument list, evaluates it itself, and
// returns a temporary.
using BuiltinFn = Node* (*)(Node* args);

// The three parts of a for loop (for-in: init = loop variable, incr = the array).
struct LoopParts {
  Node* init;
  Node* cond;
  Node* incr;
};

struct Node {
  // Variant part; which member is live depends on `kind`. Members that share a slot are
  // declared at the same offset so that the common reading (left, next, value) is valid.
  struct TreePart {
    union {
      Node* left;
      const char* param_name;  // NK_PARAM
    };
    union {
      Node* right;
      BuiltinFn entry;       // NK_BUILTIN
      intptr_t in_range;     // NK_RANGE: 1 while inside the range
      LoopParts* loop;       // NK_LOOP_HEADER
    };
    const char* source_file;
    int32_t source_line;     // NK_PARAM: parameter index, or parameter count in a head cell
    union {                    // set by the prepare step
      CallTarget* call_target;  // NK_FUNC_CALL: the function's target; null for no function
      int32_t field_number;     // NK_FIELD with TR_CONSTANT_FIELD: the field's number
    };
  };
  struct ValuePart {
    double num_value;
    char* stptr;        // NUL-terminated at str_len (the NUL is not counted)
    uint32_t str_len;
    int32_t str_refs;   // saturates at INT32_MAX
    int32_t str_fmt;    // fmt_list index of the CONVFMT that made stptr, or -1
  };
  struct ArrayPart {
    ArrayTable* table;
    uint32_t table_size;  // 0 while the table is not allocated
    uint32_t element_count;
  };
  struct EntryPart {  // NK_SYMBOL
    Node* next;       // bucket chain
    Node* value;
    Node* subscript;
    const char* name;
    size_t name_len;
  };
  struct RegexPart {
    Node* left;  // NK_VALUE copy of the text `compiled` was made from
    Regexp* compiled;
    Node* pattern_source;
    uint16_t use_count;
    uint8_t regex_flags;
  };
  union {
    TreePart tree;
    ValuePart val;
    ArrayPart arr;
    EntryPart ent;
    RegexPart re;
  } u;
  NodeKind kind;
  uint16_t flags;
  uint8_t traits;  // tree nodes: TR_* bits, set by the parser and the prepare step
  uint8_t op;      // the operation the evaluator runs, chosen by the prepare step; NK_VALUE
                   // for every value
  const char* var_name;

  // Tree and list nodes, NK_VAR and the special variables (left = current value).
  Node*& left() { return u.tree.left; }
  Node*& right() { return u.tree.right; }
  const char*& source_file() { return u.tree.source_file; }
  int32_t& source_line() { return u.tree.source_line; }
  BuiltinFn& entry() { return u.tree.entry; }
  intptr_t& in_range() { return u.tree.in_range; }
  LoopParts*& loop() { return u.tree.loop; }
  CallTarget*& call_target() { return u.tree.call_target; }
  int32_t& field_number() { return u.tree.field_number; }
  // NK_PARAM: the left slot holds the name text, the line slot the index or count.
  const char*& param_name() { return u.tree.param_name; }
  int32_t& param_index() { return u.tree.source_line; }

  // NK_VALUE.
  double& num_value() { return u.val.num_value; }
  char*& stptr() { return u.val.stptr; }
  uint32_t& str_len() { return u.val.str_len; }
  int32_t& str_refs() { return u.val.str_refs; }
  int32_t& str_fmt() { return u.val.str_fmt; }

  // NK_ARRAY.
  ArrayTable*& table() { return u.arr.table; }
  uint32_t& table_size() { return u.arr.table_size; }
  uint32_t& element_count() { return u.arr.element_count; }

  // NK_SYMBOL.
  Node*& next() { return u.ent.next; }
  Node*& value() { return u.ent.value; }
  Node*& subscript() { return u.ent.subscript; }
  const char*& name() { return u.ent.name; }
  size_t& name_len() { return u.ent.name_len; }

  // NK_REGEX (left() is shared with the tree reading).
  Regexp*& compiled() { return u.re.compiled; }
  Node*& pattern_source() { return u.re.pattern_source; }
  uint16_t& use_count() { return u.re.use_count; }
  uint8_t& regex_flags() { return u.re.regex_flags; }
};
static_assert(std::is_trivially_copyable_v<Node>);
static_assert(sizeof(void*) != 8 || sizeof(Node) <= 56);
static_assert(offsetof(Node::TreePart, left) == offsetof(Node::RegexPart, left));

// Tree-node traits.
inline constexpr uint8_t TR_PREPARED = 0x01;  // the prepare step has set the other bits
inline constexpr uint8_t TR_PURE = 0x02;      // evaluating it changes no stored value
inline constexpr uint8_t TR_PURE_CALL = 0x04; // NK_BUILTIN of a function that only computes
inline constexpr uint8_t TR_CONSTANT_FIELD = 0x08;  // NK_FIELD $k for a whole constant k
inline constexpr uint8_t TR_STATEMENT = 0x10;  // stands where a statement does: value unused
inline constexpr uint8_t TR_NUMBER_CALL = 0x20;  // NK_BUILTIN of a function whose result is
                                                 // always a number

// k of a field expression $k whose k is a whole constant from 0 to below 1e9, as the prepare
// step found it: the field store gives such a field directly. Else -1.
inline int32_t constant_field_number(Node* e) {
  return e->kind == NK_FIELD && (e->traits & TR_CONSTANT_FIELD) ? e->field_number() : -1;
}

// NK_REGEX regex_flags bits.
inline constexpr uint8_t RE_FLAG_IGNORECASE = 1;  // the IGNORECASE value `compiled` was made with
inline constexpr uint8_t RE_FLAG_CONSTANT = 2;    // a /re/ constant
inline constexpr uint8_t RE_FLAG_SPLIT_FS = 4;    // separator of a two-argument split: use FS

// The permanent value that is both "" and 0 (flags 0x007C).
extern Node* empty_value;

// Pool. Free cells are chained through `left`; cells never handed out are taken in order
// from the current block, [fresh_cells, fresh_end).
extern Node* nextfree;
extern Node* fresh_cells;
extern Node* fresh_end;
Node* newnode();
// Under the sanitizers a cell on the free list is poisoned but for its link, so that reading
// or writing a released cell is reported.
inline constexpr size_t free_cell_link_bytes = sizeof(Node*);
static_assert(offsetof(Node, u) == 0 && sizeof(Node) % 8 == 0);
inline Node* take_node() {
  Node* n = nextfree;
  if (n != nullptr) {
    nextfree = n->u.tree.left;
#ifdef ZELK_SANITIZE
    ASAN_UNPOISON_MEMORY_REGION(reinterpret_cast<char*>(n) + free_cell_link_bytes,
                                sizeof(Node) - free_cell_link_bytes);
#endif
    return n;
  }
  if (fresh_cells != fresh_end) {
    n = fresh_cells++;
    n->flags = 0;
    return n;
  }
  return newnode();
}
inline void give_back_node(Node* n) {
  n->flags &= static_cast<uint16_t>(~FL_SCALAR);
  n->u.tree.left = nextfree;
  nextfree = n;
#ifdef ZELK_SANITIZE
  ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(n) + free_cell_link_bytes,
                            sizeof(Node) - free_cell_link_bytes);
#endif
}

// Number of cells currently taken from the pool (for tests of the release rules).
extern long nodes_in_use;

// A cell from the pool made a string value (flags 0x0219, str_refs 1, str_fmt -1), its text
// yet to be set.
inline Node* take_string_node() {
  Node* r = take_node();
  nodes_in_use++;
  r->kind = NK_VALUE;
  r->traits = 0;
  r->op = NK_VALUE;
  r->flags = FL_SCALAR | FL_STR_CURRENT | FL_STRING | FL_OWNED;
  r->str_refs() = 1;
  r->str_fmt() = -1;
  r->num_value() = 0;
  r->var_name = nullptr;
  return r;
}

// Creates empty_value; called once at start-up.
void init_empty_value();

// A number value with `flags` plus FL_SCALAR (FL_NUM_STORED or FL_NUM_TEMP).
[[nodiscard]] inline Node* new_number(double x, uint16_t flags) {
  Node* r = take_node();
  nodes_in_use++;
  r->kind = NK_VALUE;
  r->traits = 0;
  r->op = NK_VALUE;
  r->num_value() = x;
  r->flags = flags | FL_SCALAR;
  r->str_fmt() = -1;
  r->var_name = nullptr;
  return r;
}

inline constexpr int MSN_ESCAPES = 1;  // decode backslash escapes; the node becomes permanent
inline constexpr int MSN_TAKE = 2;     // take over `text` (an alloc_text or xmalloc buffer of len+1 bytes)
// A string value, flags 0x0219, str_refs 1, str_fmt -1.
[[nodiscard]] Node* make_str_node(const char* text, size_t len, int options);
// A temporary string value (make_str_node(text, len, 0) marked FL_TEMP).
[[nodiscard]] Node* new_temp_string(const char* text, size_t len);
// A temporary string that takes over `buf` (an xmalloc buffer of len+1 bytes or more).
[[nodiscard]] Node* new_temp_string_taking(char* buf, size_t len);

// The bytes the text buffer of a string value can hold, its NUL included: what the
// allocator gave where it tells, else the text and its NUL.
inline size_t text_capacity(const Node* v) {
  int k = text_class_of(v->u.val.stptr);
  if (k >= 0) return size_t{16} << k;
#if defined(__GLIBC__)
  return malloc_usable_size(v->u.val.stptr);
#else
  return size_t{v->u.val.str_len} + 1;
#endif
}

// How a value is held: by one holder, for one evaluation, for ever, and whether it has a text
// (shared by its holders through str_refs).
inline constexpr uint16_t FL_HOLDING = FL_OWNED | FL_TEMP | FL_PERMANENT | FL_STR_CURRENT;
// An owned value without a text: its one holder may update or free it in place.
inline bool owned_number(const Node* v) { return (v->flags & FL_HOLDING) == FL_OWNED; }
// An owned value with a text, which str_refs holders share.
inline bool owned_text(const Node* v) {
  return (v->flags & FL_HOLDING) == (FL_OWNED | FL_STR_CURRENT);
}

// The general cases of dupnode and release_node.
[[nodiscard]] Node* copy_node(Node* n);
void release_text_node(Node* n);

// A node the caller may keep: a temporary itself, a shared string, or a fresh copy.
[[nodiscard]] inline Node* dupnode(Node* n) {
  if (n->flags & FL_TEMP) {
    n->flags = static_cast<uint16_t>((n->flags & ~FL_TEMP) | FL_OWNED);
    return n;
  }
  if ((n->flags & (FL_HOLDING | FL_NUM_CURRENT)) == (FL_OWNED | FL_NUM_CURRENT)) {
    // A number of one holder's own: a plain copy of the cell.
    Node* r = take_node();
    nodes_in_use++;
    *r = *n;
    return r;
  }
  return copy_node(n);
}

// Gives up one claim on `n`; accepts null; ignores permanent and unowned nodes. A cell
// without a text goes back to the pool at once.
inline void release_node(Node* n) {
  if (n == nullptr || (n->flags & FL_PERMANENT) || !(n->flags & (FL_OWNED | FL_TEMP))) return;
  if (!(n->flags & FL_STR_CURRENT)) {
    n->flags &= static_cast<uint16_t>(~FL_TEMP);
    nodes_in_use--;
    give_back_node(n);
    return;
  }
  release_text_node(n);
}
inline void release_if_temp(Node* n) {
  if (!(n->flags & FL_TEMP)) return;
  if (!(n->flags & (FL_STR_CURRENT | FL_PERMANENT))) {
    // A number: the cell goes back at once.
    n->flags &= static_cast<uint16_t>(~FL_TEMP);
    nodes_in_use--;
    give_back_node(n);
    return;
  }
  release_node(n);
}

// True when `v` keeps its value whatever is evaluated after it: a temporary, a constant, or
// empty_value. Field cells are permanent too, but they are pointed at new text when $0
// changes, so a field value kept across other operands must be copied.
inline bool value_is_stable(const Node* v) {
  return (v->flags & FL_TEMP) ||
         (v->flags & (FL_PERMANENT | FL_OWNED)) == (FL_PERMANENT | FL_OWNED) || v == empty_value;
}

// A value kept while other expressions are evaluated, given up when the holder goes (also
// when a transfer unwinds through it). With `mine` the holder has a claim of its own, which
// it releases; otherwise it releases the value only if it is a temporary.
struct Held {
  Node* n = nullptr;
  bool mine = false;
  Held() = default;
  // Holds `v` if it is a temporary. A borrowed value is not held: what runs meanwhile may
  // release it, and its cell must not be looked at again.
  explicit Held(Node* v) : n(v != nullptr && (v->flags & FL_TEMP) ? v : nullptr) {}
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() {
    if (n == nullptr) return;
    if (mine) {
      release_node(n);
    } else {
      release_if_temp(n);
    }
  }
  // Holds `v`, with a claim of its own when `v` is not stable. Returns the value to use.
  Node* keep(Node* v) {
    mine = !value_is_stable(v);
    n = mine ? dupnode(v) : v;
    return n;
  }
  // Holds the claim the caller has on `v`.
  Node* own(Node* v) {
    n = v;
    mine = true;
    return v;
  }
};

// A fresh variable-like node (NK_VAR, NK_ARRAY, a special variable) of `kind` holding
// `value` in `left`, everything else zero.
Node* new_variable_node(NodeKind kind, Node* value);

}  // namespace zelk

#endif  // ZELK_VALUES_NODE_H_
