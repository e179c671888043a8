// DFA pre-matcher. The pattern is lexed under the process-wide syntax bits, parsed into
// postfix tokens (intervals expanded by copying their operand), and analysed into follow sets
// of positions; zero-width tokens (anchors, word operators) are folded into the constraints
// of the positions that follow them. States are position sets plus the context of the byte
// that entered them; each state's 256-entry table is built the first time execution needs it.
// Invariant: the newline entry of every table leads out of the fast loop (its target lives in
// newline_next), so the sentinel newline written at the end of the subject always stops it.
#include "regex/dfa.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/msg.h"
#include "common/zelk.h"
#include "regex/regex.h"

namespace zelk {

// Size budget of one automaton: beyond it the pattern is left to the backtracking matcher.
static constexpr int32_t DFA_MAX_TOKENS = 1 << 18;
static constexpr int64_t DFA_MAX_FOLLOWS = int64_t{1} << 20;
static constexpr int32_t DFA_MAX_DEPTH = 1000;
// States kept across a table flush; with more states, or more positions in them all, the
// state list is reset too. Between two flushes at most DFA_TABLE_LIMIT * 256 states are added.
static constexpr int32_t DFA_STATE_LIMIT = 20000;
static constexpr int64_t DFA_POSITION_LIMIT = int64_t{1} << 22;

static uint32_t dfa_syntax_bits;
static bool dfa_syntax_given;

void dfa_set_syntax(uint32_t bits) {
  dfa_syntax_bits = bits;
  dfa_syntax_given = true;
}

static constexpr bool is_word_byte(int c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         c == '_';
}

// Context class of each byte: newline, ASCII letter or digit, anything else.
static constexpr auto make_context_table() {
  struct Table {
    uint8_t v[256];
  } t{};
  for (int c = 0; c < 256; c++) {
    bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    t.v[c] = c == '\n' ? CX_NEWLINE : alnum ? CX_WORD : CX_OTHER;
  }
  return t;
}
static constexpr auto context_of = make_context_table();

// Does constraint `c` allow a position between a byte of context `prev` and one of `cur`?
static inline bool constraint_succeeds(uint8_t c, uint8_t prev, uint8_t cur) {
  int nl = 4 + ((prev & CX_NEWLINE) ? 2 : 0) + ((cur & CX_NEWLINE) ? 1 : 0);
  int wd = ((prev & CX_WORD) ? 2 : 0) + ((cur & CX_WORD) ? 1 : 0);
  return ((c >> nl) & 1) && ((c >> wd) & 1);
}
static inline bool depends_on_newline(uint8_t c) { return ((c >> 6) & 3) != ((c >> 4) & 3); }
static inline bool depends_on_word(uint8_t c) { return ((c >> 2) & 3) != (c & 3); }
// Fails whatever follows unless the previous byte is a newline.
static inline bool needs_newline_before(uint8_t c) { return ((c >> 4) & 3) == 0; }

static uint8_t token_constraint(DfaToken t) {
  switch (t) {
    case TK_LINE_START: return CONSTRAINT_LINE_START;
    case TK_LINE_END: return CONSTRAINT_LINE_END;
    case TK_WORD_START: return CONSTRAINT_WORD_START;
    case TK_WORD_END: return CONSTRAINT_WORD_END;
    case TK_WORD_EDGE: return CONSTRAINT_WORD_EDGE;
    case TK_NOT_WORD_EDGE: return CONSTRAINT_NOT_WORD_EDGE;
    default: return CONSTRAINT_NONE;
  }
}
static inline bool is_zero_width(DfaToken t) { return t >= TK_LINE_START && t <= TK_NOT_WORD_EDGE; }
// A leaf that consumes one byte.
static inline bool is_byte_leaf(DfaToken t) { return (t >= 0 && t < 256) || t >= TK_CHARSET; }

// ---- Character sets --------------------------------------------------------------------

static inline void set_bit(DfaCharset* cs, int b) {
  cs->bits[b >> 4] = static_cast<uint16_t>(cs->bits[b >> 4] | (1u << (b & 15)));
}
static inline bool test_bit(const DfaCharset* cs, int b) { return (cs->bits[b >> 4] >> (b & 15)) & 1; }
static inline void clear_bit(DfaCharset* cs, int b) {
  cs->bits[b >> 4] = static_cast<uint16_t>(cs->bits[b >> 4] & ~(1u << (b & 15)));
}

// Compilation working state (one pattern at a time).
struct DfaBuild {
  Dfa* d;
  const unsigned char* p;
  const unsigned char* end;
  const unsigned char* start;
  uint32_t syntax;
  DfaToken lasttok;   // previous token, or TK_END before the first
  bool laststart;     // an operator here would be at the start of an expression
  int32_t parens;     // open groups seen by the lexer
  int32_t minrep;     // bounds of the last TK_REPEAT; maxrep -1 = unbounded
  int32_t maxrep;
  DfaToken tok;       // lookahead
  bool too_big;
  bool loose_repeats;  // intervals expand as *
  int32_t* cs_hash;   // charset dedup: open addressing over charset numbers, -1 empty
  int32_t cs_hash_size;
};

static uint32_t charset_hash(const DfaCharset* cs) {
  uint32_t h = 2166136261u;
  for (int i = 0; i < 16; i++) h = (h ^ cs->bits[i]) * 16777619u;
  return h;
}

// The token of charset `cs`, reusing an equal set already present.
static DfaToken charset_token(DfaBuild* b, const DfaCharset* cs) {
  Dfa* d = b->d;
  if (d->charset_count * 2 >= b->cs_hash_size) {
    int32_t size = b->cs_hash_size ? b->cs_hash_size * 2 : 64;
    auto* h = static_cast<int32_t*>(xmalloc(sizeof(int32_t) * size, "dfa_compile", "charset hash"));
    for (int32_t i = 0; i < size; i++) h[i] = -1;
    for (int32_t n = 0; n < d->charset_count; n++) {
      uint32_t k = charset_hash(&d->charsets[n]) & (size - 1);
      while (h[k] >= 0) k = (k + 1) & (size - 1);
      h[k] = n;
    }
    free(b->cs_hash);
    b->cs_hash = h;
    b->cs_hash_size = size;
  }
  uint32_t k = charset_hash(cs) & (b->cs_hash_size - 1);
  while (b->cs_hash[k] >= 0) {
    int32_t n = b->cs_hash[k];
    if (memcmp(&d->charsets[n], cs, sizeof *cs) == 0) return TK_CHARSET + n;
    k = (k + 1) & (b->cs_hash_size - 1);
  }
  if (d->charset_count == d->charset_alloc) {
    d->charset_alloc = d->charset_alloc ? d->charset_alloc * 2 : 8;
    d->charsets = static_cast<DfaCharset*>(
        xrealloc(d->charsets, sizeof(DfaCharset) * d->charset_alloc, "dfa_compile", "charsets"));
  }
  d->charsets[d->charset_count] = *cs;
  b->cs_hash[k] = d->charset_count;
  return TK_CHARSET + d->charset_count++;
}

// ---- Lexer ---------------------------------------------------------------------------------

[[noreturn]] static void dfa_error(const char* msg) { fatal("%s", msg); }

static void add_class(DfaCharset* cs, const char* name, size_t len) {
  struct ClassName {
    const char* name;
    bool (*test)(unsigned char);
  };
  static const ClassName classes[] = {
      {"alpha", is_alpha}, {"upper", is_upper}, {"lower", is_lower}, {"digit", is_digit},
      {"xdigit", is_xdigit}, {"space", is_space}, {"punct", is_punct}, {"alnum", is_alnum},
      {"print", is_print}, {"graph", is_graph}, {"cntrl", is_cntrl}, {"blank", is_blank},
  };
  for (const ClassName& k : classes) {
    if (strlen(k.name) == len && memcmp(k.name, name, len) == 0) {
      for (int c = 0; c < 128; c++)
        if (k.test(static_cast<unsigned char>(c))) set_bit(cs, c);
      return;
    }
  }
}

// Bracket expressions are read exactly as the compiler reads them, byte positions included:
// a backslash member never starts a range; a '-' makes a range from the byte written before
// it to the byte written after it, unless it follows the opening '[' or '[^' or precedes
// the closing ']'; range ends are taken as written.
static DfaToken lex_bracket(DfaBuild* b) {
  const unsigned char* pat = b->start;
  const ptrdiff_t len = b->end - b->start;
  ptrdiff_t p = b->p - b->start;
  auto at = [&](ptrdiff_t i, unsigned char c) { return i >= 0 && i < len && pat[i] == c; };
  auto add_range = [&](DfaCharset* cs, int lo, int hi) {
    for (int x = lo; x <= hi; x++) set_bit(cs, x);
  };
  DfaCharset cs{};
  if (p >= len) dfa_error("Unbalanced [");
  bool negate = pat[p] == '^';
  if (negate) p++;
  const ptrdiff_t first = p;
  for (;;) {
    if (p >= len) dfa_error("Unbalanced [");
    int c = pat[p++];
    if (c == '\\' && (b->syntax & SYN_BACKSLASH_IN_LISTS)) {
      if (p >= len) dfa_error("Unbalanced [");
      set_bit(&cs, pat[p++]);
      continue;
    }
    if (c == ']' && p != first + 1) break;
    if (c == '-' && !at(p - 2, '[') && !(at(p - 3, '[') && at(p - 2, '^')) && !at(p, ']')) {
      if (p >= len) dfa_error("Unbalanced [");
      add_range(&cs, pat[p - 2], pat[p]);
      p++;
    } else if (at(p, '-') && !at(p + 1, ']')) {
      p++;
      if (p >= len) dfa_error("Unbalanced [");
      add_range(&cs, pat[p - 2], pat[p]);
      p++;
    } else if (c == '[' && (b->syntax & SYN_CHAR_CLASSES) && at(p, ':')) {
      const ptrdiff_t name = p + 1;
      ptrdiff_t q = name;
      while (q < len && q - name < 6 && pat[q] != ':' && pat[q] != ']') q++;
      if (at(q, ':') && at(q + 1, ']')) {
        add_class(&cs, reinterpret_cast<const char*>(pat + name), static_cast<size_t>(q - name));
        p = q + 2;
      } else {
        // Not a class: '[' and ':' are members and the name bytes are read again.
        set_bit(&cs, '[');
        set_bit(&cs, ':');
        p = name;
      }
    } else {
      set_bit(&cs, c);
    }
  }
  b->p = pat + p;
  if (negate) {
    for (int i = 0; i < 16; i++) cs.bits[i] = static_cast<uint16_t>(~cs.bits[i]);
    if (b->syntax & SYN_HAT_LISTS_NOT_NEWLINE) clear_bit(&cs, '\n');
  }
  return charset_token(b, &cs);
}

// Reads a decimal bound, saturating above 32767; -1 when no digit is there.
static int32_t read_bound(DfaBuild* b) {
  if (b->p >= b->end || !is_digit(*b->p)) return -1;
  int32_t v = 0;
  while (b->p < b->end && is_digit(*b->p)) {
    v = v * 10 + (*b->p++ - '0');
    if (v > 40000) v = 40000;
  }
  return v;
}

// After the opening brace of an interval: reads {m}, {m,}, {m,n}. Returns false when the
// brace is an ordinary byte (b->p is then put back right after it).
static bool lex_interval(DfaBuild* b) {
  const unsigned char* after_brace = b->p;
  bool bk_braces = !(b->syntax & SYN_NO_BK_BRACES);
  auto malformed = [&](const char* msg) {
    if (bk_braces) dfa_error(msg);
    b->p = after_brace;
    return false;
  };
  if (b->p >= b->end) return malformed("unfinished repeat count");
  int32_t m = read_bound(b);
  int32_t n = m;
  bool unbounded = false;
  if (b->p < b->end && *b->p == ',') {
    b->p++;
    n = read_bound(b);
    if (n < 0) {
      n = 32767;
      unbounded = true;
    }
  }
  if (m < 0 || n > 32767 || m > n) {
    if (b->p >= b->end) return malformed("unfinished repeat count");
    return malformed("malformed repeat count");
  }
  if (bk_braces) {
    if (b->p >= b->end) return malformed("unfinished repeat count");
    if (*b->p != '\\') return malformed("malformed repeat count");
    b->p++;
  }
  if (b->p >= b->end) return malformed("unfinished repeat count");
  if (*b->p != '}') return malformed("malformed repeat count");
  b->p++;
  if (b->laststart && !(b->syntax & SYN_OPS_ANYWHERE)) {
    b->p = after_brace;
    return false;
  }
  b->minrep = m;
  b->maxrep = unbounded ? -1 : n;
  return true;
}

static DfaToken lex_token(DfaBuild* b);

static DfaToken lex(DfaBuild* b) {
  DfaToken t = lex_token(b);
  b->laststart = t == TK_OPEN_GROUP || t == TK_ALTERNATE || is_zero_width(t);
  b->lasttok = t;
  return t;
}

static DfaToken lex_token(DfaBuild* b) {
  const uint32_t syn = b->syntax;
  if (b->p >= b->end) return TK_END;
  int c = *b->p++;
  bool escaped = false;
  if (c == '\\') {
    if (b->p >= b->end) dfa_error("Unfinished \\ escape");
    c = *b->p++;
    escaped = true;
  }
  switch (c) {
    case '^':
      if (escaped) break;
      if ((syn & SYN_ANCHORS_ANYWHERE) || b->lasttok == TK_END || b->lasttok == TK_OPEN_GROUP ||
          b->lasttok == TK_ALTERNATE)
        return TK_LINE_START;
      break;
    case '$': {
      if (escaped) break;
      if ((syn & SYN_ANCHORS_ANYWHERE) || b->p == b->end) return TK_LINE_END;
      const unsigned char* q = b->p;
      size_t left = static_cast<size_t>(b->end - q);
      if (syn & SYN_NO_BK_PARENS) {
        if (q[0] == ')') return TK_LINE_END;
      } else if (left >= 2 && q[0] == '\\' && q[1] == ')') {
        return TK_LINE_END;
      }
      if (syn & SYN_NO_BK_VBAR) {
        if (q[0] == '|') return TK_LINE_END;
      } else if (left >= 2 && q[0] == '\\' && q[1] == '|') {
        return TK_LINE_END;
      }
      if ((syn & SYN_NEWLINE_ALT) && q[0] == '\n') return TK_LINE_END;
      break;
    }
    case '`':
    case '\'':
    case '<':
    case '>':
    case 'b':
    case 'B':
    case 'w':
    case 'W':
      if (!escaped || (syn & SYN_NO_WORD_OPS)) break;
      if (c == '`' || c == '\'') {
        b->d->zero_width |= DFA_ZW_SUBJECT;
        return c == '`' ? TK_LINE_START : TK_LINE_END;
      }
      if (c == '<') return TK_WORD_START;
      if (c == '>') return TK_WORD_END;
      if (c == 'b') return TK_WORD_EDGE;
      if (c == 'B') return TK_NOT_WORD_EDGE;
      {
        DfaCharset cs{};
        for (int x = 0; x < 256; x++)
          if (is_word_byte(x) == (c == 'w')) set_bit(&cs, x);
        return charset_token(b, &cs);
      }
    case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9':
      if (escaped && !(syn & SYN_NO_BK_REFS)) return TK_BACK_REFERENCE;
      break;
    case '(':
      if (escaped == !(syn & SYN_NO_BK_PARENS)) {
        b->parens++;
        return TK_OPEN_GROUP;
      }
      break;
    case ')':
      if (escaped == !(syn & SYN_NO_BK_PARENS)) {
        if (b->parens == 0 && (syn & SYN_UNMATCHED_RPAREN_ORD)) break;
        b->parens--;
        return TK_CLOSE_GROUP;
      }
      break;
    case '*':
      if (escaped) break;
      if (b->laststart && !(syn & SYN_OPS_ANYWHERE)) break;
      return TK_ZERO_OR_MORE;
    case '+':
    case '?':
      if (syn & SYN_LIMITED_OPS) break;
      if (escaped != ((syn & SYN_BK_PLUS_QM) != 0)) break;
      if (b->laststart && !(syn & SYN_OPS_ANYWHERE)) break;
      return c == '+' ? TK_ONE_OR_MORE : TK_OPTIONAL;
    case '|':
      if (syn & SYN_LIMITED_OPS) break;
      if (escaped == !(syn & SYN_NO_BK_VBAR)) return TK_ALTERNATE;
      break;
    case '\n':
      if (!escaped && (syn & SYN_NEWLINE_ALT) && !(syn & SYN_LIMITED_OPS)) return TK_ALTERNATE;
      break;
    case '{':
      if (!(syn & SYN_INTERVALS)) break;
      if (escaped != !(syn & SYN_NO_BK_BRACES)) break;
      if (escaped && b->end - b->start == 2) break;  // the whole pattern is backslash brace
      if (lex_interval(b)) return TK_REPEAT;
      break;
    case '.': {
      if (escaped) break;
      DfaCharset cs{};
      for (int x = 0; x < 256; x++) set_bit(&cs, x);
      if (!(syn & SYN_DOT_NEWLINE)) clear_bit(&cs, '\n');
      if (syn & SYN_DOT_NOT_NUL) clear_bit(&cs, 0);
      return charset_token(b, &cs);
    }
    case '[':
      if (escaped) break;
      return lex_bracket(b);
    default:
      break;
  }
  return c;
}

// ---- Parser (postfix output) ---------------------------------------------------------------

static void add_token(DfaBuild* b, DfaToken t) {
  Dfa* d = b->d;
  if (d->token_count >= DFA_MAX_TOKENS) {
    b->too_big = true;
    return;
  }
  if (d->token_count == d->token_alloc) {
    d->token_alloc = d->token_alloc ? d->token_alloc * 2 : 32;
    d->tokens = static_cast<DfaToken*>(
        xrealloc(d->tokens, sizeof(DfaToken) * d->token_alloc, "dfa_compile", "tokens"));
  }
  d->tokens[d->token_count++] = t;
}

static int operand_count(DfaToken t) {
  if (t == TK_OPTIONAL || t == TK_ZERO_OR_MORE || t == TK_ONE_OR_MORE) return 1;
  if (t == TK_CONCAT || t == TK_ALTERNATE || t == TK_TOP_ALTERNATE) return 2;
  return 0;
}

// Length of the postfix run of the subexpression ending just before token index `end`.
static int32_t subexpression_length(const Dfa* d, int32_t end) {
  int32_t i = end;
  int32_t need = 1;
  while (need > 0) {
    need += operand_count(d->tokens[--i]) - 1;
  }
  return end - i;
}

static void expand_repeat(DfaBuild* b) {
  Dfa* d = b->d;
  int32_t len = subexpression_length(d, d->token_count);
  int32_t start = d->token_count - len;
  int32_t m = b->minrep;
  int32_t n = b->maxrep;
  if (n == 0) {
    d->token_count = start;
    add_token(b, TK_EMPTY);
    return;
  }
  if (b->loose_repeats) {
    add_token(b, TK_ONE_OR_MORE);
    add_token(b, TK_OPTIONAL);
    return;
  }
  int64_t copies = n < 0 ? (m == 0 ? 1 : m) : n;
  if (start + copies * (len + 2) + 2 > DFA_MAX_TOKENS) {
    b->too_big = true;
    return;
  }
  auto* run = static_cast<DfaToken*>(xmalloc(sizeof(DfaToken) * len, "dfa_compile", "repeat"));
  memcpy(run, d->tokens + start, sizeof(DfaToken) * len);
  auto copy = [&]() {
    for (int32_t i = 0; i < len; i++) add_token(b, run[i]);
  };
  // The operand is already in place as the first copy.
  if (n < 0) {
    if (m == 0) {
      add_token(b, TK_ONE_OR_MORE);
      add_token(b, TK_OPTIONAL);
    } else {
      add_token(b, TK_ONE_OR_MORE);
      for (int32_t i = 1; i < m; i++) {
        copy();
        add_token(b, TK_CONCAT);
      }
    }
  } else if (m == 0) {
    add_token(b, TK_OPTIONAL);
    for (int32_t i = 1; i < n; i++) {
      copy();
      add_token(b, TK_OPTIONAL);
      add_token(b, TK_CONCAT);
    }
  } else {
    for (int32_t i = 1; i < m; i++) {
      copy();
      add_token(b, TK_CONCAT);
    }
    for (int32_t i = m; i < n; i++) {
      copy();
      add_token(b, TK_OPTIONAL);
      add_token(b, TK_CONCAT);
    }
  }
  free(run);
}

static void parse_regexp(DfaBuild* b, bool toplevel);

static void parse_atom(DfaBuild* b) {
  DfaToken t = b->tok;
  if (t == TK_OPEN_GROUP) {
    if (++b->d->depth > DFA_MAX_DEPTH) {
      b->too_big = true;
      return;
    }
    b->tok = lex(b);
    parse_regexp(b, false);
    if (b->too_big) return;
    if (b->tok != TK_CLOSE_GROUP) dfa_error("Unbalanced (");
    b->d->depth--;
    b->tok = lex(b);
  } else if ((t >= 0 && t < TK_EMPTY) || t >= TK_CHARSET || t == TK_BACK_REFERENCE ||
             is_zero_width(t)) {
    add_token(b, t);
    b->tok = lex(b);
  } else {
    add_token(b, TK_EMPTY);
  }
}

static bool is_postfix_operator(DfaToken t) {
  return t == TK_OPTIONAL || t == TK_ZERO_OR_MORE || t == TK_ONE_OR_MORE || t == TK_REPEAT;
}

static void parse_closure_operators(DfaBuild* b) {
  while (!b->too_big && is_postfix_operator(b->tok)) {
    if (b->tok == TK_REPEAT)
      expand_repeat(b);
    else
      add_token(b, b->tok);
    b->tok = lex(b);
  }
}

static void parse_closure(DfaBuild* b) {
  DfaToken atom = b->tok;
  parse_atom(b);
  // An operator after an anchor or word operator has nothing to repeat: it applies to the
  // empty string, and the zero-width token stays in force.
  if (is_zero_width(atom) && is_postfix_operator(b->tok)) {
    add_token(b, TK_EMPTY);
    parse_closure_operators(b);
    add_token(b, TK_CONCAT);
    return;
  }
  parse_closure_operators(b);
}

static void parse_branch(DfaBuild* b) {
  parse_closure(b);
  while (!b->too_big && b->tok != TK_CLOSE_GROUP && b->tok != TK_ALTERNATE && b->tok != TK_END) {
    parse_closure(b);
    add_token(b, TK_CONCAT);
  }
}

static void parse_regexp(DfaBuild* b, bool toplevel) {
  parse_branch(b);
  while (!b->too_big && b->tok == TK_ALTERNATE) {
    b->tok = lex(b);
    parse_branch(b);
    add_token(b, toplevel ? TK_TOP_ALTERNATE : TK_ALTERNATE);
  }
}

// ---- Position sets -------------------------------------------------------------------------

static void set_reserve(DfaPositionSet* s, int32_t n, const char* what) {
  if (n <= s->alloc) return;
  int32_t a = s->alloc ? s->alloc : 4;
  while (a < n) a *= 2;
  s->elems = static_cast<DfaPosition*>(xrealloc(s->elems, sizeof(DfaPosition) * a, "dfa", what));
  s->alloc = a;
}

static void set_append(DfaPositionSet* s, int32_t index, uint8_t constraint) {
  set_reserve(s, s->count + 1, "position set");
  s->elems[s->count++] = DfaPosition{index, constraint};
}

static void set_free(DfaPositionSet* s) {
  free(s->elems);
  *s = DfaPositionSet{};
}

// Scratch accumulator: OR of constraints per token index, with the list of touched indices.
struct Accumulator {
  uint8_t* acc;
  int32_t* touched;
  int32_t count;
};

static inline void acc_add(Accumulator* a, int32_t index, uint8_t c) {
  if (a->acc[index] == 0) a->touched[a->count++] = index;
  a->acc[index] = static_cast<uint8_t>(a->acc[index] | c);
}

// Moves the accumulated positions into `out`, sorted by decreasing index, and clears `a`.
static void acc_take(Accumulator* a, DfaPositionSet* out) {
  int32_t* t = a->touched;
  int32_t n = a->count;
  // Insertion sort for small sets, heap sort for large ones (no recursion).
  if (n <= 32) {
    for (int32_t i = 1; i < n; i++) {
      int32_t v = t[i];
      int32_t j = i;
      while (j > 0 && t[j - 1] < v) {
        t[j] = t[j - 1];
        j--;
      }
      t[j] = v;
    }
  } else {
    auto sift = [&](int32_t root, int32_t size) {
      for (;;) {
        int32_t child = 2 * root + 1;
        if (child >= size) return;
        if (child + 1 < size && t[child + 1] < t[child]) child++;
        if (t[root] <= t[child]) return;
        int32_t tmp = t[root];
        t[root] = t[child];
        t[child] = tmp;
        root = child;
      }
    };
    for (int32_t i = n / 2 - 1; i >= 0; i--) sift(i, n);
    for (int32_t end = n - 1; end > 0; end--) {
      int32_t tmp = t[0];
      t[0] = t[end];
      t[end] = tmp;
      sift(0, end);
    }
  }
  out->count = 0;
  set_reserve(out, n, "position set");
  for (int32_t i = 0; i < n; i++) {
    out->elems[i] = DfaPosition{t[i], a->acc[t[i]]};
    a->acc[t[i]] = 0;
  }
  out->count = n;
  a->count = 0;
}

// ---- Analysis ------------------------------------------------------------------------------

struct AnalysisItem {
  bool nullable;
  int32_t first_begin, first_count;  // into the first-position stack
  int32_t last_begin, last_count;    // into the last-position stack
};

struct IndexStack {
  int32_t* v;
  int32_t count;
  int32_t alloc;
};

static void istack_push(IndexStack* s, int32_t x) {
  if (s->count == s->alloc) {
    s->alloc = s->alloc ? s->alloc * 2 : 64;
    s->v = static_cast<int32_t*>(xrealloc(s->v, sizeof(int32_t) * s->alloc, "dfa_compile", "stack"));
  }
  s->v[s->count++] = x;
}

// Follow sets before closure: unsorted index lists, possibly with repeats.
static bool add_follows(Dfa* d, const IndexStack* lasts, int32_t lb, int32_t ln,
                        const IndexStack* firsts, int32_t fb, int32_t fn, int64_t* budget) {
  *budget -= int64_t{ln} * fn;
  if (*budget < 0) return false;
  for (int32_t i = 0; i < ln; i++) {
    DfaPositionSet* f = &d->follows[lasts->v[lb + i]];
    set_reserve(f, f->count + fn, "follow set");
    for (int32_t j = 0; j < fn; j++) f->elems[f->count++] = DfaPosition{firsts->v[fb + j], CONSTRAINT_NONE};
  }
  return true;
}

// Closes `in` over zero-width tokens into the accumulator.
static void close_set(const Dfa* d, const DfaPosition* in, int32_t n, Accumulator* a,
                      uint8_t* zero_acc, IndexStack* work, IndexStack* work_c) {
  work->count = 0;
  work_c->count = 0;
  for (int32_t i = 0; i < n; i++) {
    istack_push(work, in[i].index);
    istack_push(work_c, in[i].constraint);
  }
  IndexStack zero_touched{};
  while (work->count > 0) {
    int32_t idx = work->v[--work->count];
    auto c = static_cast<uint8_t>(work_c->v[--work_c->count]);
    DfaToken t = d->tokens[idx];
    if (!is_zero_width(t)) {
      // A constraint without a newline bit or without a word bit can never hold.
      if ((c & 0x0F) != 0 && (c & 0xF0) != 0) acc_add(a, idx, c);
      continue;
    }
    c = static_cast<uint8_t>(c & token_constraint(t));
    // Expanded again only when reached with a constraint that adds bits (so the walk ends);
    // the whole constraint is passed on, since its newline and word halves go together.
    if ((c & ~zero_acc[idx]) == 0) continue;
    if (zero_acc[idx] == 0) istack_push(&zero_touched, idx);
    zero_acc[idx] = static_cast<uint8_t>(zero_acc[idx] | c);
    const DfaPositionSet* f = &d->follows[idx];
    for (int32_t j = 0; j < f->count; j++) {
      istack_push(work, f->elems[j].index);
      istack_push(work_c, f->elems[j].constraint & c);
    }
  }
  for (int32_t i = 0; i < zero_touched.count; i++) zero_acc[zero_touched.v[i]] = 0;
  free(zero_touched.v);
}

// Builds the follow sets and the initial position set. False when over budget.
static bool analyse(Dfa* d, DfaPositionSet* initial) {
  const int32_t n = d->token_count;
  d->follows = static_cast<DfaPositionSet*>(xmalloc(sizeof(DfaPositionSet) * n, "dfa_compile", "follows"));
  for (int32_t i = 0; i < n; i++) d->follows[i] = DfaPositionSet{};
  auto* items = static_cast<AnalysisItem*>(xmalloc(sizeof(AnalysisItem) * n, "dfa_compile", "analysis"));
  int32_t top = 0;
  IndexStack firsts{}, lasts{};
  int64_t budget = DFA_MAX_FOLLOWS;
  bool ok = true;
  for (int32_t i = 0; i < n && ok; i++) {
    DfaToken t = d->tokens[i];
    switch (t) {
      case TK_EMPTY:
        items[top++] = AnalysisItem{true, firsts.count, 0, lasts.count, 0};
        break;
      case TK_OPTIONAL:
      case TK_ZERO_OR_MORE:
      case TK_ONE_OR_MORE: {
        AnalysisItem* r = &items[top - 1];
        if (t != TK_OPTIONAL)
          ok = add_follows(d, &lasts, r->last_begin, r->last_count, &firsts, r->first_begin,
                           r->first_count, &budget);
        if (t != TK_ONE_OR_MORE) r->nullable = true;
        break;
      }
      case TK_CONCAT: {
        AnalysisItem* l = &items[top - 2];
        AnalysisItem* r = &items[top - 1];
        ok = add_follows(d, &lasts, l->last_begin, l->last_count, &firsts, r->first_begin,
                         r->first_count, &budget);
        AnalysisItem x;
        x.nullable = l->nullable && r->nullable;
        // The two items' positions are adjacent on each stack, the left part below.
        x.first_begin = l->first_begin;
        if (l->nullable) {
          x.first_count = l->first_count + r->first_count;
        } else {
          x.first_count = l->first_count;
          firsts.count = l->first_begin + l->first_count;
        }
        x.last_begin = l->last_begin;
        if (r->nullable) {
          x.last_count = l->last_count + r->last_count;
        } else {
          if (r->last_count > 0)
            memmove(lasts.v + l->last_begin, lasts.v + r->last_begin,
                    sizeof(int32_t) * r->last_count);
          x.last_count = r->last_count;
          lasts.count = l->last_begin + r->last_count;
        }
        top -= 2;
        items[top++] = x;
        break;
      }
      case TK_ALTERNATE:
      case TK_TOP_ALTERNATE: {
        AnalysisItem* l = &items[top - 2];
        AnalysisItem* r = &items[top - 1];
        AnalysisItem x{l->nullable || r->nullable, l->first_begin, l->first_count + r->first_count,
                       l->last_begin, l->last_count + r->last_count};
        top -= 2;
        items[top++] = x;
        break;
      }
      default:  // a leaf
        items[top++] = AnalysisItem{t == TK_BACK_REFERENCE, firsts.count, 1, lasts.count, 1};
        istack_push(&firsts, i);
        istack_push(&lasts, i);
        break;
    }
  }
  if (ok) {
    ZELK_DASSERT(top == 1);
    Accumulator a{static_cast<uint8_t*>(xmalloc(n, "dfa_compile", "closure")),
                  static_cast<int32_t*>(xmalloc(sizeof(int32_t) * n, "dfa_compile", "closure")), 0};
    memset(a.acc, 0, static_cast<uint32_t>(n));
    auto* zero_acc = static_cast<uint8_t*>(xmalloc(n, "dfa_compile", "closure"));
    memset(zero_acc, 0, static_cast<uint32_t>(n));
    IndexStack work{}, work_c{};
    // Deduplicate the raw follow lists first (constraints are all "none" here).
    for (int32_t i = 0; i < n; i++) {
      DfaPositionSet* f = &d->follows[i];
      for (int32_t j = 0; j < f->count; j++) acc_add(&a, f->elems[j].index, f->elems[j].constraint);
      acc_take(&a, f);
    }
    // Close over zero-width tokens. Zero-width follow sets are read while closing others,
    // so the closed sets are built aside and installed afterwards.
    auto* closed = static_cast<DfaPositionSet*>(xmalloc(sizeof(DfaPositionSet) * n, "dfa_compile", "follows"));
    for (int32_t i = 0; i < n; i++) {
      closed[i] = DfaPositionSet{};
      if (d->follows[i].count == 0 || is_zero_width(d->tokens[i])) continue;
      close_set(d, d->follows[i].elems, d->follows[i].count, &a, zero_acc, &work, &work_c);
      acc_take(&a, &closed[i]);
    }
    DfaPositionSet first{};
    const AnalysisItem* whole = &items[0];
    for (int32_t j = 0; j < whole->first_count; j++)
      set_append(&first, firsts.v[whole->first_begin + j], CONSTRAINT_NONE);
    close_set(d, first.elems, first.count, &a, zero_acc, &work, &work_c);
    acc_take(&a, initial);
    set_free(&first);
    for (int32_t i = 0; i < n; i++) {
      set_free(&d->follows[i]);
      d->follows[i] = closed[i];
    }
    free(closed);
    free(a.acc);
    free(a.touched);
    free(zero_acc);
    free(work.v);
    free(work_c.v);
  }
  free(items);
  free(firsts.v);
  free(lasts.v);
  return ok;
}

// ---- States --------------------------------------------------------------------------------

static uint32_t set_hash(const DfaPositionSet* s) {
  uint32_t h = 0;
  for (int32_t i = 0; i < s->count; i++)
    h ^= static_cast<uint32_t>(s->elems[i].index) + s->elems[i].constraint;
  return h;
}

// The XOR hash above takes few distinct values for sets of small indices; the lookup table
// uses this one.
static uint32_t set_mix(const DfaPositionSet* s, bool nl, bool word) {
  uint32_t h = 2166136261u ^ (nl ? 0x9e3779b9u : 0) ^ (word ? 0x7f4a7c15u : 0);
  for (int32_t i = 0; i < s->count; i++) {
    h = (h ^ static_cast<uint32_t>(s->elems[i].index)) * 16777619u;
    h = (h ^ s->elems[i].constraint) * 16777619u;
  }
  return h ^ (h >> 15);
}

static bool state_equals(const DfaState* st, uint32_t hash, uint32_t mix,
                         const DfaPositionSet* s, bool nl, bool word) {
  if (st->mix != mix || st->hash != hash || st->elems.count != s->count || st->after_newline != nl ||
      st->after_word != word)
    return false;
  for (int32_t i = 0; i < s->count; i++)
    if (st->elems.elems[i].index != s->elems[i].index ||
        st->elems.elems[i].constraint != s->elems[i].constraint)
      return false;
  return true;
}

static void grow_state_arrays(Dfa* d) {
  int32_t old = d->state_alloc;
  int32_t a = old ? old * 2 : 16;
  d->states = static_cast<DfaState*>(xrealloc(d->states, sizeof(DfaState) * a, "dfa", "states"));
  d->accept_trans = static_cast<int32_t**>(
      xrealloc(d->accept_trans, sizeof(int32_t*) * a, "dfa", "transitions"));
  d->state_slot = static_cast<int32_t*>(xrealloc(d->state_slot, sizeof(int32_t) * a, "dfa", "transitions"));
  d->success = static_cast<uint8_t*>(xrealloc(d->success, a, "dfa", "transitions"));
  d->newline_next = static_cast<int32_t*>(xrealloc(d->newline_next, sizeof(int32_t) * a, "dfa", "transitions"));
  d->state_alloc = a;
  d->table_alloc = a;
}

static void rehash_states(Dfa* d, int32_t size) {
  free(d->state_hash);
  d->state_hash = static_cast<int32_t*>(xmalloc(sizeof(int32_t) * size, "dfa", "state hash"));
  d->state_hash_size = size;
  for (int32_t i = 0; i < size; i++) d->state_hash[i] = -1;
  for (int32_t n = 0; n < d->state_count; n++) {
    uint32_t k = d->states[n].mix & (size - 1);
    while (d->state_hash[k] >= 0) k = (k + 1) & (size - 1);
    d->state_hash[k] = n;
  }
}

// Finds or adds the state of positions `s` entered by a byte of context `cx`. The context
// flags are kept only when some position depends on them, so that states differing only in
// an irrelevant context are one.
static int32_t add_state(Dfa* d, const DfaPositionSet* s, uint8_t cx) {
  bool nl = false, word = false;
  if (cx & (CX_NEWLINE | CX_WORD)) {
    for (int32_t i = 0; i < s->count; i++) {
      uint8_t c = s->elems[i].constraint;
      if (depends_on_newline(c)) nl = true;
      if (depends_on_word(c)) word = true;
    }
    nl = nl && (cx & CX_NEWLINE);
    word = word && (cx & CX_WORD);
  }
  uint32_t hash = set_hash(s);
  uint32_t mix = set_mix(s, nl, word);
  if (d->state_count * 2 >= d->state_hash_size)
    rehash_states(d, d->state_hash_size ? d->state_hash_size * 2 : 64);
  uint32_t mask = static_cast<uint32_t>(d->state_hash_size - 1);
  uint32_t k = mix & mask;
  while (d->state_hash[k] >= 0) {
    int32_t n = d->state_hash[k];
    if (state_equals(&d->states[n], hash, mix, s, nl, word)) return n;
    k = (k + 1) & mask;
  }
  if (d->state_count == d->state_alloc) grow_state_arrays(d);
  int32_t n = d->state_count++;
  d->state_hash[k] = n;
  DfaState* st = &d->states[n];
  *st = DfaState{};
  st->hash = hash;
  st->mix = mix;
  set_reserve(&st->elems, s->count, "state");
  if (s->count > 0) memcpy(st->elems.elems, s->elems, sizeof(DfaPosition) * s->count);
  st->elems.count = s->count;
  d->state_positions += s->count;
  st->after_newline = nl;
  st->after_word = word;
  st->waits_for_newline = d->searching && !nl && s->count > 0;
  for (int32_t i = 0; i < s->count && st->waits_for_newline; i++)
    st->waits_for_newline = needs_newline_before(s->elems[i].constraint);
  uint8_t prev = nl ? CX_NEWLINE : word ? CX_WORD : CX_OTHER;
  uint8_t success = 0;
  for (int32_t i = 0; i < s->count; i++) {
    DfaToken t = d->tokens[s->elems[i].index];
    uint8_t c = s->elems[i].constraint;
    if (t == TK_BACK_REFERENCE) {
      st->has_backref = true;
      st->accept_constraint = CONSTRAINT_NONE;
      success = CX_NEWLINE | CX_WORD | CX_OTHER;
    } else if (t < 0) {
      if (st->first_end == 0) st->first_end = t;
      uint8_t ok = 0;
      for (uint8_t cur : {CX_NEWLINE, CX_WORD, CX_OTHER})
        if (constraint_succeeds(c, prev, cur)) ok = static_cast<uint8_t>(ok | cur);
      if (ok) {
        success = static_cast<uint8_t>(success | ok);
        st->accept_constraint = static_cast<uint8_t>(st->accept_constraint | c);
      }
    }
  }
  d->state_slot[n] = -1;
  d->accept_trans[n] = nullptr;
  d->success[n] = success;
  d->newline_next[n] = -1;
  return n;
}

static void free_tables(Dfa* d) {
  for (int32_t i = 0; i < d->state_count; i++) {
    free(d->accept_trans[i]);
    d->accept_trans[i] = nullptr;
    d->state_slot[i] = -1;
  }
  d->slot_count = 0;
  d->tables_built = 0;
}

// Discards every table; when the state list has grown past its limit, also every state but
// the initial one and `keep`. Returns the number `keep` now has.
static int32_t flush_cache(Dfa* d, int32_t keep) {
  free_tables(d);
  if (d->state_count <= DFA_STATE_LIMIT && d->state_positions <= DFA_POSITION_LIMIT) return keep;
  DfaState kept = d->states[keep];
  for (int32_t i = 1; i < d->state_count; i++)
    if (i != keep) set_free(&d->states[i].elems);
  d->state_count = 1;
  d->state_positions = d->states[0].elems.count;
  rehash_states(d, d->state_hash_size);
  if (keep == 0) return 0;
  uint8_t cx = kept.after_newline ? CX_NEWLINE : kept.after_word ? CX_WORD : CX_OTHER;
  int32_t n = add_state(d, &kept.elems, cx);
  set_free(&kept.elems);
  return n;
}

// A set of bytes as four 64-bit words.
struct ByteGroup {
  uint64_t w[4];
};

static ByteGroup to_group(const DfaCharset* cs) {
  ByteGroup g{};
  for (int i = 0; i < 16; i++) g.w[i >> 2] |= uint64_t{cs->bits[i]} << (16 * (i & 3));
  return g;
}

static int groups_of_newline(const ByteGroup* groups, int n) {
  for (int g = 0; g < n; g++)
    if (groups[g].w[0] & (uint64_t{1} << '\n')) return g;
  ZELK_CANT_HAPPEN();
}

static int group_first(const ByteGroup* g) {
  for (int w = 0; w < 4; w++)
    if (g->w[w] != 0) return w * 64 + __builtin_ctzll(g->w[w]);
  ZELK_CANT_HAPPEN();
}

// Builds the transition table of state `s` (possibly after a flush that renumbers it).
// Returns the state's number.
static int32_t build_table(Dfa* d, int32_t s) {
  if (d->tables_built >= DFA_TABLE_LIMIT || d->state_positions > DFA_POSITION_LIMIT)
    s = flush_cache(d, s);
  const int32_t ntok = d->token_count;
  if (d->scratch_alloc < ntok) {
    free(d->rt_scratch);
    free(d->rt_marks);
    d->rt_scratch = static_cast<int32_t*>(xmalloc(sizeof(int32_t) * ntok, "dfa", "scratch"));
    d->rt_marks = static_cast<uint8_t*>(xmalloc(ntok, "dfa", "scratch"));
    memset(d->rt_marks, 0, static_cast<uint32_t>(ntok));
    d->scratch_alloc = ntok;
  }
  const DfaState* st = &d->states[s];
  uint8_t prev = st->after_newline ? CX_NEWLINE : st->after_word ? CX_WORD : CX_OTHER;

  // Positions that consume a byte, with the byte set each may take in this context.
  int32_t npos = st->elems.count;
  auto* sets = static_cast<DfaCharset*>(xmalloc(sizeof(DfaCharset) * (npos ? npos : 1), "dfa", "scratch"));
  auto* which = static_cast<int32_t*>(xmalloc(sizeof(int32_t) * (npos ? npos : 1), "dfa", "scratch"));
  int32_t k = 0;
  for (int32_t i = 0; i < npos; i++) {
    const DfaPosition& pos = st->elems.elems[i];
    DfaToken t = d->tokens[pos.index];
    if (!is_byte_leaf(t)) continue;
    DfaCharset cs{};
    if (t < 256)
      set_bit(&cs, t);
    else
      cs = d->charsets[t - TK_CHARSET];
    if (pos.constraint != CONSTRAINT_NONE) {
      bool ok_nl = constraint_succeeds(pos.constraint, prev, CX_NEWLINE);
      bool ok_word = constraint_succeeds(pos.constraint, prev, CX_WORD);
      bool ok_other = constraint_succeeds(pos.constraint, prev, CX_OTHER);
      for (int c = 0; c < 256; c++) {
        uint8_t cx = context_of.v[c];
        bool ok = cx == CX_NEWLINE ? ok_nl : cx == CX_WORD ? ok_word : ok_other;
        if (!ok) clear_bit(&cs, c);
      }
    }
    sets[k] = cs;
    which[k] = pos.index;
    k++;
  }

  // Partition the bytes so that every byte of a group is taken by the same positions and
  // has the same context. Groups are 256-bit sets; each position's set splits every group it
  // cuts. Positions with a set already applied change nothing and are skipped.
  ByteGroup groups[256];
  int ngroups = 0;
  {
    ByteGroup by_class[3] = {};
    for (int c = 0; c < 256; c++) {
      uint8_t cx = context_of.v[c];
      ByteGroup& g = by_class[cx == CX_NEWLINE ? 0 : cx == CX_WORD ? 1 : 2];
      g.w[c >> 6] |= uint64_t{1} << (c & 63);
    }
    for (const ByteGroup& g : by_class) groups[ngroups++] = g;
  }
  for (int32_t i = 0; i < k; i++) {
    bool seen = false;
    for (int32_t j = 0; j < i && j < 64 && !seen; j++)
      seen = memcmp(&sets[j], &sets[i], sizeof sets[i]) == 0;
    if (seen) continue;
    ByteGroup m = to_group(&sets[i]);
    int n = ngroups;
    for (int g = 0; g < n; g++) {
      ByteGroup in{}, out{};
      bool any_in = false, any_out = false;
      for (int w = 0; w < 4; w++) {
        in.w[w] = groups[g].w[w] & m.w[w];
        out.w[w] = groups[g].w[w] & ~m.w[w];
        any_in |= in.w[w] != 0;
        any_out |= out.w[w] != 0;
      }
      if (any_in && any_out) {
        groups[g] = in;
        groups[ngroups++] = out;
      }
    }
  }

  // The next state of each group: the union of the follow sets of its positions, plus the
  // initial positions when searching.
  int32_t target[256];
  Accumulator a{d->rt_marks, d->rt_scratch, 0};
  DfaPositionSet next{};
  const DfaPositionSet initial = d->states[0].elems;
  for (int g = 0; g < ngroups; g++) {
    int rep = group_first(&groups[g]);
    for (int32_t i = 0; i < k; i++) {
      if (!test_bit(&sets[i], rep)) continue;
      const DfaPositionSet* f = &d->follows[which[i]];
      for (int32_t j = 0; j < f->count; j++) acc_add(&a, f->elems[j].index, f->elems[j].constraint);
    }
    if (d->searching)
      for (int32_t j = 0; j < initial.count; j++)
        acc_add(&a, initial.elems[j].index, initial.elems[j].constraint);
    acc_take(&a, &next);
    // Without searching, no position left is dead (a searching scan restarts instead).
    target[g] = !d->searching && next.count == 0 ? -1 : add_state(d, &next, context_of.v[rep]);
  }
  set_free(&next);
  free(sets);
  free(which);

  d->newline_next[s] = target[groups_of_newline(groups, ngroups)];
  if (d->success[s]) {
    auto* table = static_cast<int32_t*>(xmalloc(sizeof(int32_t) * 256, "dfa", "transition table"));
    for (int g = 0; g < ngroups; g++)
      for (int w = 0; w < 4; w++)
        for (uint64_t bits = groups[g].w[w]; bits != 0; bits &= bits - 1)
          table[w * 64 + __builtin_ctzll(bits)] = target[g];
    table[static_cast<unsigned char>('\n')] = -1;
    d->accept_trans[s] = table;
  } else {
    if (d->slot_count == d->pool_rows) {
      d->pool_rows = d->pool_rows ? d->pool_rows * 2 : 4;
      d->pool = static_cast<int32_t*>(
          xrealloc(d->pool, sizeof(int32_t) * 256 * d->pool_rows, "dfa", "transition table"));
      d->slot_state = static_cast<int32_t*>(
          xrealloc(d->slot_state, sizeof(int32_t) * d->pool_rows, "dfa", "transition table"));
    }
    int32_t slot = d->slot_count++;
    d->slot_state[slot] = s;
    d->state_slot[s] = slot;
    int32_t* row = d->pool + slot * 256;
    for (int g = 0; g < ngroups; g++) {
      // Entries into state 0 leave the fast loop while it has a skip filter, and entries
      // into a state that waits for a newline, which the scan then looks for directly.
      int32_t t = target[g];
      int32_t code = t >= 0 && d->state_slot[t] >= 0 && (t != 0 || d->skip_pairs == 0) &&
                             !d->states[t].waits_for_newline
                         ? d->state_slot[t] * 256
                         : -(t + 2);
      for (int w = 0; w < 4; w++)
        for (uint64_t bits = groups[g].w[w]; bits != 0; bits &= bits - 1)
          row[w * 64 + __builtin_ctzll(bits)] = code;
    }
    row[static_cast<unsigned char>('\n')] = -1;
  }
  d->tables_built++;
  return s;
}

// ---- What the pattern holds ---------------------------------------------------------------

// The byte strings when the postfix tokens are exactly S1 S2 ALT S3 ALT ... END CAT, each
// S a byte followed by any number of (byte CAT).
static void note_literal_alternation(Dfa* d) {
  const int32_t n = d->token_count;
  if (d->pattern_count != 1 || n < 5 || d->tokens[n - 2] != TK_END || d->tokens[n - 1] != TK_CONCAT)
    return;
  auto is_byte = [](DfaToken t) { return t >= 0 && t < 256; };
  auto* bytes = static_cast<unsigned char*>(xmalloc(static_cast<size_t>(n), "dfa_compile", "literals"));
  int32_t count = 0, used = 0, i = 0;
  const int32_t stop = n - 2;
  while (i < stop) {
    if (count == DFA_MAX_ALTS || !is_byte(d->tokens[i])) {
      free(bytes);
      return;
    }
    d->alt_start[count++] = used;
    bytes[used++] = static_cast<unsigned char>(d->tokens[i++]);
    while (i + 1 < stop && is_byte(d->tokens[i]) && d->tokens[i + 1] == TK_CONCAT) {
      bytes[used++] = static_cast<unsigned char>(d->tokens[i]);
      i += 2;
    }
    if (count > 1) {
      if (i == stop || (d->tokens[i] != TK_ALTERNATE && d->tokens[i] != TK_TOP_ALTERNATE)) {
        free(bytes);
        return;
      }
      i++;
    }
  }
  if (count < 2) {
    free(bytes);
    return;
  }
  d->alt_start[count] = used;
  d->alt_count = count;
  d->alt_bytes = bytes;
}

// Zero-width kinds, back-references, and the literal when the postfix tokens are exactly
// b1 [b2 CAT ...] END CAT.
static void note_pattern_shape(Dfa* d) {
  for (int32_t i = 0; i < d->token_count; i++) {
    DfaToken t = d->tokens[i];
    if (t == TK_LINE_START || t == TK_LINE_END) d->zero_width |= DFA_ZW_LINE;
    if (t == TK_WORD_START || t == TK_WORD_END) d->zero_width |= DFA_ZW_WORD;
    if (t == TK_WORD_EDGE || t == TK_NOT_WORD_EDGE) d->zero_width |= DFA_ZW_WORD_EDGE;
    if (t == TK_BACK_REFERENCE) d->has_backref = true;
  }
  note_literal_alternation(d);
  const int32_t n = d->token_count;
  d->single_set = -1;
  if (d->pattern_count == 1 && n == 3 && d->tokens[0] >= TK_CHARSET && d->tokens[1] == TK_END &&
      d->tokens[2] == TK_CONCAT)
    d->single_set = d->tokens[0] - TK_CHARSET;
  if (d->pattern_count == 1 && n == 4 && is_byte_leaf(d->tokens[0]) &&
      d->tokens[1] == TK_ONE_OR_MORE && d->tokens[2] == TK_END && d->tokens[3] == TK_CONCAT) {
    d->repeated = true;
    if (d->tokens[0] < 256)
      set_bit(&d->repeated_bytes, d->tokens[0]);
    else
      d->repeated_bytes = d->charsets[d->tokens[0] - TK_CHARSET];
  }
  if (d->pattern_count != 1 || n < 3 || n % 2 == 0) return;
  const int32_t len = (n - 1) / 2;
  auto is_byte = [](DfaToken t) { return t >= 0 && t < 256; };
  if (!is_byte(d->tokens[0]) || d->tokens[n - 2] != TK_END || d->tokens[n - 1] != TK_CONCAT)
    return;
  for (int32_t i = 1; i < len; i++)
    if (!is_byte(d->tokens[2 * i - 1]) || d->tokens[2 * i] != TK_CONCAT) return;
  d->literal = static_cast<unsigned char*>(xmalloc(static_cast<size_t>(len), "dfa_compile", "literal"));
  d->literal[0] = static_cast<unsigned char>(d->tokens[0]);
  for (int32_t i = 1; i < len; i++) d->literal[i] = static_cast<unsigned char>(d->tokens[2 * i - 1]);
  d->literal_len = len;
}

// required_byte: over the postfix tokens, each subexpression gets a set of bytes such that
// each of its matches holds one of them, or none (it may match without any given byte):
// a leaf its bytes; a concatenation the smaller set of its two parts; an alternation the
// union; x+ the set of x; x* x? and zero-width tokens none.
static void note_required_byte(Dfa* d) {
  d->required_byte = -1;
  struct Need {
    ByteGroup bytes;
    int count;  // 0: none
  };
  auto* stack = static_cast<Need*>(xmalloc(sizeof(Need) * (d->token_count + 1), "dfa_compile", "need"));
  int32_t top = 0;
  bool ok = d->pattern_count == 1;
  for (int32_t i = 0; i < d->token_count && ok; i++) {
    const DfaToken t = d->tokens[i];
    if (is_byte_leaf(t)) {
      ByteGroup g{};
      if (t < 256)
        g.w[t >> 6] = uint64_t{1} << (t & 63);
      else
        g = to_group(&d->charsets[t - TK_CHARSET]);
      int n = 0;
      for (uint64_t w : g.w) n += __builtin_popcountll(w);
      stack[top++] = Need{g, n};
    } else if (t < 0 || t == TK_EMPTY || t == TK_BACK_REFERENCE || is_zero_width(t)) {
      stack[top++] = Need{{}, 0};
    } else if (t == TK_ZERO_OR_MORE || t == TK_OPTIONAL) {
      ok = top >= 1;
      if (ok) stack[top - 1].count = 0;
    } else if (t == TK_ONE_OR_MORE) {
      ok = top >= 1;
    } else if (t == TK_CONCAT || t == TK_ALTERNATE || t == TK_TOP_ALTERNATE) {
      ok = top >= 2;
      if (!ok) break;
      Need y = stack[--top];
      Need& x = stack[top - 1];
      if (t == TK_CONCAT) {
        if (x.count == 0 || (y.count > 0 && y.count < x.count)) x = y;
      } else if (x.count == 0 || y.count == 0) {
        x.count = 0;
      } else {
        x.count = 0;
        for (int w = 0; w < 4; w++) {
          x.bytes.w[w] |= y.bytes.w[w];
          x.count += __builtin_popcountll(x.bytes.w[w]);
        }
      }
    } else {
      ok = false;
    }
  }
  if (ok && top == 1 && stack[0].count == 1)
    for (int w = 0; w < 4; w++)
      if (stack[0].bytes.w[w]) d->required_byte = w * 64 + __builtin_ctzll(stack[0].bytes.w[w]);
  free(stack);
}

static ByteGroup leaf_bytes(const Dfa* d, DfaToken t) {
  ByteGroup g{};
  if (t < 256) {
    g.w[t >> 6] = uint64_t{1} << (t & 63);
    return g;
  }
  return to_group(&d->charsets[t - TK_CHARSET]);
}

static int group_count_bits(const ByteGroup& g) {
  int n = 0;
  for (uint64_t w : g.w) n += __builtin_popcountll(w);
  return n;
}

static bool group_has(const ByteGroup& g, int c) { return (g.w[c >> 6] >> (c & 63)) & 1; }

// The skip filter of state 0, for an initial set I of unconstrained byte positions (state 0
// then has no context variants). The state after byte b from a state S is follow(S taking b)
// + I, its context kept only where a position depends on it. Reading b1 from state 0 gives
// T = follow(I taking b1) + I; reading b2 from T gives the state that state 0 gives on b2
// unless some position of T outside I takes b2 (constraints only narrow what a position
// takes). So b1 starts a candidate only with those b2 (with any b2 when T holds an end or a
// back-reference position), and bytes b1 whose T adds nothing to I start none.
using SkipScan = const unsigned char* (*)(const Dfa*, const unsigned char*, const unsigned char*);
static SkipScan skip_scan_for(int pairs, bool any);

static void build_skip_filter(Dfa* d) {
  d->skip_pairs = 0;
  if (!d->searching || d->state_count < 1) return;
  const DfaPositionSet& init = d->states[0].elems;
  auto* in_init = static_cast<uint8_t*>(xmalloc(static_cast<size_t>(d->token_count), "dfa_compile", "skip"));
  memset(in_init, 0, static_cast<size_t>(d->token_count));
  ByteGroup firsts{};
  bool usable = true;
  for (int32_t i = 0; i < init.count && usable; i++) {
    DfaToken t = d->tokens[init.elems[i].index];
    in_init[init.elems[i].index] = 1;
    // An accepting or back-reference position: every position starts a match. A constraint:
    // state 0 has variants by context.
    if (!is_byte_leaf(t) || init.elems[i].constraint != CONSTRAINT_NONE) {
      usable = false;
      break;
    }
    ByteGroup g = leaf_bytes(d, t);
    for (int w = 0; w < 4; w++) firsts.w[w] |= g.w[w];
  }
  if (usable && group_count_bits(firsts) > DFA_SKIP_PAIRS) usable = false;
  int pairs = 0;
  for (int b1 = 0; b1 < 256 && usable; b1++) {
    if (!group_has(firsts, b1)) continue;
    ByteGroup seconds{};
    bool any = false;
    for (int32_t i = 0; i < init.count; i++) {
      const DfaPosition& q = init.elems[i];
      if (!group_has(leaf_bytes(d, d->tokens[q.index]), b1)) continue;
      const DfaPositionSet& f = d->follows[q.index];
      for (int32_t j = 0; j < f.count; j++) {
        int32_t x = f.elems[j].index;
        if (in_init[x]) continue;
        DfaToken t = d->tokens[x];
        if (!is_byte_leaf(t)) {
          any = true;
          continue;
        }
        ByteGroup g = leaf_bytes(d, t);
        for (int w = 0; w < 4; w++) seconds.w[w] |= g.w[w];
      }
    }
    int n = group_count_bits(seconds);
    if (!any && n == 0) continue;
    if (any || n > DFA_SKIP_PAIRS) {
      any = true;
      n = 1;
    }
    if (pairs + n > DFA_SKIP_PAIRS) {
      usable = false;
      break;
    }
    for (int b2 = 0; b2 < 256 && n > 0; b2++) {
      if (!any && !group_has(seconds, b2)) continue;
      d->skip_first[pairs] = static_cast<uint8_t>(b1);
      d->skip_second[pairs] = static_cast<uint8_t>(any ? 0 : b2);
      d->skip_any[pairs] = any;
      pairs++;
      n--;
    }
  }
  free(in_init);
  if (usable && pairs > 0) {
    d->skip_pairs = pairs;
    bool any = false;
    for (int k = 0; k < pairs; k++) {
      any = any || d->skip_any[k];
      memset(d->skip_vectors[0][k], d->skip_first[k], 16);
      memset(d->skip_vectors[1][k], d->skip_second[k], 16);
      memset(d->skip_vectors[2][k], d->skip_any[k] ? 0xFF : 0, 16);
    }
    d->skip_scan = skip_scan_for(pairs, any);
  }
}

// The first position c in [p, e) where byte c and byte c + 1 make one of the filter's pairs,
// or null. Reads bytes up to *e (the sentinel).
template <int N, bool ANY>
static const unsigned char* skip_scan_n(const Dfa* d, const unsigned char* p,
                                        const unsigned char* e) {
#if defined(__SSE2__)
  auto vec = [d](int row, int k) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(d->skip_vectors[row][k]));
  };
  auto block = [&](const unsigned char* q) {
    __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 1));
    __m128i m = _mm_setzero_si128();
    for (int k = 0; k < N; k++) {
      __m128i second = _mm_cmpeq_epi8(v1, vec(1, k));
      if (ANY) second = _mm_or_si128(second, vec(2, k));
      m = _mm_or_si128(m, _mm_and_si128(_mm_cmpeq_epi8(v0, vec(0, k)), second));
    }
    return static_cast<unsigned>(_mm_movemask_epi8(m));
  };
  if (e - p >= 16) {
    // Blocks of 16 start positions; the last one is moved back to end at e and overlaps
    // positions already found to start nothing. Up to 32 positions (a typical record) take
    // the first and the last block without a loop.
    if (e - p <= 32) {
      unsigned first = block(p), last = block(e - 16);
      if (first) return p + __builtin_ctz(first);
      return last ? e - 16 + __builtin_ctz(last) : nullptr;
    }
    for (const unsigned char* q = p;; q += 16) {
      if (q > e - 16) q = e - 16;
      if (unsigned m = block(q)) return q + __builtin_ctz(m);
      if (q == e - 16) return nullptr;
    }
  }
  alignas(16) unsigned char buf[32] = {};
  const size_t n = static_cast<size_t>(e - p);
  memcpy(buf, p, n + 1);
  unsigned m = block(buf) & ((1u << n) - 1);
  return m ? p + __builtin_ctz(m) : nullptr;
