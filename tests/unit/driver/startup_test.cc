// Start-up tests: the program name, -W words, usage and version texts, command-line
// assignments, ARGV, ARGC and ENVIRON, the big interpreter stack and the fatal signals.
#include "driver/startup.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "arrays/array.h"
#include "common/msg.h"
#include "frontend/frontend.h"
#include "frontend/symtab.h"
#include "io/io.h"
#include "support/test_env.h"
#include "values/node.h"
#include "values/run_state.h"

namespace zelk {
namespace {

// Calls the start-up routines directly and checks what they return, print or leave in process-wide
// state: the option flags, the source list and the symbol table. Paths that end the process run
// inside EXPECT_EXIT, whose child process keeps the exit, the signal or the lowered limits away
// from later tests. Tests that touch variables call init_test_values first, and tests that match a
// fatal message set program_name first, because it prefixes the text. The stack tests hand a
// callback and one pointer to run_on_big_stack and read the callback's int result back.
std::string text_of(Node* v) { return std::string(v->stptr(), v->str_len()); }

// The string value of array[sub], or "<none>".
std::string element(Node* array, const char* sub) {
  // The key is needed only for the lookup, so it is released before the slot is read, whether or
  // not an element was found.
  Node* s = make_str_node(sub, strlen(sub), 0);
  Node** slot = find_element(array, s);
  release_node(s);
  return slot == nullptr ? "<none>" : text_of(*slot);
}

// The rows fix the order of the steps: drop everything up to the last slash or backslash, cut at
// the first dot, lower the case, and fall back to "zelk" when nothing is left. "/opt/.hidden"
// leaves "" before its dot and so takes the fallback.
TEST(startup_test, program_name_from_path) {
  const struct {
    const char* path;
    const char* name;
  } rows[] = {
      {"zelk", "zelk"},
      {"/usr/local/bin/zelk", "zelk"},
      {"C:\\TOOLS\\ZELK.EXE", "zelk"},
      {"./build/Zelk.debug.1", "zelk"},
      {"a\\b.c/d", "d"},
      {"dir.x/zelk", "zelk"},
      {"/opt/.hidden", "zelk"},
      {"", "zelk"},
      {"/", "zelk"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path);
    char* name = program_name_from(row.path);
    EXPECT_STREQ(name, row.name);
    // The name is heap memory that belongs to the caller and goes back through free, even for the
    // fallback.
    free(name);
  }
}

// The ints are the flag values expected after the call. The messages field is the whole of stderr,
// so "" demands silence.
struct WordRow {
  const char* arg;
  int traditional, posix, lint, lint_old, re_interval;
  const char* messages;
};

// Words match in either case and are separated by commas or blanks. Where no word matches, one
// character is reported and matching resumes at the next, so "sourcelint" reports s, o, u, r, c, e
// and still sets lint.
TEST(startup_test, W_words) {
  const WordRow rows[] = {
      {"lint,posix", 0, 1, 1, 0, 0, ""},
      {" re-interval\t,traditional,", 1, 0, 0, 0, 1, ""},
      {"LINT-OLD", 0, 0, 0, 1, 0, ""},
      {"Compat", 1, 0, 0, 0, 0, ""},
      {"lintfoo", 0, 0, 1, 0, 0,
       "'f' -- unknown option, ignored\n'o' -- unknown option, ignored\n"
       "'o' -- unknown option, ignored\n"},
      {"posi,x", 0, 0, 0, 0, 0,
       "'p' -- unknown option, ignored\n'o' -- unknown option, ignored\n"
       "'s' -- unknown option, ignored\n'i' -- unknown option, ignored\n"
       "'x' -- unknown option, ignored\n"},
      {"source=", 0, 0, 0, 0, 0, "zelk: warning: empty argument to -Wsource ignored\n"},
      {"sourcelint", 0, 0, 1, 0, 0,
       "'s' -- unknown option, ignored\n'o' -- unknown option, ignored\n"
       "'u' -- unknown option, ignored\n'r' -- unknown option, ignored\n"
       "'c' -- unknown option, ignored\n'e' -- unknown option, ignored\n"},
  };
  program_name = "zelk";
  reserve_sources(4);
  for (const WordRow& row : rows) {
    SCOPED_TRACE(row.arg);
    // Decoding a row leaves its flags set. Without this reset the posix flag from the first row
    // would still be 1 in the second, which expects 0.
    flag_traditional = flag_posix = flag_lint = flag_lint_old = flag_re_interval = 0;
    testing::internal::CaptureStderr();
    decode_W_words(row.arg);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), row.messages);
    EXPECT_EQ(flag_traditional, row.traditional);
    EXPECT_EQ(flag_posix, row.posix);
    EXPECT_EQ(flag_lint, row.lint);
    EXPECT_EQ(flag_lint_old, row.lint_old);
    EXPECT_EQ(flag_re_interval, row.re_interval);
  }
  // source_count is the index of the last entry, so -1 means an empty list: neither "source=" nor
  // "sourcelint" added one.
  EXPECT_EQ(source_count, -1);
  // The last row leaves flag_lint at 1, and the flags are globals that later tests share.
  flag_traditional = flag_posix = flag_lint = flag_lint_old = flag_re_interval = 0;
}

