/*
 * Checks how value cells are shared, counted and recycled. dupnode adds a holder to a string but
 * copies a number, and release_node drops a holder and frees the cell with the last one. Some
 * tests leave a cell behind for good, so nodes_in_use is compared with a count taken at the start
 * of the test.
 */
#include "values/node.h"

#include <gtest/gtest.h>

#include <climits>

namespace zelk {
namespace {

TEST(node_test, dupnode_of_temporary_is_the_same_cell) {
  Node* t = new_temp_string("abc", 3);
  Node* kept = dupnode(t);
  EXPECT_EQ(kept, t);
  EXPECT_FALSE(kept->flags & FL_TEMP);
  EXPECT_TRUE(kept->flags & FL_OWNED);
  release_if_temp(kept);  // no longer temporary: nothing happens
  EXPECT_EQ(kept->str_refs(), 1);
  release_node(kept);
}

TEST(node_test, shared_string_lives_until_last_holder) {
  long before = nodes_in_use;
  Node* s = make_str_node("shared", 6, 0);
  Node* holders[10];
  holders[0] = s;
  for (int i = 1; i < 10; i++) holders[i] = dupnode(s);
  for (int i = 1; i < 10; i++) EXPECT_EQ(holders[i], s);
  EXPECT_EQ(s->str_refs(), 10);
  // Nine releases bring the count from 10 to 1, and the text must still be readable.
  for (int i = 0; i < 9; i++) release_node(holders[i]);
  EXPECT_EQ(std::string(s->stptr(), s->str_len()), "shared");
  EXPECT_EQ(nodes_in_use, before + 1);
  release_node(s);
  EXPECT_EQ(nodes_in_use, before);
}

TEST(node_test, saturated_count_is_never_freed) {
  long before = nodes_in_use;
  Node* s = make_str_node("x", 1, 0);
  // A count at INT32_MAX is pinned: neither dupnode nor release_node moves it, so the cell
  // outlives this test.
  s->str_refs() = INT32_MAX;
  EXPECT_EQ(dupnode(s), s);
  EXPECT_EQ(s->str_refs(), INT32_MAX);
  release_node(s);
  EXPECT_EQ(s->str_refs(), INT32_MAX);
  EXPECT_EQ(nodes_in_use, before + 1);
}

TEST(node_test, permanent_and_empty_values_are_not_released) {
  long before = nodes_in_use;
  release_node(empty_value);
  Node* c = make_str_node("k", 1, MSN_ESCAPES);
  EXPECT_TRUE(c->flags & FL_PERMANENT);
  release_node(c);
  // The one extra cell is the permanent "k".
  EXPECT_EQ(nodes_in_use, before + 1);
  EXPECT_EQ(empty_value->flags, 0x007C);
}

TEST(node_test, numbers_are_copied_and_cells_reused_last_in_first_out) {
  Node* n = new_number(5, FL_NUM_STORED);
  Node* copy = dupnode(n);
  EXPECT_NE(copy, n);
  EXPECT_EQ(copy->num_value(), 5);
  EXPECT_EQ(copy->flags, FL_NUM_STORED | FL_SCALAR);
  release_node(n);
  release_node(copy);
  Node* again = new_number(1, FL_NUM_TEMP);
  // copy was released last, so its cell is handed out first.
  EXPECT_EQ(again, copy);
  release_node(again);
}

TEST(node_test, new_string_flags) {
  Node* s = make_str_node("ab", 2, 0);
  EXPECT_EQ(s->flags, 0x0219);
  EXPECT_EQ(s->str_fmt(), -1);
  EXPECT_EQ(s->stptr()[2], '\0');
  release_node(s);
}

}  // namespace
}  // namespace zelk
