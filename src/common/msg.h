// Diagnostics: every warning, error and fatal error goes through here so that each line has
// the shape "NAME: [FILE:LINE: ][(FILENAME=F FNR=N) ]LEVEL MESSAGE". Standard output is flushed
// first so that diagnostics follow what was already printed.
#ifndef ZELK_COMMON_MSG_H_
#define ZELK_COMMON_MSG_H_

#include <cstdio>

namespace zelk {

// The NAME of every message; start-up replaces it with the one taken from argv[0].
extern const char* program_name;

// Position in the awk program: the lexer keeps them while parsing, the executor at run time.
// A line of 0 means no position is known; a null file means command-line program text.
extern int current_source_line;
extern const char* current_source_file;

// What the layers above add to every message, installed at start-up: `flush` writes out a
// stream's buffered output (standard output before the message, standard error after it),
// `context` writes the "(FILENAME=F FNR=N) " part when a record is being read. Either may be
// null.
struct MessageHooks {
  void (*flush)(FILE* stream);
  void (*context)(FILE* stream);
};
extern MessageHooks message_hooks;

// Each prints one line in the shape above; report_plain has no level word.
[[gnu::format(printf, 1, 2)]] void report_plain(const char* format, ...);
[[gnu::format(printf, 1, 2)]] void warning(const char* format, ...);
// The caller counts the error.
[[gnu::format(printf, 1, 2)]] void error(const char* format, ...);
// Flushes output, reports and exits with status 2.
[[gnu::format(printf, 1, 2)]] [[noreturn]] void fatal(const char* format, ...);
// Prints a diagnostic with the fatal level word and returns; for the one caller that must
// end the process itself (stack exhaustion).
[[gnu::format(printf, 1, 2)]] void report_fatal(const char* format, ...);

}  // namespace zelk

#endif  // ZELK_COMMON_MSG_H_
