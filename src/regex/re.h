// Search front for awk regular expressions: turns awk regexp text into engine text,
// compiles it with the backtracking engine and (when allowed) the DFA, and offers one search
// that asks the DFA first and runs the engine only when positions are needed or the DFA
// cannot decide. Owns the run's syntax choice, the dynamic-regexp cache and case folding.
#ifndef ZELK_REGEX_RE_H_
#define ZELK_REGEX_RE_H_

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "regex/dfa.h"
#include "regex/regex.h"
#include "values/node.h"
#include "values/run_state.h"

namespace zelk {

// Case folding under IGNORECASE: ASCII and Latin-1 capitals to their small letters.
extern const unsigned char case_fold_table[256];

// A compiled awk regexp. `pat` is compiled with anchor_at_newlines off, so ^ and $ match only
// at the ends of the subject; `dfa_machine` holds a DFA only while `use_dfa` is set (never
// under case folding).
struct Regexp {
  RxPattern pat;
  RxSpans match_spans;  // allocated by the matcher on the first positional search
  Dfa dfa_machine;
  uint32_t use_dfa;
  // The awk text holds ^ or $: the DFA takes newlines for line ends, the engine not.
  bool anchored;
  // Both line and word anchors: where they are alternatives before one position, the DFA
  // joins their conditions into one that holds in more places; its "no" stands, its "yes"
  // goes to the engine.
  bool dfa_overmatches;
  // The pattern is a plain byte string without groups (dfa_machine.literal): searches find
  // it directly, with the spans the engine would give.
  bool literal;
  // The pattern is one character set (dfa_machine.single_set) without groups: a positional
  // search finds the first byte in it, with the spans the engine would give.
  bool single_set;
  // The pattern is one byte or set followed by + without groups: a positional search finds
  // the first byte in it and the run of such bytes from there.
  bool set_run;
  // A byte every match holds, looked for before the DFA runs where it has no skip filter and
  // no line anchor (which ends its scans early); -1 for none. When most of the first
  // subjects hold it, the look is given up (required_looks, required_found count them).
  int required_byte;
  uint32_t required_looks;
  uint32_t required_found;
  // A test from the start of the subject is the DFA's scan alone (staged_search): no skip
  // filter, required byte or word operator takes part.
  bool plain_test;
  // literal, single_set or set_run: regexp_match_span scans for the match itself.
  bool direct;
  // single_set or set_run: the bytes of the set. set_byte: the only byte of the set or of a
  // one-byte literal, or -1.
  DfaCharset set_bytes;
  int set_byte;
  // \< \> \y \B: the DFA's word context leaves out the underscore, so a subject holding
  // one goes to the engine.
  bool word_ops;
  // The DFA has a skip filter and decides the searches it is asked (no word operators).
  bool quick_filter;
  // No groups, zero-width tokens nor back-references: `anchored_dfa` finds the match span
  // (leftmost start, longest end) as the engine would, so the engine never runs.
  bool spans_by_dfa;
  // The translated text the engine compiled, kept for `anchored_dfa`.
  char* engine_text;
  size_t engine_len;
  // A non-searching DFA, built on the first positional search with `spans_by_dfa`, or when
  // the engine first gives up on a search: it then finds the match span (leftmost start,
  // longest end) where it can decide it alone.
  Dfa* anchored_dfa;
  // Claims on a dynamic regexp by the cache of dynamic regexps and the nodes that use it; it
  // is freed when the last is given up. 0 for every other Regexp, which has one owner.
  uint32_t holders;
  // Where the pattern is too large for the DFA: the searching DFA of the pattern with its
  // intervals read as *, when it has no zero-width tokens and no back-references. Its "no"
  // answers a search before the engine runs.
  Dfa* loose_dfa;
};

// Chooses the syntax set from the mode flags (POSIX, else traditional, else default; plus
// intervals under --re-interval) and hands it to the engine and the DFA. Patterns compiled
// earlier keep their syntax.
void regexp_syntax_setup();

// Compiles awk regexp text (escapes not yet translated). `ignorecase` folds case (and then
// no DFA is built); `want_dfa` builds the DFA. A syntax error is fatal "%s: /%s/" with the
// compiler's message and the text. The Regexp lives until regexp_free.
Regexp* make_regexp(const char* s, size_t len, bool ignorecase, bool want_dfa);

// The first occurrence of lit[0, n) (n >= 1) in s[0, len), or null. A vector scan for the
// first and last bytes; reads nothing outside the two spans.
const char* find_bytes(const char* s, size_t len, const char* lit, size_t n);

// regexp_search for every case but the skip filter's scan from the start of the subject.
long regexp_search_general(Regexp* rp, const char* text, size_t start, size_t len,
                           bool need_positions);
// regexp_match_span for a `direct` pattern: the match start as an offset from text and *end,
// without the spans; -1 for no match.
long direct_find(const Regexp* rp, const char* text, size_t start, size_t len, size_t* end);
// regexp_search with positions for a `direct` pattern.
long direct_search(Regexp* rp, const char* text, size_t start, size_t len);
// The DFA's answer over [from, text + start + len), then the engine where positions are
// wanted or the DFA cannot decide. `from` is text + start, the byte before it, or a candidate
// of the skip filter after it.
long staged_search(Regexp* rp, const char* text, size_t start, size_t len, bool need_positions,
                   const char* from);
// regexp_search once the skip filter found its first candidate in text[start, start + len).
long search_from_candidate(Regexp* rp, const char* text, size_t start, size_t len,
                           bool need_positions, const char* candidate);

// Searches text[start, start + len) for the pattern; text[start + len] must be writable (it
// is saved and restored). Returns -1 for no match; else the offset of the match start from
// `text`, whose spans the accessors below then give -- except that when `need_positions` is
// false and the DFA alone could answer, the result is 1 and the spans are not filled.
// Where the matcher gives up, a non-searching DFA gives the span with the groups unset; where
// no DFA can decide (case folding, back-references, zero-width tokens) that is fatal.
inline long regexp_search(Regexp* rp, const char* text, size_t start, size_t len,
                          bool need_positions) {
  if (need_positions) {
    if (rp->direct) return direct_search(rp, text, start, len);
  } else if (rp->quick_filter && start == 0) {
    // Most subjects hold no candidate of the skip filter: nothing matches, and neither the
    // automaton nor the engine runs.
    Dfa* d = &rp->dfa_machine;
    auto p = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* c = d->skip_scan(d, p, p + len);
    if (c == nullptr) return -1;
    return search_from_candidate(rp, text, 0, len, false, reinterpret_cast<const char*>(c));
  } else if (rp->plain_test && start == 0) {
    return staged_search(rp, text, 0, len, false, text);
  }
  return regexp_search_general(rp, text, start, len, need_positions);
}

// direct_find for a pattern whose every match is the one byte set_byte.
inline long find_set_byte(const Regexp* rp, const char* text, size_t start, size_t len,
                          size_t* end) {
  const void* m = memchr(text + start, rp->set_byte, len);
  if (m == nullptr) return -1;
  long pos = static_cast<const char*>(m) - text;
  *end = static_cast<size_t>(pos) + 1;
  return pos;
}

// regexp_search with positions, giving the whole match as [result, *end): for a `direct`
// pattern found by a scan of its own that leaves the spans alone (the pattern has no groups).
[[gnu::always_inline]] inline long regexp_match_span(Regexp* rp, const char* text, size_t start,
                                                     size_t len, size_t* end) {
  if (rp->direct) {
    // One byte, mostly found in a few bytes: no frames around the scan.
    if (rp->set_byte >= 0 && !rp->set_run && start + len <= static_cast<size_t>(INT_MAX))
      return find_set_byte(rp, text, start, len, end);
    return direct_find(rp, text, start, len, end);
  }
  long k = regexp_search(rp, text, start, len, true);
  if (k >= 0) *end = static_cast<size_t>(rp->match_spans.ends[0]);
  return k;
}

// The one byte every match of the pattern is, or -1 when its matches are anything else.
inline int regexp_single_byte(const Regexp* rp) {
  return rp->direct && !rp->set_run ? rp->set_byte : -1;
}

// Spans of the last positional search: entry 0 the whole match, entry i group i; offsets
// from the `text` handed to regexp_search, -1 for a group that did not take part.
inline int span_count(const Regexp* rp) { return static_cast<int>(rp->match_spans.count); }
inline long span_start(const Regexp* rp, int i) { return rp->match_spans.starts[i]; }
inline long span_end(const Regexp* rp, int i) { return rp->match_spans.ends[i]; }

// Frees the code, fastmap, spans, DFA and the record.
void regexp_free(Regexp* rp);

// The compiled pattern of the constant NK_REGEX node `n`, compiled again when IGNORECASE
// changed. Returns a borrowed pattern, valid until the node's next refresh.
Regexp* constant_regexp(Node* n);

// The compiled pattern of the dynamic NK_REGEX node `n` whose pattern expression has the
// value `value` (released here when temporary): taken from the cache of dynamic regexps
// (compiled there the first time its text is met under the current IGNORECASE) when the text
// or IGNORECASE changed since the node's last use. The run's syntax does not change after
// start-up. Returns a borrowed pattern, valid until the node's next refresh.
Regexp* text_regexp(Node* n, Node* value);

// anchors_need_engine for a node not compiled yet.
bool text_anchors_need_engine(Node* n, const char* s, size_t len);

// True when the pattern text of the NK_REGEX node `n` holds ^ or $ and the subject holds a
// newline: then the DFA's answer could be wrong and the caller must ask for positions.
inline bool anchors_need_engine(Node* n, const char* s, size_t len) {
  // A compiled pattern was made from the node's current text.
  if (n->compiled() != nullptr)
    return n->compiled()->anchored && memchr(s, '\n', len) != nullptr;
  return text_anchors_need_engine(n, s, len);
}

}  // namespace zelk

#endif  // ZELK_REGEX_RE_H_
