// Redirections (being implemented).
#include "io/redirect.h"

#include "builtins/builtins.h"
#include "driver/msg.h"

namespace zelk {

Redirection* redirections;

Redirection* redirect(Node*, int*) { fatal("redirect not implemented"); }
Redirection* find_redirection(const char*, size_t) { return nullptr; }
int close_redirection(Redirection*, bool) { return 0; }
int flush_all_output() { return 0; }
int close_all_at_exit() { return 0; }
void suspend_oldest_file() { fatal("too many pipes or input files open"); }
InputBuffer* open_input_pipe(const char*, Redirection*) { return nullptr; }
int close_input_pipe(Redirection*) { return 0; }
int decode_close_status(int wait_status) { return wait_status; }
Node* do_close(Node*) { fatal("close not implemented"); }

}  // namespace zelk
