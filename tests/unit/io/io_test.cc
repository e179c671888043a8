// The record reader driven in-process: every RS mode over regular files read in pieces of
// many sizes and over pipes fed one byte per write, so that separators and records fall on
// every possible read boundary; plus the special names and the program-file search.
#include "io/io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "fields/field.h"
#include "regex/re.h"
#include "support/test_env.h"
#include "values/node.h"
#include "values/run_state.h"

namespace zelk {
namespace {

// Text and RT are compared together, so a case fails when a record is cut correctly but the
// reported separator is wrong.
struct Rec {
  std::string text;
  std::string rt;
  bool operator==(const Rec& o) const { return text == o.text && rt == o.rt; }
};

// googletest finds this by argument-dependent lookup when it prints a mismatching vector, so it
// has to stay in the namespace of Rec.
std::ostream& operator<<(std::ostream& os, const Rec& r) {
  return os << "{\"" << r.text << "\", RT \"" << r.rt << "\"}";
}

class IoTest : public testing::Test {
 protected:
  void SetUp() override {
    init_test_values();
    regexp_syntax_setup();
    // These node pointers are globals that outlive a single test, so they are created once and
    // reused. Only the value of RT is reset for each test.
    if (RT_node == nullptr) RT_node = make_var();
    if (ERRNO_node == nullptr) ERRNO_node = make_var();
    // The old value is released before its slot is overwritten. Starting from an empty RT matters
    // to the traditional mode tests, which expect RT to be still empty after reading.
    release_node(RT_node->left());
    RT_node->left() = empty_value;
    flag_traditional = 0;
    ignore_case = 0;
    snprintf(dir_, sizeof dir_, "/tmp/zelk_io_test.XXXXXX");
    // mkdtemp replaces the X characters in place, so from here on dir_ holds the real path.
    ASSERT_NE(mkdtemp(dir_), nullptr);
  }
  void TearDown() override {
    flag_traditional = 0;
    ignore_case = 0;
    // Some tests change into dir_, so the process moves out before the directory is removed.
    ASSERT_EQ(chdir("/tmp"), 0);
    std::string cmd = std::string("rm -rf ") + dir_;
    ASSERT_EQ(system(cmd.c_str()), 0);
  }

  static Node* make_var() {
    Node* v = take_node();
    v->kind = NK_VAR;
    v->flags = FL_SCALAR;
    v->left() = empty_value;
    return v;
  }

  // The variables and the store that installing records and assigning RS rely on.
  static void prepare_field_store() {
    // The variables get their values before init_fields and apply_FS run. init_fields runs only
    // while fields_arr is null, whereas apply_FS runs on every call.
    special(FS_node, " ");
    special(RS_node, "\n");
    special(OFS_node, " ");
    special(FIELDWIDTHS_node, "");
    if (NF_node == nullptr) NF_node = make_var();
    paragraph_mode = false;
    if (fields_arr == nullptr) init_fields();
    apply_FS();
  }
  // Takes the pointer by reference so that a null global gets its node here. The value is stored
  // directly, without any assignment hook, so a caller must follow with apply_FS or apply_RS
  // itself.
  static void special(Node*& var, const char* text) {
    if (var == nullptr) var = make_var();
    release_node(var->left());
    var->left() = make_str_node(text, strlen(text), 0);
  }

  std::string path(const char* name) const { return std::string(dir_) + "/" + name; }

  std::string write_file(const char* name, const std::string& data) const {
    std::string p = path(name);
    // O_TRUNC lets from_file rewrite the same name "in" for each read size.
    int fd = open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, data.data(), data.size()), static_cast<ssize_t>(data.size()));
    close(fd);
    return p;
  }

  static std::string rt() {
    Node* v = RT_node->left();
    // Copying by length keeps a NUL separator, which a C string copy would turn into an empty RT.
    return std::string(v->stptr(), v->str_len());
  }

