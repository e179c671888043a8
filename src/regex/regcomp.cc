// Regex compiler: pattern text to the byte-code program of regex.h, built left to right into a
// buffer that doubles up to 65536 bytes. Repetition and alternation insert branch instructions
// in front of code already emitted; every remembered place is an offset from the program start,
// so a moved buffer needs no fix-up, and every jump is relative, so code shifted by an insertion
// keeps its inner jumps. A jump whose distance does not fit in 16 bits makes the pattern too big.
#include "regex/regex.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/zelk.h"

namespace zelk {

// The error code is the index into this table, so its entries must keep the order of the RX_
// codes. rx_compile_pattern hands out these static strings; callers must not free them.
static const char* const error_messages[RX_ERROR_COUNT] = {
    "Success",
    "No match",
    "Invalid regular expression",
    "Invalid collation character",
    "Invalid character class name",
    "Trailing backslash",
    "Invalid back reference",
    "Unmatched [ or [^",
    "Unmatched ( or \\(",
    "Unmatched \\{",
    "Invalid content of \\{\\}",
    "Invalid range end",
    "Memory exhausted",
    "Invalid preceding regular expression",
    "Premature end of regular expression",
    "Regular expression too big",
    "Unmatched ) or \\)",
};

const char* rx_error_message(int code) {
  if (code < 0 || code >= RX_ERROR_COUNT) return nullptr;
  return error_messages[code];
}

// Shared by the whole program: rx_compile_pattern passes the value current at the time of the
// call, so a change affects later compilations and leaves finished programs as they are.
static uint32_t rx_syntax = 0;

uint32_t rx_set_syntax(uint32_t bits) {
  uint32_t old = rx_syntax;
  rx_syntax = bits;
  return old;
}

static constexpr uint32_t MAX_CODE = 65536;
// Group instructions hold the group number in one byte. Groups past 255 are still counted and must
// still be balanced, but emit no instructions.
static constexpr int MAX_GROUP = 255;
// Interval counts are stored in two bytes and read back as signed 16-bit numbers, so 32767 is the
// largest that survives.
static constexpr int MAX_BOUND = 32767;

namespace {

// The compiler state of the level around an open group, saved by open_group and put back by
// close_group. alt_start and pending_jump belong to the outer level, while expr_start is the place
// where the group itself begins.
struct GroupEntry {
  int alt_start;
  int pending_jump;  // -1: none
  int expr_start;
  int counter;       // place of the inner-group count byte, -1 for groups above 255
  int number;
};

// One compilation in progress. `p` walks the pattern while `b` walks the output. expr_start marks
// the operand a following repetition would wrap, and alt_start the place where the current
// alternative begins; both are insertion points, so they must be kept right after each emitted
// piece.
struct Compiler {
  const unsigned char* pat;
  int len;
  int p;  // next pattern byte
  const unsigned char* fold;
  uint32_t syntax;
  RxPattern* out;
  int b;  // end of the program
  int expr_start;    // -1: none
  int literal;       // place of the count byte of the literal being extended, -1: none
  int alt_start;
  int pending_jump;  // -1: none
  int regnum;        // highest group number opened so far
  GroupEntry* stack;
  int stack_size;
  int stack_used;

  // Compares the raw byte, not the folded one, and checks both bounds, so callers may look behind
  // the start or past the end (p - 3, p + 1) without tests of their own.
  bool at(int i, unsigned char c) const { return i >= 0 && i < len && pat[i] == c; }
  unsigned char tr(unsigned char c) const { return fold ? fold[c] : c; }
  bool has(uint32_t bit) const { return (syntax & bit) != 0; }

  // Makes room for n more bytes.
  int ensure(int n) {
    // Doubling starts from the 32 bytes rx_compile provides: with b = 30 and n = 34, 32 becomes
    // 64, which is just enough. Growth can move the buffer, so no pointer into the code may be
    // held across this call.
    while (static_cast<uint32_t>(b + n) > out->code_capacity) {
      if (out->code_capacity >= MAX_CODE) return RX_TOO_BIG;
      uint32_t cap = out->code_capacity * 2;
      if (cap > MAX_CODE) cap = MAX_CODE;
      out->code = static_cast<unsigned char*>(xrealloc(out->code, cap, "rx_compile", "code"));
      memset(out->code + out->code_capacity, 0, cap - out->code_capacity);
      out->code_capacity = cap;
    }
    return RX_SUCCESS;
  }

