// The parser: recursive descent over the awk grammar with precedence climbing for the binary
// operators, one token of lookahead, and tree nodes built at the moment the corresponding
// production is complete (after the same lookahead a shift-reduce parser would have read),
// so that the source lines stamped on nodes come out the same. Expr and ArithExpr are kept
// apart as in the grammar: assignments, getline, regexp literals and `(list) in` start only
// an Expr, and the operands of arithmetic operators and of concatenation are ArithExprs.
// Nesting is bounded by an estimate of the parse-stack entries in use.
#include "frontend/frontend.h"

#include <cstdlib>
#include <cstring>

#include "common/msg.h"
#include "frontend/lexer.h"
#include "frontend/symtab.h"
#include "regex/re.h"
#include "values/convert.h"

namespace zelk {

// Raised by a BEGIN or END without an action and by a parameter list that dup_parms rejects. The
// parse goes on after each of these, so one run can report several.
int error_count;
// Nonzero from the end of a function's parameter list until its closing brace has been read;
// parse_statement refuses `return` while it is 0.
int in_function_body;
// 0 only while the action of a BEGIN or END rule is parsed. In this parser it decides just the
// lint warnings for plain getline and plain print.
int record_io_allowed = 1;
// The list cell holding the name of the function whose body is being parsed, with its parameters
// chained behind it. Null outside a function body.
Node* function_being_parsed;

// Keeps the lint warning about plain `print' to one per parse.
static bool plain_print_warned;

// The lookahead token and its value; `queued` holds a token that was read and then put back
// behind a name (the `for (name in` decision).
static int tok;
// Belongs to `tok` and is replaced by the next advance(), so a name, row or kind that is needed
// later must be taken out first.
static TokenValue tokval;
static bool have_queued;
static int queued_tok;
static TokenValue queued_val;

// Nesting estimate in parse-stack entries, and the C stack at the start of the parse.
inline constexpr int PARSE_STACK_LIMIT = 10000;
// Sum of the weights of the DepthGuard objects now alive.
static int parse_depth;
// Address of a local variable in parse(), null when no parse is running. It is the zero point for
// measuring stack use.
static const char* stack_base;
// 6 << 20 is 6291456 bytes, or 6 MiB. It applies only while stack_limit is null.
inline constexpr size_t ORDINARY_STACK_BUDGET = size_t{6} << 20;

namespace {
// Placed at the points where the grammar recurses. The constructor adds its weight and then checks
// both the entry estimate and the real C stack, so deeply nested input ends in a syntax error and
// not in a stack overflow.
struct DepthGuard {
  int weight;
  explicit DepthGuard(int w) : weight(w) {
    parse_depth += w;
    // The stack is taken to grow downwards, so a lower frame address means deeper recursion. Both
    // tests below rely on this.
    const char* frame = static_cast<const char*>(__builtin_frame_address(0));
    bool stack_low;
    if (stack_limit != nullptr) {
      stack_low = frame < stack_limit;
    } else {
      // Yields 0 when there is no base or the frame is not below it; the subtraction would
      // otherwise wrap to a huge size_t and report an overflow.
      size_t used =
          stack_base != nullptr && frame < stack_base ? static_cast<size_t>(stack_base - frame) : 0;
      stack_low = used > ORDINARY_STACK_BUDGET;
    }
    if (parse_depth > PARSE_STACK_LIMIT || stack_low) report_syntax_error("parser stack overflow");
  }
  // Giving the weight back at scope exit makes parse_depth follow nesting and not program length:
  // a thousand statements side by side cost no more than one.
  ~DepthGuard() { parse_depth -= weight; }
  // A copy would subtract the same weight twice and let parse_depth drift below the true nesting.
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
};
}  // namespace

// Tree helpers.

// The line of the token just read; a newline token, plain or ending a comment, has already
// been counted.
static int token_line() {
  int line = current_source_line;
  if (token_pos != nullptr && text_pos != nullptr && token_pos >= text_start &&
      token_pos < text_end &&
      (*token_pos == '\n' || (*token_pos == '#' && last_token == TOK_NEWLINE)))
    line--;
  return line;
}

Node* new_tree_node(Node* left, NodeKind kind, Node* right) {
  Node* n = take_node();
  n->kind = kind;
  n->left() = left;
  n->right() = right;
  n->call_target() = nullptr;
  n->flags = FL_OWNED;
  n->traits = 0;
  n->var_name = nullptr;
  n->source_file() = current_source_file;
  n->source_line() = token_line();
  return n;
}

// A statement node stamped with `line`, the line its terminator was found on, so that a
// statement ending its line is not given the line of the token after its newlines.
static Node* statement_node(Node* left, NodeKind kind, Node* right, int line) {
  Node* n = new_tree_node(left, kind, right);
  // Replaces the line just stamped, which by now may belong to a token several lines further on.
  n->source_line() = line;
  return n;
}

// In a list cell the left link holds the item and the right link the next cell, null at the end.
Node* new_list_cell(Node* n) { return new_tree_node(n, NK_EXPRESSION_LIST, nullptr); }

// Walks from the head on each call, so it suits a single append; `list` must not be null. `cell`
// may itself be the head of a chain, as when parse_function hangs all parameters behind the name.
Node* append_to_list(Node* list, Node* cell) {
  Node* last = list;
  while (last->right() != nullptr) last = last->right();
  last->right() = cell;
  return list;
}

// Appends as append_to_list does, for a list whose last cell the caller keeps in *tail (null
// while unknown), so that building one list stays linear while other lists are built in
// between (the argument lists inside a long print list, the rules of a long program).
static void append_at_tail(Node* list, Node** tail, Node* cell) {
  if (*tail == nullptr) {
    *tail = list;
    while ((*tail)->right() != nullptr) *tail = (*tail)->right();
  }
  (*tail)->right() = cell;
  while (cell->right() != nullptr) cell = cell->right();
  *tail = cell;
}

// Builds the one-item list `$0`, used for a plain `print` and for a pattern that has no action.
Node* record_argument() {
  Node* field = new_tree_node(new_number(0, FL_NUM_STORED), NK_FIELD, nullptr);
  return new_list_cell(field);
}

static Node* new_regex_node() {
  Node* n = take_node();
  n->kind = NK_REGEX;
  n->flags = FL_OWNED;
  n->traits = 0;
  n->var_name = nullptr;
  n->left() = nullptr;
  n->compiled() = nullptr;
  n->pattern_source() = nullptr;
  n->use_count() = 1;
  n->regex_flags() = 0;
  return n;
}

// A regexp literal passes through unchanged and keeps its compiled form, as in `x ~ /ab/`. Any
// other expression is wrapped with compiled() left null, since its text is not known until the
// program runs.
Node* make_dynamic_regex(Node* expr) {
  if (expr != nullptr && expr->kind == NK_REGEX) return expr;
  Node* n = new_regex_node();
  n->pattern_source() = expr;
  return n;
}

Node* make_constant_regex(const char* text, size_t len) {
  Node* n = new_regex_node();
  n->pattern_source() = make_str_node(text, len, 0);
  n->pattern_source()->flags |= FL_PERMANENT;
  // Compiled during the parse, in contrast to make_dynamic_regex; RE_FLAG_CONSTANT below marks the
  // node as such.
  n->compiled() = make_regexp(text, len, false, true);
  n->regex_flags() = RE_FLAG_CONSTANT;
  return n;
}

Node* make_for_loop(Node* init, Node* cond, Node* incr) {
  auto* parts = static_cast<LoopParts*>(xmalloc(sizeof(LoopParts), "make_for_loop", "loop"));
  parts->init = init;
  parts->cond = cond;
  parts->incr = incr;
  Node* n = take_node();
  n->kind = NK_LOOP_HEADER;
  n->flags = FL_OWNED;
  n->traits = 0;
  n->var_name = nullptr;
  n->left() = nullptr;
  n->loop() = parts;
  n->source_file() = nullptr;
  n->source_line() = 0;
  return n;
}

// Tokens.

static void advance() {
  // A token put back by parse_for is handed out before the lexer runs again. The lexer's own
  // position is then already at that token, one ahead of the name in `tok`.
  if (have_queued) {
    have_queued = false;
    tok = queued_tok;
    tokval = queued_val;
    return;
  }
  tok = yylex();
  tokval = token_value;
}

[[noreturn]] static void parse_error() { report_syntax_error("parse error"); }

// Checks without consuming. Callers can still use tokval, or build a node on the current line,
// before they call advance().
static void expect(int t) {
  if (tok != t) parse_error();
}

// `Newlines` -> TOK_NEWLINE clears divide_assign_allowed before the next token is read.
static void consume_newline() {
  // Has to come before advance(), because that call runs the lexer, which would otherwise read the
  // next token under the old setting.
  divide_assign_allowed = 0;
  advance();
}

// `Semicolon` -> ';'.
static void consume_semicolon() {
  divide_assign_allowed = 0;
  advance();
}

// `OptNewlines`.
static void opt_newlines() {
  while (tok == TOK_NEWLINE) consume_newline();
}

// `StatementEnd` -> `Newlines` | `Semicolon` `OptNewlines`.
static void statement_end() {
  // Any other token is an error here, '}' included, so the token stream has to carry a newline or
  // ';' token before a closing brace.
  if (tok == TOK_NEWLINE) {
    opt_newlines();
  } else if (tok == ';') {
    consume_semicolon();
    opt_newlines();
  } else {
    parse_error();
  }
}

// Also decides whether another operand follows for concatenation. '+' and '-' are listed as unary
// signs, but after an arithmetic operand parse_arith_level has already taken them as binary
// operators: `"a" -1` subtracts and does not concatenate.
static bool starts_arith(int t) {
  switch (t) {
    case TOK_NAME:
    case TOK_FUNC_NAME:
    case TOK_BUILTIN:
    case TOK_LENGTH:
    case TOK_NUMBER:
    case TOK_STRING:
    case '$':
    case '(':
    case '!':
    case '-':
    case '+':
    case TOK_INCREMENT:
    case TOK_DECREMENT:
      return true;
    default:
      return false;
  }
}

static bool starts_expr(int t) { return starts_arith(t) || t == TOK_GETLINE || t == '/'; }

// Expressions.

enum ExprContext { CTX_EXPR, CTX_PRINT };

// `ctx` is handed down to operands, while parentheses and subscripts start again with CTX_EXPR.
// That is why `print (a > b)` compares but `print a > b` redirects.
static Node* parse_expr_level(int min_level, ExprContext ctx, bool call_ends, Node* seed);
static Node* parse_arith_level(int min_level, Node* seed, bool seed_is_lvalue = false);
static Node* parse_primary();
static Node* parse_lvalue();

static Node* parse_expr() { return parse_expr_level(0, CTX_EXPR, false, nullptr); }

// The rest of a list whose first cell is `list`: (`Comma` item) repeated. Returns `list`.
static Node* parse_list_rest(Node* list, Node* (*parse_item)()) {
  Node* tail = list;
  while (tok == ',') {
    advance();
    // Lets a list continue on the next line after a comma.
    opt_newlines();
    Node* e = parse_item();
    append_at_tail(list, &tail, new_list_cell(e));
  }
  return list;
}

// `ExprList` -> `Expr` | `ExprList` `Comma` `Expr`.
static Node* parse_expr_list() { return parse_list_rest(new_list_cell(parse_expr()), parse_expr); }

// `OptExprList` before ')'.
static Node* parse_opt_expr_list() { return tok == ')' ? nullptr : parse_expr_list(); }

// `RegexpLiteral` -> '/' [regexp mark] TOK_REGEXP '/'; the lookahead is the opening '/'.
static Node* parse_regexp_literal(bool lint_comment) {
  // Must be set before advance(), so that the lexer reads what follows the '/' as regexp text and
  // not as ordinary tokens.
  regexp_wanted = 1;
  advance();
  expect(TOK_REGEXP);
  size_t len = token_fill;
  // Copied now because tokstart and token_fill describe only the latest token, and the next
  // advance() reads the closing '/'.
  char* text = xstrndup(tokstart, len, "parse", "regexp");
  advance();
  expect('/');
  Node* re = make_constant_regex(text, len);
  if (lint_comment && flag_lint && len >= 1 && text[0] == '*' && text[len - 1] == '*')
    warning("regexp looks like a C comment, but is not");
  free(text);
  advance();
  return re;
}

// `OptLvalue` after getline.
static Node* parse_opt_lvalue() {
  if (tok == TOK_NAME || tok == '$') return parse_lvalue();
  return nullptr;
}

// `Expr` -> TOK_GETLINE `OptLvalue` `InputRedirection`; the lookahead is getline.
static Node* parse_simple_getline() {
  advance();
  Node* target = parse_opt_lvalue();
  Node* redirect = nullptr;
  if (tok == '<') {
    advance();
    // The file name is an ArithExpr, so concatenation is not part of it: `getline < "a" "b"` reads
    // from "a" and then joins the result with "b".
    Node* file = parse_arith_level(0, nullptr);
    redirect = new_tree_node(file, NK_REDIRECT_INPUT, nullptr);
  }
  if (flag_lint && record_io_allowed == 0 && redirect == nullptr)
    warning("non-redirected getline undefined inside BEGIN or END action");
  // A null left link means no variable was given, a null right link that there is no redirection.
  return new_tree_node(target, NK_GETLINE, redirect);
}

// The forms that only begin an Expr (or PrintExpr): assignment, getline, regexp literal,
// '!' regexp, and `(list) in name`; anything else is an ArithExpr.
static Node* parse_expr_start(ExprContext ctx) {
  switch (tok) {
    case TOK_NAME:
    case '$': {
      // An assignment and an ordinary operand both begin with an lvalue, so it is parsed first and
      // the token after it decides.
      Node* lv = parse_lvalue();
      if (tok == TOK_ASSIGN) {
        NodeKind kind = tokval.kind;
        divide_assign_allowed = 0;
        advance();
        // Parsing the value from level 0 makes assignment group to the right, as in `a = b = 1`,
        // and lets it take a whole conditional. It also means `x && y = 1` assigns to y, because
        // the right operand of && starts here too.
        Node* value = parse_expr_level(0, ctx, false, nullptr);
        if (ctx == CTX_EXPR && flag_lint && value->kind == NK_REGEX)
          warning("Regular expression on left of assignment.");
        return new_tree_node(lv, kind, value);
      }
      // The lvalue mark lets a following ++ or -- bind to it as a postfix operator.
      return parse_arith_level(0, lv, true);
    }
    case TOK_GETLINE:
      return parse_simple_getline();
    case '/':
      return parse_regexp_literal(ctx == CTX_EXPR);
    case '!': {
      advance();
      // `!/re/` is turned directly into `$0 !~ /re/`.
      if (tok == '/') {
        Node* re = parse_regexp_literal(false);
        Node* record = new_tree_node(new_number(0, FL_NUM_STORED), NK_FIELD, nullptr);
        return new_tree_node(record, NK_NO_MATCH, re);
      }
      DepthGuard guard(1);
      // Level 11 admits only '^' into the operand, so `!x + y` is `(!x) + y`. The finished node
      // then seeds the rest of the arithmetic below.
      Node* operand = parse_arith_level(11, nullptr);
      Node* n = new_tree_node(operand, NK_NOT, nullptr);
      return parse_arith_level(0, n);
    }
    case '(': {
      // In a print list the parenthesis is left to parse_primary, so the `(list) in name` form is
      // not recognised there.
      if (ctx == CTX_PRINT) break;
      DepthGuard guard(1);
      advance();
      Node* e = parse_expr();
      // A comma inside the parentheses can only mean `(i, j) in name`. Here the right link of
      // NK_IN_ARRAY is a list of cells; for a single subscript it is the bare expression.
      if (tok == ',') {
        Node* list = parse_list_rest(new_list_cell(e), parse_expr);
        expect(')');
        advance();
        expect(TOK_IN);
        advance();
        expect(TOK_NAME);
        Node* array = symbol_for_name(tokval.name, true, NK_ARRAY);
        Node* n = new_tree_node(array, NK_IN_ARRAY, list);
        advance();
        return n;
      }
      expect(')');
      advance();
      // The seed is not marked as an lvalue, so in `(x)++y` the ++ goes to y and the result is x
      // concatenated with `++y`.
      return parse_arith_level(0, e);
    }
    default:
      break;
  }
  if (!starts_arith(tok)) parse_error();
  return parse_arith_level(0, nullptr);
}

// Expr-level operators from `min_level` up: 1 ?:, 2 ||, 3 &&, 4 in, 5 ~ !~ (not
// associative), 6 comparisons and `| getline` (not associative), 7 concatenation. With
// `call_ends` (the right operand of a comparison or match) a call does not concatenate.
// `seed` is an already parsed Primary to start from.
static Node* parse_expr_level(int min_level, ExprContext ctx, bool call_ends, Node* seed) {
  // Each recursion for a right operand or a conditional branch passes here and adds 2 to the
  // estimate.
  DepthGuard guard(2);
  Node* left = seed != nullptr ? parse_arith_level(0, seed) : parse_expr_start(ctx);
  // Level of the operator applied last in this loop. It is how the operators that are not
  // associative are refused a second time: `a < b < c` finds last == 6 and is a syntax error.
  int last = 0;
  for (;;) {
    switch (tok) {
      case '?': {
        if (min_level > 1) return left;
        advance();
        // Both branches start at level 1, so conditionals nest to the right: `a ? b : c ? d : e`
        // is `a ? b : (c ? d : e)`.
        Node* yes = parse_expr_level(1, ctx, false, nullptr);
        expect(':');
        advance();
        Node* no = parse_expr_level(1, ctx, false, nullptr);
        left = new_tree_node(left, NK_COND_EXP, new_tree_node(yes, NK_IF_BRANCHES, no));
        last = 1;
        break;
      }
      case TOK_OR:
      case TOK_AND: {
        int level = tok == TOK_OR ? 2 : 3;
        if (min_level > level) return left;
        NodeKind kind = tok == TOK_OR ? NK_OR : NK_AND;
        advance();
        // Asking for one level higher makes the operator group to the left and lets the tighter
        // one go first: in `a || b && c` the right operand is `b && c`.
        Node* right = parse_expr_level(level + 1, ctx, false, nullptr);
        left = new_tree_node(left, kind, right);
        last = level;
        break;
      }
      case TOK_IN: {
        if (min_level > 4) return left;
        advance();
        expect(TOK_NAME);
        // Looked up before advance(), which replaces tokval.
        Node* array = symbol_for_name(tokval.name, true, NK_ARRAY);
        left = new_tree_node(array, NK_IN_ARRAY, left);
        advance();
        last = 4;
        break;
      }
      case TOK_MATCH: {
        if (min_level > 5) return left;
        if (last == 5) parse_error();
        NodeKind kind = tokval.kind;
        advance();
        // Level 6 lets the pattern include a comparison or a concatenation, but a further ~
        // returns to this loop and is rejected.
        Node* right = parse_expr_level(6, ctx, true, nullptr);
        if (ctx == CTX_EXPR && left->kind == NK_REGEX)
          warning("Regular expression on left of MATCH operator.");
        left = new_tree_node(left, kind, make_dynamic_regex(right));
        last = 5;
        break;
      }
      case '<':
      case '>':
      case TOK_COMPARE: {
        // Leaves '>' for parse_output_redirection. Comparisons that arrive as TOK_COMPARE are
        // still allowed in a print list.
        if (ctx == CTX_PRINT && tok != TOK_COMPARE) return left;
        if (min_level > 6) return left;
        if (last == 6) parse_error();
        bool compare = tok == TOK_COMPARE;
        NodeKind kind = tokval.kind;
        advance();
        // Level 7 takes in concatenation, so `a < b c` compares a with `b c`.
        Node* right = parse_expr_level(7, ctx, true, nullptr);
        if (compare && ctx == CTX_EXPR && flag_lint && right->kind == NK_REGEX)
          warning("Regular expression on left of comparison.");
        left = new_tree_node(left, kind, right);
        last = 6;
        break;
      }
      case '|': {
        // In a print list '|' starts an output pipe and is left to parse_output_redirection.
        if (ctx == CTX_PRINT || min_level > 6) return left;
        if (last == 6) parse_error();
        advance();
        expect(TOK_GETLINE);
        advance();
        Node* target = parse_opt_lvalue();
        // The command becomes the redirection and the variable the left link. Since concatenation
        // binds tighter, `"echo " x | getline` runs the joined string.
        left = new_tree_node(target, NK_GETLINE, new_tree_node(left, NK_REDIRECT_PIPE_IN, nullptr));
        // Cleared so that a comparison may follow, as in `"cmd" | getline > 0`.
        last = 0;
        break;
      }
      default: {
        if (!starts_arith(tok) || min_level > 7) return left;
        // In `a == b length(c)` the right operand stops at b; the outer loop then goes on and
        // concatenates `(a == b)` with `length(c)`.
        if (call_ends && (tok == TOK_FUNC_NAME || tok == TOK_BUILTIN || tok == TOK_LENGTH))
          return left;
        Node* right = parse_arith_level(0, nullptr);
        left = new_tree_node(left, NK_CONCAT, right);
        last = 7;
        break;
      }
    }
  }
}

// One operand of an arithmetic operator: a Primary, or `Lvalue ++` / `Lvalue --`.
static Node* parse_arith_operand() {
  // parse_lvalue takes a whole `$` form first, so `$i++` increments the field and not i.
  if (tok == TOK_NAME || tok == '$') {
    Node* lv = parse_lvalue();
    if (tok == TOK_INCREMENT || tok == TOK_DECREMENT) {
      Node* n =
          new_tree_node(lv, tok == TOK_INCREMENT ? NK_POSTINCREMENT : NK_POSTDECREMENT, nullptr);
      advance();
      return n;
    }
    return lv;
  }
  return parse_primary();
}

// Uses the same scale as parse_expr_level, whose operators end at 7. 0 means the token is not an
// arithmetic operator and ends the loop in parse_arith_level.
static int arith_level(int t) {
  switch (t) {
    case '+':
    case '-':
      return 8;
    case '*':
    case '/':
    case '%':
      return 9;
    case '^':
      return 11;
    default:
      return 0;
  }
}

// Called only for tokens to which arith_level gave a level, so the default case is '^'.
static NodeKind arith_kind(int t) {
  switch (t) {
    case '+':
      return NK_ADD;
    case '-':
      return NK_SUBTRACT;
    case '*':
      return NK_MULTIPLY;
    case '/':
      return NK_DIVIDE;
    case '%':
      return NK_MODULO;
    default:
      return NK_POWER;
  }
}

// ArithExpr operators from `min_level` up: 8 + -, 9 * / %, 11 ^ (right). `seed` is an
// already parsed operand: a Primary, or with `seed_is_lvalue` an Lvalue that may still take
// a postfix ++ or --.
static Node* parse_arith_level(int min_level, Node* seed, bool seed_is_lvalue) {
  Node* left;
  if (seed == nullptr) {
    left = parse_arith_operand();
  } else if (seed_is_lvalue && (tok == TOK_INCREMENT || tok == TOK_DECREMENT)) {
    left = new_tree_node(seed, tok == TOK_INCREMENT ? NK_POSTINCREMENT : NK_POSTDECREMENT, nullptr);
    advance();
  } else {
    left = seed;
  }
  for (;;) {
    int level = arith_level(tok);
    if (level == 0 || level < min_level) return left;
    NodeKind kind = arith_kind(tok);
    advance();
    // Lives for one pass of the loop, so a long chain such as a + b + c adds nothing lasting; only
    // nested right operands add up.
    DepthGuard guard(2);
    // '^' asks for its own level again and groups to the right: 2^3^2 is 2^9 = 512. The others ask
    // for one higher and group to the left: in 8-3-2 the first right operand is just 3, giving
    // (8-3)-2 = 3.
    Node* right = parse_arith_level(kind == NK_POWER ? 11 : level + 1, nullptr);
    left = new_tree_node(left, kind, right);
  }
}

// `Primary`.
static Node* parse_primary() {
  switch (tok) {
    case TOK_NUMBER:
    case TOK_STRING: {
      Node* n = tokval.node;
      advance();
      return n;
    }
    case '(': {
      DepthGuard guard(1);
      advance();
      // Uses parse_expr, so operators that end a print item are ordinary ones again inside
      // parentheses.
      Node* e = parse_expr();
      expect(')');
      advance();
      return e;
    }
    case TOK_BUILTIN:
    case TOK_LENGTH: {
      int row = tokval.row;
      bool is_length = tok == TOK_LENGTH;
      advance();
      if (tok == '(') {
        DepthGuard guard(2);
        advance();
        Node* args = parse_opt_expr_list();
        expect(')');
        Node* n = make_builtin_call(args, row);
        advance();
        return n;
      }
      // Only `length` may stand without parentheses; it then gets a null argument list.
      if (!is_length) parse_error();
      if (flag_lint) warning("call of `length' without parentheses is not portable");
      Node* n = make_builtin_call(nullptr, row);
      if (flag_posix) warning("call of `length' without parentheses is deprecated by POSIX");
      return n;
    }
    case TOK_FUNC_NAME: {
      DepthGuard guard(2);
      char* name = tokval.name;
      advance();
      expect('(');
      advance();
      Node* args = parse_opt_expr_list();
      expect(')');
      // Built while ')' is still the lookahead, so the call carries the line of its closing
      // parenthesis. The arguments are on the left, null if there are none, and the function's
      // name is on the right.
      Node* n = new_tree_node(args, NK_FUNC_CALL, make_str_node(name, strlen(name), 0));
      n->right()->flags |= FL_PERMANENT;
      func_use(name, FUNC_CALLED);
      check_call_arguments(args);
      free(name);
      advance();
      return n;
    }
    case TOK_INCREMENT:
    case TOK_DECREMENT: {
      NodeKind kind = tok == TOK_INCREMENT ? NK_PREINCREMENT : NK_PREDECREMENT;
      advance();
      Node* lv = parse_lvalue();
      return new_tree_node(lv, kind, nullptr);
    }
    case '!':
    case '-':
    case '+': {
      DepthGuard guard(1);
      int op = tok;
      advance();
      // '^' binds tighter than a sign, so `-2^2` is -(2^2) = -4.
      Node* operand = parse_arith_level(11, nullptr);
      if (op == '!') return new_tree_node(operand, NK_NOT, nullptr);
      // Unary plus becomes `0 + operand`, which forces a numeric result.
      if (op == '+') return new_tree_node(new_number(0, FL_NUM_STORED), NK_ADD, operand);
      // A numeric constant is negated in place, so `-3` is a single value node. A string constant
      // or any other operand gets an NK_NEGATE node.
      if (operand->kind == NK_VALUE && (operand->flags & FL_NUMBER)) {
        operand->num_value() = -to_number(operand);
        // Any string form held for the old value would lack the new sign, so it is marked as out
        // of date.
        operand->flags &= static_cast<uint16_t>(~FL_STR_CURRENT);
        return operand;
      }
      return new_tree_node(operand, NK_NEGATE, nullptr);
    }
    case TOK_NAME:
    case '$':
      return parse_lvalue();
    default:
      parse_error();
  }
}

// `Lvalue` -> TOK_NAME | TOK_NAME '[' `ExprList` ']' | '$' `Primary`.
static Node* parse_lvalue() {
  if (tok == '$') {
    DepthGuard guard(1);
    advance();
    // Only a Primary belongs to '$', so `$NF-1` is `($NF)-1`, while `$++i` and `$(i+1)` use the
    // changed index.
    Node* p = parse_primary();
    return new_tree_node(p, NK_FIELD, nullptr);
  }
  expect(TOK_NAME);
  char* name = tokval.name;
  advance();
  // The token after the name decides whether the name is looked up as a variable or as an array.
  if (tok != '[') return symbol_for_name(name, true, NK_VAR);
  DepthGuard guard(2);
  advance();
  Node* subs = parse_expr_list();
  expect(']');
  Node* array = symbol_for_name(name, true, NK_ARRAY);
  Node* sub = subs;
  // A single subscript is stored bare and its list cell returned to the pool; `a[i,j]` keeps the
  // list. Code that reads NK_SUBSCRIPT has to handle both shapes.
  if (subs->right() == nullptr) {
    sub = subs->left();
    give_back_node(subs);
  }
  Node* n = new_tree_node(array, NK_SUBSCRIPT, sub);
  advance();
  return n;
}

// Statements.

static Node* parse_statement();

// `StatementList`, up to the closing '}'.
// Each cell is stamped with the line its statement starts on, the position of a statement
// without one of its own (a variable node is shared by all its uses).
static Node* parse_statement_list() {
  int line = token_line();
  Node* list = parse_statement();
  if (flag_lint && list != nullptr && has_no_effect(list)) warning("statement may have no effect");
  Node* tail = nullptr;
  while (tok != '}') {
    int next_line = token_line();
    Node* s = parse_statement();
    if (list == nullptr || list->kind != NK_STATEMENT_LIST) {
      list = statement_node(list, NK_STATEMENT_LIST, nullptr, line);
      tail = list;
    }
    append_at_tail(list, &tail, statement_node(s, NK_STATEMENT_LIST, nullptr, next_line));
  }
  return list;
}

// `CloseBrace` -> '}' `OptNewlines`.
static void close_brace() {
  expect('}');
  advance();
  opt_newlines();
}

// `OptExpr` before a statement end.
static Node* parse_opt_expr() {
  // Used by next, exit and return, whose expression may be missing.
  if (tok == TOK_NEWLINE || tok == ';') return nullptr;
  return parse_expr();
}

// `OutputRedirection`.
static Node* parse_output_redirection() {
  NodeKind kind;
  switch (tok) {
    case '>':
      kind = NK_REDIRECT_OUTPUT;
      break;
    case TOK_APPEND:
      kind = NK_REDIRECT_APPEND;
      break;
    case '|':
      kind = NK_REDIRECT_PIPE;
      break;
    default:
      return nullptr;
  }
  advance();
  // A full expression, so `print x > "a" "b"` writes to the file "ab".
  Node* target = parse_expr();
  return new_tree_node(target, kind, nullptr);
}

static Node* parse_print_item() { return parse_expr_level(0, CTX_PRINT, false, nullptr); }

// `PrintKeyword` '(' `ExprList` `CloseParen` `OutputRedirection` `StatementEnd` and
// `PrintKeyword` `OptPrintList` `OutputRedirection` `StatementEnd`.
static Node* parse_print() {
  NodeKind kind = tok == TOK_PRINT ? NK_PRINT : NK_PRINTF;
  advance();
  Node* items = nullptr;
  // After '(' it is not yet known whether the parentheses enclose the whole list or only the start
  // of the first item. A comma before ')' settles it for the whole list; otherwise the parsed
  // expression seeds the first item, as in `print (a)(b), c`.
  if (tok == '(') {
    DepthGuard guard(2);
    advance();
    Node* first = parse_expr();
    if (tok == ',') {
      items = parse_list_rest(new_list_cell(first), parse_expr);
      expect(')');
      advance();
      Node* redirect = parse_output_redirection();
      int line = token_line();
      statement_end();
      return statement_node(items, kind, redirect, line);
    }
    expect(')');
    advance();
    // A parenthesised expression that begins the first item.
    items = new_list_cell(parse_expr_level(0, CTX_PRINT, false, first));
  } else if (starts_expr(tok)) {
    items = new_list_cell(parse_print_item());
  }
  if (items != nullptr) parse_list_rest(items, parse_print_item);
  Node* redirect = parse_output_redirection();
  // Taken before statement_end(), which reads on past the newlines to the next statement.
  int line = token_line();
  statement_end();
  if (kind == NK_PRINT && items == nullptr) {
    // Only `print` gets `$0` by default; a printf without arguments keeps a null list.
    items = record_argument();
    if (flag_lint && record_io_allowed == 0 && !plain_print_warned) {
      plain_print_warned = true;
      warning("plain `print' in BEGIN or END rule should probably be `print \"\"'");
    }
  }
  return statement_node(items, kind, redirect, line);
}

static Node* parse_for() {
  advance();
  expect('(');
  advance();
  // `for (name in array)` and `for (name = 0; ...)` differ only in the token after the name, so
  // that token is read ahead with the name kept aside.
  if (tok == TOK_NAME) {
    int name_tok = tok;
    TokenValue name_val = tokval;
    advance();
    if (tok == TOK_IN) {
      advance();
      expect(TOK_NAME);
      char* array_name = tokval.name;
      advance();
      expect(')');
      advance();
      opt_newlines();
      Node* body = parse_statement();
      Node* var = symbol_for_name(name_val.name, true, NK_VAR);
      Node* array = symbol_for_name(array_name, true, NK_ARRAY);
      return new_tree_node(body, NK_FOR_IN, make_for_loop(var, nullptr, array));
    }
    // Not a for-in loop: the second token is queued and the name becomes the lookahead again, so
    // parse_expr sees the tokens in their source order.
    have_queued = true;
    queued_tok = tok;
    queued_val = tokval;
    tok = name_tok;
    tokval = name_val;
  }
  Node* init = tok == ';' ? nullptr : parse_expr();
  expect(';');
  consume_semicolon();
  // Stays null when the test is omitted, as in `for (;;)`.
  Node* cond = nullptr;
  if (tok != ';') cond = parse_expr();
  expect(';');
  consume_semicolon();
  Node* incr = tok == ')' ? nullptr : parse_expr();
  expect(')');
  advance();
  opt_newlines();
  Node* body = parse_statement();
  return new_tree_node(body, NK_FOR, make_for_loop(init, cond, incr));
}

// Keyword '(' `Expr` ')' `OptNewlines`, the head of if, while and the end of do; the
// lookahead is the keyword. Returns the expression.
static Node* parse_condition() {
  advance();
  expect('(');
  advance();
  Node* cond = parse_expr();
  expect(')');
  advance();
  opt_newlines();
  return cond;
}

// `Statement`.
static Node* parse_statement() {
  // A null result stands for an empty statement, either ';' or an empty pair of braces. Statements
  // read past their trailing newlines, so the lookahead on return is the first token of whatever
  // follows.
  switch (tok) {
    case ';':
      consume_semicolon();
      opt_newlines();
      return nullptr;
    case '{': {
      DepthGuard guard(2);
      advance();
      opt_newlines();
      if (tok == '}') {
        close_brace();
        return nullptr;
      }
      Node* list = parse_statement_list();
      close_brace();
      return list;
    }
    case TOK_IF: {
      DepthGuard guard(5);
      Node* cond = parse_condition();
      Node* yes = parse_statement();
      Node* no = nullptr;
      // Works with `else` on a new line because the statement before it has already read the
      // newlines. In nested ifs the innermost one sees the `else` first and takes it.
      if (tok == TOK_ELSE) {
        advance();
        opt_newlines();
        no = parse_statement();
      }
      return new_tree_node(cond, NK_IF, new_tree_node(yes, NK_IF_BRANCHES, no));
    }
    case TOK_WHILE: {
      DepthGuard guard(5);
      Node* cond = parse_condition();
      Node* body = parse_statement();
      return new_tree_node(cond, NK_WHILE, body);
    }
    case TOK_DO: {
      DepthGuard guard(2);
      advance();
      opt_newlines();
      Node* body = parse_statement();
      expect(TOK_WHILE);
      // No terminator is required after the closing condition; a ';' there is read as an empty
      // statement by the enclosing list.
      Node* cond = parse_condition();
      return new_tree_node(cond, NK_DO, body);
    }
    case TOK_FOR: {
      DepthGuard guard(5);
      return parse_for();
    }
    case TOK_BREAK:
    case TOK_CONTINUE: {
      NodeKind kind = tok == TOK_BREAK ? NK_BREAK : NK_CONTINUE;
      advance();
      int line = token_line();
      statement_end();
      return statement_node(nullptr, kind, nullptr, line);
    }
    case TOK_PRINT:
    case TOK_PRINTF:
      return parse_print();
    case TOK_NEXT: {
      advance();
      Node* e = parse_opt_expr();
      int line = token_line();
      statement_end();
      Node* n = next_check(e);
      // next_check() supplies the node after the terminator has been read, so the line saved
      // earlier is put back.
      n->source_line() = line;
      return n;
    }
    case TOK_NEXTFILE: {
      advance();
      int line = token_line();
      statement_end();
      nextfile_check();
      return statement_node(nullptr, NK_NEXTFILE, nullptr, line);
    }
    case TOK_EXIT: {
      advance();
      Node* e = parse_opt_expr();
      int line = token_line();
      statement_end();
      return statement_node(e, NK_EXIT, nullptr, line);
    }
    case TOK_RETURN: {
      // Tested before advance(), so the error points at the `return` itself.
      if (!in_function_body) report_syntax_error("`return' used outside function context");
      advance();
      Node* e = parse_opt_expr();
      int line = token_line();
      statement_end();
      return statement_node(e, NK_RETURN, nullptr, line);
    }
    case TOK_DELETE: {
      advance();
      expect(TOK_NAME);
      char* name = tokval.name;
      advance();
      // With subscripts the list is kept as it is, even for a single one, in contrast to
      // parse_lvalue. A null right link means the whole array.
      if (tok == '[') {
        advance();
        Node* subs = parse_expr_list();
        expect(']');
        advance();
        int line = token_line();
        statement_end();
        Node* array = symbol_for_name(name, true, NK_ARRAY);
        return statement_node(array, NK_DELETE, subs, line);
      }
      int line = token_line();
      statement_end();
      extension_check("`delete array'");
      Node* array = symbol_for_name(name, true, NK_ARRAY);
      return statement_node(array, NK_DELETE, nullptr, line);
    }
    default: {
      if (!starts_expr(tok)) parse_error();
      Node* e = parse_expr();
      statement_end();
      // An expression used as a statement is returned as it is, with no node around it.
      return e;
    }
  }
}

// Rules.

// `Action` -> `OpenBrace` [`StatementList`] `CloseBrace` `OptSemicolon` `OptNewlines`.
static Node* parse_action() {
  // Returns null for `{ }`. A rule with such an action does nothing, whereas a pattern with no
  // braces at all gets a print built by parse_rule.
  expect('{');
  advance();
  opt_newlines();
  Node* list = nullptr;
  if (tok != '}') list = parse_statement_list();
  close_brace();
  if (tok == ';') consume_semicolon();
  opt_newlines();
  return list;
}

// Last cells of begin_block and end_block while they are built.
static Node* begin_tail;
static Node* end_tail;

// Adds `rule` to a block of rules: the rule itself while it is the only one, an NK_RULE_LIST
// from the second on. *tail is the block's last cell (null until the list is made).
static void add_to_block(Node** block, Node** tail, Node* rule) {
  // A lone rule is stored directly, so readers of a block must check the node kind before treating
  // it as a list.
  if (*block == nullptr) {
    *block = rule;
    return;
  }
  if ((*block)->kind != NK_RULE_LIST) {
    *block = new_tree_node(*block, NK_RULE_LIST, nullptr);
    *tail = *block;
  }
  append_at_tail(*block, tail, new_tree_node(rule, NK_RULE_LIST, nullptr));
}

// `FunctionHead` `FunctionBody`.
static void parse_function() {
  parameter_count = 0;
  advance();
  // Tested ahead of the general name check, so that a built-in's name gets its own message and not
  // a plain parse error.
  if (tok == TOK_BUILTIN || tok == TOK_LENGTH)
    report_syntax_error("%s() is a built-in function, it cannot be redefined", tokstart);
  if (tok != TOK_NAME && tok != TOK_FUNC_NAME) parse_error();
  char* name = tokval.name;
  advance();
  expect('(');
  advance();
  Node* params = nullptr;
  if (tok == TOK_NAME) {
    params = new_parameter(tokval.name);
    Node* tail = params;
    advance();
    while (tok == ',') {
      advance();
      opt_newlines();
      expect(TOK_NAME);
      append_at_tail(params, &tail, new_parameter(tokval.name));
      advance();
    }
  }
  expect(')');
  advance();
  opt_newlines();
  // The name gets a cell of the same kind as the parameters and goes in front of them: f(a, b)
  // becomes the chain f, a, b.
  Node* head = new_parameter(name);
  if (params != nullptr) append_to_list(head, params);
  in_function_body = 1;
  function_being_parsed = head;
  // A rejected parameter list is only counted, so the body is still parsed and its errors reported
  // in the same run.
  if (dup_parms(head)) error_count++;

  expect('{');
  advance();
  opt_newlines();
  Node* body;
  if (tok == '}') {
    close_brace();
    if (tok == ';') consume_semicolon();
    opt_newlines();
    // An empty body is stored as a `return` without a value.
    body = new_tree_node(nullptr, NK_RETURN, nullptr);
  } else {
    body = parse_statement_list();
    close_brace();
    // Newlines may follow the optional ';' here as after an empty body or an action;
    // otherwise "function f() { ... };" at the end of a line would end the program text.
    if (tok == ';') {
      consume_semicolon();
      opt_newlines();
    }
  }
  in_function_body = 0;
  function_being_parsed = nullptr;
  install_function(head, body);
}

// `Rule`; returns the rule for main_rules, or null.
// A rule is stamped with the line it starts on: its action has been read past when the rule
// node is made.
static Node* parse_rule() {
  int line = token_line();
  switch (tok) {
    case TOK_BEGIN:
    case TOK_END: {
      bool begin = tok == TOK_BEGIN;
      advance();
      if (tok == TOK_NEWLINE || tok == ';') {
        statement_end();
        warning(begin ? "BEGIN blocks must have an action part"
                      : "END blocks must have an action part");
        error_count++;
        return nullptr;
      }
      expect('{');
      record_io_allowed = 0;
      Node* action = parse_action();
      add_to_block(begin ? &begin_block : &end_block, begin ? &begin_tail : &end_tail,
                   statement_node(nullptr, NK_RULE, action, line));
      record_io_allowed = 1;
      return nullptr;
    }
    case TOK_FUNCTION:
      parse_function();
      return nullptr;
    case '{': {
      Node* action = parse_action();
      return statement_node(nullptr, NK_RULE, action, line);
    }
    default:
      break;
  }
  if (!starts_expr(tok)) parse_error();
  Node* pattern = parse_expr();
  if (tok == ',') {
    advance();
    Node* end = parse_expr();
    Node* range = take_node();
    range->kind = NK_RANGE;
    range->flags = FL_OWNED;
    range->traits = 0;
    range->var_name = nullptr;
    range->left() = new_tree_node(pattern, NK_COND_PAIR, end);
    range->in_range() = 0;
    range->source_file() = nullptr;
    range->source_line() = 0;
    pattern = range;
  }
  if (tok == '{') {
    Node* action = parse_action();
    return statement_node(pattern, NK_RULE, action, line);
  }
  int print_line = token_line();
  statement_end();
  Node* print = statement_node(record_argument(), NK_PRINT, nullptr, print_line);
  return statement_node(pattern, NK_RULE, print, line);
}

// Clears the results and the state of an earlier parse, here and in the lexer, the checks and the
// source reader. It has to run before the first advance(), which already reads program text.
static void reset_parser() {
  error_count = 0;
  in_function_body = 0;
  record_io_allowed = 1;
  parameter_count = 0;
  function_being_parsed = nullptr;
  plain_print_warned = false;
  have_queued = false;
  begin_tail = end_tail = nullptr;
  parse_depth = 0;
  begin_block = main_rules = end_block = nullptr;
  reset_lexer();
  reset_checks();
  reset_source_reader();
}

int parse() {
  reset_parser();
  char here;
  stack_base = &here;
  // Fills the one-token lookahead that the parsing functions expect on entry.
  advance();
  opt_newlines();
  Node* rules = nullptr;
  Node* rules_tail = nullptr;
  while (tok != TOK_EOF) {
    // Rules take their own trailing newlines, so one that is still here may only be followed by
    // the end of the program.
    if (tok == TOK_NEWLINE) {
      opt_newlines();
      if (tok != TOK_EOF) parse_error();
      break;
    }
    Node* rule = parse_rule();
    if (rule != nullptr) add_to_block(&rules, &rules_tail, rule);
  }
  main_rules = rules;
  // Runs after the last rule, when every call and definition has been seen, because a function may
  // be called above its definition.
  report_function_use();
  // `here` ceases to exist on return, so its address must not be kept.
  stack_base = nullptr;
  return 0;
}

}  // namespace zelk
