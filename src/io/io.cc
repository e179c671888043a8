// Record reader, ARGV walk, main record loop and getline input.
#include "io/io.h"

#include "driver/msg.h"

namespace zelk {

bool paragraph_mode;
Regexp* rs_pattern;
InputBuffer* current_main_input;
bool main_input_running;

InputBuffer* iop_alloc(int, const char*) { fatal("iop_alloc not implemented"); }
int32_t preferred_read_size(int) { fatal("preferred_read_size not implemented"); }
long get_a_record(char**, InputBuffer*, int, Regexp*, int*) {
  fatal("get_a_record not implemented");
}
int close_input(InputBuffer*) { fatal("close_input not implemented"); }
void rescue_record() { fatal("rescue_record not implemented"); }
InputBuffer* next_input_file(bool) { fatal("next_input_file not implemented"); }
int read_main_record(InputBuffer*) { fatal("read_main_record not implemented"); }
void run_main_input() { fatal("run_main_input not implemented"); }
void apply_RS() {}
Node* read_getline(Node*) { fatal("getline not implemented"); }

}  // namespace zelk
