// The one routine that prints diagnostics, and its entry points. Standard output is flushed
// before each message and standard error after it, so the two streams stay in order.
#include "driver/msg.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "driver/main.h"
#include "interp/variables.h"
#include "io/redirect.h"

namespace zelk {

// Zero means there is no position to show, and report then omits the file too; a null file with a
// nonzero line prints as "cmd. line:".
int current_source_line;
const char* current_source_file;

[[gnu::format(printf, 2, 0)]] static void report(const char* level, const char* format,
                                                 va_list ap) {
  flush_output(stdout, nullptr);
  fprintf(stderr, "%s: ", program_name);
  if (current_source_line != 0) {
    if (current_source_file != nullptr)
      fprintf(stderr, "%s:", current_source_file);
    else
      fputs("cmd. line:", stderr);
    fprintf(stderr, "%d: ", current_source_line);
  }
  if (file_record_number > 0) {
    fputc('(', stderr);
    Node* fname = FILENAME_node != nullptr ? FILENAME_node->left() : nullptr;
    // Prints the name only if its string form is already current, so no number conversion runs in
    // the middle of a message; the precision bounds the read by the stored length.
    if (fname != nullptr && (fname->flags & FL_STR_CURRENT))
      fprintf(stderr, "FILENAME=%.*s ", static_cast<int>(fname->str_len()), fname->stptr());
    fprintf(stderr, "FNR=%ld) ", file_record_number);
  }
  fputs(level, stderr);
  vfprintf(stderr, format, ap);
  // Formats passed in carry no trailing newline.
  fputc('\n', stderr);
  flush_output(stderr, nullptr);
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

// Returns after printing, leaving the caller to decide how the run ends.
void report_fatal(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  report("fatal: ", format, ap);
  va_end(ap);
}

// Exits directly with status 2, so whatever remains of run_program, such as the END block, is
// skipped and exit_status is not consulted.
void fatal(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  report("fatal: ", format, ap);
  va_end(ap);
  exit(2);
}

}  // namespace zelk
