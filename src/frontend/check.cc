// Parse-time checks.
#include "frontend/lexer.h"
#include "driver/msg.h"

namespace zelk {

Node* make_builtin_call(Node* args, int) { return args; }
Node* next_check(Node* e) { return e; }
void nextfile_check() {}
bool has_no_effect(const Node*) { return false; }
void report_syntax_error(const char* format, ...) { fatal("%s", format); }

}  // namespace zelk
