// Rule lists and statements. exec_statement returns a Flow code: loops take BREAK and
// CONTINUE, the call site RETURN, the rule-list runner NEXT, NEXTFILE and EXIT. A transfer
// thrown out of a function called inside an expression is caught by the rule-list runner
// alone; LoopScope and the call's scope restore their saved state on the way.
#include <cmath>

#include "common/msg.h"
#include "interp/interp.h"
#include "interp/interp_private.h"
#include "io/io.h"
#include "values/convert.h"
#include "values/run_state.h"

namespace zelk {

int loop_depth;

// The position of a node that has one.
static inline void take_position(Node* n) {
  current_source_line = n->source_line();
  current_source_file = n->source_file();
}

static inline void set_position(Node* n) {
  if (kind_has(n->kind, KP_POSITION)) take_position(n);
}

// One running loop: counts in loop_depth until it ends, also by unwinding.
struct LoopScope {
  int saved;
  LoopScope() : saved(loop_depth) { loop_depth++; }
  LoopScope(const LoopScope&) = delete;
  LoopScope& operator=(const LoopScope&) = delete;
  ~LoopScope() { loop_depth = saved; }
};

static Flow break_outside_loop(const char* what, bool* warned) {
  if (flag_lint && !*warned) {
    *warned = true;
    warning("use of `%s' outside a loop is not portable", what);
  }
  if (!flag_traditional || flag_posix) fatal("use of `%s' outside a loop is not allowed", what);
  return FLOW_NEXT;
}

// Stores each subscript of a for-in scan into the loop variable. A subscripted or field
// variable is found once, as its expression is evaluated once, and found again by key for
// each store, because the body may delete the element or move the fields.
struct LoopVariable {
  Node* var;
  Node* array = nullptr;  // element target: the array
  Held sub;               // element target: the subscript string
  long field = 0;         // field target: the number

  explicit LoopVariable(Node* v) : var(v) {
    if (v->kind == NK_SUBSCRIPT) {
      array = resolve_array(v->left());
      Node* s = concat_exp(v->right());
      sub.n = dupnode(s);
      sub.mine = true;
      release_if_temp(s);
    } else if (v->kind == NK_FIELD) {
      Node* x = eval_operand(v->left());
      double d = to_number(x);
      release_if_temp(x);
      field = std::isnan(d) ? 0 : d > 2147483647.0 ? 2147483647L : d < -2147483648.0 ? -2147483648L
                                                                                        : static_cast<long>(d);
    }
  }

  void store(Node* value) {
    AssignHook hook = nullptr;
    Node** slot;
    switch (var->kind) {
      case NK_VAR:
        var->flags |= FL_SCALAR;
        slot = &var->left();
        break;
      case NK_SUBSCRIPT:
        slot = element_slot(array, sub.n);
        break;
      case NK_FIELD:
        slot = field_slot(field, &hook);
        break;
      case NK_PARAM: {
        slot = resolve_target(var, &hook);
        // It holds a scalar now; it must not turn into an array under the stored slot.
        param_node(var)->flags |= FL_SCALAR;
        break;
      }
      default:
        var->flags |= FL_SCALAR;
        slot = resolve_target(var, &hook);
        break;
    }
    Node* old = *slot;
    *slot = dupnode(value);
    release_node(old);
    if (hook != nullptr) hook();
  }
};

[[gnu::noinline]] static Flow exec_for_in(Node* n) {
  LoopParts* lp = n->right()->loop();
  LoopScope loop;
  Node* a = lp->incr;
  if (a->kind == NK_PARAM) {
    a = param_node(a);
    if (a == nullptr) return FLOW_NORMAL;
  }
  if (a->flags & FL_SCALAR) fatal("attempt to use scalar as array");
  if (a->kind != NK_ARRAY || a->table_size() == 0) return FLOW_NORMAL;
  LoopVariable var(lp->init);
  ArrayScanScope scope(a);
  for (; scope.scan.scan_current != nullptr; assoc_next(&scope.scan)) {
    var.store(scope.scan.scan_current);
    Flow fl = exec_statement(n->left());
    if (fl == FLOW_BREAK) break;
    if (fl != FLOW_NORMAL && fl != FLOW_CONTINUE) return fl;
  }
  return FLOW_NORMAL;
}

static int exit_code_of(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 9.2e18 || x <= -9.2e18) return x > 0 ? 255 : 0;
  // The low bits are what the process status keeps.
  return static_cast<int>(static_cast<long long>(x) & 0x7fffffff);
}

