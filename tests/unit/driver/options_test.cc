// Option scanner tests: whole command lines scanned to a trace of results and messages, and
// the scanner's modes (silent, leading colon, optional arguments, POSIX wording).
#include "driver/options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace zelk {
namespace {

// Targets of the flag entries in the table below. scan_all does not clear them, so a test that
// checks their values must zero them first.
int flag_a, flag_b;

const LongOption test_long_options[] = {
    {"compat", OPT_NO_ARGUMENT, &flag_a, 1},
    {"traditional", OPT_NO_ARGUMENT, &flag_a, 2},
    {"lint", OPT_NO_ARGUMENT, &flag_b, 1},
    {"lint-old", OPT_NO_ARGUMENT, &flag_b, 2},
    {"copyleft", OPT_NO_ARGUMENT, nullptr, 'C'},
    {"copyright", OPT_NO_ARGUMENT, nullptr, 'C'},
    {"file", OPT_REQUIRED_ARGUMENT, nullptr, 'f'},
    {"assign", OPT_REQUIRED_ARGUMENT, nullptr, 'v'},
    {"version", OPT_NO_ARGUMENT, nullptr, 'V'},
    {"maybe", OPT_OPTIONAL_ARGUMENT, nullptr, 'M'},
    {nullptr, 0, nullptr, 0},
};

// Scans a whole command line and describes each result: "c" or "c(arg)" for an option,
// "0" for a flag option, "?" or ":" for a rejection, "end@N" for the first operand.
struct ScanResult {
  std::string trace;
  std::string messages;
};

// The first element of args is the program name that the messages begin with. Both globals are set
// again for each scan, so one call leaves no scanning position or message setting for the next.
// The default option string starts with '+', which makes the first operand end the scan.
ScanResult scan_all(std::vector<const char*> args,
                    const char* short_options = "+F:f:v:W:m:", bool messages = true) {
  // Zero makes the scanner start over at args[1]; a leftover index would resume in the middle of
  // the previous command line.
  option_index = 0;
  option_messages = messages ? 1 : 0;
  ScanResult r;
  // Google Test allows one stderr capture at a time, so the loop below must leave by break or by
  // its bound and reach GetCapturedStderr.
  testing::internal::CaptureStderr();
  // The bound keeps a scanner that fails to return -1 from hanging the test; the trace then lacks
  // its "end@" part and the comparison fails.
  for (int guard = 0; guard < 50; guard++) {
    int c = scan_option(static_cast<int>(args.size()), args.data(), short_options,
                        test_long_options, nullptr);
    if (!r.trace.empty()) r.trace += ' ';
    if (c == -1) {
      r.trace += "end@" + std::to_string(option_index);
      break;
    }
    if (c == 0) {
      r.trace += '0';
    } else {
      r.trace += static_cast<char>(c);
      // A null argument and an empty one look different in the trace: "--maybe x" gives "M", while
      // "--file=" gives "f()".
      if (option_argument != nullptr) r.trace += std::string("(") + option_argument + ")";
    }
  }
  r.messages = testing::internal::GetCapturedStderr();
  return r;
}

struct Row {
  std::vector<const char*> args;
  const char* trace;
  const char* messages;
};

TEST(options_test, command_lines) {
  const Row rows[] = {
      {{"zelk", "-vx=1", "-v", "y=2", "data"}, "v(x=1) v(y=2) end@4", ""},
      {{"zelk", "--assign=x=1"}, "v(x=1) end@2", ""},
      {{"zelk", "--assign", "x=1", "p"}, "v(x=1) end@3", ""},
      {{"zelk", "-Wlint", "-fprog", "-f", "p2", "--", "-x"}, "W(lint) f(prog) f(p2) end@6", ""},
      {{"zelk", "-F:", "-Fx", "p"}, "F(:) F(x) end@3", ""},
      {{"zelk", "--", "-x"}, "end@2", ""},
      {{"zelk", "-", "data"}, "end@1", ""},
      {{"zelk", "p", "-v", "a=1"}, "end@1", ""},
      {{"zelk"}, "end@1", ""},
      {{"zelk", "-v", "a=1", "data", "-x"}, "v(a=1) end@3", ""},
      // The separate argument is taken even when it looks like an option.
      {{"zelk", "-f", "--", "p"}, "f(--) end@3", ""},
      {{"zelk", "-x"}, "? end@2", "zelk: invalid option -- x\n"},
      {{"zelk", "-xv", "a=1"}, "? v(a=1) end@3", "zelk: invalid option -- x\n"},
      {{"zelk", "-:"}, "? end@2", "zelk: invalid option -- :\n"},
      {{"zelk", "-f"}, "? end@2", "zelk: option requires an argument -- f\n"},
      {{"zelk", "-Wposix", "-v"}, "W(posix) ? end@3", "zelk: option requires an argument -- v\n"},
      {{"zelk", "--lint", "--lint-old"}, "0 0 end@3", ""},
      {{"zelk", "--lin"}, "? end@2", "zelk: option `--lin' is ambiguous\n"},
      {{"zelk", "--co", "p"}, "? end@2", "zelk: option `--co' is ambiguous\n"},
      {{"zelk", "--copyl", "--tr", "p"}, "C 0 end@3", ""},
      {{"zelk", "--fi", "a.awk", "p"}, "f(a.awk) end@3", ""},
      {{"zelk", "--fi=a.awk"}, "f(a.awk) end@2", ""},
      {{"zelk", "--file="}, "f() end@2", ""},
      {{"zelk", "--fi"}, "? end@2", "zelk: option `--fi' requires an argument\n"},
      {{"zelk", "--version=3"}, "? end@2", "zelk: option `--version' doesn't allow an argument\n"},
      {{"zelk", "--vers=3"}, "? end@2", "zelk: option `--version' doesn't allow an argument\n"},
      {{"zelk", "--foo=bar", "p"}, "? end@2", "zelk: unrecognized option `--foo=bar'\n"},
      {{"zelk", "--Lint"}, "? end@2", "zelk: unrecognized option `--Lint'\n"},
      {{"zelk", "--maybe", "x"}, "M end@2", ""},
      {{"zelk", "--maybe=x"}, "M(x) end@2", ""},
  };
  // With this variable set the scanner says "illegal" instead of "invalid", so a value inherited
  // from the environment would break the expected messages.
  unsetenv("POSIXLY_CORRECT");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.trace);
    ScanResult r = scan_all(row.args);
    EXPECT_EQ(r.trace, row.trace);
    EXPECT_EQ(r.messages, row.messages);
  }
}