#else
  for (; p < e; p++)
    for (int k = 0; k < N; k++)
      if (p[0] == d->skip_first[k] && (d->skip_any[k] || p[1] == d->skip_second[k])) return p;
  return nullptr;
#endif
}

// The scan for `pairs` pairs, `any` when some first byte stands alone.
static SkipScan skip_scan_for(int pairs, bool any) {
  static_assert(DFA_SKIP_PAIRS == 4);
  switch (pairs * 2 + any) {
    case 2: return &skip_scan_n<1, false>;
    case 3: return &skip_scan_n<1, true>;
    case 4: return &skip_scan_n<2, false>;
    case 5: return &skip_scan_n<2, true>;
    case 6: return &skip_scan_n<3, false>;
    case 7: return &skip_scan_n<3, true>;
    case 8: return &skip_scan_n<4, false>;
    case 9: return &skip_scan_n<4, true>;
  }
  ZELK_CANT_HAPPEN();
}

// ---- Interface -----------------------------------------------------------------------------

bool dfa_compile(const char* s, size_t len, Dfa* d, bool searching, bool loose_repeats) {
  if (!dfa_syntax_given) dfa_error("No syntax specified");
  *d = Dfa{};
  d->searching = searching;
  DfaBuild b{};
  b.d = d;
  b.start = reinterpret_cast<const unsigned char*>(s);
  b.p = b.start;
  b.end = b.start + len;
  b.syntax = dfa_syntax_bits;
  b.loose_repeats = loose_repeats;
  b.lasttok = TK_END;
  b.laststart = true;
  b.tok = lex(&b);
  parse_regexp(&b, true);
  if (!b.too_big && b.tok != TK_END) dfa_error("Unbalanced )");
  free(b.cs_hash);
  if (!b.too_big) {
    add_token(&b, TK_END - d->pattern_count);
    add_token(&b, TK_CONCAT);
    if (d->pattern_count > 0) add_token(&b, TK_TOP_ALTERNATE);
    d->pattern_count++;
  }
  for (int32_t i = 0; i < d->token_count; i++) {
    DfaToken t = d->tokens[i];
    if (t < 0 || is_byte_leaf(t) || t == TK_BACK_REFERENCE || is_zero_width(t)) d->leaf_count++;
  }
  DfaPositionSet initial{};
  if (b.too_big || !analyse(d, &initial)) {
    set_free(&initial);
    dfa_free(d);
    return false;
  }
  // State 0: the initial positions, marked as following a newline when they depend on it.
  add_state(d, &initial, CX_NEWLINE);
  set_free(&initial);
  note_pattern_shape(d);
  note_required_byte(d);
  build_skip_filter(d);
  // With a filter, most scans end before the automaton runs; its first table is built here.
  if (d->skip_pairs > 0) build_table(d, 0);
  return true;
}

