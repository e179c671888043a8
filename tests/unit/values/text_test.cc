/*
 * Checks the allocator behind string values: blocks of 16, 32 and 64 bytes in classes 0 to 2, and
 * malloc, reported as class -1, for larger requests. Buffers are allocated, filled, resized and
 * given back through free_text, which accepts both kinds.
 */
#include "values/text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "values/node.h"

namespace zelk {
namespace {

TEST(text_test, short_buffers_come_from_their_class_and_are_reused) {
  struct Case {
    size_t bytes;
    int k;
  };
  for (Case c : {Case{1, 0}, Case{16, 0}, Case{17, 1}, Case{32, 1}, Case{33, 2}, Case{64, 2}}) {
    SCOPED_TRACE(c.bytes);
    char* p = alloc_text(c.bytes, "t", "p");
    ASSERT_EQ(text_class_of(p), c.k);
    // Fills the whole block, not just the requested bytes: a request for 17 lands in class 1 and
    // may use 32.
    memset(p, 'x', size_t{16} << c.k);
    free_text(p);
    EXPECT_EQ(alloc_text(c.bytes, "t", "p"), p);  // the last block released is the next one
    free_text(p);
  }
  char* big = alloc_text(65, "t", "big");
  EXPECT_EQ(text_class_of(big), -1);
  free_text(big);
  free_text(nullptr);
}

TEST(text_test, resize_keeps_the_bytes_across_classes_and_into_malloc) {
  char* p = alloc_text(10, "t", "p");
  memcpy(p, "0123456789", 10);
  std::string want = "0123456789";
  for (size_t bytes : {12, 20, 40, 100, 5000}) {
    SCOPED_TRACE(bytes);
    p = resize_text(p, bytes, "t", "p");
    EXPECT_EQ(std::string(p, 10), want.substr(0, 10));
    // Overwrites all but the ten tracked bytes, up to the new size.
    memset(p + 10, 'y', bytes - 10);
  }
  EXPECT_EQ(text_class_of(p), -1);
  free_text(p);

  // A malloc buffer stays one, also when it is small.
  char* m = static_cast<char*>(malloc(8));
  memcpy(m, "abcdefg", 8);
  // Thirty bytes would fit class 1, yet the buffer stays with malloc.
  m = resize_text(m, 30, "t", "m");
  EXPECT_EQ(text_class_of(m), -1);
  EXPECT_STREQ(m, "abcdefg");
  free_text(m);
}

TEST(text_test, value_capacity_is_the_block_size) {
  Node* v = make_str_node("abc", 3, 0);
  EXPECT_EQ(text_capacity(v), 16u);
  release_node(v);
  std::string long_text(40, 'z');
  Node* w = make_str_node(long_text.data(), long_text.size(), 0);
  // Forty characters and the terminator need 41 bytes, hence the 64-byte block.
  EXPECT_EQ(text_capacity(w), 64u);
  release_node(w);
}

}  // namespace
}  // namespace zelk
