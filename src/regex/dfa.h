// DFA pre-matcher: answers "does this pattern match anywhere in this text?" in one pass.
// A position automaton over the pattern's leaves; states and their transition tables are
// built lazily, only for what a subject actually reaches, and the table cache is flushed in
// bulk after DFA_TABLE_LIMIT tables. It cannot report match starts nor decide
// back-references; for those it says so and the caller runs the backtracking matcher.
// Newlines in the subject are line boundaries for ^, $ and the word operators.
#ifndef ZELK_REGEX_DFA_H_
#define ZELK_REGEX_DFA_H_

#include <cstddef>
#include <cstdint>

namespace zelk {

// Tokens. Bytes are 0-255; end of pattern k is TK_END - k (negative); a charset n is
// TK_CHARSET + n.
using DfaToken = int32_t;
inline constexpr DfaToken TK_END = -1;
inline constexpr DfaToken TK_EMPTY = 256;
inline constexpr DfaToken TK_BACK_REFERENCE = 257;
inline constexpr DfaToken TK_LINE_START = 258;
inline constexpr DfaToken TK_LINE_END = 259;
inline constexpr DfaToken TK_WORD_START = 260;
inline constexpr DfaToken TK_WORD_END = 261;
inline constexpr DfaToken TK_WORD_EDGE = 262;
inline constexpr DfaToken TK_NOT_WORD_EDGE = 263;
inline constexpr DfaToken TK_OPTIONAL = 264;
inline constexpr DfaToken TK_ZERO_OR_MORE = 265;
inline constexpr DfaToken TK_ONE_OR_MORE = 266;
inline constexpr DfaToken TK_REPEAT = 267;
inline constexpr DfaToken TK_CONCAT = 268;
inline constexpr DfaToken TK_ALTERNATE = 269;
inline constexpr DfaToken TK_TOP_ALTERNATE = 270;
inline constexpr DfaToken TK_OPEN_GROUP = 271;
inline constexpr DfaToken TK_CLOSE_GROUP = 272;
inline constexpr DfaToken TK_CHARSET = 273;

// Context classes of a byte.
inline constexpr uint8_t CX_OTHER = 1;
inline constexpr uint8_t CX_WORD = 2;
inline constexpr uint8_t CX_NEWLINE = 4;

// Constraints: bits 4-7 concern newlines, bits 0-3 word bytes; within a group the bit number
// is (previous byte is one ? 2 : 0) + (current byte is one ? 1 : 0). A constraint succeeds
// in a context when its newline bit and its word bit for that context are both set.
inline constexpr uint8_t CONSTRAINT_NONE = 0xFF;
inline constexpr uint8_t CONSTRAINT_LINE_START = 0xCF;
inline constexpr uint8_t CONSTRAINT_LINE_END = 0xAF;
inline constexpr uint8_t CONSTRAINT_WORD_START = 0xF2;
inline constexpr uint8_t CONSTRAINT_WORD_END = 0xF4;
inline constexpr uint8_t CONSTRAINT_WORD_EDGE = 0xF6;
inline constexpr uint8_t CONSTRAINT_NOT_WORD_EDGE = 0xF9;

// Number of transition tables built before the whole cache is discarded.
inline constexpr int DFA_TABLE_LIMIT = 1024;

// Zero-width tokens a pattern holds (Dfa::zero_width).
inline constexpr uint8_t DFA_ZW_LINE = 1;        // ^ $ \` \'
inline constexpr uint8_t DFA_ZW_WORD = 2;        // \< \>
inline constexpr uint8_t DFA_ZW_WORD_EDGE = 4;   // \b \B
// \` \' : read as ^ and $, so across a newline the answer needs the matcher.
inline constexpr uint8_t DFA_ZW_SUBJECT = 8;

// Most byte strings of an alternation the search front compares directly (Dfa::alt_bytes).
inline constexpr int DFA_MAX_ALTS = 8;

// Most byte pairs the skip filter of the initial state tests.
inline constexpr int DFA_SKIP_PAIRS = 4;

// A 256-bit byte set.
struct DfaCharset {
  uint16_t bits[16];
};

struct DfaPosition {
  int32_t index;       // token index in postfix order
  uint8_t constraint;  // contexts in which the position may be used
};

// Positions sorted by decreasing index, each index at most once.
struct DfaPositionSet {
  DfaPosition* elems;
  int32_t count;
  int32_t alloc;
};

struct DfaState {
  uint32_t hash;          // XOR over the positions of index + constraint
  uint32_t mix;           // order-dependent hash of the positions, for the lookup table
  DfaPositionSet elems;
  bool after_newline;     // entered on a newline (kept only when a position depends on it)
  bool after_word;        // entered on a word byte (likewise)
  bool has_backref;       // holds a back-reference position: undecidable, accepts at once
  // Searching, not after a newline, and every position needs one before it (^ at the start
  // of every alternative): only a newline leads anywhere else.
  bool waits_for_newline;
  uint8_t accept_constraint;  // OR of the constraints of the accepting positions that succeed
  DfaToken first_end;     // first end token among its positions, or 0
};

struct Dfa {
  DfaCharset* charsets;
  int32_t charset_count;
  int32_t charset_alloc;
  DfaToken* tokens;  // postfix order
  int32_t token_count;
  int32_t token_alloc;
  int32_t depth;       // current parser depth
  int32_t leaf_count;  // positions
  int32_t pattern_count;
  DfaState* states;
  int32_t state_count;
  int32_t state_alloc;
  int64_t state_positions;  // positions held by all states together
  DfaPositionSet* follows;  // one per token
  bool searching;

