// Set-up shared by the interpreter and array tests: the special variables the evaluator
// reads, and small builders for syntax trees of the shapes the parser makes.
#ifndef ZELK_TESTS_UNIT_INTERP_INTERP_FIXTURE_H_
#define ZELK_TESTS_UNIT_INTERP_INTERP_FIXTURE_H_

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/msg.h"
#include "interp/interp.h"
#include "support/test_env.h"
#include "values/convert.h"
#include "values/node.h"
#include "values/run_state.h"

namespace zelk {

namespace interp_test {

// Fills a node by hand instead of through tree(), as a special variable is flagged FL_SCALAR, not
// FL_OWNED. `value` goes into left() as passed, so callers hand over a freshly made node.
inline Node* special(NodeKind kind, const char* name, Node* value) {
  Node* v = take_node();
  v->kind = kind;
  v->flags = FL_SCALAR;
  v->var_name = name;
  v->left() = value;
  v->right() = nullptr;
  v->source_file() = nullptr;
  v->source_line() = 0;
  return v;
}

inline Node* tree(NodeKind kind, Node* left = nullptr, Node* right = nullptr) {
  Node* n = take_node();
  n->kind = kind;
  n->flags = FL_OWNED;
  n->traits = 0;
  n->left() = left;
  n->call_target() = nullptr;
  n->right() = right;
  n->source_file() = nullptr;
  n->source_line() = 1;
  n->var_name = nullptr;
  return n;
}

// Program constants, as the lexer makes them.
inline Node* num(double x) {
  Node* n = new_number(x, FL_NUM_STORED);
  n->flags |= FL_PERMANENT;
  return n;
}
inline Node* str(const std::string& s) {
  Node* n = make_str_node(s.data(), s.size(), 0);
  n->flags |= FL_PERMANENT;
  return n;
}
// Input text that may look numeric (a field, a getline target).
inline Node* input(const std::string& s) {
  Node* n = make_str_node(s.data(), s.size(), 0);
  // Unlike str(), the node is not marked FL_PERMANENT; this flag is what lets " 10 " compare as
  // the number 10 instead of as text.
  n->flags |= FL_MAYBE_NUMBER;
  return n;
}

// A variable (NK_VAR holding empty_value, or an NK_ARRAY without a table) named `name`.
inline Node* var(const char* name, NodeKind kind = NK_VAR) {
  // left() starts as the shared empty_value node itself, so a test can compare pointers to check
  // that a variable was never assigned.
  Node* v = tree(kind, empty_value);
  v->var_name = name;
  if (kind == NK_ARRAY) {
    v->table() = nullptr;
    v->table_size() = 0;
    v->element_count() = 0;
  }
  return v;
}

// Chains the items through right() in the order given, each in the left() of its own node: {a, b}
// becomes kind(a, kind(b, null)). An empty vector gives nullptr.
inline Node* list(std::vector<Node*> items, NodeKind kind = NK_EXPRESSION_LIST) {
  Node* head = nullptr;
  Node** tail = &head;
  for (Node* it : items) {
    *tail = tree(kind, it);
    // right() yields a reference, so `tail` addresses the slot the next node goes into, and the
    // first item needs no special case.
    tail = &(*tail)->right();
  }
  return head;
}

// Nests to the left: {a, b, c} becomes ((a b) c). At least one part is required, and a single part
// comes back unwrapped.
inline Node* concat(std::vector<Node*> parts) {
  Node* n = parts[0];
  for (size_t i = 1; i < parts.size(); i++) n = tree(NK_CONCAT, n, parts[i]);
  return n;
}

inline Node* assign(Node* target, Node* value, NodeKind kind = NK_ASSIGN) {
  return tree(kind, target, value);
}

inline Node* sub(Node* array, Node* subscript) { return tree(NK_SUBSCRIPT, array, subscript); }

// The body is the left child and the header the right one. For NK_FOR_IN, `init` carries the loop
// variable and `incr` the array, with `cond` null.
inline Node* loop(NodeKind kind, Node* body, Node* init, Node* cond, Node* incr) {
  Node* h = take_node();
  h->kind = NK_LOOP_HEADER;
  h->flags = 0;
  h->loop() = new LoopParts{init, cond, incr};
  return tree(kind, body, h);
}

// The string of a value; releases it when it is a temporary.
inline std::string text_of(Node* v) {
  // The conversion may return a different node, so the result replaces `v`; its bytes are copied
  // out before the release.
  v = to_string(v);
  std::string s(v->stptr(), v->str_len());
  release_if_temp(v);
  return s;
}

// The functions the tests have defined (NK_FUNCTION nodes), newest name last.
inline std::vector<Node*> functions;

// Prepares `n` with the functions defined so far, as a program's trees are before it runs.
inline void prepare(Node* n) { prepare_program(&n, 1, functions.data(), functions.size(), true); }

// execute, tree_eval, eval_condition and execute_rules of a prepared tree.
inline int run(Node* n) {
  prepare(n);
  return execute(n);
}
[[nodiscard]] inline Node* evaluate(Node* n) {
  prepare(n);
  return tree_eval(n, 0);
}
inline int condition(Node* n) {
  prepare(n);
  return eval_condition(n);
}
inline Flow run_rules(Node* n) {
  prepare(n);
  return execute_rules(n);
}

inline std::string eval_text(Node* n) { return text_of(evaluate(n)); }

inline double evaluate_number(Node* n) {
  Node* v = evaluate(n);
  double x = to_number(v);
  release_if_temp(v);
  return x;
}

}  // namespace interp_test

// The special variables are globals that outlive a single test. Apart from SUBSEP, their values
// carry over, so a test that assigns one should put it back.
class InterpTest : public testing::Test {
 protected:
  void SetUp() override {
    using interp_test::special;
    using interp_test::str;
    init_test_values();
    if (SUBSEP_node == nullptr) {
      SUBSEP_node = special(NK_VAR, "SUBSEP", make_str_node("\034", 1, 0));
    }
    if (CONVFMT_node == nullptr) {
      CONVFMT_node = special(NK_CONVFMT, "CONVFMT", make_str_node("%.6g", 4, 0));
    }
    if (IGNORECASE_node == nullptr) {
      IGNORECASE_node = special(NK_IGNORECASE, "IGNORECASE", new_number(0, FL_NUM_STORED));
    }
    if (NR_node == nullptr) NR_node = special(NK_NR, "NR", new_number(0, FL_NUM_STORED));
    if (FNR_node == nullptr) FNR_node = special(NK_FNR, "FNR", new_number(0, FL_NUM_STORED));
    if (OFS_node == nullptr) OFS_node = special(NK_OFS, "OFS", make_str_node(" ", 1, 0));
    if (ORS_node == nullptr) ORS_node = special(NK_ORS, "ORS", make_str_node("\n", 1, 0));
    if (FS_node == nullptr) FS_node = special(NK_FS, "FS", make_str_node(" ", 1, 0));
    if (RS_node == nullptr) RS_node = special(NK_RS, "RS", make_str_node("\n", 1, 0));
    if (NF_node == nullptr) NF_node = special(NK_NF, "NF", new_number(-1, FL_NUM_STORED));
    if (FIELDWIDTHS_node == nullptr) {
      FIELDWIDTHS_node = special(NK_FIELDWIDTHS, "FIELDWIDTHS", make_str_node("", 0, 0));
    }
    // Renewed for every test, directly in left() without evaluating an assignment; the old value
    // is released before its pointer is overwritten.
    release_node(SUBSEP_node->left());
    SUBSEP_node->left() = make_str_node("\034", 1, 0);
    // Some tests end with these modes still switched on, so each test must start by clearing them.
    flag_lint = 0;
    flag_traditional = 0;
    flag_posix = 0;
    ignore_case = 0;
    // An executed exit statement leaves both of these set, which would otherwise leak into the
    // next test.
    exiting = 0;
    exit_status = 0;
    loop_depth = 0;
    current_source_line = 0;
    current_source_file = nullptr;
  }
};

}  // namespace zelk

#endif  // ZELK_TESTS_UNIT_INTERP_INTERP_FIXTURE_H_
