// Storage of the mode flags and the run state. All start at zero (the modes off, no exit yet)
// except the program name, which start-up replaces with the one taken from argv[0].
#include "driver/main.h"

namespace zelk {

int flag_traditional;
int flag_posix;
int flag_lint;
int flag_lint_old;
int flag_nostalgia;
int flag_re_interval;

const char* program_name = "zelk";
int exiting;
int exit_status;
int output_is_tty;

Node* begin_block;
Node* main_rules;
Node* end_block;

}  // namespace zelk
