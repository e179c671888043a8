// The print and printf statements and the output-write routine. Items go to the stream one by
// one with no copy into a line buffer; the stream's own buffer batches them (short items are
// copied into it directly), and a flush happens only at the end of a statement on a terminal
// or an unbuffered redirection. Any refused write is fatal, naming the file, the command or
// standard output.
#include "builtins/print.h"

#include <signal.h>

#include <cerrno>
#include <cstring>

#include "builtins/builtins.h"
#include "builtins/format.h"
#include "common/msg.h"
#include "interp/interp.h"
#include "io/redirect.h"
#include "values/convert.h"
#include "values/run_state.h"

namespace zelk {

static constexpr size_t stdout_buffer_size = 64 * 1024;
static char stdout_buffer[stdout_buffer_size];

static bool stdout_buffer_set;

void init_output() {
  if (stdout_buffer_set) return;
  stdout_buffer_set = true;
  setvbuf(stdout, stdout_buffer, _IOFBF, stdout_buffer_size);
}

static size_t write_bytes(const char* s, size_t count, FILE* fp) {
#ifdef __GLIBC__
  return fwrite_unlocked(s, 1, count, fp);
#else
  return fwrite(s, 1, count, fp);
#endif
}

[[noreturn]] static void write_failed(const char* op, Redirection* rp, int err) {
  fatal("%s to \"%s\" failed (%s)", op, rp != nullptr ? rp->target : "standard output",
        err != 0 ? strerror(err) : "reason unknown");
}

// Writes through the stream's routines; these may reach the descriptor, so a pipe write runs
// with SIGPIPE ignored.
[[gnu::noinline]] static void write_through_stream(const char* s, size_t count, FILE* fp,
                                                   const char* op, Redirection* rp) {
  // A command that has stopped reading must show as a refused write, reported by name, and
  // not as a SIGPIPE that ends the run silently and loses what other streams still buffer.
  PipeWriteScope pipe_scope(rp != nullptr && (rp->redir_flags & RD_PIPE) != 0);
  errno = 0;
  if (write_bytes(s, count, fp) != count) write_failed(op, rp, errno);
}

[[gnu::noinline]] static void flush_stream(FILE* fp, const char* op, Redirection* rp) {
  PipeWriteScope pipe_scope(rp != nullptr && (rp->redir_flags & RD_PIPE) != 0);
  errno = 0;
  if (fflush(fp) != 0 || ferror(fp)) write_failed(op, rp, errno);
}

// Writes bytes without flushing.
static inline void put_bytes(const char* s, size_t count, FILE* fp, const char* op,
                             Redirection* rp) {
#ifdef __GLIBC__
  // Bytes that fit the room left in a fully buffered stream's buffer are copied there, as
  // putc_unlocked does; the C library keeps that room empty for line-buffered and unbuffered
  // streams, so only its own routines ever reach the descriptor.
  if (count > 0 && count <= static_cast<size_t>(fp->_IO_write_end - fp->_IO_write_ptr)) {
    char* p = fp->_IO_write_ptr;
    if (count <= 8) {
      for (size_t i = 0; i < count; i++) p[i] = s[i];
    } else {
      memcpy(p, s, count);
    }
    fp->_IO_write_ptr = p + count;
    return;
  }
#endif
  if (count > 0) write_through_stream(s, count, fp, op, rp);
}

// The flush at the end of a statement: only for a terminal or an unbuffered redirection.
static inline void end_statement(FILE* fp, const char* op, Redirection* rp) {
  if ((fp == stdout && output_is_tty) || (rp != nullptr && (rp->redir_flags & RD_UNBUFFERED)))
    flush_stream(fp, op, rp);
}

void output_write(const char* s, size_t count, FILE* fp, const char* op, Redirection* rp,
                  bool flush) {
  put_bytes(s, count, fp, op, rp);
  if (flush) end_statement(fp, op, rp);
}

// The stream of one print or printf statement. The record is marked busy while the items
// are evaluated: an item that closes it (close) or makes it suspended (by opening more files)
// leaves the record in place without a stream, and the next write opens it again.
namespace {
struct OutputTarget {
  Redirection* rp = nullptr;
  OutputTarget() = default;
  OutputTarget(const OutputTarget&) = delete;
  OutputTarget& operator=(const OutputTarget&) = delete;
  ~OutputTarget() {
    if (rp != nullptr) rp->busy--;
  }
  // Returns null when the statement writes nothing.
  FILE* stream() {
    if (rp == nullptr) return stdout;
    if (rp->stream == nullptr) open_redirection(rp, nullptr);
    return rp->stream;
  }
};
}  // namespace

// Returns false when there is no stream to write to.
static bool choose_stream(Node* redir, OutputTarget* out) {
  if (redir == nullptr) {
    if (!stdout_buffer_set) init_output();
    return true;
  }
  Redirection* rp = redirect(redir, nullptr);
  if (rp == nullptr || rp->stream == nullptr) return false;
  rp->busy++;
  out->rp = rp;
  return true;
}

// The OFMT text as a length-delimited format.
static void ofmt_format(const char** text, size_t* len) {
  if (ofmt_index >= 0 && ofmt_index < fmt_count) {
    *text = fmt_list[ofmt_index]->stptr();
    *len = fmt_list[ofmt_index]->str_len();
  } else {
    *text = ofmt_text;
    *len = strlen(ofmt_text);
  }
}

// The value whose text print writes for the item value `v`: a number is formatted with OFMT
// where that differs from CONVFMT. Returns `v` or a temporary.
static Node* print_value(Node* v) {
  if (v->flags & FL_NUMBER) {
    if (ofmt_index == convfmt_index) return to_string(v);
    const char* f;
    size_t flen;
    ofmt_format(&f, &flen);
    Node* text = format_values(f, flen, &v, 1);
    release_if_temp(v);
    return text;
  }
  if (!(v->flags & FL_STR_CURRENT)) return force_string(v);
  return v;
}

void do_print(Node* items, Node* redir) {
  OutputTarget out;
  if (!choose_stream(redir, &out)) return;
  for (Node* cell = items; cell != nullptr; cell = cell->right()) {
    Node* v = eval_operand(cell->left());
    if ((v->flags & (FL_NUMBER | FL_STR_CURRENT)) != FL_STR_CURRENT) v = print_value(v);
    TempHolder hold(v);
    FILE* fp = out.stream();
    put_bytes(v->stptr(), v->str_len(), fp, "print", out.rp);
    if (cell->right() != nullptr) put_bytes(ofs_text, ofs_length, fp, "print", out.rp);
  }
  if (ors_length > 0) {
    FILE* fp = out.stream();
    put_bytes(ors_text, ors_length, fp, "print", out.rp);
    end_statement(fp, "print", out.rp);
  }
}

void do_printf(Node* items, Node* redir) {
  OutputTarget out;
  if (!choose_stream(redir, &out)) return;
  // The stream is looked up only once the arguments are evaluated: one may close it.
  auto emit = [](const char* text, size_t len, void* context) {
    auto* target = static_cast<OutputTarget*>(context);
    output_write(text, len, target->stream(), "printf", target->rp, true);
  };
  format_for_output(items, emit, &out);
}

}  // namespace zelk
