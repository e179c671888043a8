// Fuzz target: program text through the lexer, the parser and the parse-time checks, then
// the tree dump. The first byte picks the mode flags; the rest is split at NUL bytes into up
// to four program sources, as if given by several --source options. A syntax error or a
// fatal error is an expected outcome (the guard catches its exit); a crash, a sanitizer
// report or an internal error is a fault.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "frontend/frontend.h"
#include "values/run_state.h"
#include "fuzz_support.h"

namespace {

constexpr int MAX_SOURCES = 4;
zelk::SourceEntry sources[MAX_SOURCES];
char* texts[MAX_SOURCES];
FILE* sink;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zelk_fuzz::init_engines(false);
  zelk::tokexpand();
  sink = fopen("/dev/null", "w");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  zelk::flag_traditional = (mode & 1) != 0;
  zelk::flag_posix = (mode & 2) != 0;
  zelk::flag_lint = (mode & 4) != 0;
  zelk::flag_lint_old = (mode & 8) != 0;
  zelk::flag_re_interval = (mode & 16) != 0;
  if (zelk::flag_posix) zelk::flag_traditional = 1;
  zelk_fuzz::init_engines(true);

  const char* p = reinterpret_cast<const char*>(data + 1);
  const char* end = reinterpret_cast<const char*>(data + size);
  int count = 0;
  while (count < MAX_SOURCES) {
    const char* nul = static_cast<const char*>(memchr(p, '\0', static_cast<size_t>(end - p)));
    const char* stop = nul != nullptr && count + 1 < MAX_SOURCES ? nul : end;
    size_t len = static_cast<size_t>(stop - p);
    delete[] texts[count];
    texts[count] = new char[len + 1];
    memcpy(texts[count], p, len);
    texts[count][len] = '\0';  // a NUL inside the last source ends it, as on a command line
    sources[count] = {zelk::SOURCE_TEXT, texts[count]};
    count++;
    if (stop == end) break;
    p = stop + 1;
  }
  zelk::srcfiles = sources;
  zelk::source_count = count - 1;

  if (zelk_fuzz::run_guarded([] { zelk::parse(); })) zelk::dump_program(sink);
  return 0;
}
