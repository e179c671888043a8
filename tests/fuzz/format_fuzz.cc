// Fuzz target: the printf engine. The input gives a mode byte, a format text (NUL bytes
// allowed) and a list of argument values: numbers (small integers, fractions and edge values
// such as 2^31, 2^32, 1e300, NaN and infinities), strings, strings that may look numeric, and
// the empty value. The same format and values go through format_tree (an expression list)
// and format_values; both results must agree byte for byte, be NUL-terminated at their
// length, and a format without `%` must come back unchanged. Every cell taken must be given
// back. The input always supplies enough arguments, so any fatal error is a fault.
//
// Field widths and precisions are kept below 10^4 (no run of five digits in the format, small
// numbers only when the format has a `*`) so that no case asks for gigabytes of padding.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "interp/interp.h"
#include "values/format.h"
#include "values/run_state.h"
#include "fuzz_support.h"
#include "values/convert.h"
#include "values/node.h"

namespace {

constexpr size_t MAX_ARGS = 64;

const double edge_values[] = {
    0.0,          -0.0,         0.5,  -0.5,         1.0,          -1.0,          255.0,
    256.0,        300.0,        -1.5, 2147483647.0, 2147483648.0, -2147483648.0, -2147483649.0,
    4294967295.0, 4294967296.0, 5e9,  1e10,         -1e10,        1e300,         -1e300,
    1e-300,       NAN,          -NAN, INFINITY,     -INFINITY,    1e15 + 0.3,    9007199254740993.0,
};

zelk::Node cells[MAX_ARGS];
zelk::Node* values[MAX_ARGS];

bool has_long_digit_run(const std::string& s) {
  int run = 0;
  for (char c : s) {
    run = zelk::is_digit(static_cast<unsigned char>(c)) ? run + 1 : 0;
    if (run >= 5) return true;
  }
  return false;
}

zelk::Node* make_value(FuzzedDataProvider& in, bool small_numbers) {
  switch (in.ConsumeIntegralInRange(0, 4)) {
    case 0: {
      double x;
      if (in.ConsumeBool()) {
        x = edge_values[in.ConsumeIntegralInRange<size_t>(0, std::size(edge_values) - 1)];
      } else {
        x = in.ConsumeIntegralInRange<int32_t>(-99999, 99999);
        if (in.ConsumeBool()) x /= in.ConsumeIntegralInRange(1, 1000);
      }
      if (small_numbers && !(std::fabs(x) <= 99999)) x = 7;
      return zelk::new_number(x, zelk::FL_NUM_STORED);
    }
    case 4: {
      zelk::Node* n = make_value(in, small_numbers);
      if (n->flags & zelk::FL_NUMBER) zelk::force_string(n);  // a number with its text cached
      return n;
    }
    case 3:
      return zelk::empty_value;
    default: {
      std::string s = in.ConsumeRandomLengthString(40);
      if (small_numbers) {
        // Keep the text from reading as a large number or as inf/nan.
        for (char& c : s)
          if (zelk::is_digit(static_cast<unsigned char>(c)) || strchr("iInNxX", c) != nullptr)
            c = 'z';
      }
      zelk::Node* n = zelk::make_str_node(s.data(), s.size(), 0);
      if (in.ConsumeBool()) n->flags |= zelk::FL_MAYBE_NUMBER;
      return n;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zelk_fuzz::init_engines(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  zelk::flag_lint = in.ConsumeBool();
  std::string format = in.ConsumeRandomLengthString(512);
  size_t needed = 0;
  bool star = false;
  for (char c : format) {
    if (c == '%') needed++;
    if (c == '*') {
      needed++;
      star = true;
    }
  }
  if (needed > MAX_ARGS || has_long_digit_run(format)) return 0;
  size_t count = needed + in.ConsumeIntegralInRange<size_t>(0, 2);
  if (count > MAX_ARGS) count = MAX_ARGS;
  const long cells_before = zelk::nodes_in_use;
  for (size_t i = 0; i < count; i++) values[i] = make_value(in, star);
  for (size_t i = 0; i < count; i++) {
    memset(static_cast<void*>(&cells[i]), 0, sizeof cells[i]);
    cells[i].kind = zelk::NK_EXPRESSION_LIST;
    cells[i].left() = values[i];
    cells[i].right() = i + 1 < count ? &cells[i + 1] : nullptr;
  }
  const long cells_with_args = zelk::nodes_in_use;

  zelk::Node* by_tree = nullptr;
  zelk::Node* by_values = nullptr;
  bool done = zelk_fuzz::run_guarded([&] {
    by_tree = zelk::format_tree(format.data(), format.size(), count > 0 ? &cells[0] : nullptr,
                                zelk::evaluate_operand);
    by_values = zelk::format_values(format.data(), format.size(), values, count);
  });
  zelk_fuzz::expect_no_fatal(done);
  for (zelk::Node* r : {by_tree, by_values}) {
    zelk_fuzz::check((r->flags & zelk::FL_TEMP) && (r->flags & zelk::FL_STR_CURRENT),
                     "result is a temporary string");
    zelk_fuzz::check(r->stptr()[r->str_len()] == '\0', "result is NUL-terminated");
  }
  zelk_fuzz::check(by_tree->str_len() == by_values->str_len() &&
                       memcmp(by_tree->stptr(), by_values->stptr(), by_tree->str_len()) == 0,
                   "format_tree and format_values agree");
  if (memchr(format.data(), '%', format.size()) == nullptr)
    zelk_fuzz::check(by_tree->str_len() == format.size() &&
                         memcmp(by_tree->stptr(), format.data(), format.size()) == 0,
                     "a format without % is copied unchanged");
  zelk::release_node(by_tree);
  zelk::release_node(by_values);
  zelk_fuzz::check(zelk::nodes_in_use == cells_with_args, "the engine gives back its cells");
  for (size_t i = 0; i < count; i++) zelk::release_node(values[i]);
  zelk_fuzz::check(zelk::nodes_in_use == cells_before, "argument cells are released");
  return 0;
}
