// Shared between the interpreter's files; not part of its interface.
#ifndef ZELK_INTERP_INTERP_PRIVATE_H_
#define ZELK_INTERP_INTERP_PRIVATE_H_

#include "interp/interp.h"
#include "values/node.h"

namespace zelk {

// True when evaluating `n` cannot release or replace any stored value (constants, variables,
// parameters, constant regexps, fields with a constant number from 1, elements with such
// subscripts).
bool operand_is_pure(Node* n);

// True when `v` keeps its value whatever is evaluated after it: a temporary, a constant, or
// empty_value. Field cells are permanent too, but they are pointed at new text when $0
// changes, so a field value kept across other operands must be copied.
inline bool value_is_stable(Node* v) {
  return (v->flags & FL_TEMP) ||
         (v->flags & (FL_PERMANENT | FL_OWNED)) == (FL_PERMANENT | FL_OWNED) || v == empty_value;
}

// An evaluation result kept across the evaluation of other operands. keep() takes a claim of
// its own on a borrowed node so that a later store cannot free it; the destructor gives up
// that claim, or releases the node if it is a temporary.
struct Held {
  Node* n = nullptr;
  bool mine = false;
  Held() = default;
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  Node* keep(Node* v);
  ~Held();
};

// The binary arithmetic of the operators and compound assignments, with their
// division-by-zero fatals.
double arith(NodeKind op, double l, double r);

// Assignment forms; each returns the stored value (borrowed), post-increments a temporary.
Node* eval_assign(Node* n);
Node* eval_increment(Node* n);
Node* eval_compound(Node* n);
// The increment or decrement of the target of `n` as the form `kind` does it.
Node* increment(Node* n, NodeKind kind);

// "parameter #N" for the 0-based parameter index, for messages.
const char* param_label(int index);

// The slot of field n (fatal for a negative n); *hook as for resolve_target.
Node** field_slot(long n, AssignHook* hook);

// The value of $0 (borrowed).
Node* record_value();

// The slot of a frame parameter (or null when the index names no slot).
FrameSlot* param_slot(Node* param);

// Turns the untyped parameter in `slot` into an array: the caller's untyped variable when
// one was passed, else a local array. Returns the array node now in the slot.
Node* param_to_array(FrameSlot* slot);

// Runs one statement (or a list); returns its transfer code.
Flow exec_statement(Node* n);

// func_call; with `flow` set, a next/nextfile/exit leaving the function is returned through
// it instead of being thrown.
Node* call_user(Node* name, Node* args, Flow* flow);

// Value returned by the running function's `return`.
extern Node* return_value;

}  // namespace zelk

#endif  // ZELK_INTERP_INTERP_PRIVATE_H_
