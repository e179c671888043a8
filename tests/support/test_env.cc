// Start-up shared by the unit tests; registered as a GoogleTest environment.
#include "support/test_env.h"

#include <gtest/gtest.h>

#include "driver/startup.h"
#include "io/io.h"
#include "values/convert.h"
#include "values/node.h"

namespace zelk {

// Does its work on the first call only, so a test may call it directly even though the environment
// registered below runs it before any test.
void init_test_values() {
  static bool done = false;
  if (done) return;
  done = true;
  init_empty_value();
  install_message_hooks();
  assign_operand = assign_from_command_line;
  Node* fmt = make_str_node("%.6g", 4, 0);
  convfmt_index = ofmt_index = fmt_index(fmt);
  // Both texts point at the string of the table entry, so the index has to be set first.
  convfmt_text = ofmt_text = fmt_list[convfmt_index]->stptr();
}

namespace {
class ValuesEnvironment : public testing::Environment {
 public:
  void SetUp() override { init_test_values(); }
};
// Registered during static initialization, ahead of RUN_ALL_TESTS; GoogleTest owns and deletes the
// object.
[[maybe_unused]] testing::Environment* const values_env =
    testing::AddGlobalTestEnvironment(new ValuesEnvironment);
}  // namespace

}  // namespace zelk
