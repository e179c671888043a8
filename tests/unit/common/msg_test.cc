// Diagnostics tests: the shape of each message for every combination of program and input
// position, and the order of diagnostics against earlier standard output.
#include "common/msg.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/test_env.h"
#include "values/node.h"
#include "values/run_state.h"

namespace zelk {
namespace {

// Saves and restores the globals a diagnostic reads.
struct PositionScope {
  int line = current_source_line;
  const char* file = current_source_file;
  long fnr = file_record_number;
  Node* filename = FILENAME_node;
  const char* name = program_name;
  ~PositionScope() {
    current_source_line = line;
    current_source_file = file;
    file_record_number = fnr;
    FILENAME_node = filename;
    program_name = name;
  }
};

Node* variable_holding(Node* value) {
  Node* n = take_node();
  memset(static_cast<void*>(n), 0, sizeof *n);
  n->kind = NK_VAR;
  n->left() = value;
  return n;
}

TEST(msg_test, diagnostic_shapes) {
  init_test_values();
  PositionScope saved;
  program_name = "zelk";
  Node* data_name = variable_holding(make_str_node("data", 4, 0));
  Node* number_name = variable_holding(new_number(12, FL_NUM_STORED));
  const struct {
    int line;
    const char* file;
    long fnr;
    Node* filename;
    int level;  // 0 plain, 1 warning, 2 error
    const char* expected;
  } rows[] = {
      {0, nullptr, 0, data_name, 1, "zelk: warning: m 5\n"},
      {1, nullptr, 0, data_name, 2, "zelk: cmd. line:1: error: m 5\n"},
      {7, "prog.awk", 12, data_name, 1, "zelk: prog.awk:7: (FILENAME=data FNR=12) warning: m 5\n"},
      {0, nullptr, 3, data_name, 0, "zelk: (FILENAME=data FNR=3) m 5\n"},
      {2, nullptr, 4, number_name, 1, "zelk: cmd. line:2: (FNR=4) warning: m 5\n"},
      {2, nullptr, 4, nullptr, 1, "zelk: cmd. line:2: (FNR=4) warning: m 5\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.expected);
    current_source_line = row.line;
    current_source_file = row.file;
    file_record_number = row.fnr;
    FILENAME_node = row.filename;
    testing::internal::CaptureStderr();
    if (row.level == 0) report_plain("m %d", 5);
    if (row.level == 1) warning("m %d", 5);
    if (row.level == 2) error("m %d", 5);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), row.expected);
  }
}

// Runs `body` in a child whose standard output and error share one pipe, with no program or
// input position set; returns what came out, in order, and sets *status to the exit status.
template <typename Body>
std::string run_merged(Body body, int* status) {
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  fflush(stdout);
  fflush(stderr);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    dup2(fds[1], STDERR_FILENO);
    close(fds[0]);
    close(fds[1]);
    program_name = "zelk";
    current_source_line = 0;
    file_record_number = 0;
    body();
    _exit(99);
  }
  close(fds[1]);
  std::string out;
  char buf[256];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int ws = 0;
  waitpid(pid, &ws, 0);
  *status = WIFEXITED(ws) ? WEXITSTATUS(ws) : -1;
  return out;
}

TEST(msg_test, fatal_flushes_output_first_and_exits_2) {
  int status = 0;
  std::string out = run_merged(
      [] {
        fputs("printed before\n", stdout);  // a pipe: fully buffered
        fatal("division by zero attempted");
      },
      &status);
  EXPECT_EQ(out, "printed before\nzelk: fatal: division by zero attempted\n");
  EXPECT_EQ(status, 2);
}

TEST(msg_test, warnings_follow_earlier_output) {
  int status = 0;
  std::string out = run_merged(
      [] {
        fputs("one\n", stdout);
        warning("w");
        fputs("two\n", stdout);
        fflush(stdout);
        _exit(0);
      },
      &status);
  EXPECT_EQ(out, "one\nzelk: warning: w\ntwo\n");
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace zelk
