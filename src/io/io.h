// Input side of the interpreter: input buffers and the record reader for every RS mode, the
// walk over ARGV with the main record loop, every getline form, the special file names under
// /dev/ and the program-file search along AWKPATH.
#ifndef ZELK_IO_IO_H_
#define ZELK_IO_IO_H_

#include <cstddef>
#include <cstdint>

#include "values/node.h"
#include "values/run_state.h"

namespace zelk {

struct Redirection;

struct Regexp;

inline constexpr uint32_t IN_TTY = 1;       // the descriptor is a terminal
inline constexpr uint32_t IN_MEMORY = 2;    // an in-memory text, never read from a descriptor
inline constexpr uint32_t IN_EMBEDDED = 4;  // the record lives in a static table; never freed

// One open input (conventionally `iop`).
//
// Buffer layout: one allocation of carry_size + read_size + 2 bytes, the carry-over area
// first, then the read area, then room for the sentinel. Reads go into the read area; a record
// left incomplete at the end of the buffer is moved to end exactly at the start of the read
// area so that it runs on contiguously into the next read. The byte at `end` always holds a
// sentinel copy of the separator character.
//
// `$0` and its fields point into `buf` until the next refill or until the input is closed;
// whoever reads into the buffer without replacing `$0` rescues it first (rescue_record).
struct InputBuffer {
  char* name;          // file name, command text or "stdin", for messages; owned
  int fd;              // -1 for an in-memory text
  char* buf;           // null until the first read
  char* pos;           // start of the next record
  char* end;           // end of the valid data
  int32_t read_size;   // bytes per read; for an in-memory text its length
  int32_t last_read;   // result of the last read; -1 once the input is exhausted
  int32_t carry_size;  // size of the carry-over area; -2 until the buffer is first made
  uint32_t in_flags;   // IN_TTY, IN_MEMORY, IN_EMBEDDED
  // Separator scan of the main loop over 64-byte windows: bit i of scan_bits is set when the
  // byte at scan_base + i is the current single-byte RS; the bits cover [pos, scan_base + 64)
  // and the window lies inside [buf, end). Every other reader, and every RS change, leaves
  // an empty window ending at pos (reset_separator_scan).
  uintptr_t scan_base;
  uint64_t scan_bits;
};

// Empties the separator scan window of `iop`, so that the next scan starts at pos (at end
// once the input is exhausted: the scan then finds nothing).
inline void reset_separator_scan(InputBuffer* iop) {
  iop->scan_base = reinterpret_cast<uintptr_t>(iop->last_read == -1 ? iop->end : iop->pos) - 64;
  iop->scan_bits = 0;
}

// Reader state.
extern Regexp* rs_pattern;               // compiled multi-character RS, or null
extern InputBuffer* current_main_input;  // the input the main loop reads, or null
extern bool main_input_running;          // run_main_input is on the stack (nextfile lands)

// Gives each of the standard descriptors 0, 1 and 2 that is closed a stand-in that can be
// neither read nor written, inherited by commands, so that no file opened later takes its
// number and nothing meant for a standard stream lands in a file. The stand-in behaves as the
// closed descriptor: writes fail with EBADF, and reading is fatal as in preferred_read_size.
void reserve_standard_descriptors();

// A new InputBuffer for `fd` named `name` (copied), or null when fd is -1. Sets IN_TTY for a
// terminal; in lint mode warns "data file `%s' is empty" for an empty regular file.
InputBuffer* iop_alloc(int fd, const char* name);

// Bytes to request per read: 5120 for a terminal; for a regular file whose unread rest is
// smaller than 64 KiB, that rest (the probe does not move the descriptor); else 64 KiB.
// Fatal "can't stat fd %d (%s)" when fd cannot be examined or is a stand-in.
int32_t preferred_read_size(int fd);

// Separator argument of get_a_record for paragraph mode (RS empty); otherwise it is the
// separator byte 0..255, so that a NUL byte can separate records too.
inline constexpr int RS_PARAGRAPH = -1;

// Reads the next record separated by the byte `rs` (or RS_PARAGRAPH) or, outside
// traditional mode, by the pattern `rs_re` when given. Sets RT. On success *out points at the
// NUL-terminated record inside the buffer and the length is returned; -1 at end of input
// (*out null). A read error stores errno in *errcode when `errcode` is given outside
// traditional mode (and the input counts as ended); otherwise it is fatal "error reading input
// file `%s': %s".
long get_a_record(char** out, InputBuffer* iop, int rs, Regexp* rs_re, int* errcode);

// Closes an input: an embedded in-memory text is only rewound; a descriptor other than 0, 1
// or 2 is closed (warning "close of fd %d (`%s') failed (%s)" on failure); unless embedded,
// `$0` is rescued if it lies in the buffer and the buffer and record are freed. Accepts null.
// Returns 0, or 1 when closing the descriptor failed.
int close_input(InputBuffer* iop);

// The main input to read from: the current one while it is not exhausted, else the next file
// operand in ARGV (performing var=value operands on the way, FILENAME and ARGIND set), else
// standard input when no file operand was ever opened, else null. With `skipping` (nextfile)
// closes the current main input and returns null. Fatal "cannot open file `%s' for reading
// (%s)" for an operand that cannot be opened.
InputBuffer* next_input_file(bool skipping);

// Reads one record of the main input `iop` with the current RS, counts it in NR and FNR and
// installs it as $0. Returns 0 when a record was installed, 1 at end of input.
int read_main_record(InputBuffer* iop);

// The main record loop: runs `run` over `rules` (null: none) for every record of every
// input; returns at the end of input or when `exit` ran.
void run_main_input(Node* rules, RuleRunner run);

// Performs a `var=value` operand of ARGV met by next_input_file; start-up installs it.
extern const char* (*assign_operand)(const char* text);

// RS assignment hook (also run by start-up): paragraph mode, single character or pattern.
void apply_RS();

// getline's read: the next record of the main input (rp null; the end of one input file
// moves on to the next, and the record counts in NR and FNR) or of the input redirection rp.
// Returns 1 with the record's text in *rec and *len (valid until the next read of that
// input), 0 at the end of the input, -1 on a read error (ERRNO set).
int getline_record(Redirection* rp, char** rec, size_t* len);

// Sets ERRNO to the text of the error number `err` (outside traditional mode).
void set_ERRNO(int err);

// Special files and program-file search.

// Open flags for "r", "w" or "a"; any other mode is an internal error.
int mode_to_open_flags(const char* mode);

// Opens `name` for an output file (or for reading): "/dev/stdin", "/dev/stdout",
// "/dev/stderr" and "/dev/fd/N" give those descriptors when the name does not exist in the
// file system; "-" is standard input only in traditional mode. Returns the descriptor, or -1
// with errno set. Fatal "file `%s' is a directory" for a directory.
int open_by_name(const char* name, const char* mode);

// Opens `name` for reading as an InputBuffer: "-" is standard input; outside traditional mode
// the special /dev/ names (descriptors, pid, ppid, pgrpid, user) apply when the name does not
// exist. Returns null with errno set on failure (warning "could not open %s, mode `%s'" when a
// special name cannot be opened). Fatal "file `%s' is a directory" for a directory.
InputBuffer* open_input_path(const char* name, const char* mode);

// Prepares the in-memory text of a special entry: with `allocate` a buffer of length + 2
// bytes the caller fills with `length` bytes of text; without, re-arms the text already
// there so that it is delivered again.
void spec_setup(InputBuffer* iop, size_t length, bool allocate);

// The program search path used when AWKPATH is unset or empty.
extern const char* const default_search_path;
inline constexpr char search_path_separator = ':';

// Opens the program file `name` for -f: "-" is standard input; a name holding "/", ":" or a
// backslash, and any name in traditional mode, is opened as given; otherwise each element of
// AWKPATH (or the default path when it is unset or empty; fixed by the first search) is tried,
// an empty element meaning the name itself, and finally the name itself. Returns the
// descriptor, or -1 with errno set.
int find_program_file(const char* name);
// Forgets the search path fixed by the first search: the next one takes AWKPATH again.
void reset_program_search();

}  // namespace zelk

#endif  // ZELK_IO_IO_H_
