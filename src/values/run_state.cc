// Storage of the run state. The modes start off, no exit is pending, and the counters and
// separators have their values before any record.
#include "values/run_state.h"

#include <cstdio>
#include <cstdlib>

#include "common/msg.h"

namespace zelk {

int flag_traditional;
int flag_posix;
int flag_lint;
int flag_lint_old;
int flag_nostalgia;
int flag_re_interval;

int exiting;
int exit_status;
int output_is_tty;

Node* begin_block;
Node* main_rules;
Node* end_block;

Node* CONVFMT_node;
Node* NF_node;
Node* FIELDWIDTHS_node;
Node* NR_node;
Node* FNR_node;
Node* FS_node;
Node* RS_node;
Node* IGNORECASE_node;
Node* FILENAME_node;
Node* OFS_node;
Node* ORS_node;
Node* OFMT_node;
Node* RLENGTH_node;
Node* RSTART_node;
Node* SUBSEP_node;
Node* ARGIND_node;
Node* ERRNO_node;
Node* RT_node;
Node* ARGV_node;
Node* ARGC_node;

long record_number;
long file_record_number;
long field_count = -1;

bool paragraph_mode;
int ignore_case;

const char* ofs_text = " ";
size_t ofs_length = 1;
const char* ors_text = "\n";
size_t ors_length = 1;

void write_record_context(FILE* stream) {
  if (file_record_number <= 0) return;
  fputc('(', stream);
  Node* fname = FILENAME_node != nullptr ? FILENAME_node->left() : nullptr;
  if (fname != nullptr && (fname->flags & FL_STR_CURRENT))
    fprintf(stream, "FILENAME=%.*s ", static_cast<int>(fname->str_len()), fname->stptr());
  fprintf(stream, "FNR=%ld) ", file_record_number);
}

const char* stack_limit;

// Left uninstrumented so that no sanitizer stack clean-up runs before the exit.
[[gnu::no_sanitize_address]] void stack_exhausted() {
  stack_limit = nullptr;  // the report itself needs some stack
  report_fatal("stack overflow: recursion too deep");
  exit(2);
}

}  // namespace zelk
