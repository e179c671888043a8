// Fuzz target: regexp preparation, the compiler, the backtracking matcher and the DFA. The
// input chooses the syntax set (default, traditional, POSIX, with or without intervals),
// case folding, a start offset, the pattern and the subject. A pattern the compiler rejects is
// an expected fatal error; a fatal error of any other shape (such as the DFA refusing what the
// compiler accepted) is a fault. For an accepted pattern: the DFA's yes/no answer must equal
// the matcher's (except where ^ or $ meet a newline in the subject, which the DFA treats as a
// line end), and every span must lie inside the searched text.
#include <fuzzer/FuzzedDataProvider.h>
#include <sanitizer/lsan_interface.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "values/run_state.h"
#include "fuzz_support.h"
#include "regex/re.h"

namespace {

// Compiles the pattern; null when the compiler rejects it. The failing compilation leaks (its
// frames are abandoned), so it first runs once with the leak check off.
zelk::Regexp* compile(const std::string& pattern, bool fold) {
  zelk::Regexp* rp = nullptr;
  {
    __lsan::ScopedDisabler no_leak_check;
    bool done = zelk_fuzz::run_guarded(
        [&] { rp = zelk::make_regexp(pattern.data(), pattern.size(), fold, true); });
    if (!done) {
      const char* f = zelk_fuzz::last_ending.format;
      if (f == nullptr || strcmp(f, "%s: /%.*s/") != 0)
        zelk_fuzz::fail("unexpected fatal error", zelk_fuzz::last_ending.message);
      return nullptr;
    }
    zelk::regexp_free(rp);
  }
  rp = zelk::make_regexp(pattern.data(), pattern.size(), fold, true);
  return rp;
}

// regexp_search; false when it ended with the expected fatal error of a search the matcher
// gave up on and no automaton could decide (case folding, back-references, zero-width
// tokens). Any other fatal error is a fault.
bool search(zelk::Regexp* rp, char* text, size_t start, size_t len, bool need_positions,
            long* result) {
  bool done = zelk_fuzz::run_guarded(
      [&] { *result = zelk::regexp_search(rp, text, start, len, need_positions); });
  if (done) return true;
  const char* f = zelk_fuzz::last_ending.format;
  if (f == nullptr || strncmp(f, "regexp_search: the regular expression needs more", 48) != 0)
    zelk_fuzz::fail("unexpected fatal error", zelk_fuzz::last_ending.message);
  return false;
}

void check_spans(const zelk::Regexp* rp, long at, size_t start, size_t end) {
  zelk_fuzz::check(zelk::span_count(rp) >= 1, "spans exist after a positional match");
  zelk_fuzz::check(zelk::span_start(rp, 0) == at, "span 0 starts at the match");
  for (int i = 0; i < zelk::span_count(rp); i++) {
    long s = zelk::span_start(rp, i);
    long e = zelk::span_end(rp, i);
    if (i > 0 && s == -1 && e == -1) continue;
    zelk_fuzz::check(s >= static_cast<long>(start) && s <= e && e <= static_cast<long>(end),
                     "span inside the searched text");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zelk_fuzz::init_engines(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const uint8_t mode = in.ConsumeIntegral<uint8_t>();
  zelk::flag_traditional = (mode & 3) == 1;
  zelk::flag_posix = (mode & 3) == 2;
  zelk::flag_re_interval = (mode & 4) != 0;
  const bool fold = (mode & 8) != 0;
  const size_t start_pick = in.ConsumeIntegral<uint8_t>();
  std::string pattern = in.ConsumeRandomLengthString(96);
  std::string subject = in.ConsumeRemainingBytesAsString();
  if (subject.size() > 4096) return 0;
  zelk::regexp_syntax_setup();

  zelk::Regexp* rp = compile(pattern, fold);
  if (rp == nullptr) return 0;
  // regexp_search borrows the byte after the subject.
  const size_t len = subject.size();
  char* text = static_cast<char*>(malloc(len + 1));
  memcpy(text, subject.data(), len);
  text[len] = 'Z';

  long by_engine = -1, by_dfa = -1, later = -1;
  const bool decided = search(rp, text, 0, len, true, &by_engine);
  if (decided && by_engine >= 0) check_spans(rp, by_engine, 0, len);
  search(rp, text, 0, len, false, &by_dfa);
  bool anchored = pattern.find_first_of("^$") != std::string::npos;
  if (decided && !(anchored && memchr(text, '\n', len) != nullptr))
    zelk_fuzz::check((by_engine >= 0) == (by_dfa >= 0), "DFA and matcher agree");

  const size_t start = len == 0 ? 0 : start_pick % (len + 1);
  if (search(rp, text, start, len - start, true, &later) && later >= 0) {
    zelk_fuzz::check(static_cast<size_t>(later) >= start, "a later search starts at its start");
    check_spans(rp, later, start, len);
  }
  zelk_fuzz::check(text[len] == 'Z', "the byte after the subject is restored");
  free(text);
  zelk::regexp_free(rp);
  return 0;
}
