/*
 * Runs the printf engine on formats and argument lists built by hand and compares the exact output
 * bytes. Tables go through check_rows and run to run_with, which links the arguments into an
 * expression list, calls format_tree and counts nodes around the call, so a row also checks who
 * releases the arguments. Floating output is compared with snprintf over large grids, fatal
 * messages are checked in child processes, and lint warnings by capturing stderr. flag_lint is
 * cleared at the end of the test that sets it, while flag_posix is set just in a child.
 */
#include "values/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "builtins/builtins.h"
#include "interp/interp.h"
#include "values/convert.h"
#include "values/run_state.h"

namespace zelk {
namespace {

// One printf argument: a number, or a string constant (never numeric).
struct Arg {
  bool is_number;
  double number;
  std::string text;
};
Arg num(double x) { return {true, x, ""}; }
Arg str(std::string s) { return {false, 0, std::move(s)}; }

Node* make_value(const Arg& a, bool temporary) {
  if (a.is_number) return new_number(a.number, temporary ? FL_NUM_TEMP : FL_NUM_STORED);
  return temporary ? new_temp_string(a.text.data(), a.text.size())
                   : make_str_node(a.text.data(), a.text.size(), 0);
}

// Runs format_tree over an expression list of the arguments. Held values stay with the
// caller (the engine must not release them); temporaries must all be consumed and released.
std::string run_with(const std::string& format, const std::vector<Arg>& args, bool temporary) {
  // Sized once and not grown afterwards, because the right() links point at neighbouring elements.
  std::vector<Node> cells(args.size());
  for (size_t i = 0; i < args.size(); i++) {
    cells[i] = Node{};
    cells[i].kind = NK_EXPRESSION_LIST;
    cells[i].left() = make_value(args[i], temporary);
    cells[i].right() = i + 1 < args.size() ? &cells[i + 1] : nullptr;
  }
  // Counted after the arguments exist and compared after the result is released, so the difference
  // is the arguments alone: six temporaries must lower it by six, held values by zero.
  long before = nodes_in_use;
  Node* r = format_tree(format.data(), format.size(), args.empty() ? nullptr : &cells[0],
                        evaluate_operand);
  EXPECT_TRUE(r->flags & FL_TEMP);
  EXPECT_EQ(r->stptr()[r->str_len()], '\0');
  std::string out(r->stptr(), r->str_len());
  release_node(r);
  long released = temporary ? static_cast<long>(args.size()) : 0;
  EXPECT_EQ(nodes_in_use, before - released) << "arguments released wrongly";
  if (!temporary)
    for (Node& c : cells) release_node(c.left());
  return out;
}

std::string run(const std::string& format, const std::vector<Arg>& args) {
  return run_with(format, args, false);
}

struct Row {
  std::string format;
  std::vector<Arg> args;
  std::string expected;
};

void check_rows(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE("format: " + row.format);
    EXPECT_EQ(run(row.format, row.args), row.expected);
  }
}

// An integer precision fills with zeros to the whole width: "%5.3d" of 7 gives "00007", where C
// would give two blanks and "007". A negative * width means left alignment in its absolute value:
// -12 leaves four blanks after "1.000000", while -8 leaves none. A numeric %c keeps the low eight
// bits, so 321 becomes 65, "A".
TEST(format_test, documented_cases) {
  // A specification that cannot be completed is copied to the output as it stands. %d prints
  // 3000000000 as an integer although it exceeds a signed 32-bit int, but 1e10 is past the
  // unsigned range too and comes out as %g would write it.
  check_rows({
      {"%5%", {}, "%"},
      {"%z", {}, "%z"},
      {"%5.3.2d", {num(7)}, "%5.3.2d"},
      {"%lld", {num(7)}, "%lld"},
      {"%.-3d", {num(7)}, "7"},
      {"%*d", {num(-5), num(7)}, "7"},
      {"%*f", {num(-8), num(1)}, "1.000000"},
      {"%*f", {num(-12), num(1)}, "1.000000    "},
      {"%5.3d", {num(7)}, "00007"},
      {"%.3d", {num(7)}, "007"},
      {"%05d", {num(-42)}, "-0042"},
      {"%+d", {num(5)}, "+5"},
      {"% d", {num(5)}, " 5"},
      {"%+ d", {num(5)}, "+5"},
      {"% +d", {num(5)}, "+5"},
      {"%#x", {num(0)}, "0x0"},
      {"%#o", {num(8)}, "010"},
      {"%#06x", {num(255)}, "0x00ff"},
      {"%u", {num(-1)}, "4294967295"},
      {"%d", {num(3000000000.0)}, "3000000000"},
      {"%d", {num(1e10)}, "1e+10"},
      {"%x", {num(5e9)}, "5e+09"},
      {"%c", {num(65)}, "A"},
      {"%c", {num(321)}, "A"},
      {"%c", {str("hello")}, "h"},
      {"%.3c", {str("hello")}, "hel"},
      {"%c", {str("")}, std::string(1, '\0')},
      {"%s", {num(3.0)}, "3"},
      {"%.2s", {str("abc")}, "ab"},
      {"%05s", {str("ab")}, "000ab"},
      {"abc%5", {}, "abc%5"},
  });
}

TEST(format_test, scanning_of_specifications) {
  check_rows({
      {"100%% sure", {}, "100% sure"},
      {"%%%d%%", {num(5)}, "%5%"},
      {"%5-d|", {num(7)}, "7    |"},        // flags may follow the width
      {"%5*d|", {num(3), num(7)}, "  7|"},  // a later * replaces the width
      {"%.3*d", {num(7)}, "%.3*d"},         // nothing may follow precision digits
      {"%.*.d", {num(1)}, "%.*.d"},         // ...nor a precision *
      {"%.3-d", {num(7)}, "%.3-d"},
      {"%-05d|", {num(7)}, "7    |"},  // 0 after - is ignored
      {"%0-5d|", {num(7)}, "7    |"},  // - after 0 clears the fill
      {"%#+5x", {num(255)}, " 0xff"},  // sign flags do nothing for unsigned letters
      {"% u", {num(5)}, "5"},
      {"%hd %Lf %hld", {num(5), num(1), num(6)}, "5 1.000000 6"},
      {"%hhd", {num(5)}, "%hhd"},
      {"%q%d", {num(5)}, "%q5"},  // an abandoned conversion uses no argument
      {"%*q", {num(4)}, "%*q"},   // ...but a * before it did
      {"x%", {}, "x%"},
      {"x%-", {}, "x%-"},
      {"%5.", {}, "%5."},
  });
}

// Values are cut toward zero before printing, so -0.5 gives "0" with no sign. For %d the integer
// form reaches from -2147483648 up to 4294967295, wider than either 32-bit type; one step outside,
// 4294967296 turns into "4.29497e+09".
TEST(format_test, integer_conversions) {
  // Negative values wrap for the unsigned letters: -1 is ffffffff in hex and -2147483648 is
  // 2147483648 under %u. A bare point counts as a precision of zero and still fills with zeros, so
  // "%5.d" of 0 gives "00000". A * accepts a string argument by its numeric value, so "4" sets a
  // width of 4.
  check_rows({
      {"%d|%i", {num(42), num(-42)}, "42|-42"},
      {"%d %d", {num(3.9), num(-3.9)}, "3 -3"},
      {"%d", {num(-0.5)}, "0"},
      {"%d", {num(2147483648.0)}, "2147483648"},
      {"%d", {num(4294967295.0)}, "4294967295"},
      {"%d", {num(4294967296.0)}, "4.29497e+09"},
      {"%d", {num(-2147483648.0)}, "-2147483648"},
      {"%d", {num(-2147483649.0)}, "-2.14748e+09"},
      {"%+08.2d", {num(-2147483649.0)}, "-2.1e+09"},  // out of range: %g with the same flags
      {"%.0d", {num(0)}, "0"},
      {"%5.d", {num(0)}, "00000"},
      {"%+5d|%+05d|%-+5d|% 05d", {num(3), num(3), num(3), num(3)}, "   +3|+0003|+3   | 0003"},
      {"%-5.3d|", {num(7)}, "7    |"},  // - with a precision: blanks after the digits
      {"%*.*d|", {num(5), num(-1), num(7)}, "    7|"},  // a negative precision counts as none
      {"%x %X %o %u", {num(255), num(255), num(8), num(7)}, "ff FF 10 7"},
      {"%x|%o", {num(-1), num(-1)}, "ffffffff|37777777777"},
      {"%#X|%#x|%#o|%#u", {num(255), num(0), num(0), num(10)}, "0XFF|0x0|00|10"},
      {"%#8x|%-#8x|", {num(255), num(255)}, "    0xff|0xff    |"},
      {"%#.5x", {num(255)}, "0x000ff"},
      {"%#05o", {num(8)}, "00010"},
      {"%08.3x", {num(255)}, "000000ff"},
      {"%x %u", {num(4294967295.0), num(-2147483648.0)}, "ffffffff 2147483648"},
      {"%d", {str("12abc")}, "12"},
      {"%*d", {str("4"), num(7)}, "   7"},
  });
}

TEST(format_test, non_numbers_in_integer_conversions_print_like_g) {
  // NaN passes neither range test; it goes to %g like any other out-of-range value.
  std::string expected = std::signbit(std::nan("")) ? "-nan" : "nan";
  EXPECT_EQ(run("%d", {num(std::nan(""))}), expected);
  EXPECT_EQ(run("%x", {num(HUGE_VAL)}), "inf");
  EXPECT_EQ(run("%5d", {num(-HUGE_VAL)}), " -inf");
}

// A number under %c is cut to an integer and reduced to eight bits: 300 leaves 44, a comma, and -1
// leaves byte 255. A precision shortens a string but cannot lengthen it, so "%.9c" of "abc" is
// "abc".
TEST(format_test, character_and_string_conversions) {
  // Under %s a number takes its usual text: 1e6 + 0.5 is not integral and comes out with six
  // digits as "1e+06". Lengths, not NUL bytes, end the strings, so "a\0b" keeps its three bytes.
  check_rows({
      {"%c", {num(300)}, ","},
      {"%c", {num(-1)}, "\xff"},
      {"%c", {num(65.9)}, "A"},
      {"%c", {num(0)}, std::string(1, '\0')},
      {"%3c|%-3c|", {num(66), str("xyz")}, "  B|x  |"},
      {"%.0c|%.9c|", {str("abc"), str("abc")}, "|abc|"},
      {"%.*c", {num(-1), str("abc")}, "abc"},
      {"%c", {str("65")}, "6"},  // a string is never taken as a character code
      {"%5s|%-5s|%.0s|", {str("ab"), str("ab"), str("ab")}, "   ab|ab   ||"},
      {"%*.*s|", {num(6), num(2), str("abcdef")}, "    ab|"},
      {"%.*s", {num(-3), str("abc")}, "abc"},
      {"%-05s|", {str("ab")}, "ab   |"},
      {"%s", {num(0.1)}, "0.1"},
      {"%s", {num(1e6 + 0.5)}, "1e+06"},
      {"%s|%s", {str(std::string("a\0b", 3)), str("")}, std::string("a\0b|", 4)},
  });
}

// Zero fill goes between the sign and the digits, as in "-0001.50", and a minus flag cancels it on
// either side of the 0. A negative precision, from * or written as "%.-2f", counts as none and
// gives the default six decimals.
TEST(format_test, floating_conversions) {
  check_rows({
      {"%e|%E", {num(1234.5), num(1234.5)}, "1.234500e+03|1.234500E+03"},
      {"%f|%.3f|%10.3f|%-10.1f|",
       {num(2.5), num(3.14159), num(3.14159), num(2)},
       "2.500000|3.142|     3.142|2.0       |"},
      {"%g|%g|%G|%.3g",
       {num(100000), num(1e6), num(1e-10), num(3.14159)},
       "100000|1e+06|1E-10|3.14"},
      {"%#.0f|%#g", {num(3), num(1)}, "3.|1.00000"},
      {"%+f|% f|% +f|%+ f",
       {num(1), num(1), num(1), num(1)},
       "+1.000000| 1.000000|+1.000000|+1.000000"},
      {"%08.2f|%-08.2f|%0-8.2f|", {num(-1.5), num(-1.5), num(-1.5)}, "-0001.50|-1.50   |-1.50   |"},
      {"%.*f", {num(-1), num(2)}, "2.000000"},
      {"%.-2f", {num(2)}, "2.000000"},
      {"%f", {str("1.5x")}, "1.500000"},
  });
}

TEST(format_test, floating_conversions_match_the_c_library) {
  // Finite values are formatted without the C library; the texts must not change.
  const char* flags[] = {"", "-", "+", " ", "0", "+0", "-+", " 0"};
  const char* widths[] = {"", "1", "12"};
  const char* precisions[] = {"", ".0", ".1", ".2", ".6", ".17", ".40"};
  const char letters[] = {'f', 'e', 'E', 'g', 'G'};
  const double values[] = {0.0,    -0.0,      0.125,  0.375,      2.5,
                           -2.5,   1e-7,      0.1,    2.675,      1.0 / 3,
                           1e21,   1e22,      -1e100, 999999.5,   9.9999995,
                           5e-324, 123456789, 1e15 + 0.3, 1.7976931348623157e308};
  for (const char* f : flags) {
    for (const char* w : widths) {
      for (const char* p : precisions) {
        for (char letter : letters) {
          std::string format = std::string("%") + f + w + p + letter;
          for (double v : values) {
            char expected[400];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
            snprintf(expected, sizeof expected, format.c_str(), v);
#pragma GCC diagnostic pop
            SCOPED_TRACE(format + " of " + expected);
            ASSERT_EQ(run(format, {num(v)}), expected);
          }
        }
      }
    }
  }
}

TEST(format_test, floating_conversions_at_any_precision_match_the_c_library) {
  // Past the digits of a double's exact expansion the engine pads with zeros itself; around
  // that point and beyond it, with and without `#` and filled both ways, the texts must not
  // change.
  const char* flags[] = {"", "#", "+", "# ", "-", "0", "#0"};
  const int widths[] = {0, 1300, -1300};
  const char letters[] = {'f', 'e', 'E', 'g', 'G'};
  // The smallest double, 2^-1074, needs 1074 decimals to write out exactly, and no double needs
  // more than 767 significant digits, so the list steps across both counts.
  std::vector<int> precisions = {0, 1, 6, 17, 100, 101, 300, 766, 767, 768, 1073, 1074, 1075};
  for (int p = 1095; p <= 1105; p++) precisions.push_back(p);
  precisions.push_back(3000);
  const double values[] = {0.0,     -0.0,     5e-324,      2.2250738585072009e-308,
                           1e-300,  1e-5,     0.1,         1.0 / 3,
                           -2.5,    1e22,     123456789.0, -1.7976931348623157e308,
                           HUGE_VAL, -HUGE_VAL, std::nan("")};
  std::vector<char> expected(8000);
  for (const char* f : flags) {
    for (char letter : letters) {
      // Width and precision travel as * arguments, so a conversion takes three values in order:
      // width, precision, number.
      std::string format = std::string("%") + f + "*.*" + letter;
      for (int w : widths) {
        for (int p : precisions) {
          for (double v : values) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
            snprintf(expected.data(), expected.size(), format.c_str(), w, p, v);
#pragma GCC diagnostic pop
            SCOPED_TRACE(format + " " + std::to_string(w) + " " + std::to_string(p) + " of " +
                         std::to_string(v));
            ASSERT_EQ(run(format, {num(w), num(p), num(v)}), expected.data());
          }
        }
      }
    }
  }
}

