// Redirections: the list of open files and commands, newest first, found by target text and
// kind on every use. `>` and `>>` to one name share a record; reading and writing one name do
// not. When descriptors run out the oldest output file is closed and marked suspended, and
// its next use reopens it for appending, so nothing written is lost or reordered. The
// standard streams are never closed here. Close statuses of commands are their exit codes
// (256 plus the signal number for a command killed by a signal).
#include "io/redirect.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "io/output.h"
#include "common/msg.h"
#include "io/io.h"
#include "values/convert.h"
#include "values/run_state.h"

namespace zelk {

Redirection* redirections;

PipeWriteScope::PipeWriteScope(bool on) : active(on) {
  if (!active) return;
  struct sigaction ignore;
  memset(&ignore, 0, sizeof ignore);
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  if (sigaction(SIGPIPE, &ignore, &saved) != 0) active = false;
}

PipeWriteScope::~PipeWriteScope() {
  if (active) sigaction(SIGPIPE, &saved, nullptr);
}

namespace {

// What a redirection node asks for.
struct RedirectKind {
  uint16_t flags;
  const char* op;
};

}  // namespace

static RedirectKind kind_of(NodeKind kind) {
  switch (kind) {
    case NK_REDIRECT_OUTPUT:
      return {RD_FILE | RD_WRITE, ">"};
    case NK_REDIRECT_APPEND:
      return {RD_FILE | RD_WRITE | RD_APPEND, ">>"};
    case NK_REDIRECT_PIPE:
      return {RD_PIPE | RD_WRITE, "|"};
    case NK_REDIRECT_PIPE_IN:
      return {RD_PIPE | RD_READ, "|"};
    case NK_REDIRECT_INPUT:
      return {RD_FILE | RD_READ, "<"};
    default:
      fatal("invalid tree type %d in redirect()", static_cast<int>(kind));
  }
}

static bool is_standard_stream(FILE* fp) { return fp == stdout || fp == stderr || fp == stdin; }

static bool too_many_open(int err) { return err == EMFILE || err == ENFILE; }

static const char* kind_word(const Redirection* rp) {
  return (rp->redir_flags & RD_PIPE) ? "pipe" : "file";
}

int decode_close_status(int wait_status) {
  if (wait_status == -1) return -1;
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) return 256 + WTERMSIG(wait_status);
  return wait_status;
}

// Error numbers of the first failed flush of standard output and standard error, or 0.
static int stdout_error;
static int stderr_error;

static int* error_slot(FILE* fp, Redirection* rp) {
  if (fp == stdout) return &stdout_error;
  if (fp == stderr) return &stderr_error;
  return &rp->write_error;
}

int flush_output(FILE* fp, Redirection* rp) {
  if (fflush(fp) == 0) return 0;
  int* slot = error_slot(fp, rp);
  if (*slot == 0) *slot = errno;
  return EOF;
}

// Why the stream failed: the text of its first failure's error number.
static const char* failure_reason(FILE* fp, Redirection* rp) {
  int err = *error_slot(fp, rp);
  return err != 0 ? strerror(err) : "reason unknown";
}

static void set_ERRNO_text(const char* text) {
  if (ERRNO_node == nullptr) return;
  release_node(ERRNO_node->left());
  ERRNO_node->left() = make_str_node(text, strlen(text), 0);
}

// Opens an output file on `rp`: the descriptor from open_by_name, the standard streams for
// their descriptors. Leaves `stream` null with errno set on failure.
static void open_output_file(Redirection* rp) {
  const char* mode = (rp->redir_flags & (RD_APPEND | RD_SUSPENDED)) ? "a" : "w";
  int fd = open_by_name(rp->target, mode);
  if (fd < 0) return;
  FILE* fp;
  if (fd == STDOUT_FILENO) {
    init_output();
    fp = stdout;
  } else if (fd == STDERR_FILENO) {
    fp = stderr;
  } else if (fd == STDIN_FILENO) {
    fp = stdin;
  } else {
    fp = fdopen(fd, mode);
    if (fp == nullptr) {
      int err = errno;
      close(fd);
      errno = err;
      return;
    }
  }
  if (isatty(fileno(fp))) rp->redir_flags |= RD_UNBUFFERED;
  rp->stream = fp;
}

