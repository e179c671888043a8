// The run state shared by the whole program: the mode flags set by the command line, the
// parsed program, the special variables and the state that their assignment hooks keep in
// step (the counters behind NR, FNR and NF, the case-folding switch, the cached output
// separators), and the interpreter stack's limit.
#ifndef ZELK_VALUES_RUN_STATE_H_
#define ZELK_VALUES_RUN_STATE_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "values/node.h"

namespace zelk {

extern int flag_traditional;  // old-awk behaviour; implied by flag_posix
extern int flag_posix;
extern int flag_lint;
extern int flag_lint_old;
extern int flag_nostalgia;
extern int flag_re_interval;

extern int exiting;  // set by exit
extern int exit_status;
extern int output_is_tty;

// How a statement, a rule or a rule list ended: loops take BREAK and CONTINUE, a call RETURN,
// the record loop NEXT, NEXTFILE and EXIT.
enum Flow : uint8_t {
  FLOW_NORMAL,
  FLOW_BREAK,
  FLOW_CONTINUE,
  FLOW_NEXT,
  FLOW_NEXTFILE,
  FLOW_EXIT,
  FLOW_RETURN,
};

// Runs the main rules for one record, the way the interpreter chose for them.
using RuleRunner = Flow (*)(Node* rules);

// The parsed program: each null, one NK_RULE or an NK_RULE_LIST.
extern Node* begin_block;
extern Node* main_rules;
extern Node* end_block;

// Lowest address the interpreter's frames may reach, or null when there is no limit.
// Routines whose recursion depth the awk program decides (user-function calls, nested
// evaluation, the parser) call check_stack_depth, which turns exhaustion into the fatal
// "stack overflow: recursion too deep" instead of a crash.
extern const char* stack_limit;
// Reports the exhaustion and exits with status 2. Not declared noreturn on purpose: the
// sanitizer runtime cannot clean up after a noreturn call made very deep in the stack.
void stack_exhausted();
inline void check_stack_depth() {
  if (static_cast<const char*>(__builtin_frame_address(0)) < stack_limit) stack_exhausted();
}

// Variable nodes, created at start-up; each holds its current value in `left`.
extern Node* CONVFMT_node;
extern Node* NF_node;
extern Node* FIELDWIDTHS_node;
extern Node* NR_node;
extern Node* FNR_node;
extern Node* FS_node;
extern Node* RS_node;
extern Node* IGNORECASE_node;
extern Node* FILENAME_node;
extern Node* OFS_node;
extern Node* ORS_node;
extern Node* OFMT_node;
extern Node* RLENGTH_node;
extern Node* RSTART_node;
extern Node* SUBSEP_node;
extern Node* ARGIND_node;
extern Node* ERRNO_node;
extern Node* RT_node;
extern Node* ARGV_node;
extern Node* ARGC_node;

// Counters behind NR and FNR (advanced by the record reader) and NF (-1 while the record is
// not split; kept by the field store).
extern long record_number;
extern long file_record_number;
extern long field_count;

// RS is the empty string: records are paragraphs, and a newline always separates fields.
extern bool paragraph_mode;

// 1 while IGNORECASE folds case in matching, comparison and separators.
extern int ignore_case;

// Current OFS and ORS texts for print.
extern const char* ofs_text;
extern size_t ofs_length;
extern const char* ors_text;
extern size_t ors_length;

// The "(FILENAME=F FNR=N) " part of a message, while a record is being read.
void write_record_context(FILE* stream);

}  // namespace zelk

#endif  // ZELK_VALUES_RUN_STATE_H_
