// Search front: case folding table (the rest is being written).
#include "regex/re.h"

#include "driver/msg.h"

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

const unsigned char case_fold_table[256] = {
#define ZELK_ROW(i)                                                                  \
  case_fold.v[i], case_fold.v[i + 1], case_fold.v[i + 2], case_fold.v[i + 3],        \
      case_fold.v[i + 4], case_fold.v[i + 5], case_fold.v[i + 6], case_fold.v[i + 7]
    ZELK_ROW(0),   ZELK_ROW(8),   ZELK_ROW(16),  ZELK_ROW(24),  ZELK_ROW(32),  ZELK_ROW(40),
    ZELK_ROW(48),  ZELK_ROW(56),  ZELK_ROW(64),  ZELK_ROW(72),  ZELK_ROW(80),  ZELK_ROW(88),
    ZELK_ROW(96),  ZELK_ROW(104), ZELK_ROW(112), ZELK_ROW(120), ZELK_ROW(128), ZELK_ROW(136),
    ZELK_ROW(144), ZELK_ROW(152), ZELK_ROW(160), ZELK_ROW(168), ZELK_ROW(176), ZELK_ROW(184),
    ZELK_ROW(192), ZELK_ROW(200), ZELK_ROW(208), ZELK_ROW(216), ZELK_ROW(224), ZELK_ROW(232),
    ZELK_ROW(240), ZELK_ROW(248),
#undef ZELK_ROW
};

void regexp_syntax_setup() {}
Regexp* make_regexp(const char*, size_t, bool, bool) { fatal("make_regexp not implemented"); }
long regexp_search(Regexp*, const char*, size_t, size_t, bool) {
  fatal("regexp_search not implemented");
}
int span_count(const Regexp*) { return 0; }
long span_start(const Regexp*, int) { return -1; }
long span_end(const Regexp*, int) { return -1; }
void regexp_free(Regexp*) {}
Regexp* dynamic_regexp(Node*) { fatal("dynamic_regexp not implemented"); }
bool anchors_need_engine(Node*, const char*, size_t) { return false; }

}  // namespace zelk
