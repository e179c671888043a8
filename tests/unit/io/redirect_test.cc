/*
 * Runs print and printf statements through their redirections and checks the files, commands,
 * warnings and exit codes that come out. Statements are small trees built by hand and passed to
 * do_print, do_printf and do_close, which work on the global list `redirections`. Output files are
 * buffered, so a test closes or flushes a name before it reads the contents back. Cases that end
 * the process run in a child through EXPECT_EXIT, which leaves the parent's list and descriptors
 * as they were. Separators, formats and the lint flag are globals too, and are set back before the
 * next test.
 */
#include "io/redirect.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "builtins/builtins.h"
#include "interp/interp_private.h"
#include "values/convert.h"
#include "values/run_state.h"

namespace zelk {
namespace {

// A file that cannot be opened reads as "<missing>", which keeps it distinct from one that exists
// but is still empty because its output sits in a buffer.
std::string read_file(const std::string& name) {
  FILE* fp = fopen(name.c_str(), "rb");
  if (fp == nullptr) return "<missing>";
  std::string s;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, fp)) > 0) s.append(buf, n);
  fclose(fp);
  return s;
}

void write_file(const std::string& name, const std::string& text) {
  FILE* fp = fopen(name.c_str(), "wb");
  ASSERT_NE(fp, nullptr);
  fwrite(text.data(), 1, text.size(), fp);
  fclose(fp);
}

// Counts records of every kind, so a name open for reading and for writing counts twice. Length
// and bytes are compared, so a longer name with the same beginning does not match.
int count_records(const std::string& target) {
  int n = 0;
  for (Redirection* rp = redirections; rp != nullptr; rp = rp->next)
    if (rp->target_len == target.size() && memcmp(rp->target, target.data(), target.size()) == 0)
      n++;
  return n;
}

std::string fatal_text(const std::string& message) { return "zelk: fatal: " + message + "\n"; }
// EXPECT_EXIT takes a plain string as a regular expression. An explicit string matcher compares
// the child's whole stderr for equality, so characters such as `|' and `(' in the messages stand
// for themselves.
testing::Matcher<const std::string&> stderr_is(const std::string& text) {
  return testing::Matcher<const std::string&>(text);
}

// Builds the tree pieces of print statements: constant items, redirection nodes, argument
// lists. Each test runs in a fresh directory and closes what it opened.
class RedirectTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so the template must be a writable array.
    char tmpl[] = "/tmp/zelk_redirect_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    ASSERT_EQ(getcwd(old_cwd_, sizeof old_cwd_), old_cwd_);
    ASSERT_EQ(chdir(dir_.c_str()), 0);
  }
  // The order matters: records are closed first, while the directory their files live in still
  // exists, and the working directory is left before it is removed. Every test must therefore end
  // with records that close_all_at_exit can drop.
  void TearDown() override {
    close_all_at_exit();
    EXPECT_EQ(redirections, nullptr);
    for (Node* v : values_) {
      v->flags &= ~FL_PERMANENT;
      release_node(v);
    }
    flag_lint = 0;
    ASSERT_EQ(chdir(old_cwd_), 0);
    std::string cmd = "rm -rf " + dir_;
    ASSERT_EQ(system(cmd.c_str()), 0);
  }

  // Tree nodes are held through unique_ptr, so the raw pointers linking them stay valid when the
  // vector grows.
  Node* node(NodeKind kind, Node* left = nullptr, Node* right = nullptr) {
    nodes_.push_back(std::make_unique<Node>());
    Node* n = nodes_.back().get();
    n->kind = kind;
    n->left() = left;
    n->right() = right;
    return n;
  }
  // Constants belong to the fixture until TearDown, so one node can be printed by several
  // statements.
  Node* text(const std::string& s) {
    Node* v = make_str_node(s.data(), s.size(), 0);
    v->flags |= FL_PERMANENT;
    values_.push_back(v);
    return v;
  }
  Node* number(double x) {
    Node* v = new_number(x, FL_NUM_STORED);
    v->flags |= FL_PERMANENT;
    values_.push_back(v);
    return v;
  }
  // Builds the chain from its last item, with the item on the left and the rest on the right: {a,
  // b} becomes (a, (b, null)), and no items give null. The test comes before the decrement, so the
  // unsigned index is never used after it wraps.
  Node* list(const std::vector<Node*>& items) {
    Node* head = nullptr;
    for (size_t i = items.size(); i-- > 0;) head = node(NK_EXPRESSION_LIST, items[i], head);
    return head;
  }
  Node* to(NodeKind kind, const std::string& target) { return node(kind, text(target)); }

  void print(NodeKind kind, const std::string& target, const std::vector<Node*>& items) {
    do_print(list(items), to(kind, target));
  }
  void print_line(NodeKind kind, const std::string& target, const std::string& line) {
    print(kind, target, {text(line)});
  }
  // do_close hands back a value node that the caller must release, so the number is read out
  // first.
  double close_name(const std::string& name) {
    Node* r = do_close(list({text(name)}));
    double status = r->num_value();
    release_node(r);
    return status;
  }

  std::string dir_;
  char old_cwd_[4096];
  std::vector<std::unique_ptr<Node>> nodes_;
  std::vector<Node*> values_;  // constants, released at the end
};

