// Array tables: the string hash, finding and creating elements, deletion, growth through
// the size list and the exact for-in scan order, and scans that survive deletions.
#include "arrays/array.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "unit/interp/interp_fixture.h"

namespace zelk {
namespace {

using namespace interp_test;

class ArrayTest : public InterpTest {};

// Makes a temporary string node. Passed to element_slot it needs no release, as the cell count in
// releases_every_cell confirms; a node used only as a find_element probe stays with the caller.
Node* key(const std::string& s) { return new_temp_string(s.data(), s.size()); }

// Sets a[k] to a number, creating the element if needed. An existing key keeps its slot and has
// its value replaced, so repeating a key leaves the element count alone.
void insert(Node* a, const std::string& k, double value = 1) {
  Node** slot = element_slot(a, key(k));
  // The slot already holds a value, empty_value when the element is new, and that reference must
  // be given up before the slot is overwritten.
  release_node(*slot);
  *slot = new_number(value, FL_NUM_STORED);
}

// Collects the subscripts in for-in order. The scope ends on return, which matters to callers
// because a running scan holds back table growth.
std::vector<std::string> scan_order(Node* a) {
  std::vector<std::string> keys;
  ArrayScanScope scope(a);
  // The scope starts on the first element, so the body runs before any assoc_next; for an empty
  // array scan_current is null at once and the result is empty.
  for (; scope.scan.scan_current != nullptr; assoc_next(&scope.scan)) {
    Node* s = scope.scan.scan_current;
    // Copied by length, so bytes above 127 and embedded NULs survive, and the text outlives the
    // element.
    keys.emplace_back(s->stptr(), s->str_len());
  }
  return keys;
}

// Only the larger modulus shows that bytes are signed. With 13, both -23 and 233 leave 12 for
// \xe9. With 65497, 2^32 leaves 39 * 39 = 1521, so 2^32 - 23 leaves 1498, where an unsigned byte
// would leave 233.
TEST_F(ArrayTest, string_hash_values) {
  struct Row {
    std::string text;
    uint32_t modulus;
    uint32_t expected;
  };
  const Row rows[] = {
      {"", 13, 0},
      {"a", 13, 6},  // 97 mod 13
      {"ab", 127, 120},
      {"hello", 1021, 363},
      {"\xe9", 13, 12},        // the byte enters as -23: 2^32 - 23 mod 13
      {"\xe9", 65497, 1498},
      // Four bytes and more: the hash runs over them in steps of four.
      {"abcd", 13, 2},
      {"\xe9\xff ab", 13, 5},
      {"\x80\x81\x82\x83\x84\x85\x86\x87\x88", 65497, 16392},
      {"zelk-arrays", 65497, 59144},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(string_hash(r.text.data(), r.text.size(), r.modulus), r.expected);
  }
}

// Buckets are visited in ascending order whatever the insertion order. One-letter keys fall in
// bucket code mod 13: a, b and c (97 to 99) in 6, 7 and 8, and X (88) in 10, after the chain of
// bucket 3.
TEST_F(ArrayTest, scan_order_small_sets) {
  struct Row {
    std::vector<std::string> inserted;
    std::vector<std::string> order;
  };
  const Row rows[] = {
      {{"a", "b", "c"}, {"a", "b", "c"}},
      {{"c", "b", "a"}, {"a", "b", "c"}},
      // x and k share bucket 3: the later one is in front of its chain.
      {{"x", "k", "X"}, {"k", "x", "X"}},
      // Bytes above 127 hash as negative numbers: \xe9 goes to bucket 12, \xff to 8.
      {{"\xe9", "\xff", "e", "A"}, {"A", "\xff", "e", "\xe9"}},
  };
  for (const Row& r : rows) {
    Node* a = var("a", NK_ARRAY);
    for (const std::string& k : r.inserted) insert(a, k);
    EXPECT_EQ(scan_order(a), r.order);
    EXPECT_EQ(a->table_size(), 13u);
  }
}

// A table grows on the insertion that brings the average chain to 11: 13 * 11 = 143 and 127 * 11 =
// 1397. Each size is therefore tested with the last count that keeps it and the first that leaves
// it. In the 142 row the keys descend because later insertions go to the front of their chain.
TEST_F(ArrayTest, growth_sizes_and_order_after_growth) {
  struct Row {
    int count;
    uint32_t size;
    std::vector<std::string> first;
  };
  const Row rows[] = {
      {142, 13, {"137", "128", "119", "80", "71", "62", "53", "44"}},
      {143, 127, {"110", "111", "112", "113", "114", "115", "116", "117"}},
      {1396, 127, {"1365", "1151", "1138", "1076", "975", "761", "748", "534"}},
      {1397, 1021, {"780", "740", "781", "741", "80", "700", "782", "742"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.count);
    Node* a = var("a", NK_ARRAY);
    for (int i = 1; i <= r.count; i++) insert(a, std::to_string(i));
    EXPECT_EQ(a->table_size(), r.size);
    EXPECT_EQ(a->element_count(), static_cast<uint32_t>(r.count));
    std::vector<std::string> order = scan_order(a);
    // Must stop the test on a mismatch, since the next line reads eight elements from the start of
    // the vector.
    ASSERT_EQ(order.size(), static_cast<size_t>(r.count));
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 8), r.first);
  }
}

// Calls grow_table directly, since filling 65497 buckets to the growth limit would take hundreds
// of thousands of insertions. Seven calls lead from no table to the largest size; the eighth
// changes only the flag. A full table must still accept and find elements, and clearing the array
// drops the flag with the table so that it can grow afresh.
TEST_F(ArrayTest, largest_table_stops_growing) {
  Node* a = var("a", NK_ARRAY);
  for (int i = 0; i < 7; i++) grow_table(a);
  EXPECT_EQ(a->table_size(), 65497u);
  EXPECT_FALSE(a->flags & FL_ARRAY_FULL);
  grow_table(a);
  EXPECT_EQ(a->table_size(), 65497u);
  EXPECT_TRUE(a->flags & FL_ARRAY_FULL);
  insert(a, "k", 5);
  Node** slot = find_element(a, key("k"));
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ((*slot)->num_value(), 5);
  delete_all_elements(a);
  EXPECT_FALSE(a->flags & FL_ARRAY_FULL);
  EXPECT_EQ(a->table_size(), 0u);
}

TEST_F(ArrayTest, element_creation_and_membership) {
  Node* a = var("a");  // an untyped variable becomes the array
  Node* k = str("x");
  // A membership test must neither give the variable a type nor create the element; only
  // element_slot does that.
  EXPECT_EQ(has_element(a, k), 0);
  EXPECT_EQ(a->kind, NK_VAR);
  Node** slot = element_slot(a, k);
  EXPECT_EQ(*slot, empty_value);
  EXPECT_EQ(a->kind, NK_ARRAY);
  EXPECT_EQ(has_element(a, k), 1);
  EXPECT_EQ(has_element(a, str("y")), 0);
  EXPECT_EQ(a->element_count(), 1u);
  // The same subscript finds the same slot.
  EXPECT_EQ(element_slot(a, key("x")), slot);
}

TEST_F(ArrayTest, subscripts_with_the_same_hash_stay_apart) {
  // Pairs whose full 32-bit hashes agree, so they meet in one chain and only their bytes
  // tell them apart.
  const std::pair<std::string, std::string> rows[] = {
      {"ifx8u", "7btve"},
      {"4zgc0cr", "dirjqox"},
      {"qdjt7h3l", "tn82qtxh"},
      {"mbud2jx6k", "wiasjoczq"},
      {"ilgj6ugs2gl4", "m3jky4i6w7q0"},
      {"klhz92f2k1wmkt8hr", "k0w2amfm64afy1dcr"},
  };
  for (const auto& [first, second] : rows) {
    SCOPED_TRACE(first);
    // A precondition of the test: if the hash changed and a pair no longer collided, the checks
    // below would pass without comparing any bytes.
    ASSERT_EQ(subscript_hash(first.data(), first.size()),
              subscript_hash(second.data(), second.size()));
    Node* a = var("a", NK_ARRAY);
    insert(a, first, 1);
    Node* probe = key(second);
    // The chain holds an element with the same hash but other bytes, so a lookup that trusted the
    // hash alone would wrongly find it here.
    EXPECT_EQ(find_element(a, probe), nullptr);
    release_node(probe);
    insert(a, second, 2);
    EXPECT_EQ(a->element_count(), 2u);
    EXPECT_EQ(scan_order(a), (std::vector<std::string>{second, first}));
    for (const auto& [k, value] : {std::pair{first, 1.0}, std::pair{second, 2.0}}) {
      Node* probe2 = key(k);
      Node** slot = find_element(a, probe2);
      // The slot belongs to the array, not to the probe, so it stays valid after this release.
      release_node(probe2);
      ASSERT_NE(slot, nullptr);
      EXPECT_EQ(to_number(*slot), value);
    }
    delete_all_elements(a);
  }
}

// The element must hold its own string node: sharing the variable's node would tie the subscript
// to that value, and keeping the number flag would make the subscript more than a string.
TEST_F(ArrayTest, subscript_is_a_private_string_copy) {
  Node* a = var("a", NK_ARRAY);
  Node* v = input("10");  // a variable's value, numeric-looking input
  Node** slot = element_slot(a, v);
  (void)slot;
  ArrayScanScope scope(a);
  Node* s = scope.scan.scan_current;
  ASSERT_NE(s, nullptr);
  EXPECT_NE(s, v);
  EXPECT_TRUE(s->flags & FL_STRING);
  EXPECT_FALSE(s->flags & FL_NUMBER);
  EXPECT_EQ(std::string(s->stptr(), s->str_len()), "10");
  // The text is not shared either: the variable's value still has a single reference.
  EXPECT_EQ(v->str_refs(), 1);
}

TEST_F(ArrayTest, numeric_and_joined_subscripts) {
  Node* a = var("a", NK_ARRAY);
  *element_slot(a, concat_exp(list({num(1), num(2)}))) = num(3);
  *element_slot(a, concat_exp(num(0.1))) = num(4);
  EXPECT_EQ(scan_order(a).size(), 2u);
  // An octal escape takes at most three digits, so this is 1, the byte \034, then 2: the default
  // SUBSEP between the two subscripts.
  EXPECT_EQ(has_element(a, str("1\0342")), 1);
  EXPECT_EQ(has_element(a, str("0.1")), 1);
  // SUBSEP is replaced by a number, which must be turned into text when subscripts are joined: p,
  // 7, q, 7, 2 gives p7q72.
  release_node(SUBSEP_node->left());
  SUBSEP_node->left() = new_number(7, FL_NUM_STORED);
  Node* joined = concat_exp(list({str("p"), str("q"), num(2)}));
  EXPECT_EQ(text_of(joined), "p7q72");
}

TEST_F(ArrayTest, integer_subscripts_behave_as_their_decimal_texts) {
  // Integers are looked up by value and get their text only when it is needed; the buckets,
  // the scan order and the lookups must be those of the texts.
  std::vector<double> values = {0, -0.0, 1, -1, 9, 10, -10, 2147483647, -2147483647.0 - 1};
  // The neighbours of each power of ten cover the points where the text gains a digit, such as 99,
  // 100 and 101, and the negatives add a sign.
  for (double p = 10; p <= 1e9; p *= 10) values.insert(values.end(), {p - 1, p, p + 1, -p});
  for (int i = 0; i < 1500; i++) values.push_back(i * 7919 % 100003);
  for (int i = -30; i < 2500; i++) values.push_back(i);  // counting up, across 9 -> 10
  for (int i = 99999990; i < 100000010; i++) values.push_back(i);
  Node* by_number = var("n", NK_ARRAY);
  Node* by_text = var("t", NK_ARRAY);
  for (double x : values) {
    SCOPED_TRACE(x);
    Node** slot = subscript_slot(by_number, num(x));
    ASSERT_EQ(subscript_slot(by_number, num(x)), slot);  // found again by value
    insert(by_text, text_of(num(x)));
  }
  // The list holds many duplicates, so equal counts also show that each repeated value was matched
  // to its existing element in both arrays.
  ASSERT_EQ(by_number->element_count(), by_text->element_count());
  // Chain lengths are compared before any scan or lookup by text, while elements made by number
  // may still have no text; a wrong hash for an integer would show up here.
  for (uint32_t b = 0; b < by_text->table_size(); b++) {
    ASSERT_EQ(chain_length(by_number, b), chain_length(by_text, b)) << b;
  }
  // A lookup by text finds an element made by number, and the other way round, also with a
  // CONVFMT that would write the numbers differently.
  int convfmt = convfmt_index;
  convfmt_index = fmt_index(str("%.2e"));
  // 100003 was never inserted: the products above are reduced modulo 100003, and the other ranges
  // miss it.
  EXPECT_EQ(has_element(by_number, str("100003")), 0);
  EXPECT_EQ(has_element(by_number, str("-2147483648")), 1);
  EXPECT_EQ(has_element(by_number, str("1e+01")), 0);
  size_t texts = by_text->element_count();
  // All four values are already present as texts, so looking them up by number must not add an
  // element.
  for (double x : {0.0, 99999999.0, 1e9, -1.0}) subscript_slot(by_text, num(x));
  EXPECT_EQ(by_text->element_count(), texts);
  EXPECT_EQ(scan_order(by_number), scan_order(by_text));
  // convfmt_index is a global that outlives this test, so the saved value is put back.
  convfmt_index = convfmt;
}

TEST_F(ArrayTest, elements_made_by_integer_release_every_cell) {
  // Some are deleted before anything gave them a subscript node, the others after a scan.
  std::vector<Node*> numbers, texts;
  for (int i = 0; i < 1000; i++) {
    numbers.push_back(num(i));
    texts.push_back(str(std::to_string(i)));
  }
  Node* a = var("a", NK_ARRAY);
  // Counted after the operands are made, so these 2000 nodes do not enter the balance.
  long before = nodes_in_use;
  for (Node* n : numbers) *subscript_slot(a, n) = new_number(1, FL_NUM_STORED);
  // Even keys go by number and odd ones by text, 250 each, leaving 500 to 999.
  for (int i = 0; i < 500; i += 2) delete_element(a, numbers[i]);
  for (int i = 1; i < 500; i += 2) delete_element(a, texts[i]);
  EXPECT_EQ(a->element_count(), 500u);
  EXPECT_EQ(has_element(a, texts[499]), 0);
  EXPECT_EQ(has_element(a, texts[500]), 1);
  // This scan needs the subscripts of the remaining elements as nodes; the deletions below must
  // then free those as well.
  EXPECT_EQ(scan_order(a).size(), 500u);
  delete_element(a, texts[999]);
  delete_all_elements(a);
  EXPECT_EQ(nodes_in_use, before);
}

TEST_F(ArrayTest, delete_one_and_all) {
  Node* a = var("a", NK_ARRAY);
  insert(a, "p");
  insert(a, "q");
  delete_element(a, str("p"));
  EXPECT_EQ(has_element(a, str("p")), 0);
  EXPECT_EQ(a->element_count(), 1u);
  delete_element(a, str("nope"));
  EXPECT_EQ(a->element_count(), 1u);
  delete_element(a, str("q"));
  EXPECT_EQ(a->kind, NK_ARRAY);
  // Deleting the last element drops the table, yet the variable stays an array; the next insertion
  // starts again with 13 buckets.
  EXPECT_EQ(a->table_size(), 0u);
  insert(a, "r");
  EXPECT_EQ(a->table_size(), 13u);
  delete_all_elements(a);
  EXPECT_EQ(a->table_size(), 0u);
  EXPECT_EQ(a->element_count(), 0u);
  EXPECT_EQ(scan_order(a).size(), 0u);
}

// The 300 insertions pass the growth at 143, so moving elements to a new table is covered too. The
// 150 nodes left are the str constants for the even keys.
TEST_F(ArrayTest, releases_every_cell) {
  Node* a = var("a", NK_ARRAY);
  long before = nodes_in_use;
  for (int i = 0; i < 300; i++) insert(a, std::to_string(i));
  for (int i = 0; i < 300; i += 2) delete_element(a, str(std::to_string(i)));
  delete_all_elements(a);
  // The constants made for the deletions stay; every element, subscript and value is gone.
  EXPECT_EQ(nodes_in_use - before, 150);
}

// The scan must not keep a pointer to the deleted element. With x gone, it goes on from bucket 3
// to a in bucket 6.
TEST_F(ArrayTest, scan_survives_deleting_the_next_element_of_its_chain) {
  Node* a = var("a", NK_ARRAY);
  insert(a, "x");
  insert(a, "k");  // chain 3: k, x
  insert(a, "a");
  ArrayScanScope scope(a);
  ASSERT_EQ(std::string(scope.scan.scan_current->stptr()), "k");
  delete_element(a, str("x"));  // the element the scan would visit next
  assoc_next(&scope.scan);
  ASSERT_NE(scope.scan.scan_current, nullptr);
  EXPECT_EQ(std::string(scope.scan.scan_current->stptr()), "a");
  assoc_next(&scope.scan);
  EXPECT_EQ(scope.scan.scan_current, nullptr);
}

// Clearing must end every scan running on the array, not just the innermost, and an element added
// afterwards must not revive them.
TEST_F(ArrayTest, scan_ends_when_the_array_is_cleared) {
  Node* a = var("a", NK_ARRAY);
  for (int i = 0; i < 20; i++) insert(a, std::to_string(i));
  ArrayScanScope outer(a);
  ArrayScanScope inner(a);
  delete_all_elements(a);
  insert(a, "new");
  assoc_next(&inner.scan);
  assoc_next(&outer.scan);
  EXPECT_EQ(inner.scan.scan_current, nullptr);
  EXPECT_EQ(outer.scan.scan_current, nullptr);
}

TEST_F(ArrayTest, scan_while_deleting_each_current_element_empties_the_array) {
  Node* a = var("a", NK_ARRAY);
  for (int i = 0; i < 500; i++) insert(a, std::to_string(i));
  int visited = 0;
  {
    ArrayScanScope scope(a);
    for (; scope.scan.scan_current != nullptr; assoc_next(&scope.scan)) {
      // Holds a reference of its own, because delete_element drops the element's subscript, the
      // very node passed to it.
      Node* k = dupnode(scope.scan.scan_current);
      delete_element(a, k);
      release_node(k);
      visited++;
    }
  }
  EXPECT_EQ(visited, 500);
  // The last deletion dropped the table while the scan was still running, and the assoc_next after
  // it had to end cleanly.
  EXPECT_EQ(a->table_size(), 0u);
  insert(a, "z");
  EXPECT_EQ(a->table_size(), 13u);
}

TEST_F(ArrayTest, large_arrays_agree_with_a_model_through_inserts_and_deletes) {
  // Enough elements for the lookup index and several growths; deletions in a scrambled
  // order exercise the index's removal.
  Node* a = var("a", NK_ARRAY);
  std::set<std::string> model;
  uint32_t x = 12345;
  // Unsigned arithmetic wraps, so the sequence is the same on every run and a failure can be
  // repeated.
  auto next = [&x]() { return x = x * 1103515245u + 12345u; };
  // The subscript constants stay reachable, as a program's constants do, so that the leak
  // checker does not report the cells of this many constants.
  static auto* constants = new std::vector<Node*>;
  // The lambda returns the node pointer by value, so later growth of the vector does not affect
  // it.
  auto constant = [](const std::string& k) { return constants->emplace_back(str(k)); };
  for (int round = 0; round < 3; round++) {
    for (int i = 0; i < 4000; i++) {
      std::string k = std::to_string(next() % 6000);
      insert(a, k);
      model.insert(k);
    }
    for (int i = 0; i < 3000; i++) {
      std::string k = std::to_string(next() % 6000);
      // Many of these keys are absent or already deleted; both the array and the model must take
      // that as no change.
      delete_element(a, constant(k));
      model.erase(k);
    }
    SCOPED_TRACE(round);
    ASSERT_EQ(a->element_count(), model.size());
    for (int k = 0; k < 6000; k++) {
      std::string ks = std::to_string(k);
      ASSERT_EQ(has_element(a, constant(ks)), model.count(ks) ? 1 : 0) << ks;
    }
    std::vector<std::string> order = scan_order(a);
    EXPECT_EQ(std::set<std::string>(order.begin(), order.end()), model);
    // The set above would hide an element visited twice; the size of the list does not.
    EXPECT_EQ(order.size(), model.size());
  }
  for (const std::string& k : std::set<std::string>(model)) delete_element(a, constant(k));
  EXPECT_EQ(a->table_size(), 0u);
  insert(a, "again");
  EXPECT_EQ(has_element(a, constant("again")), 1);
  // A key deleted earlier must not be found through leftovers of the old index once the table has
  // been rebuilt.
  EXPECT_EQ(has_element(a, constant("0")), 0);
}

TEST_F(ArrayTest, scan_skips_insertions_and_defers_growth) {
  Node* a = var("a", NK_ARRAY);
  // 140 is just below the growth limit of 143, so the third insertion inside the scan would
  // already enlarge the table if growth were not held back.
  for (int i = 0; i < 140; i++) insert(a, std::to_string(i));
  std::vector<std::string> before = scan_order(a);
  std::vector<std::string> seen;
  {
    ArrayScanScope scope(a);
    for (; scope.scan.scan_current != nullptr; assoc_next(&scope.scan)) {
      Node* s = scope.scan.scan_current;
      seen.emplace_back(s->stptr(), s->str_len());
      insert(a, seen.back() + "x");
    }
    EXPECT_EQ(a->table_size(), 13u);  // 280 elements, but no growth under a running scan
  }
  EXPECT_EQ(seen, before);
  // The first insertion after the scan makes up for the deferred growth. One step is enough, since
  // 281 elements in 127 buckets are far below 11 per chain.
  insert(a, "after");
  EXPECT_EQ(a->table_size(), 127u);
  EXPECT_EQ(scan_order(a).size(), 281u);
}

TEST_F(ArrayTest, refill_keeps_the_elements_one_to_m_of_any_array) {
  // Arrays holding 1..m stored in order, however they were filled, keep their elements; the
  // values kept are handed back in order and the surplus goes.
  Node* a = var("a", NK_ARRAY);
  Node* b = var("b", NK_ARRAY);
  for (int i = 1; i <= 5; i++) *integer_slot(a, i) = new_number(i, FL_NUM_STORED);
  for (int i = 1; i <= 3; i++) *integer_slot(b, i) = new_number(i, FL_NUM_STORED);
  ArrayRefill ra = begin_refill(a);
  ArrayRefill rb = begin_refill(b);
  EXPECT_EQ(ra.kept_count, 5u);
  EXPECT_EQ(rb.kept_count, 3u);
  for (uint32_t k = 1; k <= 4; k++) {
    Node** slot = refill_slot(&rb, k);
    EXPECT_EQ((*slot)->num_value(), k <= 3 ? k : 0) << k;
    release_node(*slot);
    *slot = new_number(10 * k, FL_NUM_STORED);
  }
  end_refill(&rb, 4);
  for (uint32_t k = 1; k <= 2; k++) {
    Node** slot = refill_slot(&ra, k);
    release_node(*slot);
    *slot = new_number(100 * k, FL_NUM_STORED);
  }
  end_refill(&ra, 2);
  EXPECT_EQ(scan_order(a), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(scan_order(b), (std::vector<std::string>{"4", "1", "2", "3"}));  // "4" in bucket 0
  EXPECT_EQ((*find_element(a, key("2")))->num_value(), 200);
  EXPECT_EQ((*find_element(b, key("4")))->num_value(), 40);

  // Anything else is emptied: a gap, another order, subscripts stored as texts, a running scan.
  const std::vector<std::string> rows[] = {{"1", "3"}, {"2", "1"}, {"1", "2"}};
  for (const std::vector<std::string>& texts : rows) {
    Node* c = var("c", NK_ARRAY);
    for (const std::string& t : texts) insert(c, t);
    ArrayRefill rc = begin_refill(c);
    EXPECT_EQ(rc.kept_count, 0u);
    EXPECT_EQ(c->element_count(), 0u);
    end_refill(&rc, 0);
  }
  ArrayScanScope scope(a);
  ArrayRefill r = begin_refill(a);
  EXPECT_EQ(r.kept_count, 0u);
  EXPECT_EQ(a->element_count(), 0u);
  end_refill(&r, 0);
  assoc_next(&scope.scan);
  EXPECT_EQ(scope.scan.scan_current, nullptr);
}

// The null-subscript warning belongs to creating the element, not to using it. Deleting a missing
// index only warns and goes on.
TEST_F(ArrayTest, lint_warnings) {
  flag_lint = 1;
  Node* a = var("arr", NK_ARRAY);
  testing::internal::CaptureStderr();
  insert(a, "");
  insert(a, "");  // not created again: no second warning
  delete_element(a, str("nope"));
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err,
            "zelk: warning: subscript of array `arr' is null string\n"
            "zelk: warning: delete: index `nope' not in array `arr'\n");
}

// EXPECT_EXIT runs each statement in a child process, so the fatal exit with status 2 does not end
// the test run and the variables here stay unchanged.
TEST_F(ArrayTest, scalar_and_plain_variable_misuse_is_fatal) {
  Node* x = var("x");
  x->flags |= FL_SCALAR;
  EXPECT_EXIT(element_slot(x, key("1")), testing::ExitedWithCode(2),
              "fatal: attempt to use scalar as array");
  // A variable marked scalar is refused even by a membership test, whereas an untyped one simply
  // answers 0.
  EXPECT_EXIT(has_element(x, str("1")), testing::ExitedWithCode(2),
              "fatal: attempt to use scalar as array");
  Node* y = var("y");
  // Unlike element_slot, delete does not turn an untyped variable into an array.
  EXPECT_EXIT(delete_element(y, str("1")), testing::ExitedWithCode(2),
              "fatal: delete: illegal use of variable `y' as array");
  // A zeroed scan belongs to no array; assoc_next must report that instead of following the null
  // pointer.
  ArrayScan s{};
  EXPECT_EXIT(assoc_next(&s), testing::ExitedWithCode(2), "fatal: null symbol in assoc_next");
}

}  // namespace
}  // namespace zelk
