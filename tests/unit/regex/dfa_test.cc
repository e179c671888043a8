#include "regex/dfa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "regex/re.h"
#include "regex/regex.h"

namespace zelk {
namespace {

constexpr uint32_t POSIX = SYNTAX_POSIX;
constexpr uint32_t DEFAULT = SYNTAX_DEFAULT;
constexpr uint32_t TRAD = SYNTAX_TRADITIONAL;

std::string dump(const std::string& pat, uint32_t syn) {
  dfa_set_syntax(syn);
  Dfa d;
  EXPECT_TRUE(dfa_compile(pat.data(), pat.size(), &d, true));
  char* t = dfa_dump_tokens(&d);
  std::string r = t;
  free(t);
  dfa_free(&d);
  return r;
}

struct Answer {
  long end;  // offset just after the first match recognised, -1 for none
  bool backref;
  bool operator==(const Answer&) const = default;
};
void PrintTo(const Answer& a, std::ostream* os) { *os << "{" << a.end << ", " << a.backref << "}"; }

Answer run(Dfa* d, const std::string& subject, bool allow_newline = true, long* count = nullptr) {
  std::string buf = subject + '#';  // the byte after the subject is lent for the sentinel
  bool backref = true;
  const char* r = dfa_execute(d, buf.data(), buf.data() + subject.size(), allow_newline, count,
                              &backref);
  EXPECT_EQ(buf.back(), '\n');
  return Answer{r ? r - buf.data() : -1, r ? backref : false};
}

Answer search(const std::string& pat, uint32_t syn, const std::string& subject) {
  dfa_set_syntax(syn);
  Dfa d;
  EXPECT_TRUE(dfa_compile(pat.data(), pat.size(), &d, true));
  Answer a = run(&d, subject);
  dfa_free(&d);
  return a;
}

struct DumpRow {
  const char* pattern;
  uint32_t syntax;
  const char* tokens;
};

TEST(dfa_test, postfix_tokens_per_syntax) {
  const DumpRow rows[] = {
      {"", DEFAULT, "EMPTY END0 CAT"},
      {"ab", DEFAULT, "a b CAT END0 CAT"},
      {"a|bc", DEFAULT, "a b c CAT TOPALT END0 CAT"},
      {"(a|b)*", DEFAULT, "a b ALT STAR END0 CAT"},
      {"a**", DEFAULT, "a STAR STAR END0 CAT"},
      {"\\.", DEFAULT, ". END0 CAT"},
      // Repetition operators with nothing before them.
      {"*a", DEFAULT, "EMPTY STAR a CAT END0 CAT"},
      {"*a", TRAD, "* a CAT END0 CAT"},
      {"(+a)", TRAD, "+ a CAT END0 CAT"},
      {"^*a", TRAD, "LINE_START * CAT a CAT END0 CAT"},
      {"^*a", DEFAULT, "LINE_START EMPTY STAR CAT a CAT END0 CAT"},
      // Anchors in the middle of a pattern.
      {"a^b$c", TRAD, "a ^ CAT b CAT $ CAT c CAT END0 CAT"},
      {"a^b$c", DEFAULT, "a LINE_START CAT b CAT LINE_END CAT c CAT END0 CAT"},
      {"(^a|b$)", TRAD, "LINE_START a CAT b LINE_END CAT ALT END0 CAT"},
      {"^^", TRAD, "LINE_START ^ CAT END0 CAT"},
      // Groups and unmatched parentheses.
      {"\\(a\\)", DEFAULT, "( a CAT ) CAT END0 CAT"},
      {"a)", DEFAULT, "a ) CAT END0 CAT"},
      {"()", DEFAULT, "EMPTY END0 CAT"},
      // Back-references and word operators.
      {"(a)\\1", DEFAULT, "a BACKREF CAT END0 CAT"},
      {"\\1", TRAD, "1 END0 CAT"},
      {"\\<a\\>\\b\\B", DEFAULT,
       "WORD_START a CAT WORD_END CAT WORD_EDGE CAT NOT_WORD_EDGE CAT END0 CAT"},
      {"\\<a\\>", POSIX, "< a CAT > CAT END0 CAT"},
      {"\\`a\\'", DEFAULT, "LINE_START a CAT LINE_END CAT END0 CAT"},
      {"\\w\\W", DEFAULT, "SET0 SET1 CAT END0 CAT"},
      {"\\w", TRAD, "w END0 CAT"},
      // Equal character sets share one number.
      {"[ab][ba].", DEFAULT, "SET0 SET0 CAT SET1 CAT END0 CAT"},
      // Intervals: expanded under SYN_INTERVALS, literal text otherwise or when malformed.
      {"a{2,3}", POSIX, "a a CAT a OPT CAT END0 CAT"},
      {"a{2,}", POSIX, "a PLUS a CAT END0 CAT"},
      {"a{0,}", POSIX, "a PLUS OPT END0 CAT"},
      {"a{0,2}", POSIX, "a OPT a OPT CAT END0 CAT"},
      {"a{1}", POSIX, "a END0 CAT"},
      {"ab{0}c", POSIX, "a EMPTY CAT c CAT END0 CAT"},
      {"(ab){2}", POSIX, "a b CAT a b CAT CAT END0 CAT"},
      {"a{2}", DEFAULT, "a { CAT 2 CAT } CAT END0 CAT"},
      {"a{,3}", POSIX, "a { CAT , CAT 3 CAT } CAT END0 CAT"},
      {"a{3,2}", POSIX, "a { CAT 3 CAT , CAT 2 CAT } CAT END0 CAT"},
      {"a{2", POSIX, "a { CAT 2 CAT END0 CAT"},
      {"a{", POSIX, "a { CAT END0 CAT"},
      {"a{1,32768}", POSIX,
       "a { CAT 1 CAT , CAT 3 CAT 2 CAT 7 CAT 6 CAT 8 CAT } CAT END0 CAT"},
      {"{2}a", POSIX, "EMPTY EMPTY CAT a CAT END0 CAT"},
      {"{2}a", TRAD | SYN_INTERVALS, "{ 2 CAT } CAT a CAT END0 CAT"},
      {"^{0}a", POSIX, "LINE_START EMPTY CAT a CAT END0 CAT"},
      {"a\\{2\\}", SYN_INTERVALS, "a a CAT END0 CAT"},
      {"\\{", SYN_INTERVALS, "{ END0 CAT"},
      // Newlines as alternation.
      {"a\nb", SYN_NEWLINE_ALT, "a b TOPALT END0 CAT"},
      {"a\nb", DEFAULT, "a \\x0a CAT b CAT END0 CAT"},
  };
  for (const DumpRow& r : rows) {
    SCOPED_TRACE(r.pattern);
    EXPECT_EQ(dump(r.pattern, r.syntax), r.tokens);
  }
}

struct SetRow {
  const char* pattern;
  uint32_t syntax;
  const char* members;  // the bytes of charset 0; a leading '!' means its complement
};

TEST(dfa_test, bracket_expressions) {
  const SetRow rows[] = {
      {"[]a]", DEFAULT, "]a"},
      {"[^]a]", DEFAULT, "!]a"},
      {"[a-]", DEFAULT, "-a"},
      {"[-a]", DEFAULT, "-a"},
      {"[a-c-e]", DEFAULT, "abcde"},
      {"[--/]", DEFAULT, "-./"},
      {"[[:digit:]x]", DEFAULT, "0123456789x"},
      {"[[:blank:]]", DEFAULT, " \t"},
      {"[[:xdigit:]]", DEFAULT, "0123456789ABCDEFabcdef"},
      {"[[:alph]", DEFAULT, "[:ahlp"},
      {"[[:digit:]]", TRAD, "[:dgit"},
      {"[\\]]", DEFAULT, "]"},
      {"[a\\-z]", DEFAULT, "-az"},
      {"[%-\\]", DEFAULT, "%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\"},  // raw range end
      {"[^a]", DEFAULT, "!a"},
      {"[^a]", DEFAULT | SYN_HAT_LISTS_NOT_NEWLINE, "!\na"},
      {".", DEFAULT, "!"},
      {".", TRAD, "!"},
      {".", POSIX & ~SYN_DOT_NEWLINE, "!\n"},
  };
  for (const SetRow& r : rows) {
    SCOPED_TRACE(r.pattern);
    dfa_set_syntax(r.syntax);
    Dfa d;
    ASSERT_TRUE(dfa_compile(r.pattern, strlen(r.pattern), &d, true));
    ASSERT_GE(d.charset_count, 1);
    std::string want = r.members;
    bool complement = !want.empty() && want[0] == '!';
    if (complement) want.erase(0, 1);
    if (std::string(r.pattern) == "." && (r.syntax & SYN_DOT_NOT_NUL)) want += '\0';
    std::string got;
    for (int c = 0; c < 256; c++) {
      bool in = (d.charsets[0].bits[c >> 4] >> (c & 15)) & 1;
      if (in != complement) got += static_cast<char>(c);
    }
    std::string sorted = want;
    std::sort(sorted.begin(), sorted.end(),
              [](char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); });
    EXPECT_EQ(got, sorted);
    dfa_free(&d);
  }
}

struct MatchRow {
  const char* pattern;
  uint32_t syntax;
  std::string subject;
  Answer answer;
};

TEST(dfa_test, answers) {
  using namespace std::string_literals;
  const MatchRow rows[] = {
      {"", DEFAULT, "", {0, false}},
      {"", DEFAULT, "abc", {0, false}},
      {"x*", DEFAULT, "abc", {0, false}},
      {"abc", DEFAULT, "xxabcxx", {5, false}},
      {"abc", DEFAULT, "xxabxcx", {-1, false}},
      // The first match recognised is the one that ends leftmost.
      {"abc|b", DEFAULT, "xabc", {3, false}},
      {"b+", DEFAULT, "abbb", {2, false}},
      // Newlines are line boundaries for the anchors.
      {"^b", DEFAULT, "a\nb", {3, false}},
      {"^b", DEFAULT, "ab", {-1, false}},
      {"a$", DEFAULT, "a\nb", {1, false}},
      {"a$", DEFAULT, "ab", {-1, false}},
      {"b$", DEFAULT, "ab", {2, false}},
      {"^$", DEFAULT, "a\n\nb", {2, false}},
      {"^$", DEFAULT, "ab", {-1, false}},
      {"a^b", DEFAULT, "a\nb", {-1, false}},
      // ^ before every alternative: past the first byte only a newline can start a match.
      {"^(ab|cd) ", DEFAULT, "cd x", {3, false}},
      {"^(ab|cd) ", DEFAULT, "xcd ab ", {-1, false}},
      {"^(ab|cd) ", DEFAULT, "xx\nyy\nab z", {9, false}},
      {"^(ab|cd) ", DEFAULT, "ab\ncd ", {6, false}},
      {"^a|^b$", DEFAULT, "cb\nxb\nb", {7, false}},
      {"^a|^b$", DEFAULT, "cb\nxb\n", {-1, false}},
      {"a\nb", DEFAULT, "xa\nb", {4, false}},
      // \` and \' read as ^ and $ cannot be told from them next to a newline.
      {"a\\'", DEFAULT, "a\nb", {1, true}},
      {"\\`b", DEFAULT, "a\nb", {3, true}},
      {"\\`b", DEFAULT, "bc", {1, false}},
      {"a\\'", DEFAULT, "ba", {2, false}},
      {"a.c", DEFAULT, "a\nc", {3, false}},
      {"a.c", POSIX & ~SYN_DOT_NEWLINE, "a\nc", {-1, false}},
      // Word operators; newlines are not word bytes.
      {"\\<foo\\>", DEFAULT, "a foo b", {5, false}},
      {"\\<foo\\>", DEFAULT, "afoob", {-1, false}},
      {"\\<foo\\>", DEFAULT, "foo", {3, false}},
      {"\\<foo", DEFAULT, "x\nfoo", {5, false}},
      {"a\\Bb", DEFAULT, "ab", {2, false}},
      {"a\\bb", DEFAULT, "ab", {-1, false}},
      {"a\\b", DEFAULT, "a-", {1, false}},
      {"\\w+", DEFAULT, " ,;", {-1, false}},
      {"\\w", DEFAULT, "_", {1, false}},
      {"\\W", DEFAULT, "abc", {-1, false}},
      {"\\b\\B", DEFAULT, "a b", {-1, false}},  // no position can ever be used
      // The ends of the subject are non-word sides.
      {"\\B", DEFAULT, "", {0, false}},
      {"\\b", DEFAULT, " ", {-1, false}},
      {"x|\\<\\>", DEFAULT, "a b", {-1, false}},
      // Back-references cannot be decided: the state holding one accepts and says so.
      {"(a)\\1", DEFAULT, "aa", {1, true}},
      {"(a)\\1", DEFAULT, "bb", {-1, false}},
      {"x(a)\\1y", DEFAULT, "zzxa", {4, true}},
      // Intervals accept what the engine accepts.
      {"a{2,}", POSIX, "a", {-1, false}},
      {"a{2,}", POSIX, "xaax", {3, false}},
      {"a{0}b", POSIX, "b", {1, false}},
      {"^a{0}b", POSIX, "ab", {-1, false}},
      {"(ab){2}", POSIX, "abxab", {-1, false}},
      {"(ab){2}", POSIX, "xabab", {5, false}},
      {"a{1,3}b", POSIX, "aaaab", {5, false}},
      // NUL and high bytes.
      {"a.b", TRAD, "a\0b"s, {-1, false}},
      {"a.b", DEFAULT, "a\0b"s, {3, false}},
      {"[^a]", DEFAULT, "\xff", {1, false}},
      {"\xe9", DEFAULT, "caf\xe9", {4, false}},
      {"[^a]", DEFAULT, "\n", {1, false}},
      {"b", SYN_NEWLINE_ALT, "abc", {2, false}},
      {"a\nb", SYN_NEWLINE_ALT, "b", {1, false}},
  };
  for (const MatchRow& r : rows) {
    SCOPED_TRACE(r.pattern);
    SCOPED_TRACE(r.subject);
    EXPECT_EQ(search(r.pattern, r.syntax, r.subject), r.answer);
  }
}

TEST(dfa_test, newlines_may_end_every_match_and_are_counted) {
  dfa_set_syntax(DEFAULT);
  Dfa d;
  ASSERT_TRUE(dfa_compile("a.b", 3, &d, true));
  long count = 0;
  EXPECT_EQ(run(&d, "a\nb", false, &count), (Answer{-1, false}));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(run(&d, "a\nb", true), (Answer{3, false}));
  count = 0;
  EXPECT_EQ(run(&d, "x\ny\nazb", false, &count), (Answer{7, false}));
  EXPECT_EQ(count, 2);
  dfa_free(&d);
  // Newlines found by the jump over a line that cannot match are counted too.
  ASSERT_TRUE(dfa_compile("^ab", 3, &d, true));
  count = 0;
  EXPECT_EQ(run(&d, "xab\nyab\n\nab", false, &count), (Answer{11, false}));
  EXPECT_EQ(count, 3);
  count = 0;
  EXPECT_EQ(run(&d, "xab\nyab\n", false, &count), (Answer{-1, false}));
  EXPECT_EQ(count, 2);
  dfa_free(&d);
}

struct StateRow {
  const char* pattern;
  std::string subject;
  int32_t states;
};

TEST(dfa_test, states_are_built_only_for_what_is_reached) {
  const StateRow rows[] = {
      // {a}; {a b}; {a END}: bytes other than a lead back to the initial state.
      {"ab", "xxab", 3},
      {"ab", "xxxx", 2},
      // The context of the byte before is kept only where a position depends on it: after a
      // letter, ^a is the same state as after any other byte.
      {"^a", "bbbb\nbbbb", 3},
      {"\\<a", "ba a", 3},
  };
  for (const StateRow& r : rows) {
    SCOPED_TRACE(r.pattern);
    dfa_set_syntax(DEFAULT);
    Dfa d;
    ASSERT_TRUE(dfa_compile(r.pattern, strlen(r.pattern), &d, true));
    run(&d, r.subject);
    EXPECT_EQ(d.state_count, r.states);
    dfa_free(&d);
  }
}

struct StateDumpRow {
  const char* pattern;
  std::string subject;
  const char* states;
};

TEST(dfa_test, state_dumps_show_contexts_constraints_and_acceptance) {
  const StateDumpRow rows[] = {
      // ^a: position 1 may be used only after a newline (0xcf); the initial state counts as
      // following one, other states only where they were entered by a newline.
      {"^a", "ba\na", "0 nl: 1/cf\n1 accept=7: 3/ff 1/cf\n2: 1/cf\n"},
      // a\>: the end position needs a word byte before and none after (0xf4); the state
      // accepts before a newline or another non-word byte.
      {"a\\>", "ab a", "0: 0/ff\n1 word accept=5: 3/f4 0/ff\n"},
      {"(a)\\1", "xa", "0: 0/ff\n1 accept=7 backref: 3/ff 1/ff 0/ff\n"},
  };
  for (const StateDumpRow& r : rows) {
    SCOPED_TRACE(r.pattern);
    dfa_set_syntax(DEFAULT);
    Dfa d;
    ASSERT_TRUE(dfa_compile(r.pattern, strlen(r.pattern), &d, true));
    run(&d, r.subject);
    char* text = dfa_dump_states(&d);
    EXPECT_EQ(std::string(text), r.states);
    free(text);
    dfa_free(&d);
  }
}

// With a pattern that needs 2^(k+1) states, the table cache is flushed (and for the larger one
// the state list reset) many times during one scan; the answer must stay right.
TEST(dfa_test, answers_stay_right_across_cache_flushes) {
  for (int k : {12, 15}) {
    SCOPED_TRACE(k);
    std::string pat = "a[ab]{" + std::to_string(k) + "}c";
    dfa_set_syntax(POSIX);
    Dfa d;
    ASSERT_TRUE(dfa_compile(pat.data(), pat.size(), &d, true));
    std::string text;
    uint32_t x = 12345;
    for (int i = 0; i < 60000; i++) {
      x = x * 1103515245 + 12345;
      text += (x >> 16) & 1 ? 'a' : 'b';
    }
    for (char before : {'a', 'b'}) {
      std::string t = text;
      t[t.size() - k - 1] = before;
      t += 'c';
      EXPECT_EQ(run(&d, t), (Answer{before == 'a' ? static_cast<long>(t.size()) : -1, false}));
      EXPECT_LE(d.tables_built, DFA_TABLE_LIMIT);
    }
    EXPECT_GT(d.state_count, 1);
    dfa_free(&d);
  }
}

TEST(dfa_test, patterns_beyond_the_size_budget_are_declined) {
  dfa_set_syntax(POSIX);
  const std::string rows[] = {
      "(a?){30000}",
      "((a{1,100}){1,100}){1,100}",
      std::string(2000, '(') + "a" + std::string(2000, ')'),
  };
  for (const std::string& p : rows) {
    SCOPED_TRACE(p.substr(0, 30));
    Dfa d;
    EXPECT_FALSE(dfa_compile(p.data(), p.size(), &d, true));
  }
}

struct SkipRow {
  const char* pattern;
  const char* pairs;  // "b1b2" per pair, b1* when any second byte will do
};

// The byte every match holds: the smaller set of a concatenation, the union of an
// alternation, nothing from an operand that may be skipped.
TEST(dfa_test, required_bytes_are_held_by_every_match) {
  struct Row {
    const char* pattern;
    int byte;
  };
  const Row rows[] = {{"[a-z]+q[0-9]", 'q'}, {"[0-9]+\\.[0-9]+", '.'}, {"(x|y)z", 'z'},
                      {"ab*c", 'a'},         {"b*c", 'c'},               {"(ab|ac)", 'a'},
                      {"(a)\\1", 'a'},       {"a+", 'a'},                {"^b", 'b'},
                      {"a|b", -1},           {"x*", -1},                 {"(ab)?", -1},
                      {"", -1},              {"[ab]", -1},               {"\\<", -1}};
  dfa_set_syntax(DEFAULT);
  for (const Row& r : rows) {
    Dfa d;
    ASSERT_TRUE(dfa_compile(r.pattern, strlen(r.pattern), &d, true)) << r.pattern;
    EXPECT_EQ(d.required_byte, r.byte) << r.pattern;
    dfa_free(&d);
  }
}

TEST(dfa_test, skip_filters_name_the_byte_pairs_a_match_can_start_with) {
  const SkipRow rows[] = {
      {"eps|the", "ep th"},
      {"abc", "ab"},
      {"[ab]c", "ac bc"},
      {"ab|ac", "ab ac"},
      {"a+b", "ab"},       // after a, another a changes nothing
      {"a*b", "b*"},       // b alone is a match
      {"a.c", "a*"},       // too many second bytes: a alone
      {"x*", ""},          // the initial state accepts
      {"a|b|c|d|e", ""},   // too many first bytes
      {"^ab", ""},         // an initial position with a constraint
      {"x|\\<a", ""},
      {"a\\<b", "ab"},     // constraints further on only narrow what a position takes
      {"ab$", "ab"},
      {"(a)\\1", "a*"},    // a back-reference decides at once
  };
  for (const SkipRow& r : rows) {
    SCOPED_TRACE(r.pattern);
    dfa_set_syntax(DEFAULT);
    Dfa d;
    ASSERT_TRUE(dfa_compile(r.pattern, strlen(r.pattern), &d, true));
    std::string pairs;
    for (int k = 0; k < d.skip_pairs; k++) {
      if (k > 0) pairs += ' ';
      pairs += static_cast<char>(d.skip_first[k]);
      pairs += d.skip_any[k] ? '*' : static_cast<char>(d.skip_second[k]);
    }
    EXPECT_EQ(pairs, r.pairs);
    dfa_free(&d);
  }
}

// Scans that jump between candidates must end where the byte-by-byte scan ends (a count of
// newlines turns the filter off), over subjects that cross the 16-byte blocks of the vector
// scan, with and without newlines inside matches.
TEST(dfa_test, skipping_scans_equal_byte_by_byte_scans) {
  static const char* const atoms[] = {"a", "b", "c",   "ab",  "[ab]", ".",   "\n",
                                      "a\nb", "$", "^", "\\<", "\\>", "\\b", "\\B"};
  static const char* const ops[] = {"", "", "*", "+", "?"};
  std::mt19937 rng(5);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  dfa_set_syntax(DEFAULT);
  int filtered = 0;
  for (int i = 0; i < 2000; i++) {
    std::string p;
    for (int k = 1 + pick(3); k > 0; k--) {
      if (!p.empty() && pick(3) == 0) p += '|';
      p += atoms[pick(14)];
      p += ops[pick(5)];
    }
    Dfa d;
    ASSERT_TRUE(dfa_compile(p.data(), p.size(), &d, true)) << p;
    filtered += d.skip_pairs > 0;
    for (int j = 0; j < 20; j++) {
      std::string t;
      for (int k = pick(50); k > 0; k--) t += pick(8) == 0 ? '\n' : "aabbcxyz"[pick(8)];
      for (bool allow : {true, false}) {
        long count = 0;
        EXPECT_EQ(run(&d, t, allow), run(&d, t, allow, &count))
            << "/" << p << "/ on \"" << t << "\" allow_newline " << allow;
      }
    }
    dfa_free(&d);
  }
  EXPECT_GT(filtered, 500);  // the patterns exercise the filter
}

// ---- Differential test against the backtracking matcher ----------------------------------
// Over the constructs both engines are meant to treat alike (no word operators, no
// back-references, only ^ and $ as anchors) the DFA's yes/no must be the matcher's: for
// subjects without newlines, and for subjects with newlines when the matcher's anchors also
// hold next to them.

struct Generator {
  std::mt19937 rng;
  uint32_t syntax;
  bool folding;   // lower-case letters only, and no case classes
  bool newlines;  // subjects may hold newlines

