// DFA pre-matcher (interface stubs; the automaton is being written).
#include "regex/dfa.h"

#include "driver/msg.h"

namespace zelk {

void dfa_set_syntax(uint32_t) {}
bool dfa_compile(const char*, size_t, Dfa*, bool) { return false; }
const char* dfa_execute(Dfa*, const char*, const char*, bool, long*, bool*) {
  fatal("dfa_execute not implemented");
}
void dfa_free(Dfa*) {}
char* dfa_dump_tokens(const Dfa*) { fatal("dfa_dump_tokens not implemented"); }

}  // namespace zelk
