// The lexer: cuts the program text into tokens for the parser. Newlines are tokens (skipped
// only after &&, ||, ? and :), and a newline token is given in front of every '}'. Whether '/'
// opens a regexp is the parser's decision (regexp_wanted); whether "/=" is one token depends
// on divide_assign_allowed. All token text goes through the one growing buffer tokstart,
// which always has room for a closing NUL after what was stored.
#include "frontend/lexer.h"

#include <cstring>

#include "builtins/builtins.h"
#include "common/msg.h"
#include "frontend/frontend.h"
#include "values/convert.h"

namespace zelk {

// Kind of the rows whose kind the parser does not use.
inline constexpr NodeKind KW_NO_KIND = static_cast<NodeKind>(0);

// Sorted by name in byte order; find_keyword's binary search depends on it.
const KeywordEntry keyword_table[] = {
    {"BEGIN", KW_NO_KIND, TOK_BEGIN, 0, 0, nullptr},
    {"END", KW_NO_KIND, TOK_END, 0, 0, nullptr},
    {"atan2", NK_BUILTIN, TOK_BUILTIN, 0x04, KW_NEW_AWK | KW_PURE | KW_NUMBER, do_atan2},
    {"break", NK_BREAK, TOK_BREAK, 0, 0, nullptr},
    {"close", NK_BUILTIN, TOK_BUILTIN, 0x02, KW_NEW_AWK | KW_NUMBER, do_close},
    {"continue", NK_CONTINUE, TOK_CONTINUE, 0, 0, nullptr},
    {"cos", NK_BUILTIN, TOK_BUILTIN, 0x02, KW_NEW_AWK | KW_PURE | KW_NUMBER, do_cos},
    {"delete", NK_DELETE, TOK_DELETE, 0, KW_NEW_AWK, nullptr},
    {"do", NK_DO, TOK_DO, 0, KW_NEW_AWK, nullptr},
    {"else", KW_NO_KIND, TOK_ELSE, 0, 0, nullptr},
    {"exit", NK_EXIT, TOK_EXIT, 0, 0, nullptr},
    {"exp", NK_BUILTIN, TOK_BUILTIN, 0x02, KW_PURE | KW_NUMBER, do_exp},
    {"fflush", NK_BUILTIN, TOK_BUILTIN, 0x03, KW_BELL_LABS | KW_NUMBER, do_fflush},
    {"for", NK_FOR, TOK_FOR, 0, 0, nullptr},
    {"func", NK_FUNCTION_KEYWORD, TOK_FUNCTION, 0, KW_NEW_AWK | KW_NON_POSIX, nullptr},
    {"function", NK_FUNCTION_KEYWORD, TOK_FUNCTION, 0, KW_NEW_AWK, nullptr},
    {"gensub", NK_BUILTIN, TOK_BUILTIN, 0x18, KW_EXTENSION, do_gensub},
    {"getline", NK_GETLINE, TOK_GETLINE, 0, KW_NEW_AWK, nullptr},
    {"gsub", NK_BUILTIN, TOK_BUILTIN, 0x0C, KW_NEW_AWK | KW_NUMBER, do_gsub},
    {"if", NK_IF, TOK_IF, 0, 0, nullptr},
    {"in", KW_NO_KIND, TOK_IN, 0, 0, nullptr},
    {"index", NK_BUILTIN, TOK_BUILTIN, 0x04, KW_PURE | KW_NUMBER, do_index},
    {"int", NK_BUILTIN, TOK_BUILTIN, 0x02, KW_PURE | KW_NUMBER, do_int},
    {"length", NK_BUILTIN, TOK_LENGTH, 0x03, KW_PURE | KW_NUMBER, do_length},
    {"log", NK_BUILTIN, TOK_BUILTIN, 0x02, KW_PURE | KW_NUMBER, do_log},
    {"match", NK_BUILTIN, TOK_BUILTIN, 0x04, KW_NEW_AWK | KW_NUMBER, do_match},
    {"next", NK_NEXT, TOK_NEXT, 0, 0, nullptr},
    {"nextfile", NK_NEXTFILE, TOK_NEXTFILE, 0, KW_EXTENSION, nullptr},
    {"print", NK_PRINT, TOK_PRINT, 0, 0, nullptr},
    {"printf", NK_PRINTF, TOK_PRINTF, 0, 0, nullptr},
    {"rand", NK_BUILTIN, TOK_BUILTIN, 0x01, KW_NEW_AWK | KW_NUMBER, do_rand},
    {"return", NK_RETURN, TOK_RETURN, 0, KW_NEW_AWK, nullptr},
    {"sin", NK_BUILTIN, TOK_BUILTIN, 0x02, KW_NEW_AWK | KW_PURE | KW_NUMBER, do_sin},
    {"split", NK_BUILTIN, TOK_BUILTIN, 0x0C, KW_NUMBER, do_split},
    {"sprintf", NK_BUILTIN, TOK_BUILTIN, 0, KW_PURE, do_sprintf},
    {"sqrt", NK_BUILTIN, TOK_BUILTIN, 0x02, KW_PURE | KW_NUMBER, do_sqrt},
    {"srand", NK_BUILTIN, TOK_BUILTIN, 0x03, KW_NEW_AWK | KW_NUMBER, do_srand},
    {"strftime", NK_BUILTIN, TOK_BUILTIN, 0x07, KW_EXTENSION, do_strftime},
    {"sub", NK_BUILTIN, TOK_BUILTIN, 0x0C, KW_NEW_AWK | KW_NUMBER, do_sub},
    {"substr", NK_BUILTIN, TOK_BUILTIN, 0x0C, KW_PURE, do_substr},
    {"system", NK_BUILTIN, TOK_BUILTIN, 0x02, KW_NEW_AWK | KW_NUMBER, do_system},
    {"systime", NK_BUILTIN, TOK_BUILTIN, 0x01, KW_EXTENSION | KW_NUMBER, do_systime},
    {"tolower", NK_BUILTIN, TOK_BUILTIN, 0x02, KW_NEW_AWK | KW_PURE, do_tolower},
    {"toupper", NK_BUILTIN, TOK_BUILTIN, 0x02, KW_NEW_AWK | KW_PURE, do_toupper},
    {"while", NK_WHILE, TOK_WHILE, 0, 0, nullptr},
};
// Taken from the table itself, so find_keyword's upper bound follows when a row is added. The
// assertion below stops the build until its 45 is changed too.
const int keyword_count = static_cast<int>(sizeof keyword_table / sizeof keyword_table[0]);
static_assert(sizeof keyword_table / sizeof keyword_table[0] == 45);

// Returns the row number in keyword_table, or -1 when the name is no keyword. For "in" the search
// visits rows 22 (int), 10 (exit), 16 (gensub), 19 (if) and then 20, the match.
int find_keyword(const char* name) {
  int lo = 0;
  int hi = keyword_count - 1;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    const char* k = keyword_table[mid].name;
    // Comparing the first bytes settles most steps without a strcmp call. The bytes are compared
    // as unsigned, the same order strcmp uses, so both tests agree with the order of the table.
    int c = static_cast<unsigned char>(name[0]) - static_cast<unsigned char>(k[0]);
    if (c == 0) c = strcmp(name, k);
    if (c == 0) return mid;
    if (c < 0)
      hi = mid - 1;
    else
      lo = mid + 1;
  }
  return -1;
}

