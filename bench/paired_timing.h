#pragma once
// A measure of ours beside its peer in one run: the two take turns (which
// goes first alternates), each is timed alone, and the benchmark reports
// both medians and their ratio, so a shared, noisy machine slows both
// alike. The benchmark's own time is ours (use UseManualTime).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace bench_pair {

inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Each of ours and peer runs once an iteration, their set-up (not timed)
// first. A run that returns false stops the benchmark with an error.
struct Side {
  std::function<void()> prepare = [] {};
  std::function<bool()> run;
};

inline void run(benchmark::State& state, const Side& ours, const Side& peer) {
  using clock = std::chrono::steady_clock;
  std::vector<double> a, b;
  bool ours_first = true;
  auto timed = [](const Side& s, std::vector<double>& into) {
    s.prepare();
    const auto t0 = clock::now();
    const bool ok = s.run();
    into.push_back(std::chrono::duration<double>(clock::now() - t0).count());
    return ok;
  };
  for (auto _ : state) {
    bool ok = ours_first ? timed(ours, a) && timed(peer, b) : timed(peer, b) && timed(ours, a);
    if (!ok) {
      state.SkipWithError("a run did not do its work");
      return;
    }
    ours_first = !ours_first;
    state.SetIterationTime(a.back());
  }
  const double ma = median(a), mb = median(b);
  state.counters["ours_ms"] = ma * 1e3;
  state.counters["peer_ms"] = mb * 1e3;
  state.counters["ratio"] = mb > 0 ? ma / mb : 0;
}

}  // namespace bench_pair
