// The record reader and everything that reads records: InputBuffer and its carry-over
// buffer, get_a_record for a single separator character, a separator pattern and paragraph
// mode, the walk over ARGV with the main record loop, and the input side of every getline.
//
// Records are never copied: get_a_record NUL-terminates the record in place and $0 points at
// it. Before the buffer holding $0 is moved, refilled or freed, rescue_record gives $0 its own
// copy (and moves the field cells with it), so no reader can pull the text from under $0.
#include "io/io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "arrays/array.h"
#include "common/msg.h"
#include "fields/field.h"
#include "io/redirect.h"
#include "regex/re.h"
#include "values/convert.h"
#include "values/run_state.h"

namespace zelk {

Regexp* rs_pattern;
InputBuffer* current_main_input;
bool main_input_running;

static Node* applied_RS;          // copy of the RS value apply_RS last set up, or null
static size_t rs_literal_length;  // length of rs_pattern when it is a literal string, else 0
static long argv_index = 1;
static long files_opened;

// Bytes per read for descriptors that are not small regular files.
static constexpr int32_t default_read_size = 65536;
static constexpr int32_t tty_read_size = 5120;

// The separator argument of get_a_record for the current RS, kept by apply_RS.
static int record_separator = '\n';
// Whether IGNORECASE would fold the single separator byte.
static bool separator_folds;
// The separator byte of the main loop's window scan, or -1 when get_a_record must search. A
// byte that IGNORECASE would fold is kept apart, for use while IGNORECASE is off.
static int scan_separator = '\n';
static int folding_scan_separator = -1;

static int current_rs() { return record_separator; }

[[gnu::noinline]] static void replace_RT(const char* text, size_t len) {
  release_node(RT_node->left());
  RT_node->left() = make_str_node(text, len, 0);
}

// set_RT once RT is known to be in use.
static inline void store_RT(const char* text, size_t len) {
  Node* old = RT_node->left();
  // The same separator as last time (the common case) needs no new value.
  if ((old->flags & (FL_STRING | FL_STR_CURRENT | FL_NUMBER)) == (FL_STRING | FL_STR_CURRENT) &&
      old->str_len() == len &&
      (len == 1 ? old->stptr()[0] == text[0] : memcmp(old->stptr(), text, len) == 0))
    return;
  replace_RT(text, len);
}

// A claim of ours on the value RT held when the main loop last set it to the one-byte
// separator, or null. Being shared, that value is never changed in place: while RT still
// holds it, RT is the separator byte. apply_RS drops the claim when the separator changes.
static Node* rt_byte_node;

// store_RT of the one byte at p, the separator of the window scan; `rt` is RT_node.
static inline void store_RT_byte(Node* rt, const char* p) {
  Node* now = rt->left();
  if (now == rt_byte_node) return;
  store_RT(p, 1);
  now = RT_node->left();
  if (owned_text(now)) {
    release_node(rt_byte_node);
    rt_byte_node = dupnode(now);  // shares the node
  }
}

static inline void set_RT(const char* text, size_t len) {
  if (flag_traditional || RT_node == nullptr) return;
  store_RT(text, len);
}

static void clear_RT() {
  if (flag_traditional || RT_node == nullptr) return;
  release_node(RT_node->left());
  RT_node->left() = empty_value;
}

// NR and FNR count one more record; a count assigned beyond the counters' range stays there.
static inline void count_record() {
  long next;
  if (!__builtin_add_overflow(record_number, 1L, &next)) record_number = next;
  if (!__builtin_add_overflow(file_record_number, 1L, &next)) file_record_number = next;
}

void set_ERRNO(int err) {
  if (flag_traditional || ERRNO_node == nullptr) return;
  const char* text = strerror(err);
  release_node(ERRNO_node->left());
  ERRNO_node->left() = make_str_node(text, strlen(text), 0);
}

// Bit fd is set when standard descriptor fd was closed at start-up and holds a stand-in.
static unsigned stand_ins;

void reserve_standard_descriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; fd++) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // A descriptor opened only as a path: reads and writes on it fail with EBADF.
    int stand_in = open("/dev/null", O_PATH);
    if (stand_in < 0) continue;
    if (stand_in != fd) {
      dup2(stand_in, fd);
      close(stand_in);
    }
    stand_ins |= 1u << fd;
  }
}

