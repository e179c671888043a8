// Exit interception for the fuzz targets (see fuzz_support.h) and their shared start-up.
#include "fuzz_support.h"

#include <sanitizer/common_interface_defs.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "common/msg.h"
#include "driver/startup.h"
#include "frontend/symtab.h"
#include "regex/re.h"
#include "values/convert.h"
#include "values/node.h"
#include "values/run_state.h"

namespace zelk_fuzz {

// Written by the exit and fatal wrappers just before they jump, and left alone by a guarded call
// that returns normally, so it is meaningful only after run_guarded gave false.
Ending last_ending;
std::jmp_buf* guard;

// May be called again for each input: the value set-up runs once, while the regexp syntax is
// redone every time, so a target sets its mode flags first.
void init_engines(bool specials) {
  static bool values_done = false;
  if (!values_done) {
    values_done = true;
    zelk::init_empty_value();
    zelk::install_message_hooks();
    zelk::Node* fmt = zelk::make_str_node("%.6g", 4, 0);
    // Both formats share one table entry and its text.
    zelk::convfmt_index = zelk::ofmt_index = zelk::fmt_index(fmt);
    zelk::convfmt_text = zelk::ofmt_text = zelk::fmt_list[zelk::convfmt_index]->stptr();
    zelk::program_name = "zelk";
  }
  zelk::regexp_syntax_setup();
  if (specials) {
    zelk::clear_symbol_table();
    zelk::init_special_variables();
  }
}

void fail(const char* what, const char* detail) {
  // Room for the longest fatal message: 19 bytes of prefix, 22 of "unexpected fatal error", 2 of
  // separator and 1023 of message make 1066.
  char text[1200];
  snprintf(text, sizeof text, "fuzz check failed: %s%s%s", what, detail[0] != '\0' ? ": " : "",
           detail);
  // The sanitizer's report descriptor stays open when the fuzzer closes standard error.
  __sanitizer_report_error_summary(text);
  abort();
}

void check(bool cond, const char* what) {
  if (!cond) fail(what, "");
}

void expect_no_fatal(bool done) {
  if (!done) fail("unexpected fatal error", last_ending.message);
}

}  // namespace zelk_fuzz

using zelk_fuzz::guard;
using zelk_fuzz::last_ending;

extern "C" {

[[noreturn]] void __real_exit(int status);

[[noreturn]] void __wrap_exit(int status) {
  if (guard != nullptr) {
    last_ending.by_fatal = false;
    last_ending.status = status;
    // Null tells a plain exit from a fatal error; targets test it before comparing the format.
    last_ending.format = nullptr;
    last_ending.message[0] = '\0';
    std::longjmp(*guard, 1);
  }
  __real_exit(status);
}

// zelk::fatal(const char*, ...)
[[noreturn]] void __wrap__ZN4zelk5fatalEPKcz(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  // Formatted before the jump, while the frames the arguments may point into still exist.
  vsnprintf(last_ending.message, sizeof last_ending.message, format, ap);
  va_end(ap);
  if (guard != nullptr) {
    last_ending.by_fatal = true;
    last_ending.status = 2;
    // The unexpanded format lets a target recognise an expected error whatever its arguments were.
    last_ending.format = format;
    std::longjmp(*guard, 1);
  }
  fflush(stdout);
  fprintf(stderr, "%s: fatal: %s\n", zelk::program_name, last_ending.message);
  __real_exit(2);
}

// zelk::cant_happen(int, const char*)
[[noreturn]] void __wrap__ZN4zelk11cant_happenEiPKc(int line, const char* file) {
  char where[300];
  snprintf(where, sizeof where, "line %d, file: %s", line, file);
  zelk_fuzz::fail("internal error", where);
}

}  // extern "C"