  // Every record of `iop` with its RT, closing the input afterwards.
  static std::vector<Rec> drain(InputBuffer* iop, int rs, Regexp* pattern) {
    std::vector<Rec> out;
    char* rec;
    long n;
    // A negative result ends the input, while 0 is a valid empty record, hence the test against 0
    // rather than for truth.
    while ((n = get_a_record(&rec, iop, rs, pattern, nullptr)) >= 0) {
      EXPECT_EQ(rec[n], '\0');
      out.push_back({std::string(rec, static_cast<size_t>(n)), rt()});
      // Stops a reader that never reports the end. The checks below then fail instead of the test
      // hanging.
      if (out.size() > 10000) break;
    }
    // At the end the record pointer is null and RT is empty, and asking once more must give -1
    // again rather than a stale record.
    EXPECT_EQ(rec, nullptr);
    EXPECT_EQ(rt(), "");
    EXPECT_EQ(get_a_record(&rec, iop, rs, pattern, nullptr), -1);
    close_input(iop);
    return out;
  }

  // The records of `data` read from a regular file `read_size` bytes at a time.
  std::vector<Rec> from_file(const std::string& data, int32_t read_size, int rs, Regexp* pattern) {
    std::string p = write_file("in", data);
    int fd = open(p.c_str(), O_RDONLY);
    InputBuffer* iop = iop_alloc(fd, "in");
    // Has to be set before the first read. A size of 0 keeps what iop_alloc chose.
    if (read_size > 0) iop->read_size = read_size;
    return drain(iop, rs, pattern);
  }

  // The records of `data` read from a pipe whose writer sends one byte per write.
  static std::vector<Rec> from_trickling_pipe(const std::string& data, int rs, Regexp* pattern) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    signal(SIGPIPE, SIG_IGN);  // a reader that gives up early must not kill the test
    // The writer needs its own thread because a pipe holds a limited amount and a full one blocks
    // the write. Capturing data by reference is sound since the thread is joined before this
    // function returns.
    std::thread writer([&data, w = fds[1]] {
      for (char c : data) {
        if (write(w, &c, 1) != 1) break;
      }
      // Without this close the reader would wait for more data and never see the end of input.
      close(w);
    });
    InputBuffer* iop = iop_alloc(fds[0], "pipe");
    std::vector<Rec> recs = drain(iop, rs, pattern);
    // Joining before drain could block forever on data larger than the pipe holds.
    writer.join();
    return recs;
  }

  // The same records whatever the read boundaries.
  void expect_records(const std::string& data, int rs, Regexp* pattern,
                      const std::vector<Rec>& want) {
    // Small sizes put the boundaries inside separators: with size 2, "1ab2c3" arrives as "1a",
    // "b2", "c3", so the separator "ab" straddles two reads. Size 0 covers the default.
    for (int32_t size : {1, 2, 3, 5, 7, 64, 0}) {
      SCOPED_TRACE("read size " + std::to_string(size));
      EXPECT_EQ(from_file(data, size, rs, pattern), want);
    }
    SCOPED_TRACE("pipe");
    EXPECT_EQ(from_trickling_pipe(data, rs, pattern), want);
  }

  char dir_[64];
};

// rs is an int so that it can hold RS_PARAGRAPH as well as a byte value such as 0xff, which a
// signed char would make negative.
struct CharCase {
  const char* name;
  std::string data;
  int rs;
  std::vector<Rec> want;
};

// A separator that ends the input adds no empty record after it, so "one\ntwo\n" gives two
// records. A last record without a separator has an empty RT.
TEST_F(IoTest, single_character_separator) {
  // The explicit length is needed, since a string built from the literal alone would stop at the
  // first NUL.
  const std::string nul("a\0b\0", 4);
  const CharCase cases[] = {
      {"last record without separator", "a;b;c", ';', {{"a", ";"}, {"b", ";"}, {"c", ""}}},
      {"newline", "one\ntwo\n", '\n', {{"one", "\n"}, {"two", "\n"}}},
      {"empty input", "", '\n', {}},
      {"one empty record", "\n", '\n', {{"", "\n"}}},
      {"empty records between", "a;;b;", ';', {{"a", ";"}, {"", ";"}, {"b", ";"}}},
      {"NUL separates", nul, '\0', {{"a", std::string(1, '\0')}, {"b", std::string(1, '\0')}}},
      {"high byte", "x\xffy", 0xff, {{"x", "\xff"}, {"y", ""}}},
  };
  for (const CharCase& c : cases) {
    SCOPED_TRACE(c.name);
    expect_records(c.data, c.rs, nullptr, c.want);
  }
}