TEST(format_test, fixed_conversions_round_like_the_c_library) {
  // Halfway cases, values just off them and every magnitude the short fixed path takes.
  std::vector<double> values;
  for (int k = -3000; k <= 3000; k += 7) values.push_back(k / 1000.0);
  // Odd sixteenths are exact in binary and have four decimals ending in 5, so each is a true tie
  // at three decimals: 0.0625 lies exactly between 0.062 and 0.063.
  for (int k = 0; k < 400; k++) values.push_back(k / 8.0 + 0.0625);
  uint64_t state = 99;
  for (int k = 0; k < 3000; k++) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    double m = static_cast<double>(state >> 40);
    int digits = static_cast<int>(state % 16);
    // Puts a 5 right after the last kept decimal when digits equals the precision: m = 1234 and
    // digits = 2 give about 12.345. Division can leave the double slightly above or below the
    // decimal tie, and the next line adds the neighbour nearer zero.
    values.push_back((m + 0.5) / std::pow(10.0, digits));
    values.push_back(std::nextafter((m + 0.5) / std::pow(10.0, digits), 0.0));
  }
  for (int e = -20; e <= 17; e++) values.push_back(1.5 * std::pow(10.0, e));
  const int precisions[] = {0, 1, 2, 3, 5, 10, 15, 16};
  for (int prec : precisions) {
    std::string format = "%." + std::to_string(prec) + "f";
    for (double v : values) {
      char expected[400];
      snprintf(expected, sizeof expected, "%.*f", prec, v);
      SCOPED_TRACE(format + " of " + expected);
      ASSERT_EQ(run(format, {num(v)}), expected);
    }
  }
}

