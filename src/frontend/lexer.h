// Inside the front end: the program reader, the lexer with its token codes and keyword
// table, the tree-building helpers and the parse-time checks shared by the grammar. Only the
// front end and its tests include this header; the rest of the program uses frontend.h and
// symtab.h.
#ifndef ZELK_FRONTEND_LEXER_H_
#define ZELK_FRONTEND_LEXER_H_

#include <cstddef>
#include <cstdint>

#include "values/node.h"
#include "values/run_state.h"

namespace zelk {

// Token codes. Single characters stand for themselves; 0 is the end of the program.
enum Token : int {
  TOK_EOF = 0,
  TOK_FUNC_NAME = 258,  // name directly followed by '('; value: name text
  TOK_NAME = 259,       // value: name text
  TOK_REGEXP = 260,     // value: text in tokstart
  TOK_NUMBER = 262,     // value: NK_VALUE node
  TOK_STRING = 263,     // value: NK_VALUE node
  TOK_COMPARE = 264,    // == != <= >=
  TOK_APPEND = 265,     // >>
  TOK_ASSIGN = 266,     // = += -= *= /= %= ^= **=
  TOK_MATCH = 267,      // ~ !~
  TOK_NEWLINE = 268,
  TOK_BEGIN = 270,  // the keywords: TOK_BEGIN to TOK_WHILE, consecutive
  TOK_END = 271,
  TOK_BREAK = 272,
  TOK_CONTINUE = 273,
  TOK_DELETE = 274,
  TOK_DO = 275,
  TOK_ELSE = 276,
  TOK_EXIT = 277,
  TOK_FOR = 278,
  TOK_FUNCTION = 279,
  TOK_GETLINE = 280,
  TOK_IF = 281,
  TOK_IN = 282,
  TOK_NEXT = 283,
  TOK_NEXTFILE = 284,
  TOK_PRINT = 285,
  TOK_PRINTF = 286,
  TOK_RETURN = 287,
  TOK_WHILE = 288,
  TOK_AND = 289,
  TOK_OR = 290,
  TOK_INCREMENT = 291,
  TOK_DECREMENT = 292,
  TOK_BUILTIN = 293,  // value: keyword_table row
  TOK_LENGTH = 294,   // value: keyword_table row
};

// Keyword flags.
inline constexpr uint8_t KW_NEW_AWK = 0x01;    // not in old awk
inline constexpr uint8_t KW_NON_POSIX = 0x02;  // not in POSIX awk
inline constexpr uint8_t KW_EXTENSION = 0x04;  // extension of this program
inline constexpr uint8_t KW_BELL_LABS = 0x08;  // Bell Labs extension
inline constexpr uint8_t KW_PURE = 0x10;       // a function that only computes from its arguments
inline constexpr uint8_t KW_NUMBER = 0x20;     // a function whose result is always a number

struct KeywordEntry {
  const char* name;
  NodeKind kind;  // used for keywords; NK_BUILTIN for functions
  int token;
  uint8_t arg_mask;  // bit n: n arguments allowed (n = 4: four or more); 0: no check
  uint8_t kw_flags;
  BuiltinFn entry;  // null for keywords
};

// Sorted by name in byte order (the lookup is a binary search).
extern const KeywordEntry keyword_table[];
extern const int keyword_count;
// The row named `name`, or -1.
int find_keyword(const char* name);

// What yylex hands over with a token.
union TokenValue {
  NodeKind kind;  // operators and keywords
  int row;        // TOK_BUILTIN, TOK_LENGTH
  char* name;     // TOK_NAME, TOK_FUNC_NAME: xmalloc text the parser keeps or frees
  Node* node;     // TOK_NUMBER, TOK_STRING: permanent value
};
extern TokenValue token_value;

// Reader state.
extern int next_source;
extern const char* text_start;
extern const char* text_pos;
extern const char* text_end;
extern const char* token_pos;
extern const char* error_line_start;

// Token buffer.
extern char* tokstart;
extern size_t token_fill;
extern size_t token_buffer_size;

// Lexer flags.
extern int last_token;
extern int regexp_wanted;
extern int divide_assign_allowed;
extern int brace_newline_given;

inline constexpr int END_OF_TEXT = 256;
// Makes the next stretch of program text available; returns null after the last source.
const char* get_src_buf();
// The next byte (0..255) or END_OF_TEXT.
int next_char();
// Steps back over the byte next_char returned last (not over END_OF_TEXT).
void unread_char();
// Starts reading the sources from the first one (and frees what an earlier read kept).
void reset_source_reader();

// The next token; sets token_value.
int yylex();
// Skips blanks, newlines and comments (counting the lines) up to the next other byte.
void skip_newlines();
// Clears the lexer flags and once-only warnings for a fresh parse.
void reset_lexer();

// Parser state shared with the checks.
extern int in_function_body;
extern int record_io_allowed;

// A tree node from the pool, stamped with the current source position.
Node* new_tree_node(Node* left, NodeKind kind, Node* right);
// A list cell: NK_EXPRESSION_LIST(n, none).
Node* new_list_cell(Node* n);
// Appends `cell` after the last cell of `list`, found by walking it; returns `list`. For the
// short lists completed by the checks; the parser builds long lists keeping their tails.
Node* append_to_list(Node* list, Node* cell);
// The $0 argument: NK_EXPRESSION_LIST(NK_FIELD(0)).
Node* record_argument();
// A regex node matching the value of `expr` at run time; an NK_REGEX is returned unchanged.
Node* make_dynamic_regex(Node* expr);
// A constant regex node for the regexp text.
Node* make_constant_regex(const char* text, size_t len);
// Loop header with the three loop parts.
Node* make_for_loop(Node* init, Node* cond, Node* incr);

// Parse-time checks.

// Reports `message` with error() and counts it in error_count.
void counted_error(const char* message);
// For a construct of this program's own, such as "`nextfile'": with --lint the warning
// "%s is a zelk extension", in traditional mode the same text as a counted error.
void extension_check(const char* construct);
// The NK_BUILTIN node for a call of keyword_table[row] with the argument list `args`, which
// gets its defaults ($0 for length, sub, gsub and gensub, FS for split) and dynamic regexps
// in the regexp positions. Fatal "%s() cannot have %d argument%c" for a count the row does
// not allow.
Node* make_builtin_call(Node* args, int row);
// The statement for `next` followed by the optional expression `e` (null when none):
// NK_NEXT, or NK_NEXTFILE for the old `next file`. Errors are counted, except `next` in
// BEGIN or END, which is a syntax error.
Node* next_check(Node* e);
// Warns about and counts the errors of a `nextfile` statement just parsed.
void nextfile_check();
// Whether an expression statement of this kind computes a value and does nothing else.
bool has_no_effect(const Node* n);
// Clears the once-only warnings of the checks for a fresh parse.
void reset_checks();

// Shows the current source line with a caret under the current token and the message, then
// exits with status 2.
[[gnu::format(printf, 1, 2)]] [[noreturn]] void report_syntax_error(const char* format, ...);

// The head cell of the function whose body is being parsed, or null.
extern Node* function_being_parsed;

}  // namespace zelk

#endif  // ZELK_FRONTEND_LEXER_H_
