// print and printf statements (being implemented).
#include "builtins/print.h"

#include "driver/msg.h"

namespace zelk {

void init_output() {}
void do_print(Node*, Node*) { fatal("print not implemented"); }
void do_printf(Node*, Node*) { fatal("printf not implemented"); }
void output_write(const char*, size_t, FILE*, const char*, Redirection*, bool) {
  fatal("output_write not implemented");
}

}  // namespace zelk
