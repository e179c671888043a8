// Byte classification tests: each class at its edges, so that a misplaced table entry or a
// class that leaks into the neighbouring bytes shows up.
#include "common/zelk.h"

#include <gtest/gtest.h>

#include <string>

namespace zelk {
namespace {

// The classes of byte c as letters: d digit, u upper, l lower, s space, b blank, x hex digit,
// p punctuation, c control, r printable, g graphic.
std::string classes(unsigned char c) {
  std::string r;
  if (is_digit(c)) r += 'd';
  if (is_upper(c)) r += 'u';
  if (is_lower(c)) r += 'l';
  if (is_space(c)) r += 's';
  if (is_blank(c)) r += 'b';
  if (is_xdigit(c)) r += 'x';
  if (is_punct(c)) r += 'p';
  if (is_cntrl(c)) r += 'c';
  if (is_print(c)) r += 'r';
  if (is_graph(c)) r += 'g';
  return r;
}

TEST(zelk_test, byte_classes_at_their_edges) {
  const struct {
    unsigned char c;
    const char* classes;
  } rows[] = {
      {0x00, "c"},   {0x08, "c"},   {'\t', "sbc"}, {'\n', "sc"}, {'\v', "sc"},  {'\f', "sc"},
      {'\r', "sc"},  {0x0e, "c"},   {0x1f, "c"},   {' ', "sbr"}, {'!', "prg"},  {'/', "prg"},
      {'0', "dxrg"}, {'9', "dxrg"}, {':', "prg"},  {'@', "prg"}, {'A', "uxrg"}, {'F', "uxrg"},
      {'G', "urg"},  {'Z', "urg"},  {'[', "prg"},  {'_', "prg"}, {'`', "prg"},  {'a', "lxrg"},
      {'f', "lxrg"}, {'g', "lrg"},  {'z', "lrg"},  {'{', "prg"}, {'~', "prg"},  {0x7f, "c"},
      {0x80, ""},    {0xc0, ""},    {0xe9, ""},    {0xff, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.c));
    EXPECT_EQ(classes(row.c), row.classes);
  }
}

TEST(zelk_test, ascii_case_changes_leave_other_bytes_alone) {
  EXPECT_EQ(to_lower_ascii('A'), 'a');
  EXPECT_EQ(to_lower_ascii('Z'), 'z');
  EXPECT_EQ(to_upper_ascii('a'), 'A');
  EXPECT_EQ(to_upper_ascii('z'), 'Z');
  for (unsigned char c : {'@', '[', '`', '{', '1', 'a'}) EXPECT_EQ(to_lower_ascii(c), c);
  for (unsigned char c : {'@', '[', '`', '{', '1', 'A'}) EXPECT_EQ(to_upper_ascii(c), c);
  EXPECT_EQ(to_lower_ascii(0xc0), 0xc0);
  EXPECT_EQ(to_upper_ascii(0xe0), 0xe0);
}

}  // namespace
}  // namespace zelk