int32_t preferred_read_size(int fd) {
  struct stat st;
  bool stand_in = fd >= STDIN_FILENO && fd <= STDERR_FILENO && (stand_ins >> fd & 1) != 0;
  if (stand_in || fstat(fd, &st) != 0)
    fatal("can't stat fd %d (%s)", fd, strerror(stand_in ? EBADF : errno));
  if (isatty(fd)) return tty_read_size;
  if (S_ISREG(st.st_mode)) {
    // The probe never moves the descriptor: what was already consumed stays consumed.
    off_t at = lseek(fd, 0, SEEK_CUR);
    if (at >= 0 && st.st_size > at && st.st_size - at < default_read_size)
      return static_cast<int32_t>(st.st_size - at);
  }
  return default_read_size;
}

InputBuffer* iop_alloc(int fd, const char* name) {
  if (fd == -1) return nullptr;
  auto* iop = static_cast<InputBuffer*>(xmalloc(sizeof(InputBuffer), "iop_alloc", "iop"));
  iop->name = xstrndup(name, strlen(name), "iop_alloc", "iop");
  iop->fd = fd;
  iop->buf = iop->pos = iop->end = nullptr;
  iop->in_flags = isatty(fd) ? IN_TTY : 0;
  iop->read_size = preferred_read_size(fd);
  iop->carry_size = -2;
  iop->last_read = 0;
  reset_separator_scan(iop);
  if (flag_lint) {
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0)
      warning("data file `%s' is empty", name);
  }
  return iop;
}

// Bytes of the whole allocation behind iop->buf.
static size_t buffer_bytes(const InputBuffer* iop) {
  if (iop->buf == nullptr) return 0;
  if (iop->in_flags & IN_MEMORY) return static_cast<size_t>(iop->read_size) + 2;
  return static_cast<size_t>(iop->carry_size) + static_cast<size_t>(iop->read_size) + 2;
}

// Whether $0 points into the buffer of `iop`.
static bool record_in_buffer(const InputBuffer* iop) {
  return iop->buf != nullptr && record_lies_in(iop->buf, iop->buf + buffer_bytes(iop));
}

static bool fold_applies(unsigned char folded) {
  return (folded >= 'a' && folded <= 'z') || (folded >= 0xE0 && folded <= 0xFE && folded != 0xF7);
}

[[noreturn]] static void buffer_too_big() {
  memory_exhausted("get_a_record", "iop->buf", ENOMEM);
}

