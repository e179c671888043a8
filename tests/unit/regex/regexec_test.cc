// Matcher tests: search results and spans, anchors and word operators, the first-byte map,
// loop-back rewriting, span allocation and the failure-stack limit.
#include "regex/regex.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "regex/re.h"
#include "unit/regex/syntax_sets.h"

namespace zelk {
namespace {


// A compiled pattern with its own fastmap and spans, as the search front keeps them.
struct Engine {
  RxPattern pat{};
  char fastmap[256];
  RxSpans spans{};

  Engine(const std::string& text, uint32_t syntax, bool newline_anchors = false,
         const unsigned char* fold = nullptr, bool with_fastmap = true) {
    rx_set_syntax(syntax);
    pat.fold_table = fold;
    pat.fastmap = with_fastmap ? fastmap : nullptr;
    const char* e = rx_compile_pattern(text.data(), text.size(), &pat);
    EXPECT_EQ(e, nullptr) << e;
    pat.anchor_at_newlines = newline_anchors ? 1 : 0;
  }
  ~Engine() {
    rx_free_code(&pat);
    free(spans.starts);
    free(spans.ends);
  }

  int search(const std::string& s, int start, int range) {
    return rx_search(&pat, s.data(), static_cast<int>(s.size()), start, range, &spans);
  }
  int search(const std::string& s) { return search(s, 0, static_cast<int>(s.size())); }

  // Entry 0 and every group, as "(s,e)" pairs.
  std::string span_text() const {
    std::string r;
    for (uint32_t i = 0; i <= pat.group_count && i < spans.count; i++)
      r += "(" + std::to_string(spans.starts[i]) + "," + std::to_string(spans.ends[i]) + ")";
    return r;
  }

