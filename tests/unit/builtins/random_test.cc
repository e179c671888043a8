/*
 * Pins the generator's output for given seeds and checks that a saved state area can be taken up
 * again after switching to another.
 */
#include "builtins/random.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

TEST(random_test, seeded_sequences) {
  static uint32_t area[128];
  initstate(1, area, sizeof area);
  seed_random(1);
  EXPECT_EQ(random(), 1046848476u);
  EXPECT_EQ(random(), 153675469u);
  EXPECT_EQ(random(), 8489329u);
  seed_random(42);
  EXPECT_EQ(random(), 1108736646u);
  EXPECT_EQ(random(), 1985160973u);
  EXPECT_EQ(random(), 2102917612u);
}

TEST(random_test, setstate_resumes_where_the_area_left_off) {
  static uint32_t a[128], b[128], c[128];
  // Area c supplies the reference: a gets the same seed and one draw, so its next number must
  // equal second.
  initstate(7, c, sizeof c);
  (void)random();
  uint32_t second = random();
  initstate(7, a, sizeof a);
  (void)random();
  initstate(9, b, sizeof b);  // switching away saves a's header
  (void)random();
  setstate(a);
  EXPECT_EQ(random(), second);
}

}  // namespace
}  // namespace zelk