// At read size 1 the long record is put together from 20000 reads, so the part already read must
// survive each time the buffer grows or moves. The 600 bytes at the end have no newline and get an
// empty RT.
TEST_F(IoTest, records_longer_than_the_read_size_are_assembled) {
  std::string big(20000, 'x');
  std::string data = "a\n" + big + "\n" + std::string(600, 'y');
  expect_records(data, '\n', nullptr, {{"a", "\n"}, {big, "\n"}, {std::string(600, 'y'), ""}});
}

std::string field_text(int32_t i) {
  // lookup_field yields the address of the field's slot, and index 0 stands for the whole record.
  Node* f = *lookup_field(i, nullptr);
  return std::string(f->stptr(), f->str_len());
}

// Reading ahead from the buffer that holds $0 (as getline var does) must leave $0, the
// fields split so far, the rest still to split, and assigned fields exactly as they were.
TEST_F(IoTest, record_survives_reading_ahead_in_its_buffer) {
  prepare_field_store();
  std::string data;
  // Each line can be computed from its number, for example "7 v7 pad", so the checks below need no
  // stored copy.
  for (int i = 1; i <= 3000; i++) data += std::to_string(i) + " v" + std::to_string(i) + " pad\n";
  for (int32_t size : {5, 13, 0}) {
    SCOPED_TRACE("read size " + std::to_string(size));
    std::string p = write_file("in", data);
    InputBuffer* iop = iop_alloc(open(p.c_str(), O_RDONLY), "in");
    if (size > 0) iop->read_size = size;
    char* rec;
    long n;
    // Mismatches are counted and checked once per read size, not reported for each record.
    int bad = 0;
    // The step is 2 because every turn consumes two records: the odd one is installed as $0 and
    // the even one is read ahead.
    for (int i = 1; (n = get_a_record(&rec, iop, '\n', nullptr, nullptr)) >= 0; i += 2) {
      install_record(rec, static_cast<size_t>(n), true);
      std::string one = std::to_string(i);
      if (field_text(1) != one) bad++;  // split one field, leave the rest for later
      // Happens at i = 3, 9, 15 and so on, as i is odd. $3 becomes "X" before the read ahead, so
      // $0 must later come out as "3 v3 X" for i = 3.
      if (i % 3 == 0) {
        AssignHook hook = nullptr;
        Node** slot = lookup_field(3, &hook);
        release_node(*slot);
        *slot = make_str_node("X", 1, 0);
        // The hook handed out by lookup_field runs only after the new value is in the slot.
        if (hook != nullptr) hook();
      }
      char* ahead;
      long m = get_a_record(&ahead, iop, '\n', nullptr, nullptr);
      // With 3000 lines the last pair is 2999 and 3000, so the loop normally ends by its own
      // condition and not here.
      if (m < 0) break;
      if (std::string(ahead, static_cast<size_t>(m)) !=
          std::to_string(i + 1) + " v" + std::to_string(i + 1) + " pad")
        bad++;
      if (field_text(1) != one || field_text(2) != "v" + one) bad++;
      if (field_text(3) != (i % 3 == 0 ? "X" : "pad")) bad++;
      std::string zero = field_text(0);
      if (zero != one + " v" + one + (i % 3 == 0 ? " X" : " pad")) bad++;
    }
    EXPECT_EQ(bad, 0);
    close_input(iop);
  }
  // The field store outlives this test but the closed input's buffer does not, so an empty record
  // replaces $0. Its text is static because it must remain valid after the function returns.
  static char no_text[1];
  install_record(no_text, 0, true);
}

