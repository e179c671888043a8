// The print and printf statements and the output-write routine through which every byte
// of program output reaches a stream.
#ifndef ZELK_BUILTINS_PRINT_H_
#define ZELK_BUILTINS_PRINT_H_

#include <cstddef>
#include <cstdio>

#include "values/node.h"

namespace zelk {

struct Redirection;

// Gives standard output its large buffer; later calls do nothing. The print statements call
// it before their first write to standard output; start-up may call it earlier.
void init_output();

// The print statement: `items` is the NK_EXPRESSION_LIST of items, `redir` the redirection
// node (NK_REDIRECT_OUTPUT, NK_REDIRECT_APPEND, NK_REDIRECT_PIPE) or null for standard output.
// Items are separated by OFS and ended by ORS; numbers are written with OFMT.
void do_print(Node* items, Node* redir);

// The printf statement: the first item is the format, the rest its arguments.
void do_printf(Node* items, Node* redir);

// Writes `count` bytes to `fp`. With `flush` set, the stream is flushed when it is standard
// output on a terminal or `rp` is unbuffered. A failed write or flush is fatal
// "OP to \"TARGET\" failed (REASON)" naming `op` ("print" or "printf") and rp's target, or
// "standard output" when `rp` is null. Returns only on success.
void output_write(const char* s, size_t count, FILE* fp, const char* op, Redirection* rp,
                  bool flush);

}  // namespace zelk

#endif  // ZELK_BUILTINS_PRINT_H_