  int pick(int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); }

  std::string charset() {
    static const char* const sets[] = {"[ab]", "[^a]", "[a-c]", "[]a]", "[^]b]", "[.]", "[a-]",
                                       "[[:alpha:]]", "[[:digit:]a]", "[^[:space:]]",
                                       "[[:upper:]]", "[[:lower:]b]"};
    return sets[pick(folding ? 10 : 12)];
  }

  // Intervals only on single atoms: the matcher keeps interval counters in the program, where
  // backtracking into an earlier iteration of a group does not restore them.
  std::string op(bool interval) {
    switch (pick(interval && (syntax & SYN_INTERVALS) ? 9 : 6)) {
      case 0: case 1: return "*";
      case 2: return "+";
      case 3: return "?";
      case 4: return "**";
      case 5: return "+?";
      case 6: return "{2}";
      case 7: return "{0,2}";
      default: return "{1,}";
    }
  }

  std::string atom() {
    switch (pick(10)) {
      case 0: case 1: case 2: return "a";
      case 3: case 4: return "b";
      case 5: return "c";
      case 6: return ".";
      case 7: return charset();
      case 8: return pick(2) ? "^" : "$";
      default: return folding ? "a" : "B";
    }
  }

  std::string regexp(int depth) {
    if (depth == 0) return atom();
    switch (pick(9)) {
      case 0: return atom();
      case 1: return atom() + op(true);
      case 2: case 3: return regexp(depth - 1) + regexp(depth - 1);
      case 4: return regexp(depth - 1) + "|" + regexp(depth - 1);
      case 5: return "(" + regexp(depth - 1) + ")" + op(false);
      case 6: return "(" + regexp(depth - 1) + ")";
      case 7: return pick(4) ? "(" + regexp(depth - 1) + "|)" : "()";
      default: return pick(3) ? regexp(depth - 1) + atom() + op(true) : "(*" + atom() + ")";
    }
  }

