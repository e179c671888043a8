// Match tests over a large subject that holds no match, so the whole subject is scanned:
// the DFA's scan rate with and without a first-byte skip filter, and the backtracking
// matcher's when case folding leaves no DFA.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "regex/re.h"
#include "values/node.h"

namespace zelk {
namespace {

const std::string& subject() {
  static const std::string text = [] {
    const char* words[] = {"alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta"};
    std::string s;
    unsigned x = 12345;
    while (s.size() < (100u << 20)) {
      x = x * 1103515245u + 12345u;
      s += words[(x >> 16) % 8];
      s += (x >> 8) % 5 == 0 ? '\n' : ' ';
    }
    return s;
  }();
  return text;
}

void scan(benchmark::State& state, const char* pattern, bool fold) {
  static bool ready = false;
  if (!ready) {
    init_empty_value();
    regexp_syntax_setup();
    ready = true;
  }
  std::string text = subject();
  Regexp* rp = make_regexp(pattern, strlen(pattern), fold, true);
  for (auto _ : state) {
    long r = regexp_search(rp, text.data(), 0, text.size(), false);
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}

void BM_dfa_alternation(benchmark::State& state) { scan(state, "(alpha|omega)[0-9]", false); }
void BM_dfa_classes(benchmark::State& state) { scan(state, "[a-z]+q[0-9]", false); }
void BM_dfa_anchored_lines(benchmark::State& state) { scan(state, "^zeta beta eta gamma x", false); }
void BM_matcher_folded(benchmark::State& state) { scan(state, "(alpha|omega)[0-9]", true); }

BENCHMARK(BM_dfa_alternation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_dfa_classes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_dfa_anchored_lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_matcher_folded)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace zelk

BENCHMARK_MAIN();
