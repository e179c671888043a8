// The program front end as seen by start-up: the list of program sources, the token buffer
// preparation, the parse that builds begin_block, main_rules, end_block and the function
// table, and the count of errors the parse reported without stopping.
#ifndef ZELK_FRONTEND_FRONTEND_H_
#define ZELK_FRONTEND_FRONTEND_H_

#include <cstddef>
#include <cstdio>

#include "values/node.h"

namespace zelk {

inline constexpr int SOURCE_TEXT = 1;  // program text given on the command line
inline constexpr int SOURCE_FILE = 2;  // name of a program file given with -f

// One program source, read strictly in list order.
struct SourceEntry {
  int source_kind;          // SOURCE_TEXT or SOURCE_FILE
  const char* source_text;  // the text itself, or the file name; not owned
};

// Filled by start-up: room for one entry per command-line argument. `source_count` is the
// index of the last used entry, -1 while there is none.
extern SourceEntry* srcfiles;
extern int source_count;

// Number of errors the parse counted and went on after; start-up exits with status 1 after
// the parse when it is not 0.
extern int error_count;

// Doubles the token buffer (allocating it the first time, so one call before the parse
// gives 120 bytes). Fatal "tokexpand: tokstart: can't allocate memory (%s)" on failure.
void tokexpand();

// Reads every source and parses the whole program into begin_block, main_rules and
// end_block (each null, one NK_RULE or an NK_RULE_LIST) and the function table. Returns 0.
// A syntax error reports the source line with a caret and exits with status 2; counted
// errors are left in error_count.
int parse();

// The NK_FUNCTION nodes of the program's functions, in the order they were defined.
extern Node** function_table;
extern size_t function_count;

// Prints a parsed tree as a fully parenthesised expression, one statement per line (for
// tests and debugging).
void dump_tree(Node* n, FILE* out);
// Prints begin_block, main_rules and end_block with dump_tree.
void dump_program(FILE* out);
// Reads the sources and prints one line per token until the end of the program.
void dump_tokens(FILE* out);

}  // namespace zelk

#endif  // ZELK_FRONTEND_FRONTEND_H_
