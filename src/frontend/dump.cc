// Text dumps of what the front end built: the syntax tree as fully parenthesised expressions
// and statements on one line each, and the token stream. Tests compare these dumps.
#include "frontend/frontend.h"

#include <cstdlib>
#include <cstring>

#include "frontend/lexer.h"
#include "frontend/symtab.h"
#include "values/convert.h"

namespace zelk {

// Writes trees and tokens straight to a stream as it walks them. dump_program and dump_tree both
// enter dump_node, which recurses through the operands and uses dump_list for chained cells,
// dump_statement where a statement may be empty and dump_value for constants. dump_tokens is a
// separate path: it restarts the lexer, pulls tokens until TOK_EOF and releases the names and
// constants it has printed. The two paths share dump_value, so a constant looks the same in both.
static void dump_node(Node* n, FILE* out);

// The length is explicit, so a NUL inside the string is written as \000 instead of ending it.
// Octal escapes have three digits, which keeps a following digit apart: byte 1 and then the
// character 2 give \0012.
static void dump_string(const char* s, size_t len, FILE* out) {
  fputc('"', out);
  for (size_t i = 0; i < len; i++) {
    // Without the unsigned conversion, a byte such as 0xFF could be negative and would not print
    // as \377.
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '"' || c == '\\')
      fprintf(out, "\\%c", c);
    else if (c == '\n')
      fputs("\\n", out);
    else if (c == '\t')
      fputs("\\t", out);
    else if (is_print(c))
      fputc(c, out);
    else
      fprintf(out, "\\%03o", c);
  }
  fputc('"', out);
}

static void dump_value(Node* n, FILE* out) {
  // A value that carries both flags is shown as a number; quotes appear only when the string form
  // stands alone. Numbers get up to 15 significant digits, so 0.1 prints as 0.1 and not as its
  // longer binary expansion.
  if ((n->flags & FL_STR_CURRENT) && !(n->flags & FL_NUMBER))
    dump_string(n->stptr(), n->str_len(), out);
  else
    fprintf(out, "%.15g", n->num_value());
}

// Each cell holds its item on the left and the next cell on the right. A null list writes nothing,
// so a call without arguments ends up as name().
static void dump_list(Node* list, FILE* out) {
  for (Node* c = list; c != nullptr; c = c->right()) {
    if (c != list) fputs(", ", out);
    dump_node(c->left(), out);
  }
}

// Null means that the kind is not written infix, and dump_node uses that as its test. Returning a
// string for a further kind makes dump_node print its left and right as operands before the switch
// is reached.
static const char* binary_operator(NodeKind k) {
  switch (k) {
    case NK_MULTIPLY:
      return "*";
    case NK_DIVIDE:
      return "/";
    case NK_MODULO:
      return "%";
    case NK_ADD:
      return "+";
    case NK_SUBTRACT:
      return "-";
    case NK_POWER:
      return "^";
    case NK_ASSIGN:
      return "=";
    case NK_ASSIGN_MULTIPLY:
      return "*=";
    case NK_ASSIGN_DIVIDE:
      return "/=";
    case NK_ASSIGN_MODULO:
      return "%=";
    case NK_ASSIGN_ADD:
      return "+=";
    case NK_ASSIGN_SUBTRACT:
      return "-=";
    case NK_ASSIGN_POWER:
      return "^=";
    case NK_AND:
      return "&&";
    case NK_OR:
      return "||";
    case NK_EQUAL:
      return "==";
    case NK_NOT_EQUAL:
      return "!=";
    case NK_LESS:
      return "<";
    case NK_GREATER:
      return ">";
    case NK_LESS_EQUAL:
      return "<=";
    case NK_GREATER_EQUAL:
      return ">=";
    case NK_MATCH:
      return "~";
    case NK_NO_MATCH:
      return "!~";
    default:
      return nullptr;
  }
}

// Covers output redirections only; getline prints its own input forms. A kind not known here shows
// as " ? " so that the target is still written.
static void dump_redirect(Node* r, FILE* out) {
  if (r == nullptr) return;
  const char* op = r->kind == NK_REDIRECT_OUTPUT   ? " > "
                   : r->kind == NK_REDIRECT_APPEND ? " >> "
                   : r->kind == NK_REDIRECT_PIPE   ? " | "
                                                   : " ? ";
  fputs(op, out);
  dump_node(r->left(), out);
}

// A statement position: an empty statement shows as "<empty>".
static void dump_statement(Node* n, FILE* out) {
  if (n == nullptr)
    fputs("<empty>", out);
  else
    dump_node(n, out);
}