// Whether a match the automaton accepts at p, in a scan that began at `first`, needs the
// matcher: a back-reference, or \` or \' read as a line anchor next to a newline of the
// subject (one before p, or the byte at p when it is not the end).
static bool accepted_needs_matcher(const Dfa* d, int32_t s, const unsigned char* first,
                                   const unsigned char* p, const unsigned char* e) {
  if (d->states[s].has_backref) return true;
  if (!(d->zero_width & DFA_ZW_SUBJECT)) return false;
  const unsigned char* stop = p < e ? p + 1 : e;
  return memchr(first, '\n', static_cast<size_t>(stop - first)) != nullptr;
}

// The scan of dfa_execute from state 0 at p (with a skip filter, p is a candidate).
[[gnu::noinline]] static const char* run_automaton(Dfa* d, const unsigned char* p,
                                                   const unsigned char* e, bool allow_newline,
                                                   long* count, bool* backref) {
  const unsigned char* const first = p;
  int32_t s = 0;
  int32_t prev = 0;
  const bool skip = d->skip_pairs > 0 && count == nullptr;
  bool at_candidate = skip;  // dfa_execute scanned to the first candidate
  for (;;) {
    if (s == 0 && skip) {
      if (d->state_slot[0] < 0) build_table(d, 0);
      if (!at_candidate) {
        p = d->skip_scan(d, p, e);
        if (p == nullptr) return nullptr;
      }
      at_candidate = false;
    }
    if (s >= 0 && d->state_slot[s] >= 0) {
      // Fast loop: one look-up per byte until a row entry leads out.
      int32_t* pool = d->pool;
      int32_t off = d->state_slot[s] * 256;
      int32_t nx;
      for (;;) {
        nx = pool[off + *p++];
        if (nx < 0) break;
        off = nx;
        nx = pool[off + *p++];
        if (nx < 0) break;
        off = nx;
      }
      prev = d->slot_state[off / 256];
      s = -nx - 2;
      if (s > 0 && d->state_slot[s] >= 0) {
        if (d->states[s].waits_for_newline) {
          // Nothing changes before the next newline; the sentinel at e is one, after which
          // nothing matches.
          p = static_cast<const unsigned char*>(memchr(p, '\n', static_cast<size_t>(e - p) + 1));
          if (p == e) return nullptr;
        } else {
          // The next state got its row after this entry was made: link them.
          pool[off + p[-1]] = d->state_slot[s] * 256;
        }
        continue;
      }
      if (s == 0 && d->state_slot[0] >= 0) {
        // Left on purpose: state 0 has a skip filter.
        continue;
      }
    }
    if (s >= 0) {
      if (d->accept_trans[s] != nullptr && p <= e) {
        if (d->success[s] & context_of.v[*p]) {
          *backref = accepted_needs_matcher(d, s, first, p, e);
          return reinterpret_cast<const char*>(p);
        }
        prev = s;
        s = d->accept_trans[s][*p++];
        continue;
      }
      if (d->state_slot[s] < 0 && d->accept_trans[s] == nullptr) {
        s = build_table(d, s);
        continue;
      }
    }
    if (p > e) return nullptr;
    if (s >= 0) ZELK_CANT_HAPPEN();
    // Dead: in a searching automaton only a newline leads here.
    if (p[-1] == '\n') {
      if (count != nullptr) ++*count;
      s = allow_newline ? d->newline_next[prev] : 0;
    } else {
      s = 0;
    }
  }
}

