// Start-up and run sequence. Start-up runs once, strictly in order: the special variables
// exist and their start-up hooks have run before any option is seen, so -v and -F go
// through the same hooks as assignments in the program; options are processed left to
// right; the POSIX and traditional modes are final once start_up returns.
#include "driver/startup.h"

#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "arrays/array.h"
#include "common/msg.h"
#include "driver/options.h"
#include "fields/field.h"
#include "frontend/frontend.h"
#include "frontend/symtab.h"
#include "interp/interp.h"
#include "io/io.h"
#include "io/redirect.h"
#include "regex/re.h"
#include "values/run_state.h"

// Turns the command line into the interpreter's starting state and then runs the program. start_up
// walks argv with scan_option, collecting mode flags and entries of srcfiles; the remaining
// arguments go into ARGV, after the first of them has served as program text if no source was
// given. run_program builds on that state: it parses the sources, creates the record store and
// executes the rule blocks. run_on_big_stack provides a deep stack and publishes the bounds of its
// guard area, which the signal handler installed by start_up compares with a fault address to
// recognise runaway recursion.
extern char** environ;

namespace zelk {

// Program name and texts.

char* program_name_from(const char* path) {
  if (path == nullptr) path = "zelk";
  const char* base = path;
  // The slash search starts from the already shortened base, so whichever separator comes last
  // decides: `C:\bin/Zelk.EXE` becomes `bin/Zelk.EXE`, then `Zelk.EXE`, and after the cut at the
  // '.' and the lower-casing below, `zelk`.
  if (const char* p = strrchr(base, '\\')) base = p + 1;
  if (const char* p = strrchr(base, '/')) base = p + 1;
  size_t len = strcspn(base, ".");
  if (len == 0) {  // nothing left to name ourselves by ("", "/", ".hidden")
    base = "zelk";
    len = 4;
  }
  char* name = xstrndup(base, len, "program_name_from", "name");
  for (size_t i = 0; i < len; i++)
    name[i] = static_cast<char>(to_lower_ascii(static_cast<unsigned char>(name[i])));
  return name;
}

// Writes one of the fixed texts on standard error, after what standard output holds.
static void put_text(const char* text) {
  fflush(stdout);
  fputs(text, stderr);
  fflush(stderr);
}

void usage(int status) {
  static const char options[] =
      "POSIX options:\t\tVEK long options:\n"
      "\t-f progfile\t\t--file=progfile\n"
      "\t-F fs\t\t\t--field-separator=fs\n"
      "\t-v var=val\t\t--assign=var=val\n"
      "\t-m[fr]=val\n"
      "\t-W compat\t\t--compat\n"
      "\t-W copyleft\t\t--copyleft\n"
      "\t-W copyright\t\t--copyright\n"
      "\t-W help\t\t\t--help\n"
      "\t-W lint\t\t\t--lint\n"
      "\t-W lint-old\t\t--lint-old\n"
      "\t-W posix\t\t--posix\n"
      "\t-W re-interval\t\t--re-interval\n"
      "\t-W source=program-text\t--source=program-text\n"
      "\t-W traditional\t\t--traditional\n"
      "\t-W usage\t\t--usage\n"
      "\t-W version\t\t--version\n";
  fflush(stdout);
  fprintf(stderr,
          "Usage: %s [POSIX or VEK style options] -f progfile [--] file ...\n"
          "\t%s [POSIX or VEK style options] [--] \"program\" file ...\n%s",
          program_name, program_name, options);
  fflush(stderr);
  exit(status);
}

void print_version() {
  put_text("Vek Awk (zelk) 3.0, patchlevel 0\n");
  exit(0);
}

void print_licence() {
  static const char notice[] =
      "zelk is free software, released by its authors in 2026 under the MIT licence. You\n"
      "may use, copy, change, merge, publish, share and sell it, on its own or as part of\n"
      "other work.\n"
      "\n"
      "The one condition is that the copyright notice and these terms go with every copy\n"
      "or substantial part of the program.\n"
      "\n"
      "zelk comes with no warranty of any kind, not even that it works or suits any\n"
      "purpose, and its authors are not liable for any harm that comes from its use. The\n"
      "full terms are in the file LICENSE.\n";
  put_text(notice);
}

void nostalgia() {
  put_text("awk: bailing out near line 1\n");
  // Puts back the default action, so that abort ends the process without running a SIGABRT handler
  // first.
  signal(SIGABRT, SIG_DFL);
  abort();
}

// Signals and the interpreter stack.

// Faults in [fault_low, fault_high), the guard area below the interpreter stack and the stack
// itself, are its exhaustion: the big stack is mapped whole, and the ordinary one faults there
// only when it cannot grow.
static char* fault_low;
static char* fault_high;

static void on_fatal_signal(int sig, siginfo_t* info, void*) {
  if ((sig == SIGSEGV || sig == SIGBUS) && info != nullptr) {
    char* addr = static_cast<char*>(info->si_addr);
    if (addr >= fault_low && addr < fault_high) stack_exhausted();
  }
  catch_signal(sig);
}

void catch_signal(int sig) {
  if (sig == SIGFPE) fatal("floating point exception");
  report_plain("fatal error: internal error");
  signal(SIGABRT, SIG_DFL);
  abort();
}

void install_signal_handlers() {
  struct sigaction sa;
  memset(&sa, 0, sizeof sa);
  sigemptyset(&sa.sa_mask);
  sa.sa_sigaction = on_fatal_signal;
  // SA_SIGINFO delivers the fault address. SA_ONSTACK moves the handler to the alternate stack set
  // up in big_stack_thread, without which an exhausted stack would leave no room to run it.
  // SA_RESETHAND restores the default action on entry, so a second fault of the same kind ends the
  // process instead of entering the handler again.
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
  sigaction(SIGFPE, &sa, nullptr);
#ifndef ZELK_SANITIZE
  sigaction(SIGSEGV, &sa, nullptr);
  sigaction(SIGBUS, &sa, nullptr);
#endif
}

// Sizes of the big stack: the largest is tried first, then each half of it down to the
// smallest, which still beats an ordinary stack.
static constexpr size_t big_stack_size = size_t{512} << 20;
static constexpr size_t smallest_big_stack = size_t{16} << 20;
static constexpr size_t guard_size = size_t{1} << 20;
// The room kept below stack_limit for the frames of routines that do not check the depth and
// for the report itself, at most half the stack; sanitizer builds have much larger frames.
#ifdef ZELK_SANITIZE
static constexpr size_t stack_reserve = size_t{32} << 20;
#else
static constexpr size_t stack_reserve = size_t{4} << 20;
#endif

// Makes [low, high) the interpreter stack, with faults from `guard` up being its exhaustion.
static void use_stack(char* guard, char* low, char* high) {
  size_t reserve = std::min(stack_reserve, static_cast<size_t>(high - low) / 2);
  stack_limit = low + reserve;
  fault_low = guard;
  fault_high = high;
}

static void forget_stack() {
  stack_limit = nullptr;
  fault_low = fault_high = nullptr;
}

// Gives the calling thread the fault handler's own stack, for when the interpreter stack is
// exhausted; one is enough, as one thread at a time runs the program. (The sanitizer runtime
// manages the alternate stacks of its threads itself.)
static void use_alternate_signal_stack() {
#ifndef ZELK_SANITIZE
  alignas(16) static char alternate_stack[256 * 1024];
  stack_t alt;
  memset(&alt, 0, sizeof alt);
  alt.ss_sp = alternate_stack;
  alt.ss_size = sizeof alternate_stack;
  sigaltstack(&alt, nullptr);
#endif
}

namespace {

// Carries the function, its argument and its int result through the single pointer that a thread
// routine receives. It lives in the frame of run_on_big_stack, which is sound because that
// function joins the thread before it returns.
struct BigStackCall {
  int (*body)(void*);
  void* arg;
  int result;
};

}  // namespace

static void* big_stack_thread(void* p) {
  use_alternate_signal_stack();
  auto* call = static_cast<BigStackCall*>(p);
  call->result = call->body(call->arg);
  return nullptr;
}

// Runs `call` on a thread with a stack of `size` bytes; false when no such thread can be made.
static bool run_on_thread(BigStackCall* call, size_t size) {
  void* base = mmap(nullptr, size + guard_size, PROT_READ | PROT_WRITE,
                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
  if (base == MAP_FAILED) return false;
  char* low = static_cast<char*>(base) + guard_size;
  bool ran = false;
  pthread_attr_t attr;
  if (mprotect(base, guard_size, PROT_NONE) == 0 && pthread_attr_init(&attr) == 0) {
    pthread_t thread;
    use_stack(static_cast<char*>(base), low, low + size);
    ran = pthread_attr_setstack(&attr, low, size) == 0 &&
          pthread_create(&thread, &attr, big_stack_thread, call) == 0;
    pthread_attr_destroy(&attr);
    if (ran) pthread_join(thread, nullptr);
    forget_stack();
  }
  munmap(base, size + guard_size);
  return ran;
}

// Makes the calling thread's own stack the interpreter stack, as far as its bounds can be
// told: a fault up to a guard area's size below its lowest address is its exhaustion too.
static void use_ordinary_stack() {
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return;
  void* addr;
  size_t size;
  if (pthread_attr_getstack(&attr, &addr, &size) == 0) {
    char* low = static_cast<char*>(addr);
    char* high = low + size;
    // An unlimited stack is used no further than the big one would be.
    if (size > big_stack_size) low = high - big_stack_size;
    use_stack(static_cast<char*>(addr) - guard_size, low, high);
  }
  pthread_attr_destroy(&attr);
}

int run_on_big_stack(int (*body)(void*), void* arg) {
  BigStackCall call{body, arg, 0};
  for (size_t size = big_stack_size; size >= smallest_big_stack; size /= 2)
    if (run_on_thread(&call, size)) return call.result;
  use_ordinary_stack();
  use_alternate_signal_stack();
  int result = body(arg);
  forget_stack();
  return result;
}

// Special variables.

namespace {

// One row of the table below. A null text selects `number`, so an empty string has to be written
// as "" with length 0. The holder is filled before the hook runs, because hooks such as apply_NF
// read the value through that global.
struct SpecialVariable {
  const char* name;
  NodeKind kind;
  const char* text;  // initial string value, or null for the number
  size_t text_len;
  double number;
  Node** holder;
  void (*hook)();  // run once at start-up, or null
};

// NF starts at -1, which apply_NF copies into field_count as long as the record store does not
// exist; in the field code -1 means that the fields have not been counted yet.
const SpecialVariable special_variables[] = {
    {"CONVFMT", NK_CONVFMT, "%.6g", 4, 0, &CONVFMT_node, set_CONVFMT},
    {"NF", NK_NF, nullptr, 0, -1, &NF_node, apply_NF},
    {"FIELDWIDTHS", NK_FIELDWIDTHS, "", 0, 0, &FIELDWIDTHS_node, nullptr},
    {"NR", NK_NR, nullptr, 0, 0, &NR_node, set_NR},
    {"FNR", NK_FNR, nullptr, 0, 0, &FNR_node, set_FNR},
    {"FS", NK_FS, " ", 1, 0, &FS_node, nullptr},
    {"RS", NK_RS, "\n", 1, 0, &RS_node, apply_RS},
    {"IGNORECASE", NK_IGNORECASE, nullptr, 0, 0, &IGNORECASE_node, nullptr},
    {"FILENAME", NK_VAR, "", 0, 0, &FILENAME_node, nullptr},
    {"OFS", NK_OFS, " ", 1, 0, &OFS_node, set_OFS},
    {"ORS", NK_ORS, "\n", 1, 0, &ORS_node, set_ORS},
    {"OFMT", NK_OFMT, "%.6g", 4, 0, &OFMT_node, set_OFMT},
    {"RLENGTH", NK_VAR, nullptr, 0, 0, &RLENGTH_node, nullptr},
    {"RSTART", NK_VAR, nullptr, 0, 0, &RSTART_node, nullptr},
    {"SUBSEP", NK_VAR, "\034", 1, 0, &SUBSEP_node, nullptr},
    {"ARGIND", NK_VAR, nullptr, 0, 0, &ARGIND_node, nullptr},
    {"ERRNO", NK_VAR, nullptr, 0, 0, &ERRNO_node, nullptr},
    {"RT", NK_VAR, "", 0, 0, &RT_node, nullptr},
};

}  // namespace

void init_special_variables() {
  for (const SpecialVariable& sv : special_variables) {
    Node* value = sv.text != nullptr ? make_str_node(sv.text, sv.text_len, 0)
                                     : new_number(sv.number, FL_NUM_STORED);
    Node* n = new_variable_node(sv.kind, value);
    n->flags = FL_SCALAR;
    enter_symbol(sv.name, n);
    *sv.holder = n;
    if (sv.hook != nullptr) sv.hook();
  }
}

// Assignments from the command line.

const char* assign_from_command_line(const char* text) {
  const char* eq = strchr(text, '=');
  if (eq == nullptr) return nullptr;
  // The first '=' ends the name, so `x=a=b` gives x the value `a=b`. An empty name, as in `=5`,
  // and a leading digit, as in `9x=1`, both fail the test below.
  size_t name_len = static_cast<size_t>(eq - text);
  bool good = name_len > 0 && (is_alpha(static_cast<unsigned char>(text[0])) || text[0] == '_');
  for (size_t i = 1; good && i < name_len; i++) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    good = is_alnum(c) || c == '_';
  }
  // The copy gives the name a terminator of its own, which both the error message and the symbol
  // lookup need.
  char* name = xstrndup(text, name_len, "assign_from_command_line", "name");
  if (!good) fatal("illegal name `%s' in variable assignment", name);

  const char* value_text = eq + 1;
  Node* value = make_str_node(value_text, strlen(value_text), MSN_ESCAPES);
  value->flags |= FL_MAYBE_NUMBER | FL_SCALAR;

  Node* var = find_symbol(name);
  if (var == nullptr) {
    var = new_variable_node(NK_VAR, empty_value);
    enter_symbol(name, var);
  } else {
    // An existing symbol has its name already, so the copy can go. For a new symbol the copy was
    // passed to enter_symbol and must stay allocated.
    free(name);
  }
  Node** slot;
  AssignHook hook = nullptr;
  // Before the record store exists (a -v option) there is no record for NF to cut or
  // extend, and the store starts with NF 0 anyway: only the value is replaced.
  if (var->kind == NK_VAR || (var->kind == NK_NF && fields_arr == nullptr))
    slot = &var->left();
  else
    slot = resolve_target(var, &hook);
  // The old value is released and the new one stored before the hook runs, since a hook takes no
  // argument and reads the variable itself.
  release_node(*slot);
  *slot = value;
  if (hook != nullptr) hook();
  return value_text;
}

void set_FS_from_option(const char* arg) {
  release_node(FS_node->left());
  // The shared empty value keeps the node valid between the release of the old text and the
  // creation of the new one.
  FS_node->left() = empty_value;
  if (strcmp(arg, "t") == 0) {
    if (flag_lint) warning("-Ft does not set FS to tab in POSIX awk");
    // The modes count as they stand when -F is reached, so `--traditional -Ft` gives a tab. In
    // POSIX mode the letter t itself remains the separator.
    if (flag_traditional && !flag_posix) arg = "\t";
  }
  FS_node->left() = make_str_node(arg, strlen(arg), MSN_ESCAPES);
  apply_FS();
}

// Program sources.

static int source_capacity;

void reserve_sources(int count) {
  srcfiles = static_cast<SourceEntry*>(
      xmalloc(sizeof(SourceEntry) * static_cast<size_t>(count), "main", "srcfiles"));
  source_capacity = count;
  // source_count is the index of the last entry, not a number of entries: -1 means none, 0 means
  // one. start_up tests for a negative value to learn whether a source was given.
  source_count = -1;
}

// Keeps the pointer without copying the text, so the text must outlive the source list; start_up
// passes pieces of argv.
static void add_source(int kind, const char* text) {
  if (source_count + 1 >= source_capacity) ZELK_CANT_HAPPEN();
  source_count++;
  srcfiles[source_count].source_kind = kind;
  srcfiles[source_count].source_text = text;
}

// -W words.

static bool word_at(const char* s, const char* word, size_t* len) {
  // A prefix test: `word` must be in lower case, and the text may continue after it. A shorter
  // text fails at its terminator, before anything beyond it is read. *len is written on success
  // only, which is how decode_W_words tells a recognised word from an unknown one.
  size_t n = strlen(word);
  for (size_t i = 0; i < n; i++)
    if (to_lower_ascii(static_cast<unsigned char>(s[i])) != static_cast<unsigned char>(word[i]))
      return false;
  *len = n;
  return true;
}

void decode_W_words(const char* arg) {
  const char* p = arg;
  // Separators are skipped and a recognised word advances p by its length: `lint,posix` sets
  // flag_lint, steps over 4 characters and the comma, then sets flag_posix.
  while (*p != '\0') {
    if (*p == ' ' || *p == '\t' || *p == ',') {
      p++;
      continue;
    }
    size_t len = 0;
    switch (to_lower_ascii(static_cast<unsigned char>(*p))) {
      case 'c':
        if (word_at(p, "copyright", &len) || word_at(p, "copyleft", &len))
          print_licence();
        else if (word_at(p, "compat", &len))
          flag_traditional = 1;
        break;
      case 'h':
        if (word_at(p, "help", &len)) usage(0);
        break;
      case 'l':
        // The longer word must be tried first: `lint` also matches the start of `lint-old`, and
        // would leave `-old` to be reported as unknown characters.
        if (word_at(p, "lint-old", &len))
          flag_lint_old = 1;
        else if (word_at(p, "lint", &len))
          flag_lint = 1;
        break;
      case 'n':
        if (word_at(p, "nostalgia", &len)) nostalgia();
        break;
      case 'p':
        if (word_at(p, "posix", &len)) flag_posix = 1;
        break;
      case 'r':
        if (word_at(p, "re-interval", &len)) flag_re_interval = 1;
        break;
      case 's':
        // Program text may itself contain blanks and commas, so everything after the '=' becomes
        // the source and decoding ends here.
        if (word_at(p, "source=", &len)) {
          if (p[len] != '\0') {
            add_source(SOURCE_TEXT, p + len);
            return;
          }
          warning("empty argument to -Wsource ignored");
        }
        break;
      case 't':
        if (word_at(p, "traditional", &len)) flag_traditional = 1;
        break;
      case 'u':
        if (word_at(p, "usage", &len)) usage(0);
        break;
      case 'v':
        if (word_at(p, "version", &len)) print_version();
        break;
      default:
        break;
    }
    // An unknown word is skipped one character at a time, and scanning resumes at the next one:
    // `foo` gives three messages.
    if (len == 0) {
      fflush(stdout);
      fprintf(stderr, "'%c' -- unknown option, ignored\n", *p);
      fflush(stderr);
      len = 1;
    }
    p += len;
  }
}

// ARGV, ARGC and ENVIRON.

void build_ARGV(int argc, const char* const* argv, int first) {
  Node* array = new_variable_node(NK_ARRAY, nullptr);
  enter_symbol("ARGV", array);
  ARGV_node = array;
  long count = 0;
  auto add = [&](const char* text) {
    char sub[24];
    int sub_len = snprintf(sub, sizeof sub, "%ld", count);
    Node* value = make_str_node(text, strlen(text), 0);
    value->flags |= FL_MAYBE_NUMBER;
    set_element(array, sub, static_cast<size_t>(sub_len), value);
    count++;
  };
  add(program_name);
  for (int i = first; i < argc; i++) add(argv[i]);
  ARGC_node = new_variable_node(NK_VAR, new_number(static_cast<double>(count), FL_NUM_STORED));
  enter_symbol("ARGC", ARGC_node);
}

// The option loop and the run.

static const LongOption long_options[] = {
    {"compat", OPT_NO_ARGUMENT, &flag_traditional, 1},
    {"traditional", OPT_NO_ARGUMENT, &flag_traditional, 1},
    {"lint", OPT_NO_ARGUMENT, &flag_lint, 1},
    {"lint-old", OPT_NO_ARGUMENT, &flag_lint_old, 1},
    {"posix", OPT_NO_ARGUMENT, &flag_posix, 1},
    {"nostalgia", OPT_NO_ARGUMENT, &flag_nostalgia, 1},
    {"copyleft", OPT_NO_ARGUMENT, nullptr, 'C'},
    {"copyright", OPT_NO_ARGUMENT, nullptr, 'C'},
    {"field-separator", OPT_REQUIRED_ARGUMENT, nullptr, 'F'},
    {"file", OPT_REQUIRED_ARGUMENT, nullptr, 'f'},
    {"re-interval", OPT_NO_ARGUMENT, &flag_re_interval, 1},
    {"source", OPT_REQUIRED_ARGUMENT, nullptr, 's'},
    {"assign", OPT_REQUIRED_ARGUMENT, nullptr, 'v'},
    {"version", OPT_NO_ARGUMENT, nullptr, 'V'},
    {"usage", OPT_NO_ARGUMENT, nullptr, 'u'},
    {"help", OPT_NO_ARGUMENT, nullptr, 'u'},
    {nullptr, 0, nullptr, 0},
};

// Each letter takes a required argument, so one argv element holds at most one short option. There
// is no ':' after the '+', so a missing argument comes back as '?' and is handled in the default
// case of start_up.
static constexpr const char short_options[] = "+F:f:v:W:m:";

static bool is_blank_text(const char* s) {
  for (; *s != '\0'; s++)
    if (!is_space(static_cast<unsigned char>(*s))) return false;
  return true;
}

void install_message_hooks() {
  message_hooks.flush = [](FILE* stream) { (void)flush_output(stream, nullptr); };
  message_hooks.context = write_record_context;
}

void start_up(int argc, char** argv) {
  install_message_hooks();
  assign_operand = assign_from_command_line;
  reserve_standard_descriptors();
  install_signal_handlers();
  program_name = program_name_from(argc > 0 ? argv[0] : nullptr);
  if (argc > 0) argv[0] = const_cast<char*>(program_name);
  if (argc < 2) usage(1);
  init_empty_value();
  regexp_syntax_setup();
  init_special_variables();

  reserve_sources(argc);

  const char* const* args = argv;
  bool stopped_early = false;
  option_index = 0;
  option_messages = 0;
  for (;;) {
    if (flag_posix) option_messages = 1;
    option_letter = 0;
    int arg_index = option_index == 0 ? 1 : option_index;
    int messages = option_messages;
    int c = scan_option(argc, args, short_options, long_options, nullptr);
    if (c == -1) break;
    const char* optarg = option_argument;
    switch (c) {
      case 'v':
        if (assign_from_command_line(optarg) == nullptr) {
          report_plain("`%s' argument to `-v' not in `var=value' form", optarg);
          usage(1);
        }
        break;
      case 'W':
        decode_W_words(optarg);
        break;
      case 'f':
        if (is_blank_text(optarg)) {
          if (option_index >= argc) {
            report_plain("option requires an argument -- f");
            break;
          }
          optarg = argv[option_index++];
        }
        add_source(SOURCE_FILE, optarg);
        break;
      case 'm':
        if (flag_lint) warning("-m[fr] option irrelevant in zelk");
        if (!((optarg[0] == 'r' || optarg[0] == 'f') && optarg[1] == '='))
          warning("-m option usage: -m[fr]=nnn");
        break;
      case 's':
        if (optarg[0] == '\0')
          warning("empty argument to --source ignored");
        else
          add_source(SOURCE_TEXT, optarg);
        break;
      case 'u':
        usage(0);
      case 'C':
        print_licence();
        break;
      case 'F':
        set_FS_from_option(optarg);
        break;
      case 'V':
        print_version();
      case 0:
        break;
      default: {
        int letter = option_letter;
        bool known = letter != 0 && letter != ':' && strchr(short_options + 1, letter) != nullptr;
        if (!flag_posix && !known) {
          option_index = arg_index;
          stopped_early = true;
          break;
        }
        // The scanner has already said so when its messages were on.
        if (known && messages == 0) report_plain("option requires an argument -- %c", letter);
        break;
      }
    }
    if (stopped_early) break;
  }

  if (flag_nostalgia) nostalgia();
  if (!flag_posix && getenv("POSIXLY_CORRECT") != nullptr) {
    flag_posix = 1;
    if (flag_lint) warning("environment variable `POSIXLY_CORRECT' set: turning on --posix");
  }
  if (flag_posix) {
    if (flag_traditional)
      warning("--posix overrides --traditional");
    else
      flag_traditional = 1;
  }
  // The regexp syntax and the separators were set up before the modes were final.
  if (flag_traditional || flag_posix || flag_re_interval) {
    regexp_syntax_setup();
    apply_RS();
    apply_FS();
    if (widths_in_use()) set_FIELDWIDTHS();
  }
  output_is_tty = isatty(STDOUT_FILENO);

  int first = option_index;
  if (source_count < 0) {
    if (first >= argc || stopped_early) usage(1);
    add_source(SOURCE_TEXT, argv[first]);
    first++;
  }
  build_ARGV(argc, args, first);
}

int run_program() {
  tokexpand();
  if (parse() != 0 || error_count != 0) exit(1);
  Node* blocks[] = {begin_block, main_rules, end_block};
  // ZELK_PLAIN_EVAL runs the program without the prepare step's decisions, as the reference
  // they are checked against.
  bool choose = getenv("ZELK_PLAIN_EVAL") == nullptr;
  prepare_program(blocks, 3, function_table, function_count, choose);
  // The lexer leaves the position after the end of the program; until a statement runs
  // there is no position to show.
  current_source_line = 0;
  current_source_file = nullptr;
  init_fields();
  if (flag_lint && begin_block == nullptr && main_rules == nullptr && end_block == nullptr)
    warning("no program");
  if (begin_block != nullptr) execute(begin_block);
  if (!exiting && (main_rules != nullptr || end_block != nullptr))
    run_main_input(main_rules, main_rules != nullptr ? rule_runner(main_rules) : nullptr);
  if (end_block != nullptr) execute(end_block);
  if (close_all_at_exit() != 0 && exit_status == 0) exit_status = 1;
  return exit_status;
}

}  // namespace zelk