  std::string subject() {
    static const char letters[] = {'a', 'b', 'c', 'A', 'B', 'x', '.', ']', '1', ' '};
    std::string t;
    int n = pick(9);
    for (int i = 0; i < n; i++)
      t += pick(40) == 0 ? '\0' : (newlines && pick(8) == 0) ? '\n' : letters[pick(10)];
    return t;
  }
};

struct DifferentialRow {
  uint32_t syntax;
  bool folding;
  bool newlines;
};

TEST(dfa_test, answers_equal_the_backtracking_matcher) {
  const DifferentialRow rows[] = {
      {SYNTAX_DEFAULT, false, false}, {SYNTAX_POSIX, false, false},
      {SYNTAX_TRADITIONAL, false, false}, {SYNTAX_DEFAULT, true, false},
      {SYNTAX_POSIX, true, false}, {SYNTAX_DEFAULT, false, true},
      {SYNTAX_POSIX, true, true},
  };
  for (const DifferentialRow& row : rows) {
    Generator gen{std::mt19937(row.syntax + row.folding + 2 * row.newlines), row.syntax,
                  row.folding, row.newlines};
    rx_set_syntax(row.syntax);
    dfa_set_syntax(row.syntax);
    for (int i = 0; i < 600; i++) {
      std::string p = gen.regexp(1 + gen.pick(4));
      RxPattern pat{};
      char fastmap[256];
      pat.fastmap = fastmap;
      pat.fold_table = row.folding ? case_fold_table : nullptr;
      if (rx_compile_pattern(p.data(), p.size(), &pat) != nullptr) {
        rx_free_code(&pat);
        continue;
      }
      pat.anchor_at_newlines = row.newlines;
      Dfa d;
      ASSERT_TRUE(dfa_compile(p.data(), p.size(), &d, true)) << p;
      for (int j = 0; j < 40; j++) {
        std::string t = gen.subject();
        int r = rx_search(&pat, t.data(), static_cast<int>(t.size()), 0,
                          static_cast<int>(t.size()), nullptr);
        if (r == -2) continue;  // the matcher gave up (failure-stack limit): no answer to compare
        std::string folded = t;
        if (row.folding)
          for (char& c : folded) c = static_cast<char>(case_fold_table[static_cast<unsigned char>(c)]);
        Answer a = run(&d, folded);
        EXPECT_EQ(a.end >= 0, r >= 0) << "pattern /" << p << "/ subject \"" << t << "\" syntax "
                                      << std::hex << row.syntax << " folding " << row.folding
                                      << " newlines " << row.newlines;
        EXPECT_FALSE(a.backref);
      }
      dfa_free(&d);
      rx_free_code(&pat);
    }
  }
}

// The non-searching DFA's longest match at a start: the first start from which one exists,
// with its end, is the matcher's leftmost-longest match (the span the search front reports
// when the matcher gives up). Patterns without zero-width tokens, subjects without newlines.
TEST(dfa_test, longest_matches_equal_the_matcher_spans) {
  struct Row {
    const char* pattern;
    const char* subject;
    long end;  // from the start of the subject, -1 for none
  };
  const Row rows[] = {
      {"a|ab", "abc", 2}, {"ab|abcd", "abcde", 4}, {"(a|b)*c", "ababcx", 5}, {"x*", "abc", 0},
      {"b", "ab", -1},    {"a*", "aaa", 3},        {"a.b", "a\nbc", 3},    {"(a|ab)(c|bcd)", "abcd", 4},
  };
  dfa_set_syntax(DEFAULT);
  for (const Row& r : rows) {
    Dfa d;
    ASSERT_TRUE(dfa_compile(r.pattern, strlen(r.pattern), &d, false)) << r.pattern;
    const char* e = dfa_longest_at(&d, r.subject, r.subject + strlen(r.subject));
    EXPECT_EQ(e ? e - r.subject : -1, r.end) << r.pattern << " on " << r.subject;
    dfa_free(&d);
  }

  for (uint32_t syntax : {SYNTAX_DEFAULT, SYNTAX_POSIX, SYNTAX_TRADITIONAL}) {
    Generator gen{std::mt19937(syntax + 7), syntax, false, false};
    rx_set_syntax(syntax);
    dfa_set_syntax(syntax);
    for (int i = 0; i < 600; i++) {
      std::string p = gen.regexp(1 + gen.pick(4));
      if (p.find_first_of("^$") != std::string::npos) continue;
      RxPattern pat{};
      char fastmap[256];
      pat.fastmap = fastmap;
      RxSpans spans{};
      if (rx_compile_pattern(p.data(), p.size(), &pat) != nullptr) {
        rx_free_code(&pat);
        continue;
      }
      pat.anchor_at_newlines = 0;
      Dfa d;
      ASSERT_TRUE(dfa_compile(p.data(), p.size(), &d, false)) << p;
      for (int j = 0; j < 40; j++) {
        std::string t = gen.subject();
        const int n = static_cast<int>(t.size());
        int r = rx_search(&pat, t.data(), n, 0, n, &spans);
        ASSERT_NE(r, -2) << p;
        long start = -1, end = -1;
        for (int k = 0; k <= n && start < 0; k++) {
          if (const char* e = dfa_longest_at(&d, t.data() + k, t.data() + n)) {
            start = k;
            end = e - t.data();
          }
        }
        EXPECT_EQ(start, r) << "pattern /" << p << "/ subject \"" << t << "\" syntax " << std::hex
                            << syntax;
        if (r >= 0) {
          EXPECT_EQ(end, spans.ends[0]) << "pattern /" << p << "/ subject \"" << t << "\"";
        }
      }
      dfa_free(&d);
      rx_free_code(&pat);
      free(spans.starts);
      free(spans.ends);
    }
  }
}

// Bracket expressions built from their tricky pieces must take the same bytes in both engines.
TEST(dfa_test, bracket_sets_equal_the_matcher) {
  static const char* const pieces[] = {"a", "b", "z", "-", "]", "[", ":", "^", "\\", "[:alpha:]",
                                       "[:digit:]", "[:x", "\\]", "\\-", "A", "0", ".", "[:",
                                       ":]", "*"};
  std::mt19937 rng(7);
  for (uint32_t syn : {SYNTAX_DEFAULT, SYNTAX_TRADITIONAL, SYNTAX_POSIX}) {
    rx_set_syntax(syn);
    dfa_set_syntax(syn);
    for (int i = 0; i < 20000; i++) {
      std::string p = "[";
      for (int k = 1 + static_cast<int>(rng() % 5); k > 0; k--) p += pieces[rng() % 20];
      p += "]";
      RxPattern pat{};
      char fastmap[256];
      pat.fastmap = fastmap;
      if (rx_compile_pattern(p.data(), p.size(), &pat) != nullptr) {
        rx_free_code(&pat);
        continue;
      }
      Dfa d;
      ASSERT_TRUE(dfa_compile(p.data(), p.size(), &d, true)) << p;
      for (char c : std::string("abz-][:^\\A0.*x5Z\n\0\xc8", 19)) {
        std::string t(1, c);
        int r = rx_search(&pat, t.data(), 1, 0, 1, nullptr);
        EXPECT_EQ(run(&d, t).end >= 0, r >= 0) << "/" << p << "/ byte " << int{c};
      }
      dfa_free(&d);
      rx_free_code(&pat);
    }
  }
}

struct FatalRow {
  const char* pattern;
  uint32_t syntax;
  const char* message;
};

TEST(dfa_test, construction_errors_are_fatal) {
  const FatalRow rows[] = {
      {"a\\", DEFAULT, "fatal: Unfinished \\\\ escape\n$"},
      {"a\\{1", SYN_INTERVALS, "fatal: unfinished repeat count\n$"},
      {"a\\{x\\}", SYN_INTERVALS, "fatal: malformed repeat count\n$"},
      {"a\\{1}", SYN_INTERVALS, "fatal: malformed repeat count\n$"},
      {"[a", DEFAULT, "fatal: Unbalanced \\[\n$"},
      {"[[:alpha:]", DEFAULT, "fatal: Unbalanced \\[\n$"},
      {"(a", DEFAULT, "fatal: Unbalanced \\(\n$"},
      {"a)", SYN_NO_BK_PARENS, "fatal: Unbalanced \\)\n$"},
  };
  for (const FatalRow& r : rows) {
    SCOPED_TRACE(r.pattern);
    dfa_set_syntax(r.syntax);
    Dfa d;
    EXPECT_EXIT(dfa_compile(r.pattern, strlen(r.pattern), &d, true), testing::ExitedWithCode(2),
                r.message);
  }
}

TEST(dfa_test, compiling_without_syntax_is_fatal) {
  // A fresh process, in which no syntax has been given yet.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Dfa d;
  EXPECT_EXIT(dfa_compile("a", 1, &d, true), testing::ExitedWithCode(2),
              "fatal: No syntax specified\n$");
}

}  // namespace
}  // namespace zelk
