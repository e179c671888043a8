// Writing output: the buffer of standard output and the write routines of the print and
// printf statements. Any refused write is fatal, naming the file, the command or standard
// output.
#include "io/output.h"

#include <signal.h>

#include <cerrno>
#include <cstring>

#include "common/msg.h"
#include "io/redirect.h"
#include "values/run_state.h"

namespace zelk {

static constexpr size_t stdout_buffer_size = 64 * 1024;
static char stdout_buffer[stdout_buffer_size];

bool stdout_buffer_set;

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
[[gnu::noinline]] void write_through_stream(const char* s, size_t count, FILE* fp,
                                                   const char* op, Redirection* rp) {
  // A command that has stopped reading must show as a refused write, reported by name, and
  // not as a SIGPIPE that ends the run silently and loses what other streams still buffer.
  PipeWriteScope pipe_scope(rp != nullptr && (rp->redir_flags & RD_PIPE) != 0);
  errno = 0;
  if (write_bytes(s, count, fp) != count) write_failed(op, rp, errno);
}

[[gnu::noinline]] void flush_stream(FILE* fp, const char* op, Redirection* rp) {
  PipeWriteScope pipe_scope(rp != nullptr && (rp->redir_flags & RD_PIPE) != 0);
  errno = 0;
  if (fflush(fp) != 0 || ferror(fp)) write_failed(op, rp, errno);
}

}  // namespace zelk
