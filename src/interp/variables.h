// The special variables and the state that their assignment hooks keep in step: the counters
// behind NR, FNR and NF, the case-folding switch, and the cached output separators.
#ifndef ZELK_INTERP_VARIABLES_H_
#define ZELK_INTERP_VARIABLES_H_

#include <cstddef>

#include "values/node.h"

namespace zelk {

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

// 1 while IGNORECASE folds case in matching, comparison and separators.
extern int ignore_case;

// Current OFS and ORS texts for print.
extern const char* ofs_text;
extern size_t ofs_length;
extern const char* ors_text;
extern size_t ors_length;

}  // namespace zelk

#endif  // ZELK_INTERP_VARIABLES_H_