static void dump_node(Node* n, FILE* out) {
  if (n == nullptr) {
    fputs("<none>", out);
    return;
  }
  if (const char* op = binary_operator(n->kind)) {
    fputc('(', out);
    dump_node(n->left(), out);
    fprintf(out, " %s ", op);
    dump_node(n->right(), out);
    fputc(')', out);
    return;
  }
  // Tested before the switch, so special variables print by name and need no cases of their own.
  if (is_special_variable(n->kind)) {
    fputs(n->var_name != nullptr ? n->var_name : "?", out);
    return;
  }
  switch (n->kind) {
    case NK_VALUE:
      dump_value(n, out);
      return;
    case NK_VAR:
    case NK_ARRAY:
      fputs(n->var_name != nullptr ? n->var_name : "?", out);
      return;
    // Parameters are shown by index, in the same form as in the function header, so uses can be
    // matched to the header.
    case NK_PARAM:
      fprintf(out, "param#%d", n->param_index());
      return;
    // Concatenation has no operator text, so it is kept out of binary_operator and shown as two
    // operands with one space, as in (a b).
    case NK_CONCAT:
      fputc('(', out);
      dump_node(n->left(), out);
      fputc(' ', out);
      dump_node(n->right(), out);
      fputc(')', out);
      return;
    case NK_FIELD:
      fputc('$', out);
      dump_node(n->left(), out);
      return;
    case NK_SUBSCRIPT:
      dump_node(n->left(), out);
      fputc('[', out);
      // A list is written without brackets of its own. Through dump_node it would gain a second
      // pair, as in a[[i, j]] instead of a[i, j].
      if (n->right() != nullptr && n->right()->kind == NK_EXPRESSION_LIST)
        dump_list(n->right(), out);
      else
        dump_node(n->right(), out);
      fputc(']', out);
      return;
    case NK_PREINCREMENT:
    case NK_PREDECREMENT:
      fputs(n->kind == NK_PREINCREMENT ? "(++" : "(--", out);
      dump_node(n->left(), out);
      fputc(')', out);
      return;
    case NK_POSTINCREMENT:
    case NK_POSTDECREMENT:
      fputc('(', out);
      dump_node(n->left(), out);
      fputs(n->kind == NK_POSTINCREMENT ? "++)" : "--)", out);
      return;
    case NK_NEGATE:
    case NK_NOT:
      fputs(n->kind == NK_NEGATE ? "(-" : "(!", out);
      dump_node(n->left(), out);
      fputc(')', out);
      return;
    case NK_REGEX:
      // A constant regex is written from its source text by length, with no escaping. Other
      // regexes show the expression that yields the pattern, and re:fs( marks the separator that
      // make_builtin_call supplied for split.
      if (n->regex_flags() & RE_FLAG_CONSTANT) {
        Node* src = n->pattern_source();
        fputc('/', out);
        fwrite(src->stptr(), 1, src->str_len(), out);
        fputc('/', out);
      } else {
        fputs((n->regex_flags() & RE_FLAG_SPLIT_FS) ? "re:fs(" : "re(", out);
        dump_node(n->pattern_source(), out);
        fputc(')', out);
      }
      return;
    // The array is the left child and the subscript the right one, so they are printed in reverse.
    // A subscript list gets its own parentheses, as in ((i, j) in a).
    case NK_IN_ARRAY:
      fputc('(', out);
      if (n->right() != nullptr && n->right()->kind == NK_EXPRESSION_LIST) {
        fputc('(', out);
        dump_list(n->right(), out);
        fputc(')', out);
      } else {
        dump_node(n->right(), out);
      }
      fputs(" in ", out);
      dump_node(n->left(), out);
      fputc(')', out);
      return;
    case NK_COND_EXP:
      fputc('(', out);
      dump_node(n->left(), out);
      fputs(" ? ", out);
      // The right child only pairs the two results and is not printed itself. It is used without a
      // null test, so a conditional must have it.
      dump_node(n->right()->left(), out);
      fputs(" : ", out);
      dump_node(n->right()->right(), out);
      fputc(')', out);
      return;
    case NK_GETLINE: {
      // The right child holds the source, if there is one. A command goes before the word and a
      // file after it, as in ("cmd" | getline x) and (getline x < "f").
      Node* r = n->right();
      fputc('(', out);
      if (r != nullptr && r->kind == NK_REDIRECT_PIPE_IN) {
        dump_node(r->left(), out);
        fputs(" | ", out);
      }
      fputs("getline", out);
      if (n->left() != nullptr) {
        fputc(' ', out);
        dump_node(n->left(), out);
      }
      if (r != nullptr && r->kind == NK_REDIRECT_INPUT) {
        fputs(" < ", out);
        dump_node(r->left(), out);
      }
      fputc(')', out);
      return;
    }
    case NK_BUILTIN:
      fprintf(out, "%s(", n->var_name != nullptr ? n->var_name : "?");
      dump_list(n->left(), out);
      fputc(')', out);
      return;
    case NK_FUNC_CALL:
      // The called name is the string of the right child and is written by its length; the
      // arguments hang on the left.
      fwrite(n->right()->stptr(), 1, n->right()->str_len(), out);
      fputc('(', out);
      dump_list(n->left(), out);
      fputc(')', out);
      return;
    // Brackets mark a list that is met on its own, as its usual parents call dump_list directly.
    case NK_EXPRESSION_LIST:
      fputc('[', out);
      dump_list(n, out);
      fputc(']', out);
      return;
    case NK_STATEMENT_LIST:
      fputs("{ ", out);
      for (Node* c = n; c != nullptr; c = c->right()) {
        if (c != n) fputs("; ", out);
        dump_statement(c->left(), out);
      }
      fputs(" }", out);
      return;
    case NK_IF:
      fputs("if (", out);
      dump_node(n->left(), out);
      fputs(") ", out);
      // The right child pairs the two branches. A null first branch prints <empty>, while a null
      // second one drops the else altogether.
      dump_statement(n->right()->left(), out);
      if (n->right()->right() != nullptr) {
        fputs(" else ", out);
        dump_statement(n->right()->right(), out);
      }
      return;
    case NK_WHILE:
      fputs("while (", out);
      dump_node(n->left(), out);
      fputs(") ", out);
      dump_statement(n->right(), out);
      return;
    // Children are placed as in while, with the condition left and the body right; only the
    // printing order differs.
    case NK_DO:
      fputs("do ", out);
      dump_statement(n->right(), out);
      fputs(" while (", out);
      dump_node(n->left(), out);
      fputc(')', out);
      return;
    case NK_FOR: {
      // Here the body is the left child, unlike in while and do, and the right child leads to the
      // loop parts.
      LoopParts* lp = n->right()->loop();
      fputs("for (", out);
      dump_node(lp->init, out);
      fputs("; ", out);
      dump_node(lp->cond, out);
      fputs("; ", out);
      dump_node(lp->incr, out);
      fputs(") ", out);
      dump_statement(n->left(), out);
      return;
    }
    case NK_FOR_IN: {
      // The same structure is reused with other roles: init is printed before "in" and incr after
      // it, while cond is left out.
      LoopParts* lp = n->right()->loop();
      fputs("for (", out);
      dump_node(lp->init, out);
      fputs(" in ", out);
      dump_node(lp->incr, out);
      fputs(") ", out);
      dump_statement(n->left(), out);
      return;
    }
    case NK_BREAK:
      fputs("break", out);
      return;
    case NK_CONTINUE:
      fputs("continue", out);
      return;
    case NK_NEXT:
      fputs("next", out);
      return;
    case NK_NEXTFILE:
      fputs("nextfile", out);
      return;
    case NK_EXIT:
    case NK_RETURN:
      fputs(n->kind == NK_EXIT ? "exit" : "return", out);
      if (n->left() != nullptr) {
        fputc(' ', out);
        dump_node(n->left(), out);
      }
      return;
    case NK_DELETE:
      fputs("delete ", out);
      dump_node(n->left(), out);
      // Without a subscript list no brackets are written, which sets delete a apart from delete
      // a[i].
      if (n->right() != nullptr) {
        fputc('[', out);
        dump_list(n->right(), out);
        fputc(']', out);
      }
      return;
    case NK_PRINT:
    case NK_PRINTF:
      fputs(n->kind == NK_PRINT ? "print(" : "printf(", out);
      dump_list(n->left(), out);
      fputc(')', out);
      dump_redirect(n->right(), out);
      return;
    case NK_RULE:
      fputs("rule(", out);
      dump_node(n->left(), out);
      fputs(", ", out);
      dump_node(n->right(), out);
      fputc(')', out);
      return;
    // Rules are joined by "; " with no braces, unlike a statement list.
    case NK_RULE_LIST:
      for (Node* c = n; c != nullptr; c = c->right()) {
        if (c != n) fputs("; ", out);
        dump_node(c->left(), out);
      }
      return;
    case NK_RANGE:
      fputs("range(", out);
      // Both ends of the range hang from the node on the left, so that node must not be null.
      dump_node(n->left()->left(), out);
      fputs(", ", out);
      dump_node(n->left()->right(), out);
      fputc(')', out);
      return;
    case NK_FUNCTION: {
      // The head node carries the function's name, and the parameters are chained from its right
      // child. They are the parameter nodes themselves, not list cells, so p is read directly.
      Node* head = n->left();
      fprintf(out, "function %s(", head->param_name());
      for (Node* p = head->right(); p != nullptr; p = p->right()) {
        if (p != head->right()) fputs(", ", out);
        fprintf(out, "param#%d", p->param_index());
      }
      fputs(") ", out);
      dump_statement(n->right(), out);
      return;
    }
    default:
      // Kinds without a case still leave a visible mark in the dump.
      fprintf(out, "<%s>", node_kind_name(n->kind));
      return;
  }
}

