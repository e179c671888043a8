// Mode flags set by the command line and the run state shared by the whole program.
#ifndef ZELK_DRIVER_MAIN_H_
#define ZELK_DRIVER_MAIN_H_

#include "values/node.h"

namespace zelk {

extern int flag_traditional;  // old-awk behaviour; implied by flag_posix
extern int flag_posix;
extern int flag_lint;
extern int flag_lint_old;
extern int flag_nostalgia;
extern int flag_re_interval;

extern const char* program_name;
extern int exiting;  // set by exit
extern int exit_status;
extern int output_is_tty;

// The parsed program: each null, one NK_RULE or an NK_RULE_LIST.
extern Node* begin_block;
extern Node* main_rules;
extern Node* end_block;

// Lowest address the interpreter's frames may reach, or null when there is no limit.
// Routines whose recursion depth the awk program decides (user-function calls, nested
// evaluation, the parser) call check_stack_depth, which turns exhaustion into the fatal
// "stack overflow: recursion too deep" instead of a crash.
extern const char* stack_limit;
// Reports the exhaustion and exits with status 2. Not declared noreturn on purpose: the
// sanitizer runtime cannot clean up after a noreturn call made very deep in the stack.
void stack_exhausted();
inline void check_stack_depth() {
  if (static_cast<const char*>(__builtin_frame_address(0)) < stack_limit) stack_exhausted();
}

}  // namespace zelk

#endif  // ZELK_DRIVER_MAIN_H_
