// Associative arrays: hash tables of elements keyed by subscript strings. Buckets are chains
// with new elements at the front; tables grow through a fixed list of prime sizes, relinking
// the existing elements. The for-in scan walks buckets upward and each chain from its front;
// scans that are running are registered so that deleting elements or clearing the array
// during a scan never leaves a scan pointing at a released element.
#ifndef ZELK_ARRAYS_ARRAY_H_
#define ZELK_ARRAYS_ARRAY_H_

#include <cstddef>
#include <cstdint>

#include "values/node.h"

namespace zelk {

// An NK_ARRAY has a table exactly when table_size is not 0; `table` is meaningless otherwise
// (an array node made by the symbol table still holds its tree fields there).

// Bucket counts, tried in this order; the last is the largest table.
inline constexpr uint32_t array_table_sizes[] = {13, 127, 1021, 8191, 16381, 32749, 65497};

// h = h * 65599 + c over the bytes taken as signed chars, 32-bit wrap; result < modulus.
uint32_t string_hash(const char* s, size_t len, uint32_t modulus);

// The subscript string of `subs` (one expression, or an NK_EXPRESSION_LIST joined with
// SUBSEP), with a current string form. Returns a borrowed node or a temporary; the caller
// releases it with release_if_temp.
[[nodiscard]] Node* concat_exp(Node* subs);

// The element's value slot for the subscript string `sub`, creating the element (value
// empty_value) if it is missing. `array` is an NK_ARRAY or a variable about to become one.
// Consumes `sub`: releases it if temporary. Fatal "attempt to use scalar as array" when
// `array` is marked FL_SCALAR.
Node** element_slot(Node* array, Node* sub);

// element_slot for a subscript that a new element shares instead of copying: `sub` is an
// owned string node (FL_STRING set, FL_NUMBER clear) whose text never changes, kept alive by
// its maker. Does not consume `sub`. `hash` is subscript_hash of its text.
Node** shared_subscript_slot(Node* array, Node* sub, uint32_t hash);

// The hash of a subscript text before it is reduced to a bucket.
uint32_t subscript_hash(const char* s, size_t len);

// Refilling an array by split(). begin_refill keeps the elements when the array still holds
// exactly those the last split into it stored ("1".."m", none added or deleted since, the
// smallest table, no scan of it registered): it returns m and points *kept at those elements,
// "1" first. Otherwise it deletes every element and returns 0. The caller then stores
// elements 1..n in order, the first m through the kept elements' value slots and the others
// through shared_subscript_slot, and calls end_refill, which removes the kept elements past
// n. The result, scan order included, is that of clearing the array and filling it afresh.
// Nothing else may touch the array in between.
inline uint32_t begin_refill(Node* array, Node* const** kept);
inline void end_refill(Node* array, uint32_t n);

// element_slot for the subscript expression `subs` (one expression or an
// NK_EXPRESSION_LIST), evaluated here.
Node** subscript_slot(Node* array, Node* subs);

// The slot of the element with subscript string `sub`, or null; never creates. Does not
// consume `sub`.
Node** find_element(Node* array, Node* sub);

// 1 when the element named by the subscript expression exists, else 0; never creates.
// `array` may be an NK_PARAM (resolved through the current frame).
int has_element(Node* array, Node* subs);

// Deletes the element named by the subscript expression, if present. `array` may be an
// NK_PARAM. Fatal "delete: illegal use of variable `%s' as array" unless it is an NK_ARRAY.
void delete_element(Node* array, Node* subs);

// Deletes every element and frees the table; the node keeps its kind.
void delete_all_elements(Node* array);

// Grows the table to the next size (the first call makes 13 buckets); at the largest size
// sets FL_ARRAY_FULL instead.
void grow_table(Node* array);

// One running for-in scan. Register with start_scan and end it with end_scan (ArrayScanScope
// does both). While a scan is registered, deletions in the array keep it off released
// elements, elements inserted after it started are not visited, and the array's table does
// not grow (it grows at the first insertion after the last scan of it ended), so that no
// element is visited twice or skipped.
struct ArrayScan {
  Node* scan_array;
  uint32_t scan_index;  // next bucket to look at
  uint32_t serial;      // insertion serial when the scan started
  Node* scan_next;      // element after the current one in its chain, or null
  Node* scan_current;   // subscript node of the current element, or null when done
  ArrayScan* outer;     // enclosing registered scan
};

// Begins a scan and moves to the first element (scan_current null when there is none).
void start_scan(Node* array, ArrayScan* scan);
// Moves to the next element; scan_current becomes null at the end.
void assoc_next(ArrayScan* scan);
// Unregisters the scan (innermost first).
void end_scan(ArrayScan* scan);

struct ArrayScanScope {
  ArrayScan scan;
  explicit ArrayScanScope(Node* array) { start_scan(array, &scan); }
  ArrayScanScope(const ArrayScanScope&) = delete;
  ArrayScanScope& operator=(const ArrayScanScope&) = delete;
  ~ArrayScanScope() { end_scan(&scan); }
};

// The number of elements in bucket `b` (0 when there is no table); for dumps and tests.
uint32_t chain_length(Node* array, uint32_t b);

// The refill protocol's state, here so that its common case is inline.
struct RefillState {
  // The array the last split() filled, while it holds exactly those elements; every change
  // of an array's elements or table forgets it.
  Node* array;
  // The array split() is filling between begin_refill and end_refill; shared_subscript_slot
  // appends each element it creates for it to `elements`.
  Node* filling;
  // The elements "1".."count" of `array`, or of `filling`, in order. A 13-bucket table holds
  // at most 142 elements before it grows (while no scan defers the growth), so a fixed list
  // covers every array that may be refilled.
  uint32_t count;
  Node* elements[11 * array_table_sizes[0] - 1];
};
extern RefillState refill_state;

// Innermost running scan.
extern ArrayScan* active_scans;

// begin_refill when the elements cannot be kept, and end_refill's removal of the kept
// elements past n.
uint32_t begin_refill_afresh(Node* array);
void drop_refill_surplus(Node* array, uint32_t n);

inline bool being_scanned(Node* array) {
  for (ArrayScan* sc = active_scans; sc != nullptr; sc = sc->outer) {
    if (sc->scan_array == array) return true;
  }
  return false;
}

inline uint32_t begin_refill(Node* array, Node* const** kept) {
  *kept = refill_state.elements;
  refill_state.filling = array;
  if (array == refill_state.array && array->kind == NK_ARRAY &&
      array->table_size() == array_table_sizes[0] && !being_scanned(array)) {
    refill_state.array = nullptr;
    return refill_state.count;
  }
  return begin_refill_afresh(array);
}

inline void end_refill(Node* array, uint32_t n) {
  refill_state.filling = nullptr;
  if (refill_state.count > n) drop_refill_surplus(array, n);
  bool exact = array->kind == NK_ARRAY && array->table_size() == array_table_sizes[0] &&
               refill_state.count == n && array->element_count() == n;
  refill_state.array = exact ? array : nullptr;
}

// Stores `value` (taken over) as array[sub], replacing any earlier value.
void set_element(Node* array, const char* sub, size_t sub_len, Node* value);

}  // namespace zelk

#endif  // ZELK_ARRAYS_ARRAY_H_
