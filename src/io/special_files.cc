// Opening names: "-", the special names under /dev/ (standard streams, numbered descriptors,
// and small texts reporting the process identities), refusal of directories, and the search
// for program files along AWKPATH.
//
// A /dev/ name is special when nothing of that name exists in the file system, or (for the
// descriptor names) when what exists there is that very descriptor, as with the aliases many
// systems provide: using the descriptor itself keeps its offset and append mode and its
// stream shared with our own output. Each opening of an identity text makes its own
// in-memory input, so several readers never share one position.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/msg.h"
#include "common/zelk.h"
#include "io/io.h"
#include "values/run_state.h"

namespace zelk {

const char* const default_search_path = ".:/usr/local/share/zelk";

// Characters that make a program name a path (no search), and those after which no "/" is
// put between a path element and the name.
static const char path_chars[] = "/:\\";
static const char dir_end_chars[] = ":\\/";

int mode_to_open_flags(const char* mode) {
  if (strcmp(mode, "r") == 0) return O_RDONLY;
  if (strcmp(mode, "w") == 0) return O_WRONLY | O_CREAT | O_TRUNC;
  if (strcmp(mode, "a") == 0) return O_WRONLY | O_APPEND | O_CREAT;
  cant_happen(__LINE__, "io.c");
}

static bool writing_mode(const char* mode) { return mode[0] == 'w' || mode[0] == 'a'; }

// True when `name` does not exist, or exists as the file `fd` itself refers to.
static bool name_is_free_for(const char* name, int fd) {
  struct stat by_name;
  if (stat(name, &by_name) != 0) return true;
  if (fd < 0) return false;
  struct stat by_fd;
  if (fstat(fd, &by_fd) != 0) return false;
  return by_name.st_dev == by_fd.st_dev && by_name.st_ino == by_fd.st_ino;
}

// The descriptor number of a "/dev/fd/" name: the decimal number after the prefix, truncated,
// trailing characters ignored. -1 when there is none or it is negative or too large.
static int fd_number(const char* digits) {
  const char* p = digits;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  if (!is_digit(static_cast<unsigned char>(*p))) return -1;
  long n = 0;
  while (is_digit(static_cast<unsigned char>(*p))) {
    n = n * 10 + (*p++ - '0');
    if (n > INT_MAX) return -1;
  }
  if (negative) return n == 0 ? 0 : -1;
  return static_cast<int>(n);
}

// The descriptor a special descriptor name stands for in `mode`, or -1 when the name is not
// special (including when something else exists under that name).
static int special_descriptor(const char* name, const char* mode) {
  if (strncmp(name, "/dev/", 5) != 0) return -1;
  const char* rest = name + 5;
  int fd = -1;
  if (strcmp(rest, "stdin") == 0) {
    fd = 0;
  } else if (strcmp(rest, "stdout") == 0) {
    if (writing_mode(mode)) fd = 1;
  } else if (strcmp(rest, "stderr") == 0) {
    if (writing_mode(mode)) fd = 2;
  } else if (strncmp(rest, "fd/", 3) == 0) {
    fd = fd_number(rest + 3);
  }
  if (fd < 0 || !name_is_free_for(name, fd)) return -1;
  return fd;
}

static void refuse_directory(const char* name, int fd) {
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) fatal("file `%s' is a directory", name);
}

// Opens `name` as an ordinary file; a directory is fatal whether or not the open succeeded.
// Commands started later do not inherit the descriptor.
static int open_plain(const char* name, int flags) {
  int fd = open(name, flags | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == EISDIR) fatal("file `%s' is a directory", name);
    return -1;
  }
  refuse_directory(name, fd);
  return fd;
}

int open_by_name(const char* name, const char* mode) {
  int flags = mode_to_open_flags(mode);
  int fd = -1;
  if (flag_traditional) {
    if (strcmp(name, "-") == 0) fd = 0;
  } else {
    fd = special_descriptor(name, mode);
  }
  if (fd < 0) return open_plain(name, flags);
  refuse_directory(name, fd);
  return fd;
}

// Special input entries, searched in order; a name matches when its first `compare_len`
// bytes equal the entry name.
enum SpecialKind : uint8_t { SPECIAL_DESCRIPTOR, SPECIAL_IDENTITY, SPECIAL_USER };
struct SpecialInput {
  const char* entry_name;
  size_t compare_len;
  SpecialKind kind;
};
static constexpr SpecialInput special_inputs[] = {
    {"/dev/fd/", 8, SPECIAL_DESCRIPTOR},     {"/dev/stdin", 10, SPECIAL_DESCRIPTOR},
    {"/dev/stdout", 11, SPECIAL_DESCRIPTOR}, {"/dev/stderr", 11, SPECIAL_DESCRIPTOR},
    {"/dev/pid", 8, SPECIAL_IDENTITY},       {"/dev/ppid", 9, SPECIAL_IDENTITY},
    {"/dev/pgrpid", 11, SPECIAL_IDENTITY},   {"/dev/user", 9, SPECIAL_USER},
};
static_assert(sizeof special_inputs / sizeof special_inputs[0] == 8);

