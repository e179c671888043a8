// Shared between the interpreter's files; not part of its interface.
#ifndef ZELK_INTERP_INTERP_PRIVATE_H_
#define ZELK_INTERP_INTERP_PRIVATE_H_

#include "interp/interp.h"
#include "io/redirect.h"
#include "values/convert.h"
#include "values/node.h"

namespace zelk {

// Frame slot of a running call. `node` is the parameter's NK_VAR or NK_ARRAY. For an
// argument that was an untyped variable, `source_var` or `source_slot` names the caller's
// variable so that subscripting the parameter turns that very variable into the array.
struct FrameSlot {
  Node* node;
  Node* source_var;       // a global variable passed untyped, or null
  FrameSlot* source_slot;  // a caller's parameter passed untyped, or null
  bool borrowed;          // `node` belongs to the caller (an array passed by reference)
};
extern FrameSlot* current_frame;
extern int32_t current_frame_size;  // slots of the running frame (0 at top level)

// The value of a parameter that holds a scalar of its own (no caller's untyped variable is
// behind it), or null when the general path must decide.
inline Node* scalar_param_value(Node* param) {
  uint32_t i = static_cast<uint32_t>(param->param_index());
  if (i >= static_cast<uint32_t>(current_frame_size)) return nullptr;
  FrameSlot* s = &current_frame[i];
  if (s->source_var != nullptr || s->source_slot != nullptr) return nullptr;
  Node* p = s->node;
  return p->kind == NK_VAR ? p->left() : nullptr;
}

// The cell holding the value of the variable or parameter `target`: the variable itself or the
// parameter's own cell; null when the general path must decide (an array, a parameter that
// stands for a caller's variable).
// The operations inline the variables' case; a parameter's goes through their general
// routines, which start here.
Node* scalar_cell(Node* target);

// The value of the NF node `nf` (borrowed), splitting the record to its end first.
Node* nf_value(Node* nf);

// d as a field number the field store gives directly: whole, from 0 to below 1e9; else -1.
inline int32_t whole_field_number(double d) {
  if (!(d >= 0 && d < 1e9 && d == static_cast<double>(static_cast<int32_t>(d)))) return -1;
  return static_cast<int32_t>(d);
}

// The value of the NR or FNR node `counter` (borrowed), brought up to date first.
Node* counter_value(Node* counter);

// The value of a constant or variable operand without evaluating anything, or null.
inline Node* plain_operand(Node* n) {
  if (n->kind == NK_VAR) return n->left();
  if (n->kind == NK_VALUE) return n;
  if (n->kind == NK_PARAM) return scalar_param_value(n);
  return nullptr;
}

// plain_operand, or the value of NR, FNR or NF.
[[gnu::always_inline]] inline Node* read_operand(Node* n) {
  if (Node* v = plain_operand(n)) return v;
  if (n->kind == NK_NR || n->kind == NK_FNR) return counter_value(n);
  return n->kind == NK_NF ? nf_value(n) : nullptr;
}

// A value that only its variable holds and that is a plain number, with no string form
// (which is what sharing goes by): stores of numbers may update it in place.
inline bool plain_number_cell(Node* v) {
  ZELK_DASSERT(v->kind == NK_VALUE);
  return (v->flags & (FL_HOLDING | FL_NUM_CURRENT)) == (FL_OWNED | FL_NUM_CURRENT);
}

inline void set_plain_number(Node* v, double x) {
  v->num_value() = x;
  v->flags = FL_NUM_STORED | FL_SCALAR;
  v->str_fmt() = -1;
}

// The awk ordering of two numbers: NaN compares above every number and equal to itself.
inline int compare_numbers(double x, double y) {
  if (x < y) return -1;
  if (x > y) return 1;
  if (x == y) return 0;
  bool xn = x != x;
  bool yn = y != y;
  return xn == yn ? 0 : xn ? 1 : -1;
}

// Whether the relation of kind `k` (NK_EQUAL .. NK_GREATER_EQUAL) holds for the ordering c
// (negative, 0 or positive). Four bits per kind, in kind order, say for which sign + 1 it
// holds.
inline bool relation_holds(NodeKind k, int c) {
  c = (c > 0) - (c < 0);
  static_assert(NK_NOT_EQUAL == NK_EQUAL + 1 && NK_LESS == NK_EQUAL + 2 &&
                NK_GREATER == NK_EQUAL + 3 && NK_LESS_EQUAL == NK_EQUAL + 4 &&
                NK_GREATER_EQUAL == NK_EQUAL + 5);
  constexpr uint32_t holds = 0x2 | 0x5 << 4 | 0x1 << 8 | 0x4 << 12 | 0x3 << 16 | 0x6 << 20;
  return (holds >> ((k - NK_EQUAL) * 4 + c + 1)) & 1;
}

// A relation between two numeric read operands (read_operand), without the general comparison:
// 1 or 0, or -1 when the general path must run.
[[gnu::always_inline]] inline int plain_relation(Node* n) {
  Node* l = read_operand(n->left());
  if (l == nullptr) return -1;
  Node* r = read_operand(n->right());
  constexpr uint16_t numeric = FL_NUMBER | FL_NUM_CURRENT;
  if (r == nullptr || (l->flags & r->flags & numeric) != numeric) return -1;
  return relation_holds(n->kind, compare_numbers(l->num_value(), r->num_value()));
}

// A number without a current text is formatted into a buffer of number_text_size bytes
// rather than given a cached text where the text is only copied (concatenation): the value
// stays a plain number that a counter can go on updating in place. False (leaving `v` to
// the general path) when `v` has a current text or the text does not fit.
inline constexpr size_t number_text_size = 40;
inline bool number_text(Node* v, char* buf, size_t* len) {
  if ((v->flags & (FL_STR_CURRENT | FL_NUM_CURRENT)) != FL_NUM_CURRENT) return false;
  size_t k = format_number(v->num_value(), convfmt_index, buf, number_text_size);
  if (k >= number_text_size) return false;
  *len = k;
  return true;
}

// The binary arithmetic of the operators and compound assignments, with their
// division-by-zero fatals; +, - and * inline, the others through arith_general.
double arith_general(NodeKind op, double l, double r);
inline double arith(NodeKind op, double l, double r) {
  switch (op) {
    case NK_ADD:
    case NK_ASSIGN_ADD:
      return l + r;
    case NK_SUBTRACT:
    case NK_ASSIGN_SUBTRACT:
      return l - r;
    case NK_MULTIPLY:
    case NK_ASSIGN_MULTIPLY:
      return l * r;
    default:
      return arith_general(op, l, r);
  }
}

// l + r and l * r as the + and * operators give them: when both operands are not-a-number,
// the result is the left one, whichever of the two the processor would keep for the order
// of operands the compiler chose.
inline double operator_sum(double l, double r) {
  double x = l + r;
  return x != x && l != l ? l : x;
}
inline double operator_product(double l, double r) {
  double x = l * r;
  return x != x && l != l ? l : x;
}

// The arithmetic operators (NK_MULTIPLY .. NK_SUBTRACT, NK_POWER) on numbers, with their
// division-by-zero fatals.
inline double operator_arith(NodeKind op, double l, double r) {
  switch (op) {
    case NK_ADD:
      return operator_sum(l, r);
    case NK_SUBTRACT:
      return l - r;
    case NK_MULTIPLY:
      return operator_product(l, r);
    default:
      return arith_general(op, l, r);
  }
}

// Whether `k` is +, - or *, the operators operator_arith works out inline.
inline bool is_plain_operator(uint32_t k) {
  static_assert(NK_MULTIPLY == 1 && NK_ADD == 4 && NK_SUBTRACT == 5);
  constexpr uint32_t plain_ops = 1u << NK_MULTIPLY | 1u << NK_ADD | 1u << NK_SUBTRACT;
  return k <= NK_SUBTRACT && ((plain_ops >> k) & 1);
}

// +, - or * of two constants, variables or parameters whose numbers are current: stores the
// result in *x. False when the general path must run.
inline bool plain_arithmetic(Node* n, double* x) {
  if (!is_plain_operator(n->kind)) return false;
  Node* l = plain_operand(n->left());
  if (l == nullptr || !(l->flags & FL_NUM_CURRENT)) return false;
  Node* r = plain_operand(n->right());
  if (r == nullptr || !(r->flags & FL_NUM_CURRENT)) return false;
  *x = operator_arith(n->kind, l->num_value(), r->num_value());
  return true;
}

// The arithmetic operators (NK_MULTIPLY .. NK_SUBTRACT, NK_POWER) as tree_eval runs them.
Node* eval_arith(Node* n);

// Assignment forms; each returns the stored value (borrowed), post-increments a temporary.
// eval_assign is apart for element targets, which then need only a small frame.
Node* assign_element(Node* n);
Node* assign_scalar(Node* n);
inline Node* eval_assign(Node* n) {
  return n->left()->kind == NK_SUBSCRIPT ? assign_element(n) : assign_scalar(n);
}
Node* eval_increment(Node* n);
Node* eval_compound(Node* n);
// The increment or decrement of the target of `n` as the form `kind` does it.
Node* increment(Node* n, NodeKind kind);

// OP_INCREMENT_VARIABLE and OP_DECREMENT_VARIABLE (d = 1 or -1): the variable's value after
// the step; a plain number only the variable holds is stepped in place.
[[gnu::always_inline]] inline Node* step_variable(Node* n, double d) {
  Node* target = n->left();
  if (target->kind == NK_VAR) {
    Node* v = target->left();
    if (plain_number_cell(v)) {
      set_plain_number(v, v->num_value() + d);
      target->flags |= FL_SCALAR;
      return v;
    }
  }
  return increment(n, d > 0 ? NK_PREINCREMENT : NK_PREDECREMENT);
}
// True when `v` is a string value whose text buffer only it holds: a store may rewrite the
// buffer in place.
inline bool sole_text(Node* v) {
  return v->kind == NK_VALUE && owned_text(v) && v->str_refs() == 1 && string_is_current(v);
}

// sole_text, with room for `len` bytes and the NUL in its buffer.
inline bool own_text_fits(Node* v, size_t len) {
  return sole_text(v) && len + 2 <= text_capacity(v);
}

// The flags and forms of a value whose text was just rewritten in place.
inline void set_rewritten_text(Node* target, Node* v, size_t len) {
  v->stptr()[len] = '\0';
  v->str_len() = static_cast<uint32_t>(len);
  v->flags = FL_SCALAR | FL_STR_CURRENT | FL_STRING | FL_OWNED;
  v->str_fmt() = -1;
  v->num_value() = 0;
  target->flags |= FL_SCALAR;
}

// The text of a plain operand: a number without a current text is formatted into `num`
// (number_text_size bytes).
inline const char* operand_text(Node* r, char* num, size_t* len) {
  if (number_text(r, num, len)) return num;
  r = to_string(r);
  *len = r->str_len();
  return r->stptr();
}

// The general store of the evaluated right side `v` into `target`; returns the stored value.
Node* assign_value(Node* target, Node* v);

// OP_CONCAT_TO_VARIABLE: v = a b, a and b constants, variables or parameters other than v;
// the text is written into v's own buffer where v alone holds it and it fits. Returns the
// stored value.
Node* concat_to_variable(Node* n);
// OP_APPEND_TO_VARIABLE: v = v e1 ... ek for a variable or parameter v; the parts are
// appended to v's own text, which grows by doubling, where nothing else holds it. Returns
// the stored value.
Node* append_to_variable(Node* n);
// The store of OP_NUMBER_TO_VARIABLE, once the number x of the right side is known.
Node* store_assigned_number(Node* n, double x);

// "parameter #N" for the 0-based parameter index, for messages.
const char* param_label(int index);

// The slot of field n (fatal for a negative n); *hook as for resolve_target.
Node** field_slot(long n, AssignHook* hook);

// The slot of a frame parameter (or null when the index names no slot).
FrameSlot* param_slot(Node* param);

// Turns the untyped parameter in `slot` into an array: the caller's untyped variable when
// one was passed, else a local array. Returns the array node now in the slot.
Node* param_to_array(FrameSlot* slot);

// Runs one statement (or a list); returns its transfer code.
Flow exec_statement(Node* n);
// The result of `return e` (e may be null) in the running frame, which ends with it: a
// value the caller keeps, owned but not yet marked temporary, or a permanent value. A
// parameter's own value is taken from its slot rather than copied.
Node* return_result(Node* e);

// A loop or branch condition; a relation between numeric constants or variables is decided
// without the general evaluation.
[[gnu::always_inline]] inline int loop_condition(Node* c) {
  if (c != nullptr && c->op == OP_COMPARE_OPERANDS) {
    int t = plain_relation(c);
    if (t >= 0) return t;
  }
  return eval_condition(c);
}

// The number of the value of `e`, as to_number of its evaluation gives it, without a
// temporary where the operands allow: arithmetic, conditions, the conditional operator and
// calls of user functions are computed as numbers.
double eval_number(Node* e);

// to_number of the result of the call `call`, with its value released. A body that is one
// return statement is computed as a number directly, and a function that computes a number
// from numbers only, given number arguments, without a frame.
double call_number(Node* call);

// eval_number of an operand: a call, or a constant, variable or scalar parameter with a
// current number, without the general dispatch.
[[gnu::always_inline]] inline double number_operand(Node* n) {
  switch (n->kind) {
    case NK_FUNC_CALL:
      return call_number(n);
    case NK_PARAM:
      if (Node* v = scalar_param_value(n); v != nullptr && (v->flags & FL_NUM_CURRENT))
        return v->num_value();
      break;
    case NK_VALUE:
      if (n->flags & FL_NUM_CURRENT) return n->num_value();
      break;
    case NK_VAR:
      if (n->left()->flags & FL_NUM_CURRENT) return n->left()->num_value();
      break;
    default:
      break;
  }
  return eval_number(n);
}

// What the prepare step found out about a function, for its calls: the parameters, the frame
// size, and whether the body is one return statement and computes a number from numbers only.
enum NumericState : int8_t { NUMERIC_UNKNOWN, NUMERIC_ANALYSING, NUMERIC_NO, NUMERIC_YES };
struct CallTarget {
  Node* fn;
  Node* direct;  // the body when it is one return statement, else null
  // A body of the form `if (C) return A; return B` (or `else return B`): the NK_IF, and the
  // return statement of B. A body of one return statement has no guard and `direct` here.
  Node* guard;
  Node* last_return;
  int32_t size;  // declared parameters
  NumericState numeric_state;
  size_t slots;  // slots of a frame of `size` parameters
};
// The target of calls of the NK_FUNCTION `fn`, made once by the prepare step (never freed).
CallTarget* make_call_target(Node* fn);
// Decides whether the function of `t` is numeric, once the calls of every body have their
// targets.
void decide_numeric(CallTarget* t);

// Stores the number x into a slot. A value that only this slot holds and that is a plain
// number (no string form, which is what sharing goes by) is updated in place.
inline void store_number(Node** slot, double x) {
  Node* old = *slot;
  if (old->kind == NK_VALUE && owned_number(old)) {
    old->num_value() = x;
    old->flags = FL_NUM_STORED | FL_SCALAR;
    old->str_fmt() = -1;
    return;
  }
  *slot = new_number(x, FL_NUM_STORED);
  release_node(old);
}

// OP_NUMBER_TO_VARIABLE: v = e for the variable or parameter v and e computed as a number;
// returns the stored value. Arithmetic of plain operands and a global target are done inline.
[[gnu::always_inline]] inline Node* assign_number(Node* n) {
  double x;
  if (!plain_arithmetic(n->right(), &x)) x = eval_number(n->right());
  Node* target = n->left();
  if (target->kind != NK_VAR) return store_assigned_number(n, x);
  store_number(&target->left(), x);
  target->flags |= FL_SCALAR;
  return target->left();
}

// OP_FIELD_OPERAND: the field whose number a variable or parameter holds, straight from the
// field store when the number is whole and current (borrowed).
[[gnu::always_inline]] inline Node* field_by_operand(Node* n) {
  Node* x = plain_operand(n->left());
  if (x != nullptr && (x->flags & FL_NUM_CURRENT)) {
    if (int32_t k = whole_field_number(x->num_value()); k > 0) return *lookup_field(k, nullptr);
  }
  return *resolve_target(n, nullptr);
}

// OP_COMPOUND_OPERAND: a plain number only the variable holds is updated in place by a
// current number of the operand; returns the variable's new value.
[[gnu::always_inline]] inline Node* compound_operand(Node* n) {
  Node* target = n->left();
  if (target->kind == NK_VAR) {
    Node* v = target->left();
    Node* r = plain_operand(n->right());
    if (r != nullptr && (r->flags & FL_NUM_CURRENT) && plain_number_cell(v)) {
      set_plain_number(v, arith(n->kind, v->num_value(), r->num_value()));
      target->flags |= FL_SCALAR;
      return v;
    }
  }
  return eval_compound(n);
}

// OP_COMPOUND_FIELD: as compound_operand, with NF or a field as the operand; reading either
// only splits the record.
[[gnu::always_inline]] inline Node* compound_field(Node* n) {
  Node* e = n->right();
  Node* r = e->kind == NK_NF ? nf_value(e) : *lookup_field(e->field_number(), nullptr);
  Node* target = n->left();
  if (target->kind == NK_VAR && plain_number_cell(target->left())) {
    double x = to_number(r);
    Node* v = target->left();
    set_plain_number(v, arith(n->kind, v->num_value(), x));
    target->flags |= FL_SCALAR;
    return v;
  }
  return eval_compound(n);
}

// v op= e for the cell `cell` of the variable or parameter v (see scalar_cell); returns its
// new value.
[[gnu::always_inline]] inline Node* compound_in_cell(Node* n, Node* cell) {
  // The slot is read before and stored after the right side.
  Node** slot = &cell->left();
  double v = to_number(*slot);
  double r = number_operand(n->right());
  // The right side may have turned the variable into an array.
  if (cell->kind != NK_VAR) slot = resolve_target(n->left(), nullptr);
  store_number(slot, arith(n->kind, v, r));
  cell->flags |= FL_SCALAR;
  return *slot;
}

// OP_COMPOUND_VARIABLE: v op= e for the variable or parameter v; a global one inline.
[[gnu::always_inline]] inline Node* compound_variable(Node* n) {
  Node* target = n->left();
  return target->kind == NK_VAR ? compound_in_cell(n, target) : eval_compound(n);
}

// The redirection of a print, printf or getline: `redirect` for the value of the target
// expression of the NK_REDIRECT_* node `redir`.
inline Redirection* open_redirection_of(Node* redir, int* err) {
  return redirect(static_cast<NodeKind>(redir->kind), eval_operand(redir->left()), err);
}

// Evaluates the concatenation `chain` (an NK_CONCAT) and hands the texts of its operands, in
// order, to `emit`, as a print of it writes them: no joined text is made.
void concat_parts(Node* chain, void (*emit)(const char* text, size_t len, void* context),
                  void* context);

// The print and printf statements, with their items and their redirection (or null);
// print_parts is the print of items of which some are concatenations (OP_PRINT_PARTS).
void do_print(Node* items, Node* redir);
void print_parts(Node* items, Node* redir);
void do_printf(Node* items, Node* redir);

// Value returned by the running function's `return`.
extern Node* return_value;

}  // namespace zelk

#endif  // ZELK_INTERP_INTERP_PRIVATE_H_