// Which member holds the value depends on the token: node for strings and numbers, name for names,
// row for builtins and length, kind for operators and the other keywords.
TokenValue token_value;

// Null until the first store or end_text. The contents last until the next token starts, because
// yylex sets token_fill back to 0 and writes over them.
char* tokstart;
size_t token_fill;
// The 60 is doubled before the first allocation, so the first real buffer has 120 bytes. From then
// on this is the allocated size.
size_t token_buffer_size = 60;

// The end-of-text code in yylex reads this to choose between a newline token and TOK_EOF, so every
// return path has to set it.
int last_token;
int regexp_wanted;
// Set after a plain name and after '$', where a division can follow; cleared after the match
// operators, && and ||, where an operand must follow.
int divide_assign_allowed;
// Is 1 between the newline token made up for a '}' and the '}' itself.
int brace_newline_given;

// Each flag limits its lint message to one appearance until reset_lexer clears it.
static bool no_newline_warned;
static bool power_assign_warned;
static bool power_warned;
static bool caret_assign_warned;
static bool caret_warned;

// Must run before a new program text is read, or state from the previous one leaks in. The buffer
// and its size are kept for reuse.
void reset_lexer() {
  last_token = 0;
  regexp_wanted = 0;
  divide_assign_allowed = 0;
  brace_newline_given = 0;
  no_newline_warned = power_assign_warned = power_warned = false;
  caret_assign_warned = caret_warned = false;
  token_fill = 0;
}

