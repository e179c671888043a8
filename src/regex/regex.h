// The backtracking regex engine: a compiler from pattern text to a byte-code program and a
// matcher that runs it with an explicit failure stack. The accepted syntax is steered by a
// word of SYN_* bits. Offsets everywhere are signed 32-bit subject positions.
#ifndef ZELK_REGEX_REGEX_H_
#define ZELK_REGEX_REGEX_H_

#include <cstddef>
#include <cstdint>

namespace zelk {

// Syntax bits.
inline constexpr uint32_t SYN_BACKSLASH_IN_LISTS = 0x00001;     // \ in [...] quotes next byte
inline constexpr uint32_t SYN_BK_PLUS_QM = 0x00002;             // \+ \? operators, + ? plain
inline constexpr uint32_t SYN_CHAR_CLASSES = 0x00004;           // [:name:] in lists
inline constexpr uint32_t SYN_ANCHORS_ANYWHERE = 0x00008;       // ^ $ anchors everywhere
inline constexpr uint32_t SYN_OPS_ANYWHERE = 0x00010;           // leading * ignored
inline constexpr uint32_t SYN_CONTEXT_INVALID_OPS = 0x00020;    // leading * an error
inline constexpr uint32_t SYN_DOT_NEWLINE = 0x00040;            // . matches newline
inline constexpr uint32_t SYN_DOT_NOT_NUL = 0x00080;            // . does not match NUL
inline constexpr uint32_t SYN_HAT_LISTS_NOT_NEWLINE = 0x00100;  // [^...] excludes newline
inline constexpr uint32_t SYN_INTERVALS = 0x00200;              // {m,n}
inline constexpr uint32_t SYN_LIMITED_OPS = 0x00400;            // no + ? |
inline constexpr uint32_t SYN_NEWLINE_ALT = 0x00800;            // newline separates alternatives
inline constexpr uint32_t SYN_NO_BK_BRACES = 0x01000;           // { } rather than \{ \}
inline constexpr uint32_t SYN_NO_BK_PARENS = 0x02000;           // ( ) rather than \( \)
inline constexpr uint32_t SYN_NO_BK_REFS = 0x04000;             // \1 is a plain digit
inline constexpr uint32_t SYN_NO_BK_VBAR = 0x08000;             // | rather than \|
inline constexpr uint32_t SYN_NO_EMPTY_RANGES = 0x10000;        // [z-a] an error
inline constexpr uint32_t SYN_UNMATCHED_RPAREN_ORD = 0x20000;   // lone ) is ordinary
inline constexpr uint32_t SYN_NO_WORD_OPS = 0x40000;            // \w \< ... are plain letters
inline constexpr uint32_t SYN_STOP_AT_FIRST = 0x80000;          // first success, not longest

// The three syntax sets of the language.
inline constexpr uint32_t SYNTAX_DEFAULT =
    SYN_BACKSLASH_IN_LISTS | SYN_CHAR_CLASSES | SYN_ANCHORS_ANYWHERE | SYN_OPS_ANYWHERE |
    SYN_DOT_NEWLINE | SYN_NO_BK_BRACES | SYN_NO_BK_PARENS | SYN_NO_BK_VBAR |
    SYN_NO_EMPTY_RANGES | SYN_UNMATCHED_RPAREN_ORD;
inline constexpr uint32_t SYNTAX_TRADITIONAL =
    SYN_BACKSLASH_IN_LISTS | SYN_DOT_NEWLINE | SYN_DOT_NOT_NUL | SYN_NO_BK_PARENS |
    SYN_NO_BK_REFS | SYN_NO_BK_VBAR | SYN_NO_EMPTY_RANGES | SYN_UNMATCHED_RPAREN_ORD |
    SYN_NO_WORD_OPS;
inline constexpr uint32_t SYNTAX_POSIX =
    SYN_BACKSLASH_IN_LISTS | SYN_CHAR_CLASSES | SYN_ANCHORS_ANYWHERE | SYN_OPS_ANYWHERE |
    SYN_DOT_NEWLINE | SYN_DOT_NOT_NUL | SYN_INTERVALS | SYN_NO_BK_BRACES | SYN_NO_BK_PARENS |
    SYN_NO_BK_VBAR | SYN_NO_EMPTY_RANGES | SYN_UNMATCHED_RPAREN_ORD | SYN_NO_WORD_OPS;
static_assert(SYNTAX_DEFAULT == 0x3B05D);
static_assert(SYNTAX_TRADITIONAL == 0x7E0C1);
static_assert(SYNTAX_POSIX == 0x7B2DD);

// Opcodes. Each instruction is the opcode byte and its operands. An offset is a signed 16-bit
// number, low byte first, counted from the byte after it (opcode position + 3); counts and
// values are 16-bit, low byte first. The name table in regcomp.cc follows this order.
enum RxOpcode : uint8_t {
  OP_NOP = 0,               // nothing (two of these overwrite a spent counter)
  OP_ACCEPT = 1,            // succeed now (SYN_STOP_AT_FIRST)
  OP_LITERAL = 2,           // count n (1..255), n bytes
  OP_ANY_BYTE = 3,          // .
  OP_SET = 4,               // map length L (0..32), L bitmap bytes
  OP_NOT_SET = 5,           // as OP_SET, complemented
  OP_GROUP_OPEN = 6,        // group number, number of groups nested inside
  OP_GROUP_CLOSE = 7,       // group number, number of groups nested inside
  OP_BACKREF = 8,           // group number
  OP_LINE_START = 9,        // ^
  OP_LINE_END = 10,         // $
  OP_TEXT_START = 11,       // \`
  OP_TEXT_END = 12,         // \'
  OP_GOTO = 13,             // offset
  OP_GOTO_PAST_ALT = 14,    // offset; ends an alternative
  OP_BRANCH = 15,           // offset; failure point (target, position)
  OP_BRANCH_KEEP_POS = 16,  // offset; failure point (target, no position)
  OP_POP_GOTO = 17,         // offset; drop newest failure point, jump
  OP_LOOP_BACK = 18,        // offset; rewrites itself to OP_POP_GOTO or OP_GOTO on first use
  OP_SKIP_FIRST = 19,       // offset; push placeholder, jump (first pass of +)
  OP_PUSH_PLACEHOLDER = 20, // push placeholder failure point
  OP_COUNTED_BRANCH = 21,   // offset, count
  OP_COUNTED_GOTO = 22,     // offset, count
  OP_SET_COUNTER = 23,      // offset, value: store value into the count at the target
  OP_WORD_BYTE = 24,        // \w
  OP_NOT_WORD_BYTE = 25,    // \W
  OP_WORD_START = 26,       // \<
  OP_WORD_END = 27,         // \>
  OP_WORD_EDGE = 28,        // engine-level \b
  OP_NOT_WORD_EDGE = 29,    // \B
  OP_COUNT = 30,
};

// Compile error codes; rx_error_message(code) gives the message text.
enum RxError : int {
  RX_SUCCESS = 0,
  RX_NO_MATCH = 1,
  RX_BAD_PATTERN = 2,
  RX_BAD_COLLATION = 3,
  RX_BAD_CLASS = 4,        // "Invalid character class name"
  RX_TRAILING_ESCAPE = 5,  // "Trailing backslash"
  RX_BAD_BACKREF = 6,      // "Invalid back reference"
  RX_UNMATCHED_BRACKET = 7,
  RX_UNMATCHED_PAREN = 8,
  RX_UNMATCHED_BRACE = 9,
  RX_BAD_INTERVAL = 10,
  RX_BAD_RANGE = 11,
  RX_NO_MEMORY = 12,
  RX_BAD_REPEAT = 13,
  RX_PREMATURE_END = 14,
  RX_TOO_BIG = 15,
  RX_UNMATCHED_RPAREN = 16,
  RX_ERROR_COUNT = 17,
};

// The message for an error code 0..16 (null for any other code).
const char* rx_error_message(int code);

// A compiled pattern. `code` and `fastmap` are owned by whoever owns the pattern (the search
// front frees them); the matcher rewrites counters and loop-backs inside `code` while it runs,
// so one pattern serves one match at a time.
struct RxPattern {
  unsigned char* code;
  uint32_t code_capacity;
  uint32_t code_used;
  uint32_t syntax_bits;
  char* fastmap;                     // 256 entries supplied by the owner, or null
  const unsigned char* fold_table;   // applied to pattern and subject bytes, or null
  uint32_t group_count;
  uint8_t can_match_empty : 1;       // set by rx_build_fastmap
  uint8_t spans_state : 2;           // RX_SPANS_*
  uint8_t fastmap_valid : 1;
  uint8_t no_spans : 1;
  uint8_t not_at_text_start : 1;     // position 0 is not a line start
  uint8_t not_at_text_end : 1;       // the subject end is not a line end
  uint8_t anchor_at_newlines : 1;    // ^ $ also match next to embedded newlines
};

inline constexpr uint8_t RX_SPANS_UNALLOCATED = 0;
inline constexpr uint8_t RX_SPANS_REALLOCATE = 1;
inline constexpr uint8_t RX_SPANS_FIXED = 2;

// Match spans: entry 0 the whole match, entry i group i; -1 in both marks a group that did not
// take part. The arrays are xmalloc'd by the matcher (spans_state 0 or 1) and freed by the owner.
struct RxSpans {
  uint32_t count;
  int32_t* starts;
  int32_t* ends;
};

// Sets the process-wide syntax word used by rx_compile_pattern (and, through SYN_NO_WORD_OPS,
// by every compilation); returns the previous word.
uint32_t rx_set_syntax(uint32_t bits);

// Compiles with the process-wide syntax word. Marks the spans unallocated, clears no_spans and
// sets anchor_at_newlines first. Returns null on success, else the error message.
const char* rx_compile_pattern(const char* text, size_t len, RxPattern* pat);

// Compiles `text` into `pat` with `syntax`. The caller sets pat->fold_table first; pat->code
// may hold a buffer from an earlier use (pat must otherwise be zeroed). Returns an RxError.
int rx_compile(const char* text, size_t len, uint32_t syntax, RxPattern* pat);

// Builds the first-byte map into pat->fastmap (which must exist) and sets can_match_empty.
// Returns 0, or -2 when its working stack would exceed its limit.
int rx_build_fastmap(RxPattern* pat);

// Tries start positions start, start+1, ... start+range (downwards for a negative range) in
// text[0, size). Returns the position where a match starts, -1 for no match, -2 for an internal
// failure (failure-stack limit, backtracking budget or memory). `spans` may be null.
// After some work a search remembers the branch states it visited (outside intervals, without
// back-references) for all its start positions; such a search then has no budget and gives
// -2 only when its memory limits are reached.
int rx_search(RxPattern* pat, const char* text, int size, int start, int range, RxSpans* spans);

// Matches at `position` in text[0, size). Returns the length of the longest match its
// backtracking reaches, -1 for no match, -2 for an internal failure. `spans` may be null.
// The work per match is bounded: a match that would backtrack exponentially is pruned by the
// memo of visited branch states where it applies, and gives -2 where it does not.
int rx_match(RxPattern* pat, const char* text, int size, int position, RxSpans* spans);

// Frees the program buffer and clears the pattern's code fields (the fastmap is the owner's).
void rx_free_code(RxPattern* pat);

// A listing of the program, one instruction per line as "OFFSET: name operands": literals in
// quotes, sets as "LEN [members]", jump targets as "->OFFSET", counts as "#N", counter writes
// as "@OFFSET =VALUE" naming the instruction whose count is written. Returns an xmalloc'd NUL-terminated text; the caller frees it.
char* rx_dump_code(const RxPattern* pat);

}  // namespace zelk

#endif  // ZELK_REGEX_REGEX_H_
