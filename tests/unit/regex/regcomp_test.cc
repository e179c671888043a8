// Compiler tests: program listings per pattern and syntax set, and every error message.
#include "regex/regex.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "regex/re.h"
#include "unit/regex/syntax_sets.h"

namespace zelk {
namespace {


// One compiled pattern; the process-wide syntax word is set to `syntax` as well.
struct Compiled {
  // Starts zeroed, with no code buffer; compiling sets one up and the destructor gives it back.
  RxPattern pat{};
  // Null after a successful compile, otherwise the message text. The tests check it before they
  // look at the program.
  const char* error = nullptr;

  // Compiles in the constructor, so a test holds either a finished program or an error. The length
  // is passed explicitly, so the text needs no terminator. The syntax word is not restored
  // afterwards; a later Compiled simply sets its own.
  Compiled(const std::string& text, uint32_t syntax, const unsigned char* fold = nullptr) {
    // Must come before the compile call, which has no syntax argument and takes the rules from
    // this process-wide word.
    rx_set_syntax(syntax);
    // Has to be in place before compiling, because folding changes the bytes written into the
    // program: with case_fold_table, "A" is stored as "a". Null means no folding.
    pat.fold_table = fold;
    error = rx_compile_pattern(text.data(), text.size(), &pat);
  }
  // Runs after failed compiles too, so error tests need no cleanup of their own.
  ~Compiled() { rx_free_code(&pat); }

