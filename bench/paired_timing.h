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

struct Turns {
  std::vector<double> medians;  // of each side's times, in its order
  // The median of ours / peer within each iteration: on a machine whose
  // speed swings for seconds at a time, the two runs of one iteration met
  // the same speed, where the two medians may each fall in another swing.
  double turn_ratio = 0;
};

// The sides take turns, each iteration starting one further along, so
// none is always first.
inline Turns take_turns(benchmark::State& state, const std::vector<const Side*>& sides) {
  using clock = std::chrono::steady_clock;
  std::vector<std::vector<double>> times(sides.size());
  size_t first = 0;
  for (auto _ : state) {
    for (size_t k = 0; k < sides.size(); ++k) {
      const size_t i = (first + k) % sides.size();
      sides[i]->prepare();
      const auto t0 = clock::now();
      const bool ok = sides[i]->run();
      times[i].push_back(std::chrono::duration<double>(clock::now() - t0).count());
      if (!ok) {
        state.SkipWithError("a run did not do its work");
        return {};
      }
    }
    first = (first + 1) % sides.size();
    state.SetIterationTime(times[0].back());
  }
  Turns turns;
  for (auto& t : times) turns.medians.push_back(median(t));
  std::vector<double> ratios;
  for (size_t i = 0; i < times[0].size() && i < times[1].size(); ++i)
    if (times[1][i] > 0) ratios.push_back(times[0][i] / times[1][i]);
  turns.turn_ratio = median(ratios);
  return turns;
}

inline void report_pair(benchmark::State& state, const Turns& t) {
  const auto& m = t.medians;
  state.counters["ours_ms"] = m[0] * 1e3;
  state.counters["peer_ms"] = m[1] * 1e3;
  state.counters["ratio"] = m[1] > 0 ? m[0] / m[1] : 0;
  state.counters["turn_ratio"] = t.turn_ratio;
}

inline void run(benchmark::State& state, const Side& ours, const Side& peer) {
  const auto t = take_turns(state, {&ours, &peer});
  if (!t.medians.empty()) report_pair(state, t);
}

// As run, with a third side taking its turn too: ours on a reference case
// (a small library, say), so "growth" (ours / ours on the reference) comes
// from the same stretch of a noisy machine as the ratio.
inline void run_with_reference(benchmark::State& state, const Side& ours, const Side& peer, const Side& reference) {
  const auto t = take_turns(state, {&ours, &peer, &reference});
  if (t.medians.empty()) return;
  report_pair(state, t);
  const auto& m = t.medians;
  state.counters["reference_ms"] = m[2] * 1e3;
  state.counters["growth"] = m[2] > 0 ? m[0] / m[2] : 0;
}

}  // namespace bench_pair
