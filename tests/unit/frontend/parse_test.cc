// Parser tests: each program is parsed from a command-line text and its tree compared as a
// fully parenthesised dump, so precedence, grouping, list shapes and rewrites are checked
// directly.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "common/msg.h"
#include "frontend/frontend.h"
#include "frontend/lexer.h"
#include "frontend/symtab.h"
#include "regex/re.h"
#include "support/test_env.h"
#include "unit/frontend/capture.h"
#include "values/run_state.h"

namespace zelk {
namespace {

// Parses small programs and compares the resulting trees, symbol table entries and messages with
// what is expected. prepare() has to come before each parse: it resets the values and the symbol
// table and fills this array, which srcfiles then points at. parse() leaves its result in the
// globals begin_block, main_rules and end_block and in the symbol table, so tests can go on
// inspecting nodes after program_dump() returns, until the next prepare(). action_dump() and
// check_actions() narrow this to the action of a single BEGIN rule. The random test parses in
// child processes, where an exit on a bad program does no harm to the test run.
SourceEntry test_sources[4];

// Enters a special variable of `kind` named `name`, as start-up does.
void enter_special(const char* name, NodeKind kind) {
  Node* n = take_node();
  n->kind = kind;
  n->flags = FL_SCALAR;
  n->left() = empty_value;
  n->right() = nullptr;
  enter_symbol(name, n);
}

// A parsed tree lives until exit, as in a run: the tests keep every one reachable so that the
// leak check does not depend on how the pool's blocks happen to be shared. Never destroyed:
// the leak check runs after the static destructors.
std::vector<Node*>* const kept_trees = new std::vector<Node*>;

// The roots are copied out after each parse because the next one puts its own program in the same
// three globals.
void parse_and_keep() {
  parse();
  kept_trees->insert(kept_trees->end(), {begin_block, main_rules, end_block});
}

// `count` must be from 1 to 4, the size of test_sources.
void prepare(const char* const* texts, int count) {
  init_test_values();
  regexp_syntax_setup();
  clear_symbol_table();
  // Entered after the table is cleared, which would drop them. Without these entries the names
  // would become plain NK_VAR nodes at their first mention.
  enter_special("FS", NK_FS);
  enter_special("NR", NK_NR);
  enter_special("NF", NK_NF);
  for (int i = 0; i < count; i++) test_sources[i] = {SOURCE_TEXT, texts[i]};
  srcfiles = test_sources;
  // source_count holds the index of the last source, so one text gives 0 and two give 1.
  source_count = count - 1;
}

// The dump of the whole parsed program.
std::string program_dump(const char* text) {
  // The address of the parameter serves as an array of one text; prepare() reads the array only
  // during the call.
  prepare(&text, 1);
  parse_and_keep();
  return capture(dump_program);
}

// The dump of the action of `BEGIN { text }`.
std::string action_dump(const std::string& text) {
  // Static, so the characters stay in place after the return, until the next call replaces them.
  static std::string program;
  program = "BEGIN { " + text + " }";
  const char* p = program.c_str();
  prepare(&p, 1);
  parse_and_keep();
  EXPECT_NE(begin_block, nullptr);
  // A lone BEGIN rule is begin_block itself, with the action on its right; several rules would
  // make it a list. capture() takes a plain function pointer, so the lambda can capture nothing
  // and reads the global instead.
  return capture([](FILE* out) { dump_tree(begin_block->right(), out); });
}

struct Row {
  const char* text;
  const char* dump;
};

// Each row's text as the action of a BEGIN rule must dump as the row says.
template <size_t N>
void check_actions(const Row (&rows)[N]) {
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(action_dump(r.text), r.dump);
  }
}

// Parentheses in the dump show the grouping: `2^3^2` is 2 ^ 9 = 512 and not 8 ^ 2 = 64, and `-2^2`
// negates the power, giving -4. `$` binds tighter than `++`, `^` and binary minus, so `$i++`
// increments the field and `$NF-1` subtracts from its value.
TEST(parse_test, precedence_and_grouping) {
  // `re(...)` in a dump marks an operand used as a pattern that is not a regexp literal; a literal
  // prints bare, as in `/b/`. Minus before a number is folded into the constant (`2 * -3`), but
  // minus before a power stays an operation.
  const Row rows[] = {
      {"x = a ? b : c ? d : e", "(x = (a ? b : (c ? d : e)))"},
      {"x = a || b && c || d", "(x = ((a || (b && c)) || d))"},
      {"x = k in a in b", "(x = ((k in a) in b))"},
      {"x = a < b ~ c", "(x = ((a < b) ~ re(c)))"},
      {"x = a ~ b < c", "(x = (a ~ re((b < c))))"},
      {"x = 2^3^2", "(x = (2 ^ (3 ^ 2)))"},
      {"x = -2^2", "(x = (-(2 ^ 2)))"},
      {"x = !a^b", "(x = (!(a ^ b)))"},
      {"x = !a + b", "(x = ((!a) + b))"},
      {"x = -a * b", "(x = ((-a) * b))"},
      {"x = 2 * -3", "(x = (2 * -3))"},
      {"x = 2 ^ -3 ^ 2", "(x = (2 ^ (-(3 ^ 2))))"},
      {"x = a - b - c", "(x = ((a - b) - c))"},
      {"x = a + b * c % d", "(x = (a + ((b * c) % d)))"},
      {"x = a + b c * d", "(x = ((a + b) (c * d)))"},
      {"x = a b c", "(x = ((a b) c))"},
      {"x = $i++", "(x = ($i++))"},
      {"x = $x^2", "(x = ($x ^ 2))"},
      {"x = $NF-1", "(x = ($NF - 1))"},
      {"x = $-1", "(x = $-1)"},
      {"x = $$0", "(x = $$0)"},
      {"x = -x^2", "(x = (-(x ^ 2)))"},
      {"x = -x++", "(x = (-(x++)))"},
      {"x = a ++b", "(x = ((a++) b))"},
      {"a = b = c", "(a = (b = c))"},
      {"x = a && b = c", "(x = (a && (b = c)))"},
      {"x = a ? b : c = d", "(x = (a ? b : (c = d)))"},
      {"x = a < b = c", "(x = (a < (b = c)))"},
      {"x = y ~ z", "(x = (y ~ re(z)))"},
      {"x = k in a b", "(x = ((k in a) b))"},
      {"x = (i, j) in a", "(x = ((i, j) in a))"},
      {"x = (i) in a", "(x = (i in a))"},
      {"x = a[i, j] a[k]", "(x = (a[i, j] a[k]))"},
      {"x = f (y)", "(x = (f y))"},
      {"x += 1; x -= 2; x *= 3; x %= 4; x ^= 5; x **= 6",
       "{ (x += 1); (x -= 2); (x *= 3); (x %= 4); (x ^= 5); (x ^= 6) }"},
      {"x = 2 ** 3 ** 2", "(x = (2 ^ (3 ^ 2)))"},
  };
  check_actions(rows);
}

// A call that follows an unparenthesised comparison or match is joined to the whole comparison: `a
// < b f(s)` is `(a < b) f(s)`, whereas a plain name or string joins the right operand, as in `a <
// (b c)`. `&&`, `?:` and `=` do not behave this way, and in `c && a < b f(s)` only the comparison
// inside the `&&` is affected.
TEST(parse_test, calls_after_comparisons_and_matches) {
  const Row rows[] = {
      {"x = a < b length(s)", "(x = ((a < b) length(s)))"},
      {"x = a < b f(s)", "(x = ((a < b) f(s)))"},
      {"x = a == b substr(s, 1)", "(x = ((a == b) substr(s, 1)))"},
      {"x = a ~ b f(s)", "(x = ((a ~ re(b)) f(s)))"},
      {"x = a < b c", "(x = (a < (b c)))"},
      {"x = a < b \"s\"", "(x = (a < (b \"s\")))"},
      {"x = a < b c f(s)", "(x = ((a < (b c)) f(s)))"},
      {"x = a < b f(s) < c", "(x = (((a < b) f(s)) < c))"},
      {"x = a && b f(s)", "(x = (a && (b f(s))))"},
      {"x = a ? b : c f(s)", "(x = (a ? b : (c f(s))))"},
      {"x = a = b f(s)", "(x = (a = (b f(s))))"},
      {"x = a b f(s)", "(x = ((a b) f(s)))"},
      {"x = c && a < b f(s)", "(x = (c && ((a < b) f(s))))"},
  };
  check_actions(rows);
}

// The command before `| getline` takes in a whole concatenation, while the file after `getline <`
// is a single operand, so `getline < "a" "b"` reads from "a" and appends "b" to the result. After
// `cmd | getline`, a `<` is a comparison, since the input already comes from the command.
TEST(parse_test, getline_grouping) {
  const Row rows[] = {
      {"\"a\" \"b\" | getline", "((\"a\" \"b\") | getline)"},
      {"x = cmd | getline > 0", "(x = ((cmd | getline) > 0))"},
      {"cmd | getline | getline", "((cmd | getline) | getline)"},
      {"x = cmd | getline < y", "(x = ((cmd | getline) < y))"},
      {"cmd | getline line", "(cmd | getline line)"},
      {"cmd | getline $2", "(cmd | getline $2)"},
      {"x = getline < \"a\" \"b\"", "(x = ((getline < \"a\") \"b\"))"},
      {"x = getline y z", "(x = ((getline y) z))"},
      {"getline a[1] < f", "(getline a[1] < f)"},
      {"x = a && cmd | getline", "(x = (a && (cmd | getline)))"},
      {"while ((getline line < f) > 0) n++", "while (((getline line < f) > 0)) (n++)"},
  };
  check_actions(rows);
}

// An unparenthesised `>` in print is a redirection, even after an assignment (`print x = 1 >
// "f"`); inside parentheses it compares. A parenthesised group is the item list only if nothing is
// joined to it: `print (a)(b)` prints one concatenated item. A slash after an operand divides, so
// `$1 /x/ 2` is two divisions, while `print /x/` starts a regexp.
TEST(parse_test, print_items_and_redirections) {
  const Row rows[] = {
      {"print a > b c", "print(a) > (b c)"},
      {"print (a, b) > \"f\"", "print(a, b) > \"f\""},
      {"print (a)(b)", "print((a b))"},
      {"print (a) b, c", "print((a b), c)"},
      {"print (a)", "print(a)"},
      {"print (a) > \"f\"", "print(a) > \"f\""},
      {"print (a > b)", "print((a > b))"},
      {"print (a, b > c)", "print(a, (b > c))"},
      {"print > \"out\"", "print($0) > \"out\""},
      {"print", "print($0)"},
      {"printf \"%d\", 1 >> \"f\"", "printf(\"%d\", 1) >> \"f\""},
      {"printf(\"x\") | \"cat\"", "printf(\"x\") | \"cat\""},
      {"print a, b | \"sort\"", "print(a, b) | \"sort\""},
      {"print a == b, c ~ d", "print((a == b), (c ~ re(d)))"},
      {"print a, k in arr, x ? y : z", "print(a, (k in arr), (x ? y : z))"},
      {"print x = 1 > \"f\"", "print((x = 1)) > \"f\""},
      {"print $1 /x/ 2", "print((($1 / x) / 2))"},
      {"print /x/", "print(/x/)"},
      {"print !/x/, 1", "print(($0 !~ /x/), 1)"},
      {"print getline < \"f\"", "print((getline < \"f\"))"},
      {"print a,\n b", "print(a, b)"},
  };
  check_actions(rows);
}

// Signs fold into numbers but not into strings: `- -5` becomes 5, while `+"5"` becomes `0 + "5"`.
// `\101` is octal for 65, the letter A. In a regexp, a slash within brackets does not end it, and
// a `]` that comes first, or right after `^`, is a member of the set rather than its end.
TEST(parse_test, constants_unary_and_regexps) {
  const Row rows[] = {
      {"x = -5", "(x = -5)"},
      {"x = - -5", "(x = 5)"},
      {"x = -\"5\"", "(x = (-\"5\"))"},
      {"x = +\"5\"", "(x = (0 + \"5\"))"},
      {"x = 1.2.3", "(x = (1.2 0.3))"},
      {"x = 1e5.5", "(x = 100000)"},
      {"x = 1e+x", "(x = (1 x))"},
      {"x = .5e-1", "(x = 0.05)"},
      {"x = \"a\\\"b\"", "(x = \"a\\\"b\")"},
      {"x = \"a\\\nb\"", "(x = \"ab\")"},
      {"x = \"\\t\\101\"", "(x = \"\\tA\")"},
      {"x ~ /=/", "(x ~ /=/)"},
      {"x = /[/]/", "(x = /[/]/)"},
      {"x = /[[:alpha:]/]/", "(x = /[[:alpha:]/]/)"},
      {"x = /a\\/b/", "(x = /a\\/b/)"},
      {"x = /[]/]/", "(x = /[]/]/)"},
      {"x = /[^]/]/", "(x = /[^]/]/)"},
      {"x = !/re/", "(x = ($0 !~ /re/))"},
      {"x = /a/ ~ b", "(x = (/a/ ~ re(b)))"},
      {"x = a ~ /b/ && c !~ \"d\"", "(x = ((a ~ /b/) && (c !~ re(\"d\"))))"},
      {"a = 6; a /= 2", "{ (a = 6); (a /= 2) }"},
      {"a[1] /= 2", "(a[1] /= 2)"},
      {"$1 /= 2", "($1 /= 2)"},
  };
  check_actions(rows);
}

// The parser fills in omitted arguments, so the tree carries them: `$0` for length, sub and
// gensub, and FS for split. Pattern arguments that are not regexp literals get the `re(...)` form.
// A space before the parenthesis is fine for a builtin like substr, unlike a call to a user
// function.
TEST(parse_test, builtin_rewrites) {
  const Row rows[] = {
      {"x = length", "(x = length($0))"},
      {"x = length()", "(x = length($0))"},
      {"x = length(s) length", "(x = (length(s) length($0)))"},
      {"sub(/a/, \"b\")", "sub(/a/, \"b\", $0)"},
      {"gsub(\"a\", \"b\", s)", "gsub(re(\"a\"), \"b\", s)"},
      {"x = gensub(/a/, \"b\", \"g\")", "(x = gensub(/a/, \"b\", \"g\", $0))"},
      {"x = gensub(r, \"b\", \"g\", s)", "(x = gensub(re(r), \"b\", \"g\", s))"},
      {"x = match(s, \"x\")", "(x = match(s, re(\"x\")))"},
      {"x = split(s, a)", "(x = split(s, a, re:fs(FS)))"},
      {"x = split(s, a, \",\")", "(x = split(s, a, re(\",\")))"},
      {"x = split(s, a, /,/)", "(x = split(s, a, /,/))"},
      {"x = substr (s, 2)", "(x = substr(s, 2))"},
      {"x = sprintf()", "(x = sprintf())"},
  };
  check_actions(rows);
}

TEST(parse_test, statements) {
  const Row rows[] = {
      {"{ a; b } c", "{ a; b; c }"},
      {"a; { b; c }", "{ a; { b; c } }"},
      {"; ;", "{ <empty>; <empty> }"},
      {"if (a) if (b) x; else y", "if (a) if (b) x else y"},
      {"if (a) { x } else if (b) y\n else z", "if (a) x else if (b) y else z"},
      {"if (a)\n\n x", "if (a) x"},
      {"while (x) ;", "while (x) <empty>"},
      {"do x++; while (x < 3)", "do (x++) while ((x < 3))"},
      {"do\n { x++ }\n while (x)\n", "do (x++) while (x)"},
      {"for (k in a) print k", "for (k in a) print(k)"},
      {"for (;;) break", "for (<none>; <none>; <none>) break"},
      {"for (i = 0; i < n; i++) continue", "for ((i = 0); (i < n); (i++)) continue"},
      {"for (k = 0;; k++) exit 1", "for ((k = 0); <none>; (k++)) exit 1"},
      {"for (x /= 2; x; ) exit", "for ((x /= 2); x; <none>) exit"},
      {"delete a; delete b[1, 2]; delete c[k]", "{ delete a; delete b[1, 2]; delete c[k] }"},
      {"exit x + 1", "exit (x + 1)"},
      {"x = 1 &&\n# comment\n\n y", "(x = (1 && y))"},
      {"x = a ?\n b :\n c", "(x = (a ? b : c))"},
      {"x = f(a,\n b)", "(x = f(a, b))"},
      {"x = 1 \\\n + 2", "(x = (1 + 2))"},
      {"x = 1 # trailing comment\n", "(x = 1)"},
  };
  check_actions(rows);
}

TEST(parse_test, rules_and_patterns) {
  const Row rows[] = {
      {"{ print 1 }", "rules: rule(<none>, print(1))\n"},
      {"{ }", "rules: rule(<none>, <none>)\n"},
      {"{ ; }", "rules: rule(<none>, <none>)\n"},
      {"x\n{ print }", "rules: rule(x, print($0)); rule(<none>, print($0))\n"},
      {"x; y", "rules: rule(x, print($0)); rule(y, print($0))\n"},
      {"NR == 1, /x/ { n++ }", "rules: rule(range((NR == 1), /x/), (n++))\n"},
      {"/a/,/b/", "rules: rule(range(/a/, /b/), print($0))\n"},
      {"BEGIN { a } BEGIN { b }; END { c }\n\n",
       "BEGIN: rule(<none>, a); rule(<none>, b)\nEND: rule(<none>, c)\n"},
      {"\n\nBEGIN { x = 1 }\n\n{ y }\n", "BEGIN: rule(<none>, (x = 1))\nrules: rule(<none>, y)\n"},
      {"$1 > 2 { print }\n$1 < 2", "rules: rule(($1 > 2), print($0)); rule(($1 < 2), print($0))\n"},
      {"", ""},
      {"\n\n", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(program_dump(r.text), r.dump);
  }
}

TEST(parse_test, functions_and_parameters) {
  // Called for its effect on the symbol table; the returned dump is not used. Functions do not
  // appear in the program dump, so they are looked up by name.
  program_dump("function f(a, b) { x = a b; return g(b) } BEGIN { f(1) }");
  EXPECT_EQ(capture([](FILE* out) { dump_tree(find_symbol("f"), out); }),
            "function f(param#0, param#1) { (x = (param#0 param#1)); return g(param#1) }");
  Node* f = find_symbol("f");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->kind, NK_FUNCTION);
  // Here param_index() gives the number of parameters, 2 for `(a, b)`, not a position.
  EXPECT_EQ(f->left()->param_index(), 2);
  // The parameters are gone from the table; the global x is there.
  EXPECT_EQ(find_symbol("a"), nullptr);
  // x is mentioned only inside the function, yet it is not a parameter, so it is entered as a
  // global variable.
  EXPECT_EQ(find_symbol("x")->kind, NK_VAR);

  program_dump("function g() { } BEGIN { g() }");
  // An empty body is parsed as a bare return, so there is still a statement to dump.
  EXPECT_EQ(capture([](FILE* out) { dump_tree(find_symbol("g"), out); }), "function g() return");

  // A parameter hides the global of the same name while the body is parsed.
  program_dump("function h(x) { x = 1 } BEGIN { x = 2; h(); print x }");
  EXPECT_EQ(capture([](FILE* out) { dump_tree(find_symbol("h"), out); }),
            "function h(param#0) (param#0 = 1)");
  // The same name outside the function still means the global: it prints as x here and as param#0
  // in the body.
  EXPECT_EQ(capture(dump_program), "BEGIN: rule(<none>, { (x = 2); h(); print(x) })\n");

  // A parameter named like its function is the parameter inside the body.
  program_dump("function f(f) { return f + 1 }");
  EXPECT_EQ(capture([](FILE* out) { dump_tree(find_symbol("f"), out); }),
            "function f(param#0) return (param#0 + 1)");
}

// 200000 parameters: comparing every pair would take minutes.
TEST(parse_test, duplicate_parameters_found_without_pairwise_comparison) {
  std::string text = "function f(";
  // Makes p0 to p199999, so the p7 added below is parameter 200001 and repeats the one numbered 8,
  // as the message counts from one. Checking each pair would take about twenty billion
  // comparisons.
  for (int i = 0; i < 200000; i++) text += "p" + std::to_string(i) + ", ";
  text += "p7, q) { }";
  const char* p = text.c_str();
  prepare(&p, 1);
  // The expected message starts with this name.
  program_name = "zelk";
  struct timespec start, end;
  clock_gettime(CLOCK_MONOTONIC, &start);
  // Capturing has to begin before the parse that prints the message, and GetCapturedStderr() ends
  // it.
  testing::internal::CaptureStderr();
  parse_and_keep();
  std::string messages = testing::internal::GetCapturedStderr();
  clock_gettime(CLOCK_MONOTONIC, &end);
  EXPECT_EQ(messages,
            "zelk: cmd. line:1: error: function `f': parameter #200001, `p7', duplicates "
            "parameter #8\n");
  // A duplicate parameter is counted as an error, and parse() still returns to its caller.
  EXPECT_EQ(error_count, 1);
  // Only whole seconds are compared, so the difference can be off by nearly one; the wide limit
  // makes that irrelevant.
  EXPECT_LT(end.tv_sec - start.tv_sec, 10);
}

TEST(parse_test, first_mention_decides_array_or_variable) {
  // a, b and c are first seen in places that need an array: a subscript, the `in` of a loop and
  // delete. d is assigned first, and its later use as a subscript of e leaves it a variable.
  program_dump("BEGIN { a[1]; for (k in b) x; delete c; d = 1; e[d] }");
  EXPECT_EQ(find_symbol("a")->kind, NK_ARRAY);
  EXPECT_EQ(find_symbol("b")->kind, NK_ARRAY);
  EXPECT_EQ(find_symbol("c")->kind, NK_ARRAY);
  EXPECT_EQ(find_symbol("d")->kind, NK_VAR);
  EXPECT_EQ(find_symbol("k")->kind, NK_VAR);
  // The loop variable and array are entered when the loop is complete, after its body.
  program_dump("BEGIN { for (k in a) k[1] }");
  // The subscript in the body is parsed first, so k is already an array when the loop enters its
  // variable.
  EXPECT_EQ(find_symbol("k")->kind, NK_ARRAY);
}

TEST(parse_test, sources_in_order_with_lines_per_source) {
  const char* texts[] = {"BEGIN { x = 1 }", "BEGIN {\n\n y = 2\n}"};
  prepare(texts, 2);
  parse_and_keep();
  EXPECT_EQ(capture(dump_program), "BEGIN: rule(<none>, (x = 1)); rule(<none>, (y = 2))\n");
  // With two BEGIN rules, begin_block is a list: right() steps to the second entry, left() takes
  // its rule and the last right() takes the action.
  Node* second = begin_block->right()->left()->right();
  EXPECT_EQ(second->kind, NK_ASSIGN);
  EXPECT_EQ(second->source_line(), 3);
}

TEST(parse_test, environ_built_only_when_mentioned) {
  // Neither the lower-case name nor the longer one may count as a mention of ENVIRON.
  program_dump("BEGIN { environ = 1; ENVIRONS = 2 }");
  EXPECT_FALSE(environ_loaded);
  EXPECT_EQ(find_symbol("ENVIRON"), nullptr);
  program_dump("BEGIN { x = ENVIRON[\"HOME\"] }");
  EXPECT_TRUE(environ_loaded);
  ASSERT_NE(find_symbol("ENVIRON"), nullptr);
}

// Statement lines: every statement takes the line of its last token, also when blank lines
// follow it.
TEST(parse_test, source_lines_of_statements) {
  program_dump("BEGIN {\n x = 1\n print x\n\n\n y = 2; z = 3\n}");
  Node* list = begin_block->right();
  // An ASSERT, because the walk below relies on list nodes, with a statement on the left and the
  // next node on the right.
  ASSERT_EQ(list->kind, NK_STATEMENT_LIST);
  int lines[4];
  int i = 0;
  // The bound keeps a longer list than expected from writing past `lines`.
  for (Node* c = list; c != nullptr && i < 4; c = c->right()) lines[i++] = c->left()->source_line();
  // Stops the test when there are fewer than four statements, since the remaining entries of
  // `lines` would be unset.
  ASSERT_EQ(i, 4);
  EXPECT_EQ(lines[0], 2);  // x = 1
  EXPECT_EQ(lines[1], 3);  // print x, not the line of the `y` read after the blank lines
  EXPECT_EQ(lines[2], 6);  // y = 2
  EXPECT_EQ(lines[3], 6);  // z = 3, before the newline ahead of `}`
}

// Random programs, from token soup and from raw bytes, either parse or end with a diagnostic
// and status 1 or 2: never a crash, a sanitizer report or an internal error.
TEST(parse_test, random_programs_end_cleanly) {
  // Besides whole tokens there are broken ones, such as a string left open after a backslash, an
  // exponent without digits and a byte that is not valid UTF-8 alone. They are joined without
  // spaces, so neighbours can fuse: `x` and `1` make the name x1.
  static const char* const pieces[] = {
      "BEGIN",  "END",     "{",     "}",        "(",     ")",      "[",        "]",      ";",
      "\n",     "x",       "a",     "f(",       "$",     "+",      "-",        "*",      "/",
      "%",      "^",       "**",    "!",        "~",     "!~",     "<",        ">",      "<=",
      "==",     ">>",      "|",     "&&",       "||",    "?",      ":",        ",",      "=",
      "/=",     "++",      "--",    "\"s\"",    "\"a\\", "/re/",   "/[/]/",    "1",      "1e+",
      ".5",     "getline", "print", "printf",   "if",    "else",   "while",    "do",     "for",
      "in",     "delete",  "next",  "nextfile", "exit",  "return", "function", "length", "substr(",
      "split(", "sub(",    "#c\n",  "\\\n",     " ",     "\t",     "extproc ", "[:",     "@",
      "\r",     "\xe9"};
  const size_t piece_count = sizeof pieces / sizeof pieces[0];
  // A fixed seed and a generator of its own give the same programs in each run, so a failure can
  // be repeated.
  unsigned seed = 12345;
  auto next = [&seed]() {
    // Unsigned arithmetic wraps on overflow by definition. The result uses bits 16 to 30, a number
    // from 0 to 32767.
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7fff;
  };
  // A child killed by a signal fails WIFEXITED, so a crash cannot pass for a diagnostic.
  auto ends_cleanly = [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) <= 2; };
  for (int sample = 0; sample < 120; sample++) {
    std::string text;
    // Samples 3, 7, 11 and so on up to 119 are raw bytes, 30 of the 120; the others are token
    // soup.
    if (sample % 4 == 3) {
      int n = 1 + next() % 400;
      // Bytes run from 1 to 255: a zero would cut the program short, as it is passed on as a C
      // string.
      for (int i = 0; i < n; i++) text += static_cast<char>(1 + next() % 255);
    } else {
      int n = 1 + next() % 200;
      for (int i = 0; i < n; i++) text += pieces[next() % piece_count];
    }
    // Puts the generated program in the failure output.
    SCOPED_TRACE(text);
    const char* p = text.c_str();
    // The statement runs in a child process, so an exit on a syntax error ends only that child and
    // its changed globals are lost with it. The `exit(0)` gives a parse that returns a clean
    // status too, as falling out of the block would fail the test. The last argument checks the
    // child's stderr, which also catches internal errors reported with status 1 or 2.
    EXPECT_EXIT(
        {
          prepare(&p, 1);
          parse();
          exit(0);
        },
        ends_cleanly,
        testing::Not(testing::AnyOf(testing::HasSubstr("Sanitizer"),
                                    testing::HasSubstr("runtime error"),
                                    testing::HasSubstr("internal error"))));
  }
}

}  // namespace
}  // namespace zelk