static long read_record_text(char** out, InputBuffer* iop, int rs, Regexp* rs_re, int* errcode) {
  const bool para = rs == RS_PARAGRAPH;
  unsigned char sep = para ? '\n' : static_cast<unsigned char>(rs);
  bool fold = false;
  if (!para && ignore_case && fold_applies(case_fold_table[sep])) {
    fold = true;
    sep = case_fold_table[sep];
  }
  if (iop->last_read == -1) {
    *out = nullptr;
    clear_RT();
    return -1;
  }
  Regexp* pattern = (rs_re != nullptr && !flag_traditional) ? rs_re : nullptr;
  const bool memory = iop->in_flags & IN_MEMORY;

  // Fast path: a whole record with its single-byte separator is already in the buffer.
  if (!para && pattern == nullptr && !fold && iop->buf != nullptr) {
    char* s = iop->pos;
    auto* hit = static_cast<char*>(memchr(s, sep, static_cast<size_t>(iop->end - s)));
    if (hit != nullptr) {
      set_RT(hit, 1);
      *hit = '\0';
      iop->pos = hit + 1;
      *out = s;
      return static_cast<long>(hit - s);
    }
  }

  char* start = iop->pos;
  char* bp = start;
  bool continuing = false;
  bool found = false;
  size_t searched = 0;  // no separator starts in [start, start + searched)
  // Length of a pattern that is a literal string (its matches never grow), else 0.
  const size_t literal_len = rs_re == rs_pattern ? rs_literal_length : 0;
  char* bufend = nullptr;
  if (iop->buf != nullptr) {
    // RS may have changed since the last call: renew the sentinels for this separator.
    bufend = memory ? iop->buf + iop->read_size : iop->buf + iop->carry_size + iop->read_size;
    *bufend = static_cast<char>(sep);
    *iop->end = static_cast<char>(sep);
  }

  for (;;) {
    // Make room: move the partial record [start, bp) to end where the read area begins,
    // growing the carry-over area when it does not fit.
    if (!memory && (bufend == nullptr || bp >= bufend)) {
      size_t len = static_cast<size_t>(bp - start);
      if (record_in_buffer(iop)) rescue_record();
      char* old_buf = nullptr;
      if (static_cast<long>(len) > iop->carry_size) {
        long carry = iop->carry_size < 0 ? 256 : iop->carry_size;
        while (carry < static_cast<long>(len)) carry *= 2;
        if (carry > INT32_MAX / 2) buffer_too_big();
        // Long records are read in proportionally long pieces, so that assembling one costs
        // linear time also when it must be searched again after every read.
        int32_t read_size = iop->read_size < carry ? static_cast<int32_t>(carry) : iop->read_size;
        char* nb = static_cast<char*>(
            xmalloc(static_cast<size_t>(carry) + read_size + 2, "get_a_record", "iop->buf"));
        old_buf = iop->buf;
        iop->buf = nb;
        iop->carry_size = static_cast<int32_t>(carry);
        iop->read_size = read_size;
        bufend = iop->buf + iop->carry_size + iop->read_size;
        *bufend = static_cast<char>(sep);
      }
      char* split = iop->buf + iop->carry_size;
      if (len > 0) memmove(split - len, start, len);
      bp = iop->end = iop->pos = split;
      start = bp - len;
      free(old_buf);
    }

    if (bp >= iop->end) {
      // An in-memory text is all there from the start: it behaves as a descriptor at its end.
      ssize_t n = 0;
      if (!memory && iop->last_read != -1) {
        do {
          n = read(iop->fd, iop->end, static_cast<size_t>(bufend - iop->end));
        } while (n < 0 && errno == EINTR);
      }
      if (n < 0) {
        if (!flag_traditional && errcode != nullptr) {
          *errcode = errno;
          iop->last_read = -1;
          break;
        }
        fatal("error reading input file `%s': %s", iop->name, strerror(errno));
      }
      if (n == 0) {
        iop->last_read = -1;
        if (!continuing) {
          clear_RT();
          break;
        }
      } else {
        iop->last_read = static_cast<int32_t>(n);
        iop->end += n;
        *iop->end = static_cast<char>(sep);
      }
    }

    if (pattern != nullptr) {
      continuing = false;
      size_t avail = static_cast<size_t>(iop->end - start);
      long m = regexp_search(pattern, start, searched, avail - searched, true);
      long mend = m < 0 ? -1 : span_end(pattern, 0);
      if (m < 0 || mend == m) {
        // A literal separator can only begin in its last length - 1 bytes or in new data.
        if (literal_len > 0) searched = avail >= literal_len ? avail - literal_len + 1 : 0;
        bp = iop->end;
        continue;
      }
      if (start + mend >= iop->end && iop->last_read != -1) {
        if (literal_len > 0) searched = static_cast<size_t>(m);
        bp = iop->end;
        continuing = true;
        continue;
      }
      bp = start + m;
      set_RT(bp, static_cast<size_t>(mend - m));
      *bp = '\0';
      iop->pos = start + mend;
      found = true;
      break;
    }

    if (para) {
      continuing = false;
      // Newlines before the first record are skipped, however few.
      if (searched == 0) {
        while (start < iop->end && *start == '\n') start++;
      }
      char* end = iop->end;
      char* p = start + searched;
      char* run = nullptr;
      while (p + 1 < end) {
        p = static_cast<char*>(memchr(p, '\n', static_cast<size_t>(end - 1 - p)));
        if (p == nullptr) break;
        if (p[1] == '\n') {
          run = p;
          break;
        }
        p++;
      }
      if (run == nullptr) {
        searched = end - start > 0 ? static_cast<size_t>(end - start - 1) : 0;
        bp = end;
        continue;
      }
      char* q = run + 2;
      while (q < end && *q == '\n') q++;
      if (q >= end && iop->last_read != -1) {
        searched = static_cast<size_t>(run - start);
        bp = end;
        continuing = true;
        continue;
      }
      bp = run;
      set_RT(run, static_cast<size_t>(q - run));
      *bp = '\0';
      iop->pos = q;
      found = true;
      break;
    }

    // A single separator byte; the sentinel at end stops the scan.
    if (!fold) {
      bp = static_cast<char*>(memchr(bp, sep, static_cast<size_t>(iop->end - bp) + 1)) + 1;
    } else {
      while (case_fold_table[static_cast<unsigned char>(*bp++)] != sep) {
      }
    }
    if (bp - 1 < iop->end) {
      set_RT(bp - 1, 1);
      found = true;
      break;
    }
    bp--;
  }

  if (!found && iop->last_read == -1 && start == bp) {
    *out = nullptr;
    clear_RT();
    return -1;
  }
  if (pattern == nullptr && !para) {
    iop->pos = bp;
    if (found) bp--;
    *bp = '\0';
  } else if (para && !found) {
    while (bp > start && bp[-1] == '\n') bp--;
    *bp = '\0';
  } else if (!found) {
    *bp = '\0';
  }
  *out = start;
  return static_cast<long>(bp - start);
}

