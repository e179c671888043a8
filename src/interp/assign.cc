// Assignment targets and the special-variable hooks. resolve_target turns a target into the
// address of the Node pointer that holds its value, plus the hook to run after a store. NR,
// FNR and NF are brought up to date from their counters whenever they are resolved, also for
// reading. A compound assignment remembers how it found its target (the subscript string,
// the field number) so that it can find it again after the right side ran without
// evaluating the subscript or field expression twice.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/msg.h"
#include "fields/field.h"
#include "interp/interp.h"
#include "interp/interp_private.h"
#include "io/io.h"
#include "values/convert.h"
#include "values/run_state.h"

namespace zelk {

// A read of a field that cannot exist gives the empty value through this slot.
static Node* empty_slot;

Node* record_value() {
  if (zero_is_current) return fields_arr[0];
  return *lookup_field(0, nullptr);
}

// Integer part of x as a long, clamped to the long range (NaN counts as 0).
static long truncate_to_long(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 9.2e18) return LONG_MAX;
  if (x <= -9.2e18) return LONG_MIN;
  return static_cast<long>(x);
}

[[gnu::noinline]] static void replace_counter_value(Node* var, long count) {
  release_node(var->left());
  var->left() = new_number(static_cast<double>(count), FL_NUM_STORED);
}

// Gives a counter variable the counter's value unless it already holds exactly that number;
// a plain number only the variable holds is updated in place.
static inline void refresh_counter(Node* var, long count) {
  Node* v = var->left();
  if (plain_number_cell(v)) {
    set_plain_number(v, static_cast<double>(count));
    return;
  }
  if ((v->flags & (FL_NUMBER | FL_NUM_CURRENT)) == (FL_NUMBER | FL_NUM_CURRENT) &&
      !(v->flags & FL_STRING) && v->num_value() == static_cast<double>(count)) {
    return;
  }
  replace_counter_value(var, count);
}

Node* nf_value(Node* nf) {
  if (field_count == -1) (void)lookup_field(SPLIT_REST, nullptr);
  refresh_counter(nf, field_count);
  return nf->left();
}

Node* counter_value(Node* counter) {
  refresh_counter(counter, counter->kind == NK_NR ? record_number : file_record_number);
  return counter->left();
}

Node** field_slot(long n, AssignHook* hook) {
  if (n < 0) fatal("attempt to access field %ld", n);
  if (n == 0 && zero_is_current) {
    if (hook != nullptr) *hook = resplit_record;
    return &fields_arr[0];
  }
  if (n >= SPLIT_REST) {
    if (hook != nullptr) fatal("attempt to access field %ld", n);
    empty_slot = empty_value;
    return &empty_slot;
  }
  if (hook != nullptr) *hook = nullptr;
  return lookup_field(static_cast<int32_t>(n), hook);
}

// subscript_array for a parameter: its frame node, turned into an array if it is untyped.
[[gnu::noinline]] static Node* param_subscript_array(Node* a) {
  // An array the parameter already names, the usual case.
  if (uint32_t i = static_cast<uint32_t>(a->param_index());
      i < static_cast<uint32_t>(current_frame_size) && current_frame[i].node->kind == NK_ARRAY)
    return current_frame[i].node;
  FrameSlot* slot = param_slot(a);
  if (slot == nullptr) {
    fatal("attempt to use scalar parameter %d as an array", a->param_index() + 1);
  }
  Node* p = slot->node;
  if (p->flags & FL_SCALAR) {
    fatal("attempt to use scalar parameter %d as an array", a->param_index() + 1);
  }
  if (p->kind != NK_ARRAY) p = param_to_array(slot);
  return p;
}

// The array of an NK_SUBSCRIPT target: a parameter is replaced by its frame node.
static inline Node* subscript_array(Node* a) {
  return a->kind == NK_PARAM ? param_subscript_array(a) : a;
}

// How a target was found, so that it can be found again.
struct TargetKey {
  Node* origin = nullptr;  // the target expression as written
  Node* target = nullptr;  // the resolved target node
  Node* array = nullptr;   // NK_SUBSCRIPT: the array node
  Held sub;                // NK_SUBSCRIPT with keep_sub: a claim on the subscript string
  long field = 0;          // NK_FIELD: the field number
  bool keep_sub = false;   // set by the caller that will relocate
};

