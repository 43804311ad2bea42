// Measures a piece of work against its physical limit in the same run: both
// are timed alternately inside every benchmark iteration, and the counters
// report the medians of the per-iteration times and of their ratio.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bank {

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

/// Runs `arbeit` and `grenze` `k` times each per iteration. Counters:
/// ns_arbeit and ns_grenze (median ns per call) and verhaeltnis (median of
/// arbeit / grenze).
template <class Arbeit, class Grenze>
void Verhaeltnis(benchmark::State& st, Arbeit&& arbeit, Grenze&& grenze, int k) {
  using Uhr = std::chrono::steady_clock;
  std::vector<double> ta, tb, q;
  for (auto _ : st) {
    const auto t0 = Uhr::now();
    for (int i = 0; i < k; ++i) arbeit();
    const auto t1 = Uhr::now();
    for (int i = 0; i < k; ++i) grenze();
    const auto t2 = Uhr::now();
    const double a = std::chrono::duration<double, std::nano>(t1 - t0).count() / k;
    const double b = std::chrono::duration<double, std::nano>(t2 - t1).count() / k;
    ta.push_back(a);
    tb.push_back(b);
    q.push_back(a / b);
  }
  st.counters["ns_arbeit"] = Median(ta);
  st.counters["ns_grenze"] = Median(tb);
  st.counters["verhaeltnis"] = Median(q);
}

}  // namespace bank
