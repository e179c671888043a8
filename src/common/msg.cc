// The one routine that prints diagnostics, and its entry points. Standard output is flushed
// before each message and standard error after it, so the two streams stay in order.
#include "common/msg.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace zelk {

const char* program_name = "zelk";
int current_source_line;
const char* current_source_file;
// Zero-initialised as a static object, so both hooks start out null and a message issued before
// start-up installs them prints without flushing or context.
MessageHooks message_hooks;

// Walks `ap` once and leaves va_start and va_end to the caller. The 0 in the format attribute says
// the arguments arrive as a va_list, so only the format string is checked.
[[gnu::format(printf, 2, 0)]] static void report(const char* level, const char* format,
                                                 va_list ap) {
  if (message_hooks.flush != nullptr) message_hooks.flush(stdout);
  fprintf(stderr, "%s: ", program_name);
  if (current_source_line != 0) {
    if (current_source_file != nullptr)
      fprintf(stderr, "%s:", current_source_file);
    else
      fputs("cmd. line:", stderr);
    fprintf(stderr, "%d: ", current_source_line);
  }
  if (message_hooks.context != nullptr) message_hooks.context(stderr);
  // Kept apart from `format`, so the level brings its own colon and space, and an empty one adds
  // nothing.
  fputs(level, stderr);
  vfprintf(stderr, format, ap);
  fputc('\n', stderr);
  if (message_hooks.flush != nullptr) message_hooks.flush(stderr);
}

void report_plain(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  report("", format, ap);
  va_end(ap);
}

void warning(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  report("warning: ", format, ap);
  va_end(ap);
}

void error(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  report("error: ", format, ap);
  va_end(ap);
}

void report_fatal(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  report("fatal: ", format, ap);
  va_end(ap);
}

void fatal(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  report("fatal: ", format, ap);
  va_end(ap);
  // exit rather than abort: atexit handlers run and open stdio streams are flushed.
  exit(2);
}

}  // namespace zelk
