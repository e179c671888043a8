// Fuzz target: whole programs, parsed and then run: BEGIN, the main rules over a few input
// records, and END. The input is the program text, then optionally a NUL byte and the data the
// main rules read (fed through a pipe); without a NUL the data is a fixed set of records of
// different shapes. Only programs that must end soon and touch nothing outside the process
// are run: the text may not name getline, system, close, fflush, a loop keyword or a function
// definition, nor contain `|` or `>` (so no redirection), nor a number of seven digits or
// more (so no field width or NF that asks for gigabytes). Everything else of the language is
// fair game: expressions, assignments to special variables (RS and FS between records too),
// fields and NF, arrays, split, sub/gsub/gensub, match, sprintf, substr, index, dynamic
// regexps, patterns and ranges, next, nextfile, exit. Fatal errors (division by zero, bad
// dynamic regexp, scalar used as array, ...) are expected and caught; an internal error or a
// sanitizer report is a fault. Output goes to /dev/null.
//
// A fatal error abandons the interpreter's frames without running their scope objects; the
// excluded constructs (loops and function calls) are the ones whose scopes register state
// that outlives a statement (a running array scan, a call frame), so the next input starts
// clean. The input a fatal error left open is closed before the next program runs.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "fields/field.h"
#include "frontend/frontend.h"
#include "fuzz_support.h"
#include "interp/interp.h"
#include "interp/interp_private.h"
#include "io/io.h"
#include "io/output.h"
#include "values/run_state.h"

namespace {

zelk::SourceEntry source;

// Records for a program given without data: blank-separated fields with leading and trailing
// blanks, numbers in several spellings, an empty line and a paragraph break, other separators.
const char default_data[] =
    "a b c\n  lead  trail  \n1 2.5 -3e2 0x1A\n\nx:y::z\n\n\nA,B,,C\tD\nlast line no newline";

// Ends the main input a fatal error interrupted: $0 is rescued from its buffer on closing.
void end_main_input() {
  if (zelk::current_main_input != nullptr) zelk::close_input(zelk::current_main_input);
  zelk::current_main_input = nullptr;
  zelk::main_input_running = false;
}

// The record loop of a run over `data`, fed through a pipe.
void run_main_rules(const std::string& data) {
  int fds[2];
  if (pipe(fds) != 0) zelk_fuzz::fail("pipe", strerror(errno));
  if (!data.empty() && write(fds[1], data.data(), data.size()) != static_cast<ssize_t>(data.size()))
    zelk_fuzz::fail("write to pipe", strerror(errno));
  close(fds[1]);
  zelk::current_main_input = zelk::iop_alloc(fds[0], "fuzz input");
  zelk::main_input_running = true;
  for (;;) {
    zelk::InputBuffer* iop = zelk::current_main_input;
    // nextfile closes the input and leaves none.
    if (iop == nullptr || zelk::read_main_record(iop) != 0) break;
    zelk::Flow f = zelk::execute_rules(zelk::main_rules);
    if (f == zelk::FLOW_EXIT || f == zelk::FLOW_NEXTFILE || zelk::exiting) break;
  }
  end_main_input();
}

bool may_run(const std::string& text) {
  static const char* const banned[] = {"getline", "system", "close", "fflush", "while",
                                       "for",     "do",     "func",  "|",      ">"};
  for (const char* word : banned)
    if (text.find(word) != std::string::npos) return false;
  int digits = 0;
  for (char c : text) {
    digits = zelk::is_digit(static_cast<unsigned char>(c)) ? digits + 1 : 0;
    if (digits >= 7) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  int null_fd = open("/dev/null", O_WRONLY);
  if (null_fd >= 0) dup2(null_fd, STDOUT_FILENO);
  zelk_fuzz::init_engines(true);
  zelk::tokexpand();
  zelk::init_fields();
  zelk::init_output();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  const char* nul = static_cast<const char*>(memchr(bytes, '\0', size));
  std::string text(bytes, nul != nullptr ? static_cast<size_t>(nul - bytes) : size);
  std::string input = nul != nullptr
                          ? std::string(nul + 1, static_cast<size_t>(bytes + size - nul - 1))
                          : std::string(default_data, sizeof default_data - 1);
  if (!may_run(text)) return 0;
  end_main_input();
  zelk::flag_traditional = zelk::flag_posix = zelk::flag_lint = 0;
  zelk_fuzz::init_engines(true);
  // A fatal error may have cut an FS or IGNORECASE assignment short; take the fresh values.
  zelk::ignore_case = 0;
  zelk_fuzz::expect_no_fatal(zelk_fuzz::run_guarded([] { zelk::apply_FS(); }));
  source = {zelk::SOURCE_TEXT, text.c_str()};
  zelk::srcfiles = &source;
  zelk::source_count = 0;
  if (!zelk_fuzz::run_guarded([] { zelk::parse(); }) || zelk::error_count != 0) return 0;
  zelk::Node* blocks[] = {zelk::begin_block, zelk::main_rules, zelk::end_block};
  zelk::prepare_program(blocks, 3, zelk::function_table, zelk::function_count, true);
  zelk::exiting = 0;
  zelk::exit_status = 0;
  zelk::current_frame = nullptr;
  zelk::loop_depth = 0;
  (void)zelk_fuzz::run_guarded([&] {
    if (zelk::begin_block != nullptr) zelk::execute(zelk::begin_block);
    if (!zelk::exiting && zelk::main_rules != nullptr) run_main_rules(input);
    if (zelk::end_block != nullptr) zelk::execute(zelk::end_block);
  });
  fflush(stdout);
  clearerr(stdout);
  return 0;
}