TEST(startup_test, W_source_takes_the_rest_of_the_argument) {
  reserve_sources(4);
  flag_lint = 0;
  // The comma does not end a source text, so ",lint" becomes part of the program and flag_lint
  // must stay 0.
  decode_W_words("source=BEGIN { x = 1 },lint");
  decode_W_words("Source=2");
  ASSERT_EQ(source_count, 1);
  EXPECT_EQ(srcfiles[0].source_kind, SOURCE_TEXT);
  EXPECT_STREQ(srcfiles[0].source_text, "BEGIN { x = 1 },lint");
  EXPECT_STREQ(srcfiles[1].source_text, "2");
  EXPECT_EQ(flag_lint, 0);
}

// EXPECT_EXIT matches its pattern against the child's stderr, so these texts have to appear there
// even when the status is 0.
TEST(startup_test, W_words_that_exit) {
  program_name = "zelk";
  EXPECT_EXIT(decode_W_words("version"), testing::ExitedWithCode(0),
              "^Vek Awk \\(zelk\\) 3\\.0, patchlevel 0\n$");
  EXPECT_EXIT(decode_W_words("lint,help"), testing::ExitedWithCode(0), "^Usage: zelk ");
  EXPECT_EXIT(decode_W_words("usage"), testing::ExitedWithCode(0), "-W version\t\t--version\n$");
  EXPECT_EXIT(decode_W_words("nostalgia"), testing::KilledBySignal(SIGABRT),
              "^awk: bailing out near line 1\n$");
}

TEST(startup_test, usage_text_and_status) {
  program_name = "zelk";
  // Anchored at the start only, so option lines after the first may change without breaking this
  // test.
  EXPECT_EXIT(usage(1), testing::ExitedWithCode(1),
              "^Usage: zelk \\[POSIX or VEK style options\\] -f progfile \\[--\\] file \\.\\.\\.\n"
              "\tzelk \\[POSIX or VEK style options\\] \\[--\\] \"program\" file \\.\\.\\.\n"
              "POSIX options:\t\tVEK long options:\n"
              "\t-f progfile\t\t--file=progfile\n");
}

TEST(startup_test, licence_notice_returns) {
  testing::internal::CaptureStderr();
  print_licence();
  std::string notice = testing::internal::GetCapturedStderr();
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(notice.rfind("zelk is free software", 0), 0u);
  EXPECT_NE(notice.find("LICENSE"), std::string::npos);
}

TEST(startup_test, command_line_assignment) {
  init_test_values();
  const char text[] = "drv_x=a\\tb";
  const char* value = assign_from_command_line(text);
  // "drv_x=" is six characters long, so the returned pointer must lead into the caller's own text
  // and not to a copy.
  EXPECT_EQ(value, text + 6);
  EXPECT_STREQ(text, "drv_x=a\\tb");
  Node* x = find_symbol("drv_x");
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->kind, NK_VAR);
  // The backslash and t of the argument become one tab in the stored value, while the argument
  // itself keeps both characters.
  EXPECT_EQ(text_of(x->left()), "a\tb");
  EXPECT_TRUE(x->left()->flags & FL_MAYBE_NUMBER);
  EXPECT_TRUE(x->left()->flags & FL_SCALAR);

  // A second assignment replaces the value of the same variable; only the first '='
  // separates the name.
  assign_from_command_line("drv_x=010=y");
  // The same node must come back: code that already holds a pointer to the variable sees the new
  // value.
  EXPECT_EQ(find_symbol("drv_x"), x);
  EXPECT_EQ(text_of(x->left()), "010=y");
  assign_from_command_line("_drv9=");
  EXPECT_EQ(text_of(find_symbol("_drv9")->left()), "");

  // Null reports that the argument is no assignment, and in that case no symbol may be created.
  EXPECT_EQ(assign_from_command_line("no_equals"), nullptr);
  EXPECT_EQ(find_symbol("no_equals"), nullptr);
}