// The calls outgrow the buffer by different routes: a long number, a wide field, a long string
// argument, long literal text, and many short pieces in turn.
TEST(format_test, results_longer_than_the_initial_buffer) {
  std::string big(1000, '1');
  char expected[400];
  snprintf(expected, sizeof expected, "%f", 1e300);
  EXPECT_EQ(run("%f", {num(1e300)}), expected);
  EXPECT_EQ(run("%1000d", {num(7)}), std::string(999, ' ') + "7");
  EXPECT_EQ(run("<%s>", {str(big)}), "<" + big + ">");
  EXPECT_EQ(run(big + "%d" + big, {num(5)}), big + "5" + big);
  std::string format;
  std::string want;
  for (int i = 0; i < 300; i++) {
    format += "%.0e ";
    want += "1e+300 ";
  }
  std::vector<Arg> args(300, num(1e300));
  EXPECT_EQ(run(format, args), want);
}

TEST(format_test, nul_bytes_in_the_format) {
  // The explicit length 7 keeps the NUL bytes; built from the pointer alone, the string would end
  // after the a.
  std::string f("a\0%d\0%s", 7);
  // The expected literal is split because \05 would be read as a single octal escape.
  EXPECT_EQ(run(f, {num(5), str("z")}), std::string("a\0"
                                                    "5\0z",
                                                    5));
  EXPECT_EQ(run(std::string("%\0d", 3), {}), std::string("%\0d", 3));
}

