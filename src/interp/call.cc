// User function calls (work in progress).
#include "interp/interp.h"

#include "driver/msg.h"

namespace zelk {

FrameSlot* current_frame;

Node* param_node(Node*) { fatal("param_node not implemented"); }
Node* func_call(Node*, Node*) { fatal("func_call not implemented"); }

}  // namespace zelk