TEST(startup_test, command_line_assignment_bad_names) {
  init_test_values();
  program_name = "zelk";
  const char* rows[][2] = {
      {"1x=3", "1x"}, {"=3", ""}, {"a-b=1", "a-b"}, {"a b=1", "a b"}, {"x.y=1", "x.y"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row[0]);
    // The name enters the regular expression unescaped. Only "x.y" holds a special character, and
    // its dot matches a dot as well.
    std::string expected =
        "^zelk: fatal: illegal name `" + std::string(row[1]) + "' in variable assignment\n$";
    EXPECT_EXIT(assign_from_command_line(row[0]), testing::ExitedWithCode(2), expected);
  }
}

TEST(startup_test, argv_and_argc) {
  init_test_values();
  program_name = "zelk";
  const char* args[] = {"zelk", "-v", "x=1", "prog", "data", "n=010"};
  // The last argument is the index of the first operand. ARGV[0] is the program name, then args[4]
  // and args[5] follow, giving three elements; "-v", "x=1" and "prog" are left out.
  build_ARGV(6, args, 4);
  Node* argv_node = find_symbol("ARGV");
  ASSERT_NE(argv_node, nullptr);
  EXPECT_EQ(argv_node->kind, NK_ARRAY);
  EXPECT_EQ(argv_node->element_count(), 3u);
  EXPECT_EQ(element(argv_node, "0"), "zelk");
  EXPECT_EQ(element(argv_node, "1"), "data");
  EXPECT_EQ(element(argv_node, "2"), "n=010");
  Node* sub = make_str_node("2", 1, 0);
  EXPECT_TRUE((*find_element(argv_node, sub))->flags & FL_MAYBE_NUMBER);
  release_node(sub);
  Node* argc_node = find_symbol("ARGC");
  ASSERT_NE(argc_node, nullptr);
  EXPECT_EQ(argc_node->left()->num_value(), 3);
  // With FL_SCALAR masked out, FL_NUM_STORED must be the only flag left on the count.
  EXPECT_EQ(argc_node->left()->flags & ~FL_SCALAR, FL_NUM_STORED);

  // No operands remain when the first operand index equals the argument count. The two elements
  // from the first build must be gone.
  build_ARGV(4, args, 4);
  EXPECT_EQ(find_symbol("ARGV")->element_count(), 1u);
  EXPECT_EQ(find_symbol("ARGC")->left()->num_value(), 1);
}

TEST(startup_test, environ_array) {
  init_test_values();
  // The value has '=' signs of its own, so an entry must be divided at its first '=' only.
  setenv("ZELK_TEST_ENV", "a=b=c", 1);
  // Removed so that the first load has to supply the default search path itself.
  unsetenv("AWKPATH");
  load_environ();
  Node* env = find_symbol("ENVIRON");
  ASSERT_NE(env, nullptr);
  EXPECT_EQ(element(env, "ZELK_TEST_ENV"), "a=b=c");
  EXPECT_EQ(element(env, "AWKPATH"), default_search_path);

  setenv("AWKPATH", "/x:/y", 1);
  load_environ();
  EXPECT_EQ(element(find_symbol("ENVIRON"), "AWKPATH"), "/x:/y");
  unsetenv("AWKPATH");
  unsetenv("ZELK_TEST_ENV");
}

// Recurses `depth` levels with a kilobyte of frame each, checking the depth as the
// interpreter's recursive routines do.
int recurse_checked(int depth) {
  // The volatile array makes each level really occupy its kilobyte; an ordinary unused array could
  // be optimized away.
  volatile char frame[1024];
  frame[0] = static_cast<char>(depth);
  check_stack_depth();
  if (depth == 0) return frame[0];
  // Reading the frame after the call keeps the recursion from becoming a loop. The two terms
  // cancel, so the 0 from the innermost level is returned unchanged.
  return recurse_checked(depth - 1) + frame[0] - frame[0];
}

int recurse_unchecked(int depth) {
  volatile char frame[1024];
  frame[0] = static_cast<char>(depth);
  if (depth == 0) return frame[0];
  return recurse_unchecked(depth - 1) + frame[0] - frame[0];
}

