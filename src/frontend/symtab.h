// The global name table: variables, arrays, special variables and user functions, plus the
// parameters of the function being parsed. Names are looked up by hash (1021 fixed buckets,
// NK_SYMBOL chains); a newer entry hides an older one of the same name until it is removed.
#ifndef ZELK_FRONTEND_SYMTAB_H_
#define ZELK_FRONTEND_SYMTAB_H_

#include <cstddef>

#include "values/node.h"

namespace zelk {

inline constexpr unsigned SYMTAB_SIZE = 1021;

// Enters `name` for `node` at the front of its chain and sets node->var_name = name. The
// table keeps the pointer: `name` must live as long as the entry. Returns `node`.
Node* enter_symbol(const char* name, Node* node);

// The node the newest entry named `name` stands for, or null. Returns a borrowed node.
Node* find_symbol(const char* name);
Node* find_symbol(const char* name, size_t len);

// The variable for a name met in the program text: found, or created as
// new_tree_node(empty_value, kind, none) and entered (kind NK_VAR or NK_ARRAY). `name` is
// an xmalloc text; it becomes the table's when the node is created, and is freed when the
// name was found and `may_free` is set. The first mention of ENVIRON builds it first.
Node* symbol_for_name(char* name, bool may_free, NodeKind kind);

// Next parameter index of the function head being parsed; the parser sets it to 0 after
// `function`.
extern int parameter_count;

// A parameter node (NK_PARAM, index parameter_count, which then advances) for `name` (an
// xmalloc text), entered in the table so that it hides globals while the body is parsed.
Node* new_parameter(char* name);

// Enters a parsed definition: removes the parameters and the head from the table, then
// enters NK_FUNCTION(head, body) under the function's name. Fatal "function name `%s'
// previously defined" when the name is already in use.
void install_function(Node* head, Node* body);

enum FuncUseHow { FUNC_DEFINED, FUNC_CALLED };
// Records a definition or a call of the function `name` for the end-of-parse check.
void func_use(const char* name, FuncUseHow how);
// With --lint: "function `%s' called but never defined" / "function `%s' defined but never
// called". Frees the records either way.
void report_function_use();

// Reports every parameter of `head` that repeats an earlier one ("function `%s': parameter
// #%d, `%s', duplicates parameter #%d"). Returns 1 if any was found, else 0.
int dup_parms(Node* head);

// Warns "regexp constant for parameter #%d yields boolean value" for each argument of a user
// function call that is a regexp literal.
void check_call_arguments(Node* args);

// Set once the program text has mentioned ENVIRON and it has been built.
extern bool environ_loaded;

// Empties the name table and the function-use records; for tests, which parse many programs
// in one process (a run never removes a global).
void clear_symbol_table();

// Builds ENVIRON from the process environment; done on the first mention of ENVIRON.
void load_environ();

}  // namespace zelk

#endif  // ZELK_FRONTEND_SYMTAB_H_
