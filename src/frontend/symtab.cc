// The name table and the bookkeeping of user functions during the parse. Entries are NK_SYMBOL
// cells chained from 1021 buckets, newest first; parameters are entered while their function
// is parsed and removed when the definition is entered. Names compare by length, first byte,
// then the whole text.
#include "frontend/symtab.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "arrays/array.h"
#include "common/msg.h"
#include "io/io.h"
#include "values/node.h"
#include "frontend/frontend.h"
#include "frontend/lexer.h"

extern char** environ;

namespace zelk {

static Node* symtab[SYMTAB_SIZE];

int parameter_count;
Node** function_table;
size_t function_count;
static size_t function_table_cap;
bool environ_loaded;

static unsigned name_bucket(const char* name, size_t len) {
  return string_hash(name, len, SYMTAB_SIZE);
}

Node* enter_symbol(const char* name, Node* node) {
  size_t len = strlen(name);
  Node* entry = take_node();
  entry->kind = NK_SYMBOL;
  entry->flags = 0;
  entry->var_name = nullptr;
  entry->name() = name;
  entry->name_len() = len;
  entry->value() = node;
  entry->subscript() = nullptr;
  unsigned b = name_bucket(name, len);
  entry->next() = symtab[b];
  symtab[b] = entry;
  node->var_name = name;
  return node;
}

// The slot holding the newest entry for the name, or null.
static Node** find_entry_slot(const char* name, size_t len) {
  if (len == 0) return nullptr;
  Node** slot = &symtab[name_bucket(name, len)];
  for (; *slot != nullptr; slot = &(*slot)->next()) {
    Node* e = *slot;
    if (e->name_len() == len && e->name()[0] == name[0] && memcmp(e->name(), name, len) == 0)
      return slot;
  }
  return nullptr;
}

void load_environ() {
  Node* env = new_variable_node(NK_VAR, empty_value);
  enter_symbol("ENVIRON", env);
  bool have_awkpath = false;
  for (char** e = environ; e != nullptr && *e != nullptr; e++) {
    const char* entry = *e;
    const char* eq = strchr(entry, '=');
    size_t name_len = eq != nullptr ? static_cast<size_t>(eq - entry) : strlen(entry);
    const char* value_text = eq != nullptr ? eq + 1 : "";
    Node* value = make_str_node(value_text, strlen(value_text), 0);
    value->flags |= FL_MAYBE_NUMBER | FL_SCALAR;
    set_element(env, entry, name_len, value);
    if (name_len == 7 && memcmp(entry, "AWKPATH", 7) == 0) have_awkpath = true;
  }
  if (!have_awkpath) {
    Node* value = make_str_node(default_search_path, strlen(default_search_path), 0);
    value->flags |= FL_SCALAR;
    set_element(env, "AWKPATH", 7, value);
  }
}

Node* find_symbol(const char* name, size_t len) {
  Node** slot = find_entry_slot(name, len);
  return slot != nullptr ? (*slot)->value() : nullptr;
}

Node* find_symbol(const char* name) { return find_symbol(name, strlen(name)); }

Node* symbol_for_name(char* name, bool may_free, NodeKind kind) {
  if (!environ_loaded && name[0] == 'E' && strcmp(name, "ENVIRON") == 0) {
    environ_loaded = true;
    load_environ();
  }
  Node* n = find_symbol(name);
  if (n != nullptr && n == function_being_parsed) {
    // The function's own name inside its body: the head cell names no slot of the call
    // frame. A parameter of the same name is what is meant; any other use is an error.
    for (Node* p = n->right(); p != nullptr; p = p->right()) {
      if (strcmp(p->param_name(), name) == 0) {
        if (may_free) free(name);
        return p;
      }
    }
    error("function `%s' used as a variable in its own body", name);
    error_count++;
    Node* stand_in = new_tree_node(empty_value, kind, nullptr);
    stand_in->var_name = name;
    return stand_in;
  }
  if (n == nullptr) {
    n = new_tree_node(empty_value, kind, nullptr);
    enter_symbol(name, n);
    return n;
  }
  if (may_free) free(name);
  return n;
}

Node* new_parameter(char* name) {
  Node* p = take_node();
  p->kind = NK_PARAM;
  p->flags = FL_OWNED;
  p->traits = 0;
  p->var_name = nullptr;
  p->param_name() = name;
  p->right() = nullptr;
  p->source_file() = nullptr;
  p->param_index() = parameter_count++;
  enter_symbol(name, p);
  return p;
}

// Unlinks the newest entry named `name` and gives its cell back.
static void remove_symbol(const char* name) {
  Node** slot = find_entry_slot(name, strlen(name));
  if (slot == nullptr) ZELK_CANT_HAPPEN();
  Node* e = *slot;
  *slot = e->next();
  give_back_node(e);
}

void install_function(Node* head, Node* body) {
  // The parameters were entered in order, so they are removed from the last one back. An
  // entry keeps the name text it was entered with, so no text is freed before every entry is
  // gone (a parameter may share its name with the function).
  int count = 0;
  for (Node* p = head->right(); p != nullptr; p = p->right()) count++;
  Node** params = nullptr;
  if (count > 0) {
    params = static_cast<Node**>(
        xmalloc(sizeof(Node*) * static_cast<size_t>(count), "install_function", "params"));
    int i = 0;
    for (Node* p = head->right(); p != nullptr; p = p->right()) params[i++] = p;
    while (i-- > 0) remove_symbol(params[i]->param_name());
  }
  const char* fname = head->param_name();
  remove_symbol(fname);
  for (int i = 0; i < count; i++) {
    free(const_cast<char*>(params[i]->param_name()));
    params[i]->param_name() = nullptr;
  }
  free(params);
  if (find_symbol(fname) != nullptr) fatal("function name `%s' previously defined", fname);
  Node* fn = new_tree_node(head, NK_FUNCTION, body);
  enter_symbol(fname, fn);
  if (function_count == function_table_cap) {
    function_table_cap = function_table_cap == 0 ? 8 : 2 * function_table_cap;
    function_table = static_cast<Node**>(xrealloc(
        function_table, function_table_cap * sizeof(Node*), "install_function", "function_table"));
  }
  function_table[function_count++] = fn;
  func_use(fname, FUNC_DEFINED);
}

namespace {
struct FuncUseRecord {
  char* name;
  uint16_t called;
  uint16_t defined;
  FuncUseRecord* next;
};
}  // namespace

static FuncUseRecord* fp[SYMTAB_SIZE];

void func_use(const char* name, FuncUseHow how) {
  size_t len = strlen(name);
  unsigned b = name_bucket(name, len);
  FuncUseRecord* r = fp[b];
  while (r != nullptr && strcmp(r->name, name) != 0) r = r->next;
  if (r == nullptr) {
    r = static_cast<FuncUseRecord*>(xmalloc(sizeof(FuncUseRecord), "func_use", "fp"));
    memset(r, 0, sizeof *r);
    r->name = xstrndup(name, len, "func_use", "fp->name");
    r->next = fp[b];
    fp[b] = r;
  }
  uint16_t& count = how == FUNC_DEFINED ? r->defined : r->called;
  if (count < UINT16_MAX) count++;
}

static void free_function_use() {
  for (unsigned b = 0; b < SYMTAB_SIZE; b++) {
    for (FuncUseRecord* r = fp[b]; r != nullptr;) {
      FuncUseRecord* next = r->next;
      free(r->name);
      free(r);
      r = next;
    }
    fp[b] = nullptr;
  }
}

void report_function_use() {
  if (flag_lint) {
    for (unsigned b = 0; b < SYMTAB_SIZE; b++) {
      for (FuncUseRecord* r = fp[b]; r != nullptr; r = r->next) {
        if (r->defined == 0) warning("function `%s' called but never defined", r->name);
        if (r->called == 0) warning("function `%s' defined but never called", r->name);
      }
    }
  }
  free_function_use();
}

int dup_parms(Node* head) {
  int n = head->param_index();
  if (n <= 1) return 0;
  // Parameters of one name are chained in order from the first of them, found by hash, so
  // that each parameter meets only its earlier namesakes: no pairwise comparison of all.
  size_t count = static_cast<size_t>(n);
  uint32_t buckets = 1;
  while (buckets < 2 * count) buckets *= 2;
  int* first_of = static_cast<int*>(xmalloc(sizeof(int) * buckets, "dup_parms", "buckets"));
  for (uint32_t b = 0; b < buckets; b++) first_of[b] = -1;
  const char** names =
      static_cast<const char**>(xmalloc(sizeof(const char*) * count, "dup_parms", "names"));
  int* next_same = static_cast<int*>(xmalloc(sizeof(int) * count, "dup_parms", "next_same"));
  int* last_same = static_cast<int*>(xmalloc(sizeof(int) * count, "dup_parms", "last_same"));
  int dups = 0;
  int i = 0;
  for (Node* p = head->right(); p != nullptr && i < n; p = p->right(), i++) {
    const char* name = p->param_name();
    names[i] = name;
    next_same[i] = -1;
    size_t len = strlen(name);
    uint32_t b = string_hash(name, len, buckets);
    while (first_of[b] >= 0 && strcmp(names[first_of[b]], name) != 0) b = (b + 1) & (buckets - 1);
    int first = first_of[b];
    if (first < 0) {
      first_of[b] = i;
      last_same[i] = i;
      continue;
    }
    for (int j = first; j >= 0; j = next_same[j]) {
      error("function `%s': parameter #%d, `%s', duplicates parameter #%d", head->param_name(),
            i + 1, name, j + 1);
      dups++;
    }
    next_same[last_same[first]] = i;
    last_same[first] = i;
  }
  free(last_same);
  free(next_same);
  free(names);
  free(first_of);
  return dups > 0 ? 1 : 0;
}

void check_call_arguments(Node* args) {
  int i = 1;
  for (Node* a = args; a != nullptr; a = a->right(), i++) {
    if (a->left() != nullptr && a->left()->kind == NK_REGEX)
      warning("regexp constant for parameter #%d yields boolean value", i);
  }
}

void clear_symbol_table() {
  for (unsigned b = 0; b < SYMTAB_SIZE; b++) symtab[b] = nullptr;
  free_function_use();
  environ_loaded = false;
  parameter_count = 0;
  function_count = 0;
}

}  // namespace zelk