  // Low byte first, in two's complement, so negative distances work: -4 is stored as FC FF.
  void put16(int at_place, int v) {
    out->code[at_place] = static_cast<unsigned char>(v & 0xFF);
    out->code[at_place + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
  }

  // Stores instruction `op` at `place` jumping to `target`.
  int store_jump(int place, unsigned char op, int target) {
    // The distance counts from the end of the three-byte jump: an instruction at 10 with target 20
    // stores 7. On failure nothing is written.
    int off = target - (place + 3);
    if (off < -32768 || off > 32767) return RX_TOO_BIG;
    out->code[place] = op;
    put16(place + 1, off);
    return RX_SUCCESS;
  }

  // A five-byte instruction: opcode, distance, value. The distance still counts from place + 3,
  // not from the end of the instruction. The value is written even if the jump failed, so the
  // caller must have reserved all five bytes.
  int store_jump2(int place, unsigned char op, int target, int value) {
    int r = store_jump(place, op, target);
    put16(place + 3, value);
    return r;
  }

  // Opens a gap of n bytes at `place`; the caller has made room.
  void insert_gap(int place, int n) {
    // A jump from before `place` that lands exactly on it now reaches the inserted instruction.
    // Repetition relies on this: in a*b*, the exit of the first loop lands where b begins, and so
    // runs the branch later put in front of b.
    memmove(out->code + place + n, out->code + place, static_cast<size_t>(b - place));
    memset(out->code + place, 0, static_cast<size_t>(n));
    b += n;
  }

  int emit(unsigned char c) {
    int r = ensure(1);
    if (r) return r;
    out->code[b++] = c;
    return RX_SUCCESS;
  }

  int emit3(unsigned char op, unsigned char a1, unsigned char a2) {
    int r = ensure(3);
    if (r) return r;
    out->code[b++] = op;
    out->code[b++] = a1;
    out->code[b++] = a2;
    return RX_SUCCESS;
  }

  // Reads the next byte through the fold table; -1 at the end.
  int fetch() {
    // Bytes come back as 0 to 255, so -1 cannot be mistaken for one. Callers undo a fetch by
    // stepping p back.
    if (p >= len) return -1;
    return tr(pat[p++]);
  }

  // Tells ordinary() that the byte just read may be the operand of what follows and needs a
  // literal of its own. A true answer too many costs only an extra two-byte header.
  bool next_is_operator() const {
    if (at(p, '*') || at(p, '^')) return true;
    if (has(SYN_BK_PLUS_QM)) {
      if (at(p, '\\') && (at(p + 1, '+') || at(p + 1, '?'))) return true;
    } else if (at(p, '+') || at(p, '?')) {
      return true;
    }
    if (has(SYN_INTERVALS)) {
      if (has(SYN_NO_BK_BRACES) ? at(p, '{') : (at(p, '\\') && at(p + 1, '{'))) return true;
    }
    return false;
  }

  int ordinary(unsigned char c) {
    int r;
    // A new literal starts when none is open, when other code was emitted after the last one, when
    // its one-byte count is full, or when an operator follows. In ab*, a gets one literal and b
    // another, so that expr_start names b alone and the star does not repeat ab.
    if (literal < 0 || literal + 1 + out->code[literal] != b || out->code[literal] == 255 ||
        next_is_operator()) {
      if ((r = ensure(2))) return r;
      expr_start = b;
      out->code[b++] = OP_LITERAL;
      literal = b;
      out->code[b++] = 0;
    }
    if ((r = emit(c))) return r;
    // The count grows only once the byte is in place, since emit can fail.
    out->code[literal]++;
    return RX_SUCCESS;
  }

  // Used for back-references: a group that is still open has no complete text to refer to.
  bool group_open(int number) const {
    for (int i = 0; i < stack_used; i++)
      if (stack[i].number == number) return true;
    return false;
  }

  int open_group() {
    out->group_count++;
    regnum++;
    if (stack_used == stack_size) {
      stack_size *= 2;
      stack = static_cast<GroupEntry*>(
          xrealloc(stack, sizeof(GroupEntry) * static_cast<size_t>(stack_size), "rx_compile",
                   "group stack"));
    }
    GroupEntry& e = stack[stack_used++];
    e.alt_start = alt_start;
    e.pending_jump = pending_jump;
    // The operand starts at the group's open instruction, so an operator after the closing
    // parenthesis repeats the whole group, its open and close included.
    e.expr_start = b;
    // The third byte of the open instruction, unknown until the group closes. Insertions inside
    // the group happen behind it, because alt_start is set after that instruction, so this place
    // stays valid.
    e.counter = regnum <= MAX_GROUP ? b + 2 : -1;
    e.number = regnum;
    if (regnum <= MAX_GROUP) {
      int r = emit3(OP_GROUP_OPEN, static_cast<unsigned char>(regnum), 0);
      if (r) return r;
    }
    // Inside the group nothing precedes yet: a leading operator has no operand, and an alternation
    // must put its branch after the open instruction, not before the group.
    pending_jump = -1;
    expr_start = -1;
    alt_start = b;
    literal = -1;
    return RX_SUCCESS;
  }

  // Closes the innermost group; an empty stack is the caller's business.
  int close_group() {
    GroupEntry e = stack[--stack_used];
    alt_start = e.alt_start;
    pending_jump = e.pending_jump;
    expr_start = e.expr_start;
    literal = -1;
    if (e.number <= MAX_GROUP) {
      // regnum is not lowered when a group closes, so the difference counts the groups opened
      // inside: for ((a)(b)) group 1 closes with regnum 3 and gets 2.
      int inner = regnum - e.number;
      // Groups above 255 have no instructions, so the count never needs to reach them.
      if (inner > MAX_GROUP - e.number) inner = MAX_GROUP - e.number;
      out->code[e.counter] = static_cast<unsigned char>(inner);
      return emit3(OP_GROUP_CLOSE, static_cast<unsigned char>(e.number),
                   static_cast<unsigned char>(inner));
    }
    return RX_SUCCESS;
  }

  // The last alternative falls through into the placeholder and the pending jump lands on it, so
  // both paths run it. For (a|b): branch at 3 to 12, literal a at 6, jump at 9 to 15, literal b at
  // 12, placeholder at 15, group close at 16.
  int fix_pending_to_placeholder() {
    if (pending_jump < 0) return RX_SUCCESS;
    int r = emit(OP_PUSH_PLACEHOLDER);
    if (r) return r;
    return store_jump(pending_jump, OP_GOTO_PAST_ALT, b - 1);
  }

  int alternation(unsigned char c) {
    if (has(SYN_LIMITED_OPS)) return ordinary(c);
    int r;
    if ((r = ensure(3))) return r;
    insert_gap(alt_start, 3);
    // The branch leads to the next alternative, which begins after the three-byte jump that is
    // reserved below; hence b + 3.
    if ((r = store_jump(alt_start, OP_BRANCH, b + 3))) return r;
    literal = -1;
    // The previous alternative's jump is aimed at the jump about to be reserved here, which makes
    // a chain. In a|b|c, the jump at 6 goes to 15 and the one at 15 to the end, 21. It lies before
    // alt_start, so the insertion above did not move it.
    if (pending_jump >= 0 && (r = store_jump(pending_jump, OP_GOTO_PAST_ALT, b))) return r;
    pending_jump = b;
    if ((r = ensure(3))) return r;
    // Only space for now: the opcode and distance are stored when the next alternative, the
    // closing parenthesis or the end of the pattern shows the target.
    b += 3;
    expr_start = -1;
    alt_start = b;
    return RX_SUCCESS;
  }

  int repetition(int c) {
    // An operator without an operand is an error, an ordinary byte or, under SYN_OPS_ANYWHERE, is
    // read with the operators after it and then dropped.
    if (expr_start < 0) {
      if (has(SYN_CONTEXT_INVALID_OPS)) return RX_BAD_REPEAT;
      if (!has(SYN_OPS_ANYWHERE)) return ordinary(static_cast<unsigned char>(c));
    }
    // A run of operators collapses into one: a+? allows zero (from ?) and many (from +), and so
    // compiles as a*. At least one of the two flags ends up true.
    bool zero_ok = false, many_ok = false;
    for (;;) {
      zero_ok |= c != '+';
      many_ok |= c != '?';
      if (p >= len) break;
      c = fetch();
      if (c == '*' || (!has(SYN_BK_PLUS_QM) && (c == '+' || c == '?'))) continue;
      if (has(SYN_BK_PLUS_QM) && c == '\\') {
        if (p >= len) return RX_TRAILING_ESCAPE;
        int c1 = fetch();
        if (c1 != '+' && c1 != '?') {
          // The escape belongs to something else, so both the backslash and its follower go back
          // to run().
          p -= 2;
          break;
        }
        c = c1;
        continue;
      }
      p--;
      break;
    }
    if (expr_start < 0) return RX_SUCCESS;

    // For .* directly before a newline: the dot cannot consume that newline, so giving back bytes
    // one at a time would gain nothing. The closing jump then goes to the body instead of the
    // branch, and the branch runs once rather than on each pass.
    bool keep_pos = many_ok && zero_ok && p >= 2 && tr(pat[p - 2]) == '.' && p < len &&
                    tr(pat[p]) == '\n' && !has(SYN_DOT_NEWLINE);
    // Star is branch, body, loop_back; ? lacks the loop_back; + has a skip_first in front that
    // passes over the branch on entry. For a+ with a at 0: skip_first at 0 to 6, branch at 3 to
    // 12, body at 6, loop_back at 9 to 3.
    int pre = zero_ok ? 3 : 6;
    int post = many_ok ? 3 : 0;
    int r;
    if ((r = ensure(pre + post))) return r;
    int start = expr_start, body_end = b;
    insert_gap(start, pre);
    b += post;
    int branch = start + pre - 3, body = start + pre, jump = body_end + pre;
    if (many_ok) {
      r = keep_pos ? store_jump(jump, OP_GOTO, body) : store_jump(jump, OP_LOOP_BACK, branch);
      if (r) return r;
    }
    if ((r = store_jump(branch, keep_pos ? OP_BRANCH_KEEP_POS : OP_BRANCH, b))) return r;
    if (!zero_ok && (r = store_jump(start, OP_SKIP_FIRST, body))) return r;
    // The insertion moved the literal's count byte, so the next ordinary byte must start a new
    // literal. expr_start stays, and a further operator wraps the whole loop.
    literal = -1;
    return RX_SUCCESS;
  }

  // Reads a decimal number into *num (left alone when no digit comes); *c is the byte after.
  int get_number(int* num, int* c) {
    if (p >= len) return RX_SUCCESS;
    *c = fetch();
    while (*c >= '0' && *c <= '9') {
      // Clamping to 32768 avoids overflow on long digit runs and still leaves the value above
      // MAX_BOUND, so interval() rejects it.
      int v = (*num < 0 ? 0 : *num) * 10 + (*c - '0');
      *num = v > MAX_BOUND + 1 ? MAX_BOUND + 1 : v;
      if (p >= len) break;
      *c = fetch();
    }
    return RX_SUCCESS;
  }

  // After `{` or `\{`; `brace` is the place of the brace.
  int interval(int brace) {
    bool plain = has(SYN_NO_BK_BRACES);
    if (p >= len) return plain ? literal_brace(brace) : RX_UNMATCHED_BRACE;
    int lower = -1, upper = -1, c = 0;
    get_number(&lower, &c);
    // {3} gives 3 and 3, and {3,} gives 3 and 32767. {,3} leaves lower at -1, which the check
    // below refuses.
    if (c == ',') {
      get_number(&upper, &c);
      if (upper < 0) upper = MAX_BOUND;
    } else {
      upper = lower;
    }
    if (lower < 0 || upper > MAX_BOUND || lower > upper)
      return plain ? literal_brace(brace) : RX_BAD_INTERVAL;
    // In the backslash form the closing brace needs its own backslash; `c` holds the byte that
    // ended the last number.
    if (!plain) {
      if (c != '\\') return RX_UNMATCHED_BRACE;
      c = fetch();
      if (c < 0) return RX_PREMATURE_END;
    }
    if (c != '}') return plain ? literal_brace(brace) : RX_BAD_INTERVAL;
    if (expr_start < 0) {
      if (has(SYN_CONTEXT_INVALID_OPS)) return RX_BAD_REPEAT;
      if (!has(SYN_OPS_ANYWHERE)) return literal_brace(brace);
      // With no operand but operators allowed anywhere, the interval is built around an empty
      // body.
      expr_start = b;
    }
    int r;
    int start = expr_start;
    // The body stays in the program behind a jump over it, so groups inside it keep their numbers.
    if (upper == 0) {
      if ((r = ensure(3))) return r;
      insert_gap(start, 3);
      if ((r = store_jump(start, OP_GOTO, b))) return r;
    } else {
      bool more = upper > 1;
      int pre = more ? 15 : 10;
      if ((r = ensure(pre + (more ? 5 : 0)))) return r;
      int body_end = b;
      insert_gap(start, pre);
      // For x{2,5} with x at 0: set_counter at 0 and at 5, counted_branch at 10 to 23, body at 15,
      // counted_goto at 18 to 10. The counted_goto gets 4, one less than the upper bound, because
      // the first pass enters without it. Each set_counter points at the value bytes of its
      // counted instruction (21 and 13), so that the counts can be set anew on entering the loop.
      int set_goto = start, set_branch = start + pre - 10, cb = start + pre - 5;
      int cg = body_end + pre;
      if (more) b += 5;
      if ((r = store_jump2(cb, OP_COUNTED_BRANCH, b, lower))) return r;
      if ((r = store_jump2(set_branch, OP_SET_COUNTER, cb + 3, lower))) return r;
      if (more) {
        if ((r = store_jump2(cg, OP_COUNTED_GOTO, cb, upper - 1))) return r;
        if ((r = store_jump2(set_goto, OP_SET_COUNTER, cg + 3, upper - 1))) return r;
      }
    }
    literal = -1;
    return RX_SUCCESS;
  }

  // An interval that is not one: the brace is an ordinary byte and scanning resumes after it.
  int literal_brace(int brace) {
    p = brace + 1;
    return ordinary(tr('{'));
  }

  // Byte c / 8, bit c % 8: 'A' (65) is bit 1 of byte 8.
  void set_bit(int map, int c) { out->code[map + c / 8] |= static_cast<unsigned char>(1 << (c % 8)); }

  int range(int map) {
    if (p >= len) return RX_BAD_RANGE;
    // Both callers arrive with p just past the hyphen, so the start is two bytes back and the end
    // is at p. The ends are compared as raw bytes and only the members are folded. A reversed
    // range adds nothing unless the syntax forbids it.
    int first = pat[p - 2], last = pat[p];
    p++;
    if (first > last) return has(SYN_NO_EMPTY_RANGES) ? RX_BAD_RANGE : RX_SUCCESS;
    for (int c = first; c <= last; c++) set_bit(map, tr(static_cast<unsigned char>(c)));
    return RX_SUCCESS;
  }

  // The position of a name in the table selects the case below, so the two must stay in step.
  // Bytes from 128 up belong to no class. Under case folding, lower and upper both mean all
  // letters, since folded text no longer tells them apart.
  int add_class(int map, const char* name, int n) {
    static const char* const names[] = {"alnum", "alpha", "blank", "cntrl", "digit", "graph",
                                        "lower", "print", "punct", "space", "upper", "xdigit"};
    int which = -1;
    for (int i = 0; i < 12; i++)
      if (static_cast<int>(strlen(names[i])) == n && memcmp(names[i], name, static_cast<size_t>(n)) == 0)
        which = i;
    if (which < 0) return RX_BAD_CLASS;
    for (int c = 0; c < 128; c++) {
      unsigned char u = static_cast<unsigned char>(c);
      bool in = false;
      switch (which) {
        case 0: in = is_alnum(u); break;
        case 1: in = is_alpha(u); break;
        case 2: in = is_blank(u); break;
        case 3: in = is_cntrl(u); break;
        case 4: in = is_digit(u); break;
        case 5: in = is_graph(u); break;
        case 6: in = fold ? is_alpha(u) : is_lower(u); break;
        case 7: in = is_print(u); break;
        case 8: in = is_punct(u); break;
        case 9: in = is_space(u); break;
        case 10: in = fold ? is_alpha(u) : is_upper(u); break;
        case 11: in = is_xdigit(u); break;
      }
      if (in) set_bit(map, c);
    }
    return RX_SUCCESS;
  }

  int bracket() {
    if (p >= len) return RX_UNMATCHED_BRACKET;
    int r;
    // Opcode, map length and the full 32-byte map; the unused end of the map is given back at the
    // close.
    if ((r = ensure(34))) return r;
    expr_start = b;
    bool negate = pat[p] == '^';
    out->code[b++] = negate ? OP_NOT_SET : OP_SET;
    if (negate) p++;
    // A ] directly after [ or [^ is a member, not the end: []a] holds ] and a.
    int first = p;
    out->code[b++] = 32;
    int map = b;
    memset(out->code + map, 0, 32);
    if (negate && has(SYN_HAT_LISTS_NOT_NEWLINE)) set_bit(map, '\n');
    bool had_class = false;
    for (;;) {
      if (p >= len) return RX_UNMATCHED_BRACKET;
      int c = fetch();
      if (has(SYN_BACKSLASH_IN_LISTS) && c == '\\') {
        if (p >= len) return RX_TRAILING_ESCAPE;
        set_bit(map, fetch());
        continue;
      }
      if (c == ']' && p != first + 1) break;
      // A class cannot start a range; a hyphen after one is accepted only as the last member.
      if (had_class && c == '-' && !at(p, ']')) return RX_BAD_RANGE;
      // A hyphen is a plain member when first or last. Elsewhere it continues from the byte before
      // it: in [a-c-e] the second hyphen makes the range c to e. This is also how an escaped byte
      // can start a range.
      if (c == '-' && !at(p - 2, '[') && !(at(p - 3, '[') && at(p - 2, '^')) && !at(p, ']')) {
        if ((r = range(map))) return r;
      } else if (at(p, '-') && !at(p + 1, ']')) {
        p++;
        if ((r = range(map))) return r;
      } else if (has(SYN_CHAR_CLASSES) && c == '[' && at(p, ':')) {
        // Reading stops at six bytes, which is longer than the longest class name, so an overlong
        // name cannot overrun the buffer. The name has no terminator; add_class gets its length.
        char name[7];
        int n = 0;
        fetch();
        if (p >= len) return RX_UNMATCHED_BRACKET;
        for (;;) {
          c = fetch();
          if (c < 0) return RX_PREMATURE_END;
          if (c == ':' || c == ']' || p >= len || n == 6) break;
          name[n++] = static_cast<char>(c);
        }
        if (c == ':' && at(p, ']')) {
          if ((r = add_class(map, name, n))) return r;
          fetch();
          if (p >= len) return RX_UNMATCHED_BRACKET;
          had_class = true;
        } else {
          // Not a class after all: go back over the name and the byte that ended it, to just after
          // the colon. In [[:ab] that is three bytes, and a and b are then read again as members.
          p -= n + 1;
          set_bit(map, '[');
          set_bit(map, ':');
          had_class = false;
        }
      } else {
        had_class = false;
        set_bit(map, c);
      }
    }
    // Trailing zero bytes are dropped and the stored length says how many remain: [a] needs 13
    // bytes, as 'a' (97) lies in byte 12. Bytes beyond the stored map count as unlisted.
    int maplen = 32;
    while (maplen > 0 && out->code[map + maplen - 1] == 0) maplen--;
    out->code[map - 1] = static_cast<unsigned char>(maplen);
    b = map + maplen;
    return RX_SUCCESS;
  }

  // Elsewhere ^ is an ordinary byte, as in a^b; it anchors at the pattern's start or right after
  // an opening parenthesis or an alternation sign, in whichever spelling the syntax uses.
  bool anchor_start_here() const {
    // p is just past the ^.
    if (p == 1 || has(SYN_ANCHORS_ANYWHERE)) return true;
    int prev = p - 2;
    bool prev_bs = prev > 0 && pat[prev - 1] == '\\';
    return (pat[prev] == '(' && (has(SYN_NO_BK_PARENS) || prev_bs)) ||
           (pat[prev] == '|' && (has(SYN_NO_BK_VBAR) || prev_bs));
  }

  // The mirror rule for $, with p just past it: the end of the pattern, or a closing parenthesis
  // or alternation sign next.
  bool anchor_end_here() const {
    if (p == len || has(SYN_ANCHORS_ANYWHERE)) return true;
    bool bs = at(p, '\\');
    return (has(SYN_NO_BK_PARENS) ? at(p, ')') : bs && at(p + 1, ')')) ||
           (has(SYN_NO_BK_VBAR) ? at(p, '|') : bs && at(p + 1, '|'));
  }

  int escape() {
    if (p >= len) return RX_TRAILING_ESCAPE;
    // Read without folding, because case matters here: folding would turn \W into \w and \B into
    // \b. Bytes that prove ordinary are folded at the end instead.
    int c = pat[p++];
    switch (c) {
      case '(':
        if (has(SYN_NO_BK_PARENS)) break;
        return open_group();
      case ')':
        if (has(SYN_NO_BK_PARENS)) break;
        if (stack_used == 0) {
          if (has(SYN_UNMATCHED_RPAREN_ORD)) break;
          return RX_UNMATCHED_RPAREN;
        }
        return close_paren(c);
      case '|':
        if (has(SYN_LIMITED_OPS) || has(SYN_NO_BK_VBAR)) break;
        return alternation(tr(static_cast<unsigned char>(c)));
      case '{':
        // A pattern that is nothing but \{ stands for the brace itself.
        if (!has(SYN_INTERVALS) || has(SYN_NO_BK_BRACES) || (p == 2 && len == 2)) break;
        return interval(p - 1);
      case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9': {
        if (has(SYN_NO_BK_REFS)) return ordinary(static_cast<unsigned char>(c));
        int n = c - '0';
        // Only groups already opened can be named, so \1(a) is an error. A group not yet closed
        // makes the digit ordinary: (a\1) matches a1.
        if (n > regnum) return RX_BAD_BACKREF;
        if (group_open(n)) return ordinary(static_cast<unsigned char>(c));
        int r = ensure(2);
        if (r) return r;
        expr_start = b;
        out->code[b++] = OP_BACKREF;
        out->code[b++] = static_cast<unsigned char>(n);
        return RX_SUCCESS;
      }
      case 'w': case 'W': case '<': case '>': case 'b': case 'B': case '`': case '\'': {
        if (rx_syntax & SYN_NO_WORD_OPS) break;
        unsigned char op;
        switch (c) {
          case 'w': op = OP_WORD_BYTE; break;
          case 'W': op = OP_NOT_WORD_BYTE; break;
          case '<': op = OP_WORD_START; break;
          case '>': op = OP_WORD_END; break;
          case 'b': op = OP_WORD_EDGE; break;
          case 'B': op = OP_NOT_WORD_EDGE; break;
          case '`': op = OP_TEXT_START; break;
          default: op = OP_TEXT_END; break;
        }
        // These two consume a byte and can be repeated; the zero-width operators leave expr_start
        // as it was.
        if (op == OP_WORD_BYTE || op == OP_NOT_WORD_BYTE) expr_start = b;
        return emit(op);
      }
      case '+': case '?':
        if (!has(SYN_BK_PLUS_QM)) break;
        return repetition(c);
      default:
        break;
    }
    return ordinary(tr(static_cast<unsigned char>(c)));
  }

