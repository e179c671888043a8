// Record and field store, and the field splitters.
//
// `$0` is held in fields_arr[0] and field i in fields_arr[i]. Records are installed without
// copying: the text of $0 points into the reader's buffer and the permanent field cells point
// into the text of $0 (their texts are not NUL-terminated; readers use str_len). Splitting is
// lazy and incremental: fields 1..fields_split are valid, split_cursor is where splitting goes
// on, and field_count (NF) is -1 until the record has been split to its end. $0 is rebuilt from
// the fields only when it is read after a field or NF was assigned (zero_is_current false).
//
// Field cells are permanent (never released) but not constant: installing or re-splitting a
// record points them at new text, and the text of a replaced $0 may be freed. A reader that
// keeps a field value across anything that can change $0 must keep a copy (dupnode).
#ifndef ZELK_FIELDS_FIELD_H_
#define ZELK_FIELDS_FIELD_H_

#include <cstddef>
#include <cstdint>

#include "values/node.h"
#include "values/run_state.h"

namespace zelk {

// Limits handed to lookup_field and to the splitters in place of a field number.
inline constexpr int32_t SPLIT_REST = 2147483646;   // split what is left of the record
inline constexpr int32_t SPLIT_FRESH = 2147483647;  // count from 0 and split everything

// Routine run after storing into a slot returned by lookup_field (or none); the same type as
// the interpreter's after-assignment hooks.
using AssignHook = void (*)();

// Store routine of the splitters: called once per field with its number, its text (inside
// the text being split) and length, and the target handed to the splitter.
using FieldStoreFn = void (*)(int32_t n, char* start, size_t len, Node* target);

// The splitter calling convention. `limit` is the field number up to which to split;
// SPLIT_FRESH numbers from 0 and splits everything, any other value numbers on after
// fields_split. *cursor points at the text to split and is left where splitting stopped;
// `len` is the number of bytes from the cursor to the end of the text, and the byte just past
// the text must be writable (splitters put a sentinel there and restore it). `sep` is the
// separator value (a string), `pattern` the compiled separator or null. Returns the number of
// the last field stored (the starting number when none).
using Splitter = int32_t (*)(int32_t limit, char** cursor, size_t len, Node* sep, Regexp* pattern,
                             FieldStoreFn store, Node* target);

// The store. fields_arr[i] holds the permanent cell of field i, empty_value, or a value stored
// by an assignment; slots above fields_split are not meaningful.
extern Node** fields_arr;
extern int32_t fields_capacity;  // highest index with a slot
extern int32_t fields_split;     // fields 1..fields_split are valid for the current record
extern char* split_cursor;       // where splitting of $0 continues
extern Node* record_fs;          // the FS value in force when the current record was installed
extern bool fs_changed;          // FS or RS changed; the next installation takes a fresh record_fs
extern bool zero_is_current;     // the text of $0 agrees with the fields

// Creates the store: $0 empty, NF 0, record_fs a copy of the current FS. Called once by
// start-up after the program is parsed, before BEGIN.
void init_fields();

// Enlarges the store so that field n has a slot (new slots hold empty_value; cells are made
// when a field is first split). A store larger than the machine's memory is the fatal
// "can't allocate memory".
void grow_fields_arr(int32_t n);

// Permanent cell of each field (index 0: the record cell while $0 is borrowed input text),
// or null until the field is first split.
extern Node** field_cells;
// field_cells[0], which stays the same from init_fields on.
extern Node* record_cell;
// Permanent cell of a $0 whose text lies in one of the store's two record buffers (see
// set_record_text); flags as the record cell's.
extern Node* store_text_cell;

// Flags of a field cell, and of the record cell, while they point into borrowed text.
inline constexpr uint16_t FIELD_CELL_FLAGS =
    FL_MAYBE_NUMBER | FL_STR_CURRENT | FL_STRING | FL_PERMANENT;
static_assert(FIELD_CELL_FLAGS == 0x009C);

// True for the expression $0 written with a constant field number.
inline bool is_record_reference(Node* e) { return e != nullptr && constant_field_number(e) == 0; }

// Points the store's cell `z` at the borrowed record text[0, len).
inline void point_cell_at_text(Node* z, char* text, size_t len) {
  z->stptr() = text;
  z->str_len() = static_cast<uint32_t>(len);
  z->str_refs() = 1;
  z->str_fmt() = -1;
  z->flags = FIELD_CELL_FLAGS;
}

// store_field for a field without a slot or a cell yet.
void store_new_field(int32_t n, char* start, size_t len);

// Store routine for record fields: points the permanent cell of field n at the text.
inline void store_field(int32_t n, char* start, size_t len, Node*) {
  Node* c;
  if (n > fields_capacity || (c = field_cells[n]) == nullptr) {
    store_new_field(n, start, len);
    return;
  }
  c->stptr() = start;
  c->str_len() = static_cast<uint32_t>(len);
  c->flags = FIELD_CELL_FLAGS;
  fields_arr[n] = c;
}

// Some slot in 1..fields_split may hold something other than its field cell (a stored value
// or empty_value), so installing a record must visit the slots.
extern bool fields_assigned;

// install_record for every case but the common one.
void install_record_slow(char* text, size_t len, bool fresh);

// Installs a record. With `fresh` the text (NUL-terminated at `len`, owned by the caller, not
// copied) becomes $0; without it, $0 stays and only its fields are forgotten. Either way the
// fields are split again from $0, with the current FS when it changed since the last record.
inline void install_record(char* text, size_t len, bool fresh) {
  // The common case: the previous record was only read, so every slot holds its own cell and
  // $0 is the record cell; nothing needs releasing.
  if (fresh && !fields_assigned && !fs_changed && fields_arr[0] == record_cell) [[likely]] {
    field_count = -1;
    fields_split = 0;
    Node* z = record_cell;
    point_cell_at_text(z, text, len);
    zero_is_current = true;
    return;
  }
  install_record_slow(text, len, fresh);
}

// Forgets the fields of $0 so that they are split again from its current text.
void resplit_record();

// An xmalloc buffer of at least `size` bytes for the caller to own: the text buffer of the
// last $0 that installing a record released, when there is one, else a new one. Saves an
// allocation and a free per record for programs that build a new $0 on every record.
char* take_record_buffer(size_t size);

// The two record buffers behind store_text_cell, with their sizes; either may be null.
extern char* record_texts[2];
extern size_t record_text_sizes[2];
// next_record_text when record buffer i is smaller than `size`: makes it larger.
char* grow_record_text(int i, size_t size, const char* routine, const char* object);

// A buffer of at least `size` bytes for the next text of $0, to be handed to set_record_text:
// the one of the store's two record buffers that does not hold the text of store_text_cell,
// so the current $0 can be read while the new text is written. It stays the store's; its
// contents are not kept past the next call. Exhaustion is the fatal "can't allocate memory"
// naming `routine` and `object`.
inline char* next_record_text(size_t size, const char* routine, const char* object) {
  const int i = store_text_cell->stptr() == record_texts[0] ? 1 : 0;
  if (record_text_sizes[i] >= size) [[likely]] return record_texts[i];
  return grow_record_text(i, size, routine, object);
}

// set_record_text once store_text_cell holds the text: releases `old` and splits again.
void set_record_text_slow(Node* old, char* text, size_t len);

// Stores text[0, len) of the buffer next_record_text gave (which must hold len + 1 bytes) as
// the new value of $0, as an assignment of that string to $0 would: the old value is released,
// the text is NUL-terminated, and the fields are split again from it (with the current FS
// when it changed). $0 becomes store_text_cell.
inline void set_record_text(char* text, size_t len) {
  text[len] = '\0';
  Node* z = store_text_cell;
  point_cell_at_text(z, text, len);
  Node* old = fields_arr[0];
  fields_arr[0] = z;
  // The common case: $0 was one of the two permanent cells and no field was split yet.
  if ((old == record_cell || old == z) && fields_split == 0 && !fs_changed) [[likely]] {
    field_count = -1;
    fields_assigned = false;
    zero_is_current = true;
    return;
  }
  set_record_text_slow(old, text, len);
}

// The slot of field n (n >= 0). With `after_assign` null the caller only reads the slot (for
// a field beyond the end of the record it is a slot holding empty_value outside the store);
// otherwise the caller will store into the slot, must release the old value first, and must
// run *after_assign when it is not null. Storing beyond the end raises NF. A read of
// SPLIT_REST only finishes splitting the record (NF becomes known); its slot holds
// empty_value.
Node** lookup_field(int32_t n, AssignHook* after_assign);

// Joins fields 1..NF with OFS into a new $0. The fields keep their values and NF stays: the
// new text is not split again, so reading $0 never changes a field.
void rebuild_record();

// NF assignment hook: drops fields above the new NF or adds empty ones; $0 is rebuilt when it
// is next read. A negative NF counts as 0.
void apply_NF();

// Gives `$0` its own copy of its text so that it no longer points into an input buffer; the
// fields split so far move with it, so the record, its fields and pending field assignments
// are unchanged.
void rescue_record();

// True when the text of $0 starts inside [lo, hi] (hi included: an empty record may sit on
// the end of the data), e.g. inside an input buffer that is about to be read into again.
bool record_lies_in(const char* lo, const char* hi);

// Splitters and their choice.

extern Splitter field_splitter;  // routine used for records
extern Regexp* fs_pattern;       // compiled separator for split_by_regexp, or null
extern bool blank_fs;            // FS is a single blank

int32_t split_by_blanks(int32_t limit, char** cursor, size_t len, Node* sep, Regexp* pattern,
                        FieldStoreFn store, Node* target);
int32_t split_by_char(int32_t limit, char** cursor, size_t len, Node* sep, Regexp* pattern,
                      FieldStoreFn store, Node* target);
int32_t split_each_char(int32_t limit, char** cursor, size_t len, Node* sep, Regexp* pattern,
                        FieldStoreFn store, Node* target);
int32_t split_by_regexp(int32_t limit, char** cursor, size_t len, Node* sep, Regexp* pattern,
                        FieldStoreFn store, Node* target);
int32_t split_by_widths(int32_t limit, char** cursor, size_t len, Node* sep, Regexp* pattern,
                        FieldStoreFn store, Node* target);

// FS assignment hook (also run by start-up, -F and apply_FS_unless_widths): finishes splitting
// the current record, then chooses the splitter for FS, RS (paragraph mode) and IGNORECASE.
// Nothing changes while FS and RS equal the values last applied, except that an FS
// assignment always ends fixed-width splitting.
void apply_FS();
// apply_FS unless FIELDWIDTHS is in use; run by the RS and IGNORECASE hooks.
void apply_FS_unless_widths();
// True when records are split by FIELDWIDTHS.
bool widths_in_use();
// FIELDWIDTHS assignment hook: switches to fixed-width splitting with the widths parsed from
// FIELDWIDTHS (no effect in traditional mode).
void set_FIELDWIDTHS();

// Store routine of split(): element n of the array `target` becomes a copy of the text,
// marked FL_MAYBE_NUMBER.
void store_element(int32_t n, char* start, size_t len, Node* target);

// split(): whether the record's separator FS splits by blanks (as " " does).
bool fs_splits_by_blanks();
// split() of the text of the permanent string value `copy` by blanks into `array`, whose
// elements are refilled in place. Returns the number of elements.
int32_t split_blanks_into(Node* array, Node* copy);
// split() of the text of the string value `copy` (which the caller keeps alive) into `array`
// (an NK_ARRAY) by the separator text `sep`, or by FS when `sep` is null: "" cuts every
// character, " " blanks, one other byte that byte, anything longer the regexp `pattern`
// (compiled here when null). With `in_place` (nothing was evaluated since the caller chose the
// array) its elements are refilled in place; otherwise the caller emptied it before it
// evaluated the separator, and the pieces are stored into it as it is now. Returns the
// number of elements.
int32_t split_into(Node* array, Node* copy, Node* sep, Regexp* pattern, bool in_place);

}  // namespace zelk

#endif  // ZELK_FIELDS_FIELD_H_