// The two * arguments are consumed as well, so run_with expects six releases for four conversions.
TEST(format_test, temporary_arguments_are_released_once_used) {
  EXPECT_EQ(
      run_with("%*.*s|%c|%d|%e", {num(4), num(2), str("abc"), str("q"), num(1), num(2)}, true),
      "  ab|q|1|2.000000e+00");
}

TEST(format_test, values_already_evaluated_are_borrowed) {
  Node* v = new_number(3, FL_NUM_STORED);
  // format_values takes an array of evaluated nodes and a count instead of an expression list. v
  // must come back unchanged and not marked temporary, since the caller still releases it.
  Node* r = format_values("%.2f", 4, &v, 1);
  EXPECT_EQ(std::string(r->stptr(), r->str_len()), "3.00");
  EXPECT_EQ(v->flags & FL_TEMP, 0);
  EXPECT_EQ(v->num_value(), 3);
  release_node(r);
  release_node(v);
}

TEST(format_test, sprintf_takes_the_format_from_its_first_argument) {
  Node* f = make_str_node("%s-%d", 5, 0);
  Node* a = new_temp_string("x", 1);
  Node* b = new_number(9, FL_NUM_TEMP);
  // The format text sits in the first cell and the values follow it. a and b are temporaries,
  // consumed by the call and not released here, while f still belongs to the test.
  Node cells[3] = {};
  for (Node& c : cells) c.kind = NK_EXPRESSION_LIST;
  cells[0].left() = f;
  cells[0].right() = &cells[1];
  cells[1].left() = a;
  cells[1].right() = &cells[2];
  cells[2].left() = b;
  Node* r = do_sprintf(cells);
  EXPECT_EQ(std::string(r->stptr(), r->str_len()), "x-9");
  EXPECT_EQ(f->str_refs(), 1);  // the hold on the format text was given back
  release_node(r);
  release_node(f);
}

