/*
 * Checks the conversions between text and numbers on value nodes in both directions, along with
 * escape decoding and the format table behind convfmt_index. Where the engine has a short path,
 * its result is compared with a general reference, either snprintf or scan_decimal_general, first
 * on chosen edge cases and then on generated ones. convfmt_index and flag_posix are globals shared
 * by the tests in the process, so a test that changes one puts it back before it ends.
 */
#include "values/convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "values/run_state.h"

namespace zelk {
namespace {

struct NumericRow {
  const char* text;
  double value;
  // Whether force_numeric may set FL_NUMBER: the whole text, blanks around it aside, must be a
  // number in range. "12abc" yields 12 but stays a string, and "1e999" yields HUGE_VAL but is
  // refused for its range.
  bool numeric_string;
};

TEST(convert_test, input_text_as_number) {
  const NumericRow rows[] = {
      {" 12 ", 12, true}, {"+1.5e3", 1500, true}, {".5", 0.5, true},   {"007", 7, true},
      {"1e5", 1e5, true}, {"+.5", 0.5, true},     {"12abc", 12, false}, {"0x1A", 0, false},
      {"1e999", HUGE_VAL, false}, {".", 0, false}, {"", 0, false},     {"e5", 0, false},
      {" x1", 0, false},  {"3", 3, true},          {"-", 0, false},     {"1e", 1, false},
      {"1e+x", 1, false}, {"\t-2.5\n", -2.5, true}, {"inf", 0, false}, {"nan", 0, false},
  };
  for (const NumericRow& r : rows) {
    SCOPED_TRACE(r.text);
    Node* n = make_str_node(r.text, strlen(r.text), 0);
    // Without this mark the value is still computed but FL_NUMBER stays off, as the next test
    // shows.
    n->flags |= FL_MAYBE_NUMBER;
    EXPECT_EQ(force_numeric(n), r.value);
    EXPECT_EQ((n->flags & FL_NUMBER) != 0, r.numeric_string);
    release_node(n);
  }
}

TEST(convert_test, program_text_never_becomes_a_number) {
  Node* n = make_str_node(" 10 ", 4, 0);
  EXPECT_EQ(force_numeric(n), 10);
  EXPECT_FALSE(n->flags & FL_NUMBER);
  release_node(n);
}

// Gives the text force_string makes of x under the convfmt_index in force at the call. The
// characters are copied out before the node is released, since stptr() must not be read
// afterwards.
std::string text_of(double x) {
  Node* n = new_number(x, FL_NUM_TEMP);
  force_string(n);
  std::string s(n->stptr(), n->str_len());
  release_node(n);
  return s;
}

TEST(convert_test, number_to_text) {
  EXPECT_EQ(text_of(3.0), "3");
  EXPECT_EQ(text_of(-0.0), "0");
  EXPECT_EQ(text_of(2147483648.0), "2.14748e+09");
  EXPECT_EQ(text_of(2147483647.0), "2147483647");
  EXPECT_EQ(text_of(-2147483648.0), "-2147483648");
  EXPECT_EQ(text_of(1e6), "1000000");
  EXPECT_EQ(text_of(0.1 + 0.2), "0.3");
  const std::pair<double, const char*> integers[] = {
      {0, "0"},        {7, "7"},          {10, "10"},      {99, "99"},
      {100, "100"},    {101, "101"},      {-9, "-9"},      {-10, "-10"},
      {-100, "-100"},  {12345, "12345"},  {909090, "909090"}, {-1000000001, "-1000000001"},
  };
  for (const auto& [x, text] : integers) EXPECT_EQ(text_of(x), text);
}

// The integer path of format_number and force_string must write what printf writes: "%d"
// for integral values in 32-bit range, CONVFMT for everything else.
TEST(convert_test, integer_text_agrees_with_printf) {
  std::vector<double> values = {-0.0, 0.5, -0.5, 2147483647.5, -2147483648.5, 2147483648.0,
                                -2147483649.0, 4294967296.0, 9007199254740992.0,
                                9007199254740994.0, 1e300, -1e300, HUGE_VAL, -HUGE_VAL, NAN};
  // Covers the places where the digit count changes, such as 99, 100 and 101, with both signs. The
  // final step to 10^11 still fits int64_t.
  for (int64_t p = 1; p <= 10000000000; p *= 10)
    for (int64_t v : {p - 1, p, p + 1}) values.insert(values.end(), {double(v), double(-v)});
  for (int b = 0; b <= 32; b++) {
    int64_t p = int64_t{1} << b;
    for (int64_t v : {p - 1, p, p + 1}) values.insert(values.end(), {double(v), double(-v)});
  }
  for (double x : values) {
    SCOPED_TRACE(x);
    char want[64];
    // The range test must come before the cast, which is undefined for a double outside int. NaN
    // fails the first comparison and an infinity the range, so both go to "%.6g"; -0.0 passes and
    // prints as 0.
    if (x == std::trunc(x) && x >= -2147483648.0 && x <= 2147483647.0)
      snprintf(want, sizeof want, "%d", static_cast<int>(x));
    else
      snprintf(want, sizeof want, "%.6g", x);
    char got[64];
    EXPECT_EQ(format_number(x, convfmt_index, got, sizeof got), strlen(want));
    EXPECT_STREQ(got, want);
    EXPECT_EQ(text_of(x), want);
  }
  char small[4];
  // As with snprintf, the return value is the full length, 7, although the buffer holds just three
  // characters and the NUL.
  EXPECT_EQ(format_number(-123456, convfmt_index, small, sizeof small), 7U);
  EXPECT_STREQ(small, "-12");
}

TEST(convert_test, convfmt_change_reuses_table_entry) {
  int saved = convfmt_index;
  Node* x = new_number(0.1 + 0.2, FL_NUM_TEMP);
  Node* two = make_str_node("%.2f", 4, 0);
  convfmt_index = fmt_index(two);
  // Read after the first lookup, so the second fmt_index on the same text must find the entry
  // already there for the count to hold.
  int count = fmt_count;
  EXPECT_EQ(std::string(force_string(x)->stptr()), "0.30");
  EXPECT_EQ(fmt_index(two), convfmt_index);
  EXPECT_EQ(fmt_count, count);
  convfmt_index = saved;
  // x still caches "0.30", made under the other format; going back to the saved index must make
  // that text stale so that to_string builds "0.3".
  EXPECT_FALSE(string_is_current(x));
  EXPECT_EQ(std::string(to_string(x)->stptr()), "0.3");
  release_node(x);
  release_node(two);
}

TEST(convert_test, odd_convfmt_texts_stay_safe) {
  int saved = convfmt_index;
  const char* formats[] = {"%s", "%d%d", "%1000000.2f", "%n", "x"};
  for (const char* f : formats) {
    SCOPED_TRACE(f);
    Node* fn = make_str_node(f, strlen(f), 0);
    convfmt_index = fmt_index(fn);
    std::string s = text_of(1.5);
    EXPECT_FALSE(s.empty());
    release_node(fn);
  }
  convfmt_index = saved;
}

TEST(convert_test, format_check) {
  // A precision point is required, though its digits may be missing: "%.E" passes and "%g" does
  // not. Nothing may follow the letter, and d is not a floating letter.
  const std::pair<const char*, int> rows[] = {
      {"%.6g", 1}, {"% -#12.3e", 1}, {"%.E", 1}, {"%g", 0}, {"%d", 0}, {"%.2fx", 0}, {"", 0}};
  for (const auto& [text, ok] : rows) {
    SCOPED_TRACE(text);
    Node* n = make_str_node(text, strlen(text), 0);
    EXPECT_EQ(format_looks_valid(n), ok);
    release_node(n);
  }
}

std::string decoded(const char* text) {
  Node* n = make_str_node(text, strlen(text), MSN_ESCAPES);
  return std::string(n->stptr(), n->str_len());
}

TEST(convert_test, escapes) {
  EXPECT_EQ(decoded("\\x41\\x4a"), "AJ");
  // All three hex digits are taken and the low eight bits kept: 0x141 becomes 0x41, which is 'A'.
  EXPECT_EQ(decoded("\\x141"), "A");
  EXPECT_EQ(decoded("\\101"), "A");
  EXPECT_EQ(decoded("\\1012"), "A2");
  EXPECT_EQ(decoded("\\q\\/\\\"\\\\"), "q/\"\\");
  EXPECT_EQ(decoded("a\\tb\\n"), "a\tb\n");
  EXPECT_EQ(decoded("\\a\\b\\f\\r\\v"), "\a\b\f\r\v");
  EXPECT_EQ(decoded("end\\"), "end\\");
  EXPECT_EQ(decoded("\\0"), std::string(1, '\0'));
  // In POSIX mode \x is no hex escape and just loses its backslash. The flag is cleared again for
  // the tests that follow.
  flag_posix = 1;
  EXPECT_EQ(decoded("\\x41"), "x41");
  flag_posix = 0;
}

TEST(convert_test, missing_hex_digits_warn) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(decoded("\\xg"), "xg");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "zelk: warning: no hex digits in \\x escape sequence\n");
}

