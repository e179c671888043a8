// Elements named by subscript expressions: the expressions are evaluated here and the arrays
// module finds the element by the value.
#include <cstdlib>
#include <cstring>

#include "common/msg.h"
#include "interp/interp.h"
#include "interp/interp_private.h"
#include "values/run_state.h"

namespace zelk {

Node* concat_exp(Node* subs) {
  if (subs->kind != NK_EXPRESSION_LIST) return to_string(eval_operand(subs));
  Node* first = to_string(eval_operand(subs->left()));
  if (subs->right() == nullptr) return first;

  Node* sep = to_string(SUBSEP_node->left());
  size_t sep_len = sep->str_len();
  size_t len = first->str_len();
  size_t cap = sep_len + len + 2;
  // The buffer is owned here until it becomes the result, also if a transfer leaves a
  // subscript expression halfway.
  struct Buffer {
    char* p;
    ~Buffer() { free(p); }
  } guard{static_cast<char*>(xmalloc(cap, "concat_exp", "str"))};
  char*& buf = guard.p;
  memcpy(buf, first->stptr(), len);
  release_if_temp(first);
  for (Node* cell = subs->right(); cell != nullptr; cell = cell->right()) {
    Node* v = to_string(eval_operand(cell->left()));
    sep = to_string(SUBSEP_node->left());
    sep_len = sep->str_len();
    size_t need = len + sep_len + v->str_len() + 2;
    if (need > cap) {
      cap = need > 2 * cap ? need : 2 * cap;
      buf = static_cast<char*>(xrealloc(buf, cap, "concat_exp", "str"));
    }
    memcpy(buf + len, sep->stptr(), sep_len);
    len += sep_len;
    memcpy(buf + len, v->stptr(), v->str_len());
    len += v->str_len();
    release_if_temp(v);
  }
  buf[len] = '\0';
  char* text = buf;
  buf = nullptr;
  return new_temp_string_taking(text, len);
}

Node** subscript_slot(Node* array, Node* subs) {
  if (subs->kind == NK_EXPRESSION_LIST) return element_slot(array, concat_exp(subs));
  return value_slot(array, eval_operand(subs));
}

int has_element(Node* array, Node* subs) {
  if (array->kind == NK_PARAM) {
    array = param_node(array);
    if (array == nullptr) return 0;
  }
  if (array->flags & FL_SCALAR) fatal("attempt to use scalar as array");
  if (array->kind != NK_ARRAY || array->table_size() == 0) return 0;
  Node* sub = concat_exp(subs);
  int found = find_element(array, sub) != nullptr;
  release_if_temp(sub);
  return found;
}

void delete_element(Node* array, Node* subs) {
  if (array->kind == NK_PARAM) {
    Node* p = param_node(array);
    // An untyped parameter is an array with no elements yet.
    if (p == nullptr || (p->kind == NK_VAR && !(p->flags & FL_SCALAR))) return;
    array = p;
  }
  if (array->kind != NK_ARRAY) {
    fatal("delete: illegal use of variable `%s' as array", array->var_name ? array->var_name : "");
  }
  if (array->table_size() == 0) return;
  Node* sub = concat_exp(subs);
  // Evaluating the subscript may have emptied the array.
  delete_subscript(array, sub);
}

}  // namespace zelk
