// The evaluator and executor on hand-built trees: arithmetic and its fatals, comparisons and
// truth, concatenation, the order of evaluation of stores, statements and transfers, user
// function calls with their frames, and the hooks of the special variables.
#include "interp/interp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "driver/startup.h"
#include "frontend/symtab.h"
#include "interp/interp_private.h"
#include "unit/interp/interp_fixture.h"

namespace zelk {
namespace {

using namespace interp_test;

class EvalTest : public InterpTest {};

Node* param(int i) {
  Node* p = take_node();
  p->kind = NK_PARAM;
  p->flags = 0;
  p->param_name() = "p";
  p->param_index() = i;
  p->right() = nullptr;
  return p;
}

// Enters a function of `count` parameters under `name`.
void define(const char* name, int count, Node* body) {
  Node* head = param(count);
  head->param_name() = name;
  Node* f = tree(NK_FUNCTION, head, body);
  enter_symbol(name, f);
  std::erase_if(functions, [&](Node* g) { return strcmp(g->var_name, name) == 0; });
  functions.push_back(f);
}

Node* call(const char* name, std::vector<Node*> args) {
  return tree(NK_FUNC_CALL, args.empty() ? nullptr : list(args), str(name));
}

Node* stmts(std::vector<Node*> s) { return list(s, NK_STATEMENT_LIST); }

Node* rule(Node* pattern, Node* action) { return tree(NK_RULE, pattern, action); }

TEST_F(EvalTest, arithmetic) {
  struct Row {
    NodeKind op;
    double l, r, expected;
  };
  const Row rows[] = {
      {NK_MODULO, -7, 3, -1},   {NK_MODULO, 7.5, 2, 1.5}, {NK_MODULO, 7, -3, 1},
      {NK_POWER, 2, 10, 1024},  {NK_POWER, 2, -1, 0.5},   {NK_POWER, 2, 0, 1},
      {NK_POWER, -3, 3, -27},   {NK_POWER, 2, 0.5, std::sqrt(2.0)},
      {NK_DIVIDE, 1, 4, 0.25},  {NK_SUBTRACT, 1, 4, -3},  {NK_MULTIPLY, 1.5, 4, 6},
      {NK_POWER, 10, 400, HUGE_VAL},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(node_kind_name(r.op));
    SCOPED_TRACE(r.l);
    EXPECT_DOUBLE_EQ(evaluate_number(tree(r.op, num(r.l), num(r.r))), r.expected);
  }
  // Operands convert from strings; a negated string evaluates at run time.
  EXPECT_EQ(evaluate_number(tree(NK_ADD, str("3x"), input(" 4 "))), 7);
  EXPECT_EQ(evaluate_number(tree(NK_NEGATE, str("5"))), -5);
}

TEST_F(EvalTest, division_by_zero_is_fatal) {
  Node* x = var("x");
  EXPECT_EXIT(evaluate_number(tree(NK_DIVIDE, num(1), num(0))), testing::ExitedWithCode(2),
              "fatal: division by zero attempted\n");
  EXPECT_EXIT(evaluate_number(tree(NK_MODULO, num(1), str(""))), testing::ExitedWithCode(2),
              "fatal: division by zero attempted in mod\n");
  EXPECT_EXIT(evaluate_number(assign(x, num(0), NK_ASSIGN_DIVIDE)), testing::ExitedWithCode(2),
              "fatal: division by zero attempted in /=\n");
  EXPECT_EXIT(evaluate_number(assign(x, num(0), NK_ASSIGN_MODULO)), testing::ExitedWithCode(2),
              "fatal: division by zero attempted in %=\n");
}

TEST_F(EvalTest, compound_power_and_assignment_results) {
  Node* x = var("x");
  evaluate_number(assign(x, num(2)));
  EXPECT_EQ(evaluate_number(assign(x, num(-2), NK_ASSIGN_POWER)), 0.25);
  EXPECT_EQ(evaluate_number(assign(x, num(3), NK_ASSIGN_ADD)), 3.25);
  EXPECT_EQ(evaluate_number(assign(x, num(2), NK_ASSIGN_MULTIPLY)), 6.5);
  EXPECT_EQ(evaluate_number(assign(x, num(1.5), NK_ASSIGN_SUBTRACT)), 5);
  EXPECT_EQ(evaluate_number(assign(x, num(3), NK_ASSIGN_MODULO)), 2);
  EXPECT_EQ(evaluate_number(tree(NK_POSTINCREMENT, x)), 2);
  EXPECT_EQ(evaluate_number(x), 3);
  EXPECT_EQ(evaluate_number(tree(NK_PREDECREMENT, x)), 2);
  EXPECT_EQ(evaluate_number(tree(NK_POSTDECREMENT, x)), 2);
  EXPECT_EQ(evaluate_number(x), 1);
  // An assignment returns the stored value itself.
  Node* y = var("y");
  Node* stored = evaluate(assign(y, str("v")));
  EXPECT_EQ(stored, y->left());
  EXPECT_TRUE(y->flags & FL_SCALAR);
}

TEST_F(EvalTest, comparisons) {
  struct Row {
    const char* name;
    Node* a;
    Node* b;
    int sign;
  };
  Node* unset = var("unset");
  const Row rows[] = {
      {"numbers", num(2), num(10), -1},
      {"numeric input vs number", input("10"), num(9), 1},
      {"string constant vs number", str("10"), num(9), -1},
      {"two numeric inputs", input(" 10 "), input("9"), 1},
      {"input that is not numeric", input("10x"), num(9), -1},
      {"unset equals 0", unset->left(), num(0), 0},
      {"unset equals empty", unset->left(), str(""), 0},
      {"empty string is less", str(""), str("a"), -1},
      {"prefix is less", str("ab"), str("abc"), -1},
      {"bytes compare unsigned", str("\xe9"), str("z"), 1},
      {"case matters", str("ABC"), str("abc"), -1},
      {"number as string via CONVFMT", num(0.1), str("0.1"), 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    int c = compare_values(r.a, r.b);
    EXPECT_EQ((c > 0) - (c < 0), r.sign);
  }
}

TEST_F(EvalTest, comparisons_fold_case_under_ignorecase) {
  ignore_case = 1;
  EXPECT_EQ(compare_values(str("ABC"), str("abc")), 0);
  EXPECT_EQ(compare_values(str("\xc9"), str("\xe9")), 0);  // Latin-1 capital folds too
  // While folding, bytes above 127 order before ASCII.
  EXPECT_LT(compare_values(str("\xe9"), str("z")), 0);
  ignore_case = 0;
}

TEST_F(EvalTest, truth_values) {
  struct Row {
    const char* name;
    Node* n;
    int truth;
  };
  Node* unset = var("unset");
  const Row rows[] = {
      {"input 0", input("0"), 0},        {"input ' 0 '", input(" 0 "), 0},
      {"input a", input("a"), 1},        {"constant \"0\"", str("0"), 1},
      {"constant \"\"", str(""), 0},     {"number 0", num(0), 0},
      {"number 0.5", num(0.5), 1},       {"unset", unset, 0},
      {"input +0.0e3", input("+0.0e3"), 0},
      {"not", tree(NK_NOT, str("")), 1},
      {"and short-circuits", tree(NK_AND, num(0), tree(NK_DIVIDE, num(1), num(0))), 0},
      {"or short-circuits", tree(NK_OR, num(1), tree(NK_DIVIDE, num(1), num(0))), 1},
      {"absent", nullptr, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(condition(r.n), r.truth);
  }
}

TEST_F(EvalTest, conditional_expression_passes_result_through) {
  Node* x = var("x");
  evaluate_number(assign(x, str("kept")));
  EXPECT_EQ(evaluate(tree(NK_COND_EXP, num(1), tree(NK_IF_BRANCHES, x, str("no")))),
            x->left());
  EXPECT_EQ(eval_text(tree(NK_COND_EXP, num(0), tree(NK_IF_BRANCHES, x, str("no")))), "no");
}

TEST_F(EvalTest, concatenation) {
  Node* x = var("x");
  EXPECT_EQ(eval_text(concat({num(1), str(" "), num(2), str(" "), num(3)})), "1 2 3");
  // Each operand contributes the value it had when it was evaluated.
  evaluate_number(assign(x, str("a")));
  EXPECT_EQ(eval_text(concat({x, assign(x, str("b"))})), "ab");
  EXPECT_EQ(text_of(x->left()), "b");
  evaluate_number(assign(x, num(1)));
  EXPECT_EQ(eval_text(concat({x, tree(NK_PREINCREMENT, x), x, tree(NK_POSTINCREMENT, x), x})),
            "12223");
  // Longer chains than the scratch lists on the stack; numbers via CONVFMT.
  std::vector<Node*> parts;
  std::string expected;
  for (int i = 0; i < 20; i++) {
    parts.push_back(num(i + 0.5));
    expected += std::to_string(i) + ".5";
  }
  EXPECT_EQ(eval_text(concat(parts)), expected);
}

TEST_F(EvalTest, order_of_evaluation_of_stores) {
  Node* x = var("x");
  evaluate_number(assign(x, num(1)));
  EXPECT_EQ(evaluate_number(assign(x, tree(NK_POSTINCREMENT, x), NK_ASSIGN_ADD)), 2);
  // a[i++] += 1 with i = 0
  Node* a = var("a");
  Node* i = var("i");
  evaluate_number(assign(i, num(0)));
  EXPECT_EQ(evaluate_number(assign(sub(a, tree(NK_POSTINCREMENT, i)), num(1), NK_ASSIGN_ADD)), 1);
  EXPECT_EQ(evaluate_number(i), 1);
  EXPECT_EQ(evaluate_number(sub(a, num(0))), 1);
  EXPECT_EQ(a->element_count(), 1u);
  // The right side of = runs before the target is found: a[i] = i++ stores into a[2].
  evaluate_number(assign(sub(a, i), tree(NK_POSTINCREMENT, i)));
  EXPECT_EQ(evaluate_number(sub(a, num(2))), 1);
  EXPECT_EQ(has_element(a, num(1)), 0);
  // A compound assignment whose right side deletes its element stores it again.
  Node* del = call("wipe", {});
  define("wipe", 0, tree(NK_DELETE, a, nullptr));
  EXPECT_EQ(evaluate_number(assign(sub(a, num(5)), del, NK_ASSIGN_ADD)), 0);
  EXPECT_EQ(a->element_count(), 1u);
}

TEST_F(EvalTest, scalar_and_array_misuse) {
  Node* x = var("x");
  evaluate_number(assign(x, num(1)));
  EXPECT_EXIT(evaluate_number(assign(sub(x, num(1)), num(2))), testing::ExitedWithCode(2),
              "fatal: attempt to use scalar as array");
  Node* arr = var("arr", NK_ARRAY);
  evaluate_number(assign(sub(arr, num(1)), num(2)));
  EXPECT_EXIT(evaluate_number(arr), testing::ExitedWithCode(2),
              "fatal: attempt to use array `arr' in a scalar context");
  EXPECT_EXIT(evaluate_number(assign(arr, num(2))), testing::ExitedWithCode(2),
              "fatal: attempt to use array `arr' in a scalar context");
  Node* f = tree(NK_FUNCTION, param(0), nullptr);
  f->var_name = "fn";
  EXPECT_EXIT(evaluate_number(f), testing::ExitedWithCode(2),
              "fatal: function `fn' called with space between name and \\(,\n"
              "or used in other expression context");
  EXPECT_EXIT(evaluate_number(assign(f, num(1))), testing::ExitedWithCode(2),
              "fatal: `fn' is a function, assignment is not allowed");
  EXPECT_EXIT(evaluate_number(tree(NK_RULE_LIST)), testing::ExitedWithCode(2),
              "fatal: illegal type \\(34\\) in tree_eval");
}

TEST_F(EvalTest, range_pattern_keeps_its_flag) {
  Node* s = var("s");
  Node* e = var("e");
  Node* range = take_node();
  range->kind = NK_RANGE;
  range->flags = 0;
  range->left() = tree(NK_COND_PAIR, s, e);
  range->in_range() = 0;
  struct Step {
    int start, end, selected;
  };
  // A record that matches both ends is selected alone.
  const Step steps[] = {{0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {1, 0, 1},
                        {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {0, 0, 0}};
  int k = 0;
  for (const Step& st : steps) {
    SCOPED_TRACE(k++);
    evaluate_number(assign(s, num(st.start)));
    evaluate_number(assign(e, num(st.end)));
    EXPECT_EQ(condition(range), st.selected);
  }
}

class ExecTest : public InterpTest {};

TEST_F(ExecTest, loops_and_continue) {
  Node* i = var("i");
  Node* s = var("s");
  // for (i = 0; i < 3; i++) { if (i == 1) continue; s = s i }
  Node* body = stmts({tree(NK_IF, tree(NK_EQUAL, i, num(1)),
                           tree(NK_IF_BRANCHES, tree(NK_CONTINUE), nullptr)),
                      assign(s, concat({s, i}))});
  Node* prog = loop(NK_FOR, body, assign(i, num(0)), tree(NK_LESS, i, num(3)),
                    tree(NK_POSTINCREMENT, i));
  EXPECT_EQ(run(prog), 1);
  EXPECT_EQ(text_of(s->left()), "02");
  // do { s = s "d"; continue } while (0) runs the body once; the test follows continue.
  evaluate_number(assign(s, str("")));
  EXPECT_EQ(run(tree(NK_DO, num(0), stmts({assign(s, concat({s, str("d")})),
                                                 tree(NK_CONTINUE)}))),
            1);
  EXPECT_EQ(text_of(s->left()), "d");
  // while (1) { if (++i > 5) break }
  run(tree(NK_WHILE, num(1),
               tree(NK_IF, tree(NK_GREATER, tree(NK_PREINCREMENT, i), num(5)),
                    tree(NK_IF_BRANCHES, tree(NK_BREAK), nullptr))));
  EXPECT_EQ(evaluate_number(i), 6);
  EXPECT_EQ(loop_depth, 0);
}

TEST_F(ExecTest, for_in_visits_every_subscript_as_a_string) {
  Node* a = var("a", NK_ARRAY);
  Node* k = var("k");
  Node* n = var("n");
  for (const char* key : {"b", "a", "c"}) evaluate_number(assign(sub(a, str(key)), num(1)));
  evaluate_number(assign(sub(a, num(10)), num(1)));
  Node* s = var("s");
  // for (k in a) { s = s k; n += (k == 10) }  -- "10" is a string subscript, compared as such
  run(loop(NK_FOR_IN,
               stmts({assign(s, concat({s, k})),
                      assign(n, tree(NK_EQUAL, k, num(10)), NK_ASSIGN_ADD)}),
               k, nullptr, a));
  EXPECT_EQ(text_of(s->left()), "10abc");
  EXPECT_EQ(evaluate_number(n), 1);
  // for (k in a) delete a[k] empties the array and frees its table.
  run(loop(NK_FOR_IN, tree(NK_DELETE, a, list({k})), k, nullptr, a));
  EXPECT_EQ(a->table_size(), 0u);
  // Deleting the whole array inside the scan ends it safely.
  for (int j = 0; j < 50; j++) evaluate_number(assign(sub(a, num(j)), num(j)));
  evaluate_number(assign(n, num(0)));
  run(loop(NK_FOR_IN, stmts({tree(NK_DELETE, a, nullptr), tree(NK_PREINCREMENT, n)}), k,
               nullptr, a));
  EXPECT_EQ(evaluate_number(n), 1);
  // An untyped variable gives no iteration and stays untyped.
  Node* u = var("u");
  EXPECT_EQ(run(loop(NK_FOR_IN, tree(NK_PREINCREMENT, n), k, nullptr, u)), 1);
  EXPECT_EQ(u->kind, NK_VAR);
  EXPECT_EQ(evaluate_number(n), 1);
}

TEST_F(ExecTest, exit_and_next_in_rule_lists) {
  Node* seen = var("seen");
  Node* mark = assign(seen, concat({seen, str("x")}));
  // { next; seen = ... } { seen = ... }: next ends the list for this record.
  Node* rules = list({rule(nullptr, stmts({tree(NK_NEXT), mark})), rule(nullptr, mark)},
                     NK_RULE_LIST);
  EXPECT_EQ(run(rules), 1);
  EXPECT_EQ(text_of(seen->left()), "");
  // exit 3 ends the list with 0 and sets the status; exit without a value keeps it.
  Node* with_exit = list({rule(nullptr, tree(NK_EXIT, num(3.9))), rule(nullptr, mark)},
                         NK_RULE_LIST);
  EXPECT_EQ(run(with_exit), 0);
  EXPECT_EQ(exiting, 1);
  EXPECT_EQ(exit_status, 3);
  EXPECT_EQ(run(rule(nullptr, tree(NK_EXIT))), 0);
  EXPECT_EQ(exit_status, 3);
  EXPECT_EQ(text_of(seen->left()), "");
}

TEST_F(ExecTest, break_outside_a_loop) {
  Node* seen = var("seen");
  Node* rules = list({rule(nullptr, tree(NK_BREAK)),
                      rule(nullptr, assign(seen, num(1)))},
                     NK_RULE_LIST);
  EXPECT_EXIT(run(rules), testing::ExitedWithCode(2),
              "fatal: use of `break' outside a loop is not allowed");
  EXPECT_EXIT(run(tree(NK_CONTINUE)), testing::ExitedWithCode(2),
              "fatal: use of `continue' outside a loop is not allowed");
  flag_lint = 1;
  EXPECT_EXIT(run(tree(NK_BREAK)), testing::ExitedWithCode(2),
              "warning: use of `break' outside a loop is not portable\n.*fatal: use of `break'");
  flag_lint = 0;
  // In traditional mode it acts as next; POSIX mode forbids it again.
  flag_traditional = 1;
  EXPECT_EQ(run(rules), 1);
  EXPECT_EQ(seen->left(), empty_value);
  flag_posix = 1;
  EXPECT_EXIT(run(rules), testing::ExitedWithCode(2),
              "fatal: use of `break' outside a loop is not allowed");
}

class CallTest : public InterpTest {};

TEST_F(CallTest, scalars_by_value_arrays_by_reference) {
  Node* x = var("x");
  evaluate_number(assign(x, num(1)));
  define("setp", 1, assign(param(0), num(5)));
  evaluate_number(call("setp", {x}));
  EXPECT_EQ(evaluate_number(x), 1);

  // function fill(a) { a["k"] = 1 }: the untyped argument becomes that array.
  define("fill", 1, assign(sub(param(0), str("k")), num(1)));
  Node* arr = var("arr");
  evaluate_number(call("fill", {arr}));
  EXPECT_EQ(arr->kind, NK_ARRAY);
  EXPECT_EQ(evaluate_number(sub(arr, str("k"))), 1);

  // function wipe(a) { delete a }
  define("wipe1", 1, tree(NK_DELETE, param(0), nullptr));
  Node* b = var("b", NK_ARRAY);
  evaluate_number(assign(sub(b, num(1)), num(1)));
  evaluate_number(call("wipe1", {b}));
  EXPECT_EQ(evaluate_number(tree(NK_IN_ARRAY, b, num(1))), 0);

  // An untyped argument passed on through two calls, subscripted by the inner one.
  define("outer", 1, call("fill", {param(0)}));
  Node* c = var("c");
  evaluate_number(call("outer", {c}));
  EXPECT_EQ(c->kind, NK_ARRAY);
  EXPECT_EQ(has_element(c, str("k")), 1);
}

TEST_F(CallTest, untyped_argument_and_its_global_name_share_one_table) {
  // function both(a) { g["x"] = 1; a["y"] = 2; return length... } -- here: count via in
  Node* g = var("g");
  Node* r = var("r");
  define("both", 1,
         stmts({assign(sub(g, str("x")), num(1)), assign(sub(param(0), str("y")), num(2)),
                assign(r, tree(NK_IN_ARRAY, g, str("y")))}));
  evaluate_number(call("both", {g}));
  EXPECT_EQ(evaluate_number(r), 1);
  EXPECT_EQ(g->element_count(), 2u);
}

TEST_F(CallTest, locals_are_fresh_for_every_call) {
  // function loc(a, b) { b[1] = a; return b[1] }
  define("loc", 2,
         stmts({assign(sub(param(1), num(1)), param(0)),
                tree(NK_RETURN, sub(param(1), num(1)))}));
  EXPECT_EQ(evaluate_number(call("loc", {num(7)})), 7);
  EXPECT_EQ(evaluate_number(call("loc", {num(8)})), 8);
  // function none(a) { return }: the result is empty.
  define("none", 1, tree(NK_RETURN));
  Node* v = evaluate(call("none", {num(1)}));
  EXPECT_EQ(v, empty_value);
}

TEST_F(CallTest, recursion_and_cells_released) {
  // function fact(n) { return n <= 1 ? 1 : n * fact(n - 1) }
  define("fact", 1,
         tree(NK_RETURN,
              tree(NK_COND_EXP, tree(NK_LESS_EQUAL, param(0), num(1)),
                   tree(NK_IF_BRANCHES, num(1),
                        tree(NK_MULTIPLY, param(0),
                             call("fact", {tree(NK_SUBTRACT, param(0), num(1))}))))));
  Node* c = call("fact", {num(10)});
  long before = nodes_in_use;
  EXPECT_EQ(evaluate_number(c), 3628800);
  EXPECT_EQ(nodes_in_use, before);
  EXPECT_EQ(current_frame, nullptr);
}

TEST_F(CallTest, result_shared_with_a_parameter_is_released) {
  // function g(p) { p = y "z"; return p }, called with the untyped global y: the result
  // shares its text with the parameter, whose claim goes when the frame does.
  Node* y = var("y");
  define("g", 1, stmts({assign(param(0), concat({y, str("z")})), tree(NK_RETURN, param(0))}));
  Node* c = call("g", {y});
  Node* statement = stmts({c});
  long before = nodes_in_use;
  for (int i = 0; i < 3; i++) EXPECT_EQ(run(statement), 1);
  EXPECT_EQ(text_of(evaluate(c)), "z");  // releases the result
  EXPECT_EQ(nodes_in_use, before);
}

struct DeepCall {
  Node* call;
  double result;
};

int run_deep(void* p) {
  DeepCall* d = static_cast<DeepCall*>(p);
  d->result = evaluate_number(d->call);
  return 0;
}

TEST_F(CallTest, recursion_of_100000_calls) {
  // function depth(n) { return n == 0 ? 0 : 1 + depth(n - 1) }, on a big stack as the run has.
  define("depth", 1,
         tree(NK_RETURN,
              tree(NK_COND_EXP, tree(NK_EQUAL, param(0), num(0)),
                   tree(NK_IF_BRANCHES, num(0),
                        tree(NK_ADD, num(1),
                             call("depth", {tree(NK_SUBTRACT, param(0), num(1))}))))));
  DeepCall d{call("depth", {num(100000)}), -1};
  EXPECT_EQ(run_on_big_stack(run_deep, &d), 0);
  EXPECT_EQ(d.result, 100000);
}

TEST_F(CallTest, extra_arguments_warn_and_are_not_evaluated) {
  define("one", 1, nullptr);
  Node* i = var("i");
  evaluate_number(assign(i, num(0)));
  testing::internal::CaptureStderr();
  evaluate_number(call("one", {num(1), tree(NK_POSTINCREMENT, i), tree(NK_POSTINCREMENT, i)}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "zelk: warning: function `one' called with more arguments than declared\n");
  EXPECT_EQ(evaluate_number(i), 0);
}

TEST_F(CallTest, parameter_misuse_messages) {
  EXPECT_EXIT(evaluate_number(call("nosuch", {})), testing::ExitedWithCode(2),
              "fatal: function `nosuch' not defined");
  // function sc(a) { a[1] = 1 } with a scalar argument
  define("sc", 1, assign(sub(param(0), num(1)), num(1)));
  Node* x = var("x");
  evaluate_number(assign(x, num(5)));
  EXPECT_EXIT(evaluate_number(call("sc", {x})), testing::ExitedWithCode(2),
              "fatal: attempt to use scalar parameter 1 as an array");
  // function val(a, b) { return b } with an array as second argument
  define("val", 2, tree(NK_RETURN, param(1)));
  Node* arr = var("arr", NK_ARRAY);
  evaluate_number(assign(sub(arr, num(1)), num(1)));
  EXPECT_EXIT(evaluate_number(call("val", {num(1), arr})), testing::ExitedWithCode(2),
              "fatal: attempt to use array `parameter #2' in a scalar context");
}

TEST_F(CallTest, break_in_a_function_called_from_a_loop_is_outside_a_loop) {
  define("brk", 0, tree(NK_BREAK));
  Node* w = tree(NK_WHILE, num(1), call("brk", {}));
  EXPECT_EXIT(run(w), testing::ExitedWithCode(2),
              "fatal: use of `break' outside a loop is not allowed");
  // Traditional mode: it acts as next, which leaves the call and the loop.
  flag_traditional = 1;
  Node* after = var("after");
  Node* rules = list({rule(nullptr, stmts({w, assign(after, num(1))})),
                      rule(nullptr, assign(after, num(2)))},
                     NK_RULE_LIST);
  EXPECT_EQ(run(rules), 1);
  EXPECT_EQ(after->left(), empty_value);
  EXPECT_EQ(loop_depth, 0);
  EXPECT_EQ(current_frame, nullptr);
}

TEST_F(CallTest, next_and_exit_inside_expressions_unwind_everything) {
  // function nx(a, l) { l[1] = 1; while (1) { next } }, called inside an expression in a loop.
  define("nx", 2,
         stmts({assign(sub(param(1), num(1)), num(1)), tree(NK_WHILE, num(1), tree(NK_NEXT))}));
  Node* y = var("y");
  Node* after = var("after");
  Node* body = loop(NK_FOR, assign(y, tree(NK_ADD, num(1), call("nx", {str("arg")}))), nullptr,
                    nullptr, nullptr);
  Node* rules = list({rule(nullptr, stmts({body, assign(after, num(1))})),
                      rule(nullptr, assign(after, num(2)))},
                     NK_RULE_LIST);
  long before = nodes_in_use;
  EXPECT_EQ(run_rules(rules), FLOW_NORMAL);
  EXPECT_EQ(after->left(), empty_value);
  EXPECT_EQ(y->left(), empty_value);
  EXPECT_EQ(loop_depth, 0);
  EXPECT_EQ(current_frame, nullptr);
  EXPECT_EQ(nodes_in_use, before);
  // Later loops and breaks behave normally.
  Node* i = var("i");
  run(tree(NK_WHILE, num(1),
               tree(NK_IF, tree(NK_GREATER, tree(NK_PREINCREMENT, i), num(2)),
                    tree(NK_IF_BRANCHES, tree(NK_BREAK), nullptr))));
  EXPECT_EQ(evaluate_number(i), 3);
  // exit from a pattern's function call ends the list with the exit code.
  define("ex", 0, tree(NK_EXIT, num(4)));
  EXPECT_EQ(run_rules(rule(call("ex", {}), assign(after, num(3)))), FLOW_EXIT);
  EXPECT_EQ(exit_status, 4);
  EXPECT_EQ(after->left(), empty_value);
}

class HookTest : public InterpTest {};

TEST_F(HookTest, ignorecase_string_and_number_rule) {
  struct Row {
    const char* name;
    Node* value;
    int folds;
  };
  const Row rows[] = {{"string 0", str("0"), 1},  {"number 0", num(0), 0},
                      {"number 2", num(2), 1},    {"empty string", str(""), 0},
                      {"input 0", input("0"), 1}, {"string a", str("a"), 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ignore_case = -1;
    evaluate_number(assign(IGNORECASE_node, r.value));
    EXPECT_EQ(ignore_case, r.folds);
  }
  // In compatibility mode it has no effect, and lint says so once.
  flag_traditional = 1;
  testing::internal::CaptureStderr();
  evaluate_number(assign(IGNORECASE_node, num(1)));
  evaluate_number(assign(IGNORECASE_node, num(1)));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "zelk: warning: IGNORECASE not supported in compatibility mode\n");
  EXPECT_EQ(ignore_case, 0);
  flag_traditional = 0;
  evaluate_number(assign(IGNORECASE_node, num(0)));
}

TEST_F(HookTest, counters_follow_assignments_and_reads) {
  Node* nr = NR_node;
  evaluate_number(assign(nr, num(10)));
  EXPECT_EQ(record_number, 10);
  record_number = 42;
  EXPECT_EQ(evaluate_number(nr), 42);
  // A string value sets the counter from its number.
  evaluate_number(assign(FNR_node, input("7")));
  EXPECT_EQ(file_record_number, 7);
  evaluate_number(tree(NK_POSTINCREMENT, FNR_node));
  EXPECT_EQ(file_record_number, 8);
  record_number = 0;
  file_record_number = 0;
}

TEST_F(HookTest, output_separators_and_formats) {
  evaluate_number(assign(OFS_node, num(12)));
  EXPECT_EQ(std::string(ofs_text, ofs_length), "12");
  evaluate_number(assign(ORS_node, str("\r\n")));
  EXPECT_EQ(std::string(ors_text, ors_length), "\r\n");
  evaluate_number(assign(OFS_node, str(" ")));
  evaluate_number(assign(ORS_node, str("\n")));
  int before = convfmt_index;
  evaluate_number(assign(CONVFMT_node, str("%.2f")));
  EXPECT_STREQ(convfmt_text, "%.2f");
  EXPECT_EQ(eval_text(concat({num(3.14159), str("")})), "3.14");
  int two = convfmt_index;
  evaluate_number(assign(CONVFMT_node, str("%.6g")));
  EXPECT_EQ(convfmt_index, before);
  evaluate_number(assign(CONVFMT_node, str("%.2f")));
  EXPECT_EQ(convfmt_index, two);  // a format used before keeps its entry
  evaluate_number(assign(CONVFMT_node, str("%.6g")));
}

}  // namespace
}  // namespace zelk
