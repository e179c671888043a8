// Parser.
#include "frontend/lexer.h"
#include "frontend/frontend.h"
#include "driver/msg.h"

namespace zelk {

int error_count;
int in_function_body;
int record_io_allowed = 1;
Node* function_being_parsed;

Node* new_tree_node(Node* left, NodeKind kind, Node* right) {
  Node* n = take_node();
  n->kind = kind;
  n->left() = left;
  n->right() = right;
  n->flags = FL_OWNED;
  n->var_name = nullptr;
  n->source_file() = current_source_file;
  n->source_line() = current_source_line;
  return n;
}
Node* new_list_cell(Node* n) { return new_tree_node(n, NK_EXPRESSION_LIST, nullptr); }
Node* append_to_list(Node* list, Node*) { return list; }
Node* record_argument() { return nullptr; }
Node* make_dynamic_regex(Node* e) { return e; }
Node* make_constant_regex(const char*, size_t) { return nullptr; }
Node* make_for_loop(Node*, Node*, Node*) { return nullptr; }
int parse() { fatal("parse not implemented"); }

}  // namespace zelk
