// Storage of the special variables and of the state their hooks keep in step.
#include "interp/variables.h"

namespace zelk {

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

int ignore_case;

const char* ofs_text = " ";
size_t ofs_length = 1;
const char* ors_text = "\n";
size_t ors_length = 1;

}  // namespace zelk
