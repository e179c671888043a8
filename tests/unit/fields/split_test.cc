// The field splitters through the record store (every FS choice, paragraph mode,
// IGNORECASE, traditional mode, FIELDWIDTHS), the splitter calling convention itself, and
// the split() built-in.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "arrays/array.h"
#include "builtins/builtins.h"
#include "fields/field.h"
#include "interp/interp.h"
#include "regex/re.h"
#include "unit/fields/fields_fixture.h"

namespace zelk {
namespace {

using Fields = std::vector<std::string>;

// Drives the splitters by three routes and compares the pieces with expected lists. Record tests
// choose the separators, install a record and read it back through the field store. Direct tests
// call a splitter routine with a store callback that collects the pieces, and the split() tests
// build an argument tree and read the array back. The separator settings are globals that take
// effect on the next installed record, so they are set before it. The fixture puts FS, RS and the
// mode flags back before each test.
struct SplitRow {
  const char* fs;
  int mode;  // bits: PARAGRAPH, ICASE, TRADITIONAL
  std::string record;
  Fields fields;
};
// Each mode is one bit, so a row can join them: PARAGRAPH | ICASE is 3.
constexpr int PARAGRAPH = 1;
constexpr int ICASE = 2;
constexpr int TRADITIONAL = 4;

class split_test : public FieldsTest {
 protected:
  void set_mode(int mode) {
    // Set before the two calls below, because both work out the splitter again and should do so
    // with this flag already in place.
    flag_traditional = (mode & TRADITIONAL) != 0;
    // An empty RS is what switches paragraph mode on; the fixture derives paragraph_mode from it.
    set_rs((mode & PARAGRAPH) ? "" : "\n");
    set_ignorecase((mode & ICASE) != 0);
  }

  // Splits the record twice, asking for NF first and then for the fields one at a time, and
  // expects the same fields both ways.
  void check_record(const std::string& record, const Fields& expected) {
    install(record);
    EXPECT_EQ(all_fields(), expected) << "NF first";
    // Reading one past the last field gives an empty string, not an error.
    EXPECT_EQ(field(static_cast<int32_t>(expected.size()) + 1), "");
    // Installing the record again discards the finished split, so the fields below are found step
    // by step.
    install(record);
    Fields one_by_one;
    // Each read asks for one more field, so the splitter has to resume where it stopped. A wrong
    // resume point shows as a lost or repeated field.
    for (size_t i = 1; i <= expected.size(); i++)
      one_by_one.push_back(field(static_cast<int32_t>(i)));
    EXPECT_EQ(one_by_one, expected) << "field by field";
    // The record may not be split to its end yet. Finishing it for NF must add no field beyond the
    // expected ones.
    EXPECT_EQ(nf(), static_cast<long>(expected.size())) << "field by field";
  }