int deep_call(void* depth) { return recurse_checked(*static_cast<int*>(depth)) + 7; }
// 2^30 levels of a kilobyte each need about a terabyte, so the stack ends long before the count
// does.
int endless_checked(void*) { return recurse_checked(1 << 30); }
[[maybe_unused]] int endless_unchecked(void*) { return recurse_unchecked(1 << 30); }

TEST(startup_test, big_stack_holds_deep_recursion) {
  int depth = 200000;  // about 200 MB of frames, far beyond an ordinary stack
  EXPECT_EQ(run_on_big_stack(deep_call, &depth), 7);
}

TEST(startup_test, stack_exhaustion_is_a_clean_fatal_error) {
  program_name = "zelk";
  // Status 2 with a message shows that the depth check ended the run, not a signal.
  EXPECT_EXIT(run_on_big_stack(endless_checked, nullptr), testing::ExitedWithCode(2),
              "^zelk: fatal: stack overflow: recursion too deep\n$");
#ifndef ZELK_SANITIZE
  // Without the depth checks the guard area catches it.
  EXPECT_EXIT(
      {
        install_signal_handlers();
        run_on_big_stack(endless_unchecked, nullptr);
      },
      testing::ExitedWithCode(2), "^zelk: fatal: stack overflow: recursion too deep\n$");
#endif
}

// Leaves the process `room` bytes of address space beyond what it has mapped, and an
// ordinary stack of 8 MB.
void limit_address_space(size_t room) {
  FILE* status = fopen("/proc/self/status", "r");
  ASSERT_NE(status, nullptr);
  char line[256];
  unsigned long long mapped_kb = 0;
  // If no line matches, mapped_kb stays 0 and the check after the loop reports it.
  while (fgets(line, sizeof line, status) != nullptr)
    if (sscanf(line, "VmSize: %llu kB", &mapped_kb) == 1) break;
  fclose(status);
  ASSERT_GT(mapped_kb, 0u);
  // RLIMIT_AS counts the whole address space, so the room is added to what is already mapped. A
  // limit of the room alone could lie below current use and make every new mapping fail.
  struct rlimit as = {mapped_kb * 1024 + room, RLIM_INFINITY};
  struct rlimit stack = {size_t{8} << 20, RLIM_INFINITY};
  ASSERT_EQ(setrlimit(RLIMIT_AS, &as), 0);
  ASSERT_EQ(setrlimit(RLIMIT_STACK, &stack), 0);
}

TEST(startup_test, stack_exhaustion_under_a_memory_limit) {
  program_name = "zelk";
  struct Row {
    size_t room;
    int depth;  // kilobyte frames that must fit
  };
  // 10000 frames take about 10 MB, more than the 8 MB ordinary stack, so the first row needs a
  // separate stack. 1000 frames take about 1 MB and fit the ordinary one.
  const Row rows[] = {
      {size_t{64} << 20, 10000},  // a smaller big stack, deeper than the ordinary one
      {size_t{12} << 20, 1000},   // no big stack at all: the ordinary one
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.room);
    // Runs in the EXPECT_EXIT child, since the limits would otherwise stay in force for the rest
    // of the test program.
    auto run = [&](int (*endless)(void*)) {
      limit_address_space(row.room);
      int depth = row.depth;
      // Status 3 keeps a wrong result here apart from the status 2 that the exhaustion should
      // give.
      if (run_on_big_stack(deep_call, &depth) != 7) exit(3);
      run_on_big_stack(endless, nullptr);
    };
    EXPECT_EXIT(run(endless_checked), testing::ExitedWithCode(2),
                "^zelk: fatal: stack overflow: recursion too deep\n$");
#ifndef ZELK_SANITIZE
    EXPECT_EXIT(
        {
          install_signal_handlers();
          run(endless_unchecked);
        },
        testing::ExitedWithCode(2), "^zelk: fatal: stack overflow: recursion too deep\n$");
#endif
  }
}

TEST(startup_test, fatal_signals) {
  program_name = "zelk";
  EXPECT_EXIT(
      {
        install_signal_handlers();
        raise(SIGFPE);
      },
      testing::ExitedWithCode(2), "^zelk: fatal: floating point exception\n$");
#ifndef ZELK_SANITIZE
  // A raised SIGSEGV is not a fault in the guard area, so the handler must report an internal
  // error and abort instead of claiming a stack overflow.
  EXPECT_EXIT(
      {
        install_signal_handlers();
        raise(SIGSEGV);
      },
      testing::KilledBySignal(SIGABRT), "^zelk: fatal error: internal error\n$");
#endif
}

}  // namespace
}  // namespace zelk
