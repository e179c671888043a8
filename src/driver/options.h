// Command-line option scanner: one-letter option clusters with attached or separate
// arguments, long options with unambiguous abbreviation and "--name=value", and the "--"
// end marker. Problems are returned as codes and, when enabled, reported with one message.
#ifndef ZELK_DRIVER_OPTIONS_H_
#define ZELK_DRIVER_OPTIONS_H_

namespace zelk {

// Argument modes of a long option.
inline constexpr int OPT_NO_ARGUMENT = 0;
inline constexpr int OPT_REQUIRED_ARGUMENT = 1;
inline constexpr int OPT_OPTIONAL_ARGUMENT = 2;

// One entry of a long-option table; the table ends with an entry whose name is null.
// With a flag location the scanner stores `value` there and returns 0; otherwise it
// returns `value`.
struct LongOption {
  const char* name;
  int has_arg;
  int* flag;
  int value;
};

// Index of the next argument to examine; 0 before the first call. Setting it to 0 starts a
// new scan. After scan_option returns -1 it is the index of the first operand.
extern int option_index;
// Argument of the option just returned, or null.
extern const char* option_argument;
// The one-letter option the last error was about (unchanged by long-option errors).
extern int option_letter;
// Non-zero: errors are reported on standard error. The caller may change it between calls.
extern int option_messages;

// Returns the next option: its letter or a long option's value; 0 when a long option stored
// its value through its flag location; '?' for a rejected option; ':' for a missing
// argument when `short_options` begins (after an ordering character) with ':'; -1 when the
// options end. `short_options` lists letters, each followed by ':' for a required or "::"
// for an optional argument; a leading '+' stops at the first operand (the only ordering
// offered). `long_options` may be null; `long_index`, when not null, receives the table
// position of a long option found. Messages name the program by argv[0].
int scan_option(int argc, const char* const* argv, const char* short_options,
                const LongOption* long_options, int* long_index);

}  // namespace zelk

#endif  // ZELK_DRIVER_OPTIONS_H_
