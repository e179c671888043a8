// Dumps.
#include "frontend/frontend.h"

namespace zelk {

void dump_tree(Node*, FILE*) {}
void dump_program(FILE*) {}
void dump_tokens(FILE*) {}

}  // namespace zelk