TEST_F(IoTest, separator_changed_between_records) {
  std::string p = write_file("in", "a;bxc;d\ne");
  InputBuffer* iop = iop_alloc(open(p.c_str(), O_RDONLY), "in");
  iop->read_size = 64;  // more than there is: the data ends before the buffer does
  char* rec;
  ASSERT_EQ(get_a_record(&rec, iop, ';', nullptr, nullptr), 1);
  EXPECT_STREQ(rec, "a");
  // No 'q' follows, so the remaining 7 bytes form one record, including the ';' and the newline
  // that would have separated under another RS.
  ASSERT_EQ(get_a_record(&rec, iop, 'q', nullptr, nullptr), 7);
  EXPECT_STREQ(rec, "bxc;d\ne");
  EXPECT_EQ(rt(), "");
  close_input(iop);
  ignore_case = 1;
  iop = iop_alloc(open(p.c_str(), O_RDONLY), "in");
  iop->read_size = 64;
  ASSERT_EQ(get_a_record(&rec, iop, '\n', nullptr, nullptr), 7);
  // The same end of data is now reached with case folding on, where the search has to accept both
  // 'q' and 'Q'.
  ASSERT_EQ(get_a_record(&rec, iop, 'Q', nullptr, nullptr), 1);
  EXPECT_STREQ(rec, "e");
  close_input(iop);
}

TEST_F(IoTest, ignorecase_folds_a_letter_separator) {
  ignore_case = 1;
  expect_records("aXbxc", 'x', nullptr, {{"a", "X"}, {"b", "x"}, {"c", ""}});
  // 0xc0 and 0xe0 are a Latin-1 capital and its small letter. The literals are split because b and
  // c are hex digits and would otherwise be taken into the escape before them.
  expect_records(
      "a\xc0"
      "b\xe0"
      "c",
      0xe0, nullptr, {{"a", "\xc0"}, {"b", "\xe0"}, {"c", ""}});
  ignore_case = 0;
  expect_records("aXbxc", 'x', nullptr, {{"aXb", "x"}, {"c", ""}});
}

// Leading newlines are dropped, and a run of two or more separates, with the whole run in RT. A
// single newline at the end is removed from the record yet leaves RT empty: "a\nb\n" gives "a\nb"
// with RT "".
TEST_F(IoTest, paragraph_mode) {
  const CharCase cases[] = {
      {"leading and trailing newlines",
       "\n\n\na\nb\n\n\nc\n\n",
       RS_PARAGRAPH,
       {{"a\nb", "\n\n\n"}, {"c", "\n\n"}}},
      {"a single leading newline is skipped too", "\na\n", RS_PARAGRAPH, {{"a", ""}}},
      {"trailing newline removed at end", "a\nb\n", RS_PARAGRAPH, {{"a\nb", ""}}},
      {"no final newline", "a\n\nb", RS_PARAGRAPH, {{"a", "\n\n"}, {"b", ""}}},
      {"only newlines", "\n\n\n", RS_PARAGRAPH, {}},
      {"single newlines stay inside",
       "a\nb\nc\n\n\n\nd",
       RS_PARAGRAPH,
       {{"a\nb\nc", "\n\n\n\n"}, {"d", ""}}},
  };
  for (const CharCase& c : cases) {
    SCOPED_TRACE(c.name);
    expect_records(c.data, c.rs, nullptr, c.want);
  }
}

TEST_F(IoTest, paragraph_mode_in_traditional_mode_leaves_rt_alone) {
  flag_traditional = 1;
  // Size 3 cuts the data into "a\n\n", "\nb\n" and "\nc\n", so both blank-line separators cross a
  // read boundary.
  std::vector<Rec> got = from_file("a\n\n\nb\n\nc\n", 3, RS_PARAGRAPH, nullptr);
  EXPECT_EQ(got, (std::vector<Rec>{{"a", ""}, {"b", ""}, {"c", ""}}));
}

struct PatternCase {
  const char* rs;
  std::string data;
  std::vector<Rec> want;
};

TEST_F(IoTest, regexp_separator) {
  const PatternCase cases[] = {
      {"ab|c", "1ab2c3", {{"1", "ab"}, {"2", "c"}, {"3", ""}}},
      // A separator split across reads is found whole.
      {"\n+", "a\n\n\nb\n", {{"a", "\n\n\n"}, {"b", "\n"}}},
      {"[0-9]+", "x123y45", {{"x", "123"}, {"y", "45"}}},
      // A leftmost match of the empty string counts as no match.
      {"x*", "axb", {{"axb", ""}}},
      {"x*", "xxaxb", {{"", "xx"}, {"axb", ""}}},
      // An empty record before a separator that ends the input is kept.
      {"x|yy", "axyy", {{"a", "x"}, {"", "yy"}}},
  };
  for (const PatternCase& c : cases) {
    SCOPED_TRACE(c.rs);
    Regexp* rp = make_regexp(c.rs, strlen(c.rs), false, true);
    // With a pattern given, the 'x' passed as rs must not separate: "x123y45" under [0-9]+ still
    // yields "x" as its first record.
    expect_records(c.data, 'x', rp, c.want);
    regexp_free(rp);
  }
}