// The statements that rule actions, statement lists and loop bodies repeat most, run inline in
// place of exec_statement: run_step the steps of variables, run_inline also the compound
// stores by an operand read as is and the element stores. Each is true when `n` was one.
[[gnu::always_inline]] static inline bool run_step(Node* n) {
  double d;
  if (n->op == OP_INCREMENT_VARIABLE) {
    d = 1;
  } else if (n->op == OP_DECREMENT_VARIABLE) {
    d = -1;
  } else {
    return false;
  }
  take_position(n);
  (void)step_variable(n, d);
  return true;
}

[[gnu::always_inline]] static inline bool run_inline(Node* n) {
  if (run_step(n)) return true;
  switch (n->op) {
    case OP_COMPOUND_OPERAND:
      take_position(n);
      (void)compound_operand(n);
      return true;
    case OP_COMPOUND_FIELD:
      take_position(n);
      (void)compound_field(n);
      return true;
    case OP_ASSIGN_ELEMENT:
      take_position(n);
      (void)assign_element(n);
      return true;
    case OP_NUMBER_TO_VARIABLE:
      take_position(n);
      (void)assign_number(n);
      return true;
    default:
      return false;
  }
}

// exec_statement, with run_inline's statements inline.
[[gnu::always_inline]] static inline Flow run_statement(Node* n) {
  if (n != nullptr && run_inline(n)) return FLOW_NORMAL;
  return exec_statement(n);
}

// The statement list `n`, its statements run inline as run_inline (with `all`) or run_step
// does: exec_statement keeps to the steps, so that its frame, which every level of a
// recursion passes through, stays small; the loops, in frames of their own, run their
// bodies' lists with all of them.
template <bool all>
[[gnu::always_inline]] static inline Flow run_list(Node* n) {
  for (Node* c = n; c != nullptr; c = c->right()) {
    Node* s = c->left();
    if (s == nullptr) continue;
    if (!kind_has(s->kind, KP_POSITION)) set_position(c);
    Flow fl = (all ? run_inline(s) : run_step(s)) ? FLOW_NORMAL : exec_statement(s);
    if (fl != FLOW_NORMAL) return fl;
  }
  return FLOW_NORMAL;
}

// A loop's body; `list` when the prepare step found it a statement list (OP_*_LIST_BODY),
// which is walked here.
template <bool list>
[[gnu::always_inline]] static inline Flow run_body(Node* n) {
  if (!list) return run_statement(n);
  set_position(n);
  return run_list<true>(n);
}

// The loops live in functions of their own so that the frame of exec_statement, which every
// level of a recursion passes through, stays small.
template <bool list>
[[gnu::noinline]] static Flow exec_while(Node* n) {
  LoopScope loop;
  while (loop_condition(n->left())) {
    Flow fl = run_body<list>(n->right());
    if (fl == FLOW_BREAK) break;
    if (fl != FLOW_NORMAL && fl != FLOW_CONTINUE) return fl;
  }
  return FLOW_NORMAL;
}

template <bool list>
[[gnu::noinline]] static Flow exec_do(Node* n) {
  LoopScope loop;
  do {
    Flow fl = run_body<list>(n->right());
    if (fl == FLOW_BREAK) break;
    if (fl != FLOW_NORMAL && fl != FLOW_CONTINUE) return fl;
  } while (loop_condition(n->left()));
  return FLOW_NORMAL;
}

template <bool list>
[[gnu::noinline]] static Flow exec_for(Node* n) {
  LoopParts* lp = n->right()->loop();
  LoopScope loop;
  if (lp->init != nullptr) {
    Flow fl = exec_statement(lp->init);
    if (fl != FLOW_NORMAL) return fl;
  }
  while (loop_condition(lp->cond)) {
    Flow fl = run_body<list>(n->left());
    if (fl == FLOW_BREAK) break;
    if (fl != FLOW_NORMAL && fl != FLOW_CONTINUE) return fl;
    if (lp->incr != nullptr) {
      fl = run_statement(lp->incr);
      if (fl != FLOW_NORMAL) return fl;
    }
  }
  return FLOW_NORMAL;
}

[[gnu::noinline]] static Flow exec_exit(Node* n) {
  exiting = 1;
  if (n->left() != nullptr) {
    Node* v = eval_operand(n->left());
    double x = to_number(v);
    release_if_temp(v);
    exit_status = exit_code_of(x);
  }
  return FLOW_EXIT;
}

