// Lexer tests: the token stream of small texts, one token per line, including the mode
// rules for keywords and operators.
#include "frontend/lexer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "frontend/frontend.h"
#include "support/test_env.h"
#include "unit/frontend/capture.h"
#include "values/run_state.h"

namespace zelk {
namespace {

// Runs the lexer by itself over short texts and compares the printed token stream with an expected
// string. tokens() resets the test values, installs the text as the only program source in the
// global source table and collects what dump_tokens prints; check_rows() does this for a whole
// table of texts. The mode flags are globals too, so a test that sets them has to clear them
// before other text is lexed.
std::string tokens(const char* text) {
  init_test_values();
  // srcfiles still points at this array after the return, so it has to be static.
  static SourceEntry src[1];
  src[0] = {SOURCE_TEXT, text};
  srcfiles = src;
  // The index of the last source, not the number of sources: 0 stands for one source.
  source_count = 0;
  return capture(dump_tokens);
}

struct Row {
  const char* text;
  const char* tokens;
};

void check_rows(const Row* rows, size_t n) {
  for (size_t i = 0; i < n; i++) {
    SCOPED_TRACE(rows[i].text);
    EXPECT_EQ(tokens(rows[i].text), rows[i].tokens);
  }
}

// A parenthesis directly after a name makes it FUNC_NAME; with a space between them it stays NAME.
// `1.2.3` splits into 1.2 and 0.3, `1e+x` gives 1 with the digitless exponent swallowed, and
// `0x1A` gives 0 and the name x1A.
TEST(lexer_test, names_calls_and_numbers) {
  const Row rows[] = {
      {"f (x)", "NAME f\n'('\nNAME x\n')'\nNEWLINE\n"},
      {"f(x)", "FUNC_NAME f\n'('\nNAME x\n')'\nNEWLINE\n"},
      {"1.2.3", "NUMBER 1.2\nNUMBER 0.3\nNEWLINE\n"},
      {"1e+x", "NUMBER 1\nNAME x\nNEWLINE\n"},
      {"1e5.5 .5e1 3E-2", "NUMBER 100000\nNUMBER 5\nNUMBER 0.03\nNEWLINE\n"},
      {"0x1A", "NUMBER 0\nNAME x1A\nNEWLINE\n"},
      {"a.b", "NAME a\n'.'\nNAME b\nNEWLINE\n"},
      {"length substr(", "LENGTH length\nBUILTIN substr\n'('\nNEWLINE\n"},
      {"BEGIN getline in", "KEYWORD BEGIN\nKEYWORD getline\nKEYWORD in\nNEWLINE\n"},
      {"func function", "KEYWORD func\nKEYWORD function\nNEWLINE\n"},
      {"_a1 Begin", "NAME _a1\nNAME Begin\nNEWLINE\n"},
  };
  check_rows(rows, sizeof rows / sizeof rows[0]);
}

// `/=` is one ASSIGN token after a name or `$`, but `/` and then `=` after a number, `~` or `&&`.
// After `~` or `&&` the lone `/` is where the parser can begin a regexp such as `/=/`.
TEST(lexer_test, operators_and_divide_assign) {
  const Row rows[] = {
      {"a /= 2", "NAME a\nASSIGN NK_ASSIGN_DIVIDE\nNUMBER 2\nNEWLINE\n"},
      {"1 /= 2", "NUMBER 1\n'/'\nASSIGN NK_ASSIGN\nNUMBER 2\nNEWLINE\n"},
      {"$ /= 2", "'$'\nASSIGN NK_ASSIGN_DIVIDE\nNUMBER 2\nNEWLINE\n"},
      {"a ~ /= 2", "NAME a\nMATCH NK_MATCH\n'/'\nASSIGN NK_ASSIGN\nNUMBER 2\nNEWLINE\n"},
      {"a && /=", "NAME a\nAND NK_AND\n'/'\nASSIGN NK_ASSIGN\nNEWLINE\n"},
      {"a !~ b != c", "NAME a\nMATCH NK_NO_MATCH\nNAME b\nCOMPARE NK_NOT_EQUAL\nNAME c\nNEWLINE\n"},
      {"< <= > >= >> == =",
       "'<'\nCOMPARE NK_LESS_EQUAL\n'>'\nCOMPARE NK_GREATER_EQUAL\nAPPEND NK_REDIRECT_APPEND\n"
       "COMPARE NK_EQUAL\nASSIGN NK_ASSIGN\nNEWLINE\n"},
      {"++ -- += -= *= %= ^= **= ** ^",
       "INCREMENT\nDECREMENT\nASSIGN NK_ASSIGN_ADD\nASSIGN NK_ASSIGN_SUBTRACT\n"
       "ASSIGN NK_ASSIGN_MULTIPLY\nASSIGN NK_ASSIGN_MODULO\nASSIGN NK_ASSIGN_POWER\n"
       "ASSIGN NK_ASSIGN_POWER\n'^'\n'^'\nNEWLINE\n"},
      {"a & b | c", "NAME a\n'&'\nNAME b\n'|'\nNAME c\nNEWLINE\n"},
  };
  check_rows(rows, sizeof rows / sizeof rows[0]);
}

// The lexer puts a NEWLINE before each `}` and at the end of these texts, so `}}` gives five
// tokens. A line break is dropped after `&&`, `||`, `?` and `:`, but kept after a comma.
TEST(lexer_test, newlines_braces_and_comments) {
  const Row rows[] = {
      {"{ x }", "'{'\nNAME x\nNEWLINE\n'}'\nNEWLINE\n"},
      {"}}", "NEWLINE\n'}'\nNEWLINE\n'}'\nNEWLINE\n"},
      {"a &&\n\n# c\n  b", "NAME a\nAND NK_AND\nNAME b\nNEWLINE\n"},
      {"a ||\tb ?\n c :\n d", "NAME a\nOR NK_OR\nNAME b\n'?'\nNAME c\n':'\nNAME d\nNEWLINE\n"},
      {"a, # c\nb", "NAME a\n','\nNEWLINE\nNAME b\nNEWLINE\n"},
      {"a \\\n b", "NAME a\nNAME b\nNEWLINE\n"},
      {"extproc x y\na", "NEWLINE\nNAME a\nNEWLINE\n"},
      {"a =extproc b c\nd", "NAME a\nASSIGN NK_ASSIGN\nNEWLINE\nNAME d\nNEWLINE\n"},
      {"", "NEWLINE\n"},
  };
  check_rows(rows, sizeof rows / sizeof rows[0]);
}

// The dump escapes strings again byte by byte: `\351` stays one byte, while the é typed in the
// source is two, 303 and 251 in octal.
TEST(lexer_test, strings) {
  const Row rows[] = {
      {"\"a\\\"b\"", "STRING \"a\\\"b\"\n"},
      {"\"a\\\nb\"", "STRING \"ab\"\n"},
      {"\"\\n\\t\\\\\"", "STRING \"\\n\\t\\\\\"\n"},
      {"\"\\351\" \"é\"", "STRING \"\\351\"\nSTRING \"\\303\\251\"\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(tokens(r.text), std::string(r.tokens) + "NEWLINE\n");
  }
}

TEST(lexer_test, mode_rules_for_keywords_and_power) {
  struct ModeRow {
    int traditional;
    int posix;
    const char* text;
    const char* tokens;
  };
  const ModeRow rows[] = {
      {0, 0, "gensub nextfile func", "BUILTIN gensub\nKEYWORD nextfile\nKEYWORD func\nNEWLINE\n"},
      {1, 0, "gensub nextfile func systime(",
       "NAME gensub\nNAME nextfile\nKEYWORD func\nFUNC_NAME systime\n'('\nNEWLINE\n"},
      {1, 1, "func fflush **", "NAME func\nBUILTIN fflush\n'*'\n'*'\nNEWLINE\n"},
      {1, 1, "x **= 2", "NAME x\n'*'\nASSIGN NK_ASSIGN_MULTIPLY\nNUMBER 2\nNEWLINE\n"},
  };
  for (const ModeRow& r : rows) {
    SCOPED_TRACE(r.text);
    flag_traditional = r.traditional;
    flag_posix = r.posix;
    std::string got = tokens(r.text);
    // The stream is already in `got`, so the flags are cleared before the comparison and cannot
    // leak into later rows or tests.
    flag_traditional = flag_posix = 0;
    EXPECT_EQ(got, r.tokens);
  }
}

TEST(lexer_test, keyword_table_sorted_and_searchable) {
  // Strictly less, so a duplicate name fails as well as a wrong order.
  for (int i = 1; i < keyword_count; i++)
    EXPECT_LT(strcmp(keyword_table[i - 1].name, keyword_table[i].name), 0) << i;
  for (int i = 0; i < keyword_count; i++) EXPECT_EQ(find_keyword(keyword_table[i].name), i);
  // One letter short of `length`, and below it one letter past `while`: sharing a prefix must not
  // count as a match.
  EXPECT_EQ(find_keyword("lengt"), -1);
  EXPECT_EQ(find_keyword("whilex"), -1);
  EXPECT_EQ(find_keyword("A"), -1);
}

TEST(lexer_test, token_buffer_grows_for_long_tokens) {
  std::string text = "\"" + std::string(1000, 'x') + "\"";
  EXPECT_EQ(tokens(text.c_str()), "STRING \"" + std::string(1000, 'x') + "\"\nNEWLINE\n");
}

}  // namespace
}  // namespace zelk
