// Program reader: delivers the program sources in command-line order, one buffer at a time.
// Command-line texts are used in place (a copy of their last line gets the closing newline
// when they lack one); program files are read in chunks into `buf`, whose first 128 bytes
// carry the tail of the current line so that token_pos and unread_char stay valid across a
// refill. token_pos and error_line_start always point into the current buffer or are null.
#include "frontend/lexer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "common/msg.h"
#include "frontend/frontend.h"
#include "io/io.h"

namespace zelk {

SourceEntry* srcfiles;
int source_count = -1;

int next_source;
const char* text_start;
const char* text_pos;
const char* text_end;
const char* token_pos;
const char* error_line_start;

inline constexpr size_t CARRY_SIZE = 128;

// Command-line text in progress.
static size_t cmd_length;  // 0 while none is in progress
static char* cmd_copy;     // the last line copied with a closing newline, or null

// Program file in progress.
static int source_fd = -1;  // the open program file, or -1
static char* buf;
static size_t read_size;

static bool empty_text_warned;
static bool empty_file_warned;

// Start of the line holding token_pos (or text_pos when the token lies elsewhere).
static const char* current_line_start() {
  const char* p = token_pos;
  if (p == nullptr || p < text_start || p > text_pos) p = text_pos;
  while (p > text_start && p[-1] != '\n') p--;
  return p;
}

// A new source replaces the old text: nothing may keep pointing into it.
static void start_new_text() {
  token_pos = text_start;
  error_line_start = nullptr;
}

static void finish_reading() {
  free(buf);
  buf = nullptr;
  free(cmd_copy);
  cmd_copy = nullptr;
  text_start = text_pos = text_end = nullptr;
  token_pos = nullptr;
  error_line_start = nullptr;
}

// Returns the buffer of a command-line text, or null when the text is finished.
static const char* command_text_buffer(const char* text) {
  if (cmd_length != 0) {
    if (cmd_copy != nullptr || (text_pos > text_start && text_pos[-1] == '\n')) {
      cmd_length = 0;
      free(cmd_copy);
      cmd_copy = nullptr;
      text_start = text_pos = text_end = nullptr;
      token_pos = error_line_start = nullptr;
      return nullptr;
    }
    // The text does not end in a newline: supply one after a copy of its last line.
    const char* line = current_line_start();
    size_t keep = static_cast<size_t>(text_end - line);
    ptrdiff_t token_back = token_pos != nullptr && token_pos >= line && token_pos <= text_pos
                               ? text_pos - token_pos
                               : 0;
    char* copy = static_cast<char*>(xmalloc(keep + 2, "get_src_buf", "buf"));
    memcpy(copy, line, keep);
    copy[keep] = '\n';
    copy[keep + 1] = '\0';
    cmd_copy = copy;
    error_line_start = text_start = copy;
    text_pos = copy + keep;
    text_end = text_pos + 1;
    token_pos = text_pos - token_back;
    return text_start;
  }
  // No line of this text has been read: messages carry no program position yet.
  current_source_line = 0;
  current_source_file = nullptr;
  size_t len = strlen(text);
  if (len == 0) {
    if (flag_lint && !empty_text_warned) {
      empty_text_warned = true;
      warning("empty program text on command line");
    }
    return nullptr;
  }
  current_source_line = 1;
  cmd_length = len;
  text_start = text_pos = text;
  text_end = text + len;
  start_new_text();
  return text_start;
}

// Reads the next chunk of the open program file into the read area.
static ssize_t read_chunk(const char* name) {
  ssize_t n;
  do {
    n = read(source_fd, buf + CARRY_SIZE, read_size);
  } while (n < 0 && errno == EINTR);
  if (n < 0) fatal("can't read sourcefile \"%s\" (%s)", name, strerror(errno));
  return n;
}

static void warn_empty_file(const char* name) {
  if (flag_lint && !empty_file_warned) {
    empty_file_warned = true;
    warning("source file `%s' is empty", name);
  }
}

// Returns the next chunk of a program file, or null when the file is finished (or empty).
static const char* program_file_buffer(const char* name) {
  if (source_fd >= 0) {
    // Keep the tail of the current line in front of the next chunk.
    const char* line = current_line_start();
    size_t d = static_cast<size_t>(text_pos - line);
    if (d > CARRY_SIZE) d = CARRY_SIZE;
    ptrdiff_t token_back = token_pos != nullptr && token_pos >= text_start && token_pos <= text_pos
                               ? text_pos - token_pos
                               : 0;
    char* read_area = buf + CARRY_SIZE;
    memmove(read_area - d, text_pos - d, d);
    error_line_start = text_start = read_area - d;
    token_pos = read_area - token_back;
    if (token_pos < text_start) token_pos = text_start;
  } else {
    // Until its first line is read, messages about the file carry no program position.
    current_source_line = 0;
    current_source_file = name;
    int fd = find_program_file(name);
    if (fd < 0) {
      int e = errno;
      current_source_file = nullptr;
      fatal("can't open source file \"%s\" for reading (%s)", name, strerror(e));
    }
    struct stat st;
    bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    size_t size = static_cast<size_t>(preferred_read_size(fd));
    if (regular && st.st_size == 0) {
      warn_empty_file(name);
      if (fd > 2) close(fd);
      return nullptr;
    }
    free(buf);
    buf = static_cast<char*>(xmalloc(size + CARRY_SIZE, "get_src_buf", "buf"));
    read_size = size;
    source_fd = fd;
    text_start = text_pos = text_end = buf + CARRY_SIZE;
    start_new_text();
    // A pipe or terminal has no size to test: it is empty when it delivers nothing at all.
    if (!regular) {
      ssize_t n = read_chunk(name);
      if (n == 0) {
        warn_empty_file(name);
        if (source_fd > 2) close(source_fd);
        source_fd = -1;
        return nullptr;
      }
      current_source_line = 1;
      text_end = text_pos + n;
      return text_start;
    }
    current_source_line = 1;
  }
  ssize_t n = read_chunk(name);
  if (n == 0) {
    if (source_fd > 2) close(source_fd);
    source_fd = -1;
    return nullptr;
  }
  text_pos = buf + CARRY_SIZE;
  text_end = text_pos + n;
  return text_start;
}

const char* get_src_buf() {
  for (;;) {
    if (next_source > source_count) {
      finish_reading();
      return nullptr;
    }
    const SourceEntry& src = srcfiles[next_source];
    const char* r = src.source_kind == SOURCE_TEXT ? command_text_buffer(src.source_text)
                                                   : program_file_buffer(src.source_text);
    if (r != nullptr) return r;
    next_source++;
  }
}

int next_char() {
  if (text_pos != nullptr && text_pos < text_end) return static_cast<unsigned char>(*text_pos++);
  if (get_src_buf() == nullptr) return END_OF_TEXT;
  return static_cast<unsigned char>(*text_pos++);
}

void unread_char() {
  if (text_pos != nullptr && text_pos > text_start) text_pos--;
}

void reset_source_reader() {
  if (source_fd > 2) close(source_fd);
  source_fd = -1;
  cmd_length = 0;
  finish_reading();
  next_source = 0;
  empty_text_warned = empty_file_warned = false;
}

}  // namespace zelk