// return_result, inline in exec_return so that a recursion through return statements
// passes one native frame less.
[[gnu::always_inline]] static inline Node* result_of_return(Node* e) {
  // A conditional expression picks its branch here rather than through tree_eval.
  while (e != nullptr && e->kind == NK_COND_EXP) {
    e = loop_condition(e->left()) ? e->right()->left() : e->right()->right();
  }
  if (e != nullptr && e->kind == NK_PARAM) {
    // The frame ends with this return: a value of the parameter's own passes to the result
    // rather than being copied.
    int32_t i = e->param_index();
    FrameSlot* s = i >= 0 && i < current_frame_size ? &current_frame[i] : nullptr;
    if (s != nullptr && !s->borrowed && s->source_var == nullptr && s->source_slot == nullptr &&
        s->node->kind == NK_VAR) {
      Node* v = s->node->left();
      if ((v->flags & (FL_OWNED | FL_PERMANENT | FL_TEMP)) == FL_OWNED) {
        s->node->left() = empty_value;
        return v;
      }
    }
  }
  static_assert(NK_MULTIPLY == 1 && NK_SUBTRACT == 5);
  Node* v = e != nullptr && e->kind >= NK_MULTIPLY && e->kind <= NK_SUBTRACT ? eval_arith(e)
                                                                             : eval_operand(e);
  // Constants and the empty value are handed back as they are; a field is copied, since
  // the caller may change $0 before it uses the result.
  Node* kept = (v->flags & FL_PERMANENT) && value_is_stable(v) ? v : dupnode(v);
  release_if_temp(v);
  return kept;
}

Node* return_result(Node* e) { return result_of_return(e); }

[[gnu::noinline]] static Flow exec_return(Node* n) {
  Node* r = result_of_return(n->left());
  release_node(return_value);
  return_value = r;
  return FLOW_RETURN;
}

Flow exec_statement(Node* n) {
  if (n == nullptr) return FLOW_NORMAL;
  set_position(n);
  switch (n->op) {
    // Expressions evaluated for their effect. The old value of ++ and -- is not wanted: they
    // store as the pre- forms do, with no temporary. The stored values are borrowed.
    case OP_INCREMENT_VARIABLE:
      (void)step_variable(n, 1);
      return FLOW_NORMAL;
    case OP_DECREMENT_VARIABLE:
      (void)step_variable(n, -1);
      return FLOW_NORMAL;
    case NK_PREINCREMENT:
    case NK_POSTINCREMENT:
      (void)increment(n, NK_PREINCREMENT);
      return FLOW_NORMAL;
    case NK_PREDECREMENT:
    case NK_POSTDECREMENT:
      (void)increment(n, NK_PREDECREMENT);
      return FLOW_NORMAL;
    case NK_ASSIGN:
      (void)eval_assign(n);
      return FLOW_NORMAL;
    case OP_NUMBER_TO_VARIABLE:
      (void)assign_number(n);
      return FLOW_NORMAL;
    case OP_CONCAT_TO_VARIABLE:
      (void)concat_to_variable(n);
      return FLOW_NORMAL;
    case OP_APPEND_TO_VARIABLE:
      (void)append_to_variable(n);
      return FLOW_NORMAL;
    case OP_COMPOUND_OPERAND:
      (void)compound_operand(n);
      return FLOW_NORMAL;
    case OP_COMPOUND_FIELD:
      (void)compound_field(n);
      return FLOW_NORMAL;
    case OP_ASSIGN_ELEMENT:
      (void)assign_element(n);
      return FLOW_NORMAL;
    case OP_COMPOUND_VARIABLE:
      (void)compound_variable(n);
      return FLOW_NORMAL;
    case NK_FUNC_CALL: {
      Flow fl = FLOW_NORMAL;
      Node* r = func_call(n, &fl);
      release_if_temp(r);
      return fl;
    }
    case NK_STATEMENT_LIST:
      return run_list<false>(n);
    case NK_IF:
      return exec_statement(eval_condition(n->left()) ? n->right()->left() : n->right()->right());
    case NK_WHILE:
      return exec_while<false>(n);
    case OP_WHILE_LIST_BODY:
      return exec_while<true>(n);
    case NK_DO:
      return exec_do<false>(n);
    case OP_DO_LIST_BODY:
      return exec_do<true>(n);
    case NK_FOR:
      return exec_for<false>(n);
    case OP_FOR_LIST_BODY:
      return exec_for<true>(n);
    case NK_FOR_IN:
      return exec_for_in(n);
    case NK_BREAK: {
      static bool warned_break = false;
      if (loop_depth > 0) return FLOW_BREAK;
      return break_outside_loop("break", &warned_break);
    }
    case NK_CONTINUE: {
      static bool warned_continue = false;
      if (loop_depth > 0) return FLOW_CONTINUE;
      return break_outside_loop("continue", &warned_continue);
    }
    case NK_NEXT:
      return FLOW_NEXT;
    case NK_NEXTFILE:
      (void)next_input_file(true);
      return FLOW_NEXTFILE;
    case NK_EXIT:
      return exec_exit(n);
    case NK_RETURN:
      return exec_return(n);
    case NK_DELETE: {
      Node* a = n->left();
      if (n->right() != nullptr) {
        delete_element(a, n->right());
      } else {
        if (a->kind == NK_PARAM) a = param_node(a);
        if (a != nullptr) delete_all_elements(a);
      }
      return FLOW_NORMAL;
    }
    case NK_PRINT:
      do_print(n->left(), n->right());
      return FLOW_NORMAL;
    case OP_PRINT_PARTS:
      print_parts(n->left(), n->right());
      return FLOW_NORMAL;
    case NK_PRINTF:
      do_printf(n->left(), n->right());
      return FLOW_NORMAL;
    case NK_RULE:
    case NK_RULE_LIST:
      ZELK_CANT_HAPPEN();
    case OP_VARIABLE:
      if (n->kind != NK_VAR) break;
      if (flag_lint) warning("statement has no effect");
      return FLOW_NORMAL;
    default:
      break;
  }
  release_if_temp(eval_operand(n));
  return FLOW_NORMAL;
}

