// Special file names under /dev/, "-", and the program-file search along AWKPATH.
#include "driver/msg.h"
#include "io/io.h"

namespace zelk {

const char* const default_search_path = ".:/usr/local/share/zelk";

int mode_to_open_flags(const char*) { fatal("mode_to_open_flags not implemented"); }
int open_by_name(const char*, const char*) { fatal("open_by_name not implemented"); }
InputBuffer* open_input_path(const char*, const char*) {
  fatal("open_input_path not implemented");
}
void spec_setup(InputBuffer*, size_t, bool) { fatal("spec_setup not implemented"); }
int find_program_file(const char*) { fatal("find_program_file not implemented"); }

}  // namespace zelk
