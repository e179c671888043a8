// Search front: prepares awk regexp text for the engine (escape translation), compiles it with
// the backtracking engine and the DFA, and searches DFA first. The engine runs only when match
// positions are wanted, when the DFA met a back-reference or cannot see the subject as the
// engine does (line and word anchors as alternatives, word operators next to an underscore),
// or when there is no DFA (case folding, or a dynamic regexp recompiled too often). A plain
// byte string, one byte set and a run of one set are found directly, with the engine's spans.
// Dynamic regexps are compiled once per text (compared byte for byte) and IGNORECASE into a
// cache shared by all NK_REGEX nodes; a node keeps the last one it used.
#include "regex/re.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/msg.h"
#include "values/convert.h"
#include "values/run_state.h"

namespace zelk {

static constexpr auto make_case_fold_table() {
  struct Table {
    unsigned char v[256];
  } t{};
  for (int c = 0; c < 256; c++) {
    bool upper = (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
    t.v[c] = static_cast<unsigned char>(upper ? c + 32 : c);
  }
  return t;
}
static constexpr auto case_fold = make_case_fold_table();

const unsigned char case_fold_table[256] = {ZELK_BYTE_TABLE_INIT(case_fold)};

void regexp_syntax_setup() {
  uint32_t syn = flag_posix ? SYNTAX_POSIX : flag_traditional ? SYNTAX_TRADITIONAL : SYNTAX_DEFAULT;
  if (flag_re_interval) syn |= SYN_INTERVALS;
  rx_set_syntax(syn);
  dfa_set_syntax(syn);
}

static bool is_regex_meta(int c) {
  switch (c) {
    case '(': case ')': case '|': case '*': case '+': case '?': case '.': case '^': case '$':
    case '\\': case '[': case ']':
      return true;
    default:
      return false;
  }
}

// Does awk regexp text hold ^ or $? (The DFA itself hands \` and \' over to the engine
// where a newline could make its answer wrong.)
static bool text_has_anchor(const char* s, size_t len) {
  return memchr(s, '^', len) != nullptr || memchr(s, '$', len) != nullptr;
}

// Translates the awk escapes of s[0, len) into `dest` (room for len bytes); returns the length.
static size_t translate_escapes(const char* s, size_t len, char* dest) {
  const char* p = s;
  const char* end = s + len;
  char* out = dest;
  const bool traditional = flag_traditional != 0;
  while (p < end) {
    if (*p != '\\' || p + 1 == end) {
      *out++ = *p++;
      continue;
    }
    auto c = static_cast<unsigned char>(p[1]);
    bool numeric = (c >= '0' && c <= '7') ||
                   (c == 'x' && p + 2 < end && is_xdigit(static_cast<unsigned char>(p[2])));
    if (numeric || c == 'a' || c == 'b' || c == 'f' || c == 'n' || c == 'r' || c == 't' ||
        c == 'v') {
      const char* q = p + 1;
      int byte = decode_escape(&q, end);
      if (byte < 0) ZELK_CANT_HAPPEN();
      if (numeric && traditional && !flag_posix && is_regex_meta(byte)) *out++ = '\\';
      *out++ = static_cast<char>(byte);
      p = q;
    } else if (c == 'y' && !traditional) {
      *out++ = '\\';
      *out++ = 'b';
      p += 2;
    } else {
      *out++ = '\\';
      *out++ = static_cast<char>(c);
      p += 2;
    }
  }
  return static_cast<size_t>(out - dest);
}

// set_bytes and set_byte of a single_set or set_run pattern.
static void note_set_bytes(Regexp* rp) {
  const Dfa* d = &rp->dfa_machine;
  rp->set_byte = -1;
  if (rp->literal && d->literal_len == 1) {
    rp->set_byte = d->literal[0];
    return;
  }
  if (rp->single_set) rp->set_bytes = d->charsets[d->single_set];
  if (rp->set_run) rp->set_bytes = d->repeated_bytes;
  int members = 0;
  for (int c = 0; c < 256; c++) {
    if ((rp->set_bytes.bits[c >> 4] >> (c & 15)) & 1) {
      members++;
      rp->set_byte = c;
    }
  }
  if (members != 1) rp->set_byte = -1;
}

Regexp* make_regexp(const char* s, size_t len, bool ignorecase, bool want_dfa) {
  auto* dest = static_cast<char*>(xmalloc(len + 2, "make_regexp", "dest"));
  size_t dlen = translate_escapes(s, len, dest);
  dest[dlen] = '\0';
  auto* rp = static_cast<Regexp*>(xmalloc(sizeof(Regexp), "make_regexp", "rp"));
  memset(static_cast<void*>(rp), 0, sizeof *rp);
  rp->required_byte = -1;
  rp->pat.fastmap = static_cast<char*>(xmalloc(256, "make_regexp", "rp->pat.fastmap"));
  rp->pat.fold_table = ignorecase ? case_fold_table : nullptr;
  if (const char* err = rx_compile_pattern(dest, dlen, &rp->pat))
    fatal("%s: /%.*s/", err, static_cast<int>(len > INT_MAX ? INT_MAX : len), s);
  rp->pat.anchor_at_newlines = 0;
  rp->anchored = text_has_anchor(s, len);
  if (want_dfa && !ignorecase && dfa_compile(dest, dlen, &rp->dfa_machine, true)) {
    rp->use_dfa = 1;
    const uint8_t zw = rp->dfa_machine.zero_width;
    rp->word_ops = (zw & (DFA_ZW_WORD | DFA_ZW_WORD_EDGE)) != 0;
    rp->dfa_overmatches = (zw & DFA_ZW_LINE) && rp->word_ops;
    rp->literal = rp->dfa_machine.literal != nullptr && rp->pat.group_count == 0;
    rp->single_set = rp->dfa_machine.single_set >= 0 && rp->pat.group_count == 0;
    rp->set_run = rp->dfa_machine.repeated && rp->pat.group_count == 0;
    rp->direct = rp->literal || rp->single_set || rp->set_run;
    rp->required_byte = rp->dfa_machine.skip_pairs == 0 && !(zw & DFA_ZW_LINE) && !rp->direct
                            ? rp->dfa_machine.required_byte
                            : -1;
    rp->plain_test = rp->dfa_machine.skip_pairs == 0 && !rp->word_ops && rp->required_byte < 0;
    note_set_bytes(rp);
    rp->quick_filter = rp->dfa_machine.skip_pairs > 0 && !rp->word_ops;
    rp->spans_by_dfa = zw == 0 && !rp->dfa_machine.has_backref && rp->pat.group_count == 0;
  } else if (want_dfa && !ignorecase) {
    auto* d = static_cast<Dfa*>(xmalloc(sizeof(Dfa), "make_regexp", "dfa"));
    if (!dfa_compile(dest, dlen, d, true, true)) {
      free(d);
    } else if (d->zero_width == 0 && !d->has_backref) {
      rp->loose_dfa = d;
    } else {
      dfa_free(d);
      free(d);
    }
  }
  rp->engine_text = dest;
  rp->engine_len = dlen;
  return rp;
}

// Whether the n >= 2 bytes at c agree with lit, given that the first and last do.
static inline bool same_inner_bytes(const char* c, const char* lit, size_t n) {
  size_t k = 1;
  while (k < n - 1 && c[k] == lit[k]) k++;
  return k == n - 1;
}

const char* find_bytes(const char* s, size_t len, const char* lit, size_t n) {
  if (n == 1) return static_cast<const char*>(memchr(s, lit[0], len));
  if (n > len) return nullptr;
  // Start positions are 0 .. len - n.
  const size_t starts = len - n + 1;
#if defined(__SSE2__)
  if (starts >= 16) {
    // Blocks of 16 start positions whose first and last bytes both agree; the last block is
    // moved back to end at the last start, and its positions already seen are masked off.
    const __m128i first = _mm_set1_epi8(lit[0]);
    const __m128i last = _mm_set1_epi8(lit[n - 1]);
    auto block = [&](size_t i) {
      __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + n - 1));
      return static_cast<unsigned>(
          _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
    };
    for (size_t i = 0;; i += 16) {
      unsigned m;
      if (i + 16 <= starts) {
        m = block(i);
      } else if (i < starts) {
        const size_t j = starts - 16;
        m = block(j) >> (i - j) << (i - j);
        i = j;
      } else {
        return nullptr;
      }
      for (; m != 0; m &= m - 1) {
        const char* c = s + i + __builtin_ctz(m);
        if (same_inner_bytes(c, lit, n)) return c;
      }
    }
  }
#endif
  const char* end = s + starts;
  for (const char* c = s; (c = static_cast<const char*>(memchr(c, lit[0], static_cast<size_t>(end - c)))) != nullptr; c++)
    if (c[n - 1] == lit[n - 1] && same_inner_bytes(c, lit, n)) return c;
  return nullptr;
}

// The span arrays as the engine sizes them for a pattern without groups, every entry -1;
// literal searches set only entry 0.
[[gnu::noinline]] static void allocate_literal_spans(Regexp* rp) {
  RxSpans* sp = &rp->match_spans;
  sp->count = 30;
  sp->starts = static_cast<int32_t*>(xmalloc(sizeof(int32_t) * sp->count, "rx_match", "spans"));
  sp->ends = static_cast<int32_t*>(xmalloc(sizeof(int32_t) * sp->count, "rx_match", "spans"));
  for (uint32_t i = 0; i < sp->count; i++) sp->starts[i] = sp->ends[i] = -1;
  rp->pat.spans_state = RX_SPANS_REALLOCATE;
}

[[noreturn]] static void subject_too_long(size_t n) {
  fatal("regexp_search: subject of %zu bytes is too long for the regex matcher", n);
}

[[noreturn]] static void engine_gave_up(size_t n) {
  fatal("regexp_search: the regular expression needs more backtracking than allowed on a "
        "subject of %zu bytes",
        n);
}

// Span 0 = [s, e) as the DFA found it; the groups unset.
static void set_dfa_spans(Regexp* rp, long s, long e) {
  RxSpans* sp = &rp->match_spans;
  uint32_t need = rp->pat.group_count + 2;
  if (rp->pat.spans_state == RX_SPANS_UNALLOCATED) {
    sp->count = need > 30 ? need : 30;
    sp->starts = static_cast<int32_t*>(xmalloc(sizeof(int32_t) * sp->count, "rx_match", "spans"));
    sp->ends = static_cast<int32_t*>(xmalloc(sizeof(int32_t) * sp->count, "rx_match", "spans"));
    rp->pat.spans_state = RX_SPANS_REALLOCATE;
  } else if (rp->pat.spans_state == RX_SPANS_REALLOCATE && sp->count < need) {
    sp->count = need;
    sp->starts = static_cast<int32_t*>(xrealloc(sp->starts, sizeof(int32_t) * need, "rx_match", "spans"));
    sp->ends = static_cast<int32_t*>(xrealloc(sp->ends, sizeof(int32_t) * need, "rx_match", "spans"));
  }
  for (uint32_t i = 0; i < sp->count; i++) sp->starts[i] = sp->ends[i] = -1;
  sp->starts[0] = static_cast<int32_t>(s);
  sp->ends[0] = static_cast<int32_t>(e);
}

// The non-searching DFA of the pattern, compiled on first use; null when the pattern is too
// large for it.
static Dfa* span_dfa(Regexp* rp) {
  if (rp->anchored_dfa == nullptr) {
    auto* d = static_cast<Dfa*>(xmalloc(sizeof(Dfa), "regexp_search", "dfa"));
    if (!dfa_compile(rp->engine_text, rp->engine_len, d, false)) {
      free(d);
      return nullptr;
    }
    rp->anchored_dfa = d;
  }
  return rp->anchored_dfa;
}

// The leftmost-longest match span by the non-searching DFA `d` alone: the first start from
// text + start up to `last` from which it reaches an accepting state, and the last accepting
// position from there; groups are reported unset. For patterns without zero-width tokens,
// back-references and case folding.
static long dfa_span_search(Regexp* rp, Dfa* d, const char* text, size_t start, size_t len,
                            const char* last) {
  const char* end = text + start + len;
  const bool skip = rp->pat.fastmap_valid && !rp->pat.can_match_empty;
  for (const char* s = text + start; s <= last; s++) {
    if (skip && (s == end || !rp->pat.fastmap[static_cast<unsigned char>(*s)])) continue;
    if (const char* e = dfa_longest_at(d, s, end)) {
      set_dfa_spans(rp, s - text, e - text);
      return s - text;
    }
  }
  return -1;
}

// The engine gave up (failure-stack or work limit). Where the non-searching DFA can decide
// the span alone (see dfa_span_search) it does; every other pattern ends the run: a give-up
// is never "no match".
[[gnu::noinline]] static long engine_gave_up_search(Regexp* rp, const char* text, size_t start,
                                                    size_t len) {
  if (rp->pat.fold_table != nullptr) engine_gave_up(start + len);
  Dfa* d = span_dfa(rp);
  if (d == nullptr || d->zero_width != 0 || d->has_backref) engine_gave_up(start + len);
  const char* end = text + start + len;
  // No match starts after the end of the one that ends first.
  const char* last = end;
  if (rp->use_dfa) {
    char saved = *end;
    bool backref = false;
    const char* first_end = dfa_execute(&rp->dfa_machine, text + start, end, true, nullptr, &backref);
    *const_cast<char*>(end) = saved;
    if (first_end == nullptr) return -1;
    last = first_end;
  }
  return dfa_span_search(rp, d, text, start, len, last);
}

// Whether the loose DFA finds a match in the subject (it borrows the byte after it).
static bool loose_dfa_matches(Dfa* d, const char* text, size_t start, size_t len) {
  char* stop = const_cast<char*>(text + start + len);
  char saved = *stop;
  bool backref = false;
  const char* r = dfa_execute(d, text + start, stop, true, nullptr, &backref);
  *stop = saved;
  return r != nullptr;
}

[[gnu::noinline]] static long engine_search(Regexp* rp, const char* text, size_t start,
                                            size_t len) {
  if (start + len > static_cast<size_t>(INT_MAX)) subject_too_long(start + len);
  if (rp->loose_dfa != nullptr && !loose_dfa_matches(rp->loose_dfa, text, start, len)) return -1;
  int r = rx_search(&rp->pat, text, static_cast<int>(start + len), static_cast<int>(start),
                    static_cast<int>(len), &rp->match_spans);
  if (r == -2) return engine_gave_up_search(rp, text, start, len);
  return r < 0 ? -1 : r;
}

// The match span once the searching DFA found that the first match to end ends at
// `first_end`: by the non-searching DFA where it decides spans alone (spans_by_dfa), else by
// the engine.
static long positions_after_dfa(Regexp* rp, const char* text, size_t start, size_t len,
                                const char* first_end) {
  if (rp->spans_by_dfa) {
    if (start + len > static_cast<size_t>(INT_MAX)) subject_too_long(start + len);
    // The first-byte map lets the span search pass over starts that cannot begin a match
    // (a map the build cannot finish is not valid, and then every start is tried).
    if (!rp->pat.fastmap_valid && rx_build_fastmap(&rp->pat) != 0) rp->pat.fastmap_valid = 0;
    if (Dfa* d = span_dfa(rp)) return dfa_span_search(rp, d, text, start, len, first_end);
    rp->spans_by_dfa = false;
  }
  return engine_search(rp, text, start, len);
}

long staged_search(Regexp* rp, const char* text, size_t start, size_t len, bool need_positions,
                   const char* from) {
  if (rp->use_dfa) {
    // The DFA borrows the byte after the subject for its sentinel.
    char* stop = const_cast<char*>(text + start + len);
    char saved = *stop;
    bool backref = false;
    const char* r = dfa_execute(&rp->dfa_machine, from, stop, true, nullptr, &backref);
    *stop = saved;
    if (r == nullptr) return -1;
    if (!need_positions && !backref && !rp->dfa_overmatches) return 1;
    return positions_after_dfa(rp, text, start, len, r);
  }
  return engine_search(rp, text, start, len);
}

// The length of the longest string of the alternation at c, with `room` bytes left; 0 for
// none. The strings are short: a byte loop beats a call.
static inline size_t alternation_at(const Dfa* d, const unsigned char* c, size_t room) {
  size_t best = 0;
  for (int32_t k = 0; k < d->alt_count; k++) {
    const unsigned char* a = d->alt_bytes + d->alt_start[k];
    const auto n = static_cast<size_t>(d->alt_start[k + 1] - d->alt_start[k]);
    if (n > room || n <= best) continue;
    size_t i = 0;
    while (i < n && c[i] == a[i]) i++;
    if (i == n) best = n;
  }
  return best;
}

static inline bool in_set(const DfaCharset* cs, unsigned char c) {
  return (cs->bits[c >> 4] >> (c & 15)) & 1;
}

long direct_find(const Regexp* rp, const char* text, size_t start, size_t len, size_t* end) {
  if (start + len > static_cast<size_t>(INT_MAX)) subject_too_long(start + len);
  if (rp->set_byte >= 0 && !rp->set_run) return find_set_byte(rp, text, start, len, end);
  const char* s = text + start;
  const char* m;
  if (rp->literal) {
    const Dfa* d = &rp->dfa_machine;
    const auto n = static_cast<size_t>(d->literal_len);
    m = find_bytes(s, len, reinterpret_cast<const char*>(d->literal), n);
    if (m == nullptr) return -1;
    *end = static_cast<size_t>(m - text) + n;
    return m - text;
  }
  const DfaCharset* cs = &rp->set_bytes;
  if (rp->set_byte >= 0) {
    m = static_cast<const char*>(memchr(s, rp->set_byte, len));
  } else {
    m = s;
    while (m < s + len && !in_set(cs, static_cast<unsigned char>(*m))) m++;
  }
  if (m == nullptr || m == s + len) return -1;
  const char* e = m + 1;
  if (rp->set_run)
    while (e < s + len && in_set(cs, static_cast<unsigned char>(*e))) e++;
  *end = static_cast<size_t>(e - text);
  return m - text;
}

long direct_search(Regexp* rp, const char* text, size_t start, size_t len) {
  size_t end;
  long pos = direct_find(rp, text, start, len, &end);
  if (pos < 0) return -1;
  if (rp->pat.spans_state == RX_SPANS_UNALLOCATED) allocate_literal_spans(rp);
  rp->match_spans.starts[0] = static_cast<int32_t>(pos);
  rp->match_spans.ends[0] = static_cast<int32_t>(end);
  return pos;
}

// An alternation of byte strings from the first candidate c of the skip filter on: every
// match starts at a candidate, so the first candidate where a string fits is the leftmost
// match start, and the longest string there its end.
[[gnu::noinline]] static long alternation_search(Regexp* rp, const char* text, size_t start,
                                                 size_t len, bool need_positions,
                                                 const unsigned char* c) {
  const Dfa* d = &rp->dfa_machine;
  const auto* e = reinterpret_cast<const unsigned char*>(text + start + len);
  for (;;) {
    if (size_t n = alternation_at(d, c, static_cast<size_t>(e - c))) {
      if (!need_positions) return 1;
      if (start + len > static_cast<size_t>(INT_MAX)) subject_too_long(start + len);
      if (rp->pat.spans_state == RX_SPANS_UNALLOCATED) allocate_literal_spans(rp);
      long pos = reinterpret_cast<const char*>(c) - text;
      rp->match_spans.starts[0] = static_cast<int32_t>(pos);
      rp->match_spans.ends[0] = static_cast<int32_t>(pos + static_cast<long>(n));
      return pos;
    }
    c = d->skip_scan(d, c + 1, e);
    if (c == nullptr) return -1;
  }
}

[[gnu::noinline]] static long automaton_search(Regexp* rp, const char* text, size_t start,
                                               size_t len, bool need_positions,
                                               const char* candidate) {
  Dfa* d = &rp->dfa_machine;
  char* stop = const_cast<char*>(text + start + len);
  char saved = *stop;
  bool backref = false;
  const char* r = dfa_execute_from_candidate(d, candidate, stop, &backref);
  *stop = saved;
  if (r == nullptr) return -1;
  if (!need_positions && !backref && !rp->dfa_overmatches) return 1;
  return positions_after_dfa(rp, text, start, len, r);
}

long search_from_candidate(Regexp* rp, const char* text, size_t start, size_t len,
                           bool need_positions, const char* candidate) {
  const Dfa* d = &rp->dfa_machine;
  if (d->alt_count > 0 && (!need_positions || rp->pat.group_count == 0)) {
    auto c = reinterpret_cast<const unsigned char*>(candidate);
    // Mostly the first candidate decides a test, without a frame for the loop.
    if (!need_positions && alternation_at(d, c, static_cast<size_t>(text + start + len - candidate)))
      return 1;
    return alternation_search(rp, text, start, len, need_positions, c);
  }
  return automaton_search(rp, text, start, len, need_positions, candidate);
}

// Number of subjects after which the look for the required byte is given up when it found
// the byte in more than three quarters of them.
inline constexpr uint32_t REQUIRED_BYTE_TRIAL = 64;

// Whether s[0, len) holds the required byte (a subject without it cannot match).
static bool holds_required_byte(Regexp* rp, const char* s, size_t len) {
  const bool found = memchr(s, rp->required_byte, len) != nullptr;
  if (rp->required_looks < REQUIRED_BYTE_TRIAL) {
    rp->required_found += found;
    if (++rp->required_looks == REQUIRED_BYTE_TRIAL &&
        rp->required_found * 4 > REQUIRED_BYTE_TRIAL * 3) {
      rp->required_byte = -1;
      rp->plain_test = !rp->word_ops;
    }
  }
  return found;
}

long regexp_search_general(Regexp* rp, const char* text, size_t start, size_t len,
                           bool need_positions) {
  if (rp->direct && need_positions) return direct_search(rp, text, start, len);
  // From an offset, the DFA starts one byte early, so that zero-width tokens see the byte
  // before the subject; a match it reports may then start there, so the engine decides.
  // (Without a DFA, dfa_machine is all zero.)
  const char* from = text + start;
  if (start > 0 && rp->dfa_machine.zero_width != 0) {
    from--;
    need_positions = true;
  }
  // The DFA takes the underscore for a non-word byte, the engine (like \w) for a word byte.
  if (rp->word_ops && memchr(from, '_', static_cast<size_t>(text + start + len - from)) != nullptr)
    return engine_search(rp, text, start, len);
  if (rp->dfa_machine.skip_pairs > 0) {
    // Most subjects hold no candidate of the skip filter: then nothing matches, and neither
    // the automaton nor the engine runs. The scan only reads the byte after the subject.
    Dfa* d = &rp->dfa_machine;
    auto c = d->skip_scan(d, reinterpret_cast<const unsigned char*>(from),
                          reinterpret_cast<const unsigned char*>(text + start + len));
    if (c == nullptr) return -1;
    return search_from_candidate(rp, text, start, len, need_positions,
                                 reinterpret_cast<const char*>(c));
  }
  if (rp->required_byte >= 0 && !holds_required_byte(rp, text + start, len)) return -1;
  return staged_search(rp, text, start, len, need_positions, from);
}

void regexp_free(Regexp* rp) {
  if (rp == nullptr) return;
  rx_free_code(&rp->pat);
  free(rp->pat.fastmap);
  free(rp->match_spans.starts);
  free(rp->match_spans.ends);
  if (rp->use_dfa) dfa_free(&rp->dfa_machine);
  if (rp->anchored_dfa != nullptr) dfa_free(rp->anchored_dfa);
  free(rp->anchored_dfa);
  if (rp->loose_dfa != nullptr) dfa_free(rp->loose_dfa);
  free(rp->loose_dfa);
  free(rp->engine_text);
  free(rp);
}

static bool same_text(const Node* a, const Node* b) {
  const Node::ValuePart& x = a->u.val;
  const Node::ValuePart& y = b->u.val;
  return x.str_len == y.str_len && memcmp(x.stptr, y.stptr, x.str_len) == 0;
}

// A string copy of the text of a constant pattern (its source is that text).
static Node* pattern_text(Node* n) {
  Node* t = n->pattern_source();
  return make_str_node(t->stptr(), t->str_len(), 0);
}

// The compiled dynamic regexps, shared by every NK_REGEX node: sets of REGEXP_CACHE_WAYS
// entries chosen by a hash of the text and the case folding; within a set the least
// recently used entry makes room. An entry holds its text and one claim on its Regexp
// (Regexp::holders); each node that uses the Regexp holds another.
inline constexpr int REGEXP_CACHE_SETS = 16;
inline constexpr int REGEXP_CACHE_WAYS = 4;
struct CachedRegexp {
  Node* text;  // null for an empty entry
  Regexp* rp;
  uint32_t hash;
  bool ignorecase;
  uint64_t used;  // regexp_cache_clock at the last use
};
static CachedRegexp regexp_cache[REGEXP_CACHE_SETS][REGEXP_CACHE_WAYS];
static uint64_t regexp_cache_clock;

static uint32_t text_hash(const char* s, size_t len, bool ignorecase) {
  uint32_t h = ignorecase ? 0x9E3779B9u : 2166136261u;
  for (size_t i = 0; i < len; i++) h = (h ^ static_cast<unsigned char>(s[i])) * 16777619u;
  return h;
}

// Gives up one claim on a Regexp of the cache.
static void release_regexp(Regexp* rp) {
  if (rp != nullptr && --rp->holders == 0) regexp_free(rp);
}

// The cache entry for text s[0, len) under `ignorecase`, compiled (with the DFA when
// `want_dfa`) when it is not there yet.
static CachedRegexp* cached_regexp(const char* s, size_t len, bool ignorecase, bool want_dfa) {
  const uint32_t h = text_hash(s, len, ignorecase);
  CachedRegexp* set = regexp_cache[h % REGEXP_CACHE_SETS];
  CachedRegexp* victim = &set[0];
  for (int i = 0; i < REGEXP_CACHE_WAYS; i++) {
    CachedRegexp* e = &set[i];
    if (e->text != nullptr && e->hash == h && e->ignorecase == ignorecase &&
        e->text->str_len() == len && memcmp(e->text->stptr(), s, len) == 0) {
      e->used = ++regexp_cache_clock;
      return e;
    }
    if (e->used < victim->used) victim = e;
  }
  // Compiled before the victim goes: a bad pattern is fatal with the cache intact.
  Regexp* rp = make_regexp(s, len, ignorecase, want_dfa);
  if (victim->text != nullptr) {
    release_node(victim->text);
    release_regexp(victim->rp);
  }
  victim->text = make_str_node(s, len, 0);
  victim->rp = rp;
  victim->rp->holders = 1;
  victim->hash = h;
  victim->ignorecase = ignorecase;
  victim->used = ++regexp_cache_clock;
  return victim;
}

Regexp* constant_regexp(Node* n) {
  const uint8_t ic = ignore_case ? RE_FLAG_IGNORECASE : 0;
  if ((n->regex_flags() & RE_FLAG_IGNORECASE) == ic && n->compiled() != nullptr)
    return n->compiled();
  regexp_free(n->compiled());
  n->compiled() = nullptr;
  if (n->use_count() > 0 && ++n->use_count() > 10) n->use_count() = 0;
  if (n->left() == nullptr) n->left() = pattern_text(n);
  Node* text = n->left();
  n->compiled() = make_regexp(text->stptr(), text->str_len(), ic != 0, n->use_count() != 0);
  n->regex_flags() = static_cast<uint8_t>((n->regex_flags() & ~RE_FLAG_IGNORECASE) | ic);
  return n->compiled();
}

Regexp* text_regexp(Node* n, Node* value) {
  const uint8_t ic = ignore_case ? RE_FLAG_IGNORECASE : 0;
  const bool same_case = (n->regex_flags() & RE_FLAG_IGNORECASE) == ic;
  // The text is checked even when IGNORECASE changed, so a stale text is never used.
  Node* t = to_string(value);
  if (n->left() != nullptr && same_text(n->left(), t) && same_case && n->compiled() != nullptr) {
    release_if_temp(t);
    return n->compiled();
  }
  if (n->use_count() > 0 && ++n->use_count() > 10) n->use_count() = 0;
  CachedRegexp* e = cached_regexp(t->stptr(), t->str_len(), ic != 0, n->use_count() != 0);
  release_if_temp(t);
  release_node(n->left());
  n->left() = dupnode(e->text);
  e->rp->holders++;
  release_regexp(n->compiled());
  n->compiled() = e->rp;
  n->regex_flags() = static_cast<uint8_t>((n->regex_flags() & ~RE_FLAG_IGNORECASE) | ic);
  return n->compiled();
}

bool text_anchors_need_engine(Node* n, const char* s, size_t len) {
  Node* text = nullptr;
  if ((n->regex_flags() & RE_FLAG_CONSTANT) && n->pattern_source() != nullptr &&
      n->pattern_source()->kind == NK_VALUE)
    text = n->pattern_source();
  else
    text = n->left();
  if (text == nullptr) return false;
  return text_has_anchor(text->stptr(), text->str_len()) && memchr(s, '\n', len) != nullptr;
}

}  // namespace zelk