  // A closing sign: settle a pending alternative, then close or (with no group) be ordinary.
  int close_paren(int c) {
    // The placeholder must come before the group's close instruction, and before close_group
    // replaces pending_jump with the outer level's.
    int r = fix_pending_to_placeholder();
    if (r) return r;
    if (stack_used == 0) {
      if (has(SYN_UNMATCHED_RPAREN_ORD)) return ordinary(static_cast<unsigned char>(c));
      return RX_UNMATCHED_RPAREN;
    }
    return close_group();
  }

  int run() {
    int r;
    while (p < len) {
      int c = fetch();
      switch (c) {
        case '^':
          if (!anchor_start_here()) goto ordinary_byte;
          if ((r = emit(OP_LINE_START))) return r;
          // An anchor is no operand, so a star right after it goes through repetition()'s rules
          // for a missing one.
          expr_start = -1;
          break;
        case '$':
          if (!anchor_end_here()) goto ordinary_byte;
          if ((r = emit(OP_LINE_END))) return r;
          expr_start = -1;
          break;
        case '+': case '?':
          if (has(SYN_BK_PLUS_QM) || has(SYN_LIMITED_OPS)) goto ordinary_byte;
          [[fallthrough]];
        case '*':
          if ((r = repetition(c))) return r;
          break;
        case '.':
          expr_start = b;
          if ((r = emit(OP_ANY_BYTE))) return r;
          break;
        case '[':
          if ((r = bracket())) return r;
          break;
        case '(':
          if (!has(SYN_NO_BK_PARENS)) goto ordinary_byte;
          if ((r = open_group())) return r;
          break;
        case ')':
          if (!has(SYN_NO_BK_PARENS)) goto ordinary_byte;
          if ((r = close_paren(c))) return r;
          break;
        case '\n':
          if (!has(SYN_NEWLINE_ALT)) goto ordinary_byte;
          if ((r = alternation(static_cast<unsigned char>(c)))) return r;
          break;
        case '|':
          if (!has(SYN_NO_BK_VBAR)) goto ordinary_byte;
          if ((r = alternation(static_cast<unsigned char>(c)))) return r;
          break;
        case '{':
          if (!(has(SYN_INTERVALS) && has(SYN_NO_BK_BRACES))) goto ordinary_byte;
          if ((r = interval(p - 1))) return r;
          break;
        case '\\':
          if ((r = escape())) return r;
          break;
        default:
        ordinary_byte:
          if ((r = ordinary(static_cast<unsigned char>(c)))) return r;
          break;
      }
    }
    // At the top level the last jump goes straight to the end of the program, without a
    // placeholder.
    if (pending_jump >= 0 && (r = store_jump(pending_jump, OP_GOTO_PAST_ALT, b))) return r;
    if (stack_used > 0) return RX_UNMATCHED_PAREN;
    if (has(SYN_STOP_AT_FIRST) && (r = emit(OP_ACCEPT))) return r;
    // Set only on success; after an error it keeps the 0 that rx_compile stored.
    out->code_used = static_cast<uint32_t>(b);
    return RX_SUCCESS;
  }
};

}  // namespace

// The caller sets fold_table, code and code_capacity beforehand; an existing buffer is reused.
// Positions are ints, which limits the length. Returns an RX_ code, and the code buffer stays with
// the pattern even on failure.
int rx_compile(const char* text, size_t len, uint32_t syntax, RxPattern* pat) {
  if (len > static_cast<size_t>(INT32_MAX)) return RX_TOO_BIG;
  Compiler cc{};
  cc.pat = reinterpret_cast<const unsigned char*>(text);
  cc.len = static_cast<int>(len);
  cc.fold = pat->fold_table;
  cc.syntax = syntax;
  cc.out = pat;
  cc.expr_start = -1;
  cc.literal = -1;
  cc.pending_jump = -1;
  cc.stack_size = 32;
  cc.stack = static_cast<GroupEntry*>(xmalloc(sizeof(GroupEntry) * 32, "rx_compile", "group stack"));

  pat->syntax_bits = syntax;
  pat->fastmap_valid = 0;
  pat->not_at_text_start = 0;
  pat->not_at_text_end = 0;
  pat->code_used = 0;
  pat->group_count = 0;
  if (pat->code_capacity == 0) {
    pat->code = static_cast<unsigned char*>(xrealloc(pat->code, 32, "rx_compile", "code"));
    pat->code_capacity = 32;
  }
  memset(pat->code, 0, pat->code_capacity);
  int r = cc.run();
  free(cc.stack);
  return r;
}

const char* rx_compile_pattern(const char* text, size_t len, RxPattern* pat) {
  pat->spans_state = RX_SPANS_UNALLOCATED;
  pat->no_spans = 0;
  // Set on each compilation, so a caller that wants anchors only at the subject's ends must clear
  // it afterwards, as make_regexp does.
  pat->anchor_at_newlines = 1;
  int r = rx_compile(text, len, rx_syntax, pat);
  return r == RX_SUCCESS ? nullptr : error_messages[r];
}

// Frees the program alone; the fastmap and the spans remain the caller's. With the capacity back
// at 0, the pattern can be compiled again.
void rx_free_code(RxPattern* pat) {
  free(pat->code);
  pat->code = nullptr;
  pat->code_capacity = 0;
  pat->code_used = 0;
}

// ---- Listing ----

static const char* const opcode_names[OP_COUNT] = {
    "nop",          "accept",        "literal",         "any_byte",      "set",
    "not_set",      "group_open",    "group_close",     "backref",       "line_start",
    "line_end",     "text_start",    "text_end",        "goto",          "goto_past_alt",
    "branch",       "branch_keep_pos", "pop_goto",      "loop_back",     "skip_first",
    "push_placeholder", "counted_branch", "counted_goto", "set_counter", "word_byte",
    "not_word_byte", "word_start",   "word_end",        "word_edge",     "not_word_edge",
};
// Catches a missing or extra name, but not two in the wrong order.
static_assert(sizeof(opcode_names) / sizeof(opcode_names[0]) == OP_COUNT);

namespace {

// A growing string that stays NUL-terminated after each add. It has no destructor: the buffer
// passes to whoever takes `s`.
struct Text {
  char* s;
  size_t len;
  size_t cap;