  void run_rows(const std::vector<SplitRow>& rows) {
    for (const SplitRow& row : rows) {
      SCOPED_TRACE(testing::Message() << "FS \"" << row.fs << "\" mode " << row.mode << " record \""
                                      << row.record << "\"");
      // The mode goes first because a pattern FS takes its case rule when FS is assigned; the
      // other order would leave the ICASE pattern rows sensitive to case.
      set_mode(row.mode);
      set_fs(row.fs);
      check_record(row.record, row.fields);
    }
  }
};

// A single blank as FS trims the ends and joins runs of blanks and tabs. Another single character
// separates at each occurrence, so "," gives two empty fields, while an empty record has none. An
// empty FS gives one field per character, except in traditional mode, where it does not separate.
// Newline separates as well only in paragraph mode.
TEST_F(split_test, separators_without_patterns) {
  run_rows({
      {" ", 0, "  a\tb  c \t", {"a", "b", "c"}},
      {" ", 0, "a\nb c", {"a\nb", "c"}},
      {" ", 0, "", {}},
      {" ", 0, " \t ", {}},
      {" ", 0, "a ", {"a"}},
      {",", 0, "a,b,", {"a", "b", ""}},
      {",", 0, ",,", {"", "", ""}},
      {",", 0, ",", {"", ""}},
      {",", 0, "", {}},
      {",", 0, "a b", {"a b"}},
      {"\t", 0, "a\t\tb ", {"a", "", "b "}},
      {"x", 0, "axXb", {"a", "Xb"}},
      {"", 0, "abc", {"a", "b", "c"}},
      {"", 0, "", {}},
      {"", TRADITIONAL, "a b", {"a b"}},
      {"\n", PARAGRAPH, "a b\nc", {"a b", "c"}},
      {"", PARAGRAPH | TRADITIONAL, "a b\nc\n", {"a b", "c", ""}},
      {" ", TRADITIONAL, " a  b ", {"a", "b"}},
      {"\\", 0, "a\\b", {"a", "b"}},
  });
}

TEST_F(split_test, separator_byte_zero_separates) {
  // The length is given explicitly: a plain literal passed to set_fs would end at the zero byte
  // and become an empty FS.
  put_value(FS_node, make_str_node("\0", 1, 0));
  apply_FS();
  check_record(std::string("a\0b", 3), {"a", "b"});
}

TEST_F(split_test, single_letter_follows_ignorecase_at_split_time) {
  // FS is assigned before IGNORECASE changes, and a single letter still follows the new setting,
  // unlike the longer patterns tested further down.
  set_fs("x");
  set_ignorecase(1);
  check_record("axbXc", {"a", "b", "c"});
  set_ignorecase(0);
  check_record("axbXc", {"a", "bXc"});
}

// An empty match does not separate: "x*" leaves "abc" whole but divides "axxb" at "xx", and the
// match of "$" at the end of "a,b" adds no third field. A match at the very start does give an
// empty first field. Single characters such as "^", "." and the backslash stay literal even where
// the mode makes them part of a pattern.
TEST_F(split_test, pattern_separators) {
  run_rows({
      {"a|b", 0, "1a2b3", {"1", "2", "3"}},
      {", *", 0, "a, b,c", {"a", "b", "c"}},
      {"[0-9]+", 0, "x12y3", {"x", "y", ""}},
      {"x+", 0, "xxaxb", {"", "a", "b"}},
      {"x*", 0, "abc", {"abc"}},
      {"x*", 0, "axxb", {"a", "b"}},
      {",|$", 0, "a,b", {"a", "b"}},
      // An empty match and then none: the last field starts where the field began.
      {"\\B", 0, "ab c", {"ab c"}},
      {"x", ICASE, "aXbxc", {"a", "b", "c"}},
      {"\\", ICASE, "a\\b", {"a", "b"}},
      {"^", ICASE, "a^b", {"a", "b"}},
      {".", ICASE, "a.b", {"a", "b"}},
      {" ", ICASE, " a  b ", {"a", "b"}},
      {" ", PARAGRAPH, " \n a b\n\tc \n", {"a", "b", "c"}},
      {" ", PARAGRAPH, "a\tb", {"a", "b"}},
      {",", PARAGRAPH, "a,b\nc", {"a", "b", "c"}},
      {"\\", PARAGRAPH, "a\\b\nc", {"a", "b", "c"}},
      {"^", PARAGRAPH, "a^b\nc", {"a", "b", "c"}},
      {"]", PARAGRAPH, "a]b\nc", {"a", "b", "c"}},
      {"x", PARAGRAPH | ICASE, "aXb\nc", {"a", "b", "c"}},
  });
}

TEST_F(split_test, compiled_pattern_keeps_its_case_until_fs_is_assigned) {
  set_fs("ab");
  // The pattern was compiled while case counted and stays so: only the small "ab" separates,
  // giving "1AB2" and "3".
  set_ignorecase(1);
  check_record("1AB2ab3", {"1AB2", "3"});
  // Assigning the same text again is enough to take up the current IGNORECASE.
  set_fs("ab");
  check_record("1AB2ab3", {"1", "2", "3"});
  set_ignorecase(0);
  check_record("1AB2ab3", {"1", "2", "3"});
  // RS is assigned the text it already has, so the pattern that ignores case is kept.
  set_rs("\n");
  check_record("1AB2ab3", {"1", "2", "3"});
  // A different RS text does bring the pattern up to date. IGNORECASE is 0 by now, so "AB" no
  // longer separates.
  set_rs("x\n");
  check_record("1AB2ab3", {"1AB2", "3"});
}

TEST_F(split_test, invalid_fs_pattern_is_fatal) {
  // The message shows the pattern between slashes; the bracket is escaped because the expected
  // text is itself a regular expression.
  EXPECT_EXIT(set_fs("a["), testing::ExitedWithCode(2), "fatal: .*/a\\[/");
}

// Text beyond the last width is dropped. When a record ends early, one empty field follows the
// last piece: "2 3" on "ab" gives "ab" and "". Fractions are cut, so 2.9 counts as 2, and "1e1" is
// 10. A width of -1 ends the list, while -5 yields an empty field and uses up no text.
TEST_F(split_test, fieldwidths) {
  struct Row {
    const char* widths;
    std::string record;
    Fields fields;
  } rows[] = {
      {"2 3", "abcdefg", {"ab", "cde"}}, {"2 3", "ab", {"ab", ""}},
      {"2 3", "a", {"a", ""}},           {"2 3", "", {}},
      {"2,3", "abcdef", {"ab"}},         {"", "abc", {}},
      {"2.9 1", "abcd", {"ab", "c"}},    {"  1\t 2 ", "abcd", {"a", "bc"}},
      {"2 -1 3", "abcdef", {"ab"}},      {"2 -5 2", "abcdef", {"ab", "", "cd"}},
      {"0 2", "abc", {"", "ab"}},        {"1e1", "abcdefghijkl", {"abcdefghij"}},
      {"99999999999", "abc", {"abc"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << "FIELDWIDTHS \"" << row.widths << "\" record \"" << row.record << "\"");
    set_widths(row.widths);
    // Widths are in use even when the list is empty; FS does not come back, and the record simply
    // has no fields.
    EXPECT_TRUE(widths_in_use());
    check_record(row.record, row.fields);
  }
}

TEST_F(split_test, widths_stay_for_rs_and_ignorecase_and_end_on_fs_assignment) {
  set_widths("1 1");
  // Assigning RS or IGNORECASE works out the separator again, which must not bring FS back while
  // widths are active.
  set_rs("\n");
  set_ignorecase(1);
  set_ignorecase(0);
  EXPECT_TRUE(widths_in_use());
  // Widths 1 and 1 take "a" and then the blank itself; under FS the second field would be "b".
  check_record("a b c", {"a", " "});
  set_fs(" ");  // the same FS text as before the widths
  EXPECT_FALSE(widths_in_use());
  check_record("a b c", {"a", "b", "c"});
}

TEST_F(split_test, widths_change_leaves_the_current_record_alone) {
  install("abcdef");
  // The record is installed but not yet split, so it must still be divided by the FS rule that was
  // in force when it arrived.
  set_widths("2");
  EXPECT_EQ(all_fields(), (Fields{"abcdef"}));
  install("abcdef");
  EXPECT_EQ(all_fields(), (Fields{"ab"}));
}

TEST_F(split_test, fieldwidths_has_no_effect_in_traditional_mode) {
  // Set before the widths are assigned, since the assignment is where traditional mode is taken
  // into account.
  flag_traditional = 1;
  set_widths("1");
  EXPECT_FALSE(widths_in_use());
  check_record("ab cd", {"ab", "cd"});
}

TEST_F(split_test, fieldwidths_lint_warning) {
  flag_lint = 1;
  testing::internal::CaptureStderr();
  set_widths("1");
  set_widths("2");
  std::string err = testing::internal::GetCapturedStderr();
  flag_lint = 0;
  // Two assignments give one warning: the first match is also the last "warning" in the text. Both
  // searches would agree on npos too, so the next check proves that the message is there.
  EXPECT_EQ(err.find("warning: use of FIELDWIDTHS is a zelk extension"), err.rfind("warning"));
  EXPECT_NE(err.find("use of FIELDWIDTHS is a zelk extension\n"), std::string::npos);
}

// The calling convention, with a store routine that records what it is given.
struct Piece {
  // The field number the splitter passed, kept to show that numbering continues from the fields
  // already split.
  int32_t n;
  std::string text;
  bool operator==(const Piece& o) const { return n == o.n && text == o.text; }
};
// At file scope because the splitters take a plain function as store routine, which cannot carry a
// captured vector.
static std::vector<Piece> pieces;
static void collect(int32_t n, char* start, size_t len, Node*) {
  // Copied by length, since a piece may hold zero bytes and is not terminated in the buffer.
  pieces.push_back({n, std::string(start, len)});
}

TEST_F(split_test, splitters_continue_numbering_and_restore_the_sentinel_byte) {
  struct Row {
    Splitter routine;
    const char* sep;  // also the pattern for split_by_regexp, the widths for split_by_widths
    const char* text;
    // The number of fields already split. With 3 the next piece is number 4, but SPLIT_FRESH
    // ignores it and starts at 1.
    int32_t split_before;
    // The highest field number wanted, not a count: after 1 field, a limit of 3 stores numbers 2
    // and 3. One empty field may go past it when a separator, or a width with others still to
    // come, ends the text: ":" on "a:" with limit 1 stores "a" and "".
    int32_t limit;
    std::vector<Piece> stored;
    size_t cursor;  // offset where the splitter stopped
  } rows[] = {
      {split_by_blanks, " ", " a b c", 0, 2, {{1, "a"}, {2, "b"}}, 5},
      {split_by_blanks, " ", "a b", 3, SPLIT_REST, {{4, "a"}, {5, "b"}}, 3},
      {split_by_blanks, " ", "a b", 3, SPLIT_FRESH, {{1, "a"}, {2, "b"}}, 3},
      {split_by_blanks, "", " a b ", 0, SPLIT_REST, {{1, " a b "}}, 5},
      {split_by_char, ":", "a:b:c", 0, 1, {{1, "a"}}, 2},
      {split_by_char, ":", "a:", 0, 1, {{1, "a"}, {2, ""}}, 2},
      {split_by_char, ":", "", 2, SPLIT_REST, {}, 0},
      {split_each_char, "", "abc", 1, 3, {{2, "a"}, {3, "b"}}, 2},
      {split_by_regexp, ",+", "a,,b,c", 0, 1, {{1, "a"}}, 3},
      {split_by_regexp, ",+", "a,,b,", 2, 2, {}, 0},
      {split_by_regexp, ",+", "b,", 1, 2, {{2, "b"}, {3, ""}}, 2},
      {split_by_regexp, ",+", "b,c", 1, SPLIT_REST, {{2, "b"}, {3, "c"}}, 3},
      {split_by_widths, "1 2 3", "bcdef", 1, 2, {{2, "bc"}}, 2},
      {split_by_widths, "1 2 3", "bc", 1, 2, {{2, "bc"}, {3, ""}}, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << "sep \"" << row.sep << "\" text \"" << row.text << "\" limit " << row.limit);
    // The Z sits just past the text, where a splitter may put a stop byte of its own while it
    // scans. It must be back afterwards, since in a real buffer that byte can belong to other
    // data.
    std::string buf = std::string(row.text) + "Z";
    std::vector<char> text(buf.begin(), buf.end());
    size_t len = text.size() - 1;
    Node* sep = str_value(row.sep);
    Regexp* pattern = nullptr;
    if (row.routine == split_by_regexp)
      pattern = make_regexp(row.sep, strlen(row.sep), false, true);
    if (row.routine == split_by_widths) set_widths(row.sep);
    // The splitters read the number of fields already split from this global, not from an
    // argument.
    fields_split = row.split_before;
    pieces.clear();
    char* cursor = text.data();
    int32_t last = row.routine(row.limit, &cursor, len, sep, pattern, collect, nullptr);
    // Put back at once, because the field store uses the same global when the fixture installs its
    // next record.
    fields_split = 0;
    EXPECT_EQ(pieces, row.stored);
    // When nothing is stored, the routine returns the number it started from, which is 0 for a
    // fresh split.
    int32_t first = row.limit == SPLIT_FRESH ? 0 : row.split_before;
    EXPECT_EQ(last, row.stored.empty() ? first : row.stored.back().n);
    // The cursor marks the next unread byte. " a b c" with limit 2 stops at 5, on the "c", having
    // passed the blank after "b".
    EXPECT_EQ(static_cast<size_t>(cursor - text.data()), row.cursor);
    EXPECT_EQ(text[len], 'Z');
    release_node(sep);
    if (pattern != nullptr) regexp_free(pattern);
  }
}

// The blank splitter scans long texts by masks of whole chunks: generated texts of every
// length up to past two chunks, with blank runs across the block and chunk edges, against a
// byte-at-a-time reading of the rules, for every limit.
TEST_F(split_test, blank_splitter_agrees_with_a_byte_by_byte_model) {
  // Blanks come twice to make them frequent. The bytes a0 and 89 are blank and tab with the top
  // bit set, which a scan that masks bytes could take for separators. Newline and zero byte must
  // count as field text.
  const char alphabet[] = {'a', 'b', ' ', ' ', '\t', '\n', '\0', '\xa0', '\x89', '\xff'};
  // A fixed seed gives the same texts on each run, so a failing round can be repeated.
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    // The low bits of such a generator repeat after short periods, so only the upper ones are
    // used.
    return seed >> 16;
  };
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  for (int round = 0; round < 600; round++) {
    // Lengths run from 0 to 149, and 600 rounds visit each of them four times with different
    // texts.
    size_t len = static_cast<size_t>(round % 150);
    // Long runs of one kind now and then, so that runs cross the edges.
    std::string text;
    while (text.size() < len) {
      char c = alphabet[next() % sizeof alphabet];
      // About one draw in four makes a run of 0 to 39 equal bytes. A run of 0 adds nothing, and
      // the loop simply draws again.
      size_t run = next() % 4 == 0 ? next() % 40 : 1;
      for (size_t k = 0; k < run && text.size() < len; k++) text.push_back(c);
    }
    int32_t before = static_cast<int32_t>(round % 3);
    size_t field_count = 0;
    for (size_t i = 0; i < len; i++) {
      // A field starts at a byte that is not blank and is either the first or follows a blank.
      if (!blank(text[i]) && (i == 0 || blank(text[i - 1]))) field_count++;
    }
    std::vector<int32_t> limits = {SPLIT_FRESH, SPLIT_REST};
    // Limits go from no new field to one more than the text holds. With 2 fields before and 3 in
    // the text they are 2 to 6, so each possible stopping point is tried.
    for (int32_t k = 0; k <= static_cast<int32_t>(field_count) + 1; k++) limits.push_back(before + k);
    for (int32_t limit : limits) {
      SCOPED_TRACE(testing::Message() << "round " << round << " limit " << limit);
      int32_t nf = limit == SPLIT_FRESH ? 0 : before;
      std::vector<Piece> model;
      size_t i = 0;
      while (nf < limit) {
        while (i < len && blank(text[i])) i++;
        if (i == len) break;
        size_t j = i;
        while (j < len && !blank(text[j])) j++;
        model.push_back({++nf, text.substr(i, j - i)});
        i = j;
        if (i == len) break;
        // Only one blank is passed after a field; the rest of the run waits for the next round. "a
        // b" with limit 1 therefore leaves the cursor at 2, on the second blank.
        i++;
      }
      std::vector<char> buf(text.begin(), text.end());
      buf.push_back('Z');
      Node* sep = str_value(" ");
      fields_split = before;
      pieces.clear();
      char* cursor = buf.data();
      int32_t last = split_by_blanks(limit, &cursor, len, sep, nullptr, collect, nullptr);
      fields_split = 0;
      release_node(sep);
      // An assertion, so the first wrong split ends the test instead of repeating the failure for
      // the remaining limits.
      ASSERT_EQ(pieces, model);
      EXPECT_EQ(last, nf);
      EXPECT_EQ(static_cast<size_t>(cursor - buf.data()), i);
      EXPECT_EQ(buf[len], 'Z');
    }
  }
}

// split() through its argument list, as the parser builds it.
class split_builtin_test : public FieldsTest {
 protected:
  void SetUp() override {
    // Runs first because it prepares the values; empty_value is used below.
    FieldsTest::SetUp();
    array_ = take_node();
    // Starts as an untyped variable holding the empty value, so split() itself has to turn it into
    // an array.
    array_->kind = NK_VAR;
    array_->flags = 0;
    array_->traits = 0;
    array_->var_name = "a";
    array_->left() = empty_value;
  }

