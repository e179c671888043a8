// The interpreter: execute runs rule lists and statements, tree_eval computes expressions,
// resolve_target finds the value slot (and after-assignment hook) of a store, func_call runs
// user functions in frames.
//
// Transfers: statements return a Flow code that loops, call sites and rule lists inspect.
// Only a next/nextfile/exit that must leave a user function called inside an expression is
// thrown as Transfer; the rule-list runner catches it. Every construct passed on the way
// restores its saved state through scope objects, so normal exit and unwinding run the same
// code.
#ifndef ZELK_INTERP_INTERP_H_
#define ZELK_INTERP_INTERP_H_

#include <cstddef>
#include <cstdint>

#include "arrays/array.h"
#include "fields/field.h"
#include "regex/re.h"
#include "values/node.h"
#include "values/run_state.h"

namespace zelk {

// Thrown only for FLOW_NEXT, FLOW_NEXTFILE and FLOW_EXIT leaving a user function that was
// called from inside an expression; caught by execute_rules.
struct Transfer {
  Flow flow;
};

// After-assignment hook of a target; run by whoever stores into the slot.
using AssignHook = void (*)();

// Runs a rule list, a rule, a statement list, a statement, or nothing (null). Returns 0 only
// when `exit` ended a rule list, else 1 (also after next/nextfile).
int execute(Node* n);

// Runs a rule list (or one rule) for the record loop. Returns FLOW_NORMAL when every rule ran
// or `next` ended the list, FLOW_EXIT after `exit`, FLOW_NEXTFILE after `nextfile` (the
// current input has already been closed through next_input_file(true); the record loop
// continues by opening the next input).
Flow execute_rules(Node* rules);

// The runner execute_rules hands `rules` to, for a caller that runs the same rules for every
// record: calling it is execute_rules(rules).
RuleRunner rule_runner(Node* rules);

// Evaluates an expression. Returns a borrowed node or a temporary (release_if_temp).
// `in_condition` is 1 when called for a truth test (lint only).
[[nodiscard]] Node* tree_eval(Node* n, int in_condition);
// eval_operand (below) as a function, for the engines that evaluate expressions as they need
// them (the format engine).
[[nodiscard]] Node* evaluate_operand(Node* n);

// Operations the prepare step chooses for a node in place of the general one of its kind,
// which `op` holds otherwise: the evaluator dispatches on that one byte, which sits in the
// node's padding next to the kind, so the choice costs no memory and no extra load. Each
// still tests the kinds and flags of what it meets while the program runs (a variable can
// become an array, a string can hold a number); what leaves the evaluation is the test of the
// program's shape.
enum Op : uint8_t {
  OP_VARIABLE = NK_KIND_COUNT,  // NK_VAR or NK_ARRAY: which one may change while running
  OP_COMPARE_OPERANDS,          // a relation of constants, variables, parameters, NR, FNR or NF
  OP_COMPARE_NUMBERS,           // a relation of numeric constants and of expressions whose
                                // value is a number by construction, compared as numbers
  OP_COMPARE_WITH_NUMBER,       // a relation of an operand as for OP_COMPARE_OPERANDS to such
                                // an expression
  OP_INCREMENT_VARIABLE,        // ++v, v += 1, or v++ whose value is not used, v a variable or
                                // parameter (as are the v of the operations below)
  OP_DECREMENT_VARIABLE,        // --v, v -= 1, or v-- whose value is not used
  OP_COMPOUND_VARIABLE,         // v op= e
  OP_COMPOUND_OPERAND,          // v += x, v -= x or v *= x, x a constant, variable or parameter
  OP_COMPOUND_FIELD,            // the same with NF or $k for a constant k as x
  OP_ASSIGN_ELEMENT,            // a[...] = e
  OP_NUMBER_TO_VARIABLE,        // v = e for a variable or parameter v, e's value a new number
  OP_CONCAT_TO_VARIABLE,        // v = a b for a variable v, a and b constants, variables or params
  OP_APPEND_TO_VARIABLE,        // v = v e1 ... ek for a variable or parameter v
  OP_FIELD_OPERAND,             // $i for a variable or parameter i
  OP_PRINT_PARTS,               // print whose items include a concatenation, written by parts
  OP_WHILE_LIST_BODY,           // while, do and for loops whose body is a statement list
  OP_DO_LIST_BODY,
  OP_FOR_LIST_BODY,
  OP_END
};
static_assert(OP_END <= 256);

// The subscript string of `subs` (one expression, or an NK_EXPRESSION_LIST joined with
// SUBSEP), with a current string form. Returns a borrowed node or a temporary; the caller
// releases it with release_if_temp.
[[nodiscard]] Node* concat_exp(Node* subs);

// element_slot for the subscript expression `subs`, evaluated here.
Node** subscript_slot(Node* array, Node* subs);

// 1 when the element named by the subscript expression exists, else 0; never creates.
// `array` may be an NK_PARAM (resolved through the current frame).
int has_element(Node* array, Node* subs);

// Deletes the element named by the subscript expression, if present. `array` may be an
// NK_PARAM. Fatal "delete: illegal use of variable `%s' as array" unless it is an NK_ARRAY.
void delete_element(Node* array, Node* subs);

// The value of $0 (borrowed).
Node* record_value();

// The value of a parameter of the running call (borrowed); fatal for an array.
[[nodiscard]] Node* param_value(Node* param);

// Fast path for operands: null gives empty_value, a variable or parameter its value, a value
// itself.
[[nodiscard]] inline Node* eval_operand(Node* n) {
  if (n == nullptr) return empty_value;
  if (n->kind == NK_VAR) return n->left();
  if (n->kind == NK_VALUE) return n;
  if (n->kind == NK_PARAM) return param_value(n);
  if (int32_t k = constant_field_number(n); k >= 0) {
    // $k for a constant k comes straight from the field store, as tree_eval gives it.
    return k == 0 ? record_value() : *lookup_field(k, nullptr);
  }
  return tree_eval(n, 0);
}

// The current compiled pattern of an NK_REGEX node: a constant's, or the one of the text its
// expression has now.
inline Regexp* dynamic_regexp(Node* n) {
  const uint8_t f = n->regex_flags();
  const uint8_t ic = ignore_case ? RE_FLAG_IGNORECASE : 0;
  if ((f & (RE_FLAG_CONSTANT | RE_FLAG_IGNORECASE)) == (RE_FLAG_CONSTANT | ic) &&
      n->compiled() != nullptr)
    return n->compiled();
  if (f & RE_FLAG_CONSTANT) return constant_regexp(n);
  return text_regexp(n, eval_operand(n->pattern_source()));
}

// True when evaluating `n` (not null) cannot release, replace or change any stored value, so
// a value read before it stays valid: constants, variables, parameters, special variables,
// constant regexps, fields with a constant number from 1, elements, and arithmetic,
// comparisons and pure built-ins over such operands. No call, input or store. Decided by the
// prepare step.
inline bool operand_is_pure(const Node* n) {
  if (n->kind == NK_VALUE || n->kind == NK_VAR || n->kind == NK_PARAM) return true;
  ZELK_DASSERT(n->traits & TR_PREPARED);
  return (n->traits & TR_PURE) != 0;
}

// Decides once, before BEGIN, what evaluation would otherwise find out each time, for the
// trees `roots` (null entries are skipped) and the bodies of the NK_FUNCTION nodes
// `functions`, which are all the program's functions: the function each call names, the
// traits of every node and, with `choose`, each node's specialised operation. Without it the
// program runs as the plain tree evaluation, the reference for the choices.
void prepare_program(Node* const* roots, size_t root_count, Node* const* functions,
                     size_t function_count, bool choose);

// Truth of a pattern or condition: 1 or 0. Null is true; NK_RANGE keeps its range flag.
int eval_condition(Node* n);

// The awk comparison: negative, 0 or positive. Numbers compare numerically, anything else as
// strings (case-folded while IGNORECASE is on).
int compare_values(Node* a, Node* b);

// The value slot of a store target (variable, parameter, element, field, special variable).
// With `hook` null the caller only reads; otherwise *hook receives the routine to run after
// storing (or null). The caller releases the old value before storing a new one.
Node** resolve_target(Node* n, AssignHook* hook);

// The array node behind an array operand (NK_ARRAY, NK_VAR, or NK_PARAM), turning an untyped
// variable or parameter into an empty array. Fatal when the operand is a scalar. For
// built-ins that store into an array argument, such as split.
Node* resolve_array(Node* n);

// The node of a parameter in the running frame (an NK_VAR or NK_ARRAY), or null when its
// index names no slot of the frame.
Node* param_node(Node* param);

// Runs the user-function call `call` (NK_FUNC_CALL). Returns a temporary, or a permanent
// value (empty_value, a constant). A next, nextfile or exit in the body leaves as a thrown
// Transfer, or with `flow` set is returned through it. Fatal "function `%s' not defined"
// when no function has the name.
[[nodiscard]] Node* func_call(Node* call, Flow* flow);

// Assignment hooks of the special variables kept here; start-up runs the NR, FNR, OFS, ORS,
// OFMT and CONVFMT hooks once for the initial values.
void set_NR();
void set_FNR();
void set_IGNORECASE();
void set_OFS();
void set_ORS();
void set_OFMT();
void set_CONVFMT();

// Loops running in the current function (or at top level); a call hides its caller's.
// 0 means break and continue are outside any loop.
extern int loop_depth;

}  // namespace zelk

#endif  // ZELK_INTERP_INTERP_H_
