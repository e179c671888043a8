// Program reader: delivers the program sources in command-line order.
#include "frontend/lexer.h"
#include "frontend/frontend.h"
#include "driver/msg.h"

namespace zelk {

SourceEntry* srcfiles;
int source_count = -1;
int next_source;
const char* text_start;
const char* text_pos;
const char* text_end;
const char* token_pos;
const char* error_line_start;

const char* get_src_buf() { fatal("get_src_buf not implemented"); }
int next_char() { fatal("next_char not implemented"); }
void unread_char() {}
void reset_source_reader() {}

}  // namespace zelk
