// Program reader tests: program files longer than one read (64 KiB) must lex and count lines
// as if they were read in one piece, wherever a chunk boundary falls.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "common/msg.h"
#include "frontend/frontend.h"
#include "frontend/symtab.h"
#include "regex/re.h"
#include "support/test_env.h"
#include "unit/frontend/capture.h"
#include "values/run_state.h"

namespace zelk {
namespace {

// A program file in the temporary directory, removed again by the destructor.
struct ProgramFile {
  std::string path;
  explicit ProgramFile(const std::string& text) {
    static int made;
    path = testing::TempDir() + "zelk_source_test_" + std::to_string(getpid()) + "_" +
           std::to_string(++made) + ".awk";
    FILE* f = fopen(path.c_str(), "w");
    EXPECT_NE(f, nullptr);
    if (f == nullptr) return;
    EXPECT_EQ(fwrite(text.data(), 1, text.size(), f), text.size());
    fclose(f);
  }
  ~ProgramFile() { remove(path.c_str()); }
};

SourceEntry test_source[1];

void use_program_file(const ProgramFile& file) {
  init_test_values();
  regexp_syntax_setup();
  clear_symbol_table();
  test_source[0] = {SOURCE_FILE, file.path.c_str()};
  srcfiles = test_source;
  source_count = 0;
}

std::string file_tokens(const std::string& text) {
  ProgramFile file(text);
  use_program_file(file);
  return capture(dump_tokens);
}

const char line[] = "  n += 12345; s = s \"ab\"  # c\n";
const size_t line_size = sizeof line - 1;

TEST(source_test, tokens_across_read_boundaries) {
  const char line_tokens[] =
      "NAME n\nASSIGN NK_ASSIGN_ADD\nNUMBER 12345\n';'\nNAME s\nASSIGN NK_ASSIGN\nNAME s\n"
      "STRING \"ab\"\nNEWLINE\n";
  const size_t count = 70000 / line_size;
  // A comment line of every length in front moves the boundary across every byte of a line.
  for (size_t shift = 0; shift < line_size; shift++) {
    SCOPED_TRACE(shift);
    std::string text = "#" + std::string(shift, 'x') + "\n";
    std::string expected = "NEWLINE\n";
    for (size_t i = 0; i < count; i++) {
      text += line;
      expected += line_tokens;
    }
    EXPECT_EQ(file_tokens(text), expected);
  }
  // A string far longer than the carried line tail, straddling the boundary.
  std::string long_string = "\"" + std::string(5000, 'q') + "\"";
  EXPECT_EQ(file_tokens("#" + std::string(65000, 'x') + "\n" + long_string + "\n"),
            "NEWLINE\nSTRING " + long_string + "\nNEWLINE\n");
}

TEST(source_test, lines_counted_across_read_boundaries) {
  const char statement_line[] = "  n += 12345; s = s \"ab\"\n";
  std::string text = "BEGIN {\n";
  for (int i = 0; i < 3000; i++) text += statement_line;
  ProgramFile file(text + "}\n");
  use_program_file(file);
  parse();
  ASSERT_NE(begin_block, nullptr);
  Node* last = begin_block->right();
  while (last->right() != nullptr) last = last->right();
  EXPECT_EQ(last->left()->source_line(), 3001);

  // The bad line starts six bytes before the boundary: its head comes from the carried tail.
  text = "BEGIN {\n";
  while (text.size() < 65000) text += statement_line;
  text += "#" + std::string(65530 - text.size() - 2, 'x') + "\n";
  ASSERT_EQ(text.size(), 65530u);
  ProgramFile bad_file(text + "  n = 1 +* 2\n}\n");
  const std::string where = "zelk: " + bad_file.path + ":2603: ";
  EXPECT_EXIT(
      {
        use_program_file(bad_file);
        program_name = "zelk";
        parse();
      },
      testing::ExitedWithCode(2),
      testing::Eq(where + "  n = 1 +* 2\n" + where + "         ^ parse error\n"));
}

}  // namespace
}  // namespace zelk