// The first `>' drops the old contents and the second print goes on in the same stream. Closing
// removes the record, so the third print opens afresh and truncates again, leaving only "c\n".
TEST_F(RedirectTest, output_file_is_truncated_at_first_open_and_again_after_close) {
  write_file("f", "old contents\n");
  print_line(NK_REDIRECT_OUTPUT, "f", "a");
  print_line(NK_REDIRECT_OUTPUT, "f", "b");
  EXPECT_EQ(close_name("f"), 0);
  EXPECT_EQ(read_file("f"), "a\nb\n");
  print_line(NK_REDIRECT_OUTPUT, "f", "c");
  EXPECT_EQ(close_name("f"), 0);
  EXPECT_EQ(read_file("f"), "c\n");
}

// The operator that opens the name decides the mode. Here that is `>>', so "old\n" survives the
// later `>'.
TEST_F(RedirectTest, write_and_append_to_one_name_share_a_stream) {
  write_file("g", "old\n");
  print_line(NK_REDIRECT_APPEND, "g", "x");
  print_line(NK_REDIRECT_OUTPUT, "g", "y");  // reuses the append stream: no truncation
  print_line(NK_REDIRECT_APPEND, "g", "z");
  EXPECT_EQ(count_records("g"), 1);
  EXPECT_EQ(close_name("g"), 0);
  EXPECT_EQ(read_file("g"), "old\nx\ny\nz\n");
}

TEST_F(RedirectTest, reading_and_writing_one_name_use_two_records) {
  write_file("h", "line\n");
  Redirection* in = open_redirection_of(to(NK_REDIRECT_INPUT, "h"), nullptr);
  ASSERT_NE(in, nullptr);
  EXPECT_NE(in->input, nullptr);
  print_line(NK_REDIRECT_APPEND, "h", "more");
  EXPECT_EQ(count_records("h"), 2);
  // Asking for input again finds the reading record, although the writing record of the same name
  // now stands before it in the list.
  EXPECT_EQ(open_redirection_of(to(NK_REDIRECT_INPUT, "h"), nullptr), in);
  EXPECT_EQ(redirections->next, in);  // newest first
}

// A failed input open is reported to the caller through the error argument, unlike a failed output
// open, which ends the program.
TEST_F(RedirectTest, input_file_that_cannot_be_opened_gives_no_record_and_the_error) {
  int err = 0;
  EXPECT_EQ(open_redirection_of(to(NK_REDIRECT_INPUT, "missing"), &err), nullptr);
  EXPECT_EQ(err, ENOENT);
}

TEST_F(RedirectTest, close_of_a_name_not_open_returns_0) {
  EXPECT_EQ(close_name("never-opened"), 0);
  EXPECT_EQ(close_redirection(nullptr, false), 0);
}

TEST_F(RedirectTest, close_returns_the_status_of_the_command) {
  print_line(NK_REDIRECT_PIPE, "cat >/dev/null; exit 3", "x");
  EXPECT_EQ(close_name("cat >/dev/null; exit 3"), 3);
  print_line(NK_REDIRECT_PIPE, "cat > out", "x");
  EXPECT_EQ(close_name("cat > out"), 0);
  EXPECT_EQ(read_file("out"), "x\n");  // close waited for the command
  // The command reads its line before it kills itself, so the pipe still has a reader when the
  // line is written. Death by a signal is reported as 256 plus the signal number, here 265, apart
  // from ordinary exit codes.
  print_line(NK_REDIRECT_PIPE, "read l; kill -9 $$", "x");
  EXPECT_EQ(close_name("read l; kill -9 $$"), 256 + 9);
  // A reading command is waited for as well.
  Redirection* rp =
      open_redirection_of(to(NK_REDIRECT_PIPE_IN, "sleep 0.2; echo done > late; exit 5"), nullptr);
  ASSERT_NE(rp, nullptr);
  EXPECT_NE(rp->input, nullptr);
  // The command writes `late' only after its sleep, so finding the text right after the close
  // shows that the close waited.
  EXPECT_EQ(close_name("sleep 0.2; echo done > late; exit 5"), 5);
  EXPECT_EQ(read_file("late"), "done\n");
}

