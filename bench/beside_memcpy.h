// Times one piece of work per benchmark iteration, then a plain copy of nBytes in the same run,
// and reports both: the copy's time and the work's time as a multiple of it.
#pragma once
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

template <class F>
void MeasureBesideMemcpy(benchmark::State& st, size_t nBytes, F work) {
  std::vector<uint8_t> a(nBytes, 7), b(nBytes);
  auto tb = std::chrono::steady_clock::now();
  for (auto _ : st) {
    work();
    benchmark::ClobberMemory();
  }
  double dWork = std::chrono::duration<double>(std::chrono::steady_clock::now() - tb).count() /
                 static_cast<double>(st.iterations());
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < 50; ++i) {
    std::memcpy(b.data(), a.data(), nBytes);
    benchmark::DoNotOptimize(b.data());
  }
  double dMemcpy = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / 50;
  st.counters["memcpy_us"] = dMemcpy * 1e6;
  st.counters["ratio_to_memcpy"] = dWork / dMemcpy;
}