// RS assigned as a literal string of several bytes: after a read that brings no separator
// only the tail of the data is searched again, which must still find separators that
// straddle every read boundary.
TEST_F(IoTest, literal_rs_found_across_reads) {
  prepare_field_store();
  special(RS_node, "ab");
  // special stores RS without running a hook, so this call is what builds rs_pattern.
  apply_RS();
  ASSERT_NE(rs_pattern, nullptr);
  // The last "a" of each run belongs to the separator: "2aab" gives "2a", "3aaab" gives "3aa", and
  // 700 letters followed by "b" give a record of 699.
  expect_records(
      "1ab2aab3aaab" + std::string(700, 'a') + "b4", 'a', rs_pattern,
      {{"1", "ab"}, {"2a", "ab"}, {"3aa", "ab"}, {std::string(699, 'a'), "ab"}, {"4", ""}});
  // Restores the newline for later tests, since RS and rs_pattern are global. A one-character RS
  // needs no pattern.
  special(RS_node, "\n");
  apply_RS();
  EXPECT_EQ(rs_pattern, nullptr);
}

TEST_F(IoTest, traditional_mode_separates_at_the_first_character_of_rs) {
  flag_traditional = 1;
  Regexp* rp = make_regexp("ab", 2, false, true);
  // The pattern "ab" is ignored and only 'a' separates, so the "b" stays at the start of the
  // second record. RT is not set in this mode.
  EXPECT_EQ(from_file("1ab2a3", 0, 'a', rp), (std::vector<Rec>{{"1", ""}, {"b2", ""}, {"3", ""}}));
  regexp_free(rp);
}

TEST_F(IoTest, read_error_is_reported_or_fatal) {
  // Opening a directory read-only succeeds, and it is the later read that fails with EISDIR.
  int fd = open(dir_, O_RDONLY);
  InputBuffer* iop = iop_alloc(fd, "dir");
  char* rec;
  int err = 0;
  // With an error pointer the failure is stored there and the call returns -1. The null pointer
  // used in the exit test below makes the same failure fatal.
  EXPECT_EQ(get_a_record(&rec, iop, '\n', nullptr, &err), -1);
  EXPECT_EQ(err, EISDIR);
  EXPECT_EQ(get_a_record(&rec, iop, '\n', nullptr, &err), -1);
  close_input(iop);
  EXPECT_EXIT(
      {
        InputBuffer* d = iop_alloc(open(dir_, O_RDONLY), "dir");
        (void)get_a_record(&rec, d, '\n', nullptr, nullptr);
      },
      testing::ExitedWithCode(2), "fatal: error reading input file `dir': Is a directory");
}

TEST_F(IoTest, preferred_read_size_fits_small_files_without_moving_them) {
  std::string p = write_file("small", "abcdefgh");
  int fd = open(p.c_str(), O_RDONLY);
  char two[2];
  ASSERT_EQ(read(fd, two, 2), 2);
  // The size is what remains from the current offset, 8 - 2 = 6. Finding it must not move the
  // offset, which the next line checks.
  EXPECT_EQ(preferred_read_size(fd), 6);
  EXPECT_EQ(lseek(fd, 0, SEEK_CUR), 2);
  close(fd);
  fd = open(write_file("empty", "").c_str(), O_RDONLY);
  // An empty file has no useful size, so it gets the same 65536 as a pipe.
  EXPECT_EQ(preferred_read_size(fd), 65536);
  close(fd);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  EXPECT_EQ(preferred_read_size(fds[0]), 65536);
  close(fds[0]);
  close(fds[1]);
  EXPECT_EXIT(preferred_read_size(9999), testing::ExitedWithCode(2),
              "fatal: can't stat fd 9999 \\(Bad file descriptor\\)");
}