  static Node* list(std::vector<Node*> items) {
    Node* head = nullptr;
    // Built from the last item backwards, so that each cell can point to the one after it. The
    // test precedes the decrement, which lets the unsigned index end at 0 without wrapping inside
    // the body.
    for (size_t i = items.size(); i-- > 0;) {
      Node* cell = take_node();
      cell->kind = NK_EXPRESSION_LIST;
      cell->flags = 0;
      cell->traits = 0;
      cell->left() = items[i];
      cell->right() = head;
      head = cell;
    }
    // Prepared as the program's trees are before they run.
    prepare_program(&head, 1, nullptr, 0, true);
    return head;
  }
  // The separator as the parser wraps it: an NK_REGEX whose source is the expression.
  static Node* separator(Node* source, uint8_t flags) {
    Node* re = take_node();
    re->kind = NK_REGEX;
    re->flags = 0;
    re->traits = 0;
    re->left() = nullptr;
    re->compiled() = nullptr;
    re->pattern_source() = source;
    re->use_count() = 1;
    re->regex_flags() = flags;
    return re;
  }

  // Runs split(s, a[, sep]) and returns the elements a[1..n], checking n and the count.
  Fields run(const std::string& s, Node* sep_node) {
    std::vector<Node*> args = {str_value(s), array_};
    // The two-argument form is a separator node without a source, marked to use the current field
    // separator.
    args.push_back(sep_node != nullptr ? sep_node : separator(nullptr, RE_FLAG_SPLIT_FS));
    Node* r = do_split(list(args));
    EXPECT_TRUE(r->flags & FL_TEMP);
    // Read before the release, as the result is a temporary node.
    long n = static_cast<long>(to_number(r));
    release_node(r);
    EXPECT_EQ(array_->kind, NK_ARRAY);
    // The count must equal n exactly; elements left from an earlier split would make it larger.
    EXPECT_EQ(static_cast<long>(array_->element_count()), n);
    Fields out;
    for (long i = 1; i <= n; i++) out.push_back(text_of(element(i)));
    return out;
  }
  Node* element(long i) {
    std::string sub = std::to_string(i);
    Node* key = new_temp_string(sub.data(), sub.size());
    Node** slot = find_element(array_, key);
    release_node(key);
    EXPECT_NE(slot, nullptr) << "element " << i;
    // Points at the array's own value, so callers must not release it. For a missing element the
    // empty value stands in and the test can go on after the reported failure.
    return slot != nullptr ? *slot : empty_value;
  }
  static Node* text_sep(const std::string& t) { return separator(str_value(t), 0); }