// The fast decimal path must give bit for bit the double, the length and the range verdict
// of the general conversion.
void expect_same_as_general(const std::string& text) {
  SCOPED_TRACE(text);
  // The outputs start out different, so one that neither function writes shows up as a mismatch.
  size_t used_fast = 99, used_general = 98;
  bool range_fast = true, range_general = false;
  double fast = scan_decimal(text.data(), text.size(), &used_fast, &range_fast);
  double general = scan_decimal_general(text.data(), text.size(), &used_general, &range_general);
  // Comparing bytes tells -0.0 from 0.0, which == would treat as equal.
  EXPECT_EQ(std::memcmp(&fast, &general, sizeof fast), 0) << fast << " vs " << general;
  EXPECT_EQ(used_fast, used_general);
  EXPECT_EQ(range_fast, range_general);
}

TEST(convert_test, fast_decimal_path_agrees_with_general_conversion) {
  // Includes 9007199254740993, which is 2^53 + 1 and lies halfway between two doubles, and the
  // pair 1e22 and 1e23, of which just the first is exact in a double.
  const char* rows[] = {
      "0", "-0", "+0.0", "-0e5", "0e99999999999", "1", "-1", "+7", "48213", "517.93", "999.99",
      "0.1", "0.3", "2.675", "3.14159265358979", "9007199254740991", "9007199254740992",
      "9007199254740993", "-9007199254740993", "123456789012345678", "1234567890123456789",
      "12345678901234567890", "99999999999999999999", "1e22", "1e23", "9e22", "1.5e-22",
      "1e-22", "1e-23", "123456789e-15", "7.0e-10", "4.9e-324", "2.4703282292062328e-324",
      "2.2250738585072014e-308", "1.7976931348623157e308", "1.7976931348623159e308",
      "8.98846567431158e307", "1e309", "-1e309", "1e-400", "00000000000000000000000001.5",
      "1.00000000000000000000000", "0.000000000000000000000000001", "0.0000000000000000000001",
      "1000000000000000000000000", "123.", ".5", ".5e1", "-.5", "5e", "5e+", "5e-x", "1E5",
      "1e+05", "1e-0", "1e0000000000000000000001", "1e-0000000000000000000001", "2e1000000",
      "+", "-", ".", "", "e5", "abc", "0x10", "inf", "nan", "1.5 ", "12abc", "1..2", "--1",
      "4503599627370497.5", "0.1000000000000000055511151231257827",
  };
  for (const char* r : rows) expect_same_as_general(r);
}

