// Entry points of the built-in functions, reached through keyword_table. Each gets the
// argument list (an NK_EXPRESSION_LIST chain, or null), evaluates its arguments itself, and
// returns a temporary that the caller releases.
#ifndef ZELK_BUILTINS_BUILTINS_H_
#define ZELK_BUILTINS_BUILTINS_H_

#include "values/node.h"

namespace zelk {

// String functions (string_fns.cc).
[[nodiscard]] Node* do_length(Node* args);
[[nodiscard]] Node* do_index(Node* args);
[[nodiscard]] Node* do_substr(Node* args);
[[nodiscard]] Node* do_tolower(Node* args);
[[nodiscard]] Node* do_toupper(Node* args);
[[nodiscard]] Node* do_match(Node* args);
[[nodiscard]] Node* do_sub(Node* args);
[[nodiscard]] Node* do_gsub(Node* args);
[[nodiscard]] Node* do_gensub(Node* args);

// printf engine (format.cc).
[[nodiscard]] Node* do_sprintf(Node* args);

// Arithmetic, random, time and system functions (math_fns.cc, time_fns.cc).
[[nodiscard]] Node* do_atan2(Node* args);
[[nodiscard]] Node* do_cos(Node* args);
[[nodiscard]] Node* do_sin(Node* args);
[[nodiscard]] Node* do_exp(Node* args);
[[nodiscard]] Node* do_log(Node* args);
[[nodiscard]] Node* do_sqrt(Node* args);
[[nodiscard]] Node* do_int(Node* args);
[[nodiscard]] Node* do_rand(Node* args);
[[nodiscard]] Node* do_srand(Node* args);
[[nodiscard]] Node* do_systime(Node* args);
[[nodiscard]] Node* do_strftime(Node* args);
[[nodiscard]] Node* do_system(Node* args);
[[nodiscard]] Node* do_fflush(Node* args);

// The string value of the argument in cell `arg`, evaluated before the arguments in the
// cells from `later` on: a temporary copy of it when evaluating those could change or free
// the value it was read from (a field of a record that is replaced, a variable that is
// assigned). Release it with release_if_temp.
[[nodiscard]] Node* string_arg_before(Node* arg, Node* later);

// Defined by their subsystems: close in io/redirect.cc, split in fields/split.cc.
[[nodiscard]] Node* do_close(Node* args);
[[nodiscard]] Node* do_split(Node* args);

}  // namespace zelk

#endif  // ZELK_BUILTINS_BUILTINS_H_