  void add(const char* t, size_t n) {
    if (len + n + 1 > cap) {
      while (len + n + 1 > cap) cap = cap ? cap * 2 : 256;
      s = static_cast<char*>(xrealloc(s, cap, "rx_dump_code", "text"));
    }
    memcpy(s + len, t, n);
    len += n;
    s[len] = '\0';
  }
  [[gnu::format(printf, 2, 3)]] void addf(const char* fmt, ...) {
    char buf[64];
    va_list ap;
    va_start(ap, fmt);
    int n = vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    // vsnprintf returns the length it wanted, so output longer than the buffer is cut to 63 bytes.
    if (n > 0) add(buf, static_cast<size_t>(n) < sizeof buf ? static_cast<size_t>(n) : sizeof buf - 1);
  }
  void add_byte(int c, bool in_set) {
    if (c == '\\' || c == '"' || (in_set && (c == ']' || c == '-'))) {
      addf("\\%c", c);
    } else if (c >= 0x20 && c < 0x7f) {
      char ch = static_cast<char>(c);
      add(&ch, 1);
    } else if (c == '\n') {
      add("\\n", 2);
    } else {
      addf("\\x%02x", c);
    }
  }
};

}  // namespace

char* rx_dump_code(const RxPattern* pat) {
  Text t{};
  // Forces an allocation, so that an empty program gives an empty string and not null. The caller
  // frees the result.
  t.add("", 0);
  const unsigned char* c = pat->code;
  int n = static_cast<int>(pat->code_used);
  // The cast restores the sign of backward jumps.
  auto num = [&](int at) { return static_cast<int16_t>(c[at] | (c[at + 1] << 8)); };
  int i = 0;
  while (i < n) {
    int op = c[i];
    if (op >= OP_COUNT) {
      t.addf("%d: ?%d\n", i, op);
      i++;
      continue;
    }
    t.addf("%d: %s", i, opcode_names[op]);
    switch (op) {
      case OP_LITERAL: {
        int k = i + 1 < n ? c[i + 1] : 0;
        t.add(" \"", 2);
        for (int j = 0; j < k && i + 2 + j < n; j++) t.add_byte(c[i + 2 + j], false);
        t.add("\"", 1);
        i += 2 + k;
        break;
      }
      case OP_SET:
      case OP_NOT_SET: {
        int k = c[i + 1];
        t.addf(" %d [", k);
        for (int v = 0; v < k * 8;) {
          if (!(c[i + 2 + v / 8] & (1 << (v % 8)))) {
            v++;
            continue;
          }
          // Neighbouring members are joined: a, b and c print as a-c. For not_set the listed bytes
          // are the excluded ones.
          int w = v;
          while (w + 1 < k * 8 && (c[i + 2 + (w + 1) / 8] & (1 << ((w + 1) % 8)))) w++;
          t.add_byte(v, true);
          if (w > v) {
            t.add("-", 1);
            t.add_byte(w, true);
          }
          v = w + 1;
        }
        t.add("]", 1);
        i += 2 + k;
        break;
      }
      case OP_GROUP_OPEN:
      case OP_GROUP_CLOSE:
        t.addf(" %d %d", c[i + 1], c[i + 2]);
        i += 3;
        break;
      case OP_BACKREF:
        t.addf(" %d", c[i + 1]);
        i += 2;
        break;
      case OP_GOTO: case OP_GOTO_PAST_ALT: case OP_BRANCH: case OP_BRANCH_KEEP_POS:
      case OP_POP_GOTO: case OP_LOOP_BACK: case OP_SKIP_FIRST:
        t.addf(" ->%d", i + 3 + num(i + 1));
        i += 3;
        break;
      case OP_COUNTED_BRANCH:
      case OP_COUNTED_GOTO:
        t.addf(" ->%d #%d", i + 3 + num(i + 1), num(i + 3));
        i += 5;
        break;
      case OP_SET_COUNTER:
        // The stored distance leads to the value bytes; taking 3 off prints the place of the
        // counted instruction itself, so x{2,5} shows @18 =4 and @10 =2.
        t.addf(" @%d =%d", i + 3 + num(i + 1) - 3, num(i + 3));
        i += 5;
        break;
      default:
        i++;
        break;
    }
    t.add("\n", 1);
  }
  return t.s;
}

}  // namespace zelk