void spec_setup(InputBuffer* iop, size_t length, bool allocate) {
  if (allocate) {
    iop->buf = static_cast<char*>(xmalloc(length + 2, "spec_setup", "cp"));
  } else {
    // The reader put a NUL where the final newline was; put the newline back. The buffer was
    // made for the text with its newline, so this never writes past it.
    length = strlen(iop->buf);
    if (length == 0 || iop->buf[length - 1] != '\n') iop->buf[length++] = '\n';
    iop->buf[length] = '\0';
  }
  iop->pos = iop->buf;
  iop->last_read = 0;
  iop->carry_size = 0;
  iop->read_size = static_cast<int32_t>(length);
  iop->end = iop->buf + length;
  iop->fd = -1;
  iop->in_flags = IN_MEMORY | (allocate ? 0 : iop->in_flags & IN_EMBEDDED);
  reset_separator_scan(iop);
}

// An in-memory input holding `text` (a line ended by a newline).
static InputBuffer* memory_input(const char* name, const char* text, size_t len) {
  auto* iop = static_cast<InputBuffer*>(xmalloc(sizeof(InputBuffer), "iop_alloc", "iop"));
  iop->name = xstrndup(name, strlen(name), "iop_alloc", "iop");
  spec_setup(iop, len, true);
  memcpy(iop->buf, text, len);
  iop->buf[len] = '\0';
  return iop;
}

// The identity text of an entry: "%d\n" of the pid, ppid or pgrp, or the four user numbers.
static size_t identity_text(const SpecialInput& e, char* out, size_t cap) {
  int n;
  if (e.kind == SPECIAL_USER) {
    n = snprintf(out, cap, "%ld %ld %ld %ld\n", static_cast<long>(getuid()),
                 static_cast<long>(geteuid()), static_cast<long>(getgid()),
                 static_cast<long>(getegid()));
  } else {
    long id;
    if (e.entry_name[6] == 'g') {
      id = static_cast<long>(getpgrp());
    } else if (e.entry_name[6] == 'i') {
      id = static_cast<long>(getpid());
    } else {
      id = static_cast<long>(getppid());
    }
    n = snprintf(out, cap, "%ld\n", id);
  }
  return n < 0 ? 0 : static_cast<size_t>(n);
}

InputBuffer* open_input_path(const char* name, const char* mode) {
  int flags = mode_to_open_flags(mode);
  int fd = -1;
  if (strcmp(name, "-") == 0) {
    fd = 0;
  } else if (!flag_traditional && strncmp(name, "/dev/", 5) == 0) {
    for (const SpecialInput& e : special_inputs) {
      if (strncmp(name, e.entry_name, e.compare_len) != 0) continue;
      if (e.kind == SPECIAL_DESCRIPTOR) {
        if (special_descriptor(name, mode) < 0 && !name_is_free_for(name, -1)) break;
        int d = open_by_name(name, mode);
        if (d < 0 || fcntl(d, F_GETFD) < 0) {
          int saved = errno;
          warning("could not open %s, mode `%s'", name, mode);
          errno = saved;
          return nullptr;
        }
        fd = d;
        break;
      }
      if (!name_is_free_for(name, -1)) break;
      char text[96];
      size_t len = identity_text(e, text, sizeof text);
      return memory_input(name, text, len);
    }
  }
  if (fd < 0) {
    fd = open_plain(name, flags);
    if (fd < 0) return nullptr;
  } else {
    refuse_directory(name, fd);
  }
  return iop_alloc(fd, name);
}

static const char* search_path;

int find_program_file(const char* name) {
  if (strcmp(name, "-") == 0) return 0;
  if (flag_traditional) return open_by_name(name, "r");
  if (search_path == nullptr) {
    const char* env = getenv("AWKPATH");
    search_path = (env != nullptr && *env != '\0') ? env : default_search_path;
  }
  if (strpbrk(name, path_chars) != nullptr) return open_by_name(name, "r");
  size_t name_len = strlen(name);
  const char* p = search_path;
  for (;;) {
    const char* sep = strchr(p, search_path_separator);
    size_t elem_len = sep != nullptr ? static_cast<size_t>(sep - p) : strlen(p);
    char* trial =
        static_cast<char*>(xmalloc(elem_len + name_len + 2, "find_program_file", "trial"));
    memcpy(trial, p, elem_len);
    size_t t = elem_len;
    if (elem_len > 0 && strchr(dir_end_chars, p[elem_len - 1]) == nullptr) trial[t++] = '/';
    memcpy(trial + t, name, name_len + 1);
    int fd = open_by_name(trial, "r");
    free(trial);
    if (fd >= 0) return fd;
    if (sep == nullptr) break;
    p = sep + 1;
  }
  return open_by_name(name, "r");
}

void reset_program_search() { search_path = nullptr; }

}  // namespace zelk