  Node* array_;
};

// Explicit separators differ from FS in two rows: an empty one splits into characters even in
// traditional mode, and newline does not separate in paragraph mode.
TEST_F(split_builtin_test, separators) {
  struct Row {
    const char* sep;  // null: two-argument form
    int mode;
    std::string s;
    Fields elements;
  } rows[] = {
      {nullptr, 0, "  a b ", {"a", "b"}},
      {nullptr, 0, "", {}},
      {"", 0, "abc", {"a", "b", "c"}},
      {"", TRADITIONAL, "abc", {"a", "b", "c"}},
      {":", 0, "a::b", {"a", "", "b"}},
      {" ", 0, " a\tb ", {"a", "b"}},
      {".", 0, "a.b", {"a", "b"}},
      {"x", ICASE, "aXb", {"a", "b"}},
      {" ", PARAGRAPH, "a\nb c", {"a\nb", "c"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << "sep " << (row.sep ? row.sep : "(FS)") << " s \"" << row.s << "\"");
    flag_traditional = (row.mode & TRADITIONAL) != 0;
    set_rs((row.mode & PARAGRAPH) ? "" : "\n");
    set_ignorecase((row.mode & ICASE) != 0);
    EXPECT_EQ(run(row.s, row.sep ? text_sep(row.sep) : nullptr), row.elements);
  }
}

TEST_F(split_builtin_test, pattern_separators) {
  EXPECT_EQ(run("a, b,c", text_sep(", *")), (Fields{"a", "b", "c"}));
  EXPECT_EQ(run("1ab2", text_sep("ab")), (Fields{"1", "2"}));
  set_fs(":+");
  EXPECT_EQ(run("a::b:", nullptr), (Fields{"a", "b", ""}));
  // With RS empty, the FS form treats newline as a separator too and trims both ends.
  set_rs("");
  set_fs(" ");
  EXPECT_EQ(run(" a\nb \n", nullptr), (Fields{"a", "b"}));
  // In paragraph mode an explicit pattern keeps leading blanks.
  EXPECT_EQ(run(" a,,b", text_sep(",,")), (Fields{" a", "b"}));
}

TEST_F(split_builtin_test, uses_fieldwidths_in_the_two_argument_form) {
  set_widths("1 2");
  EXPECT_EQ(run("abcd", nullptr), (Fields{"a", "bc"}));
}

TEST_F(split_builtin_test, empties_the_array_first) {
  EXPECT_EQ(run("x y z", nullptr), (Fields{"x", "y", "z"}));
  // An empty string has no pieces, yet the three elements of the first split must still be
  // removed.
  EXPECT_EQ(run("", nullptr), (Fields{}));
  EXPECT_EQ(array_->element_count(), 0u);
}

TEST_F(split_builtin_test, elements_are_numeric_strings) {
  run("10 9 abc", nullptr);
  Node* ten = element(1);
  Node* nine = element(2);
  EXPECT_TRUE(ten->flags & FL_MAYBE_NUMBER);
  // As numbers 10 is greater than 9, but as text "10" sorts before "9", so this holds only if both
  // elements compare as numbers.
  EXPECT_GT(compare_values(ten, nine), 0);
  // "abc" is no number, so this pair is compared as text.
  EXPECT_GT(compare_values(element(3), ten), 0);
}

TEST_F(split_builtin_test, splitting_an_element_of_the_same_array) {
  run("p q", nullptr);
  Node* sub = str_value("1");
  Node** slot = element_slot(array_, sub);
  // The slot's old value is released before the pointer to it is overwritten.
  release_node(*slot);
  *slot = str_value("u:v");
  Node* key = str_value("1");
  Node* source = take_node();
  source->kind = NK_SUBSCRIPT;
  source->flags = 0;
  source->traits = 0;
  source->left() = array_;
  source->right() = key;
  // The source is a["1"], an element of the array being refilled. Its text must be held before the
  // array is emptied, or there would be nothing left to split.
  Node* r = do_split(list({source, array_, text_sep(":")}));
  EXPECT_EQ(to_number(r), 2);
  release_node(r);
  EXPECT_EQ(text_of(element(1)), "u");
  EXPECT_EQ(text_of(element(2)), "v");
}

TEST_F(split_builtin_test, releases_what_it_takes) {
  // Both the string and the separator are computed, so their values are temporaries.
  auto concat = [](const char* a, const char* b) {
    Node* c = take_node();
    c->kind = NK_CONCAT;
    c->flags = 0;
    c->traits = 0;
    c->left() = str_value(a);
    c->right() = str_value(b);
    return c;
  };
  Node* source = concat("a1b", "22c");
  Node* sep = separator(concat("[0-9]", "+"), 0);
  Node* args = list({source, array_, sep});
  // Two runs come before the count, so that nodes which stay between runs, such as the three
  // elements, already exist. After that, a run must free as many nodes as it takes.
  for (Node* r : {do_split(args), do_split(args)}) release_node(r);
  long before = nodes_in_use;
  release_node(do_split(args));
  EXPECT_EQ(nodes_in_use, before);
  EXPECT_EQ(array_->element_count(), 3u);
}

TEST_F(split_builtin_test, second_argument_must_be_an_array) {
  // The second argument is a string value, not a variable, so it cannot become an array and the
  // call has to end with status 2.
  EXPECT_EXIT((void)do_split(list({str_value("a"), str_value("b"), text_sep(":")})),
              testing::ExitedWithCode(2), "fatal: second argument of split is not an array");
}

}  // namespace
}  // namespace zelk
