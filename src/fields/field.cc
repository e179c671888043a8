// The record and field store. Field cells are permanent and reused from record to record;
// they are created on first use (field_cells[i] stays null until field i is first split), so a
// large NF costs slots, not cells. Slots above fields_split never hold an owned value: they
// hold a permanent cell or empty_value, so raising NF or installing a record never releases a
// value twice. While field_count is not -1 it equals fields_split. A $0 replaced as a whole
// by set_record_text is the permanent store_text_cell, whose text lies in one of two store
// buffers used in turn, so the text being replaced stays readable while the new one is built.
#include "fields/field.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "common/msg.h"
#include "values/convert.h"
#include "values/run_state.h"

namespace zelk {

Node** fields_arr;
int32_t fields_capacity;
int32_t fields_split;
char* split_cursor;
Node* record_fs;
bool fs_changed;
bool zero_is_current = true;

Node** field_cells;
Node* record_cell;
Node* store_text_cell;

bool fields_assigned;

// Flags of a field cell and of the record cell while they point into borrowed text.
// Read slot for fields beyond the end of the record; always holds empty_value.
static Node* beyond_end_slot;

static Node* new_field_cell() {
  Node* c = take_node();
  nodes_in_use++;
  *c = *empty_value;
  c->flags = empty_value->flags | FL_SCALAR;
  c->str_refs() = 1;
  c->str_fmt() = -1;
  c->var_name = nullptr;
  return c;
}

// What a slot above fields_split holds once its field is forgotten.
static Node* idle_slot_value(int32_t i) {
  return field_cells[i] != nullptr ? field_cells[i] : empty_value;
}

void init_fields() {
  fields_arr = static_cast<Node**>(xmalloc(sizeof(Node*), "init_fields", "fields_arr"));
  field_cells = static_cast<Node**>(xmalloc(sizeof(Node*), "init_fields", "nodes"));
  field_cells[0] = record_cell = new_field_cell();
  store_text_cell = new_field_cell();
  fields_arr[0] = record_cell;
  fields_capacity = 0;
  fields_split = 0;
  field_count = 0;
  split_cursor = field_cells[0]->stptr();
  record_fs = dupnode(FS_node->left());
  fs_changed = false;
  zero_is_current = true;
}

// Bytes of physical memory; slot arrays beyond it are refused rather than overcommitted.
static size_t physical_memory() {
  static size_t bytes = 0;
  if (bytes == 0) {
    long pages = sysconf(_SC_PHYS_PAGES);
    long page = sysconf(_SC_PAGESIZE);
    bytes =
        pages > 0 && page > 0 ? static_cast<size_t>(pages) * static_cast<size_t>(page) : SIZE_MAX;
  }
  return bytes;
}

void grow_fields_arr(int32_t n) {
  if (n <= fields_capacity) return;
  // The limit values are not field numbers, and a store larger than the machine's memory
  // would only be overcommitted and die later: both fail here, cleanly.
  if (n >= SPLIT_REST || (static_cast<size_t>(n) + 1) * 2 * sizeof(Node*) > physical_memory()) {
    memory_exhausted("grow_fields_arr", "fields_arr", ENOMEM);
  }
  // Headroom for records that grow a field at a time; a far jump takes exactly what it asks.
  int64_t want = n;
  int64_t doubled = 2 * static_cast<int64_t>(fields_capacity) + 8;
  if (doubled > want && doubled < SPLIT_REST) want = doubled;
  size_t slots = static_cast<size_t>(want) + 1;
  fields_arr = static_cast<Node**>(
      xrealloc(fields_arr, slots * sizeof(Node*), "grow_fields_arr", "fields_arr"));
  field_cells =
      static_cast<Node**>(xrealloc(field_cells, slots * sizeof(Node*), "grow_fields_arr", "nodes"));
  for (size_t i = static_cast<size_t>(fields_capacity) + 1; i < slots; i++) {
    field_cells[i] = nullptr;
    fields_arr[i] = empty_value;
  }
  fields_capacity = static_cast<int32_t>(want);
}

void store_new_field(int32_t n, char* start, size_t len) {
  if (n > fields_capacity) grow_fields_arr(n);
  if (field_cells[n] == nullptr) field_cells[n] = new_field_cell();
  store_field(n, start, len, nullptr);
}

// Makes fields_arr[0] a string value that only the store holds: marking it as input text
// (and caching its number) must not change a variable or constant that shares it, and its
// text must not be re-formatted under a new CONVFMT while fields point into it.
static void own_record_value() {
  Node* z = fields_arr[0];
  if (z == field_cells[0] || z == store_text_cell) return;
  if ((z->flags & (FL_OWNED | FL_PERMANENT | FL_STRING)) == (FL_OWNED | FL_STRING) &&
      z->str_refs() == 1 && z->str_fmt() == -1) {
    z->flags &= static_cast<uint16_t>(~(FL_NUM_CURRENT | FL_NUMBER));
    return;
  }
  Node* copy = make_str_node(z->stptr(), z->str_len(), 0);
  release_node(z);
  fields_arr[0] = copy;
}

// Text buffer of a $0 released by install_record_slow, kept for take_record_buffer: null or
// an xmalloc buffer of at least spare_text_size bytes.
static char* spare_text;
static size_t spare_text_size;

char* take_record_buffer(size_t size) {
  char* buf = spare_text;
  if (buf == nullptr) return static_cast<char*>(xmalloc(size, "take_record_buffer", "buf"));
  spare_text = nullptr;
  if (spare_text_size < size) buf = static_cast<char*>(xrealloc(buf, size, "take_record_buffer", "buf"));
  return buf;
}

// Releases the old $0 `z`, keeping its text buffer as the spare when only z holds it and
// it came from malloc.
static void release_record_value(Node* z) {
  if (spare_text == nullptr && z->kind == NK_VALUE &&
      owned_text(z) && z->str_refs() == 1 && text_class_of(z->stptr()) < 0) {
    spare_text = z->stptr();
    spare_text_size = text_capacity(z);
    z->flags &= static_cast<uint16_t>(~FL_STR_CURRENT);         // the node goes, not its text
  }
  release_node(z);
}

// The general installation: releases assigned fields, takes a new FS, and keeps or replaces
// $0.
[[gnu::noinline]] static void install_record_general(char* text, size_t len, bool fresh);

void install_record_slow(char* text, size_t len, bool fresh) {
  if (fresh && !fields_assigned && !fs_changed && fields_arr[0] == store_text_cell) {
    // The previous record was replaced as a whole (set_record_text) and its fields only
    // read: the store's text cell is permanent, its buffer is kept for the next one.
    field_count = -1;
    fields_split = 0;
    Node* z = record_cell;
    point_cell_at_text(z, text, len);
    fields_arr[0] = z;
    zero_is_current = true;
    return;
  }
  install_record_general(text, len, fresh);
}

static void install_record_general(char* text, size_t len, bool fresh) {
  field_count = -1;
  for (int32_t i = 1; i <= fields_split; i++) {
    if (fields_arr[i] == field_cells[i]) continue;
    release_node(fields_arr[i]);
    fields_arr[i] = idle_slot_value(i);
  }
  fields_split = 0;
  fields_assigned = false;
  if (fs_changed) {
    fs_changed = false;
    release_node(record_fs);
    record_fs = dupnode(FS_node->left());
  }
  if (fresh) {
    release_record_value(fields_arr[0]);
    Node* z = field_cells[0];
    point_cell_at_text(z, text, len);
    fields_arr[0] = z;
  } else {
    own_record_value();
  }
  fields_arr[0]->flags |= FL_MAYBE_NUMBER;
  zero_is_current = true;
}

void resplit_record() {
  Node* z = fields_arr[0];
  // The common case, a new string of the store's own with no field split yet: only the
  // record state is reset (as install_record_slow does).
  if (fields_split == 0 && !fs_changed && z != field_cells[0] &&
      (z->flags & (FL_OWNED | FL_PERMANENT | FL_STRING | FL_STR_CURRENT)) ==
          (FL_OWNED | FL_STRING | FL_STR_CURRENT) &&
      z->str_refs() == 1 && z->str_fmt() == -1) {
    field_count = -1;
    fields_assigned = false;
    z->flags = static_cast<uint16_t>((z->flags & ~(FL_NUM_CURRENT | FL_NUMBER)) | FL_MAYBE_NUMBER);
    zero_is_current = true;
    return;
  }
  z = to_string(z);
  install_record(z->stptr(), z->str_len(), false);
}

char* record_texts[2];
size_t record_text_sizes[2];

char* grow_record_text(int i, size_t size, const char* routine, const char* object) {
  // Room to spare, so that records growing a little at a time do not reallocate each time.
  size_t want = size < SIZE_MAX / 2 ? size + size / 2 : size;
  if (want < 64) want = 64;
  free(record_texts[i]);
  record_texts[i] = nullptr;
  record_text_sizes[i] = 0;
  record_texts[i] = static_cast<char*>(xmalloc(want, routine, object));
  record_text_sizes[i] = want;
  return record_texts[i];
}

void set_record_text_slow(Node* old, char* text, size_t len) {
  if (old != store_text_cell) release_record_value(old);
  if (fields_split == 0 && !fs_changed) {
    field_count = -1;
    fields_assigned = false;
    zero_is_current = true;
    return;
  }
  install_record_slow(text, len, false);
}

// Splits $0 from split_cursor up to field `limit`; NF becomes known once the text is used up.
static void split_record(int32_t limit) {
  Node* z = fields_arr[0];
  if (fields_split == 0) split_cursor = z->stptr();
  char* end = z->stptr() + z->str_len();
  if (limit > SPLIT_REST) limit = SPLIT_REST;
  fields_split = field_splitter(limit, &split_cursor, static_cast<size_t>(end - split_cursor),
                                record_fs, fs_pattern, store_field, nullptr);
  if (split_cursor >= end || limit == SPLIT_REST) field_count = fields_split;
}

Node** lookup_field(int32_t n, AssignHook* after_assign) {
  if (n == 0) {
    if (!zero_is_current) rebuild_record();
    if (after_assign != nullptr) *after_assign = resplit_record;
    return &fields_arr[0];
  }
  if (after_assign != nullptr) {
    zero_is_current = false;
    fields_assigned = true;
    *after_assign = nullptr;
  } else if (n == SPLIT_REST) {
    if (field_count == -1) split_record(SPLIT_REST);
    beyond_end_slot = empty_value;
    return &beyond_end_slot;
  }
  if (n > fields_split) {
    if (field_count == -1) split_record(n);
    if (n > fields_split) {
      if (after_assign == nullptr) {
        beyond_end_slot = empty_value;
        return &beyond_end_slot;
      }
      if (n > fields_capacity) grow_fields_arr(n);
      for (int32_t i = fields_split + 1; i <= n; i++) fields_arr[i] = empty_value;
      fields_split = n;
      field_count = n;
    }
  }
  return &fields_arr[n];
}

void rebuild_record() {
  if (field_count == -1) split_record(SPLIT_REST);
  Node* ofs = to_string(OFS_node->left());
  const char* sep = ofs->stptr();
  size_t sep_len = ofs->str_len();
  int32_t count = static_cast<int32_t>(field_count);
  size_t total = 0;
  for (int32_t i = 1; i <= count; i++) total += to_string(fields_arr[i])->str_len();
  if (count > 1) total += static_cast<size_t>(count - 1) * sep_len;
  char* buf = take_record_buffer(total + 2);
  char* p = buf;
  for (int32_t i = 1; i <= count; i++) {
    if (i > 1) {
      if (sep_len == 1) {
        *p++ = *sep;
      } else if (sep_len > 0) {
        memcpy(p, sep, sep_len);
        p += sep_len;
      }
    }
    Node* f = fields_arr[i];
    size_t len = f->str_len();
    char* dest = p;
    if (len == 1) {
      *p++ = *f->stptr();
    } else if (len > 0) {
      memcpy(p, f->stptr(), len);
      p += len;
    }
    // A field that was split, not assigned, now lies in the new text (the old one may go).
    if (f == field_cells[i]) f->stptr() = dest;
  }
  *p = '\0';
  split_cursor = p;
  Node* z = make_str_node(buf, total, MSN_TAKE);
  z->flags |= FL_MAYBE_NUMBER;
  release_node(fields_arr[0]);
  fields_arr[0] = z;
  zero_is_current = true;
}

// NF truncated toward zero into the 32-bit range (NaN counts as 0).
static int32_t nf_from_value(Node* v) {
  double d = to_number(v);
  if (!(d == d)) return 0;
  d = std::trunc(d);
  if (d >= 2147483647.0) return 2147483647;
  if (d <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int32_t>(d);
}

void apply_NF() {
  int32_t n = nf_from_value(NF_node->left());
  if (fields_arr == nullptr) {
    // Start-up runs the hook before the store exists.
    field_count = n;
    return;
  }
  if (field_count == -1) split_record(SPLIT_REST);
  // There is no record with a negative number of fields: such an NF drops every field.
  if (n < 0) n = 0;
  if (n > fields_capacity) grow_fields_arr(n);
  if (n > fields_split) {
    for (int32_t i = fields_split + 1; i <= n; i++) {
      release_node(fields_arr[i]);
      fields_arr[i] = empty_value;
    }
  } else {
    for (int32_t i = n + 1; i <= fields_split; i++) {
      release_node(fields_arr[i]);
      fields_arr[i] = idle_slot_value(i);
    }
  }
  fields_split = n;
  field_count = n;
  fields_assigned = true;
  zero_is_current = false;
}

void rescue_record() {
  Node* zero = fields_arr[0];
  const uintptr_t old_text = reinterpret_cast<uintptr_t>(zero->stptr());
  const uintptr_t old_end = old_text + zero->str_len();
  Node* copy = dupnode(zero);
  // Fields split so far point into the old text; they move with it, so nothing about the
  // record, its fields or pending field assignments changes.
  auto moved = [&](char* p) { return copy->stptr() + (reinterpret_cast<uintptr_t>(p) - old_text); };
  auto inside = [&](const char* p) {
    uintptr_t a = reinterpret_cast<uintptr_t>(p);
    return a >= old_text && a <= old_end;
  };
  for (int32_t i = 1; i <= fields_split; i++) {
    Node* f = fields_arr[i];
    if (f != empty_value && (f->flags & FL_PERMANENT) && (f->flags & FL_STR_CURRENT) &&
        inside(f->stptr()))
      f->stptr() = moved(f->stptr());
  }
  if (split_cursor != nullptr && inside(split_cursor)) split_cursor = moved(split_cursor);
  release_node(zero);
  fields_arr[0] = copy;
}

bool record_lies_in(const char* lo, const char* hi) {
  if (fields_arr == nullptr) return false;
  uintptr_t p = reinterpret_cast<uintptr_t>(fields_arr[0]->stptr());
  return p >= reinterpret_cast<uintptr_t>(lo) && p <= reinterpret_cast<uintptr_t>(hi);
}

}  // namespace zelk