TEST_F(RedirectTest, output_pipe_gets_each_print_at_once) {
  print_line(NK_REDIRECT_PIPE, "cat > seen", "first");
  std::string seen;
  // The pipe stays open throughout, so only a flush by the print itself can deliver the text. The
  // loop allows the command up to 500 times 10 ms, about 5 seconds, to start and write it.
  for (int i = 0; i < 500 && seen != "first\n"; i++) {
    usleep(10000);
    seen = read_file("seen");
  }
  EXPECT_EQ(seen, "first\n");
}

TEST_F(RedirectTest, output_file_is_buffered_until_closed) {
  // 100 lines of 5 bytes make 500, too few to fill the stream's buffer. The file reads as empty
  // and not as "<missing>", since the first print has already created it.
  for (int i = 0; i < 100; i++) print_line(NK_REDIRECT_OUTPUT, "buffered", "line");
  EXPECT_EQ(read_file("buffered"), "");
  EXPECT_EQ(close_name("buffered"), 0);
  EXPECT_EQ(read_file("buffered").size(), 500u);
}

TEST_F(RedirectTest, terminal_output_is_flushed_after_each_statement) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  struct termios raw;
  ASSERT_EQ(tcgetattr(slave, &raw), 0);
  // In raw mode the terminal passes bytes unchanged; otherwise the newline could arrive at the
  // master as carriage return and newline.
  cfmakeraw(&raw);
  ASSERT_EQ(tcsetattr(slave, TCSANOW, &raw), 0);
  std::string name = "/dev/fd/" + std::to_string(slave);
  // Without ORS nothing ends the statement's output, and nothing is flushed.
  ors_text = "";
  ors_length = 0;
  print(NK_REDIRECT_OUTPUT, name, {text("to")});
  ors_text = "\n";
  ors_length = 1;
  struct pollfd p = {master, POLLIN, 0};
  EXPECT_EQ(poll(&p, 1, 200), 0);
  // The held "to" goes out together with this statement. Its empty first item followed by the
  // separator gives " tty\n", so the master reads "to tty\n".
  print(NK_REDIRECT_OUTPUT, name, {text(""), text("tty")});
  ASSERT_EQ(poll(&p, 1, 5000), 1);
  char buf[64];
  ssize_t n = read(master, buf, sizeof buf);
  EXPECT_EQ(std::string(buf, n > 0 ? static_cast<size_t>(n) : 0), "to tty\n");
  EXPECT_EQ(close_name(name), 0);  // closes the descriptor itself
  close(master);
}

// Lowers the descriptor limit to `spare` above the descriptors open now.
void limit_descriptors(int spare) {
  // dup returns the lowest free descriptor number, and the limit is one above the highest number
  // allowed. With 3 free and 12 spare the limit is 15, leaving 3 to 14. The lowered limit lasts
  // for the whole process, so this is called only in death-test children.
  int lowest = dup(0);
  close(lowest);
  struct rlimit lim;
  lim.rlim_cur = lim.rlim_max = static_cast<rlim_t>(lowest + spare);
  if (setrlimit(RLIMIT_NOFILE, &lim) != 0) exit(3);
}