void dump_tree(Node* n, FILE* out) { dump_node(n, out); }

// Each part that exists gets one line, in a fixed order that does not depend on where the blocks
// stood in the source. A null part writes no label either.
void dump_program(FILE* out) {
  if (begin_block != nullptr) {
    fputs("BEGIN: ", out);
    dump_node(begin_block, out);
    fputc('\n', out);
  }
  if (main_rules != nullptr) {
    fputs("rules: ", out);
    dump_node(main_rules, out);
    fputc('\n', out);
  }
  if (end_block != nullptr) {
    fputs("END: ", out);
    dump_node(end_block, out);
    fputc('\n', out);
  }
}

// Null tells dump_tokens to treat the code as a keyword or a single character.
static const char* token_name(int t) {
  switch (t) {
    case TOK_FUNC_NAME:
      return "FUNC_NAME";
    case TOK_NAME:
      return "NAME";
    case TOK_REGEXP:
      return "REGEXP";
    case TOK_NUMBER:
      return "NUMBER";
    case TOK_STRING:
      return "STRING";
    case TOK_COMPARE:
      return "COMPARE";
    case TOK_APPEND:
      return "APPEND";
    case TOK_ASSIGN:
      return "ASSIGN";
    case TOK_MATCH:
      return "MATCH";
    case TOK_NEWLINE:
      return "NEWLINE";
    case TOK_AND:
      return "AND";
    case TOK_OR:
      return "OR";
    case TOK_INCREMENT:
      return "INCREMENT";
    case TOK_DECREMENT:
      return "DECREMENT";
    case TOK_BUILTIN:
      return "BUILTIN";
    case TOK_LENGTH:
      return "LENGTH";
    default:
      return nullptr;
  }
}