TEST(convert_test, fast_decimal_path_agrees_on_generated_texts) {
  // A fixed linear congruential sequence, so that a failure repeats.
  uint64_t state = 12345;
  auto next = [&](uint32_t bound) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(state >> 33) % bound;
  };
  for (int k = 0; k < 100000; k++) {
    std::string t;
    if (next(4) == 0) t += next(2) ? '-' : '+';
    int digits = 1 + static_cast<int>(next(21));
    // Ranges from -1 to digits. Both ends mean no point, as d never takes those values; with 3
    // digits, 0 gives a leading point and 2 puts it before the last digit.
    int point = static_cast<int>(next(static_cast<uint32_t>(digits) + 2)) - 1;
    for (int d = 0; d < digits; d++) {
      if (d == point) t += '.';
      t += static_cast<char>('0' + next(10));
    }
    if (next(3) == 0) {
      t += 'e';
      if (next(2)) t += next(2) ? '-' : '+';
      t += std::to_string(next(40));
    }
    expect_same_as_general(t);
    if (HasFailure()) break;
  }
}

// force_numeric takes short plain decimals (minus, digits, one point) without the general
// scanner: the value bit for bit and the numeric-string verdict must be the general ones.
TEST(convert_test, short_input_numbers_agree_with_general_conversion) {
  uint64_t state = 777;
  auto next = [&](uint32_t bound) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(state >> 33) % bound;
  };
  std::vector<std::string> texts = {"0", "-0", "-", ".", "-.", "5.", "-.5", ".5", "007",
                                    "123456789012345", "1234567890123456", "999999999999999",
                                    "0.00000000000001", "1.5.", "--1", "1-", "12345.678901234"};
  for (int k = 0; k < 50000; k++) {
    std::string t;
    if (next(3) == 0) t += '-';
    int n = 1 + static_cast<int>(next(17));
    for (int i = 0; i < n; i++) {
      // Of 24 draws, 20 give a digit, 3 a point and 1 a minus, so malformed texts with two points
      // or an inner minus turn up too.
      uint32_t c = next(24);
      t += c < 20 ? static_cast<char>('0' + c % 10) : c < 23 ? '.' : '-';
    }
    texts.push_back(t);
  }
  for (const std::string& t : texts) {
    SCOPED_TRACE(t);
    size_t used;
    bool range_error;
    double want = scan_decimal_general(t.data(), t.size(), &used, &range_error);
    Node* v = make_str_node(t.data(), t.size(), 0);
    v->flags |= FL_MAYBE_NUMBER;
    double got = force_numeric(v);
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << got << " vs " << want;
    EXPECT_EQ(std::memcmp(&v->num_value(), &want, sizeof want), 0);
    // "1.5." stops after three of its four characters, so it has a value but is not numeric.
    EXPECT_EQ((v->flags & FL_NUMBER) != 0, used == t.size() && !range_error);
    EXPECT_EQ(v->flags & (FL_MAYBE_NUMBER | FL_NUM_CURRENT), FL_NUM_CURRENT);
    release_node(v);
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace zelk
