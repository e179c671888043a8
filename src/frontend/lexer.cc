// Lexer.
#include "frontend/lexer.h"
#include "frontend/frontend.h"
#include "driver/msg.h"

namespace zelk {

const KeywordEntry keyword_table[] = {{"BEGIN", NK_LOOP_HEADER, TOK_BEGIN, 0, 0, nullptr}};
const int keyword_count = 1;
int find_keyword(const char*) { return -1; }
TokenValue token_value;
char* tokstart;
size_t token_fill;
size_t token_buffer_size = 60;
int last_token;
int regexp_wanted;
int divide_assign_allowed;
int brace_newline_given;

void tokexpand() {}
int yylex() { fatal("yylex not implemented"); }
void skip_newlines() {}
void reset_lexer() {}

}  // namespace zelk