long get_a_record(char** out, InputBuffer* iop, int rs, Regexp* rs_re, int* errcode) {
  long n = read_record_text(out, iop, rs, rs_re, errcode);
  reset_separator_scan(iop);
  return n;
}

int close_input(InputBuffer* iop) {
  if (iop == nullptr) return 0;
  errno = 0;
  if ((iop->in_flags & (IN_MEMORY | IN_EMBEDDED)) == (IN_MEMORY | IN_EMBEDDED)) {
    if (record_in_buffer(iop)) rescue_record();
    spec_setup(iop, 0, false);
    return 0;
  }
  int failed = 0;
  if (iop->fd > 2 && close(iop->fd) != 0) {
    warning("close of fd %d (`%s') failed (%s)", iop->fd, iop->name, strerror(errno));
    failed = 1;
  }
  if (iop->in_flags & IN_EMBEDDED) return failed;
  if (record_in_buffer(iop)) rescue_record();
  free(iop->buf);
  free(iop->name);
  free(iop);
  return failed;
}

// Whether an ARGV operand has the form name=value with a valid variable name.
static bool is_assignment_operand(const char* s, size_t len) {
  const char* eq = static_cast<const char*>(memchr(s, '=', len));
  if (eq == nullptr || eq == s) return false;
  unsigned char c = static_cast<unsigned char>(s[0]);
  if (!is_alpha(c) && c != '_') return false;
  for (const char* p = s + 1; p < eq; p++) {
    c = static_cast<unsigned char>(*p);
    if (!is_alnum(c) && c != '_') return false;
  }
  return true;
}

static long argc_value() {
  double x = to_number(ARGC_node->left());
  if (!(x > -1e15)) return 0;
  if (x > 1e15) return static_cast<long>(1e15);
  return static_cast<long>(x);
}

static void set_FILENAME(Node* v) {
  release_node(FILENAME_node->left());
  FILENAME_node->left() = v;
}

InputBuffer* next_input_file(bool skipping) {
  if (skipping) {
    if (current_main_input != nullptr) close_input(current_main_input);
    current_main_input = nullptr;
    return nullptr;
  }
  if (current_main_input != nullptr) {
    if (current_main_input->last_read != -1) return current_main_input;
    close_input(current_main_input);
    current_main_input = nullptr;
  }
  while (argv_index < argc_value()) {
    char digits[32];
    int dn = snprintf(digits, sizeof digits, "%ld", argv_index);
    Node** slot = element_slot(ARGV_node, new_temp_string(digits, static_cast<size_t>(dn)));
    Node* arg = to_string(*slot);
    if (arg->str_len() == 0) {
      argv_index++;
      continue;
    }
    if (!flag_traditional) {
      release_node(ARGIND_node->left());
      ARGIND_node->left() = new_number(static_cast<double>(argv_index), FL_NUM_STORED);
    }
    if (is_assignment_operand(arg->stptr(), arg->str_len())) {
      assign_operand(arg->stptr());
      argv_index++;
      continue;
    }
    files_opened++;
    InputBuffer* iop = open_input_path(arg->stptr(), "r");
    if (iop == nullptr)
      fatal("cannot open file `%s' for reading (%s)", arg->stptr(), strerror(errno));
    set_FILENAME(dupnode(arg));
    file_record_number = 0;
    argv_index++;
    current_main_input = iop;
    return iop;
  }
  if (files_opened == 0) {
    files_opened = 1;
    set_FILENAME(make_str_node("-", 1, 0));
    current_main_input = iop_alloc(0, "stdin");
  }
  return current_main_input;
}

