// Regex matcher: the first-byte map builder, the search over start positions and the
// backtracking interpreter of the program built by regcomp.cc. Backtracking uses an explicit
// failure stack whose growth is capped, never recursion over the subject; the longest match
// reached from a start position wins. Matching rewrites counters and loop-backs in the
// program, so a pattern serves one match at a time. The working state lives in scratch
// buffers reused from call to call (the process is single-threaded).
#include "regex/regex.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "common/zelk.h"

namespace zelk {

static constexpr auto make_word_table() {
  struct Table {
    bool v[256];
  } t{};
  for (int c = 0; c < 256; c++)
    t.v[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  return t;
}
static constexpr auto word_table = make_word_table();

static inline bool is_word(unsigned char c) { return word_table.v[c]; }

static inline int get16(const unsigned char* c, int at) {
  return static_cast<int16_t>(static_cast<uint16_t>(c[at] | (c[at + 1] << 8)));
}

static inline void put16(unsigned char* c, int at, int v) {
  c[at] = static_cast<unsigned char>(v & 0xFF);
  c[at + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

// ---- First-byte map ----

namespace {

// Growable bit set over program places.
struct PlaceBits {
  uint64_t* w;
  bool test(int i) const { return (w[i >> 6] >> (i & 63)) & 1; }
  void set(int i) { w[i >> 6] |= uint64_t{1} << (i & 63); }
};

}  // namespace

static constexpr int FASTMAP_STACK_LIMIT = 60000;

// A walk from a place is the same whenever it is started (the path flag is always set during
// a walk), so every place is walked once: a walk that reaches a place already walked ends
// without adding anything, and a place is pushed at most once. This keeps the builder linear
// in the program size where plain path enumeration is exponential for chains of optional
// groups, and leaves the map and can_match_empty as enumeration would give them.
int rx_build_fastmap(RxPattern* pat) {
  char* fastmap = pat->fastmap;
  const unsigned char* code = pat->code;
  const int pend = static_cast<int>(pat->code_used);
  memset(fastmap, 0, 256);
  pat->fastmap_valid = 1;
  pat->can_match_empty = 0;

  size_t words = static_cast<size_t>(pend) / 64 + 1;
  PlaceBits walked{static_cast<uint64_t*>(xmalloc(words * 8 * 2, "rx_build_fastmap", "marks"))};
  memset(walked.w, 0, words * 8 * 2);
  PlaceBits pushed{walked.w + words};
  int stack_size = 5, stack_used = 0;
  int* stack = static_cast<int*>(xmalloc(sizeof(int) * 5, "rx_build_fastmap", "stack"));
  int result = 0;

  auto push = [&](int place) -> bool {
    if (walked.test(place) || pushed.test(place)) return true;
    if (stack_used == stack_size) {
      if (stack_size > FASTMAP_STACK_LIMIT) return false;
      stack_size *= 2;
      stack = static_cast<int*>(
          xrealloc(stack, sizeof(int) * static_cast<size_t>(stack_size), "rx_build_fastmap", "stack"));
    }
    pushed.set(place);
    stack[stack_used++] = place;
    return true;
  };

  bool path_can_be_empty = true;
  int p = 0;
  while (p != pend || stack_used > 0) {
    if (p == pend) {
      if (path_can_be_empty) pat->can_match_empty = 1;
      path_can_be_empty = true;
      p = stack[--stack_used];
    }
    if (walked.test(p)) {
      path_can_be_empty = false;
      p = pend;
      continue;
    }
    walked.set(p);
    int op = code[p++];
    switch (op) {
      case OP_BACKREF:
        pat->can_match_empty = 1;
        goto done;
      case OP_LITERAL:
        fastmap[code[p + 1]] = 1;
        break;
      case OP_SET:
        for (int j = code[p] * 8 - 1; j >= 0; j--)
          if (code[p + 1 + j / 8] & (1 << (j % 8))) fastmap[j] = 1;
        break;
      case OP_NOT_SET:
        for (int j = code[p] * 8; j < 256; j++) fastmap[j] = 1;
        for (int j = code[p] * 8 - 1; j >= 0; j--)
          if (!(code[p + 1 + j / 8] & (1 << (j % 8)))) fastmap[j] = 1;
        break;
      case OP_WORD_BYTE:
        for (int j = 0; j < 256; j++)
          if (is_word(static_cast<unsigned char>(j))) fastmap[j] = 1;
        break;
      case OP_NOT_WORD_BYTE:
        for (int j = 0; j < 256; j++)
          if (!is_word(static_cast<unsigned char>(j))) fastmap[j] = 1;
        break;
      case OP_ANY_BYTE: {
        constexpr int NEWLINE = '\n';
        char newline = fastmap[NEWLINE];
        memset(fastmap, 1, 256);
        if (!(pat->syntax_bits & SYN_DOT_NEWLINE))
          fastmap[NEWLINE] = newline;
        else if (pat->can_match_empty)
          goto done;
        break;
      }
      case OP_NOP: case OP_LINE_START: case OP_LINE_END: case OP_TEXT_START: case OP_TEXT_END:
      case OP_WORD_EDGE: case OP_NOT_WORD_EDGE: case OP_WORD_START: case OP_WORD_END:
      case OP_PUSH_PLACEHOLDER:
        continue;
      case OP_GROUP_OPEN:
      case OP_GROUP_CLOSE:
        p += 2;
        continue;
      case OP_SET_COUNTER:
        p += 4;
        continue;
      case OP_GOTO: case OP_GOTO_PAST_ALT: case OP_POP_GOTO: case OP_LOOP_BACK:
      case OP_SKIP_FIRST: case OP_COUNTED_GOTO: {
        int j = get16(code, p);
        p += 2 + j;
        if (j > 0 || p >= pend) continue;
        if (code[p] != OP_BRANCH && code[p] != OP_COUNTED_BRANCH) continue;
        p += 3 + get16(code, p + 1);
        if (stack_used > 0 && stack[stack_used - 1] == p) stack_used--;
        continue;
      }
      case OP_COUNTED_BRANCH:
        if (get16(code, p + 2) != 0) {
          p += 4;
          continue;
        }
        [[fallthrough]];
      case OP_BRANCH:
      case OP_BRANCH_KEEP_POS: {
        int target = p + 2 + get16(code, p);
        if (target < pend) {
          if (!push(target)) {
            result = -2;
            goto done;
          }
        } else {
          pat->can_match_empty = 1;
        }
        p += op == OP_COUNTED_BRANCH ? 4 : 2;
        continue;
      }
      case OP_ACCEPT:
        p = pend;
        continue;
      default:
        ZELK_CANT_HAPPEN();
    }
    path_can_be_empty = false;
    p = pend;
  }
  if (path_can_be_empty) pat->can_match_empty = 1;
done:
  free(stack);
  free(walked.w);
  return result;
}

// Length of the instruction at `p`.
static int instruction_length(const unsigned char* code, int p) {
  switch (code[p]) {
    case OP_LITERAL: return 2 + code[p + 1];
    case OP_SET: case OP_NOT_SET: return 2 + code[p + 1];
    case OP_GROUP_OPEN: case OP_GROUP_CLOSE: return 3;
    case OP_BACKREF: return 2;
    case OP_GOTO: case OP_GOTO_PAST_ALT: case OP_BRANCH: case OP_BRANCH_KEEP_POS:
    case OP_POP_GOTO: case OP_LOOP_BACK: case OP_SKIP_FIRST: return 3;
    case OP_COUNTED_BRANCH: case OP_COUNTED_GOTO: case OP_SET_COUNTER: return 5;
    default: return 1;
  }
}

// ---- Matcher working state ----

namespace {

constexpr int UNSET = -1;        // a group position not yet set
constexpr int KEEP_POS = INT_MIN;  // a failure point that keeps the subject position
constexpr int NO_PLACE = -1;     // a placeholder failure point
constexpr int COUNTER_RECORD = -2;  // not a failure point: a counter's value to put back
constexpr int ENTRY_RECORD = -3;    // not a failure point: an interval's entry to put back
inline bool is_record(int place) { return place == COUNTER_RECORD || place == ENTRY_RECORD; }
constexpr int NO_LOWEST = 257;
constexpr int NO_HIGHEST = 256;

constexpr uint8_t CME_MASK = 0x03;  // can match empty: 0 no, 1 yes, 3 not yet known
constexpr uint8_t CME_UNKNOWN = 0x03;
constexpr uint8_t INFO_ACTIVE = 0x04;
constexpr uint8_t INFO_MATCHED = 0x08;
constexpr uint8_t INFO_EVER_MATCHED = 0x10;

struct Group {
  int start, end;
  int old_start, old_end;
  int best_start, best_end;
  uint8_t info;
};

constexpr int MAX_FAILURES = 20000;
// A failure point saves every group: its start and end, the previous start and end (the
// empty-loop guard puts those back), and its information byte, so that backtracking gives
// each path its own spans; a group set on a path that failed never shows in the result.
constexpr size_t ITEMS_PER_GROUP = 5;
// Past the standard cap (where the match would give -2) a match may go on while it behaves
// like a loop over a long subject (.*x pushes one failure point per byte): the stack may then
// hold two failure points per subject byte (itself capped to bound memory), and the match gives
// -2 once it has backtracked more than a few times per subject byte in that state. Matches
// that stay under the standard cap are unaffected; exponential ones still end quickly.
constexpr size_t SUBJECT_POINTS_PER_BYTE = 2;
constexpr size_t MAX_SUBJECT_ITEMS = size_t{1} << 25;
constexpr size_t BACKTRACKS_PER_BYTE = 4;
// Any match gives -2 after this many failure points pushed or popped (plus a share per subject
// byte and program byte): without it, patterns such as (.*a*)*x take exponential time on
// short subjects.
constexpr size_t BACKTRACK_BASE = size_t{1} << 20;
constexpr size_t BACKTRACKS_PER_BYTE_AND_OP = 16;

}  // namespace

// Scratch reused across matches.
static Group* scratch_groups = nullptr;
static size_t scratch_groups_size = 0;
static int32_t* scratch_stack = nullptr;
static size_t scratch_stack_size = 0;
static int32_t* scratch_entry_pos = nullptr;
static uint32_t* scratch_entry_gen = nullptr;
static size_t scratch_entry_size = 0;
static uint32_t scratch_generation = 0;
// A stack grown beyond this by one pathological match is given back afterwards.
static constexpr size_t SCRATCH_KEEP_ITEMS = size_t{1} << 20;

// Memo of branch states. Outside intervals and without back-references, what can follow an
// OP_BRANCH reached at subject position d depends on nothing else: the groups' spans only
// decide which path reports them, and the empty-loop guards end loops that a second visit of
// the same state would otherwise repeat. So a second arrival at (branch, d) cannot reach an
// end the first one did not reach earlier, and is a failure; and every state a failed start
// position visited is dead for the later start positions of the same search. Once a search
// has done some work the memo is switched on; with every branch remembered, a search visits
// each (branch, position) state once and needs no work budget, so it never gives up on time.
namespace {

constexpr size_t MEMO_AFTER = 256;           // pushes before the memo is switched on
constexpr size_t MEMO_AFTER_PER_BYTE = 4;    // plus this many per subject byte
constexpr size_t MEMO_MAX_BITS = size_t{1} << 28;
constexpr size_t MEMO_MAX_STACK_ITEMS = size_t{1} << 25;
// Inside intervals a state is (branch, position, every counter, every interval's entry):
// kept in a hash set of keys of at most this many numbers, itself of at most MEMO_MAX_KEYS
// numbers in all. A match that fills it gives up.
constexpr int MEMO_MAX_KEY = 66;
constexpr size_t MEMO_MAX_KEYS = size_t{1} << 20;

struct BranchMemo {
  uint64_t* bits;
  size_t bits_words;  // allocated
  int32_t* index;     // per program place: the number of the OP_BRANCH there, or -1
  bool* in_interval;  // per program place: inside an interval body
  size_t index_size;  // allocated
  size_t stride;      // subject positions, size + 1
  size_t work;        // failure points pushed in this search
  size_t switch_on_at;
  bool active;
  bool complete;  // every branch is remembered: no budget needed
  size_t budget;  // the work budget of a match: lifted budgets are above it

  // States inside intervals.
  int32_t* counter_at;  // program places of the 16-bit counts
  int32_t* entry_at;    // places of the OP_COUNTED_BRANCHes
  int32_t counters, entries;
  int32_t key_len;      // 2 + counters + entries
  int32_t* keys;        // hash set: key_len numbers a slot, the first 0 when empty
  size_t slots;         // a power of two, or 0
  size_t used;
};

}  // namespace

static BranchMemo memo;

// A new search (or a match called on its own) over a subject of `size` bytes.
static inline void memo_reset(int size) {
  memo.active = false;
  memo.work = 0;
  memo.stride = static_cast<size_t>(size) + 1;
  memo.switch_on_at = MEMO_AFTER + MEMO_AFTER_PER_BYTE * memo.stride;
}

// Prepares the state set for the intervals of the program; false when the keys would be too
// long or memory runs out (the branches in intervals are then not remembered).
static bool memo_interval_states(const unsigned char* code, int pend) {
  int32_t nc = 0, ne = 0;
  for (int q = 0; q < pend; q += instruction_length(code, q)) {
    if (code[q] == OP_COUNTED_BRANCH) nc++, ne++;
    if (code[q] == OP_COUNTED_GOTO) nc++;
  }
  if (2 + nc + ne > MEMO_MAX_KEY) return false;
  free(memo.counter_at);
  memo.counter_at = static_cast<int32_t*>(malloc(sizeof(int32_t) * static_cast<size_t>(nc + ne + 1)));
  if (memo.counter_at == nullptr) return false;
  memo.entry_at = memo.counter_at + nc;
  memo.counters = memo.entries = 0;
  for (int q = 0; q < pend; q += instruction_length(code, q)) {
    if (code[q] == OP_COUNTED_BRANCH || code[q] == OP_COUNTED_GOTO)
      memo.counter_at[memo.counters++] = q + 3;
    if (code[q] == OP_COUNTED_BRANCH) memo.entry_at[memo.entries++] = q;
  }
  memo.key_len = 2 + nc + ne;
  free(memo.keys);
  memo.slots = 1024;
  memo.used = 0;
  memo.keys = static_cast<int32_t*>(calloc(memo.slots * static_cast<size_t>(memo.key_len), sizeof(int32_t)));
  if (memo.keys == nullptr) memo.slots = 0;
  return memo.keys != nullptr;
}

static uint64_t key_hash(const int32_t* k, int32_t n) {
  uint64_t h = 0x9E3779B97F4A7C15u;
  for (int32_t i = 0; i < n; i++) h = (h ^ static_cast<uint32_t>(k[i])) * 0x100000001B3u;
  return h ^ (h >> 29);
}

// Finds or inserts `key`; true when it was there. When the set cannot grow, it is dropped
// and `memo.complete` cleared.
static bool memo_state_seen(const int32_t* key) {
  if (memo.slots == 0) return false;
  const auto len = static_cast<size_t>(memo.key_len);
  if ((memo.used + 1) * 2 > memo.slots) {
    size_t grown = memo.slots * 2;
    auto* keys = grown * len > MEMO_MAX_KEYS
                     ? nullptr
                     : static_cast<int32_t*>(calloc(grown * len, sizeof(int32_t)));
    if (keys == nullptr) {
      free(memo.keys);
      memo.keys = nullptr;
      memo.slots = 0;
      memo.complete = false;
      return false;
    }
    for (size_t i = 0; i < memo.slots; i++) {
      const int32_t* k = memo.keys + i * len;
      if (k[0] == 0) continue;
      size_t j = key_hash(k, memo.key_len) & (grown - 1);
      while (keys[j * len] != 0) j = (j + 1) & (grown - 1);
      memcpy(keys + j * len, k, len * sizeof(int32_t));
    }
    free(memo.keys);
    memo.keys = keys;
    memo.slots = grown;
  }
  size_t j = key_hash(key, memo.key_len) & (memo.slots - 1);
  for (;;) {
    int32_t* k = memo.keys + j * len;
    if (k[0] == 0) {
      memcpy(k, key, len * sizeof(int32_t));
      memo.used++;
      return false;
    }
    if (memcmp(k, key, len * sizeof(int32_t)) == 0) return true;
    j = (j + 1) & (memo.slots - 1);
  }
}

// Numbers the branches (OP_BRANCH, and OP_COUNTED_BRANCH, which branches once its count is
// spent) and clears their bits. False when the pattern holds a back-reference or the memo
// would be too large; it then stays off for this search.
static bool memo_switch_on(const unsigned char* code, int pend) {
  memo.switch_on_at = SIZE_MAX;
  size_t places = static_cast<size_t>(pend) + 1;
  if (places > memo.index_size) {
    free(memo.index);
    free(memo.in_interval);
    memo.index = static_cast<int32_t*>(malloc(places * sizeof(int32_t)));
    memo.in_interval = static_cast<bool*>(malloc(places));
    memo.index_size = memo.index == nullptr || memo.in_interval == nullptr ? 0 : places;
    if (memo.index_size == 0) return false;
  }
  // Interval bodies run from their OP_COUNTED_BRANCH to its target; `depth` counts the
  // intervals open at a place (their ends are marked in the index array first).
  for (int q = 0; q < pend; q++) memo.index[q] = 0;
  for (int q = 0; q < pend; q += instruction_length(code, q)) {
    if (code[q] == OP_BACKREF) return false;
    if (code[q] == OP_COUNTED_BRANCH) {
      int t = q + 3 + get16(code, q + 1);
      if (t > q && t < pend) memo.index[t]--;
    }
  }
  int32_t branches = 0, depth = 0;
  bool in_intervals = false;
  for (int q = 0; q < pend; q += instruction_length(code, q)) {
    depth += memo.index[q];
    memo.index[q] = -1;
    if (code[q] == OP_COUNTED_BRANCH) depth++;
    memo.in_interval[q] = depth > 0;
    if (code[q] != OP_BRANCH && code[q] != OP_COUNTED_BRANCH) continue;
    memo.index[q] = branches++;
    if (depth > 0) in_intervals = true;
  }
  bool complete = !in_intervals || memo_interval_states(code, pend);
  if (!complete) {
    for (int q = 0; q < pend; q += instruction_length(code, q))
      if (memo.in_interval[q]) memo.index[q] = -1;
    free(memo.keys);
    memo.keys = nullptr;
    memo.slots = 0;
  }
  size_t nbits = static_cast<size_t>(branches) * memo.stride;
  if (branches == 0 || nbits > MEMO_MAX_BITS) return false;
  size_t words = nbits / 64 + 1;
  if (words > memo.bits_words) {
    free(memo.bits);
    memo.bits = static_cast<uint64_t*>(malloc(words * sizeof(uint64_t)));
    memo.bits_words = memo.bits == nullptr ? 0 : words;
    if (memo.bits == nullptr) return false;
  }
  memset(memo.bits, 0, words * sizeof(uint64_t));
  memo.complete = complete;
  memo.active = true;
  return true;
}

// True when the branch at `place` was reached at `d` before (inside an interval: with the
// same counters and entries); records it otherwise.
static bool memo_seen_in_interval(int32_t b, int d, const unsigned char* code,
                                  const int32_t* entry_pos, const uint32_t* entry_gen,
                                  uint32_t generation) {
  int32_t key[MEMO_MAX_KEY];
  int32_t n = 0;
  key[n++] = b + 1;
  key[n++] = d;
  for (int32_t i = 0; i < memo.counters; i++) key[n++] = get16(code, memo.counter_at[i]);
  for (int32_t i = 0; i < memo.entries; i++) {
    int32_t cb = memo.entry_at[i];
    key[n++] = entry_gen[cb] == generation ? entry_pos[cb] : -1;
  }
  return memo_state_seen(key);
}

static inline bool memo_seen(int place, int d, const unsigned char* code,
                             const int32_t* entry_pos, const uint32_t* entry_gen,
                             uint32_t generation) {
  int32_t b = memo.index[place];
  if (b < 0) return false;
  if (memo.in_interval[place])
    return memo_seen_in_interval(b, d, code, entry_pos, entry_gen, generation);
  size_t bit = static_cast<size_t>(b) * memo.stride + static_cast<size_t>(d);
  uint64_t mask = uint64_t{1} << (bit & 63);
  if (memo.bits[bit >> 6] & mask) return true;
  memo.bits[bit >> 6] |= mask;
  return false;
}

namespace {

struct Matcher {
  RxPattern* pat;
  unsigned char* code;
  int pend;
  const unsigned char* s;
  int size;
  const unsigned char* fold;
  Group* g;  // g[1..group_count]
  int ngroups;

  int32_t* fs;  // failure stack
  size_t fs_avail;
  size_t fs_size;  // logical size, doubled from 5 up to the limit
  size_t fs_limit;      // no doubling once the size exceeds this
  size_t fs_std_size;   // the largest size the standard cap allows
  size_t fs_hard_limit; // fs_limit, or the subject allowance when larger
  bool over_cap;        // the stack has grown past fs_std_size
  size_t backtrack_budget;  // backtracks allowed once over_cap
  size_t total_budget;      // pushes and backtracks allowed in any case

  int lo, hi;
  bool marked;

  // Interval entries by program place, valid where entry_gen holds this match's generation.
  int32_t* entry_pos;
  uint32_t* entry_gen;
  uint32_t generation;

  unsigned char tr(unsigned char c) const { return fold ? fold[c] : c; }

  void mark() {
    if (marked) return;
    marked = true;
    for (int r = lo; r <= hi; r++) g[r].info |= INFO_MATCHED | INFO_EVER_MATCHED;
  }

  // Makes room for n items; false when the stack would exceed its limit, the budget is spent
  // or memory runs out.
  bool reserve(size_t n) {
    if (total_budget-- == 0 && !rescue()) return false;
    if (++memo.work >= memo.switch_on_at && memo_switch_on(code, pend)) lift_budgets();
    while (fs_size - fs_avail < n) {
      if (fs_size > fs_hard_limit && (!rescue() || fs_size > fs_hard_limit)) return false;
      fs_size *= 2;
    }
    if (fs_avail + n > fs_std_size) over_cap = true;
    if (fs_size > scratch_stack_size) {
      void* m = realloc(scratch_stack, fs_size * sizeof(int32_t));
      if (m == nullptr) return false;
      scratch_stack = static_cast<int32_t*>(m);
      scratch_stack_size = fs_size;
      fs = scratch_stack;
    }
    return true;
  }

  bool push(int place, int pos) {
    if (!reserve(static_cast<size_t>(ngroups) * ITEMS_PER_GROUP + 4)) return false;
    for (int r = 1; r <= ngroups; r++) {
      fs[fs_avail++] = g[r].old_start;
      fs[fs_avail++] = g[r].old_end;
      fs[fs_avail++] = g[r].start;
      fs[fs_avail++] = g[r].end;
      fs[fs_avail++] = g[r].info;
    }
    fs[fs_avail++] = lo;
    fs[fs_avail++] = hi;
    fs[fs_avail++] = place;
    fs[fs_avail++] = pos;
    return true;
  }

  // Writes a counter, recording its old value on the failure stack so that backtracking past
  // this point puts it back: each path through an interval keeps its own counts.
  bool set_counter(int at, int value) {
    int old = get16(code, at);
    if (old == value) return true;
    if (!push_record(COUNTER_RECORD, at, old)) return false;
    put16(code, at, value);
    return true;
  }

  // A record is not a failure point: [a, b, kind, 0], undone when backtracking passes it.
  bool push_record(int kind, int a, int b) {
    if (!reserve(4)) return false;
    fs[fs_avail++] = a;
    fs[fs_avail++] = b;
    fs[fs_avail++] = kind;
    fs[fs_avail++] = 0;
    return true;
  }

  // The subject position where the interval at `cb` last began an iteration on this path.
  int entry_of(int cb) const { return entry_gen[cb] == generation ? entry_pos[cb] : UNSET; }

  bool set_entry(int cb, int pos) {
    int old = entry_of(cb);
    if (old == pos) return true;
    if (!push_record(ENTRY_RECORD, cb, old)) return false;
    entry_pos[cb] = pos;
    entry_gen[cb] = generation;
    return true;
  }

  void undo_record() {
    int kind = fs[fs_avail - 2], a = fs[fs_avail - 4], b = fs[fs_avail - 3];
    if (kind == COUNTER_RECORD) {
      put16(code, a, b);
    } else {
      entry_pos[a] = b;
      entry_gen[a] = generation;
    }
    fs_avail -= 4;
  }

  // A limit was reached before the memo was switched on: switch it on now. True when every
  // branch is then remembered, so the limits are lifted and the match goes on.
  bool rescue() {
    if (memo.active || memo.switch_on_at == SIZE_MAX || !memo_switch_on(code, pend)) return false;
    if (!memo.complete) return false;
    lift_budgets();
    return true;
  }

  // With every branch state remembered the work is bounded by the states: no budget.
  void lift_budgets() {
    if (!memo.complete) return;
    total_budget = SIZE_MAX;
    backtrack_budget = SIZE_MAX;
    if (fs_hard_limit < MEMO_MAX_STACK_ITEMS) fs_hard_limit = MEMO_MAX_STACK_ITEMS;
  }

  // Pops the newest failure point; restores the groups and active range when `restore`.
  void pop(int* place, int* pos, bool restore) {
    *pos = fs[--fs_avail];
    *place = fs[--fs_avail];
    int h = fs[--fs_avail];
    int l = fs[--fs_avail];
    if (restore) {
      hi = h;
      lo = l;
    }
    for (int r = ngroups; r >= 1; r--) {
      uint8_t info = static_cast<uint8_t>(fs[--fs_avail]);
      int end = fs[--fs_avail];
      int start = fs[--fs_avail];
      int old_end = fs[--fs_avail];
      int old_start = fs[--fs_avail];
      if (restore) {
        g[r].info = info;
        g[r].end = end;
        g[r].start = start;
        g[r].old_end = old_end;
        g[r].old_start = old_start;
      }
    }
    marked = false;
  }

  int op_at(int i) const { return i >= 0 && i < pend ? code[i] : -1; }

  // At the back edge `at` of a loop whose body is not a group: when this iteration consumed
  // nothing (the loop's own failure point, near the top of the stack, holds the position
  // reached), another one would not either, so the loop ends and *p becomes its exit.
  // Groups have their own guard at OP_GROUP_CLOSE.
  bool leave_empty_loop(int at, int pos, int* p) const {
    int branch = target(at);
    if (op_at(branch) != OP_BRANCH || op_at(branch + 3) == OP_GROUP_OPEN) return false;
    int exit = target(branch);
    size_t top = fs_avail;
    size_t point = static_cast<size_t>(ngroups) * ITEMS_PER_GROUP + 4;
    for (int k = 0; k < 8 && top > 0; k++) {
      int place = fs[top - 2];
      if (is_record(place)) {
        top -= 4;
        continue;
      }
      if (place == NO_PLACE) return false;
      if (place == exit) {
        if (fs[top - 1] != pos) return false;
        *p = exit;
        return true;
      }
      top -= point;
    }
    return false;
  }

  // Target of the 3-byte jump at `at`.
  int target(int at) const { return at + 3 + get16(code, at + 1); }

  bool group_can_match_empty(int* place, int steps_left);
  bool alt_can_match_empty(int from, int to, int steps_left);
  bool op_can_match_empty(int* place, int to, int steps_left);
  void decide_loop_back(int at);
  int run(int pos, RxSpans* spans);
};

// Can-match-empty of the group whose OP_GROUP_OPEN is at *place; on success *place is just
// past its OP_GROUP_CLOSE. The walks recurse on nested groups only (bounded by 255 levels);
// `steps_left` bounds the total work on malformed input.
bool Matcher::group_can_match_empty(int* place, int steps_left) {
  int p1 = *place + 3;
  while (p1 < pend && steps_left-- > 0) {
    switch (code[p1]) {
      case OP_BRANCH: {
        int mcnt = get16(code, p1 + 1);
        p1 += 3;
        if (mcnt < 0) return false;
        if (op_at(p1 + mcnt - 3) != OP_GOTO_PAST_ALT) return false;
        while (op_at(p1 + mcnt - 3) == OP_GOTO_PAST_ALT) {
          if (steps_left-- <= 0) return false;
          if (!alt_can_match_empty(p1, p1 + mcnt - 3, steps_left)) return false;
          p1 += mcnt;
          if (op_at(p1) != OP_BRANCH) break;
          mcnt = get16(code, p1 + 1);
          p1 += 3;
          if (mcnt < 0) return false;
          if (op_at(p1 + mcnt - 3) != OP_GOTO_PAST_ALT) {
            p1 -= 3;
            break;
          }
        }
        if (op_at(p1 - 3) != OP_GOTO_PAST_ALT) return false;
        mcnt = get16(code, p1 - 2);
        if (mcnt < 0) return false;
        if (!alt_can_match_empty(p1, p1 + mcnt, steps_left)) return false;
        p1 += mcnt;
        break;
      }
      case OP_GROUP_CLOSE:
        *place = p1 + 3;
        return true;
      default:
        if (!op_can_match_empty(&p1, pend, steps_left)) return false;
        break;
    }
  }
  return false;
}

bool Matcher::alt_can_match_empty(int from, int to, int steps_left) {
  int p1 = from;
  if (to > pend) to = pend;
  while (p1 < to && steps_left-- > 0) {
    if (code[p1] == OP_BRANCH) {
      int mcnt = get16(code, p1 + 1);
      if (mcnt < 0) return false;
      p1 += 3 + mcnt;
    } else if (!op_can_match_empty(&p1, to, steps_left)) {
      return false;
    }
  }
  return p1 >= to;
}

bool Matcher::op_can_match_empty(int* place, int to, int steps_left) {
  int p1 = *place;
  int op = code[p1++];
  switch (op) {
    case OP_NOP: case OP_LINE_START: case OP_LINE_END: case OP_TEXT_START: case OP_TEXT_END:
    case OP_WORD_START: case OP_WORD_END: case OP_WORD_EDGE: case OP_NOT_WORD_EDGE:
      break;
    case OP_GROUP_OPEN: {
      int r = code[p1];
      int at = p1 - 1;
      bool ret = group_can_match_empty(&at, steps_left);
      if ((g[r].info & CME_MASK) == CME_UNKNOWN)
        g[r].info = static_cast<uint8_t>((g[r].info & ~CME_MASK) | (ret ? 1 : 0));
      if (!ret) return false;
      p1 = at;
      break;
    }
    case OP_GOTO: {
      int mcnt = get16(code, p1);
      p1 += 2;
      if (mcnt < 0) return false;
      p1 += mcnt;
      break;
    }
    case OP_COUNTED_BRANCH: {
      if (get16(code, p1 + 2) != 0) return false;
      int mcnt = get16(code, p1);
      if (mcnt < 0) return false;
      p1 += 2 + mcnt;
      break;
    }
    case OP_BACKREF:
      if ((g[code[p1]].info & CME_MASK) == 0) return false;
      p1++;
      break;
    default:
      return false;
  }
  if (p1 > to) return false;
  *place = p1;
  return true;
}

// First execution of the OP_LOOP_BACK at `at`: it becomes OP_POP_GOTO when nothing after the
// loop can match what the loop body begins with, so no iteration needs a way back. Dropping
// the newest failure point is only right when that point is the loop's own, so a body that
// leaves failure points of its own (an optional part, an inner loop) keeps OP_GOTO.
void Matcher::decide_loop_back(int at) {
  int after = at + 3;
  int p2 = after;
  for (;;) {
    if (p2 + 2 < pend && (code[p2] == OP_GROUP_CLOSE || code[p2] == OP_GROUP_OPEN))
      p2 += 3;
    else if (p2 + 6 < pend && code[p2] == OP_SKIP_FIRST)
      p2 += 6;
    else
      break;
  }
  int p1 = target(at);  // the loop's OP_BRANCH
  int body = p1 + 3;
  int bop = op_at(body);
  bool pop = false;
  for (int q = body; q < at; q += instruction_length(code, q)) {
    int op = code[q];
    if (op == OP_BRANCH || op == OP_BRANCH_KEEP_POS || op == OP_COUNTED_BRANCH ||
        op == OP_SKIP_FIRST || op == OP_PUSH_PLACEHOLDER) {
      code[at] = OP_GOTO;
      return;
    }
  }
  if (p2 == pend) {
    pop = true;
  } else if (code[p2] == OP_LITERAL || (pat->anchor_at_newlines && code[p2] == OP_LINE_END)) {
    unsigned char c = code[p2] == OP_LINE_END ? '\n' : code[p2 + 2];
    if (bop == OP_LITERAL && code[body + 2] != c) {
      pop = true;
    } else if (bop == OP_SET || bop == OP_NOT_SET) {
      bool accepts = bop == OP_NOT_SET;
      if (c < code[body + 1] * 8 && (code[body + 2 + c / 8] & (1 << (c % 8)))) accepts = !accepts;
      if (!accepts) pop = true;
    }
  } else if (code[p2] == OP_SET) {
    int slen = code[p2 + 1];
    const unsigned char* smap = code + p2 + 2;
    if (bop == OP_LITERAL) {
      unsigned char c = code[body + 2];
      if (!(slen * 8 > c && (smap[c / 8] & (1 << (c % 8))))) pop = true;
    } else if (bop == OP_NOT_SET) {
      int nlen = code[body + 1];
      const unsigned char* nmap = code + body + 2;
      int idx;
      for (idx = 0; idx < slen; idx++)
        if (!(smap[idx] == 0 || (idx < nlen && (smap[idx] & ~nmap[idx]) == 0))) break;
      if (idx == slen) pop = true;
    } else if (bop == OP_SET) {
      int tlen = code[body + 1];
      const unsigned char* tmap = code + body + 2;
      int idx;
      for (idx = 0; idx < slen && idx < tlen; idx++)
        if ((smap[idx] & tmap[idx]) != 0) break;
      if (idx == slen || idx == tlen) pop = true;
    }
  }
  code[at] = pop ? OP_POP_GOTO : OP_GOTO;
}

int Matcher::run(int pos, RxSpans* spans) {
  int p = 0;
  int d = pos;
  int just_past_open = -1;
  bool best_set = false;
  int best_end = 0;

  for (;;) {
    if (p == pend) {
      if (d != size) {
        bool best_p = d > best_end;
        if (fs_avail > 0) {
          if (!best_set || best_p) {
            best_set = true;
            best_end = d;
            for (int r = 1; r <= ngroups; r++) {
              g[r].best_start = g[r].start;
              g[r].best_end = g[r].end;
            }
          }
          goto fail;
        }
        if (best_set && !best_p) goto restore_best;
      }
      goto succeed;
    }

    switch (code[p++]) {
      case OP_NOP:
        break;
      case OP_ACCEPT:
        goto succeed;
      case OP_LITERAL: {
        int n = code[p++];
        if (n > size - d) goto fail;
        if (fold) {
          for (int i = 0; i < n; i++)
            if (fold[s[d + i]] != code[p + i]) goto fail;
        } else if (memcmp(s + d, code + p, static_cast<size_t>(n)) != 0) {
          goto fail;
        }
        d += n;
        p += n;
        mark();
        break;
      }
      case OP_ANY_BYTE: {
        if (d == size) goto fail;
        unsigned char c = tr(s[d]);
        if ((!(pat->syntax_bits & SYN_DOT_NEWLINE) && c == '\n') ||
            ((pat->syntax_bits & SYN_DOT_NOT_NUL) && c == '\0'))
          goto fail;
        mark();
        d++;
        break;
      }
      case OP_SET:
      case OP_NOT_SET: {
        bool negate = code[p - 1] == OP_NOT_SET;
        if (d == size) goto fail;
        unsigned char c = tr(s[d]);
        bool in = c < code[p] * 8 && (code[p + 1 + c / 8] & (1 << (c % 8)));
        p += 1 + code[p];
        if (in == negate) goto fail;
        mark();
        d++;
        break;
      }
      case OP_GROUP_OPEN: {
        int r = code[p];
        if ((g[r].info & CME_MASK) == CME_UNKNOWN) {
          int at = p - 1;
          bool ret = group_can_match_empty(&at, 4 * pend + 16);
          if ((g[r].info & CME_MASK) == CME_UNKNOWN)
            g[r].info = static_cast<uint8_t>((g[r].info & ~CME_MASK) | (ret ? 1 : 0));
        }
        g[r].old_start = (g[r].info & CME_MASK) && g[r].start == UNSET ? d : g[r].start;
        g[r].start = d;
        g[r].info = static_cast<uint8_t>((g[r].info | INFO_ACTIVE) & ~INFO_MATCHED);
        marked = false;
        hi = r;
        if (lo == NO_LOWEST) lo = r;
        p += 2;
        just_past_open = p;
        break;
      }
      case OP_GROUP_CLOSE: {
        int r = code[p];
        int n = code[p + 1];
        g[r].old_end = (g[r].info & CME_MASK) && g[r].end == UNSET ? d : g[r].end;
        g[r].end = d;
        g[r].info = static_cast<uint8_t>(g[r].info & ~INFO_ACTIVE);
        marked = false;
        if (lo == hi) {
          lo = NO_LOWEST;
          hi = NO_HIGHEST;
        } else {
          int k = r - 1;
          while (k > 0 && !(g[k].info & INFO_ACTIVE)) k--;
          if (k == 0) {
            lo = NO_LOWEST;
            hi = NO_HIGHEST;
          } else {
            hi = k;
          }
        }
        // Empty-loop guard: a group that matched nothing this time and is about to loop back
        // to its own start leaves the loop instead, with its previous spans.
        if ((!(g[r].info & INFO_MATCHED) || just_past_open == p - 1) && p + 2 < pend) {
          int p1 = p + 2;
          int op1 = code[p1];
          if (op1 == OP_COUNTED_GOTO || op1 == OP_POP_GOTO || op1 == OP_LOOP_BACK ||
              op1 == OP_GOTO || op1 == OP_SKIP_FIRST) {
            int mcnt = get16(code, p1 + 1);
            int t = p1 + 3 + mcnt;
            if (mcnt < 0 && op_at(t) == OP_BRANCH && op_at(t + 3) == OP_GROUP_OPEN &&
                op_at(t + 4) == r) {
              if (g[r].info & INFO_EVER_MATCHED) {
                g[r].info = static_cast<uint8_t>(g[r].info & ~INFO_EVER_MATCHED);
                int last = r + n < ngroups ? r + n : ngroups;
                for (int k = r; k <= last; k++) {
                  g[k].start = g[k].old_start;
                  if (g[k].old_end >= g[k].start) g[k].end = g[k].old_end;
                }
              }
              if (!push(target(t), d)) return -2;
              goto fail;
            }
            // The same for an interval: the iterations left would match empty here too, so
            // the loop ends at once (the counts no longer matter).
            if (op1 == OP_COUNTED_GOTO && mcnt < 0 && op_at(t) == OP_COUNTED_BRANCH &&
                op_at(t + 5) == OP_GROUP_OPEN && op_at(t + 6) == r) {
              p = p1 + 5;
              break;
            }
          }
        }
        p += 2;
        break;
      }
      case OP_BACKREF: {
        int r = code[p++];
        int bs = g[r].start, be = g[r].end;
        if (bs == UNSET || be == UNSET || be < bs) goto fail;
        int n = be - bs;
        if (n > size - d) goto fail;
        if (fold) {
          for (int i = 0; i < n; i++)
            if (fold[s[d + i]] != fold[s[bs + i]]) goto fail;
        } else if (memcmp(s + d, s + bs, static_cast<size_t>(n)) != 0) {
          goto fail;
        }
        d += n;
        if (n > 0) mark();
        break;
      }
      case OP_LINE_START:
        if (d == 0 || size == 0) {
          if (!pat->not_at_text_start) break;
        } else if (s[d - 1] == '\n' && pat->anchor_at_newlines) {
          break;
        }
        goto fail;
      case OP_LINE_END:
        if (d == size) {
          if (!pat->not_at_text_end) break;
        } else if (s[d] == '\n' && pat->anchor_at_newlines) {
          break;
        }
        goto fail;
      case OP_TEXT_START:
        if (d == 0 || size == 0) break;
        goto fail;
      case OP_TEXT_END:
        if (d == size) break;
        goto fail;
      case OP_GOTO:
        if (get16(code, p) < 0 && leave_empty_loop(p - 1, d, &p)) break;
        p += 2 + get16(code, p);
        break;
      case OP_GOTO_PAST_ALT:
        p += 2 + get16(code, p);
        break;
      case OP_COUNTED_BRANCH: {
        int count = get16(code, p + 2);
        if (!set_entry(p - 1, d)) return -2;
        if (count > 0) {
          if (!set_counter(p + 2, count - 1)) return -2;
          p += 4;
          break;
        }
        code[p + 2] = OP_NOP;
        code[p + 3] = OP_NOP;
      }
        [[fallthrough]];
      case OP_BRANCH: {
        int off = get16(code, p);
        p += 2;
        // A state seen before: only its alternative is taken. (A loop-back that dropped the
        // loop's exit point relies on the branch to push a new one.)
        if (memo.active) {
          if (memo_seen(p - 3, d, code, entry_pos, entry_gen, generation)) {
            p += off;
            break;
          }
          // The state set filled up after work beyond the budget: the match gives up.
          if (!memo.complete && total_budget > memo.budget) return -2;
        }
        int p1 = p;
        while (p1 < pend && code[p1] == OP_NOP) p1++;
        if (p1 + 2 < pend && code[p1] == OP_GROUP_OPEN) {
          hi = code[p1 + 1] + code[p1 + 2];
          if (lo == NO_LOWEST) lo = code[p1 + 1];
        }
        if (!push(p + off, d)) return -2;
        break;
      }
      case OP_BRANCH_KEEP_POS: {
        int off = get16(code, p);
        p += 2;
        if (!push(p + off, KEEP_POS)) return -2;
        break;
      }
      case OP_LOOP_BACK:
        decide_loop_back(p - 1);
        if (leave_empty_loop(p - 1, d, &p)) break;
        if (code[p - 1] == OP_GOTO) {
          p += 2 + get16(code, p);
          break;
        }
        goto pop_goto;
      case OP_POP_GOTO:
        if (leave_empty_loop(p - 1, d, &p)) break;
      pop_goto: {
        if (fs_avail > 0 && !is_record(fs[fs_avail - 2])) {
          int place, where;
          pop(&place, &where, false);
        }
        marked = false;
        p += 2 + get16(code, p);
        break;
      }
      case OP_SKIP_FIRST:
        if (!push(NO_PLACE, KEEP_POS)) return -2;
        p += 2 + get16(code, p);
        break;
      case OP_PUSH_PLACEHOLDER:
        if (!push(NO_PLACE, KEEP_POS)) return -2;
        break;
      case OP_COUNTED_GOTO: {
        int count = get16(code, p + 2);
        // An iteration that consumed nothing would be followed by others that consume nothing
        // either (an interval over nothing, or over x?), so the interval ends.
        if (count > 0 && entry_of(target(p - 1)) == d) count = 0;
        if (count > 0) {
          if (!set_counter(p + 2, count - 1)) return -2;
          p += 2 + get16(code, p);
        } else {
          p += 4;
        }
        break;
      }
      case OP_SET_COUNTER: {
        int at = p + 2 + get16(code, p);
        if (!set_counter(at, get16(code, p + 2))) return -2;
        p += 4;
        break;
      }
      case OP_WORD_BYTE:
        if (d == size || !is_word(s[d])) goto fail;
        mark();
        d++;
        break;
      case OP_NOT_WORD_BYTE:
        if (d == size || is_word(s[d])) goto fail;
        mark();
        d++;
        break;
      case OP_WORD_START:
        if (d < size && is_word(s[d]) && (d == 0 || !is_word(s[d - 1]))) break;
        goto fail;
      case OP_WORD_END:
        if (d > 0 && is_word(s[d - 1]) && (d == size || !is_word(s[d]))) break;
        goto fail;
      // The ends of the subject count as non-word bytes.
      case OP_WORD_EDGE:
        if ((d > 0 && is_word(s[d - 1])) != (d < size && is_word(s[d]))) break;
        goto fail;
      case OP_NOT_WORD_EDGE:
        if ((d > 0 && is_word(s[d - 1])) != (d < size && is_word(s[d]))) goto fail;
        break;
      default:
        ZELK_CANT_HAPPEN();
    }
    continue;

  fail:
    for (;;) {
      if (fs_avail == 0) {
        if (best_set) goto restore_best;
        return -1;
      }
      if ((total_budget-- == 0 || (over_cap && backtrack_budget-- == 0)) && !rescue()) return -2;
      if (is_record(fs[fs_avail - 2])) {
        undo_record();
        continue;
      }
      int place, where;
      pop(&place, &where, true);
      if (where != KEEP_POS) d = where;
      if (place == NO_PLACE) continue;
      p = place;
      break;
    }
    continue;

  restore_best:
    d = best_end;
    for (int r = 1; r <= ngroups; r++) {
      g[r].start = g[r].best_start;
      g[r].end = g[r].best_end;
    }
    goto succeed;
  }

succeed:
  if (spans != nullptr && !pat->no_spans) {
    uint32_t need = static_cast<uint32_t>(ngroups) + 2;
    // Arrays the matcher manages keep -1 beyond the groups from their allocation on (no
    // other writer touches those entries), so only new arrays and fixed ones are cleared.
    bool clear_rest = pat->spans_state != RX_SPANS_REALLOCATE;
    if (pat->spans_state == RX_SPANS_UNALLOCATED) {
      spans->count = need > 30 ? need : 30;
      spans->starts = static_cast<int32_t*>(
          xmalloc(sizeof(int32_t) * spans->count, "rx_match", "spans"));
      spans->ends = static_cast<int32_t*>(
          xmalloc(sizeof(int32_t) * spans->count, "rx_match", "spans"));
      pat->spans_state = RX_SPANS_REALLOCATE;
    } else if (pat->spans_state == RX_SPANS_REALLOCATE && spans->count < need) {
      spans->count = need;
      spans->starts = static_cast<int32_t*>(
          xrealloc(spans->starts, sizeof(int32_t) * need, "rx_match", "spans"));
      spans->ends = static_cast<int32_t*>(
          xrealloc(spans->ends, sizeof(int32_t) * need, "rx_match", "spans"));
      clear_rest = true;
    }
    uint32_t num_regs = static_cast<uint32_t>(ngroups) + 1;
    if (spans->count > 0) {
      spans->starts[0] = pos;
      spans->ends[0] = d;
    }
    uint32_t lim = num_regs < spans->count ? num_regs : spans->count;
    for (uint32_t i = 1; i < lim; i++) {
      if (g[i].start == UNSET || g[i].end == UNSET) {
        spans->starts[i] = spans->ends[i] = -1;
      } else {
        spans->starts[i] = g[i].start;
        spans->ends[i] = g[i].end;
      }
    }
    if (clear_rest)
      for (uint32_t i = num_regs; i < spans->count; i++) spans->starts[i] = spans->ends[i] = -1;
  }
  return d - pos;
}

}  // namespace

// Limits of one match, the same for every start position of a search.
struct MatchLimits {
  size_t fs_limit;
  size_t fs_std_size;
  size_t fs_hard_limit;
  size_t backtrack_budget;
  size_t total_budget;
};

// Makes the scratch buffers fit the pattern and works out the limits for a subject of `size`
// bytes; false when memory runs out. Done once per search, not per start position.
static bool prepare_search(const RxPattern* pat, int size, MatchLimits* lim) {
  const int ngroups = static_cast<int>(pat->group_count);
  size_t need = static_cast<size_t>(ngroups) + 1;
  if (need > scratch_groups_size) {
    void* m = realloc(scratch_groups, need * sizeof(Group));
    if (m == nullptr) return false;
    scratch_groups = static_cast<Group*>(m);
    scratch_groups_size = need;
  }
  if (scratch_stack == nullptr) {
    scratch_stack = static_cast<int32_t*>(malloc(64 * sizeof(int32_t)));
    if (scratch_stack == nullptr) return false;
    scratch_stack_size = 64;
  }
  size_t places = static_cast<size_t>(pat->code_used) + 1;
  if (places > scratch_entry_size) {
    void* a = realloc(scratch_entry_pos, places * sizeof(int32_t));
    if (a != nullptr) scratch_entry_pos = static_cast<int32_t*>(a);
    void* b = realloc(scratch_entry_gen, places * sizeof(uint32_t));
    if (b != nullptr) scratch_entry_gen = static_cast<uint32_t*>(b);
    if (a == nullptr || b == nullptr) return false;
    memset(scratch_entry_gen + scratch_entry_size, 0,
           (places - scratch_entry_size) * sizeof(uint32_t));
    scratch_entry_size = places;
  }
  const size_t point_items = static_cast<size_t>(ngroups) * ITEMS_PER_GROUP + 4;
  const size_t positions = static_cast<size_t>(size) + 1;
  lim->fs_limit = point_items * MAX_FAILURES;
  // The size doubles from 5: the first size beyond the limit is 5 * 2^k with 2^k the first
  // power of two above limit / 5 (the limit is at least 80000).
  lim->fs_std_size = size_t{5} << (64 - __builtin_clzll(lim->fs_limit / 5));
  size_t by_subject = SUBJECT_POINTS_PER_BYTE * point_items * positions;
  if (by_subject > MAX_SUBJECT_ITEMS) by_subject = MAX_SUBJECT_ITEMS;
  lim->fs_hard_limit = by_subject > lim->fs_limit ? by_subject : lim->fs_limit;
  lim->backtrack_budget = BACKTRACKS_PER_BYTE * positions;
  lim->total_budget =
      BACKTRACK_BASE + BACKTRACKS_PER_BYTE_AND_OP * positions * (static_cast<size_t>(pat->code_used) + 1);
  memo.budget = lim->total_budget;
  return true;
}

// The scratch stack grown beyond its keep size by a pathological search is given back.
static void end_search() {
  if (scratch_stack_size > SCRATCH_KEEP_ITEMS) {
    free(scratch_stack);
    scratch_stack = nullptr;
    scratch_stack_size = 0;
  }
}

static int match_at(RxPattern* pat, const char* text, int size, int position, RxSpans* spans,
                    const MatchLimits& lim) {
  if (++scratch_generation == 0) {
    memset(scratch_entry_gen, 0, scratch_entry_size * sizeof(uint32_t));
    scratch_generation = 1;
  }
  if (position < 0 || position > size) return -1;
  const int ngroups = static_cast<int>(pat->group_count);
  Matcher m;
  m.entry_pos = scratch_entry_pos;
  m.entry_gen = scratch_entry_gen;
  m.generation = scratch_generation;
  m.pat = pat;
  m.code = pat->code;
  m.pend = static_cast<int>(pat->code_used);
  m.s = reinterpret_cast<const unsigned char*>(text);
  m.size = size;
  m.fold = pat->fold_table;
  m.g = scratch_groups;
  m.ngroups = ngroups;
  m.fs = scratch_stack;
  m.fs_avail = 0;
  m.fs_size = 5;
  m.fs_limit = lim.fs_limit;
  m.fs_std_size = lim.fs_std_size;
  m.fs_hard_limit = lim.fs_hard_limit;
  m.over_cap = false;
  m.backtrack_budget = lim.backtrack_budget;
  m.total_budget = lim.total_budget;
  if (memo.active) m.lift_budgets();
  m.lo = NO_LOWEST;
  m.hi = NO_HIGHEST;
  m.marked = false;
  for (int r = 1; r <= ngroups; r++) {
    Group& gr = m.g[r];
    gr.start = gr.end = gr.old_start = gr.old_end = UNSET;
    gr.best_start = gr.best_end = UNSET;
    gr.info = CME_UNKNOWN;
  }
  return m.run(position, spans);
}

int rx_match(RxPattern* pat, const char* text, int size, int position, RxSpans* spans) {
  memo_reset(size);
  MatchLimits lim;
  if (!prepare_search(pat, size, &lim)) return -2;
  int r = match_at(pat, text, size, position, spans, lim);
  end_search();
  return r;
}

int rx_search(RxPattern* pat, const char* text, int size, int start, int range, RxSpans* spans) {
  if (start < 0 || start > size) return -1;
  memo_reset(size);
  int64_t end = static_cast<int64_t>(start) + range;
  if (end < 0)
    range = -start;
  else if (end > size)
    range = size - start;

  if (pat->code_used > 0 && pat->code[0] == OP_TEXT_START && range > 0) {
    if (start > 0) return -1;
    range = 1;
  }
  char* fastmap = pat->fastmap;
  if (fastmap != nullptr && !pat->fastmap_valid && rx_build_fastmap(pat) == -2) return -2;

  const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
  const unsigned char* fold = pat->fold_table;
  MatchLimits lim;
  bool prepared = false;
  for (;;) {
    if (fastmap != nullptr && start < size && !pat->can_match_empty) {
      if (range > 0) {
        int irange = range;
        const unsigned char* d = s + start;
        if (fold != nullptr) {
          while (range > 0 && !fastmap[fold[*d++]]) range--;
        } else {
          while (range > 0 && !fastmap[*d++]) range--;
        }
        start += irange - range;
      } else if (!fastmap[fold != nullptr ? fold[s[start]] : s[start]]) {
        goto advance;
      }
    }
    if (range >= 0 && start == size && fastmap != nullptr && !pat->can_match_empty) return -1;
    {
      if (!prepared) {
        if (!prepare_search(pat, size, &lim)) return -2;
        prepared = true;
      }
      int val = match_at(pat, text, size, start, spans, lim);
      if (val >= 0 || val == -2) {
        end_search();
        return val >= 0 ? start : -2;
      }
    }
  advance:
    if (range == 0) break;
    if (range > 0) {
      range--;
      start++;
    } else {
      range++;
      start--;
    }
  }
  if (prepared) end_search();
  return -1;
}

}  // namespace zelk