// An entry with a flag pointer makes the scanner return 0 and store the entry's value. "--trad"
// can only be traditional, so flag_a becomes 2; "--lint-o" is too long for lint and fits lint-old,
// so flag_b becomes 2.
TEST(options_test, flag_options_store_their_value) {
  flag_a = flag_b = 0;
  ScanResult r = scan_all({"zelk", "--trad", "--lint-o", "p"});
  EXPECT_EQ(r.trace, "0 0 end@3");
  EXPECT_EQ(flag_a, 2);
  EXPECT_EQ(flag_b, 2);
}

TEST(options_test, long_index_names_the_entry) {
  const char* args[] = {"zelk", "--copyr"};
  option_index = 0;
  // Starts at a value that is no table position, so the check below proves that the scanner wrote
  // it.
  int index = -1;
  EXPECT_EQ(scan_option(2, args, "+f:", test_long_options, &index), 'C');
  EXPECT_EQ(index, 5);
}

TEST(options_test, silent_scanner_returns_the_same_codes) {
  // Four kinds of rejection in one line: an unknown letter, an ambiguous abbreviation, an unknown
  // long name and a missing argument. Scanning goes on after each one and ends at 5, the argument
  // count.
  ScanResult r = scan_all({"zelk", "-x", "--lin", "--nope", "-f"}, "+f:", false);
  EXPECT_EQ(r.trace, "? ? ? ? end@5");
  EXPECT_EQ(r.messages, "");
}

TEST(options_test, option_letter_names_the_offending_letter_only) {
  const char* args[] = {"zelk", "-q", "--nope", "-f"};
  option_index = 0;
  option_messages = 0;
  option_letter = 0;
  EXPECT_EQ(scan_option(4, args, "+f:", test_long_options, nullptr), '?');
  EXPECT_EQ(option_letter, 'q');
  // 'q' is still stored here. Clearing it makes the next check show that rejecting a long name
  // leaves no letter behind.
  option_letter = 0;
  EXPECT_EQ(scan_option(4, args, "+f:", test_long_options, nullptr), '?');
  EXPECT_EQ(option_letter, 0);
  EXPECT_EQ(scan_option(4, args, "+f:", test_long_options, nullptr), '?');
  EXPECT_EQ(option_letter, 'f');
}

TEST(options_test, leading_colon_asks_for_colon_on_missing_argument) {
  // The colon after '+' changes only the code for a missing argument, for short and long options
  // alike; the unknown letter in the last line still gives '?'.
  EXPECT_EQ(scan_all({"zelk", "-f"}, "+:f:").trace, ": end@2");
  EXPECT_EQ(scan_all({"zelk", "--file"}, "+:f:").trace, ": end@2");
  EXPECT_EQ(scan_all({"zelk", "-q"}, "+:f:").trace, "? end@2");
}

TEST(options_test, optional_short_argument_is_attached_only) {
  // The double colon marks the argument as optional. "-oval" carries its own, but the x after a
  // bare "-o" is left as the first operand, at index 3.
  EXPECT_EQ(scan_all({"zelk", "-oval", "-o", "x"}, "+o::").trace, "o(val) o end@3");
}

TEST(options_test, without_long_table_double_dash_is_a_cluster) {
  option_index = 0;
  option_messages = 0;
  const char* args[] = {"zelk", "--x"};
  // The second dash is read as an option letter that "+x" does not list. The scanner stays inside
  // the same word, so the next call finds x and the one after that ends the scan.
  EXPECT_EQ(scan_option(2, args, "+x", nullptr, nullptr), '?');
  EXPECT_EQ(option_letter, '-');
  EXPECT_EQ(scan_option(2, args, "+x", nullptr, nullptr), 'x');
  EXPECT_EQ(scan_option(2, args, "+x", nullptr, nullptr), -1);
}

TEST(options_test, posix_wording_is_chosen_at_the_first_call) {
  setenv("POSIXLY_CORRECT", "1", 1);
  ScanResult posix = scan_all({"zelk", "-x", "-y"});
  unsetenv("POSIXLY_CORRECT");
  EXPECT_EQ(posix.messages, "zelk: illegal option -- x\nzelk: illegal option -- y\n");
  // scan_all sets option_index back to 0, and the variable is gone by now, so the wording is
  // chosen afresh for this scan instead of being kept for the whole process.
  EXPECT_EQ(scan_all({"zelk", "-x"}).messages, "zelk: invalid option -- x\n");
}

}  // namespace
}  // namespace zelk