static Node** resolve_keyed(Node* n, AssignHook* hook, TargetKey* key) {
  if (hook != nullptr) *hook = nullptr;
  if (key != nullptr) key->origin = n;
  if (n->kind == NK_PARAM) {
    FrameSlot* slot = param_slot(n);
    if (slot == nullptr) {
      if (hook != nullptr) fatal("`%s' is a function, assignment is not allowed", n->param_name());
      empty_slot = empty_value;
      return &empty_slot;
    }
    if (slot->node->kind == NK_ARRAY) {
      fatal("attempt to use array `%s' in a scalar context", param_label(n->param_index()));
    }
    n = slot->node;
  }
  if (key != nullptr) key->target = n;
  switch (n->kind) {
    case NK_VAR:
      return &n->left();
    case NK_SUBSCRIPT: {
      Node* array = subscript_array(n->left());
      if (key != nullptr) key->array = array;
      if (key == nullptr || !key->keep_sub) return subscript_slot(array, n->right());
      // A claim of the key's own, for finding the element again; element_slot consumes
      // only temporaries.
      Node* sub = dupnode(concat_exp(n->right()));
      key->sub.n = sub;
      key->sub.mine = true;
      return element_slot(array, sub);
    }
    case NK_FIELD: {
      Node* x = eval_operand(n->left());
      long f = truncate_to_long(to_number(x));
      release_if_temp(x);
      if (key != nullptr) key->field = f;
      return field_slot(f, hook);
    }
    case NK_ARRAY:
      fatal("attempt to use array `%s' in a scalar context", n->var_name ? n->var_name : "");
    case NK_FUNCTION:
      fatal("`%s' is a function, assignment is not allowed", n->var_name ? n->var_name : "");
    case NK_NF:
      if (field_count == -1) (void)lookup_field(SPLIT_REST, nullptr);
      refresh_counter(n, field_count);
      if (hook != nullptr) *hook = apply_NF;
      return &n->left();
    case NK_NR:
      refresh_counter(n, record_number);
      if (hook != nullptr) *hook = set_NR;
      return &n->left();
    case NK_FNR:
      refresh_counter(n, file_record_number);
      if (hook != nullptr) *hook = set_FNR;
      return &n->left();
    case NK_FS:
      if (hook != nullptr) *hook = apply_FS;
      return &n->left();
    case NK_RS:
      if (hook != nullptr) *hook = apply_RS;
      return &n->left();
    case NK_FIELDWIDTHS:
      if (hook != nullptr) *hook = set_FIELDWIDTHS;
      return &n->left();
    case NK_IGNORECASE:
      if (hook != nullptr) *hook = set_IGNORECASE;
      return &n->left();
    case NK_OFS:
      if (hook != nullptr) *hook = set_OFS;
      return &n->left();
    case NK_ORS:
      if (hook != nullptr) *hook = set_ORS;
      return &n->left();
    case NK_OFMT:
      if (hook != nullptr) *hook = set_OFMT;
      return &n->left();
    case NK_CONVFMT:
      if (hook != nullptr) *hook = set_CONVFMT;
      return &n->left();
    default:
      ZELK_CANT_HAPPEN();
  }
}

Node** resolve_target(Node* n, AssignHook* hook) {
  // Fields with a constant number and elements, found as resolve_keyed finds them, without
  // the key bookkeeping.
  int32_t k = constant_field_number(n);
  if (k >= 0) {
    if (hook != nullptr) *hook = nullptr;
    return field_slot(k, hook);
  }
  if (n->kind == NK_SUBSCRIPT) {
    if (hook != nullptr) *hook = nullptr;
    return subscript_slot(subscript_array(n->left()), n->right());
  }
  return resolve_keyed(n, hook, nullptr);
}

// Finds a keyed target again (after the right side of a compound assignment ran).
static Node** relocate(TargetKey* key, AssignHook* hook) {
  Node* n = key->target;
  switch (n->kind) {
    case NK_SUBSCRIPT:
      return element_slot(key->array, key->sub.n);
    case NK_FIELD:
      return field_slot(key->field, hook);
    case NK_NF:
    case NK_NR:
    case NK_FNR:
      // Their hooks read the stored value; no refresh is wanted between read and store.
      return &n->left();
    default:
      // From the expression as written: a parameter may have turned into an array, and a
      // variable into an array, which is then the fatal misuse.
      return resolve_keyed(key->origin, hook, key);
  }
}

// The value a store leaves in its target, read after the hook ran: a hook may replace the
// stored node (re-splitting $0 gives the record a value of its own). A field is found again
// by its number.
static Node* value_after_hook(const TargetKey& key, Node** slot) {
  if (key.target != nullptr && key.target->kind == NK_FIELD) return *field_slot(key.field, nullptr);
  return *slot;
}

// Marks a variable that has received a scalar so that array use of it is fatal.
static inline void mark_scalar(Node* target) {
  if (target->kind == NK_VAR || is_special_variable(target->kind)) {
    target->flags |= FL_SCALAR;
  }
}