// The block may move, so a pointer into the old buffer must not be used after a call to store or
// tokexpand.
void tokexpand() {
  token_buffer_size *= 2;
  tokstart = static_cast<char*>(xrealloc(tokstart, token_buffer_size, "tokexpand", "tokstart"));
}

// Grows after writing, not before, which keeps token_fill below token_buffer_size on return. With
// 120 bytes, storing the 120th doubles the buffer to 240 at once.
static inline void store(int c) {
  if (tokstart == nullptr) tokexpand();
  tokstart[token_fill++] = static_cast<char>(c);
  if (token_fill >= token_buffer_size) tokexpand();
}

// The null test matters for an empty string or regexp read first of all, when store has not yet
// run. The NUL is not counted in token_fill.
static inline void end_text() {
  if (tokstart == nullptr) tokexpand();
  tokstart[token_fill] = '\0';
}

// Reached from the number and name scanners as well as from the end of yylex; the flag keeps one
// missing newline from being reported twice.
static void warn_no_newline() {
  if (flag_lint && !no_newline_warned) {
    no_newline_warned = true;
    warning("source file does not end in newline");
  }
}

// Passes over white space, newlines and whole comments, counting lines, and pushes back the first
// other character. At the end of the text there is nothing to push back.
void skip_newlines() {
  int c;
  for (;;) {
    c = next_char();
    if (c == END_OF_TEXT) return;
    if (c == '#') {
      // Stops with the newline in c, so the test below counts the comment's line just like an
      // empty one.
      while ((c = next_char()) != '\n')
        if (c == END_OF_TEXT) return;
    }
    if (c == '\n') current_source_line++;
    if (!is_space(static_cast<unsigned char>(c))) break;
  }
  unread_char();
}

// The body of a regexp literal, up to (not including) the closing '/'.
static int scan_regexp() {
  // Cleared at once, so that the next call to yylex reads ordinary tokens again.
  regexp_wanted = 0;
  // Bracket nesting; a '/' inside brackets is text. In [/]x/ the first slash is met at depth 1 and
  // stored, the second at depth 0 ends the regexp, leaving "[/]x".
  int depth = 0;
  for (;;) {
    int c = next_char();
    switch (c) {
      case '[': {
        int peek = next_char();
        if (peek != END_OF_TEXT) unread_char();
        // Inside brackets a further '[' counts only when it opens a class such as [:alpha:].
        // [[:alpha:]] goes to depth 1, 2, 1 and 0, while the second '[' of [[/] is a plain member.
        if (peek == ':' || depth == 0) depth++;
        store('[');
        break;
      }
      case ']':
        // A ']' directly after the opening '[' or '[^' is a member of the set, not its end. In
        // []/] it leaves the depth at 1, so the slash is still text.
        if (!((token_fill == 1 && tokstart[0] == '[') ||
              (token_fill == 2 && tokstart[0] == '[' && tokstart[1] == '^')))
          depth--;
        store(']');
        break;
      case '\\':
        c = next_char();
        if (c == END_OF_TEXT)
          report_syntax_error("unterminated regexp ends with \\ at end of file");
        // A backslash before a newline joins the lines: neither character is stored, but the line
        // is counted.
        if (c == '\n') {
          current_source_line++;
          break;
        }
        // The pair is stored unchanged and the second character skips the switch, so \/ does not
        // end the regexp and \[ does not change the depth.
        store('\\');
        store(c);
        break;
      case '/':
        if (depth > 0) {
          store('/');
          break;
        }
        // The closing slash goes back to be read as a token of its own by the next call. The
        // regexp's text is handed over in tokstart and token_fill, not in token_value.
        unread_char();
        end_text();
        return last_token = TOK_REGEXP;
      case '\n':
        unread_char();
        report_syntax_error("unterminated regexp");
      case END_OF_TEXT:
        report_syntax_error("unterminated regexp at end of file");
      default:
        store(c);
        break;
    }
  }
}

