// Times one piece of work per benchmark iteration, then a plain copy of nBytes in the same run,
// and reports both: the copy's time and the work's time as a multiple of it.
#pragma once
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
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

// The same on the thread's CPU clock too, for work timed while other processes share the core:
// cpu_memcpy_us and cpu_ratio_to_memcpy beside the wall-clock counters.
template <class F>
void MeasureBesideMemcpyCpu(benchmark::State& st, size_t nBytes, F work) {
  auto cpuNow = [] {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
  };
  std::vector<uint8_t> a(nBytes, 7), b(nBytes);
  const double c0 = cpuNow();
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : st) {
    work();
    benchmark::ClobberMemory();
  }
  const double dN = static_cast<double>(st.iterations());
  const double dWork = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / dN;
  const double dWorkCpu = (cpuNow() - c0) / dN;
  constexpr int COPIES = 200;
  const double c1 = cpuNow();
  const auto t1 = std::chrono::steady_clock::now();
  for (int i = 0; i < COPIES; ++i) {
    std::memcpy(b.data(), a.data(), nBytes);
    benchmark::DoNotOptimize(b.data());
  }
  const double dMemcpy = std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count() / COPIES;
  const double dMemcpyCpu = (cpuNow() - c1) / COPIES;
  st.counters["memcpy_us"] = dMemcpy * 1e6;
  st.counters["ratio_to_memcpy"] = dWork / dMemcpy;
  st.counters["cpu_memcpy_us"] = dMemcpyCpu * 1e6;
  st.counters["cpu_ratio_to_memcpy"] = dWorkCpu / dMemcpyCpu;
}