// Builds the complete stderr text of a fatal exit, because the matchers below compare for
// equality. A plain string would be taken as a regular expression, in which the ^ and * of these
// messages have a meaning of their own.
std::string fatal_text(const std::string& message) { return "zelk: fatal: " + message + "\n"; }

TEST(format_test, too_few_arguments_is_fatal_with_a_caret) {
  EXPECT_EXIT(run("%d %d", {num(1)}), testing::ExitedWithCode(2),
              testing::Matcher<const std::string&>(
                  fatal_text("not enough arguments to satisfy format string\n\t`%d %d'\n\t"
                             "   ^ ran out for this one")));
  EXPECT_EXIT(run("ab%*d", {}), testing::ExitedWithCode(2),
              testing::Matcher<const std::string&>(
                  fatal_text("not enough arguments to satisfy format string\n\t`ab%*d'\n\t"
                             "  ^ ran out for this one")));
  // The format is shown up to its first NUL byte.
  EXPECT_EXIT(run(std::string("x\0%s", 4), {}), testing::ExitedWithCode(2),
              testing::Matcher<const std::string&>(
                  fatal_text("not enough arguments to satisfy format string\n\t`x'\n\t"
                             "  ^ ran out for this one")));
}

TEST(format_test, size_letters_are_fatal_in_posix_mode) {
  for (const char* f : {"%ld", "%Lf", "%hx"}) {
    SCOPED_TRACE(f);
    std::string message = std::string("'") + f[1] + "' is not permitted in POSIX awk formats";
    // The statement runs in a child process, so setting flag_posix there leaves the test process
    // unchanged and needs no reset.
    EXPECT_EXIT(
        {
          flag_posix = 1;
          (void)run(f, {num(1)});
        },
        testing::ExitedWithCode(2), testing::Matcher<const std::string&>(fatal_text(message)));
  }
}

