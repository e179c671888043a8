// Output and input redirections: one record per open file or command, identified by its
// target text and kind, so that every later use of the same target continues the same
// stream. Records are opened on first use, the oldest output file is closed for a while when
// descriptors run out, and everything is flushed and closed by close(), fflush() and at exit.
#ifndef ZELK_IO_REDIRECT_H_
#define ZELK_IO_REDIRECT_H_

#include <signal.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "values/node.h"

namespace zelk {

struct InputBuffer;

// Redirection flags (redir_flags).
inline constexpr uint16_t RD_FILE = 0x01;        // a file
inline constexpr uint16_t RD_PIPE = 0x02;        // a command
inline constexpr uint16_t RD_READ = 0x04;        // read from (getline)
inline constexpr uint16_t RD_WRITE = 0x08;       // written to
inline constexpr uint16_t RD_APPEND = 0x10;      // opened with >>
inline constexpr uint16_t RD_UNBUFFERED = 0x20;  // every write is flushed (output pipes, ttys)
inline constexpr uint16_t RD_SUSPENDED = 0x40;   // closed to free a descriptor; reopened "a"
inline constexpr uint16_t RD_AT_EOF = 0x80;      // input ended; stays so until close()

// One open redirection. The record stays in the list while its stream or input is open,
// while it is suspended (no stream) and after its input ended (RD_AT_EOF, no input); only
// close() and the closing at exit remove it.
struct Redirection {
  uint16_t redir_flags;
  char* target;        // own NUL-terminated copy of the file name or command
  size_t target_len;   // bytes of `target` (it may hold NUL bytes)
  FILE* stream;        // output files and output pipes; null while closed or suspended
  FILE* pipe_stream;   // input pipes: the stream that the pipe-close operation closes
  InputBuffer* input;  // input files and input pipes; null while closed or at end
  int busy;            // print statements writing to it; close() keeps the record meanwhile
  int write_error;     // error number of the first failed flush of `stream`, or 0
  Redirection* prev;
  Redirection* next;
};

// Head of the list, the most recently created record first. Records are never moved.
extern Redirection* redirections;

// Finds or opens the redirection of kind `kind` (NK_REDIRECT_OUTPUT, NK_REDIRECT_APPEND,
// NK_REDIRECT_PIPE, NK_REDIRECT_PIPE_IN or NK_REDIRECT_INPUT) to the target `name`, the value
// of the target expression (released here when temporary). Output kinds never return null
// (failures are fatal). For the input kinds, null means the file could not be opened; the
// error number is stored in *errflg when given. A record with RD_AT_EOF is returned with no
// input.
Redirection* redirect(NodeKind kind, Node* name, int* errflg);

// Opens the stream or input of a record that has neither, as redirect does (used again when
// a record was closed or suspended while a print statement was evaluating its items).
// Returns false only for an input that could not be opened (error number in *errflg).
bool open_redirection(Redirection* rp, int* errflg);

// The first record, of any kind, whose target is exactly name[0..len), or null.
Redirection* find_redirection(const char* name, size_t len);

// Closes and frees `rp` (null gives 0). Records on the standard streams are left alone and
// give 0. A busy record is closed but kept, without stream, so that the print statement
// using it opens it afresh. Returns the close status: 0 on success, the command's status for
// pipes. With `warn_unclosed`, warns that the program did not close it.
int close_redirection(Redirection* rp, bool warn_unclosed);

// Flushes the output stream `fp`: standard output, standard error or the stream of `rp`.
// Returns 0, or EOF when the flush failed. The error number of a stream's first failure is
// kept, so that a report made after the system no longer tells it still gives the reason.
int flush_output(FILE* fp, Redirection* rp);

// Flushes standard output, standard error and every output redirection; returns the number
// of streams that failed (each with a warning).
int flush_all_output();

// Closes every redirection newest first (lint mode warns about each), then flushes
// standard output and standard error. Returns the number of failures.
int close_all_at_exit();

// Closes the oldest output file to free a descriptor; it is reopened for appending at its
// next use. Fatal "too many pipes or input files open" when there is none.
void suspend_oldest_file();

// Starts `command` for reading and attaches it to `rp` (pipe_stream and input).
// Returns the input, or null when the command could not be started.
InputBuffer* open_input_pipe(const char* command, Redirection* rp);

// Closes the input of an input pipe and waits for the command; returns its status.
int close_input_pipe(Redirection* rp);

// Decodes a wait status as a close status: the exit code of a command that exited, 256 plus
// the signal number of one that was killed.
int decode_close_status(int wait_status);

// Ignores SIGPIPE while it lives, when `active`: a write to a command that no longer reads
// then fails with EPIPE and is reported, instead of ending the run by the signal and losing
// what other streams still hold. A fatal error inside the scope leaves SIGPIPE ignored, so
// the exit-time flushes cannot be killed by it either.
struct PipeWriteScope {
  bool active;
  struct sigaction saved;
  explicit PipeWriteScope(bool on);
  ~PipeWriteScope();
  PipeWriteScope(const PipeWriteScope&) = delete;
  PipeWriteScope& operator=(const PipeWriteScope&) = delete;
};

}  // namespace zelk

#endif  // ZELK_IO_REDIRECT_H_