const char* dfa_execute(Dfa* d, const char* begin, const char* end, bool allow_newline,
                        long* count, bool* backref) {
  // The caller lent the byte at `end` for the sentinel.
  *const_cast<char*>(end) = '\n';
  *backref = false;
  auto p = reinterpret_cast<const unsigned char*>(begin);
  auto e = reinterpret_cast<const unsigned char*>(end);
  if (d->skip_pairs > 0 && count == nullptr) {
    // Most subjects hold no candidate at all: answered without entering the automaton.
    p = d->skip_scan(d, p, e);
    if (p == nullptr) return nullptr;
  }
  return run_automaton(d, p, e, allow_newline, count, backref);
}

const char* dfa_execute_from_candidate(Dfa* d, const char* candidate, const char* end,
                                       bool* backref) {
  *const_cast<char*>(end) = '\n';
  *backref = false;
  return run_automaton(d, reinterpret_cast<const unsigned char*>(candidate),
                       reinterpret_cast<const unsigned char*>(end), true, nullptr, backref);
}

const char* dfa_longest_at(Dfa* d, const char* begin, const char* end) {
  auto p = reinterpret_cast<const unsigned char*>(begin);
  auto e = reinterpret_cast<const unsigned char*>(end);
  const char* longest = nullptr;
  int32_t s = 0;
  for (;;) {
    if (d->state_slot[s] < 0 && d->accept_trans[s] == nullptr) s = build_table(d, s);
    if (d->accept_trans[s] == nullptr) {
      // A state with a row accepts nowhere: follow rows while their entries lead to rows.
      int32_t* pool = d->pool;
      int32_t off = d->state_slot[s] * 256;
      int32_t x = 0;
      while (p < e && (x = pool[off + *p]) >= 0) {
        off = x;
        p++;
      }
      s = d->slot_state[off / 256];
      if (p == e) return longest;
      // A newline, or a next state without a row (accepting, not built yet, or dead).
      if (*p == '\n') {
        s = d->newline_next[s];
      } else {
        s = -x - 2;
        // The next state got its row after this entry was made: link them.
        if (s >= 0 && d->state_slot[s] >= 0) pool[off + *p] = d->state_slot[s] * 256;
      }
      p++;
    } else {
      const uint8_t next_cx = p < e ? context_of.v[*p] : CX_NEWLINE;
      if (d->success[s] & next_cx) longest = reinterpret_cast<const char*>(p);
      if (p == e) return longest;
      const unsigned char c = *p++;
      s = c == '\n' ? d->newline_next[s] : d->accept_trans[s][c];
    }
    if (s < 0) return longest;
  }
}

