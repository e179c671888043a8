#include "regex/re.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "interp/interp.h"
#include "values/node.h"
#include "values/run_state.h"

namespace zelk {
namespace {

// Every test starts from the default syntax set, as start-up leaves it.
class re_test : public testing::Test {
 protected:
  void SetUp() override { regexp_syntax_setup(); }
};

// Searches a copy of `subject` (the search borrows the byte after it).
long find(Regexp* rp, const char* subject, bool need_positions) {
  std::string buf = subject;
  return regexp_search(rp, buf.data(), 0, buf.size(), need_positions);
}

enum Mode { DEFAULT_MODE, TRADITIONAL_MODE, POSIX_MODE, RE_INTERVAL_MODE };

// Sets the mode flags and the syntax for one scope; restores the default mode after.
struct ModeScope {
  explicit ModeScope(Mode m) {
    flag_traditional = m == TRADITIONAL_MODE || m == POSIX_MODE;
    flag_posix = m == POSIX_MODE;
    flag_re_interval = m == RE_INTERVAL_MODE;
    regexp_syntax_setup();
  }
  ~ModeScope() {
    flag_traditional = flag_posix = flag_re_interval = 0;
    regexp_syntax_setup();
  }
};

struct SearchRow {
  Mode mode;
  const char* pattern;  // awk regexp text
  std::string subject;
  bool need_positions;
  long result;
  long match_end;  // end of span 0 when the result is a position
};

TEST_F(re_test, escapes_syntax_sets_and_the_two_stage_search) {
  using namespace std::string_literals;
  const SearchRow rows[] = {
      // \y is the word boundary, \b a backspace byte.
      {DEFAULT_MODE, "\\yfoo\\y", "a foo b", true, 2, 5},
      {DEFAULT_MODE, "\\yfoo\\y", "afoo b", true, -1, 0},
      {DEFAULT_MODE, "a\\bb", "a\bb", true, 0, 3},
      {DEFAULT_MODE, "a\\bb", "ab", true, -1, 0},
      {TRADITIONAL_MODE, "\\y", "xy", true, 1, 2},
      // A decoded metacharacter stands for itself only in traditional mode.
      {TRADITIONAL_MODE, "a\\056b", "axb", true, -1, 0},
      {TRADITIONAL_MODE, "a\\056b", "a.b", true, 0, 3},
      {TRADITIONAL_MODE, "a\\x2a", "aaa", true, -1, 0},
      {TRADITIONAL_MODE, "a\\x2a", "a*", true, 0, 2},
      {DEFAULT_MODE, "a\\056b", "axb", true, 0, 3},
      {DEFAULT_MODE, "a\\x2a", "aaa", true, 0, 3},
      {POSIX_MODE, "a\\056b", "axb", true, 0, 3},
      {DEFAULT_MODE, "\\x41\\t", "xA\t", true, 1, 3},
      {POSIX_MODE, "\\x41", "A", true, -1, 0},
      {POSIX_MODE, "\\x41", "x41", true, 0, 3},
      {DEFAULT_MODE, "\\x", "x", true, 0, 1},
      {DEFAULT_MODE, "\\/", "a/", true, 1, 2},
      // Intervals only in POSIX mode or with --re-interval.
      {DEFAULT_MODE, "a{2}", "aa", true, -1, 0},
      {DEFAULT_MODE, "a{2}", "a{2}", true, 0, 4},
      {POSIX_MODE, "a{2}", "baa", true, 1, 3},
      {RE_INTERVAL_MODE, "a{2}", "baa", true, 1, 3},
      {RE_INTERVAL_MODE, "a{2}", "a{2}", true, -1, 0},
      // Without positions the DFA alone answers 1; with them the matcher gives the start.
      {DEFAULT_MODE, "c", "abc", false, 1, 0},
      {DEFAULT_MODE, "c", "abc", true, 2, 3},
      {DEFAULT_MODE, "z", "abc", false, -1, 0},
      {DEFAULT_MODE, "x*", "abc", true, 0, 0},
      {DEFAULT_MODE, "a|ab", "xab", true, 1, 3},
      // ^ and $ hold only at the ends of the subject for the matcher.
      {DEFAULT_MODE, "^b", "a\nb", true, -1, 0},
      {DEFAULT_MODE, "a$", "a\nb", true, -1, 0},
      {DEFAULT_MODE, "^a", "a\nb", true, 0, 1},
      // \` and \' hold only at the ends of the subject: the DFA, which reads them as ^ and $,
      // leaves a subject with a newline to the matcher.
      {DEFAULT_MODE, "a\\'", "a\nb", false, -1, 0},
      {DEFAULT_MODE, "\\`b", "a\nb", false, -1, 0},
      {DEFAULT_MODE, "a\n\\'", "a\n", false, 0, 2},
      {DEFAULT_MODE, "\\`a.*b\\'", "ab", false, 1, 0},
      // A back-reference leaves the decision to the matcher even for a pure test; in awk text
      // \1 to \7 are octal escapes, so only \8 and \9 are back-references.
      {DEFAULT_MODE, "(a)(b)(c)(d)(e)(f)(g)(h)\\8", "xxabcdefghh", false, 2, 11},
      {DEFAULT_MODE, "(a)(b)(c)(d)(e)(f)(g)(h)\\8", "xabcdefghg", false, -1, 0},
      {DEFAULT_MODE, "a\\1", "a\001", true, 0, 2},
      {DEFAULT_MODE, "a\\0b", "a\0b"s, true, 0, 3},
  };
  for (const SearchRow& r : rows) {
    SCOPED_TRACE(r.pattern);
    SCOPED_TRACE(r.subject);
    ModeScope mode(r.mode);
    Regexp* rp = make_regexp(r.pattern, strlen(r.pattern), false, true);
    EXPECT_EQ(rp->use_dfa, 1u);
    std::string buf = r.subject + '|';
    long k = regexp_search(rp, buf.data(), 0, r.subject.size(), r.need_positions);
    EXPECT_EQ(k, r.result);
    EXPECT_EQ(buf.back(), '|');  // the byte lent to the DFA is given back
    if (k >= 0 && (r.need_positions || k != 1)) {
      EXPECT_EQ(span_start(rp, 0), k);
      EXPECT_EQ(span_end(rp, 0), r.match_end);
    }
    regexp_free(rp);
  }
}

TEST_F(re_test, spans_are_relative_to_the_text_and_cover_groups) {
  Regexp* rp = make_regexp("(a+)(b)?(c)?", 12, false, true);
  char text[] = "xaabyab";
  EXPECT_EQ(regexp_search(rp, text, 0, 7, true), 1);
  ASSERT_GE(span_count(rp), 30);
  const long want[][2] = {{1, 4}, {1, 3}, {3, 4}, {-1, -1}};
  for (int i = 0; i < 4; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(span_start(rp, i), want[i][0]);
    EXPECT_EQ(span_end(rp, i), want[i][1]);
  }
  // From an offset: positions still count from the start of text.
  EXPECT_EQ(regexp_search(rp, text, 4, 3, true), 5);
  EXPECT_EQ(span_end(rp, 0), 7);
  EXPECT_EQ(regexp_search(rp, text, 6, 1, true), -1);
  regexp_free(rp);
}

TEST_F(re_test, case_folding_uses_the_matcher_only) {
  Regexp* rp = make_regexp("b[c-d]\xe9", 7, true, true);
  EXPECT_EQ(rp->use_dfa, 0u);
  EXPECT_EQ(find(rp, "xABC\xc9", false), 2);
  EXPECT_EQ(find(rp, "xABE\xc9", false), -1);
  regexp_free(rp);
  EXPECT_EQ(case_fold_table[0x41], 0x61);
  EXPECT_EQ(case_fold_table[0xC0], 0xE0);
  EXPECT_EQ(case_fold_table[0xD7], 0xD7);
  EXPECT_EQ(case_fold_table[0xDE], 0xFE);
  EXPECT_EQ(case_fold_table[0xDF], 0xDF);
  EXPECT_EQ(case_fold_table[0x61], 0x61);
}

TEST_F(re_test, a_bad_pattern_is_fatal_with_its_untranslated_text) {
  EXPECT_EXIT(make_regexp("a\\056[", 6, false, true), testing::ExitedWithCode(2),
              "fatal: Unmatched \\[ or \\[\\^: /a\\\\056\\[/\n$");
  EXPECT_EXIT(make_regexp("(a", 2, false, true), testing::ExitedWithCode(2),
              "fatal: Unmatched \\( or \\\\\\(: /\\(a/\n$");
}

// An NK_REGEX node for a dynamic regexp whose text is the value of a variable.
struct DynamicRegexp {
  Node* var;
  Node* re;
  DynamicRegexp() {
    var = take_node();
    *var = Node{};
    var->kind = NK_VAR;
    var->left() = make_str_node("", 0, 0);
    re = take_node();
    *re = Node{};
    re->kind = NK_REGEX;
    re->pattern_source() = var;
    re->use_count() = 1;
  }
  void set(const char* text) {
    release_node(var->left());
    var->left() = make_str_node(text, strlen(text), 0);
  }
  void set(double x) {
    release_node(var->left());
    var->left() = new_number(x, FL_NUM_STORED);
  }
  long search(const char* subject, bool need_positions = true) {
    std::string buf = subject;
    return regexp_search(dynamic_regexp(re), buf.data(), 0, buf.size(), need_positions);
  }
};

struct IgnoreCaseScope {
  explicit IgnoreCaseScope(int on) { ignore_case = on; }
  ~IgnoreCaseScope() { ignore_case = 0; }
};

TEST_F(re_test, dynamic_regexps_recompile_only_when_their_text_changes) {
  DynamicRegexp d;
  d.set("b+");
  EXPECT_EQ(d.search("abbc"), 1);
  EXPECT_EQ(d.re->use_count(), 2);
  EXPECT_EQ(d.search("xxb"), 2);
  EXPECT_EQ(d.re->use_count(), 2);  // same text: kept
  // The kept text is compared byte for byte, not as a number.
  d.set(100);
  EXPECT_EQ(d.search("a100"), 1);
  EXPECT_EQ(d.re->use_count(), 3);
  d.set("1e2");
  EXPECT_EQ(d.search("a100"), -1);
  EXPECT_EQ(d.search("1e2"), 0);
  EXPECT_EQ(d.re->use_count(), 4);
  d.set(100);
  EXPECT_EQ(d.search("a100"), 1);
  EXPECT_EQ(d.re->use_count(), 5);
}

// A text met before, at this node or another, is not compiled again; a text under the other
// IGNORECASE is another pattern. Texts pushed out of the cache come back compiled afresh.
TEST_F(re_test, dynamic_regexps_are_compiled_once_per_text_for_all_nodes) {
  DynamicRegexp a, b;
  a.set("c[0-9]+d");
  Regexp* first = dynamic_regexp(a.re);
  a.set("e|f");
  Regexp* second = dynamic_regexp(a.re);
  EXPECT_NE(second, first);
  a.set("c[0-9]+d");
  EXPECT_EQ(dynamic_regexp(a.re), first);
  b.set("e|f");
  EXPECT_EQ(dynamic_regexp(b.re), second);
  {
    IgnoreCaseScope ic(1);
    Regexp* folded = dynamic_regexp(b.re);
    EXPECT_NE(folded, second);
    EXPECT_EQ(b.search("xE"), 1);
  }
  EXPECT_EQ(dynamic_regexp(b.re), second);
  EXPECT_EQ(b.search("xE"), -1);
  for (int i = 0; i < 300; i++) {
    SCOPED_TRACE(i);
    std::string text = "g" + std::to_string(i);
    b.set(text.c_str());
    EXPECT_EQ(b.search(("ab" + text).c_str()), 2);
    EXPECT_EQ(a.search("xc12d"), 1);  // a keeps its pattern while the cache turns over
  }
  a.set("e|f");
  EXPECT_EQ(a.search("zf"), 1);
  b.set("g0");
  EXPECT_EQ(b.search("g1 g0"), 3);
}

TEST_F(re_test, dynamic_regexps_follow_ignorecase_without_compiling_a_stale_text) {
  DynamicRegexp d;
  d.set("b");
  EXPECT_EQ(d.search("ABC"), -1);
  {
    IgnoreCaseScope ic(1);
    EXPECT_EQ(d.search("ABC"), 1);
    EXPECT_EQ(dynamic_regexp(d.re)->use_dfa, 0u);
    // Under folding \w and \W still differ: the texts are compared exactly.
    d.set("\\w");
    EXPECT_EQ(d.search("--x"), 2);
    d.set("\\W");
    EXPECT_EQ(d.search("ab"), -1);
    d.set("a");
  }
  // IGNORECASE and the text change together: the new text is compiled.
  d.set("c");
  EXPECT_EQ(d.search("ABC"), -1);
  EXPECT_EQ(d.search("abc"), 2);
  EXPECT_EQ(dynamic_regexp(d.re)->use_dfa, 1u);
}

TEST_F(re_test, from_the_tenth_compilation_on_there_is_no_dfa) {
  DynamicRegexp d;
  for (int i = 1; i <= 12; i++) {
    SCOPED_TRACE(i);
    std::string text = "x" + std::to_string(i) + "|^$";
    d.set(text.c_str());
    std::string subject = "ax" + std::to_string(i);
    EXPECT_EQ(d.search(subject.c_str(), false), 1);
    // The DFA alone answers 1; the matcher gives the match position, 0.
    EXPECT_EQ(d.search("", false), i < 10 ? 1 : 0);
    EXPECT_EQ(d.search("zz", false), -1);
    EXPECT_EQ(dynamic_regexp(d.re)->use_dfa, i < 10 ? 1u : 0u);
  }
}

TEST_F(re_test, constants_recompile_when_ignorecase_changes) {
  Node* src = make_str_node("b", 1, 0);
  Node* re = take_node();
  *re = Node{};
  re->kind = NK_REGEX;
  re->pattern_source() = src;
  re->compiled() = make_regexp("b", 1, false, true);
  re->regex_flags() = RE_FLAG_CONSTANT;
  re->use_count() = 1;
  Regexp* first = dynamic_regexp(re);
  EXPECT_EQ(first, re->compiled());
  EXPECT_EQ(find(first, "ABC", false), -1);
  {
    IgnoreCaseScope ic(1);
    Regexp* folded = dynamic_regexp(re);
    EXPECT_EQ(find(folded, "ABC", false), 1);
    EXPECT_EQ(dynamic_regexp(re), folded);
  }
  Regexp* again = dynamic_regexp(re);
  EXPECT_EQ(again->use_dfa, 1u);
  EXPECT_EQ(find(again, "ABC", false), -1);
  EXPECT_EQ(find(again, "abc", false), 1);
}

struct AnchorRow {
  const char* pattern;
  const char* subject;
  bool need;
};

TEST_F(re_test, anchors_need_the_engine_only_with_newlines_in_the_subject) {
  const AnchorRow rows[] = {
      {"^b", "a\nb", true}, {"a$", "a\nb", true}, {"^b", "ab", false},
      {"b", "a\nb", false}, {"x\\$", "a\n", true},
      // The DFA hands the subject anchors \` and \' over to the engine itself.
      {"a\\'", "a\nb", false}, {"\\`b", "a\nb", false},
  };
  for (const AnchorRow& r : rows) {
    SCOPED_TRACE(r.pattern);
    DynamicRegexp d;
    d.set(r.pattern);
    (void)dynamic_regexp(d.re);
    EXPECT_EQ(anchors_need_engine(d.re, r.subject, strlen(r.subject)), r.need);
  }
}

// The two-stage search (DFA first, a literal found directly) against the engine alone, for
// patterns with word operators, anchors, literals and alternations, on subjects with
// newlines, from every start offset. With positions, result and spans must agree; a pure test
// must give the same yes or no wherever the match operators would use it (that is, unless
// anchors_need_engine asks for positions).
TEST_F(re_test, two_stage_search_equals_the_engine_alone) {
  static const char* const pieces[] = {"a", "b", "ab", "ba", "x", "\\y", "\\B", "\\<", "\\>", "^",
                                       "$", "\\`", "\\'", ".", "[ab]", " ", "\n", "b*", "a+"};
  std::mt19937 rng(11);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  auto piece = [&] { return std::string(pieces[pick(19)]); };
  for (int i = 0; i < 3000; i++) {
    std::string p;
    switch (pick(4)) {
      case 0: p = "ab"; break;  // a literal
      case 1: p = piece() + piece(); break;
      case 2: p = piece() + "|" + piece() + piece(); break;
      default: p = "(" + piece() + "|" + piece() + ")" + piece(); break;
    }
    Regexp* two = make_regexp(p.data(), p.size(), false, true);
    Regexp* one = make_regexp(p.data(), p.size(), false, false);
    for (int j = 0; j < 12; j++) {
      std::string t;
      for (int k = pick(24); k > 0; k--) t += "ab x\n_"[pick(7)];
      std::string buf = t + '|';
      for (size_t start = 0; start <= t.size(); start++) {
        SCOPED_TRACE("/" + p + "/ on \"" + t + "\" from " + std::to_string(start));
        long want = regexp_search(one, buf.data(), start, t.size() - start, true);
        long got = regexp_search(two, buf.data(), start, t.size() - start, true);
        ASSERT_EQ(got, want);
        if (want >= 0)
          for (int g = 0; g < 2; g++) {
            EXPECT_EQ(span_start(two, g), span_start(one, g));
            EXPECT_EQ(span_end(two, g), span_end(one, g));
          }
        if (start == 0 && !(two->anchored && t.find('\n') != std::string::npos)) {
          long test = regexp_search(two, buf.data(), 0, t.size(), false);
          EXPECT_EQ(test >= 0, want >= 0);
        }
        EXPECT_EQ(buf.back(), '|');
      }
    }
    regexp_free(two);
    regexp_free(one);
  }
}

// A literal is found without the engine; its spans are what the engine would give, and the
// group entries stay unset.
TEST_F(re_test, literals_are_found_directly) {
  const char* const literals[] = {"a", "abc", "a{2}", "\\.x"};
  for (const char* lit : literals) {
    SCOPED_TRACE(lit);
    Regexp* rp = make_regexp(lit, strlen(lit), false, true);
    EXPECT_TRUE(rp->literal);
    regexp_free(rp);
  }
  const char* const others[] = {"(ab)", "a|b", "a*", "^a", "[a]", ""};
  for (const char* other : others) {
    SCOPED_TRACE(other);
    Regexp* rp = make_regexp(other, strlen(other), false, true);
    EXPECT_FALSE(rp->literal);
    regexp_free(rp);
  }
  Regexp* rp = make_regexp("aab", 3, false, true);
  char text[] = "aaaab aab";
  EXPECT_EQ(regexp_search(rp, text, 0, 9, true), 2);
  EXPECT_EQ(span_end(rp, 0), 5);
  EXPECT_GE(span_count(rp), 30);
  EXPECT_EQ(span_start(rp, 1), -1);
  EXPECT_EQ(regexp_search(rp, text, 3, 6, true), 6);
  EXPECT_EQ(span_end(rp, 0), 9);
  EXPECT_EQ(regexp_search(rp, text, 7, 2, true), -1);
  EXPECT_EQ(regexp_search(rp, text, 0, 9, false), 1);
  regexp_free(rp);
}

// Without groups, zero-width tokens and back-references the DFAs give the match span alone,
// the one the engine gives: leftmost start, longest end.
TEST_F(re_test, spans_without_groups_come_from_the_dfa_as_the_engine_gives_them) {
  const char* const by_dfa[] = {"[0-9]+\\.[0-9]+", "[[:digit:]]+", "[^ ]+x", "a|ab", "x*",
                                "[ab]+c|b", "a.b*", "(a|1)x"};
  const char* const by_engine[] = {"(a)b", "^a", "a\\>", "(a)\\1"};
  for (const char* p : by_engine) {
    SCOPED_TRACE(p);
    Regexp* rp = make_regexp(p, strlen(p), false, true);
    EXPECT_FALSE(rp->spans_by_dfa);
    regexp_free(rp);
  }
  std::mt19937 rng(3);
  for (const char* p : by_dfa) {
    Regexp* two = make_regexp(p, strlen(p), false, true);
    Regexp* one = make_regexp(p, strlen(p), false, false);
    EXPECT_EQ(two->spans_by_dfa, strchr(p, '(') == nullptr) << p;
    for (int j = 0; j < 300; j++) {
      std::string t;
      for (int k = rng() % 20; k > 0; k--) t += "ab1.x c"[rng() % 7];
      std::string buf = t + '|';
      for (size_t start = 0; start <= t.size(); start++) {
        SCOPED_TRACE("/" + std::string(p) + "/ on \"" + t + "\" from " + std::to_string(start));
        long want = regexp_search(one, buf.data(), start, t.size() - start, true);
        ASSERT_EQ(regexp_search(two, buf.data(), start, t.size() - start, true), want);
        if (want >= 0) {
          EXPECT_EQ(span_end(two, 0), span_end(one, 0));
        }
        EXPECT_EQ(buf.back(), '|');
      }
    }
    regexp_free(two);
    regexp_free(one);
  }
}

// A pattern whose every match holds one byte answers as the engine does, while subjects
// without the byte are turned away before the DFA and after the look is given up.
TEST_F(re_test, required_bytes_turn_subjects_away_as_the_engine_would) {
  const char* const patterns[] = {"[a-z]+q[0-9]", "[a-y]+z\\.", "[0-9]+\\.[0-9]+"};
  std::mt19937 rng(9);
  for (const char* p : patterns) {
    Regexp* two = make_regexp(p, strlen(p), false, true);
    Regexp* one = make_regexp(p, strlen(p), false, false);
    EXPECT_GE(two->required_byte, 0) << p;
    // Mostly without the byte, then mostly with it: the look stays on, then it goes.
    for (int phase = 0; phase < 2; phase++) {
      for (int j = 0; j < 200; j++) {
        std::string t;
        const char* bytes = phase == 0 ? "abxyz19" : "aq1.xz";
        for (int k = rng() % 12; k > 0; k--) t += bytes[rng() % strlen(bytes)];
        std::string buf = t + '|';
        SCOPED_TRACE("/" + std::string(p) + "/ on \"" + t + "\"");
        long want = regexp_search(one, buf.data(), 0, t.size(), true);
        EXPECT_EQ(regexp_search(two, buf.data(), 0, t.size(), false) >= 0, want >= 0);
        EXPECT_EQ(regexp_search(two, buf.data(), 0, t.size(), true), want);
      }
    }
    regexp_free(two);
    regexp_free(one);
  }
}

// The vector scan for a byte string gives the first occurrence, as a plain scan does, for
// subjects and strings around the block length, with occurrences at every place.
TEST_F(re_test, byte_strings_are_found_at_their_first_occurrence) {
  std::mt19937 rng(5);
  for (int i = 0; i < 20000; i++) {
    const size_t n = 1 + rng() % 5;
    std::string lit, t;
    for (size_t k = 0; k < n; k++) lit += "ab"[rng() % 2];
    for (size_t k = rng() % 48; k > 0; k--) t += "abc"[rng() % 3];
    SCOPED_TRACE("\"" + lit + "\" in \"" + t + "\"");
    const char* got = find_bytes(t.data(), t.size(), lit.data(), n);
    const size_t want = t.find(lit);
    EXPECT_EQ(got == nullptr ? std::string::npos : static_cast<size_t>(got - t.data()), want);
  }
  const std::string t = std::string(40, 'x') + "abc";
  EXPECT_EQ(find_bytes(t.data(), t.size(), "abc", 3), t.data() + 40);
  EXPECT_EQ(find_bytes(t.data(), t.size() - 1, "abc", 3), nullptr);
  EXPECT_EQ(find_bytes(t.data(), 2, "xxx", 3), nullptr);
}

// An alternation of plain strings is decided by comparing the strings at the candidates of
// the skip filter: the leftmost start, the longest string there, as the engine gives them.
TEST_F(re_test, alternations_of_strings_are_compared_directly) {
  struct Shape {
    const char* pattern;
    int strings;  // alt_count
  };
  const Shape shapes[] = {{"eps|the", 2}, {"a|bc|def", 3}, {"(ab)|c", 2}, {"ab|abcd", 2},
                          {"a|b*", 0},    {"(a|b)c", 0},   {"a|", 0},     {"ab", 0},
                          {"a|b|c|d|e|f|g|h|i", 0}};
  for (const Shape& sh : shapes) {
    SCOPED_TRACE(sh.pattern);
    Regexp* rp = make_regexp(sh.pattern, strlen(sh.pattern), false, true);
    EXPECT_EQ(rp->dfa_machine.alt_count, sh.strings);
    regexp_free(rp);
  }
  struct Row {
    const char* pattern;
    const char* subject;
    long start;  // from offset 0
    long end;
  };
  const Row rows[] = {
      {"eps|the", "gamma 1 epsilon theta", 8, 11}, {"eps|the", "ep th e", -1, -1},
      {"ab|abcd", "xabcde", 1, 5},                 {"abcd|ab", "xabcde", 1, 5},
      {"ab|abcd", "xabc", 1, 3},                   {"b|ab", "aab", 1, 3},
      {"(ab)|c", "xcab", 1, 2},                    {"xy|z", "xxxz", 3, 4},
      {"ab|c", "a", -1, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.pattern) + " on " + r.subject);
    Regexp* direct = make_regexp(r.pattern, strlen(r.pattern), false, true);
    Regexp* engine = make_regexp(r.pattern, strlen(r.pattern), false, false);
    std::string buf = std::string(r.subject) + '|';
    const size_t n = strlen(r.subject);
    EXPECT_EQ(regexp_search(direct, buf.data(), 0, n, true), r.start);
    EXPECT_EQ(regexp_search(engine, buf.data(), 0, n, true), r.start);
    if (r.start >= 0) {
      EXPECT_EQ(span_end(direct, 0), r.end);
      EXPECT_EQ(span_start(direct, 1), span_start(engine, 1));
    }
    EXPECT_EQ(regexp_search(direct, buf.data(), 0, n, false) >= 0, r.start >= 0);
    // From an offset past the first match.
    if (r.start >= 0) {
      size_t from = static_cast<size_t>(r.start) + 1;
      EXPECT_EQ(regexp_search(direct, buf.data(), from, n - from, true),
                regexp_search(engine, buf.data(), from, n - from, true));
    }
    EXPECT_EQ(buf.back(), '|');
    regexp_free(direct);
    regexp_free(engine);
  }
}

// One character set without groups is found by testing bytes: the first byte in the set,
// from any start, as the engine finds it.
TEST_F(re_test, single_character_sets_are_found_directly) {
  struct Shape {
    const char* pattern;
    bool direct;
  };
  const Shape shapes[] = {{"[ab]", true},    {".", true},      {"\\w", true},  {"[^a]", true},
                          {"[[:digit:]]", true}, {"([ab])", false}, {"[ab]*", false}, {"a", false}};
  const char* const subjects[] = {"", "xyz", "cab", "a", "x1_a\n", "aaab"};
  for (const Shape& sh : shapes) {
    SCOPED_TRACE(sh.pattern);
    Regexp* direct = make_regexp(sh.pattern, strlen(sh.pattern), false, true);
    Regexp* engine = make_regexp(sh.pattern, strlen(sh.pattern), false, false);
    EXPECT_EQ(direct->single_set, sh.direct);
    for (const char* t : subjects) {
      std::string buf = std::string(t) + '|';
      const size_t n = strlen(t);
      for (size_t start = 0; start <= n; start++) {
        SCOPED_TRACE(std::string(t) + " from " + std::to_string(start));
        long want = regexp_search(engine, buf.data(), start, n - start, true);
        ASSERT_EQ(regexp_search(direct, buf.data(), start, n - start, true), want);
        if (want >= 0) {
          EXPECT_EQ(span_end(direct, 0), span_end(engine, 0));
          EXPECT_EQ(span_start(direct, 1), span_start(engine, 1));
        }
      }
    }
    regexp_free(direct);
    regexp_free(engine);
  }
}

}  // namespace
}  // namespace zelk