// Runs one rule; FLOW_NORMAL also when its pattern does not hold.
[[gnu::always_inline]] static inline Flow run_rule(Node* rule) {
  Node* action = rule->right();
  if (rule->left() != nullptr) {
    set_position(rule);
    if (!eval_condition(rule->left())) return FLOW_NORMAL;
    return run_statement(action);
  }
  // An action with a position of its own sets it before anything can report one.
  if (action == nullptr || !kind_has(action->kind, KP_POSITION)) set_position(rule);
  return run_statement(action);
}

// What a transfer out of a rule means for the list: NEXT ends it normally, NEXTFILE and
// EXIT end it with their code.
[[gnu::noinline]] static Flow after_rule(Flow fl) {
  switch (fl) {
    case FLOW_NEXT:
      return FLOW_NORMAL;
    case FLOW_NEXTFILE:
    case FLOW_EXIT:
      return fl;
    default:
      ZELK_CANT_HAPPEN();
  }
}

// A program of one rule runs apart from the list walk, in a frame of its own that needs
// fewer registers saved: the main loop calls it once per record.
[[gnu::noinline]] static Flow execute_one_rule(Node* rule) {
  try {
    Flow fl = run_rule(rule);
    return fl == FLOW_NORMAL ? fl : after_rule(fl);
  } catch (const Transfer& t) {
    return t.flow == FLOW_NEXT ? FLOW_NORMAL : t.flow;
  }
}

[[gnu::noinline]] static Flow execute_rule_list(Node* rules) {
  try {
    for (Node* c = rules; c != nullptr; c = c->right()) {
      Flow fl = run_rule(c->left());
      if (fl == FLOW_NORMAL) continue;
      return after_rule(fl);
    }
    return FLOW_NORMAL;
  } catch (const Transfer& t) {
    return t.flow == FLOW_NEXT ? FLOW_NORMAL : t.flow;
  }
}

// execute_one_rule for a rule without a pattern.
[[gnu::noinline]] static Flow execute_action(Node* rule) {
  try {
    Node* action = rule->right();
    if (action != nullptr && run_step(action)) return FLOW_NORMAL;
    if (action == nullptr || !kind_has(action->kind, KP_POSITION)) set_position(rule);
    Flow fl = exec_statement(action);
    return fl == FLOW_NORMAL ? fl : after_rule(fl);
  } catch (const Transfer& t) {
    return t.flow == FLOW_NEXT ? FLOW_NORMAL : t.flow;
  }
}

Flow execute_rules(Node* rules) {
  return rules->kind != NK_RULE_LIST ? execute_one_rule(rules) : execute_rule_list(rules);
}

RuleRunner rule_runner(Node* rules) {
  if (rules->kind == NK_RULE_LIST) return execute_rule_list;
  return rules->left() == nullptr ? execute_action : execute_one_rule;
}

int execute(Node* n) {
  current_source_line = 0;
  current_source_file = nullptr;
  if (n == nullptr) return 1;
  Flow fl;
  if (n->kind == NK_RULE_LIST || n->kind == NK_RULE) {
    fl = execute_rules(n);
  } else {
    try {
      fl = exec_statement(n);
    } catch (const Transfer& t) {
      fl = t.flow;
    }
  }
  return fl == FLOW_EXIT ? 0 : 1;
}

}  // namespace zelk