// Starts after the opening quote. Escapes are not decoded here: "a\"b" is stored as the four bytes
// a, \, " and b, and MSN_ESCAPES is passed on to make_str_node.
static int scan_string() {
  bool escaped = false;
  for (;;) {
    int c = next_char();
    if (c == '"') break;
    if (c == '\n') {
      unread_char();
      report_syntax_error("unterminated string");
    }
    if (c == '\\') {
      // The character after a backslash is stored without the quote test above, so \" does not
      // close the string. A backslash and newline vanish together and the string goes on.
      c = next_char();
      if (c == '\n') {
        current_source_line++;
        continue;
      }
      store('\\');
      escaped = true;
    }
    // Placed after the backslash branch so that it also catches a text that ends right behind a
    // backslash.
    if (c == END_OF_TEXT) {
      unread_char();
      report_syntax_error("unterminated string");
    }
    store(c);
  }
  end_text();
  Node* n = make_str_node(tokstart, token_fill, escaped ? MSN_ESCAPES : 0);
  n->flags |= FL_PERMANENT;
  token_value.node = n;
  return last_token = TOK_STRING;
}

// Takes a first character that is a digit, or a '.' known to stand before a digit. Each character
// is stored before it is judged, so the one that stops the scan is in the buffer too.
static int scan_number(int c) {
  bool seen_point = false;
  bool seen_exponent = false;
  for (;;) {
    store(c);
    bool stop = false;
    if (c == '.') {
      // For 1.2.3 the second point stops the scan: the buffer holds "1.2.", the value is 1.2, and
      // the pushed-back point begins the next number, .3.
      if (seen_point) stop = true;
      seen_point = true;
    } else if (c == 'e' || c == 'E') {
      if (seen_exponent) {
        stop = true;
      } else {
        // A sign belongs to the number only directly after the exponent letter: 1e+5 is one
        // number, while 1+5 stops at the plus.
        int sign = next_char();
        if (sign == '+' || sign == '-')
          store(sign);
        else if (sign != END_OF_TEXT)
          unread_char();
        seen_exponent = true;
      }
    } else if (!is_digit(static_cast<unsigned char>(c))) {
      stop = true;
    }
    if (stop) {
      unread_char();
      break;
    }
    c = next_char();
    if (c == END_OF_TEXT) {
      warn_no_newline();
      break;
    }
  }
  end_text();
  // The buffer may end in the byte that stopped the scan; the number is the decimal prefix.
  size_t used;
  bool range_error;
  Node* n = new_number(scan_decimal(tokstart, token_fill, &used, &range_error), FL_NUM_STORED);
  n->flags |= FL_PERMANENT;
  token_value.node = n;
  return last_token = TOK_NUMBER;
}

// On leaving the loop c is the character just after the name. It has been pushed back, but its
// value is still needed for the '(' test at the end.
static int scan_name(int c) {
  while (is_alnum(static_cast<unsigned char>(c)) || c == '_') {
    store(c);
    c = next_char();
  }
  if (c == END_OF_TEXT)
    warn_no_newline();
  else
    unread_char();
  end_text();
  int row = find_keyword(tokstart);
  if (row >= 0) {
    const KeywordEntry& kw = keyword_table[row];
    if (flag_lint) {
      if (kw.kw_flags & KW_EXTENSION) warning("%s() is a zelk extension", kw.name);
      if (kw.kw_flags & KW_BELL_LABS) warning("%s() is a Bell Labs extension", kw.name);
      if (kw.kw_flags & KW_NON_POSIX) warning("POSIX does not allow %s", kw.name);
    }
    if (flag_lint_old && (kw.kw_flags & KW_NEW_AWK))
      warning("%s is not supported in old awk", kw.name);
    // A keyword switched off by the mode falls through and becomes an ordinary name, as gensub
    // does under flag_traditional and func under flag_posix.
    if (!((flag_traditional && (kw.kw_flags & KW_EXTENSION)) ||
          (flag_posix && (kw.kw_flags & KW_NON_POSIX)))) {
      // Builtins share one token, so the row is what tells them apart and leads to the rest of
      // their table entry.
      if (kw.token == TOK_BUILTIN || kw.token == TOK_LENGTH)
        token_value.row = row;
      else
        token_value.kind = kw.kind;
      return last_token = kw.token;
    }
  }
  // A copy is needed because the next token overwrites tokstart. The lexer keeps no other pointer
  // to it, so it passes to whoever takes the token.
  token_value.name = xstrndup(tokstart, token_fill, "yylex", "tokkey");
  // Only a '(' that touches the name makes a function name: foo(x) gives TOK_FUNC_NAME, but foo
  // (x) gives TOK_NAME.
  if (c == '(') return last_token = TOK_FUNC_NAME;
  divide_assign_allowed = 1;
  return last_token = TOK_NAME;
}