  // Transition-table cache. An ordinary table is a row of `pool` (a slot); its entries are
  // either slot * 256 of the next state's row, or -(state + 2) for a next state without a row
  // (dead -1, not built yet, or accepting), which leaves the fast loop. Accepting states keep
  // state numbers in `accept_trans`.
  int32_t table_alloc;     // entries allocated in the per-state arrays below
  int32_t tables_built;    // since the last flush (ordinary and accepting)
  int32_t* pool;           // rows of 256 entries
  int32_t pool_rows;       // rows allocated
  int32_t slot_count;      // rows in use
  int32_t* slot_state;     // per row: its state
  int32_t* state_slot;     // per state: its row, or -1
  int32_t** accept_trans;  // per accepting state: 256 next states, or null
  uint8_t* success;        // per state: next-byte classes in which it accepts
  int32_t* newline_next;   // per state: the state after a newline (valid with a table)

  // Lookup of states by hash (open addressing over state numbers, -1 empty).
  int32_t* state_hash;
  int32_t state_hash_size;
  int32_t* rt_scratch;  // working storage for table building
  uint8_t* rt_marks;
  int32_t scratch_alloc;

  // What the pattern holds, found by dfa_compile.
  uint8_t zero_width;      // DFA_ZW_* bits
  bool has_backref;
  unsigned char* literal;  // the pattern is exactly this byte string (literal_len >= 1), or null
  int32_t literal_len;
  // The pattern is exactly one character set (charsets[single_set]), or -1.
  int32_t single_set;
  // A byte every match holds (the one of the smallest set that every match holds a byte
  // of, when that set is one byte), or -1.
  int32_t required_byte;
  // The pattern is exactly one byte or character set followed by +, its bytes in
  // `repeated_bytes` (then repeated is set).
  bool repeated;
  DfaCharset repeated_bytes;
  // The pattern is an alternation of 2 to DFA_MAX_ALTS byte strings (each at least one
  // byte): string k is alt_bytes[alt_start[k], alt_start[k + 1]). alt_count is 0 otherwise.
  unsigned char* alt_bytes;
  int32_t alt_count;
  int32_t alt_start[DFA_MAX_ALTS + 1];

  // Skip filter of the initial state, for patterns whose initial positions are
  // unconstrained bytes. A match can start only at a byte `skip_first[k]` followed by
  // `skip_second[k]` (any byte when `skip_any[k]`); from state 0, the automaton passes every
  // other position in a state that behaves as state 0 (a newline restart is state 0 too). So
  // from state 0 the scan jumps to the next such pair. `skip_pairs` is 0 without a filter;
  // scans that count newlines do not use it.
  int32_t skip_pairs;
  // The scan for this filter: the first candidate position in [p, e), or null.
  const unsigned char* (*skip_scan)(const Dfa* d, const unsigned char* p, const unsigned char* e);
  uint8_t skip_first[DFA_SKIP_PAIRS];
  uint8_t skip_second[DFA_SKIP_PAIRS];
  bool skip_any[DFA_SKIP_PAIRS];
  // The same, each byte repeated 16 times (any: all ones or zeros), for the vector scan.
  alignas(16) uint8_t skip_vectors[3][DFA_SKIP_PAIRS][16];
};

// Records the syntax bits (SYN_*) the lexer reads. Compiling before this is fatal
// "No syntax specified".
void dfa_set_syntax(uint32_t bits);

// Initialises `d`, parses the pattern (escapes already translated) and analyses it.
// `searching` lets a match start anywhere. Returns false when the pattern is too large for
// the automaton (its expansion would exceed the DFA's size budget); `d` then holds nothing
// and the caller must use the backtracking matcher. Syntax errors are fatal with the
// message alone ("Unbalanced [", ...). With `loose_repeats` every interval {m,n} is read
// as * : the automaton then accepts a superset of the pattern's matches, and its "no"
// still stands.
bool dfa_compile(const char* s, size_t len, Dfa* d, bool searching, bool loose_repeats = false);

// Scans [begin, end) and returns the position just after the last byte of the first match
// recognised (the one that ends leftmost), or null for no match. Writes a newline at *end:
// the caller saves and restores that byte. Newlines end lines for ^ and $; unless
// `allow_newline`, a match cannot span one. `count` (may be null) receives the number of
// newlines passed. `*backref` is set when the answer needs the backtracking matcher: for a
// back-reference, and for \` or \' once the scan met a newline before the match ended (or
// the match ends before one), since those hold only at the ends of the subject.
const char* dfa_execute(Dfa* d, const char* begin, const char* end, bool allow_newline,
                        long* count, bool* backref);

// dfa_execute (newlines allowed, none counted) for a DFA with a skip filter, given the first
// candidate that d->skip_scan found in [begin, end): the scan starts there, as it would.
const char* dfa_execute_from_candidate(Dfa* d, const char* candidate, const char* end,
                                       bool* backref);

// For a DFA compiled with `searching` false: the end of the longest match that starts at
// `begin` and ends by `end`, or null. Reads only [begin, end); the end counts as a line end.
// Position-independent patterns only: the scan starts in the context of a line start.
const char* dfa_longest_at(Dfa* d, const char* begin, const char* end);

// Releases every table, set and state of `d` (not `d` itself).
void dfa_free(Dfa* d);

// Human-readable dump of the postfix tokens ("a b CAT END0 CAT"): bytes as themselves (or
// \xNN), charsets as SETn, operators and zero-width tokens by name. For tests. Returns an
// xmalloc'ed NUL-terminated text; the caller frees it.
char* dfa_dump_tokens(const Dfa* d);

// Dump of the states built so far, one line each: "N[ nl][ word][ accept=BITS][ backref]:"
// followed by its positions as "index/constraint" (constraint in hex). For tests; the caller
// frees the xmalloc'ed text.
char* dfa_dump_states(const Dfa* d);

}  // namespace zelk

#endif  // ZELK_REGEX_DFA_H_