TEST_F(IoTest, iop_alloc_lint_warns_about_empty_data_file) {
  EXPECT_EQ(iop_alloc(-1, "x"), nullptr);
  std::string p = write_file("empty", "");
  flag_lint = 1;
  testing::internal::CaptureStderr();
  InputBuffer* iop = iop_alloc(open(p.c_str(), O_RDONLY), "empty");
  std::string err = testing::internal::GetCapturedStderr();
  // Lint is switched off before the checks so that a failing one cannot leave it on for later
  // tests.
  flag_lint = 0;
  EXPECT_NE(err.find("warning: data file `empty' is empty\n"), std::string::npos) << err;
  close_input(iop);
}

// Reads the single record of a special input by name.
std::string special_record(const char* name) {
  InputBuffer* iop = open_input_path(name, "r");
  if (iop == nullptr) return "<none>";
  char* rec;
  long n = get_a_record(&rec, iop, '\n', nullptr, nullptr);
  std::string r = n < 0 ? "<eof>" : std::string(rec, static_cast<size_t>(n));
  EXPECT_EQ(get_a_record(&rec, iop, '\n', nullptr, nullptr), -1);
  close_input(iop);
  return r;
}

TEST_F(IoTest, identity_texts) {
  std::string pid = std::to_string(getpid());
  EXPECT_EQ(special_record("/dev/pid"), pid);
  EXPECT_EQ(special_record("/dev/pid"), pid);  // again after close
  // A longer name that begins with /dev/pid gives the process id too.
  EXPECT_EQ(special_record("/dev/pidfile"), pid);
  EXPECT_EQ(special_record("/dev/ppid"), std::to_string(getppid()));
  EXPECT_EQ(special_record("/dev/pgrpid"), std::to_string(getpgrp()));
  EXPECT_EQ(special_record("/dev/user"),
            std::to_string(getuid()) + " " + std::to_string(geteuid()) + " " +
                std::to_string(getgid()) + " " + std::to_string(getegid()));
  flag_traditional = 1;
  // Cleared so that a value left by an earlier call cannot satisfy the check. In traditional mode
  // the name is not special and the open fails with ENOENT.
  errno = 0;
  EXPECT_EQ(special_record("/dev/pid"), "<none>");
  EXPECT_EQ(errno, ENOENT);
}

TEST_F(IoTest, identity_text_read_with_a_pattern_separator) {
  Regexp* rp = make_regexp("\n+", 2, false, true);
  InputBuffer* iop = open_input_path("/dev/pid", "r");
  ASSERT_NE(iop, nullptr);
  // drain closes the input, so only the pattern is left to free.
  std::vector<Rec> got = drain(iop, '\n', rp);
  EXPECT_EQ(got, (std::vector<Rec>{{std::to_string(getpid()), "\n"}}));
  regexp_free(rp);
}

TEST_F(IoTest, spec_setup_rearms_a_text_read_once) {
  InputBuffer iop{};
  iop.name = const_cast<char*>("mem");
  spec_setup(&iop, 4, true);
  // The length 4 given above counts the newline but not the terminating NUL, which is copied as
  // the fifth byte.
  memcpy(iop.buf, "123\n", 5);
  // The struct is on the stack and is read again after each close_input, so closing must not free
  // it.
  iop.in_flags |= IN_EMBEDDED;
  for (int round = 0; round < 3; round++) {
    SCOPED_TRACE(round);
    char* rec;
    ASSERT_EQ(get_a_record(&rec, &iop, '\n', nullptr, nullptr), 3);
    EXPECT_STREQ(rec, "123");
    EXPECT_EQ(get_a_record(&rec, &iop, '\n', nullptr, nullptr), -1);
    // Closing makes the text readable again. Otherwise the first read of the next round would
    // return -1.
    EXPECT_EQ(close_input(&iop), 0);
  }
  free(iop.buf);
}

