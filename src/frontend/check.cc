// Parse-time checks called from the grammar: built-in calls with their argument counts and
// default arguments, the meaning of `next` and `nextfile`, the statements that have no effect,
// and the syntax-error report that shows the offending line with a caret under the token.
#include "frontend/lexer.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/msg.h"
#include "frontend/frontend.h"
#include "frontend/symtab.h"
#include "values/run_state.h"

namespace zelk {

// Checks run by the parser while it builds the tree, sharing error_count and record_io_allowed
// with it. Problems the parse can survive are reported and counted, and a usable node is still
// returned so parsing goes on. Syntax errors print the source line and exit instead.
// next_file_warned limits one warning to once per parse, and reset_parser clears it through
// reset_checks before the first token is read.
static bool next_file_warned;

void counted_error(const char* message) {
  error("%s", message);
  error_count++;
}

void extension_check(const char* construct) {
  if (flag_lint) warning("%s is a zelk extension", construct);
  if (flag_traditional) {
    error("%s is a zelk extension", construct);
    error_count++;
  }
}

// The argument cell number `i` (from 0) of a list, or null.
static Node* argument_cell(Node* args, int i) {
  Node* cell = args;
  while (cell != nullptr && i-- > 0) cell = cell->right();
  return cell;
}

Node* make_builtin_call(Node* args, int row) {
  const KeywordEntry& kw = keyword_table[row];
  Node* n = new_tree_node(args, NK_BUILTIN, nullptr);
  n->entry() = kw.entry;
  n->var_name = kw.name;
  if (kw.kw_flags & KW_PURE) n->traits |= TR_PURE_CALL;
  if (kw.kw_flags & KW_NUMBER) n->traits |= TR_NUMBER_CALL;
  int count = 0;
  // Counting stops at 4, so longer lists also test bit 4 of arg_mask. A mask of binary 1100
  // accepts 2 or 3 arguments. This test must precede the rewriting below, which dereferences
  // argument cells without a null check.
  for (Node* a = args; a != nullptr && count < 4; a = a->right()) count++;
  if (kw.arg_mask != 0 && !(kw.arg_mask & (1u << count)))
    fatal("%s() cannot have %d argument%c", kw.name, count, count == 1 ? ' ' : 's');

  const char* name = kw.name;
  if (strcmp(name, "length") == 0) {
    if (args == nullptr) args = record_argument();
  } else if (strcmp(name, "match") == 0) {
    Node* second = argument_cell(args, 1);
    // A regexp literal comes back unchanged; another expression is wrapped in a regex node that
    // keeps it as its pattern source.
    second->left() = make_dynamic_regex(second->left());
  } else if (strcmp(name, "sub") == 0 || strcmp(name, "gsub") == 0) {
    args->left() = make_dynamic_regex(args->left());
    if (count == 2) {
      append_to_list(args, record_argument());
    } else if (flag_lint) {
      Node* third = argument_cell(args, 2);
      if (third->left()->kind == NK_VALUE) warning("string literal as last arg of substitute");
    }
  } else if (strcmp(name, "gensub") == 0) {
    args->left() = make_dynamic_regex(args->left());
    if (count == 3) append_to_list(args, record_argument());
  } else if (strcmp(name, "split") == 0) {
    bool added = false;
    if (count == 2) {
      Node* fs = FS_node != nullptr ? FS_node : find_symbol("FS");
      append_to_list(args, new_list_cell(fs));
      added = true;
    }
    Node* third = argument_cell(args, 2);
    third->left() = make_dynamic_regex(third->left());
    // Marks the separator as the FS default, which a third argument written in the program does
    // not get.
    if (added) third->left()->regex_flags() |= RE_FLAG_SPLIT_FS;
  }
  // Stored again because `length` without arguments replaced the null list that n was created
  // with.
  n->left() = args;
  return n;
}

Node* next_check(Node* e) {
  // Null must be handled first, so that a null result from find_symbol below cannot match e.
  if (e == nullptr) {
    if (record_io_allowed == 0) report_syntax_error("`next' used in BEGIN or END action");
    return new_tree_node(nullptr, NK_NEXT, nullptr);
  }
  // Variable uses share one node per symbol, so comparing pointers recognises the bare name
  // `file`.
  if (e == find_symbol("file")) {
    if (!next_file_warned) {
      next_file_warned = true;
      warning("`next file' is obsolete; use `nextfile'");
    }
    extension_check("`next file'");
    if (record_io_allowed == 0) counted_error("`next file' used in BEGIN or END action");
    return new_tree_node(nullptr, NK_NEXTFILE, nullptr);
  }
  counted_error("illegal expression after `next'");
  return new_tree_node(nullptr, NK_NEXT, nullptr);
}

void nextfile_check() {
  extension_check("`nextfile'");
  if (record_io_allowed == 0) counted_error("`nextfile' used in BEGIN or END action");
}

// n must not be null; parse_statement_list tests for that before calling.
bool has_no_effect(const Node* n) { return kind_has(n->kind, KP_NO_EFFECT); }

void reset_checks() { next_file_warned = false; }

// Longest run of blanks and tabs put in front of the caret.
inline constexpr size_t MARKER_LIMIT = 96;

// Ends in exit(2), so callers need no recovery path after it.
void report_syntax_error(const char* format, ...) {
  error_count++;
  bool at_newline = false;  // the token is a newline: that is the message
  const char* line = "(END OF FILE)";
  size_t line_len = 13;
  bool have_text = text_pos != nullptr && token_pos != nullptr;
  const char* caret_at = nullptr;
  if (have_text) {
    const char* tp = token_pos;
    if (tp < text_start) tp = text_start;
    if (tp > text_end) tp = text_end;
    const char* start = error_line_start;
    if (start == nullptr || start > tp || start < text_start) {
      const char* cp = tp;
      if (cp < text_end && *cp == '\n') {
        // Steps off the newline so the backward scan finds the line it ends. In "a\nb c\n" with
        // the token at offset 5, the scan stops at offset 1 and start becomes 2, giving "b c".
        if (cp > text_start) cp--;
        at_newline = true;
      }
      while (cp > text_start && *cp != '\n') cp--;
      if (cp < text_end && *cp == '\n' && cp < tp) cp++;
      start = cp;
      error_line_start = start;
    }
    const char* end = tp;
    while (end < text_end && *end != '\0' && *end != '\n') end++;
    line = start;
    line_len = static_cast<size_t>(end - start);
    caret_at = tp;
  }
  report_plain("%.*s", static_cast<int>(line_len), line);

  // The marker line: blanks (tabs where the source has them) up to the token, the caret, the
  // message with its arguments.
  static const char newline_message[] = "unexpected newline";
  va_list ap;
  va_start(ap, format);
  va_list ap2;
  // Measuring the message uses up ap, so the second formatting pass needs its own copy.
  va_copy(ap2, ap);
  int msg_len =
      at_newline ? static_cast<int>(sizeof newline_message - 1) : vsnprintf(nullptr, 0, format, ap);
  va_end(ap);
  if (msg_len < 0) msg_len = 0;
  size_t lead = 0;
  if (caret_at != nullptr) {
    lead = static_cast<size_t>(caret_at - line);
    if (lead > MARKER_LIMIT) lead = MARKER_LIMIT;
  }
  // Room for the caret, a blank and the final NUL: lead 4 with "parse error" needs 4 + 2 + 11 + 1
  // = 18 bytes.
  size_t size = lead + 2 + static_cast<size_t>(msg_len) + 1;
  char* marker = static_cast<char*>(xmalloc(size, "report_syntax_error", "marker"));
  size_t k = 0;
  if (caret_at != nullptr) {
    // Copying tabs keeps the caret aligned whatever the tab width.
    for (; k < lead; k++) marker[k] = line[k] == '\t' ? '\t' : ' ';
    marker[k++] = '^';
    marker[k++] = ' ';
  }
  if (at_newline)
    memcpy(marker + k, newline_message, sizeof newline_message);
  else
    vsnprintf(marker + k, size - k, format, ap2);
  va_end(ap2);
  // An invalid NUL byte in the program text is part of the message.
  size_t total = k + static_cast<size_t>(msg_len);
  // A shorter strlen than total means a NUL lies inside the message, where a single %s would stop,
  // so both halves are printed around it.
  size_t nul = strlen(marker);
  if (nul < total)
    report_plain("%s%c%s", marker, '\0', marker + nul + 1);
  else
    report_plain("%s", marker);
  exit(2);
}

}  // namespace zelk