TEST_F(RedirectTest, more_output_files_than_descriptors) {
  // In a child: with the descriptor limit lowered, 40 files written in turn must all be
  // complete and in order, the oldest being closed and reopened for appending as needed.
  auto body = [this] {
    limit_descriptors(12);  // the shell itself needs some
    const int files = 40;
    const int rounds = 5;
    // Going through all the files in each round means that a file is written again only after 39
    // others, more than can be open at once, so it must have been suspended in between.
    for (int r = 0; r < rounds; r++)
      for (int f = 0; f < files; f++)
        print_line(r == 0 ? NK_REDIRECT_OUTPUT : NK_REDIRECT_APPEND, "f" + std::to_string(f),
                   "line " + std::to_string(r));
    // A command still starts: one more file is suspended for its pipe.
    print_line(NK_REDIRECT_PIPE, "cat > piped", "through the pipe");
    // Each failing step has its own exit code: 3 for setting the limit, 4 for closing, 1 for wrong
    // file contents and 5 for the pipe. Closing also has to come before the reads, as it writes
    // the buffers out and waits for the command.
    if (close_all_at_exit() != 0) exit(4);
    std::string want;
    for (int r = 0; r < rounds; r++) want += "line " + std::to_string(r) + "\n";
    for (int f = 0; f < files; f++) {
      std::string got = read_file("f" + std::to_string(f));
      if (got != want) {
        fprintf(stderr, "file f%d: %s", f, got.c_str());
        exit(1);
      }
    }
    if (read_file("piped") != "through the pipe\n") exit(5);
    exit(0);
  };
  EXPECT_EXIT(body(), testing::ExitedWithCode(0), stderr_is(""));
}

// Suspending works for output files, which can be reopened for appending. Twenty reading commands
// against 6 spare descriptors leave nothing to suspend, so the child ends with 2 before it reaches
// its own exit(0).
TEST_F(RedirectTest, too_many_inputs_with_no_output_file_to_suspend_is_fatal) {
  std::vector<Node*> commands;
  for (int i = 0; i < 20; i++)
    commands.push_back(to(NK_REDIRECT_PIPE_IN, "echo " + std::to_string(i)));
  auto body = [&commands] {
    // The sanitizers need a descriptor of their own while the process exits.
    atexit([] { close(3); });
    limit_descriptors(6);
    for (Node* c : commands) (void)open_redirection_of(c, nullptr);
    exit(0);
  };
  EXPECT_EXIT(body(), testing::ExitedWithCode(2),
              stderr_is(fatal_text("too many pipes or input files open")));
}