// v = a b, where the variable v alone holds its text, a and b are constants or variables
// other than v, and the result fits v's buffer: the result is written there.
static bool concat_in_place(Node* target, Node* rhs) {
  Node* v = target->left();
  if (!sole_text(v)) return false;
  Node* a = plain_operand(rhs->left());
  if (a == nullptr || a == v) return false;
  Node* b = plain_operand(rhs->right());
  if (b == nullptr || b == v) return false;
  char anum[number_text_size];
  char bnum[number_text_size];
  size_t alen;
  size_t blen;
  const char* atext = operand_text(a, anum, &alen);
  const char* btext = operand_text(b, bnum, &blen);
  size_t total = alen + blen;
  if (total + 2 > text_capacity(v)) return false;
  if (alen > 0) memcpy(v->stptr(), atext, alen);
  if (blen > 0) memcpy(v->stptr() + alen, btext, blen);
  set_rewritten_text(target, v, total);
  return true;
}

// The general store: `v` is the evaluated right side.
[[gnu::noinline]] Node* assign_value(Node* target, Node* v) {
  Held value;
  value.n = v;
  if (!operand_is_pure(target) && !value_is_stable(v)) {
    // Resolving the target may run code that replaces the value being assigned.
    value.n = v = dupnode(v);
    value.mine = true;
  }
  AssignHook hook = nullptr;
  TargetKey key;
  Node** slot;
  if (target->kind == NK_VAR) {
    slot = &target->left();
    key.target = target;
  } else {
    slot = resolve_keyed(target, &hook, &key);
  }
  if (*slot != v) {
    Node* old = *slot;
    *slot = value.mine ? v : dupnode(v);  // a held claim or a temporary is taken over
    value.n = nullptr;
    release_node(old);
  }
  mark_scalar(key.target);
  if (hook == nullptr) return *slot;
  hook();
  return value_after_hook(key, slot);
}

// Whether finding the element `target` to store into runs nothing that could replace a
// value: its subscript is pure (subscripting a parameter at most turns an untyped one into
// an array).
static inline bool element_target_is_pure(Node* target) {
  Node* sub = target->right();
  return sub->kind == NK_VAR || sub->kind == NK_VALUE || operand_is_pure(sub);
}

Node* assign_element(Node* n) {
  Node* target = n->left();
  Node* v = eval_operand(n->right());
  if (!element_target_is_pure(target)) return assign_value(target, v);
  // Finding the element runs nothing that could replace the value.
  Node** slot = subscript_slot(subscript_array(target->left()), target->right());
  if (*slot != v) {
    Node* old = *slot;
    *slot = dupnode(v);
    release_node(old);
  }
  return *slot;
}

Node* concat_to_variable(Node* n) {
  Node* target = n->left();
  Node* rhs = n->right();
  if (target->kind == NK_VAR && concat_in_place(target, rhs)) {
    return target->left();
  }
  return assign_scalar(n);
}

// A store of the value `v` whose text dupnode would copy (a field, a text of no holder's own)
// into the value `old`, whose text buffer only its variable holds: the text is copied into
// that buffer when it fits. False when the general store must run.
static bool copy_into_own_text(Node* old, Node* v) {
  if (v->kind != NK_VALUE || (v->flags & (FL_TEMP | FL_OWNED | FL_STR_CURRENT)) != FL_STR_CURRENT)
    return false;
  if (!own_text_fits(old, v->str_len())) return false;
  char* buf = old->stptr();
  memcpy(buf, v->stptr(), v->str_len());
  buf[v->str_len()] = '\0';
  old->flags = static_cast<uint16_t>((v->flags & ~(FL_PERMANENT | FL_TEMP)) | FL_OWNED);
  old->str_len() = v->str_len();
  old->num_value() = v->num_value();
  old->str_fmt() = v->str_fmt();
  return true;
}

Node* assign_scalar(Node* n) {
  Node* target = n->left();
  Node* v = eval_operand(n->right());
  // The right side may have turned the variable into an array.
  Node* cell = target->kind == NK_VAR ? target : scalar_cell(target);
  if (cell == nullptr) return assign_value(target, v);
  Node** slot = &cell->left();
  if (*slot != v && !copy_into_own_text(*slot, v)) {
    Node* old = *slot;
    *slot = dupnode(v);
    release_node(old);
  }
  cell->flags |= FL_SCALAR;
  return *slot;
}

Node* eval_increment(Node* n) { return increment(n, n->kind); }

