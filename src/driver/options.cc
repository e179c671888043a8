// The option scanner. State lives in a few globals between calls for one command line;
// `cluster_rest` points into the argument being scanned (never past its NUL) and is null
// whenever the next call must start on a fresh argument.
#include "driver/options.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zelk {

// Yields one option per scan_option call and returns -1 at the first operand or after "--",
// leaving option_index on the next unread argument. Setting option_index to 0 starts a new scan.
// Short letters can share an argument, with cluster_rest holding the place between calls; long
// options are passed to scan_long_option, which uses up the whole argument.
int option_index;
const char* option_argument;
int option_letter;
int option_messages;

static const char* cluster_rest;
static bool posix_wording;

// The scanner's fixed-format messages; printed only while option_messages is on.
[[gnu::format(printf, 1, 2)]] static void option_report(const char* format, ...) {
  if (option_messages == 0) return;
  fflush(stdout);
  va_list ap;
  va_start(ap, format);
  vfprintf(stderr, format, ap);
  va_end(ap);
  fflush(stderr);
}

static int scan_long_option(int argc, const char* const* argv, bool colon_mode,
                            const LongOption* long_options, int* long_index) {
  const char* typed = cluster_rest;
  const char* eq = strchr(typed, '=');
  size_t typed_len = eq != nullptr ? static_cast<size_t>(eq - typed) : strlen(typed);
  const char* as_typed = argv[option_index];
  // Cleared before any return, so the next call starts on a fresh argument even after an error.
  cluster_rest = nullptr;

  int found = -1;
  bool ambiguous = false;
  for (int i = 0; long_options[i].name != nullptr; i++) {
    const char* name = long_options[i].name;
    // A name matches by any prefix of it. With lint and lint-old in the table, "lin" is ambiguous,
    // while "lint" matches exactly and wins whatever the table order.
    if (strncmp(name, typed, typed_len) != 0) continue;
    if (strlen(name) == typed_len) {
      found = i;
      ambiguous = false;
      break;
    }
    if (found < 0)
      found = i;
    else
      ambiguous = true;
  }
  if (ambiguous) {
    option_report("%s: option `%s' is ambiguous\n", argv[0], as_typed);
    option_index++;
    return '?';
  }
  if (found < 0) {
    option_report("%s: unrecognized option `--%s'\n", argv[0], typed);
    option_index++;
    return '?';
  }
  const LongOption& opt = long_options[found];
  // Moves on before the argument checks, so errors also consume the option.
  option_index++;
  if (eq != nullptr) {
    if (opt.has_arg == OPT_NO_ARGUMENT) {
      option_report("%s: option `--%s' doesn't allow an argument\n", argv[0], opt.name);
      return '?';
    }
    option_argument = eq + 1;
  } else if (opt.has_arg == OPT_REQUIRED_ARGUMENT) {
    if (option_index >= argc) {
      option_report("%s: option `%s' requires an argument\n", argv[0], as_typed);
      return colon_mode ? ':' : '?';
    }
    option_argument = argv[option_index++];
  }
  // Written only on success; the error returns above leave it untouched.
  if (long_index != nullptr) *long_index = found;
  if (opt.flag != nullptr) {
    *opt.flag = opt.value;
    // A result of 0 tells the caller the value is already stored through flag.
    return 0;
  }
  return opt.value;
}

int scan_option(int argc, const char* const* argv, const char* short_options,
                const LongOption* long_options, int* long_index) {
  option_argument = nullptr;
  if (option_index == 0) {
    // Argument 0 is the program name. POSIXLY_CORRECT changes only the wording of one message.
    option_index = 1;
    cluster_rest = nullptr;
    posix_wording = getenv("POSIXLY_CORRECT") != nullptr;
  }
  if (*short_options == '+' || *short_options == '-') short_options++;
  // A leading colon makes a missing argument return ':' instead of '?'.
  bool colon_mode = *short_options == ':';

  if (cluster_rest == nullptr || *cluster_rest == '\0') {
    cluster_rest = nullptr;
    if (option_index >= argc) return -1;
    const char* arg = argv[option_index];
    if (strcmp(arg, "--") == 0) {
      option_index++;
      return -1;
    }
    // A lone "-" is an operand and stays unread.
    if (arg[0] != '-' || arg[1] == '\0') return -1;
    if (arg[1] == '-' && long_options != nullptr) {
      cluster_rest = arg + 2;
      return scan_long_option(argc, argv, colon_mode, long_options, long_index);
    }
    cluster_rest = arg + 1;
  }

  // The cast keeps bytes above 127 positive, so none can be taken for the -1 that ends the scan.
  int c = static_cast<unsigned char>(*cluster_rest++);
  bool last = *cluster_rest == '\0';
  // On the last letter option_index already points past this argument; the branches below that
  // take attached text must advance it themselves.
  if (last) option_index++;
  // A colon is a marker in short_options, so it can't be an option letter.
  const char* entry = c == ':' ? nullptr : strchr(short_options, c);
  if (entry == nullptr) {
    option_report(posix_wording ? "%s: illegal option -- %c\n" : "%s: invalid option -- %c\n",
                  argv[0], c);
    option_letter = c;
    if (last) cluster_rest = nullptr;
    return '?';
  }
  if (entry[1] != ':') {
    if (last) cluster_rest = nullptr;
    return c;
  }
  // Two colons mean an optional argument, taken only when attached: -xfoo gives "foo", while "-x
  // foo" gives null and leaves foo unread.
  if (entry[2] == ':') {
    if (!last) {
      option_argument = cluster_rest;
      option_index++;
    }
    cluster_rest = nullptr;
    return c;
  }
  // For a required argument, -fprog takes "prog" from the same argument; "-f prog" takes the next
  // one, even if it starts with a dash.
  if (!last) {
    option_argument = cluster_rest;
    option_index++;
  } else if (option_index >= argc) {
    option_report("%s: option requires an argument -- %c\n", argv[0], c);
    option_letter = c;
    cluster_rest = nullptr;
    return colon_mode ? ':' : '?';
  } else {
    option_argument = argv[option_index++];
  }
  cluster_rest = nullptr;
  return c;
}

}  // namespace zelk
