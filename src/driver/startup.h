// Start-up and run sequence: the command line turned into mode flags, program sources and
// initial variables; the special variables, ARGV, ARGC and ENVIRON; the usage, version and
// licence texts; fatal-signal handling; and the run of parse, BEGIN, records, END and exit.
#ifndef ZELK_DRIVER_STARTUP_H_
#define ZELK_DRIVER_STARTUP_H_

#include "values/node.h"

namespace zelk {

// The program name for argv[0]: the text after the last backslash and then after the last
// slash, cut at its first '.', in lower case; "zelk" when that leaves nothing. Returns a
// fresh xmalloc text.
char* program_name_from(const char* path);

// Lets messages flush the buffered output streams and name the record being read.
void install_message_hooks();
// Installs catch_signal for floating-point exceptions and invalid memory accesses.
void install_signal_handlers();

// Handler for fatal signals; never returns. SIGFPE is fatal "floating point exception";
// an invalid access reports "fatal error: internal error" and aborts, except a fault in the
// interpreter stack's guard area (or an ordinary stack that cannot grow), which is fatal
// "stack overflow: recursion too deep".
void catch_signal(int sig);

// Prints the usage text on standard error and exits with `status`.
[[noreturn]] void usage(int status);
// Prints the version line on standard error and exits with status 0.
[[noreturn]] void print_version();
// Prints the licence notice on standard error and returns.
void print_licence();
// Prints "awk: bailing out near line 1" and terminates abnormally.
[[noreturn]] void nostalgia();

// Creates the special variables in table order through the symbol table, running each
// start-up hook after installing its variable.
void init_special_variables();

// Performs a `var=value` assignment: the value gets escape processing and FL_MAYBE_NUMBER,
// special variables run their hooks. Returns the value text after the '=' (inside `text`),
// or null when `text` has no '='. Fatal "illegal name `%s' in variable assignment" for a
// bad name.
const char* assign_from_command_line(const char* text);

// Sets FS from the argument of -F (escape processing; "t" means tab in traditional mode).
void set_FS_from_option(const char* arg);

// Makes an empty source list with room for `count` entries (one per command-line argument
// is always enough: each argument adds at most one).
void reserve_sources(int count);

// Decodes the words of a -W argument and performs their actions.
void decode_W_words(const char* arg);

// Builds ARGV (ARGV[0] = program_name, then argv[first..argc-1]) and ARGC.
void build_ARGV(int argc, const char* const* argv, int first);


// Steps of start-up up to and including ARGV and ARGC: stand-ins for closed standard
// descriptors, the special variables, the option loop, the mode settlement and the program
// source. Exits for usage, version and option
// errors.
void start_up(int argc, char** argv);

// Parses the program and runs it: BEGIN, the record loop, END, closing of all streams.
// Returns the exit status.
int run_program();

// Runs `body(arg)` on a thread with a large, lazily committed stack, returning its result;
// when the largest cannot be mapped a smaller one is tried, and when no thread can be made at
// all the body runs on the ordinary stack. Whichever stack it runs on, its exhaustion is the
// fatal "stack overflow: recursion too deep" (see check_stack_depth).
int run_on_big_stack(int (*body)(void*), void* arg);

}  // namespace zelk

#endif  // ZELK_DRIVER_STARTUP_H_
