// Rule lists and statements (work in progress).
#include "interp/interp.h"

#include "driver/msg.h"

namespace zelk {

int loop_depth;

int execute(Node*) { fatal("execute not implemented"); }
Flow execute_rules(Node*) { fatal("execute_rules not implemented"); }

}  // namespace zelk