// Bit i set when p[i] is c, for the 64 bytes at p.
static inline uint64_t separator_bits(const char* p, char c) {
#if defined(__SSE2__)
  const __m128i v = _mm_set1_epi8(c);
  auto bits16 = [&](int at) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
    return static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, v))));
  };
  return bits16(0) | bits16(16) << 16 | bits16(32) << 32 | bits16(48) << 48;
#else
  uint64_t bits = 0;
  for (int i = 0; i < 64; i++) bits |= static_cast<uint64_t>(p[i] == c) << i;
  return bits;
#endif
}

// The first byte c in [pos, end) of `iop`, or null (always once the input is exhausted),
// through its scan window (see InputBuffer). The caller moves pos to just past the byte
// returned.
static inline char* next_separator(InputBuffer* iop, char c) {
  uintptr_t base = iop->scan_base;
  uint64_t bits = iop->scan_bits;
  if (bits == 0) {
    // The window is used up: scan on, 64 bytes at a time.
    const uintptr_t end = reinterpret_cast<uintptr_t>(iop->end);
    do {
      base += 64;
      if (base + 64 > end) {
        // The last bytes before end, where no window fits: the window stays empty and ends
        // where the record found ends.
        if (iop->last_read == -1) return nullptr;
        char* pos = iop->pos;
        auto* hit = pos < iop->end ? static_cast<char*>(memchr(pos, c, iop->end - pos)) : nullptr;
        iop->scan_base = reinterpret_cast<uintptr_t>(hit != nullptr ? hit + 1 : pos) - 64;
        iop->scan_bits = 0;
        return hit;
      }
      bits = separator_bits(reinterpret_cast<const char*>(base), c);
    } while (bits == 0);
    iop->scan_base = base;
  }
  iop->scan_bits = bits & (bits - 1);
  return reinterpret_cast<char*>(base) + __builtin_ctzll(bits);
}

// The next record of `iop` with the current RS: true with its text at *rec and its length in
// *len, false at the end of the input (and on a read error, whose number goes to *err when it
// is given). `rt_on` is false when RT is never set, and `rt` is RT_node. The fast path takes a
// single unfolded separator byte and a whole record already in the buffer.
[[gnu::always_inline]] static inline bool next_record(InputBuffer* iop, bool rt_on, Node* rt,
                                                      char** rec, size_t* len, int* err) {
  int sep = scan_separator;
  if (sep < 0 && folding_scan_separator >= 0 && !ignore_case) sep = folding_scan_separator;
  char* hit;
  if (sep >= 0 && (hit = next_separator(iop, static_cast<char>(sep))) != nullptr) [[likely]] {
    char* start = iop->pos;
    if (rt_on) store_RT_byte(rt, hit);
    *hit = '\0';
    iop->pos = hit + 1;
    *rec = start;
    *len = static_cast<size_t>(hit - start);
    return true;
  }
  char* text;  // apart from *rec, which then stays in a register on the fast path
  long n = get_a_record(&text, iop, current_rs(), rs_pattern, err);
  if (n < 0) return false;
  *rec = text;
  *len = static_cast<size_t>(n);
  return true;
}

// read_main_record, inlined into the main loop.
[[gnu::always_inline]] static inline int read_record_of(InputBuffer* iop, bool rt_on, Node* rt) {
  char* rec;
  size_t len;
  if (!next_record(iop, rt_on, rt, &rec, &len, nullptr)) return 1;
  count_record();
  install_record(rec, len, true);
  return 0;
}

int read_main_record(InputBuffer* iop) { return read_record_of(iop, true, RT_node); }