TEST_F(IoTest, descriptor_names) {
  EXPECT_EQ(open_by_name("/dev/stdout", "w"), 1);
  EXPECT_EQ(open_by_name("/dev/stderr", "a"), 2);
  EXPECT_EQ(open_by_name("/dev/stdin", "r"), 0);
  // An inherited descriptor is used itself, keeping its offset and mode.
  std::string p = write_file("log", "keep\n");
  int fd = open(p.c_str(), O_WRONLY | O_APPEND);
  std::string name = "/dev/fd/" + std::to_string(fd);
  EXPECT_EQ(open_by_name(name.c_str(), "w"), fd);
  close(fd);
  errno = 0;
  // A name without a number fails with ENOENT, unlike a valid number whose descriptor is not open,
  // which gives EBADF.
  EXPECT_EQ(open_by_name("/dev/fd/x", "w"), -1);
  EXPECT_EQ(errno, ENOENT);
  // "-" is an ordinary name except in traditional mode.
  ASSERT_EQ(chdir(dir_), 0);
  // The directory holds only "log", so opening "-" as a file fails. Traditional mode below turns
  // it into descriptor 0.
  EXPECT_EQ(open_by_name("-", "r"), -1);
  flag_traditional = 1;
  EXPECT_EQ(open_by_name("-", "r"), 0);
}

TEST_F(IoTest, input_from_unopened_descriptor_fails_with_warning) {
  testing::internal::CaptureStderr();
  errno = 0;
  EXPECT_EQ(open_input_path("/dev/fd/77", "r"), nullptr);
  // Checked before the captured output is fetched, as that call may change errno.
  EXPECT_EQ(errno, EBADF);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("warning: could not open /dev/fd/77, mode `r'\n"), std::string::npos) << err;
}

TEST_F(IoTest, directories_are_refused) {
  EXPECT_EXIT(open_by_name(dir_, "r"), testing::ExitedWithCode(2),
              "fatal: file `.*' is a directory");
  EXPECT_EXIT(open_by_name(dir_, "w"), testing::ExitedWithCode(2),
              "fatal: file `.*' is a directory");
  EXPECT_EXIT(open_input_path(dir_, "r"), testing::ExitedWithCode(2),
              "fatal: file `.*' is a directory");
  // A mode string that is not recognised ends the program as an internal error instead of
  // returning flags.
  EXPECT_EXIT(mode_to_open_flags("rw"), testing::ExitedWithCode(2),
              "fatal: internal error line [0-9]+, file: io.c");
}

TEST_F(IoTest, program_search_along_awkpath) {
  ASSERT_EQ(mkdir(path("a").c_str(), 0777), 0);
  ASSERT_EQ(mkdir(path("b").c_str(), 0777), 0);
  write_file("b/prog", "in b\n");
  write_file("a/other", "in a\n");
  write_file("here", "in cwd\n");
  write_file("a/here", "in a\n");
  ASSERT_EQ(chdir(dir_), 0);
  // The empty entry after the last colon means the current directory, searched after a and b. That
  // is why "here" is found in a first, while "./here" contains a slash and skips the search.
  setenv("AWKPATH", "a:b:", 1);
  reset_program_search();  // an earlier test may have fixed the path
  auto first_line = [](int fd) {
    // The buffer is zeroed and one byte is held back from read, so the text is always terminated.
    char buf[32] = {};
    EXPECT_GT(read(fd, buf, sizeof buf - 1), 0);
    close(fd);
    return std::string(buf);
  };
  EXPECT_EQ(first_line(find_program_file("prog")), "in b\n");
  EXPECT_EQ(first_line(find_program_file("other")), "in a\n");
  EXPECT_EQ(first_line(find_program_file("here")), "in a\n");
  EXPECT_EQ(first_line(find_program_file("./here")), "in cwd\n");
  errno = 0;
  EXPECT_EQ(find_program_file("missing"), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(find_program_file("-"), 0);
  // The path was fixed by the first search.
  setenv("AWKPATH", "b", 1);
  EXPECT_EQ(first_line(find_program_file("here")), "in a\n");
  // Until the search is reset.
  reset_program_search();
  // The path is now just "b", which has no "here", and the copy in the current directory is found.
  EXPECT_EQ(first_line(find_program_file("here")), "in cwd\n");
  unsetenv("AWKPATH");
  // Drops the path fixed by this test, so that a later search reads AWKPATH afresh.
  reset_program_search();
}

}  // namespace
}  // namespace zelk
