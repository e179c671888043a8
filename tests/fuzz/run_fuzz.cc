// Fuzz target: whole programs, parsed and then run, BEGIN and END without input. Only programs
// that must end soon and touch nothing outside the process are run: the text may not name
// getline, system, close, fflush, a loop keyword or a function definition, nor contain `|`
// or `>` (so no redirection), nor a number of seven digits or more (so no field width or
// NF that asks for gigabytes). Everything else of the language is fair game: expressions,
// assignments to special variables, fields and NF, arrays, split, sub/gsub/gensub, match,
// sprintf, substr, index, dynamic regexps, exit. Fatal errors (division by zero, bad dynamic
// regexp, scalar used as array, ...) are expected and caught; an internal error or a
// sanitizer report is a fault. Output goes to /dev/null.
//
// A fatal error abandons the interpreter's frames without running their scope objects; the
// excluded constructs (loops and function calls) are the ones whose scopes register state
// that outlives a statement (a running array scan, a call frame), so the next input starts
// clean.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "builtins/print.h"
#include "driver/main.h"
#include "fields/field.h"
#include "frontend/frontend.h"
#include "fuzz_support.h"
#include "interp/interp.h"
#include "interp/variables.h"

namespace {

zelk::SourceEntry source;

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
  std::string text(reinterpret_cast<const char*>(data), size);
  if (memchr(text.data(), '\0', text.size()) != nullptr || !may_run(text)) return 0;
  zelk::flag_traditional = zelk::flag_posix = zelk::flag_lint = 0;
  zelk_fuzz::init_engines(true);
  // A fatal error may have cut an FS or IGNORECASE assignment short; take the fresh values.
  zelk::ignore_case = 0;
  zelk_fuzz::expect_no_fatal(zelk_fuzz::run_guarded([] { zelk::apply_FS(); }));
  source = {zelk::SOURCE_TEXT, text.c_str()};
  zelk::srcfiles = &source;
  zelk::source_count = 0;
  if (!zelk_fuzz::run_guarded([] { zelk::parse(); }) || zelk::error_count != 0) return 0;
  zelk::exiting = 0;
  zelk::exit_status = 0;
  zelk::current_frame = nullptr;
  zelk::loop_depth = 0;
  (void)zelk_fuzz::run_guarded([] {
    if (zelk::begin_block != nullptr) zelk::execute(zelk::begin_block);
    if (zelk::end_block != nullptr) zelk::execute(zelk::end_block);
  });
  fflush(stdout);
  clearerr(stdout);
  return 0;
}