  std::string dump() const {
    char* t = rx_dump_code(&pat);
    std::string r(t);
    free(t);
    return r;
  }
};

struct SearchRow {
  const char* pattern;
  uint32_t syntax;
  std::string subject;
  int start;
  int range;  // -99: the whole subject from start
  int result;
  const char* spans;  // entry 0 and the groups; ignored when result < 0
};

void check_rows(const SearchRow* rows, size_t n, bool newline_anchors,
                const unsigned char* fold = nullptr) {
  for (size_t i = 0; i < n; i++) {
    const SearchRow& r = rows[i];
    SCOPED_TRACE(std::string(r.pattern) + " on \"" + r.subject + "\"");
    for (bool with_fastmap : {true, false}) {
      SCOPED_TRACE(with_fastmap ? "with fastmap" : "without fastmap");
      Engine e(r.pattern, r.syntax, newline_anchors, fold, with_fastmap);
      int range = r.range == -99 ? static_cast<int>(r.subject.size()) - r.start : r.range;
      EXPECT_EQ(e.search(r.subject, r.start, range), r.result);
      if (r.result >= 0) {
        EXPECT_EQ(e.span_text(), r.spans);
      }
    }
  }
}

TEST(regexec_test, longest_match_and_groups) {
  const SearchRow rows[] = {
      // The longest match from the first position, not the first alternative.
      {"a|ab", DEF, "ab", 0, -99, 0, "(0,2)"},
      {"ab|a", DEF, "abx", 0, -99, 0, "(0,2)"},
      {"(a|ab)(c|bcd)(d*)", DEF, "abcdx", 0, -99, 0, "(0,4)(0,1)(1,4)(4,4)"},
      {"x*", DEF, "abc", 0, -99, 0, "(0,0)"},
      {"b*", DEF, "abbc", 0, -99, 0, "(0,0)"},
      {"b+", DEF, "abbc", 0, -99, 1, "(1,3)"},
      {"a.c", DEF, "xxabcx", 0, -99, 2, "(2,5)"},
      {"a.*c", DEF, "acbcd", 0, -99, 0, "(0,4)"},
      // Empty-looping groups end.
      {"(a*)*", DEF, "b", 0, -99, 0, "(0,0)(0,0)"},
      {"(a*)+", DEF, "b", 0, -99, 0, "(0,0)(0,0)"},
      {"(a*)*b", DEF, "ab", 0, -99, 0, "(0,2)(0,1)"},
      {"(a*)+b", DEF, "aab", 0, -99, 0, "(0,3)(0,2)"},
      {"((a*)(b*))*", DEF, "aba", 0, -99, 0, "(0,3)(2,3)(2,3)(3,3)"},
      {"x(a|)*y", DEF, "xaay", 0, -99, 0, "(0,4)(2,3)"},
      // A group outside the match path reports -1.
      {"(a)|b", DEF, "b", 0, -99, 0, "(0,1)(-1,-1)"},
      {"(a|b)*c", DEF, "abac", 0, -99, 0, "(0,4)(2,3)"},
      {"(a+|b)*", DEF, "ab", 0, -99, 0, "(0,2)(1,2)"},
      {"(a)(b)?", DEF, "ac", 0, -99, 0, "(0,1)(0,1)(-1,-1)"},
      // Spans set on a path that failed do not show.
      {"(ab)c|a", DEF, "abd", 0, -99, 0, "(0,1)(-1,-1)"},
      {"(a*)*aa", DEF, "aaa", 0, -99, 0, "(0,3)(0,1)"},
      // A loop ending the pattern whose body has an optional part keeps its way back.
      {"c?([ab].a?)+", DEF, "bbac", 0, -99, 0, "(0,4)(2,4)"},
      // Back-references.
      {"(ab)\\1", DEF, "abab", 0, -99, 0, "(0,4)(0,2)"},
      {"(ab)\\1", DEF, "abac", 0, -99, -1, ""},
      {"(a*)b\\1", DEF, "aabaa", 0, -99, 0, "(0,5)(0,2)"},
      {"(a*)b\\1$", DEF, "aaba", 0, -99, 1, "(1,4)(1,2)"},
      {"(a)|\\1", DEF, "x", 0, -99, -1, ""},
      // A repeated reference to an empty group ends its loop.
      {"(a*)\\1*", DEF, "b", 0, -99, 0, "(0,0)(0,0)"},
      {"(a*)\\1*", DEF, "aab", 0, -99, 0, "(0,2)(0,2)"},
      {"(a*)\\1*x", DEF, "bx", 0, -99, 1, "(1,2)(1,1)"},
      // Intervals.
      {"a{2,3}", DEF_IV, "aaaa", 0, -99, 0, "(0,3)"},
      {"a{2,3}", DEF_IV, "a", 0, -99, -1, ""},
      {"a{2}", DEF_IV, "aaa", 0, -99, 0, "(0,2)"},
      {"a{0}b", DEF_IV, "ab", 0, -99, 1, "(1,2)"},
      {"(ab){2,}", POSIX, "abababx", 0, -99, 0, "(0,6)(4,6)"},
      {"a{2}", DEF, "aa{2}", 0, -99, 1, "(1,5)"},
      // Each path through an interval keeps its own counts.
      {"(a|ab){2}c", DEF_IV, "ababc", 0, -99, 0, "(0,5)(2,4)"},
      {"x(a|ab){2,3}y", DEF_IV, "xaababy", 0, -99, 0, "(0,7)(4,6)"},
      // An interval over a group that matches empty ends instead of counting to the bound.
      {"(c*){1,}", DEF_IV, "x", 0, -99, 0, "(0,0)(0,0)"},
      {"(a|b*){2,}c", DEF_IV, "abbc", 0, -99, 0, "(0,4)(3,3)"},
      // An optional part ending an interval's body may be skipped in any iteration.
      {"x?{2}", DEF_IV, "", 0, 0, 0, "(0,0)"},
      {"x?{2}y", DEF_IV, "xy", 0, -99, 0, "(0,2)"},
      {"x?{3,}y", DEF_IV, "y", 0, -99, 0, "(0,1)"},
      {"x*{2,3}y", DEF_IV, "xxxy", 0, -99, 0, "(0,4)"},
      // A * or + over an interval: each iteration may end the interval at any count from its
      // lower bound on.
      {"x.{2,3}+=", DEF_IV, "xaa=", 0, -99, 0, "(0,4)"},
      {"x.{2,3}+=", DEF_IV, "xaaaaa=", 0, -99, 0, "(0,7)"},
      {"x.{2,3}+=", DEF_IV, "xa=", 0, -99, -1, ""},
      {"x.{2,}*=", DEF_IV, "xaa=", 0, -99, 0, "(0,4)"},
      {"x.{0,1}*=", DEF_IV, "xaa=", 0, -99, 0, "(0,4)"},
      {"a{1,2}+b", DEF_IV, "aaab", 0, -99, 0, "(0,4)"},
      // Intervals over nothing match the empty string, also when repeated.
      {"{2}a", DEF_IV, "ba", 0, -99, 1, "(1,2)"},
      {"x|{3,74}*", DEF_IV, "y", 0, -99, 0, "(0,0)"},
      {"(b|{0,})c", DEF_IV, "c", 0, -99, 0, "(0,1)(0,0)"},
      {"{03,}{0,3}{", DEF_IV, "xx{", 0, -99, 2, "(2,3)"},
      // Dot, sets and NUL bytes.
      {"a.b", TRAD, std::string("a\0b", 3), 0, -99, -1, ""},
      {"a.b", DEF, std::string("a\0b", 3), 0, -99, 0, "(0,3)"},
      {"a.b", DEF, "a\nb", 0, -99, 0, "(0,3)"},
      {"a.b", DEF & ~SYN_DOT_NEWLINE, "a\nb", 0, -99, -1, ""},
      // .* before a newline, with one failure point for the whole run.
      {"x.*\ny", DEF & ~SYN_DOT_NEWLINE, "x..\ny", 0, -99, 0, "(0,5)"},
      {"x.*\ny", DEF & ~SYN_DOT_NEWLINE, "x..\nz\ny", 0, -99, -1, ""},
      {"\\..*\n", DEF & ~SYN_DOT_NEWLINE, "x.a.\n", 0, -99, 1, "(1,5)"},
      // The same shape for an escaped dot: a byte that fails is not consumed.
      {"\\.*\n", DEF & ~SYN_DOT_NEWLINE, "..\n", 0, -99, 0, "(0,3)"},
      {"\\.*\n", DEF & ~SYN_DOT_NEWLINE, "..x\n", 0, -99, 3, "(3,4)"},
      {"[^x]", DEF | SYN_HAT_LISTS_NOT_NEWLINE, "\nx", 0, -99, -1, ""},
      {"[^x]", DEF, "\nx", 0, -99, 0, "(0,1)"},
      {"[[:digit:]]+", DEF, "ab123c", 0, -99, 2, "(2,5)"},
      {"[\xe0-\xff]", DEF, "a\xe9", 0, -99, 1, "(1,2)"},
      {"[^a]", DEF, "a\xe9", 0, -99, 1, "(1,2)"},
      // Search ranges: backwards, a single position, clipping, the end of the subject.
      {"b", DEF, "abab", 3, -3, 3, "(3,4)"},
      {"b", DEF, "abab", 2, -2, 1, "(1,2)"},
      {"b", DEF, "abab", 0, 0, -1, ""},
      {"b", DEF, "abab", 1, 0, 1, "(1,2)"},
      {"b", DEF, "abab", 0, 1000, 1, "(1,2)"},
      {"b", DEF, "abab", 5, 1, -1, ""},
      {"b", DEF, "abab", -1, 1, -1, ""},
      {"x*", DEF, "abc", 3, 0, 3, "(3,3)"},
      {"x", DEF, "abc", 3, 0, -1, ""},
      {"", DEF, "abc", 1, -99, 1, "(1,1)"},
      {"", DEF, "", 0, 0, 0, "(0,0)"},
  };
  check_rows(rows, sizeof rows / sizeof rows[0], false);
}

TEST(regexec_test, anchors) {
  const SearchRow plain[] = {
      // ^ and $ hold only at the ends of the subject while newline anchors are off.
      {"^a", DEF, "baa", 1, -99, -1, ""},
      {"^b", DEF, "a\nb", 0, -99, -1, ""},
      {"a$", DEF, "a\nb", 0, -99, -1, ""},
      {"^$", DEF, "", 0, 0, 0, "(0,0)"},
      {"b$", DEF, "abab", 0, -99, 3, "(3,4)"},
      // Text anchors.
      {"\\`a", DEF, "aa", 1, -99, -1, ""},
      {"\\`a", DEF, "aa", 0, -99, 0, "(0,1)"},
      {"a\\'", DEF, "a\na", 0, -99, 2, "(2,3)"},
      {"x|\\`b", DEF, "ab", 0, -99, -1, ""},
      // Mid-pattern anchors in the default set.
      {"a|^b", DEF, "bc", 0, -99, 0, "(0,1)"},
      {"(^a|b)c", DEF, "xbc", 0, -99, 1, "(1,3)(1,2)"},
  };
  check_rows(plain, sizeof plain / sizeof plain[0], false);
  const SearchRow lines[] = {
      {"^b", DEF, "a\nb", 0, -99, 2, "(2,3)"},
      {"a$", DEF, "a\nb", 0, -99, 0, "(0,1)"},
      {"^a", DEF, "baa", 1, -99, -1, ""},
      {"\\`b", DEF, "a\nb", 0, -99, -1, ""},
      {"a\\'", DEF, "a\nb", 0, -99, -1, ""},
  };
  check_rows(lines, sizeof lines / sizeof lines[0], true);
}

TEST(regexec_test, word_operators) {
  const SearchRow rows[] = {
      // Engine-level \b needs a word byte on exactly one side; the ends of the subject count
      // as non-word sides.
      {"\\b", DEF, "", 0, 0, -1, ""},
      {"\\b", DEF, "  ", 0, -99, -1, ""},
      {"\\b", DEF, " a", 0, -99, 1, "(1,1)"},
      {"\\b", DEF, "a", 0, -99, 0, "(0,0)"},
      {"\\b", DEF, "a", 1, -99, 1, "(1,1)"},
      {"\\b", DEF, "a b", 1, -99, 1, "(1,1)"},
      {"\\B", DEF, "ab", 0, -99, 1, "(1,1)"},
      {"\\B", DEF, "a", 0, -99, -1, ""},
      {"\\B", DEF, "", 0, 0, 0, "(0,0)"},
      {"\\B", DEF, "  ", 0, -99, 0, "(0,0)"},
      {"\\B", DEF, "a ", 0, -99, 2, "(2,2)"},
      {"\\<b", DEF, "ab b", 0, -99, 3, "(3,4)"},
      {"b\\>", DEF, "ba b", 0, -99, 3, "(3,4)"},
      {"\\>", DEF, "ab", 0, -99, 2, "(2,2)"},
      {"\\<", DEF, "", 0, 0, -1, ""},
      {"\\w+", DEF, "--a_1--", 0, -99, 2, "(2,5)"},
      {"\\W+", DEF, "ab-+c", 0, -99, 2, "(2,4)"},
      {"\\bfoo\\b", DEF, "afoo foo", 0, -99, 5, "(5,8)"},
      // Without word operators the letters are literal.
      {"\\<a", TRAD, "x<a", 0, -99, 1, "(1,3)"},
      {"\\ya", POSIX, "xya", 0, -99, 1, "(1,3)"},
  };
  check_rows(rows, sizeof rows / sizeof rows[0], false);
}

TEST(regexec_test, case_folding) {
  const SearchRow rows[] = {
      {"(ab)\\1", DEF, "abAB", 0, -99, 0, "(0,4)(0,2)"},
      {"abc", DEF, "xABC", 0, -99, 1, "(1,4)"},
      {"[b-c]+", DEF, "aBCb", 0, -99, 1, "(1,4)"},
      {"[[:upper:]]+", DEF, "1aB", 0, -99, 1, "(1,3)"},
      {"\xe9", DEF, "\xc9", 0, -99, 0, "(0,1)"},
      {"\\W", DEF, "W-", 0, -99, 1, "(1,2)"},
  };
  check_rows(rows, sizeof rows / sizeof rows[0], false, case_fold_table);
}

TEST(regexec_test, line_context_flags) {
  Engine e("^a$", DEF);
  e.pat.not_at_text_start = 1;
  EXPECT_EQ(e.search("a"), -1);
  e.pat.not_at_text_start = 0;
  e.pat.not_at_text_end = 1;
  EXPECT_EQ(e.search("a"), -1);
  e.pat.anchor_at_newlines = 1;
  EXPECT_EQ(e.search("a\n"), 0);
  e.pat.not_at_text_end = 0;
  EXPECT_EQ(e.search("a"), 0);
}

TEST(regexec_test, stop_at_first_success) {
  Engine first("a|ab", DEF | SYN_STOP_AT_FIRST);
  EXPECT_EQ(first.search("abc"), 0);
  EXPECT_EQ(first.span_text(), "(0,1)");
  Engine longest("a|ab", DEF);
  EXPECT_EQ(longest.search("abc"), 0);
  EXPECT_EQ(longest.span_text(), "(0,2)");
}

TEST(regexec_test, match_at_one_position) {
  Engine e("a+", DEF);
  const char* s = "baaa";
  EXPECT_EQ(rx_match(&e.pat, s, 4, 0, nullptr), -1);
  EXPECT_EQ(rx_match(&e.pat, s, 4, 1, nullptr), 3);
  EXPECT_EQ(rx_match(&e.pat, s, 4, 2, &e.spans), 2);
  EXPECT_EQ(e.span_text(), "(2,4)");
  EXPECT_EQ(rx_match(&e.pat, s, 4, 5, nullptr), -1);
  EXPECT_EQ(rx_match(&e.pat, s, 4, -1, nullptr), -1);
}

TEST(regexec_test, span_allocation) {
  Engine three("(a)(b)(c)", DEF);
  ASSERT_EQ(three.search("abc"), 0);
  EXPECT_EQ(three.spans.count, 30u);
  EXPECT_EQ(three.pat.spans_state, RX_SPANS_REALLOCATE);
  EXPECT_EQ(three.spans.starts[4], -1);
  EXPECT_EQ(three.spans.ends[29], -1);

  std::string forty, subject;
  for (int i = 0; i < 40; i++) forty += "(x)";
  subject.assign(40, 'x');
  Engine many(forty, DEF);
  ASSERT_EQ(many.search(subject), 0);
  EXPECT_EQ(many.spans.count, 42u);
  EXPECT_EQ(many.spans.starts[40], 39);
  EXPECT_EQ(many.spans.ends[40], 40);
  EXPECT_EQ(many.spans.starts[41], -1);

  // Spans to reallocate grow for a pattern with more groups; fixed spans stay as they are.
  Engine grown("(a)", DEF);
  grown.spans.count = 2;
  grown.spans.starts = static_cast<int32_t*>(malloc(2 * sizeof(int32_t)));
  grown.spans.ends = static_cast<int32_t*>(malloc(2 * sizeof(int32_t)));
  grown.pat.spans_state = RX_SPANS_REALLOCATE;
  ASSERT_EQ(grown.search("a"), 0);
  EXPECT_EQ(grown.spans.count, 3u);
  EXPECT_EQ(grown.span_text(), "(0,1)(0,1)");
  EXPECT_EQ(grown.spans.starts[2], -1);
  grown.pat.spans_state = RX_SPANS_FIXED;
  grown.spans.count = 1;
  ASSERT_EQ(grown.search("xa"), 1);
  EXPECT_EQ(grown.spans.starts[0], 1);
  EXPECT_EQ(grown.spans.ends[0], 2);
  EXPECT_EQ(grown.spans.starts[1], 0);  // not written

  Engine none("(a)", DEF);
  none.pat.no_spans = 1;
  ASSERT_EQ(none.search("a"), 0);
  EXPECT_EQ(none.spans.count, 0u);
  EXPECT_EQ(none.spans.starts, nullptr);
}

TEST(regexec_test, groups_beyond_255_report_no_spans) {
  std::string text, subject;
  for (int i = 0; i < 257; i++) text += "(a)";
  subject.assign(257, 'a');
  Engine e(text, DEF);
  ASSERT_EQ(e.search(subject), 0);
  ASSERT_EQ(e.spans.count, 259u);
  EXPECT_EQ(e.spans.starts[255], 254);
  EXPECT_EQ(e.spans.ends[255], 255);
  EXPECT_EQ(e.spans.starts[256], -1);
  EXPECT_EQ(e.spans.starts[257], -1);
  EXPECT_EQ(e.spans.ends[0], 257);
}

struct FastmapRow {
  const char* pattern;
  uint32_t syntax;
  std::string bytes;  // the entries set, in byte order (unchecked when it can match empty)
  bool can_match_empty;
};

std::string fastmap_bytes(const char* fm) {
  std::string r;
  for (int c = 0; c < 256; c++)
    if (fm[c]) r += static_cast<char>(c);
  return r;
}

TEST(regexec_test, first_byte_map) {
  std::string all, all_but_newline, words_and_b_to_d;
  for (int c = 0; c < 256; c++) {
    all += static_cast<char>(c);
    if (c != '\n') all_but_newline += static_cast<char>(c);
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_')
      words_and_b_to_d += static_cast<char>(c);
  }
  const FastmapRow rows[] = {
      {"abc|d", DEF, "ad", false},
      {"a*b", DEF, "ab", false},
      {"a+b", DEF, "a", false},
      {"a*", DEF, "", true},
      {"(a|b)c", DEF, "ab", false},
      {"(a|)c", DEF, "ac", false},
      {"^x", DEF, "x", false},
      {"[b-d]|\\w", DEF, words_and_b_to_d, false},
      {"a{0}b", DEF_IV, "b", false},
      {"a{2}b", DEF_IV, "a", false},
      {"a{0,2}b", DEF_IV, "ab", false},
      {"(a)\\1", DEF, "a", false},
      {"(a)|\\1", DEF, "", true},
      {"", DEF, "", true},
      {"x*|.", DEF, "", true},
      // Ends with a zero-length jump to the program's end, which fills the whole buffer.
      {"^^|||||", DEF, "", true},
      {".", DEF & ~SYN_DOT_NEWLINE, all_but_newline, false},
      // A newline alternative survives a dot that does not match newlines.
      {"\n|.", DEF & ~SYN_DOT_NEWLINE, all, false},
  };
  for (const FastmapRow& r : rows) {
    SCOPED_TRACE(r.pattern);
    Engine e(r.pattern, r.syntax);
    ASSERT_EQ(rx_build_fastmap(&e.pat), 0);
    EXPECT_EQ(e.pat.fastmap_valid, 1);
    EXPECT_EQ(e.pat.can_match_empty, r.can_match_empty ? 1 : 0);
    if (!r.can_match_empty) {
      EXPECT_EQ(fastmap_bytes(e.fastmap), r.bytes);
    }
  }
}

TEST(regexec_test, first_byte_map_of_many_optional_groups_is_quick) {
  // Every optional group doubles the paths through the program; the map must not.
  std::string text;
  for (int i = 0; i < 200; i++) text += "(|x)";
  text += "y";
  Engine e(text, DEF);
  ASSERT_EQ(rx_build_fastmap(&e.pat), 0);
  EXPECT_EQ(e.pat.can_match_empty, 0);
  EXPECT_EQ(fastmap_bytes(e.fastmap), "xy");
  EXPECT_EQ(e.search("zzy"), 2);
}

struct LoopRow {
  const char* pattern;
  const char* subject;
  bool newline_anchors;
  const char* loop_op;  // what the loop-back became
};

TEST(regexec_test, loop_back_rewrite) {
  const LoopRow rows[] = {
      {"a*b", "aab", false, "pop_goto"},
      {"a*a", "aa", false, "goto"},
      {"a*", "aa", false, "pop_goto"},
      {"a*(b)", "ab", false, "pop_goto"},
      {"[ab]*c", "abc", false, "pop_goto"},
      {"[^c]*c", "abc", false, "pop_goto"},
      {"[^c]*[bc]", "abc", false, "goto"},
      {"[ab]*[cd]", "abc", false, "pop_goto"},
      {"[ab]*[bc]", "abc", false, "goto"},
      {"a*[bc]", "ab", false, "pop_goto"},
      {"b*[bc]", "bb", false, "goto"},
      {"x*[^a]", "xb", false, "goto"},
      {"a*$", "aa", true, "pop_goto"},
      {"a*$", "aa", false, "goto"},
      {"[^\n]*$", "aa", true, "pop_goto"},
      {"(a)*b", "aab", false, "goto"},
      {"(ab?)*", "abab", false, "goto"},
      {"(a|b)*", "ab", false, "goto"},
      {"a*a+", "aa", false, "goto"},
      {"a*b+", "ab", false, "pop_goto"},
  };
  for (const LoopRow& r : rows) {
    SCOPED_TRACE(r.pattern);
    Engine e(r.pattern, DEF, r.newline_anchors);
    std::string before = e.dump();
    ASSERT_NE(before.find("loop_back"), std::string::npos);
    EXPECT_GE(e.search(r.subject), 0);
    std::string after = e.dump();
    // Only the first loop-back is rewritten into the named instruction.
    size_t at = before.find("loop_back");
    std::string expected = before.substr(0, at) + r.loop_op + before.substr(at + 9);
    if (std::string(r.pattern) == "a*a+" || std::string(r.pattern) == "a*b+") {
      size_t second = expected.find("loop_back");
      ASSERT_NE(second, std::string::npos);
      EXPECT_EQ(after.substr(0, second), expected.substr(0, second));
    } else {
      EXPECT_EQ(after, expected);
    }
  }
}

TEST(regexec_test, spent_counters_and_reentry) {
  Engine e("(ab){2}c", DEF_IV);
  EXPECT_EQ(e.search("ababc"), 0);
  EXPECT_EQ(e.span_text(), "(0,5)(2,4)");
  // The counters are reset on every entry, so the pattern serves later searches.
  EXPECT_EQ(e.search("xabababc"), 3);
  EXPECT_EQ(e.search("abc"), -1);
  EXPECT_EQ(e.search("ababc"), 0);
}

TEST(regexec_test, failure_stack_limit) {
  // A pathological pattern answers exactly, on a long subject and on a short one where plain
  // backtracking would take exponential time.
  std::string as(30000, 'a');
  Engine nested("(a*)*b", DEF);
  EXPECT_EQ(nested.search(as), -1);
  EXPECT_EQ(nested.search(std::string(40, 'a')), -1);
  // A loop whose iteration consumed nothing ends instead of pushing without end.
  Engine zero_width(".*\\>*", DEF);
  EXPECT_EQ(zero_width.search("'aa" + std::string(16, '\0') + "\x9e\x9c" + "ab\nabB"), 0);
  EXPECT_EQ(zero_width.span_text(), "(0,27)");
  // A loop over a long subject is not pathological: one failure point per byte.
  Engine dot(".*x", DEF);
  EXPECT_EQ(dot.search(as + "x"), 0);
  EXPECT_EQ(dot.span_text(), "(0,30001)");
  Engine group("(.*)x", DEF);
  std::string longer(60000, 'a');
  EXPECT_EQ(group.search(longer + "xa"), 0);
  EXPECT_EQ(group.span_text(), "(0,60001)(0,60000)");
  // A match that ends at the subject's end returns at once.
  EXPECT_EQ(nested.search(as + "b"), 0);
  EXPECT_EQ(nested.span_text(), "(0,30001)(0,30000)");
}

// Patterns whose backtracking grows exponentially: once a search has done some work, branch
// states already visited are not explored again, within one start position and across them.
// Every answer is exact, with the spans plain backtracking would give.
TEST(regexec_test, pathological_patterns_answer_exactly) {
  struct Row {
    const char* pattern;
    std::string subject;
    bool fold;
    int result;
    const char* spans;
  };
  const std::string a26(26, 'a'), a3000(3000, 'a');
  const Row rows[] = {
      {"(a*)*b|c", a26 + "c", false, 26, "(26,27)(-1,-1)"},
      {"(a*)*b|c", a26 + "C", true, 26, "(26,27)(-1,-1)"},
      {"(a|aa)*c", a26 + "c", false, 0, "(0,27)(25,26)"},
      {"(a|aa)*c", a26, false, -1, ""},
      {"(a|aa)*x(a|aa)*$", a26 + "x" + a26, false, 0, "(0,53)(25,26)(52,53)"},
      {"(a*)*b", a26, true, -1, ""},
      {"(.*)*,4", std::string(2000, ' '), true, -1, ""},
      {".*.*.*,4", std::string(2000, ' ') + ",4", true, 0, "(0,2002)"},
      {"(a*)*(b|c)*d", a3000 + "bd", false, 0, "(0,3002)(0,3000)(3000,3001)"},
      // A failure stack that would outgrow its limit before the memo is on switches it on.
      {"(a|aa)*x(a|aa)*$", std::string(40000, 'a') + "X" + std::string(40000, 'a'), true, 0,
       "(0,80001)(39999,40000)(80000,80001)"},
      // An empty iteration that the group guards do not see: \' after the group.
      {"()\\'+", "abc", false, 3, "(3,3)(3,3)"},
  };
  for (const Row& r : rows) {
    Engine e(r.pattern, DEF, false, r.fold ? case_fold_table : nullptr);
    EXPECT_EQ(e.search(r.subject), r.result) << r.pattern;
    if (r.result >= 0) {
      EXPECT_EQ(e.span_text(), r.spans) << r.pattern;
    }
  }
  // Inside an interval the counters and the iterations' entries are part of a state.
  const Row interval_rows[] = {
      {"((a*)*b){1,2}|c", a26 + "c", false, 26, "(26,27)(-1,-1)(-1,-1)"},
      {"((a|aa)*c){1,2}", a26 + "C", true, 0, "(0,27)(0,27)(25,26)"},
      {"(a|aa){2,}x", a26, false, -1, ""},
      {"(a|aa){2,}x", a26 + "x", false, 0, "(0,27)(25,26)"},
      // No other branch than the counted ones of an interval over an interval.
      {"x{1,3}{1,23}1", std::string(40, 'x'), false, -1, ""},
      {"x{1,3}{1,23}1", std::string(40, 'x') + "1", false, 0, "(0,41)"},
  };
  for (const Row& r : interval_rows) {
    Engine e(r.pattern, DEF_IV, false, r.fold ? case_fold_table : nullptr);
    EXPECT_EQ(e.search(r.subject), r.result) << r.pattern;
    if (r.result >= 0) {
      EXPECT_EQ(e.span_text(), r.spans) << r.pattern;
    }
  }
}

}  // namespace
}  // namespace zelk