TEST_F(RedirectTest, exit_closes_newest_first_and_lint_names_each) {
  print_line(NK_REDIRECT_OUTPUT, "a", "1");
  print_line(NK_REDIRECT_PIPE, "cat > b", "2");
  print_line(NK_REDIRECT_OUTPUT, "/dev/stdout", "");
  print_line(NK_REDIRECT_OUTPUT, "c", "3");
  // Lint goes on only after the prints, so just the warnings about closing are captured.
  flag_lint = 1;
  testing::internal::CaptureStderr();
  EXPECT_EQ(close_all_at_exit(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "zelk: warning: no explicit close of file `c' provided\n"
            "zelk: warning: no explicit close of pipe `cat > b' provided\n"
            "zelk: warning: no explicit close of file `a' provided\n");
  // The standard output record stays; it is only flushed.
  ASSERT_NE(redirections, nullptr);
  EXPECT_EQ(redirections->stream, stdout);
  EXPECT_EQ(redirections->next, nullptr);
  EXPECT_EQ(close_name("/dev/stdout"), 0);
  EXPECT_EQ(redirections->stream, stdout);
  // The standard output record outlives both kinds of close, so it is freed by hand, target first,
  // to leave the empty list that TearDown checks for.
  free(redirections->target);
  free(redirections);
  redirections = nullptr;
  EXPECT_EQ(read_file("a") + read_file("b") + read_file("c"), "1\n2\n3\n");
}

// CaptureStderr flushes every stream, so the output to check comes after it.
TEST_F(RedirectTest, lost_writes_are_reported_and_counted_at_exit) {
  testing::internal::CaptureStderr();
  // The short text fits in the buffer, so the print itself succeeds and the error appears only
  // when the stream is flushed at closing. The result of 1 counts this one failure; the other file
  // is still written.
  print_line(NK_REDIRECT_OUTPUT, "/dev/full", "lost");
  print_line(NK_REDIRECT_OUTPUT, "kept", "kept");
  EXPECT_EQ(close_all_at_exit(), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "zelk: warning: file flush of \"/dev/full\" failed (No space left on device).\n");
  EXPECT_EQ(read_file("kept"), "kept\n");
}

TEST_F(RedirectTest, lint_reports_failing_close_status_and_sets_ERRNO) {
  Node errno_var = {};
  errno_var.kind = NK_VAR;
  errno_var.left() = empty_value;
  Node* saved = ERRNO_node;
  // ERRNO is pointed at a local variable, which has to be swapped out again before the test
  // returns.
  ERRNO_node = &errno_var;
  flag_lint = 1;
  print_line(NK_REDIRECT_PIPE, "cat >/dev/null; exit 2", "x");
  testing::internal::CaptureStderr();
  EXPECT_EQ(close_name("cat >/dev/null; exit 2"), 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "zelk: warning: failure status (2) on pipe close of \"cat >/dev/null; exit 2\" "
            "(Success)\n");
  // The status came from the command and not from a failed system call, so the error text is
  // "Success". The close stored a new value here, which the test releases itself.
  EXPECT_EQ(std::string(ERRNO_node->left()->stptr()), "Success");
  release_node(ERRNO_node->left());
  ERRNO_node = saved;
}

TEST_F(RedirectTest, flush_all_output_flushes_every_output) {
  print_line(NK_REDIRECT_OUTPUT, "one", "1");
  print_line(NK_REDIRECT_APPEND, "two", "2");
  EXPECT_EQ(read_file("one") + read_file("two"), "");
  EXPECT_EQ(flush_all_output(), 0);
  EXPECT_EQ(read_file("one") + read_file("two"), "1\n2\n");
  testing::internal::CaptureStderr();
  print_line(NK_REDIRECT_OUTPUT, "/dev/full", "x");
  EXPECT_EQ(flush_all_output(), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "zelk: warning: file flush of \"/dev/full\" failed (No space left on device).\n");
  // A new record goes to the head of the list. Lookup needs the full length to agree, so the
  // 8-byte beginning of the name finds nothing.
  EXPECT_EQ(find_redirection("/dev/full", 9), redirections);
  EXPECT_EQ(find_redirection("/dev/ful", 8), nullptr);
  // The record for /dev/full is closed under capture, so whatever it reports stays out of the test
  // output and TearDown finds the list empty.
  testing::internal::CaptureStderr();
  close_all_at_exit();
  testing::internal::GetCapturedStderr();
}

TEST_F(RedirectTest, suspended_file_is_reopened_for_appending) {
  print_line(NK_REDIRECT_OUTPUT, "s", "before");
  // Suspending closes the stream, which writes its buffer out, but keeps the record. That record
  // is how the next `>' knows the file was already started; a fresh open would truncate it and
  // lose "before\n".
  suspend_oldest_file();
  EXPECT_EQ(redirections->stream, nullptr);
  EXPECT_TRUE(redirections->redir_flags & RD_SUSPENDED);
  print_line(NK_REDIRECT_OUTPUT, "s", "after");  // reopened for appending
  EXPECT_EQ(close_name("s"), 0);
  EXPECT_EQ(read_file("s"), "before\nafter\n");
}

TEST_F(RedirectTest, redirection_errors_are_fatal) {
  EXPECT_EXIT(print_line(NK_REDIRECT_OUTPUT, "", "x"), testing::ExitedWithCode(2),
              stderr_is(fatal_text("expression for `>' redirection has null string value")));
  EXPECT_EXIT(print_line(NK_REDIRECT_PIPE, "", "x"), testing::ExitedWithCode(2),
              stderr_is(fatal_text("expression for `|' redirection has null string value")));
  EXPECT_EXIT(print_line(NK_REDIRECT_APPEND, "no/such/dir", "x"), testing::ExitedWithCode(2),
              stderr_is(fatal_text("can't redirect to `no/such/dir' (No such file or directory)")));
  // The 63 is the numeric value of NK_VALUE, so the expected text has to follow if node kinds are
  // renumbered.
  EXPECT_EXIT(print_line(NK_VALUE, "f", "x"), testing::ExitedWithCode(2),
              stderr_is(fatal_text("invalid tree type 63 in redirect()")));
}

TEST_F(RedirectTest, lint_warns_about_numeric_targets) {
  flag_lint = 1;
  testing::internal::CaptureStderr();
  // The node is built directly because to() makes string targets. The number draws both warnings
  // and is then converted, so the file is named "1".
  do_print(list({text("x")}), node(NK_REDIRECT_OUTPUT, number(1)));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "zelk: warning: expression in `>' redirection only has numeric value\n"
            "zelk: warning: filename `1' for `>' redirection may be result of logical "
            "expression\n");
  EXPECT_EQ(close_name("1"), 0);
  EXPECT_EQ(read_file("1"), "x\n");
}