void dfa_free(Dfa* d) {
  if (d->accept_trans != nullptr) free_tables(d);
  free(d->accept_trans);
  free(d->state_slot);
  free(d->pool);
  free(d->slot_state);
  for (int32_t i = 0; i < d->state_count; i++) set_free(&d->states[i].elems);
  if (d->follows != nullptr)
    for (int32_t i = 0; i < d->token_count; i++) set_free(&d->follows[i]);
  free(d->follows);
  free(d->states);
  free(d->charsets);
  free(d->tokens);
  free(d->success);
  free(d->newline_next);
  free(d->state_hash);
  free(d->rt_scratch);
  free(d->rt_marks);
  free(d->literal);
  free(d->alt_bytes);
  *d = Dfa{};
}

// A growing text for the dumps.
struct DumpText {
  char* text;
  size_t len;
  size_t cap;
};

[[gnu::format(printf, 2, 3)]] static void dump_add(DumpText* t, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  int n = vsnprintf(nullptr, 0, format, ap);
  va_end(ap);
  if (n < 0) ZELK_CANT_HAPPEN();
  while (t->len + static_cast<size_t>(n) + 1 > t->cap) {
    t->cap = t->cap ? t->cap * 2 : 64;
    t->text = static_cast<char*>(xrealloc(t->text, t->cap, "dfa_dump", "text"));
  }
  va_start(ap, format);
  vsnprintf(t->text + t->len, t->cap - t->len, format, ap);
  va_end(ap);
  t->len += static_cast<size_t>(n);
}