bool open_redirection(Redirection* rp, int* errflg) {
  uint16_t f = rp->redir_flags;
  while (rp->stream == nullptr && rp->input == nullptr) {
    if (f & RD_AT_EOF) return true;
    rp->write_error = 0;
    errno = 0;
    bool is_pipe = (f & RD_PIPE) != 0;
    if (is_pipe) {
      // What was printed so far comes before anything the command writes.
      flush_output(stdout, nullptr);
    }
    if ((f & RD_WRITE) && !is_pipe) {
      open_output_file(rp);
    } else if (f & RD_WRITE) {
      rp->stream = popen(rp->target, "we");
      if (rp->stream != nullptr) {
        rp->redir_flags |= RD_UNBUFFERED;
        return true;
      }
      if (!too_many_open(errno))
        fatal("can't open pipe (\"%s\") for output (%s)", rp->target, strerror(errno));
    } else if (is_pipe) {
      if (open_input_pipe(rp->target, rp) != nullptr) return true;
      if (!too_many_open(errno))
        fatal("can't open pipe (\"%s\") for input (%s)", rp->target, strerror(errno));
    } else {
      rp->input = open_input_path(rp->target, "r");
    }
    if (rp->stream != nullptr || rp->input != nullptr) break;
    int err = errno;
    if (too_many_open(err)) {
      suspend_oldest_file();
      continue;
    }
    if (errflg != nullptr) *errflg = err;
    if (f & RD_WRITE)
      fatal("can't redirect %s `%s' (%s)", "to", rp->target,
            err != 0 ? strerror(err) : "reason unknown");
    return false;
  }
  return true;
}

Redirection* redirect(NodeKind kind, Node* v, int* errflg) {
  RedirectKind k = kind_of(kind);
  if (flag_lint && !(v->flags & FL_STR_CURRENT))
    warning("expression in `%s' redirection only has numeric value", k.op);
  Held hold(v);
  Node* name = to_string(v);
  const char* text = name->stptr();
  size_t len = name->str_len();
  if (len == 0) fatal("expression for `%s' redirection has null string value", k.op);
  if (flag_lint && len == 1 && (text[0] == '0' || text[0] == '1'))
    warning("filename `%s' for `%s' redirection may be result of logical expression", text, k.op);
  bool output_file = (k.flags & (RD_FILE | RD_WRITE)) == (RD_FILE | RD_WRITE);
  Redirection* rp = redirections;
  for (; rp != nullptr; rp = rp->next) {
    if (rp->target_len != len || memcmp(rp->target, text, len) != 0) continue;
    uint16_t f = rp->redir_flags;
    if ((f & ~(RD_UNBUFFERED | RD_AT_EOF)) == k.flags) break;
    if (output_file && (f & (RD_FILE | RD_WRITE)) == (RD_FILE | RD_WRITE)) break;
  }
  if (rp == nullptr) {
    rp = static_cast<Redirection*>(xmalloc(sizeof(Redirection), "redirect", "rp"));
    rp->redir_flags = k.flags;
    rp->target = xstrndup(text, len, "redirect", "str");
    rp->target_len = len;
    rp->stream = nullptr;
    rp->pipe_stream = nullptr;
    rp->input = nullptr;
    rp->busy = 0;
    rp->prev = nullptr;
    rp->next = redirections;
    if (redirections != nullptr) redirections->prev = rp;
    redirections = rp;
  }
  if (rp->stream == nullptr && rp->input == nullptr && !open_redirection(rp, errflg))
    return nullptr;
  return rp;
}

Redirection* find_redirection(const char* name, size_t len) {
  for (Redirection* rp = redirections; rp != nullptr; rp = rp->next)
    if (rp->target_len == len && memcmp(rp->target, name, len) == 0) return rp;
  return nullptr;
}

void suspend_oldest_file() {
  Redirection* rp = redirections;
  while (rp != nullptr && rp->next != nullptr) rp = rp->next;
  for (; rp != nullptr; rp = rp->prev) {
    if (rp->stream != nullptr && (rp->redir_flags & RD_FILE) && !is_standard_stream(rp->stream))
      break;
  }
  if (rp == nullptr) fatal("too many pipes or input files open");
  rp->redir_flags |= RD_SUSPENDED;
  errno = 0;
  if (fclose(rp->stream) != 0) warning("close of \"%s\" failed (%s).", rp->target, strerror(errno));
  rp->stream = nullptr;
}

InputBuffer* open_input_pipe(const char* command, Redirection* rp) {
  FILE* fp = popen(command, "re");
  if (fp == nullptr) return nullptr;
  InputBuffer* iop = iop_alloc(fileno(fp), command);
  if (iop == nullptr) {
    int err = errno;
    pclose(fp);
    errno = err;
    return nullptr;
  }
  rp->pipe_stream = fp;
  rp->input = iop;
  return iop;
}