TEST(format_test, lint_warnings) {
  flag_lint = 1;
  struct LintRow {
    std::string format;
    std::vector<Arg> args;
    std::string output;
    std::string warnings;
  };
  // The order of the rows matters, as a size letter is reported just the first time it is met. The
  // third row uses up l, even for its own second %ld, so the fourth warns of L and h alone and the
  // fifth of nothing.
  const LintRow rows[] = {
      {"abc%5",
       {},
       "abc%5",
       "zelk: warning: printf format specifier does not have control letter\n"},
      {"%d",
       {num(1), num(2)},
       "1",
       "zelk: warning: too many arguments supplied for format string\n"},
      {"%ld %ld",
       {num(1), num(2)},
       "1 2",
       "zelk: warning: `l' is meaningless in awk formats; ignored\n"},
      {"%ld %Lf %hd",
       {num(1), num(2), num(3)},
       "1 2.000000 3",
       "zelk: warning: `L' is meaningless in awk formats; ignored\n"
       "zelk: warning: `h' is meaningless in awk formats; ignored\n"},
      {"%hd%%", {num(3)}, "3%", ""},  // once per run; a doubled % has its letter
  };
  for (const LintRow& row : rows) {
    SCOPED_TRACE(row.format);
    testing::internal::CaptureStderr();
    std::string out = run(row.format, row.args);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, row.output);
    EXPECT_EQ(err, row.warnings);
  }
  flag_lint = 0;
}

}  // namespace
}  // namespace zelk
