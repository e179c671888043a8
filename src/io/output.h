// Writing output. Items go to the stream one by one with no copy into a line buffer; the
// stream's own buffer batches them (short items are copied into it directly), and a flush
// happens only at the end of a statement on a terminal or an unbuffered redirection.
#ifndef ZELK_IO_OUTPUT_H_
#define ZELK_IO_OUTPUT_H_

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "io/redirect.h"
#include "values/run_state.h"

namespace zelk {

// Gives standard output its large buffer; done before the first write to it.
void init_output();
extern bool stdout_buffer_set;

// The slow paths of put_bytes and end_statement.
void write_through_stream(const char* s, size_t count, FILE* fp, const char* op,
                          Redirection* rp);
void flush_stream(FILE* fp, const char* op, Redirection* rp);

// Writes bytes without flushing.
inline void put_bytes(const char* s, size_t count, FILE* fp, const char* op, Redirection* rp) {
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
inline void end_statement(FILE* fp, const char* op, Redirection* rp) {
  if ((fp == stdout && output_is_tty) || (rp != nullptr && (rp->redir_flags & RD_UNBUFFERED)))
    flush_stream(fp, op, rp);
}

// Writes `count` bytes of `s` to `fp` (op names the statement, rp the redirection or null),
// then, with `flush`, flushes where a statement's end must (a terminal, an unbuffered
// redirection).
inline void output_write(const char* s, size_t count, FILE* fp, const char* op, Redirection* rp,
                         bool flush) {
  put_bytes(s, count, fp, op, rp);
  if (flush) end_statement(fp, op, rp);
}

// The stream of one print or printf statement. The record is marked busy while the items
// are evaluated: an item that closes it (close) or makes it suspended (by opening more files)
// leaves the record in place without a stream, and the next write opens it again.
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
  // Standard output; true.
  bool to_stdout() {
    if (!stdout_buffer_set) init_output();
    return true;
  }
  // The redirection `r`; false when there is none or it has no stream to write to.
  bool to(Redirection* r) {
    if (r == nullptr || r->stream == nullptr) return false;
    r->busy++;
    rp = r;
    return true;
  }
};

}  // namespace zelk

#endif  // ZELK_IO_OUTPUT_H_