int close_input_pipe(Redirection* rp) {
  if (rp->input != nullptr) {
    // The stream owns the descriptor; the input closes a duplicate of it (or, if none can be
    // made, a standard descriptor, which close_input leaves open).
    int d = dup(rp->input->fd);
    rp->input->fd = d >= 0 ? d : STDIN_FILENO;
    close_input(rp->input);
    rp->input = nullptr;
  }
  int status = 0;
  if (rp->pipe_stream != nullptr) {
    status = decode_close_status(pclose(rp->pipe_stream));
    rp->pipe_stream = nullptr;
  }
  return status;
}

// Flushes an output stream before it is closed, so that a write the system refuses at this
// point is reported rather than lost.
static bool flush_before_close(Redirection* rp) {
  PipeWriteScope pipe_scope((rp->redir_flags & RD_PIPE) != 0);
  if (flush_output(rp->stream, rp) == 0 && !ferror(rp->stream)) return true;
  warning("%s flush of \"%s\" failed (%s).", kind_word(rp), rp->target,
          failure_reason(rp->stream, rp));
  return false;
}

int close_redirection(Redirection* rp, bool warn_unclosed) {
  if (rp == nullptr) return 0;
  if (rp->stream != nullptr && is_standard_stream(rp->stream)) return 0;
  errno = 0;
  int status = 0;
  uint16_t f = rp->redir_flags;
  if (rp->stream != nullptr) {
    bool flushed = flush_before_close(rp);
    if ((f & RD_PIPE) && (f & RD_WRITE)) {
      PipeWriteScope pipe_scope(true);  // pclose writes what a failed flush left behind
      status = decode_close_status(pclose(rp->stream));
    } else {
      status = fclose(rp->stream);
    }
    if (!flushed) {
      if (status == 0) status = -1;
      errno = rp->write_error;
    }
    rp->stream = nullptr;
  } else if (rp->input != nullptr || rp->pipe_stream != nullptr) {
    if (f & RD_PIPE) {
      status = close_input_pipe(rp);
    } else {
      status = close_input(rp->input);
      rp->input = nullptr;
    }
  }
  int err = errno;
  const char* what = kind_word(rp);
  if (warn_unclosed) warning("no explicit close of %s `%s' provided", what, rp->target);
  if (flag_lint && status != 0) {
    const char* text = strerror(err);
    warning("failure status (%d) on %s close of \"%s\" (%s)", status, what, rp->target, text);
    if (!flag_traditional) set_ERRNO_text(text);
  }
  if (rp->busy > 0) {
    // A print statement is still evaluating its items for this record: keep it, as if
    // created afresh, so that the statement opens it again.
    rp->redir_flags &= static_cast<uint16_t>(~(RD_SUSPENDED | RD_AT_EOF));
    return status;
  }
  if (rp->prev != nullptr)
    rp->prev->next = rp->next;
  else
    redirections = rp->next;
  if (rp->next != nullptr) rp->next->prev = rp->prev;
  free(rp->target);
  free(rp);
  return status;
}

// Flushes standard output and standard error, warning about each failure.
static int flush_standard_streams(bool do_stdout) {
  int count = 0;
  if (do_stdout && (flush_output(stdout, nullptr) != 0 || ferror(stdout))) {
    warning("error writing standard output (%s)", failure_reason(stdout, nullptr));
    count++;
  }
  if (flush_output(stderr, nullptr) != 0 || ferror(stderr)) {
    warning("error writing standard error (%s)", failure_reason(stderr, nullptr));
    count++;
  }
  return count;
}

int flush_all_output() {
  int count = flush_standard_streams(true);
  for (Redirection* rp = redirections; rp != nullptr; rp = rp->next) {
    if (!(rp->redir_flags & RD_WRITE) || rp->stream == nullptr) continue;
    PipeWriteScope pipe_scope((rp->redir_flags & RD_PIPE) != 0);
    if (flush_output(rp->stream, rp) != 0) {
      warning("%s flush of \"%s\" failed (%s).", kind_word(rp), rp->target,
              failure_reason(rp->stream, rp));
      count++;
    }
  }
  return count;
}

int close_all_at_exit() {
  int count = 0;
  // Standard output goes out before the commands still running finish and write theirs.
  bool stdout_failed = flush_output(stdout, nullptr) != 0 || ferror(stdout);
  if (stdout_failed) {
    warning("error writing standard output (%s)", failure_reason(stdout, nullptr));
    count++;
  }
  for (Redirection* rp = redirections; rp != nullptr;) {
    Redirection* next = rp->next;
    if (close_redirection(rp, flag_lint != 0) != 0) count++;
    rp = next;
  }
  count += flush_standard_streams(!stdout_failed);
  return count;
}

}  // namespace zelk