namespace zelk {
namespace {

// A small reference for cross-checking: patterns over a, b, c built from literals, dot,
// bracket sets, concatenation, alternation, one level of groups, the three repetitions and
// intervals (also under * and +), with the set of match ends computed over bit masks of
// subject positions. On these the
// matcher must find the leftmost-longest match.
struct RefNode {
  enum Kind { CHAR, ANY, SET, NOT_SET, CAT, ALT, STAR, PLUS, OPT, GROUP, REPEAT } kind;
  char c = 0;
  unsigned set = 0;  // bit i: 'a' + i; for REPEAT the lower bound
  unsigned upper = 0;  // REPEAT: the upper bound, 0 for none
  int left = -1, right = -1;
};

struct RefPattern {
  RefNode nodes[512];
  int count = 0;
  uint32_t state;

  uint32_t next() {
    state = state * 1103515245u + 12345u;
    return state >> 16;
  }
  int add(RefNode n) {
    nodes[count] = n;
    return count++;
  }
  int atom(int depth) {
    uint32_t k = next() % 10;
    RefNode n{};
    if (k < 4 || (k >= 7 && depth > 0) || count > 40) {
      n.kind = RefNode::CHAR;
      n.c = static_cast<char>('a' + next() % 3);
    } else if (k == 4) {
      n.kind = RefNode::ANY;
    } else if (k == 5 || k == 6) {
      n.kind = k == 5 ? RefNode::SET : RefNode::NOT_SET;
      n.set = 1 + next() % 7;
    } else {
      n.kind = RefNode::GROUP;
      n.left = expr(depth + 1);
    }
    return add(n);
  }
  int piece(int depth) {
    int a = atom(depth);
    uint32_t k = next() % 7;
    if (k >= 4) return a;
    RefNode n{};
    if (k == 3) {
      n.kind = RefNode::REPEAT;
      n.left = a;
      n.set = next() % 3;
      n.upper = next() % 3 == 0 ? 0 : n.set + next() % 3;
      if (n.upper == 0 && n.set == 0) n.upper = 1;
      int r = add(n);
      if (next() % 4 != 0) return r;
      // A * or + over the interval: x{2,3}+, .{1,}*.
      RefNode loop{};
      loop.kind = next() % 2 ? RefNode::STAR : RefNode::PLUS;
      loop.left = r;
      return add(loop);
    }
    n.kind = k == 0 ? RefNode::STAR : k == 1 ? RefNode::PLUS : RefNode::OPT;
    n.left = a;
    int r = add(n);
    if (k != 2 || depth != 0 || next() % 3 != 0) return r;
    // An interval over an optional part: x?{2}, (ab)?{1,3}.
    RefNode iv{};
    iv.kind = RefNode::REPEAT;
    iv.left = r;
    iv.set = next() % 3;
    iv.upper = iv.set + 1 + next() % 2;
    return add(iv);
  }
  int branch(int depth) {
    int a = piece(depth);
    int pieces = static_cast<int>(next() % 3);
    for (int i = 0; i < pieces; i++) {
      RefNode n{};
      n.kind = RefNode::CAT;
      n.left = a;
      n.right = piece(depth);
      a = add(n);
    }
    return a;
  }
  int expr(int depth) {
    int a = branch(depth);
    if (next() % 3 == 0) {
      RefNode n{};
      n.kind = RefNode::ALT;
      n.left = a;
      n.right = branch(depth);
      a = add(n);
    }
    return a;
  }

