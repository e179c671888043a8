// Expression evaluation (work in progress).
#include "interp/interp.h"

#include "driver/msg.h"

namespace zelk {

Node* tree_eval(Node*, int) { fatal("tree_eval not implemented"); }
int eval_condition(Node*) { fatal("eval_condition not implemented"); }
int compare_values(Node*, Node*) { fatal("compare_values not implemented"); }

}  // namespace zelk
