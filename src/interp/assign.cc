// Assignment targets and special-variable hooks (work in progress).
#include "interp/interp.h"

#include "driver/msg.h"

namespace zelk {

Node** resolve_target(Node*, AssignHook*) { fatal("resolve_target not implemented"); }
Node* resolve_array(Node*) { fatal("resolve_array not implemented"); }
void set_NR() {}
void set_FNR() {}
void set_IGNORECASE() {}
void set_OFS() {}
void set_ORS() {}
void set_OFMT() {}
void set_CONVFMT() {}

}  // namespace zelk
