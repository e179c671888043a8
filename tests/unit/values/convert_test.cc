#include "values/convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "driver/main.h"

namespace zelk {
namespace {

struct NumericRow {
  const char* text;
  double value;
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
}

TEST(convert_test, convfmt_change_reuses_table_entry) {
  int saved = convfmt_index;
  Node* x = new_number(0.1 + 0.2, FL_NUM_TEMP);
  Node* two = make_str_node("%.2f", 4, 0);
  convfmt_index = fmt_index(two);
  int count = fmt_count;
  EXPECT_EQ(std::string(force_string(x)->stptr()), "0.30");
  EXPECT_EQ(fmt_index(two), convfmt_index);
  EXPECT_EQ(fmt_count, count);
  convfmt_index = saved;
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
  EXPECT_EQ(decoded("\\x141"), "A");
  EXPECT_EQ(decoded("\\101"), "A");
  EXPECT_EQ(decoded("\\1012"), "A2");
  EXPECT_EQ(decoded("\\q\\/\\\"\\\\"), "q/\"\\");
  EXPECT_EQ(decoded("a\\tb\\n"), "a\tb\n");
  EXPECT_EQ(decoded("\\a\\b\\f\\r\\v"), "\a\b\f\r\v");
  EXPECT_EQ(decoded("end\\"), "end\\");
  EXPECT_EQ(decoded("\\0"), std::string(1, '\0'));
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

}  // namespace
}  // namespace zelk