// The main loop over the records of `iop`, made for each setting that stays for the whole
// run: whether RT is set, whether there are main rules. Ends with the input, or with the rules
// or a getline in them leaving it.
template <bool rt_on, bool with_rules>
static void read_main_input(InputBuffer* iop, Node* rules, RuleRunner run) {
  Node* const rt = RT_node;
  while (read_record_of(iop, rt_on, rt) == 0) {
    if constexpr (with_rules) {
      // exit sets `exiting` and leaves the rules with FLOW_EXIT.
      Flow f = run(rules);
      if (f != FLOW_NORMAL) [[unlikely]] {
        if (f == FLOW_EXIT || f == FLOW_NEXTFILE || exiting) break;
      }
    }
    // A getline in the rules may have finished this input and moved on to the next.
    iop = current_main_input;
    if (iop == nullptr) break;
  }
}

const char* (*assign_operand)(const char* text);

void run_main_input(Node* rules, RuleRunner run) {
  main_input_running = true;
  const bool rt_on = !flag_traditional && RT_node != nullptr;
  void (*const read_input)(InputBuffer*, Node*, RuleRunner) =
      rt_on ? (rules != nullptr ? read_main_input<true, true> : read_main_input<true, false>)
            : (rules != nullptr ? read_main_input<false, true> : read_main_input<false, false>);
  for (;;) {
    InputBuffer* iop = next_input_file(false);
    if (iop == nullptr) break;
    read_input(iop, rules, run);
    if (exiting) break;
  }
  main_input_running = false;
}

void apply_RS() {
  Node* cur = to_string(RS_node->left());
  if (applied_RS != nullptr && applied_RS->str_len() == cur->str_len() &&
      memcmp(applied_RS->stptr(), cur->stptr(), cur->str_len()) == 0)
    return;
  release_node(applied_RS);
  applied_RS = to_string(dupnode(cur));
  release_node(rt_byte_node);
  rt_byte_node = nullptr;
  paragraph_mode = false;
  if (rs_pattern != nullptr) regexp_free(rs_pattern);
  rs_pattern = nullptr;
  rs_literal_length = 0;
  if (applied_RS->str_len() == 0) {
    paragraph_mode = true;
  } else if (applied_RS->str_len() > 1) {
    rs_pattern = make_regexp(applied_RS->stptr(), applied_RS->str_len(), ignore_case != 0, true);
    rs_literal_length = applied_RS->str_len();
    for (size_t i = 0; i < applied_RS->str_len(); i++) {
      if (strchr("\\^$.[]|()*+?{}", applied_RS->stptr()[i]) != nullptr) rs_literal_length = 0;
    }
  }
  if (paragraph_mode) {
    record_separator = RS_PARAGRAPH;
  } else {
    record_separator =
        applied_RS->str_len() == 0 ? '\n' : static_cast<unsigned char>(applied_RS->stptr()[0]);
  }
  separator_folds = record_separator >= 0 &&
                    fold_applies(case_fold_table[static_cast<unsigned char>(record_separator)]);
  int scan = (rs_pattern == nullptr || flag_traditional) ? record_separator : -1;
  scan_separator = separator_folds ? -1 : scan;
  folding_scan_separator = separator_folds ? scan : -1;
  // Every open input scans for the new separator from where it stands.
  if (current_main_input != nullptr) reset_separator_scan(current_main_input);
  for (Redirection* rp = redirections; rp != nullptr; rp = rp->next) {
    if (rp->input != nullptr) reset_separator_scan(rp->input);
  }
  apply_FS_unless_widths();
}

int getline_record(Redirection* rp, char** rec, size_t* len) {
  for (;;) {
    InputBuffer* iop;
    if (rp == nullptr) {
      iop = next_input_file(false);
      if (iop == nullptr) return 0;
    } else {
      if ((rp->redir_flags & RD_AT_EOF) || rp->input == nullptr) return 0;
      iop = rp->input;
    }
    int err = 0;
    bool got = next_record(iop, !flag_traditional && RT_node != nullptr, RT_node, rec, len, &err);
    if (err != 0) {
      set_ERRNO(err);
      return -1;
    }
    if (!got) {
      if (rp == nullptr) continue;
      // A pipe stays attached until close(), which waits for the command.
      if (!(rp->redir_flags & RD_PIPE)) {
        close_input(iop);
        rp->input = nullptr;
      }
      rp->redir_flags |= RD_AT_EOF;
      return 0;
    }
    if (rp == nullptr) count_record();
    return 1;
  }
}

}  // namespace zelk