  std::string dump() const {
    // The listing is a heap string owned by the caller. It is copied into a std::string first, so
    // the buffer can be freed before returning.
    char* t = rx_dump_code(&pat);
    std::string r(t);
    free(t);
    return r;
  }
};

// One pattern under one syntax set, with the exact listing it must produce. The pattern passes
// through a C string, so it cannot contain a zero byte.
struct DumpRow {
  const char* pattern;
  uint32_t syntax;
  // One line per instruction, starting with its byte offset; "->" gives the absolute offset of a
  // jump target. An empty string means an empty program.
  const char* code;
};

// Offsets in the listings follow from instruction sizes: a literal takes 2 bytes plus its text, a
// plain jump or a group mark 3, a counter instruction 5, an anchor 1. For "ab*" that puts literal
// "a" at 0, the branch at 3, literal "b" at 6, loop_back at 9 and the end at 12, which is where
// the branch leads. A change to any instruction's size therefore shifts the numbers in many rows.
TEST(regcomp_test, program_shapes) {
  // The number after set is its bitmap length, cut after the highest member: "a" is byte 97, and
  // 97 / 8 = 12, so 13 bytes are kept. In a counted loop, counted_branch holds the minimum and
  // counted_goto the maximum less one, since the first pass needs no jump back: a{2,3} gives 2 and
  // 2, a{2} gives 2 and 1, and an open a{2,} uses 32767 - 1 = 32766. With a maximum of 1 there is
  // no counted_goto at all, and a{0} just jumps over its body.
  const DumpRow rows[] = {
      // Literal packing: a byte before an operator stands alone.
      {"abc", DEF, "0: literal \"abc\"\n"},
      {"ab*", DEF,
       "0: literal \"a\"\n3: branch ->12\n6: literal \"b\"\n9: loop_back ->3\n"},
      // Repetition shapes.
      {"a+b", DEF,
       "0: skip_first ->6\n3: branch ->12\n6: literal \"a\"\n9: loop_back ->3\n"
       "12: literal \"b\"\n"},
      {"a?b", DEF, "0: branch ->6\n3: literal \"a\"\n6: literal \"b\"\n"},
      {"a**", DEF, "0: branch ->9\n3: literal \"a\"\n6: loop_back ->0\n"},
      {"a+?", DEF, "0: branch ->9\n3: literal \"a\"\n6: loop_back ->0\n"},
      {"a?+", DEF, "0: branch ->9\n3: literal \"a\"\n6: loop_back ->0\n"},
      // .* before a newline: a branch that keeps the position and a jump back to the dot.
      {"x.*\ny", DEF & ~SYN_DOT_NEWLINE,
       "0: literal \"x\"\n3: branch_keep_pos ->10\n6: any_byte\n7: goto ->6\n"
       "10: literal \"\\ny\"\n"},
      {"x.*\ny", DEF,
       "0: literal \"x\"\n3: branch ->10\n6: any_byte\n7: loop_back ->3\n"
       "10: literal \"\\ny\"\n"},
      // Alternation chains.
      {"a|b|c", DEF,
       "0: branch ->9\n3: literal \"a\"\n6: goto_past_alt ->15\n9: branch ->18\n"
       "12: literal \"b\"\n15: goto_past_alt ->21\n18: literal \"c\"\n"},
      {"(a|b)", DEF,
       "0: group_open 1 0\n3: branch ->12\n6: literal \"a\"\n9: goto_past_alt ->15\n"
       "12: literal \"b\"\n15: push_placeholder\n16: group_close 1 0\n"},
      // A lone ) after an alternative still settles the pending jump.
      {"a|b)", DEF,
       "0: branch ->9\n3: literal \"a\"\n6: goto_past_alt ->16\n9: literal \"b\"\n"
       "12: push_placeholder\n13: literal \")\"\n"},
      {"a\\|b", 0,
       "0: branch ->9\n3: literal \"a\"\n6: goto_past_alt ->12\n9: literal \"b\"\n"},
      {"a\nb", SYN_NEWLINE_ALT,
       "0: branch ->9\n3: literal \"a\"\n6: goto_past_alt ->12\n9: literal \"b\"\n"},
      {"a|b", DEF | SYN_LIMITED_OPS, "0: literal \"a|b\"\n"},
      // Groups, inner counts, repetition of a whole group.
      {"((a)(b))", DEF,
       "0: group_open 1 2\n3: group_open 2 0\n6: literal \"a\"\n9: group_close 2 0\n"
       "12: group_open 3 0\n15: literal \"b\"\n18: group_close 3 0\n21: group_close 1 2\n"},
      {"(ab)*", DEF,
       "0: branch ->16\n3: group_open 1 0\n6: literal \"ab\"\n10: group_close 1 0\n"
       "13: loop_back ->0\n"},
      {"\\(a\\)\\1", 0,
       "0: group_open 1 0\n3: literal \"a\"\n6: group_close 1 0\n9: backref 1\n"},
      // A back-reference to an open group is the digit itself.
      {"(a\\1)", DEF, "0: group_open 1 0\n3: literal \"a1\"\n7: group_close 1 0\n"},
      {"(a)\\1", TRAD, "0: group_open 1 0\n3: literal \"a\"\n6: group_close 1 0\n"
                       "9: literal \"1\"\n"},
      // Leading operators: ignored in default and POSIX, literal in traditional.
      {"*a", DEF, "0: literal \"a\"\n"},
      {"(*a)", POSIX, "0: group_open 1 0\n3: literal \"a\"\n6: group_close 1 0\n"},
      {"a|*b", DEF,
       "0: branch ->9\n3: literal \"a\"\n6: goto_past_alt ->12\n9: literal \"b\"\n"},
      {"*a", TRAD, "0: literal \"*a\"\n"},
      {"(*a)", TRAD, "0: group_open 1 0\n3: literal \"*a\"\n7: group_close 1 0\n"},
      {"^*", DEF, "0: line_start\n"},
      // Anchors: everywhere in default, only at the ends or next to ( | in traditional.
      {"a^b$c", DEF,
       "0: literal \"a\"\n3: line_start\n4: literal \"b\"\n7: line_end\n8: literal \"c\"\n"},
      {"a^b$c", TRAD, "0: literal \"a^b$c\"\n"},
      {"^a$", TRAD, "0: line_start\n1: literal \"a\"\n4: line_end\n"},
      {"(^a$)|^b", TRAD,
       "0: branch ->17\n3: group_open 1 0\n6: line_start\n7: literal \"a\"\n10: line_end\n"
       "11: group_close 1 0\n14: goto_past_alt ->21\n17: line_start\n18: literal \"b\"\n"},
      // Unmatched ) is ordinary in all three sets.
      {"a)", DEF, "0: literal \"a)\"\n"},
      {"a)", TRAD, "0: literal \"a)\"\n"},
      {"a)", POSIX, "0: literal \"a)\"\n"},
      // Bracket expressions.
      {"[]a]", DEF, "0: set 13 [\\]a]\n"},
      {"[^]a]", DEF, "0: not_set 13 [\\]a]\n"},
      {"[a-]", DEF, "0: set 13 [\\-a]\n"},
      {"[--/]", DEF, "0: set 6 [\\--/]\n"},
      {"[[:alph]", DEF, "0: set 15 [:[ahlp]\n"},
      {"[[:digit:][:space:]]", DEF, "0: set 8 [\\x09-\\x0d 0-9]\n"},
      {"[[:upper:]x]", DEF, "0: set 16 [A-Zx]\n"},
      {"[[:alpha:]]", TRAD, "0: set 15 [:[ahlp]\n17: literal \"]\"\n"},
      {"[\\]]", DEF, "0: set 12 [\\]]\n"},
      {"[\\]]", DEF & ~SYN_BACKSLASH_IN_LISTS, "0: set 12 [\\\\]\n14: literal \"]\"\n"},
      {"[^a]", DEF | SYN_HAT_LISTS_NOT_NEWLINE, "0: not_set 13 [\\na]\n"},
      {"[z-a]", DEF & ~SYN_NO_EMPTY_RANGES, "0: set 0 []\n"},
      // Intervals: literal text without SYN_INTERVALS, counters with it.
      {"a{2}", DEF, "0: literal \"a{2}\"\n"},
      {"a{2,3}", DEF_IV,
       "0: set_counter @18 =2\n5: set_counter @10 =2\n10: counted_branch ->23 #2\n"
       "15: literal \"a\"\n18: counted_goto ->10 #2\n"},
      {"a{1}b", DEF_IV,
       "0: set_counter @5 =1\n5: counted_branch ->13 #1\n10: literal \"a\"\n"
       "13: literal \"b\"\n"},
      {"a{0}", DEF_IV, "0: goto ->6\n3: literal \"a\"\n"},
      {"a{2,}", POSIX,
       "0: set_counter @18 =32766\n5: set_counter @10 =2\n10: counted_branch ->23 #2\n"
       "15: literal \"a\"\n18: counted_goto ->10 #32766\n"},
      {"a{,3}", DEF_IV, "0: literal \"a{,3}\"\n"},
      {"a{3,2}", DEF_IV, "0: literal \"a{3,2}\"\n"},
      {"a{1,32768}", DEF_IV, "0: literal \"a{1,32768}\"\n"},
      {"a{99999999999}", DEF_IV, "0: literal \"a{99999999999}\"\n"},
      {"a{2", DEF_IV, "0: literal \"a{2\"\n"},
      {"a{", DEF_IV, "0: literal \"a{\"\n"},
      {"{2}a", DEF_IV,
       "0: set_counter @15 =1\n5: set_counter @10 =2\n10: counted_branch ->20 #2\n"
       "15: counted_goto ->10 #1\n20: literal \"a\"\n"},
      {"{2}a", TRAD | SYN_INTERVALS, "0: literal \"{2}a\"\n"},
      {"a\\{2\\}", SYN_INTERVALS,
       "0: set_counter @18 =1\n5: set_counter @10 =2\n10: counted_branch ->23 #2\n"
       "15: literal \"a\"\n18: counted_goto ->10 #1\n"},
      {"\\{", SYN_INTERVALS, "0: literal \"{\"\n"},
      {"(ab){2}", DEF_IV,
       "0: set_counter @25 =1\n5: set_counter @10 =2\n10: counted_branch ->30 #2\n"
       "15: group_open 1 0\n18: literal \"ab\"\n22: group_close 1 0\n"
       "25: counted_goto ->10 #1\n"},
      // Word operators: on in default, the plain letters in traditional and POSIX.
      {"\\w+\\<\\>\\b\\B\\`\\'", DEF,
       "0: skip_first ->6\n3: branch ->10\n6: word_byte\n7: loop_back ->3\n10: word_start\n"
       "11: word_end\n12: word_edge\n13: not_word_edge\n14: text_start\n15: text_end\n"},
      {"\\w\\<\\y", TRAD, "0: literal \"w<y\"\n"},
      {"\\w\\b", POSIX, "0: literal \"wb\"\n"},
      // Other escapes stand for the byte itself.
      {"\\.\\*\\[", DEF, "0: literal \".*[\"\n"},
      {"a\\+", SYN_BK_PLUS_QM,
       "0: skip_first ->6\n3: branch ->12\n6: literal \"a\"\n9: loop_back ->3\n"},
      {"a+", SYN_BK_PLUS_QM, "0: literal \"a+\"\n"},
      {"a\\+", DEF, "0: literal \"a+\"\n"},
      // Matching stops at the first success.
      {"ab", DEF | SYN_STOP_AT_FIRST, "0: literal \"ab\"\n4: accept\n"},
      {"", DEF, ""},
  };
  for (const DumpRow& r : rows) {
    SCOPED_TRACE(r.pattern);
    Compiled c(r.pattern, r.syntax);
    // Leaves the test at the first pattern that fails to compile, as there is no complete program
    // to list. The message is streamed only on failure, when the pointer is not null.
    ASSERT_EQ(c.error, nullptr) << c.error;
    // The whole text is compared, so spacing and the final newline count as well.
    EXPECT_EQ(c.dump(), r.code);
  }
}

TEST(regcomp_test, fold_table_applies_to_literals_and_ranges) {
  Compiled c("Ab[B-D]\\Q", DEF, case_fold_table);
  ASSERT_EQ(c.error, nullptr);
  // Folding also reaches the escaped \Q, stored as "q", and turns the range B-D into b-d. The set
  // begins at 4 and takes 2 + 13 bytes, which puts the last literal at 19.
  EXPECT_EQ(c.dump(), "0: literal \"ab\"\n4: set 13 [b-d]\n19: literal \"q\"\n");
  Compiled classes("[[:upper:]][[:lower:]]", DEF, case_fold_table);
  // Unlike a range, a case class under folding takes in both cases, so upper and lower give the
  // same set. Its highest member "z" is 122, hence 122 / 8 + 1 = 16 bitmap bytes.
  EXPECT_EQ(classes.dump(), "0: set 16 [A-Za-z]\n18: set 16 [A-Za-z]\n");
}

TEST(regcomp_test, literals_split_at_255_bytes) {
  Compiled c(std::string(300, 'x'), DEF);
  ASSERT_EQ(c.error, nullptr);
  // A literal's length is held in one byte, so 300 bytes need two instructions: 2 + 255 for the
  // first and 2 + 45 for the rest, 304 in total.
  EXPECT_EQ(c.pat.code_used, 2u + 255 + 2 + 45);
  EXPECT_EQ(c.pat.code[0], OP_LITERAL);
  EXPECT_EQ(c.pat.code[1], 255);
  // The second literal starts right after the first one's 257 bytes, at offset 257, with its
  // length at 258.
  EXPECT_EQ(c.pat.code[257], OP_LITERAL);
  EXPECT_EQ(c.pat.code[258], 45);
}

struct ErrorRow {
  const char* pattern;
  uint32_t syntax;
  const char* message;
};

// What counts as an error depends on the syntax. With plain braces a malformed interval such as
// a{3,2} falls back to literal text in program_shapes, while the backslashed form a\{2,1\} is
// rejected here. In the same way [z-a] is an error only with SYN_NO_EMPTY_RANGES; without that bit
// it compiles to an empty set.
TEST(regcomp_test, error_messages) {
  const ErrorRow rows[] = {
      {"[[:foo:]]", DEF, "Invalid character class name"},
      {"a\\", DEF, "Trailing backslash"},
      {"[a\\", DEF, "Trailing backslash"},
      {"a*\\", DEF | SYN_BK_PLUS_QM, "Trailing backslash"},
      {"\\2(a)", DEF, "Invalid back reference"},
      {"(a)\\2", DEF, "Invalid back reference"},
      {"[a", DEF, "Unmatched [ or [^"},
      {"[", DEF, "Unmatched [ or [^"},
      {"[^", DEF, "Unmatched [ or [^"},
      {"[[:alpha:]", DEF, "Unmatched [ or [^"},
      {"[[:", DEF, "Unmatched [ or [^"},
      {"(a", DEF, "Unmatched ( or \\("},
      {"((a)", TRAD, "Unmatched ( or \\("},
      {"\\(a", 0, "Unmatched ( or \\("},
      {"a\\{2", SYN_INTERVALS, "Unmatched \\{"},
      {"a\\{", SYN_INTERVALS, "Unmatched \\{"},
      {"a\\{2,1\\}", SYN_INTERVALS, "Invalid content of \\{\\}"},
      {"a\\{,2\\}", SYN_INTERVALS, "Invalid content of \\{\\}"},
      {"a\\{2x", SYN_INTERVALS, "Unmatched \\{"},
      {"[z-a]", DEF, "Invalid range end"},
      {"[[:alpha:]-z]", DEF, "Invalid range end"},
      {"[a-z-0]", DEF, "Invalid range end"},
      {"[a-", DEF, "Invalid range end"},
      {"*a", DEF | SYN_CONTEXT_INVALID_OPS, "Invalid preceding regular expression"},
      {"(+a)", DEF | SYN_CONTEXT_INVALID_OPS, "Invalid preceding regular expression"},
      {"{2}", DEF_IV | SYN_CONTEXT_INVALID_OPS, "Invalid preceding regular expression"},
      {"a\\{2\\", SYN_INTERVALS, "Premature end of regular expression"},
      {"a)", DEF & ~SYN_UNMATCHED_RPAREN_ORD, "Unmatched ) or \\)"},
      {"a\\)", 0, "Unmatched ) or \\)"},
  };
  for (const ErrorRow& r : rows) {
    SCOPED_TRACE(r.pattern);
    Compiled c(r.pattern, r.syntax);
    // A pattern that compiles by mistake ends the test here, before its null message is compared.
    ASSERT_NE(c.error, nullptr);
    EXPECT_STREQ(c.error, r.message);
  }
}

TEST(regcomp_test, message_table) {
  // Indexed by error code, so the order must follow the numbering of the codes. A new code needs
  // an entry at its own position, because the loop below runs to RX_ERROR_COUNT and would
  // otherwise read past the array.
  const char* expected[] = {"Success",
                            "No match",
                            "Invalid regular expression",
                            "Invalid collation character",
                            "Invalid character class name",
                            "Trailing backslash",
                            "Invalid back reference",
                            "Unmatched [ or [^",
                            "Unmatched ( or \\(",
                            "Unmatched \\{",
                            "Invalid content of \\{\\}",
                            "Invalid range end",
                            "Memory exhausted",
                            "Invalid preceding regular expression",
                            "Premature end of regular expression",
                            "Regular expression too big",
                            "Unmatched ) or \\)"};
  for (int i = 0; i < RX_ERROR_COUNT; i++) EXPECT_STREQ(rx_error_message(i), expected[i]) << i;
  // One past the last code and a negative code both give null instead of a message.
  EXPECT_EQ(rx_error_message(RX_ERROR_COUNT), nullptr);
  EXPECT_EQ(rx_error_message(-1), nullptr);
}

TEST(regcomp_test, program_size_limit) {
  // 257 program bytes per 255 pattern bytes: 65280 bytes fit, 65536 do not.
  Compiled fits(std::string(65280 / 257 * 255, 'a'), DEF);
  // 65280 / 257 is 254 in whole numbers, so the pattern is 254 full literals, or 64770 bytes, and
  // the program takes 254 * 257 = 65278 bytes.
  EXPECT_EQ(fits.error, nullptr);
  EXPECT_EQ(fits.pat.code_capacity, 65536u);
  Compiled big(std::string(66000, 'a'), DEF);
  // 66000 bytes would need 258 full literals and one of 210 bytes: 66306 + 212 = 66518, over the
  // limit.
  EXPECT_STREQ(big.error, "Regular expression too big");
  // A loop whose body is further away than a 16-bit jump reaches is too big as well.
  Compiled far("(" + std::string(40000, 'a') + ")*", DEF);
  // The body takes about 40300 bytes, well under the size limit, so it is the jump distance that
  // fails: a signed 16-bit offset ends at 32767.
  EXPECT_STREQ(far.error, "Regular expression too big");
  Compiled alt(std::string(33000, 'a') + "|b", DEF);
  // The same bound applies forwards. The branch at the start must skip the first alternative,
  // about 33260 bytes, to reach "b".
  EXPECT_STREQ(alt.error, "Regular expression too big");
}

TEST(regcomp_test, groups_beyond_255_are_counted_without_code) {
  std::string text;
  for (int i = 0; i < 300; i++) text += "(a)";
  Compiled c(text, DEF);
  ASSERT_EQ(c.error, nullptr);
  // The total still includes the groups that got no instructions, whose numbers do not fit the
  // one-byte operand.
  EXPECT_EQ(c.pat.group_count, 300u);
  // 255 groups of 9 bytes, then 45 bare literals (each opening still ends the literal).
  EXPECT_EQ(c.pat.code_used, 255u * 9 + 45 * 3);

  // A group enclosing more than 255 others records a count that stays within 255.
  std::string outer = "(" + text + ")";
  Compiled o(outer, DEF);
  ASSERT_EQ(o.error, nullptr);
  EXPECT_EQ(o.pat.code[0], OP_GROUP_OPEN);
  EXPECT_EQ(o.pat.code[1], 1);
  // The outer group is number 1, so only 254 of the 300 inner groups, numbers 2 to 255, get
  // instructions and are counted here.
  EXPECT_EQ(o.pat.code[2], 254);
}

TEST(regcomp_test, compile_pattern_sets_up_the_pattern) {
  rx_set_syntax(TRAD);
  // Setting the syntax returns the previous word, which lets a caller put it back later.
  EXPECT_EQ(rx_set_syntax(DEF), TRAD);
  RxPattern pat{};
  // These four fields are given values that compiling must replace, so the checks below cannot
  // pass merely because the pattern began zeroed.
  pat.spans_state = RX_SPANS_FIXED;
  pat.no_spans = 1;
  pat.not_at_text_start = 1;
  pat.fastmap_valid = 1;
  EXPECT_EQ(rx_compile_pattern("(a)(b)", 6, &pat), nullptr);
  EXPECT_EQ(pat.spans_state, RX_SPANS_UNALLOCATED);
  EXPECT_EQ(pat.no_spans, 0);
  EXPECT_EQ(pat.anchor_at_newlines, 1);
  EXPECT_EQ(pat.not_at_text_start, 0);
  EXPECT_EQ(pat.fastmap_valid, 0);
  EXPECT_EQ(pat.syntax_bits, DEF);
  EXPECT_EQ(pat.group_count, 2u);
  // Recompiling reuses the buffer.
  unsigned char* code = pat.code;
  // This entry point takes the syntax as an argument and returns an error code, where
  // rx_compile_pattern returns a message or null.
  EXPECT_EQ(rx_compile("x", 1, TRAD, &pat), RX_SUCCESS);
  // The new program is shorter than the old one and overwrites it in place, so the pattern needs
  // no freeing between compiles and is freed once at the end.
  EXPECT_EQ(pat.code, code);
  EXPECT_EQ(pat.group_count, 0u);
  // One literal: opcode, length and the byte "x". Nothing of the earlier program is counted.
  EXPECT_EQ(pat.code_used, 3u);
  EXPECT_EQ(pat.syntax_bits, TRAD);
  rx_free_code(&pat);
}

TEST(regcomp_test, word_operators_follow_the_process_wide_syntax) {
  // The word-operator switch is read from the process-wide word, not the argument.
  rx_set_syntax(TRAD);
  RxPattern pat{};
  ASSERT_EQ(rx_compile("\\<", 2, DEF, &pat), RX_SUCCESS);
  // Although the argument is DEF, the operator is off, and \< becomes a literal "<" of opcode,
  // length and byte.
  EXPECT_EQ(pat.code_used, 3u);
  EXPECT_EQ(pat.code[0], OP_LITERAL);
  rx_set_syntax(DEF);
  // The opposite pairing: the argument is TRAD but the process-wide word is DEF, so \< is an
  // operator and takes a single byte. Callers that want word operators to agree with their syntax
  // must set both, as Compiled does through rx_set_syntax.
  ASSERT_EQ(rx_compile("\\<", 2, TRAD, &pat), RX_SUCCESS);
  EXPECT_EQ(pat.code_used, 1u);
  EXPECT_EQ(pat.code[0], OP_WORD_START);
  rx_free_code(&pat);
}

}  // namespace
}  // namespace zelk