char* dfa_dump_states(const Dfa* d) {
  DumpText t{};
  dump_add(&t, "%s", "");
  for (int32_t n = 0; n < d->state_count; n++) {
    const DfaState* st = &d->states[n];
    dump_add(&t, "%d%s%s", n, st->after_newline ? " nl" : "", st->after_word ? " word" : "");
    if (d->success[n]) dump_add(&t, " accept=%d", d->success[n]);
    if (st->has_backref) dump_add(&t, " backref");
    dump_add(&t, ":");
    for (int32_t i = 0; i < st->elems.count; i++)
      dump_add(&t, " %d/%02x", st->elems.elems[i].index, st->elems.elems[i].constraint);
    dump_add(&t, "\n");
  }
  return t.text;
}

char* dfa_dump_tokens(const Dfa* d) {
  size_t cap = 64;
  size_t len = 0;
  auto* out = static_cast<char*>(xmalloc(cap, "dfa_dump_tokens", "text"));
  out[0] = '\0';
  for (int32_t i = 0; i < d->token_count; i++) {
    char word[32];
    DfaToken t = d->tokens[i];
    static const char* const names[] = {
        "EMPTY",     "BACKREF", "LINE_START", "LINE_END", "WORD_START", "WORD_END",
        "WORD_EDGE", "NOT_WORD_EDGE", "OPT", "STAR", "PLUS", "REPEAT", "CAT", "ALT", "TOPALT",
        "OPEN",      "CLOSE"};
    static_assert(sizeof names / sizeof names[0] == TK_CHARSET - TK_EMPTY);
    if (t < 0)
      snprintf(word, sizeof word, "END%d", -1 - t);
    else if (t < 256)
      snprintf(word, sizeof word, (t > 32 && t < 127) ? "%c" : "\\x%02x", t);
    else if (t < TK_CHARSET)
      snprintf(word, sizeof word, "%s", names[t - TK_EMPTY]);
    else
      snprintf(word, sizeof word, "SET%d", t - TK_CHARSET);
    size_t w = strlen(word);
    while (len + w + 2 > cap) {
      cap *= 2;
      out = static_cast<char*>(xrealloc(out, cap, "dfa_dump_tokens", "text"));
    }
    if (len > 0) out[len++] = ' ';
    memcpy(out + len, word, w + 1);
    len += w;
  }
  return out;
}

}  // namespace zelk