Node* increment(Node* n, NodeKind kind) {
  Node* target = n->left();
  bool up = kind == NK_PREINCREMENT || kind == NK_POSTINCREMENT;
  bool post = kind == NK_POSTINCREMENT || kind == NK_POSTDECREMENT;
  if (Node* cell = scalar_cell(target)) {
    Node** slot = &cell->left();
    double v = to_number(*slot);
    store_number(slot, up ? v + 1 : v - 1);
    cell->flags |= FL_SCALAR;
    return post ? new_number(v, FL_NUM_TEMP) : *slot;
  }
  AssignHook hook = nullptr;
  TargetKey key;
  Node** slot = resolve_keyed(target, &hook, &key);
  double v = to_number(*slot);
  store_number(slot, up ? v + 1 : v - 1);
  mark_scalar(key.target);
  if (hook != nullptr) hook();
  if (post) return new_number(v, FL_NUM_TEMP);
  return hook != nullptr ? value_after_hook(key, slot) : *slot;
}

Node* store_assigned_number(Node* n, double x) {
  Node* target = n->left();
  // The right side may have turned the variable into an array.
  Node* var = scalar_cell(target);
  if (var == nullptr) {
    return assign_value(target, new_number(x, FL_NUM_TEMP));
  }
  store_number(&var->left(), x);
  var->flags |= FL_SCALAR;
  return var->left();
}

Node* eval_compound(Node* n) {
  Node* target = n->left();
  if (Node* cell = scalar_cell(target)) return compound_in_cell(n, cell);
  int32_t field = constant_field_number(n->right());
  bool moves = field <= 0 && !operand_is_pure(n->right());
  if (target->kind == NK_SUBSCRIPT && !moves) {
    // The element cannot move while the right side is evaluated: no key is needed to find
    // it again.
    Node** slot = subscript_slot(subscript_array(target->left()), target->right());
    double v = to_number(*slot);
    Node* rv = field > 0 ? *lookup_field(field, nullptr) : eval_operand(n->right());
    double r = to_number(rv);
    release_if_temp(rv);
    store_number(slot, arith(n->kind, v, r));
    return *slot;
  }
  AssignHook hook = nullptr;
  TargetKey key;
  key.keep_sub = moves;
  Node** slot = resolve_keyed(target, &hook, &key);
  double v = to_number(*slot);
  Node* rv = eval_operand(n->right());
  double r = to_number(rv);
  release_if_temp(rv);
  // Reading a field or NF on the right may have split the record and moved the field store.
  if (moves || key.target->kind == NK_FIELD) slot = relocate(&key, &hook);
  store_number(slot, arith(n->kind, v, r));
  mark_scalar(key.target);
  if (hook == nullptr) return *slot;
  hook();
  return value_after_hook(key, slot);
}

Node* resolve_array(Node* n) {
  if (n->kind == NK_PARAM) {
    FrameSlot* slot = param_slot(n);
    if (slot == nullptr || (slot->node->flags & FL_SCALAR)) {
      fatal("attempt to use scalar parameter %d as an array", n->param_index() + 1);
    }
    if (slot->node->kind != NK_ARRAY) return param_to_array(slot);
    return slot->node;
  }
  if (n->flags & FL_SCALAR) fatal("attempt to use scalar as array");
  if (n->kind == NK_VAR) {
    if (n->left() != empty_value) fatal("attempt to use scalar as array");
    n->kind = NK_ARRAY;
    n->table() = nullptr;
    n->table_size() = 0;
    n->element_count() = 0;
    n->flags &= static_cast<uint16_t>(~FL_ARRAY_FULL);
    return n;
  }
  if (n->kind != NK_ARRAY) fatal("attempt to use scalar as array");
  return n;
}

// Hooks.

void set_NR() { record_number = truncate_to_long(to_number(NR_node->left())); }

void set_FNR() { file_record_number = truncate_to_long(to_number(FNR_node->left())); }

void set_IGNORECASE() {
  static bool warned = false;
  if ((flag_lint || flag_traditional) && !warned) {
    warned = true;
    warning("IGNORECASE not supported in compatibility mode");
  }
  if (flag_traditional) {
    ignore_case = 0;
  } else {
    Node* v = IGNORECASE_node->left();
    if (v->flags & FL_STRING) {
      ignore_case = to_string(v)->str_len() != 0;
    } else if (v->flags & FL_NUMBER) {
      ignore_case = to_number(v) != 0;
    } else {
      ignore_case = 0;
    }
  }
  apply_FS_unless_widths();
}

void set_OFS() {
  Node* v = to_string(OFS_node->left());
  ofs_text = v->stptr();
  ofs_length = v->str_len();
}

void set_ORS() {
  Node* v = to_string(ORS_node->left());
  ors_text = v->stptr();
  ors_length = v->str_len();
}

void set_OFMT() {
  ofmt_index = fmt_index(OFMT_node->left());
  ofmt_text = fmt_list[ofmt_index]->stptr();
}

void set_CONVFMT() {
  convfmt_index = fmt_index(CONVFMT_node->left());
  convfmt_text = fmt_list[convfmt_index]->stptr();
}

}  // namespace zelk
