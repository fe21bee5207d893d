// Frame pacing of the frame step on the real clock: the time from one step to the next with no
// scene, in DirectDraw (frame wait plus the blank wait of the window present) and in Direct3D
// without vertical sync (the present's own pacer). Both should sit near 1000 / 60 ms.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/graphics/device.h"
#include "platform/graphics/frame_timer.h"
#include "platform/graphics/surface_table.h"
#include "program/scene_manager.h"

namespace {

void FrameStep(benchmark::State& st) {
  bool bD3D = st.range(0) != 0;
  if (!DDInit(bD3D, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, g_SystemSD, g_SystemSDInfo, SYSTEM_SD_COUNT, 0)) {
    st.SkipWithError("no device");
    return;
  }
  ResetFrameTimers();
  g_SceneManager.m_nScene = -1;
  g_SceneManager.m_nFps = 60;
  ::FrameStep();
  int64_t nFrames = 0;
  auto t0 = std::chrono::steady_clock::now();
  for (auto _ : st) {
    benchmark::DoNotOptimize(::FrameStep());
    ++nFrames;
  }
  double dMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  st.counters["ms_per_frame"] = nFrames ? dMs / static_cast<double>(nFrames) : 0.0;
  DDRelease();
  g_BackBuffer = g_VirBackBuffer = g_WorkSD = g_PrimarySD = g_ScreenCopySD = DDSURFACEDATA{};
  g_bDDInit = 0;
  g_bDDInitOnce = 0;
}
BENCHMARK(FrameStep)->Arg(0)->Arg(1)->Iterations(60)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
