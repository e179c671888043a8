// Shared start-up for unit tests: the pieces of program start-up the engines rely on.
#ifndef ZELK_TESTS_SUPPORT_TEST_ENV_H_
#define ZELK_TESTS_SUPPORT_TEST_ENV_H_

namespace zelk {

// Creates empty_value and the default CONVFMT/OFMT table entries once per test binary.
void init_test_values();

}  // namespace zelk

#endif  // ZELK_TESTS_SUPPORT_TEST_ENV_H_