TEST_F(RedirectTest, failed_write_is_fatal_naming_the_target) {
  // The text is larger than the stream's buffer, so the write fails during the print and is fatal.
  // A short text would stay buffered and give only a warning at the flush.
  std::string big(10000, 'x');
  EXPECT_EXIT(print_line(NK_REDIRECT_OUTPUT, "/dev/full", big), testing::ExitedWithCode(2),
              stderr_is(fatal_text("print to \"/dev/full\" failed (No space left on device)")));
  // Without a redirection node the output goes to standard output, which the child alone replaces
  // with /dev/full.
  EXPECT_EXIT(
      {
        int fd = open("/dev/full", O_WRONLY);
        dup2(fd, STDOUT_FILENO);
        do_printf(list({text(std::string(200000, 'x'))}), nullptr);  // beyond any buffer
        exit(0);
      },
      testing::ExitedWithCode(2),
      stderr_is(fatal_text("printf to \"standard output\" failed (No space left on device)")));
}

// print separators and number formatting, seen through a file.
class PrintTest : public RedirectTest {
 protected:
  // Closing after every statement makes the next `>' truncate the file, so the result holds the
  // output of one statement only.
  std::string printed(const std::vector<Node*>& items) {
    print(NK_REDIRECT_OUTPUT, "p", items);
    close_name("p");
    return read_file("p");
  }
  // The index and the text pointer describe the same format and must change together.
  void set_ofmt(const char* f) {
    ofmt_index = fmt_index(text(f));
    ofmt_text = fmt_list[ofmt_index]->stptr();
  }
  // OFMT is made equal to CONVFMT again before the base class releases the constants, among them
  // the format text made by set_ofmt.
  void TearDown() override {
    ofmt_index = convfmt_index;
    ofmt_text = convfmt_text;
    ofs_text = " ";
    ofs_length = 1;
    ors_text = "\n";
    ors_length = 1;
    RedirectTest::TearDown();
  }
};

TEST_F(PrintTest, separators) {
  EXPECT_EQ(printed({text("a"), text("b"), text("c")}), "a b c\n");
  ofs_text = "";
  ofs_length = 0;
  EXPECT_EQ(printed({text("a"), text("b")}), "ab\n");
  ofs_text = "-=";
  ofs_length = 2;
  ors_text = "";
  ors_length = 0;
  EXPECT_EQ(printed({text("a"), text("b")}), "a-=b");
  // The separator is written by its length, so its leading NUL is output like any other byte.
  ors_text = "\0;";
  ors_length = 2;
  EXPECT_EQ(printed({text("a")}), std::string("a\0;", 3));
}

TEST_F(PrintTest, numbers_use_OFMT_only_when_it_differs_from_CONVFMT) {
  Node* field = make_str_node(" 3.0", 4, 0);  // input text that passed a numeric test
  field->flags |= FL_MAYBE_NUMBER | FL_PERMANENT;
  // The conversion decides whether the input text counts as a number; the check after it makes
  // sure that the case under test really exists.
  force_numeric(field);
  ASSERT_TRUE(field->flags & FL_NUMBER);
  const std::vector<Node*> items = {number(3), number(3.14159265), text("3"), empty_value, field};
  // While both formats agree, the field keeps its own text " 3.0" and the empty value prints as
  // nothing, which leaves three spaces between "3" and "3.0".
  EXPECT_EQ(printed(items), "3 3.14159 3   3.0\n");
  set_ofmt("%.2f");
  // With a different OFMT, whatever has a numeric value is formatted: the empty value becomes 0.00
  // and the field 3.00. The string "3" stays as it is.
  EXPECT_EQ(printed(items), "3.00 3.14 3 0.00 3.00\n");
}

// printf adds neither separators nor a line end, so the two outputs join as "plain texta-7\n".
TEST_F(PrintTest, printf_writes_its_format_and_arguments) {
  do_printf(list({text("plain text")}), to(NK_REDIRECT_OUTPUT, "r"));
  do_printf(list({text("%s-%d\n"), text("a"), number(7)}), to(NK_REDIRECT_OUTPUT, "r"));
  EXPECT_EQ(close_name("r"), 0);
  EXPECT_EQ(read_file("r"), "plain texta-7\n");
}

}  // namespace
}  // namespace zelk
