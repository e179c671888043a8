// Shared pieces of the fuzz targets: running an engine so that the process exit of a fatal
// error or a syntax error comes back to the target instead of ending the fuzzer, and the
// start-up the engines rely on.
//
// The targets are linked with --wrap for exit, fatal and cant_happen. While a guarded call
// runs, exit and fatal return to the guard by longjmp (no message is printed for fatal; the
// text is kept for the target to inspect). cant_happen always aborts: an internal error is
// a fault, never an expected outcome. Outside a guarded call every wrapper behaves as the
// real routine.
#ifndef ZELK_TESTS_FUZZ_FUZZ_SUPPORT_H_
#define ZELK_TESTS_FUZZ_FUZZ_SUPPORT_H_

#include <csetjmp>
#include <cstddef>

namespace zelk_fuzz {

// Why the last guarded call ended early.
struct Ending {
  bool by_fatal;       // fatal (else a plain exit)
  int status;          // exit status
  const char* format;  // format text handed to fatal, or null
  char message[1024];  // the formatted fatal message (cut to fit)
};
extern Ending last_ending;

// Armed while a guarded call runs.
extern std::jmp_buf* guard;

// Runs f(); returns true when it returned, false when it ended through exit or fatal.
// Frames between the guard and the exit are abandoned without running destructors, so the
// callee must not rely on them; memory they held is lost (the engines under test keep their
// trees and cells for the whole run anyway).
template <class F>
bool run_guarded(F&& f) {
  std::jmp_buf here;
  std::jmp_buf* volatile saved = guard;
  if (setjmp(here) != 0) {
    guard = saved;
    return false;
  }
  guard = &here;
  f();
  guard = saved;
  return true;
}

// Start-up shared by the targets: empty_value, the CONVFMT/OFMT table, the program name, the
// regex syntax and (with `specials`) the special variables in a fresh symbol table.
void init_engines(bool specials);

// Report a fault through the sanitizer's report channel (it survives -close_fd_mask) and
// abort: `fail` always, `check` when `cond` is false, `expect_no_fatal` when a guarded call
// ended through exit or fatal (the message is shown).
[[noreturn]] void fail(const char* what, const char* detail);
void check(bool cond, const char* what);
void expect_no_fatal(bool done);

}  // namespace zelk_fuzz

#endif  // ZELK_TESTS_FUZZ_FUZZ_SUPPORT_H_