// The keyword tokens are the consecutive codes TOK_BEGIN to TOK_WHILE.
static_assert(TOK_WHILE - TOK_BEGIN == 18);

void dump_tokens(FILE* out) {
  // Both resets come before the first yylex call so that reading begins afresh.
  reset_lexer();
  reset_source_reader();
  for (;;) {
    int t = yylex();
    if (t == TOK_EOF) break;
    if (const char* name = token_name(t)) {
      fputs(name, out);
      switch (t) {
        case TOK_FUNC_NAME:
        case TOK_NAME:
          fprintf(out, " %s", token_value.name);
          // The name belongs to the token, and with no parser to take it over it is freed once
          // printed.
          free(token_value.name);
          break;
        case TOK_NUMBER:
        case TOK_STRING: {
          fputc(' ', out);
          Node* value = token_value.node;
          dump_value(value, out);
          // No tree keeps the constant: give its cell back.
          value->flags = static_cast<uint16_t>((value->flags & ~FL_PERMANENT) | FL_OWNED);
          release_node(value);
          break;
        }
        case TOK_BUILTIN:
        case TOK_LENGTH:
          // The token carries a row of keyword_table, so the name comes from the table and not
          // from the text read.
          fprintf(out, " %s", keyword_table[token_value.row].name);
          break;
        case TOK_COMPARE:
        case TOK_ASSIGN:
        case TOK_MATCH:
        case TOK_APPEND:
        case TOK_AND:
        case TOK_OR:
          // One token code stands for several operators, so the node kind is needed to tell them
          // apart.
          fprintf(out, " %s", node_kind_name(token_value.kind));
          break;
        default:
          break;
      }
    } else if (t >= TOK_BEGIN && t <= TOK_WHILE) {
      fprintf(out, "KEYWORD %s", tokstart);  // the keyword as written (func or function)
    } else {
      // What remains is taken as a single character whose code is the token itself, such as '{'.
      fprintf(out, "'%c'", t);
    }
    fputc('\n', out);
  }
}

}  // namespace zelk
