// The cell pool and the sharing rules: dupnode shares string values by reference count and
// copies everything else; release_node gives up one claim and returns the cell to the pool
// when the last claim goes. Cells are taken in blocks of 1000 and never returned.
#include "values/node.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "common/msg.h"
#include "values/convert.h"
#include "values/run_state.h"

namespace zelk {

Node* empty_value;
Node* nextfree;
long nodes_in_use;

static const char* const node_kind_names[] = {
#define ZELK_NODE_KIND(name, properties) #name,
#include "values/node_kinds.def"
#undef ZELK_NODE_KIND
};
static_assert(sizeof(node_kind_names) / sizeof(node_kind_names[0]) == NK_KIND_COUNT);

const char* node_kind_name(NodeKind k) {
  return k < NK_KIND_COUNT ? node_kind_names[k] : "NK_?";
}

Node* fresh_cells;
Node* fresh_end;

// Blocks are the pool's until exit. The first cell of each links the block made before it,
// so that every block stays reachable from here even when none of its cells is in use.
[[gnu::used]] static Node* pool_blocks;

Node* newnode() {
  constexpr int block_cells = 1000;
  Node* block = static_cast<Node*>(xmalloc(sizeof(Node) * block_cells, "newnode", "nextfree"));
  block[0].u.tree.left = pool_blocks;
  pool_blocks = block;
  fresh_cells = block + 2;
  fresh_end = block + block_cells;
  block[1].flags = 0;
  return &block[1];
}

void init_empty_value() {
  empty_value = take_node();
  nodes_in_use++;
  empty_value->kind = NK_VALUE;
  empty_value->flags = FL_PERMANENT | FL_STRING | FL_STR_CURRENT | FL_NUM_CURRENT | FL_NUMBER;
  empty_value->num_value() = 0;
  empty_value->stptr() = xstrndup("", 0, "init_empty_value", "stptr");
  empty_value->str_len() = 0;
  empty_value->str_refs() = 1;
  empty_value->str_fmt() = -1;
  empty_value->var_name = nullptr;
}

// Decodes escapes in place; returns the new length. A backslash at the end, or before a
// newline (which decode_escape has stepped over, so it is dropped), stays a backslash.
static size_t decode_escapes_in_place(char* s, size_t len) {
  const char* src = s;
  const char* end = s + len;
  char* dst = s;
  while (src < end) {
    char c = *src++;
    if (c != '\\') {
      *dst++ = c;
      continue;
    }
    int r = decode_escape(&src, end);
    if (r < 0) {
      if (flag_lint) warning("backslash at end of string");
      *dst++ = '\\';
      continue;
    }
    *dst++ = static_cast<char>(r);
  }
  *dst = '\0';
  return static_cast<size_t>(dst - s);
}

Node* make_str_node(const char* text, size_t len, int options) {
  Node* r = take_string_node();
  if (options & MSN_TAKE) {
    r->stptr() = const_cast<char*>(text);
  } else {
    r->stptr() = alloc_text(len + 2, "make_str_node", "r->stptr");
    if (len > 0) memcpy(r->stptr(), text, len);
  }
  r->stptr()[len] = '\0';
  if (options & MSN_ESCAPES) {
    len = decode_escapes_in_place(r->stptr(), len);
    r->flags |= FL_PERMANENT;
  }
  if (len > UINT32_MAX) fatal("make_str_node: string too long");
  r->str_len() = static_cast<uint32_t>(len);
  return r;
}

Node* new_temp_string(const char* text, size_t len) {
  Node* r = make_str_node(text, len, 0);
  r->flags |= FL_TEMP;
  return r;
}

Node* new_temp_string_taking(char* buf, size_t len) {
  Node* r = make_str_node(buf, len, MSN_TAKE);
  r->flags |= FL_TEMP;
  return r;
}

Node* copy_node(Node* n) {
  if ((n->flags & (FL_OWNED | FL_STR_CURRENT)) == (FL_OWNED | FL_STR_CURRENT)) {
    if (n->str_refs() != INT32_MAX) n->str_refs()++;
    return n;
  }
  Node* r = take_node();
  nodes_in_use++;
  *r = *n;
  r->flags = static_cast<uint16_t>((r->flags & ~(FL_PERMANENT | FL_TEMP)) | FL_OWNED);
  if (n->kind == NK_VALUE && (n->flags & FL_STR_CURRENT)) {
    r->stptr() = alloc_text(n->str_len() + 2, "dupnode", "r->stptr");
    memcpy(r->stptr(), n->stptr(), n->str_len());
    r->stptr()[n->str_len()] = '\0';
    r->str_refs() = 1;
  }
  return r;
}

void release_text_node(Node* n) {
  n->flags &= static_cast<uint16_t>(~FL_TEMP);
  if (n->str_refs() > 1) {
    if (n->str_refs() != INT32_MAX) n->str_refs()--;
    return;
  }
  free_text(n->stptr());
  nodes_in_use--;
  give_back_node(n);
}

Node* new_variable_node(NodeKind kind, Node* value) {
  Node* n = take_node();
  memset(static_cast<void*>(n), 0, sizeof *n);
  n->kind = kind;
  n->left() = value;
  return n;
}

}  // namespace zelk