  std::string text(int i) const {
    const RefNode& n = nodes[i];
    switch (n.kind) {
      case RefNode::CHAR: return std::string(1, n.c);
      case RefNode::ANY: return ".";
      case RefNode::SET:
      case RefNode::NOT_SET: {
        std::string r = n.kind == RefNode::SET ? "[" : "[^";
        for (int b = 0; b < 3; b++)
          if (n.set & (1u << b)) r += static_cast<char>('a' + b);
        return r + "]";
      }
      case RefNode::CAT: return text(n.left) + text(n.right);
      case RefNode::ALT: return text(n.left) + "|" + text(n.right);
      case RefNode::STAR: return text(n.left) + "*";
      case RefNode::PLUS: return text(n.left) + "+";
      case RefNode::OPT: return text(n.left) + "?";
      case RefNode::GROUP: return "(" + text(n.left) + ")";
      case RefNode::REPEAT:
        return text(n.left) + "{" + std::to_string(n.set) + "," +
               (n.upper ? std::to_string(n.upper) : "") + "}";
    }
    return "";
  }

  uint32_t ends(int i, uint32_t starts, const std::string& s) const {
    const RefNode& n = nodes[i];
    uint32_t r = 0;
    int len = static_cast<int>(s.size());
    switch (n.kind) {
      case RefNode::CHAR:
      case RefNode::ANY:
      case RefNode::SET:
      case RefNode::NOT_SET:
        for (int p = 0; p < len; p++) {
          if (!(starts & (1u << p))) continue;
          unsigned bit = 1u << (s[p] - 'a');
          bool ok = n.kind == RefNode::ANY || (n.kind == RefNode::CHAR && s[p] == n.c) ||
                    (n.kind == RefNode::SET && (n.set & bit)) ||
                    (n.kind == RefNode::NOT_SET && !(n.set & bit));
          if (ok) r |= 1u << (p + 1);
        }
        return r;
      case RefNode::CAT: return ends(n.right, ends(n.left, starts, s), s);
      case RefNode::ALT: return ends(n.left, starts, s) | ends(n.right, starts, s);
      case RefNode::GROUP: return ends(n.left, starts, s);
      case RefNode::OPT: return starts | ends(n.left, starts, s);
      case RefNode::REPEAT: {
        uint32_t cur = starts;
        for (unsigned k = 0; k < n.set; k++) cur = ends(n.left, cur, s);
        uint32_t all = cur;
        if (n.upper == 0) {
          while (cur != 0) {
            cur = ends(n.left, cur, s) & ~all;
            all |= cur;
          }
        } else {
          for (unsigned k = n.set; k < n.upper; k++) {
            cur = ends(n.left, cur, s);
            all |= cur;
          }
        }
        return all;
      }
      case RefNode::STAR:
      case RefNode::PLUS: {
        uint32_t from = n.kind == RefNode::PLUS ? ends(n.left, starts, s) : starts;
        uint32_t all = from, frontier = from;
        while (frontier != 0) {
          uint32_t more = ends(n.left, frontier, s) & ~all;
          all |= more;
          frontier = more;
        }
        return all;
      }
    }
    return 0;
  }
};

TEST(regexec_test, leftmost_longest_against_reference) {
  for (uint32_t seed = 1; seed <= 10000; seed++) {
    RefPattern ref;
    ref.state = seed;
    int root = ref.expr(0);
    std::string text = ref.text(root);
    // Odd seeds match folded subjects with capitals, against the reference on small letters.
    bool fold = seed % 2 == 1;
    Engine e(text, DEF_IV, false, fold ? case_fold_table : nullptr);
    for (int k = 0; k < 12; k++) {
      std::string subject, folded;
      int len = static_cast<int>(ref.next() % 9);
      for (int i = 0; i < len; i++) {
        char c = static_cast<char>('a' + ref.next() % 3);
        folded += c;
        subject += fold && ref.next() % 2 ? static_cast<char>(c - 'a' + 'A') : c;
      }
      int want_start = -1, want_end = -1;
      for (int st = 0; st <= len && want_start < 0; st++) {
        uint32_t found = ref.ends(root, 1u << st, folded);
        if (found != 0) {
          want_start = st;
          want_end = 31 - __builtin_clz(found);
        }
      }
      SCOPED_TRACE(text + " on \"" + subject + "\"");
      int got = e.search(subject);
      ASSERT_EQ(got, want_start);
      if (got >= 0) {
        ASSERT_EQ(e.spans.ends[0], want_end);
        // Every group that took part lies inside the match.
        for (uint32_t g = 1; g <= e.pat.group_count; g++) {
          if (e.spans.starts[g] == -1 && e.spans.ends[g] == -1) continue;
          EXPECT_LE(got, e.spans.starts[g]) << g;
          EXPECT_LE(e.spans.starts[g], e.spans.ends[g]) << g;
          EXPECT_LE(e.spans.ends[g], want_end) << g;
        }
      }
    }
  }
}

}  // namespace
}  // namespace zelk
