// Associative arrays: hash tables of elements keyed by subscript strings. The for-in scan
// visits the buckets of a table of a fixed list of prime sizes upward, each chain from its
// newest element, and growth relinks the chains in scan order; the elements themselves lie in
// one list per array, in chain order, with an index over them that finds a subscript by one
// probe. Scans that are running are registered so that deleting elements or clearing the
// array during a scan never leaves a scan pointing at a released element.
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

// The element's value slot for the subscript string `sub`, creating the element (value
// empty_value) if it is missing. `array` is an NK_ARRAY or a variable about to become one.
// Consumes `sub`: releases it if temporary. Fatal "attempt to use scalar as array" when
// `array` is marked FL_SCALAR.
Node** element_slot(Node* array, Node* sub);

// element_slot for the subscript that is the decimal text of `t`.
Node** integer_slot(Node* array, int32_t t);

// The hash of a subscript text before it is reduced to a bucket.
uint32_t subscript_hash(const char* s, size_t len);

// element_slot for the subscript value `v`, consumed: a number is looked up by its value
// when it is an integer and by its CONVFMT text otherwise, without giving it a string form.
Node** value_slot(Node* array, Node* v);

// The slot of the element with subscript string `sub`, or null; never creates. Does not
// consume `sub`.
Node** find_element(Node* array, Node* sub);

// Deletes the element with subscript string `sub` (consumed), if present; an array that is no
// longer one or is empty is left alone.
void delete_subscript(Node* array, Node* sub);

// Deletes every element and frees the table; the node keeps its kind.
void delete_all_elements(Node* array);

// Grows the table to the next size (the first call makes 13 buckets); at the largest size
// sets FL_ARRAY_FULL instead.
void grow_table(Node* array);

// One running for-in scan. Register with start_scan and end it with end_scan (ArrayScanScope
// does both). A scan visits the elements that were there when it started, in scan order,
// passing over those deleted since; elements inserted after it started are not visited, and
// while a scan is registered the array's table does not grow (it grows at the first insertion
// after the last scan of it ended), so that no element is visited twice or skipped.
struct ArrayScan {
  Node* scan_array;
  uint32_t base;        // where its element positions start in the scans' position stack
  uint32_t at;          // the next of them to look at
  uint32_t end;         // how many there are
  Node* scan_current;   // subscript node of the current element, or null when done
  ArrayScan* outer;     // enclosing registered scan
};

// Begins a scan and moves to the first element (scan_current null when there is none).
void start_scan(Node* array, ArrayScan* scan);
// Moves to the next element; scan_current becomes null at the end. The node stays valid
// until the element is deleted.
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

// One element of an array's element list.
struct ArrayElement {
  Node* value;    // null for a deleted element
  uintptr_t sub;  // the subscript node; its low bit is set when the subscript is the decimal
                  // text of an int32, and 1 alone means no node has been made for it yet;
                  // 0 for a deleted element
  uint32_t hash;  // subscript_hash of the subscript text
  uint32_t probe;  // the key the array's index finds it by: that int32, else a quick hash
};

// Refilling an array with the elements "1".."n" in order, as split() does. begin_refill
// empties the array, except that when it holds exactly the integer subscripts 1..m, stored
// in that order into its smallest table, and no scan of it runs, it keeps those elements for
// the refill to overwrite. refill_slot(&r, k) for k = 1, 2, ..., n in order gives the value
// slot of element k: a kept element's slot holds its old value, which the caller overwrites
// or replaces; a new element's holds empty_value. end_refill removes the kept elements past
// n. The result, scan order included, is that of clearing the array and storing the
// elements afresh. Nothing else may touch the array in between.
struct ArrayRefill {
  Node* array;
  ArrayElement* kept;  // elements 1..kept_count, "1" first
  uint32_t kept_count;
};
ArrayRefill begin_refill(Node* array);
inline Node** refill_slot(ArrayRefill* r, uint32_t k) {
  return k <= r->kept_count ? &r->kept[k - 1].value
                            : integer_slot(r->array, static_cast<int32_t>(k));
}
void end_refill(ArrayRefill* r, uint32_t n);

// Innermost running scan.
extern ArrayScan* active_scans;

inline bool being_scanned(Node* array) {
  for (ArrayScan* sc = active_scans; sc != nullptr; sc = sc->outer) {
    if (sc->scan_array == array) return true;
  }
  return false;
}

// Stores `value` (taken over) as array[sub], replacing any earlier value.
void set_element(Node* array, const char* sub, size_t sub_len, Node* value);

}  // namespace zelk

#endif  // ZELK_ARRAYS_ARRAY_H_