// Returns `yes` and keeps the character when the next one is `want`; otherwise pushes it back.
static bool next_is(int want) {
  int c = next_char();
  if (c == want) return true;
  if (c != END_OF_TEXT) unread_char();
  return false;
}

// Several operators can share a token, as == and <= share TOK_COMPARE; the kind tells them apart.
static int op_token(int token, NodeKind kind) {
  token_value.kind = kind;
  return last_token = token;
}

int yylex() {
  int c = next_char();
  if (c == END_OF_TEXT) goto end_of_text;
  unread_char();

  // The eight bytes include the blank, so a name like extprocess does not match. The newline is
  // left in place, to be returned and counted in the usual way.
  if (text_pos != nullptr && text_end - text_pos >= 8 && memcmp(text_pos, "extproc ", 8) == 0) {
    const char* nl =
        static_cast<const char*>(memchr(text_pos, '\n', static_cast<size_t>(text_end - text_pos)));
    text_pos = nl != nullptr ? nl : text_end;
  }

  token_pos = text_pos;
  error_line_start = nullptr;
  // Comes before blanks are skipped, because leading blanks are part of a regexp.
  if (regexp_wanted) {
    token_fill = 0;
    return scan_regexp();
  }

retry:
  do {
    c = next_char();
  } while (c == ' ' || c == '\t');
  if (c == END_OF_TEXT) goto end_of_text;
  // next_char has already moved past c, so the token starts one byte back.
  token_pos = text_pos - 1;
  token_fill = 0;
  memset(&token_value, 0, sizeof token_value);

  switch (c) {
    case '\n':
      current_source_line++;
      return last_token = TOK_NEWLINE;
    case '#':
      // A comment with its newline gives one newline token, as if the line had ended where the
      // comment began.
      while ((c = next_char()) != '\n')
        if (c == END_OF_TEXT) goto end_of_text;
      current_source_line++;
      return last_token = TOK_NEWLINE;
    case '\\':
      c = next_char();
      if (c == '\n') {
        current_source_line++;
        goto retry;
      }
      if (c != END_OF_TEXT) unread_char();
      report_syntax_error("backslash not last character on line");
    case '$':
      divide_assign_allowed = 1;
      return last_token = '$';
    case '?':
    case ':':
      skip_newlines();
      return last_token = c;
    case '(':
    case ')':
    case ',':
    case ';':
    case '[':
    case ']':
    case '{':
      return last_token = c;
    case '}':
      // A '}' is read twice. The first time it is pushed back and a newline is returned; the
      // second time the flag is set and the brace itself comes out. So { print } yields '{',
      // print, newline, '}'.
      if (brace_newline_given) {
        brace_newline_given = 0;
        return last_token = '}';
      }
      brace_newline_given = 1;
      unread_char();
      return last_token = TOK_NEWLINE;
    case '!':
      if (next_is('=')) return op_token(TOK_COMPARE, NK_NOT_EQUAL);
      if (next_is('~')) {
        // In x ~ /=/ the name x has allowed "/=". Without this reset the slash would be taken as a
        // divide-assign and the regexp would be lost.
        divide_assign_allowed = 0;
        return op_token(TOK_MATCH, NK_NO_MATCH);
      }
      return last_token = '!';
    case '~':
      divide_assign_allowed = 0;
      return op_token(TOK_MATCH, NK_MATCH);
    case '%':
      if (next_is('=')) return op_token(TOK_ASSIGN, NK_ASSIGN_MODULO);
      return last_token = '%';
    case '&':
      if (next_is('&')) {
        skip_newlines();
        // Same reason as for '~': the right side may be a regexp that begins with '=', as in x &&
        // /=/.
        divide_assign_allowed = 0;
        return op_token(TOK_AND, NK_AND);
      }
      return last_token = '&';
    case '|':
      if (next_is('|')) {
        skip_newlines();
        divide_assign_allowed = 0;
        return op_token(TOK_OR, NK_OR);
      }
      return last_token = '|';
    case '*':
      if (next_is('=')) return op_token(TOK_ASSIGN, NK_ASSIGN_MULTIPLY);
      // Under flag_posix the second star is not looked at, so ** comes out as two '*' tokens.
      // Otherwise a third character decides between **= and **.
      if (flag_posix || !next_is('*')) return last_token = '*';
      if (next_is('=')) {
        if (flag_lint && !power_assign_warned) {
          power_assign_warned = true;
          warning("**= is not allowed by POSIX");
          warning("operator `**=' is not supported in old awk");
        }
        return op_token(TOK_ASSIGN, NK_ASSIGN_POWER);
      }
      if (flag_lint && !power_warned) {
        power_warned = true;
        warning("** is not allowed by POSIX");
        warning("operator `**' is not supported in old awk");
      }
      // Both spellings of the power operator give the same token, so the parser needs one rule.
      return last_token = '^';
    case '^':
      if (next_is('=')) {
        if (flag_lint && !caret_assign_warned) {
          caret_assign_warned = true;
          warning("operator `^=' is not supported in old awk");
        }
        return op_token(TOK_ASSIGN, NK_ASSIGN_POWER);
      }
      if (flag_lint && !caret_warned) {
        caret_warned = true;
        warning("operator `^' is not supported in old awk");
      }
      return last_token = '^';
    case '+':
      if (next_is('=')) return op_token(TOK_ASSIGN, NK_ASSIGN_ADD);
      if (next_is('+')) return last_token = TOK_INCREMENT;
      return last_token = '+';
    case '-':
      if (next_is('=')) return op_token(TOK_ASSIGN, NK_ASSIGN_SUBTRACT);
      if (next_is('-')) return last_token = TOK_DECREMENT;
      return last_token = '-';
    case '/':
      // The flag is tested first, so when "/=" is not allowed the '=' stays unread and can begin a
      // regexp.
      if (divide_assign_allowed && next_is('=')) return op_token(TOK_ASSIGN, NK_ASSIGN_DIVIDE);
      return last_token = '/';
    case '<':
      if (next_is('=')) return op_token(TOK_COMPARE, NK_LESS_EQUAL);
      return op_token('<', NK_LESS);
    case '>':
      if (next_is('=')) return op_token(TOK_COMPARE, NK_GREATER_EQUAL);
      if (next_is('>')) return op_token(TOK_APPEND, NK_REDIRECT_APPEND);
      return op_token('>', NK_GREATER);
    case '=':
      if (next_is('=')) return op_token(TOK_COMPARE, NK_EQUAL);
      return op_token(TOK_ASSIGN, NK_ASSIGN);
    case '"':
      return scan_string();
    case '.': {
      // Looks one character ahead and puts it back, since scan_number reads the digit itself: .5
      // is a number, a point before anything else is a token.
      int d = next_char();
      if (d != END_OF_TEXT) unread_char();
      if (d != END_OF_TEXT && is_digit(static_cast<unsigned char>(d))) return scan_number(c);
      return last_token = '.';
    }
    default:
      break;
  }
  if (is_digit(static_cast<unsigned char>(c))) return scan_number(c);
  if (is_alpha(static_cast<unsigned char>(c)) || c == '_') return scan_name(c);
  report_syntax_error("Invalid char '%c' in expression\n", c);

end_of_text:
  // The last line is always closed by a newline token before TOK_EOF. Text without a final newline
  // gets one made up here, and the next call then finds TOK_NEWLINE in last_token and returns
  // TOK_EOF.
  if (last_token == TOK_NEWLINE) return last_token = TOK_EOF;
  last_token = TOK_NEWLINE;
  warn_no_newline();
  return TOK_NEWLINE;
}

}  // namespace zelk
