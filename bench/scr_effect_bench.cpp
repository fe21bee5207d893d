// The screen-effect handlers of kinds 1 to 13 on a 32-bit Direct3D frame (capture, clear and the
// kind's blit, paused so the effect holds its values), each beside the kind's platform blit
// alone, both beside a plain copy of one frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <vector>

#include "beside_memcpy.h"
#include "data/db_chara_scr_effect.h"
#include "platform/graphics/compound.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/effects.h"
#include "platform/graphics/palette.h"
#include "platform/graphics/surface_lock.h"
#include "platform/graphics/surface_table.h"
#include "platform/graphics/surfaces.h"
#include "stage/graphic.h"
#include "stage/scr_effect.h"
#include "stage/stage_scene.h"

namespace {

constexpr int W = 640, H = 480;

// A Direct3D 32-bit display, a patterned frame, the capture surfaces and a stage scene whose
// screen effect is a row of the kind with mid-run values.
struct cScrScene {
  cStageScene scene;
  cEdScrEffect row;
  cScrScene(int nKind, std::array<int32_t, 5> p, double dCurrent) {
    DDInit(true, nullptr, W, H, 32, 0, 1, 1, 60, 0, g_SystemSD, g_SystemSDInfo, SYSTEM_SD_COUNT, 0);
    DDSetTransmit(255, 0, 255);
    for (int n : {SCR_CAPTURE_SD, SCR_CAPTURE2_SD}) DDCreateSurface(&g_SystemSD[n], W, H, 1, 0, 0, 0, 0);
    g_lpCharaWorkSurface = &g_SystemSD[SCR_CAPTURE_SD];
    Pattern();
    // The captures hold the frame, as they do once a handler has run.
    for (int n : {SCR_CAPTURE_SD, SCR_CAPTURE2_SD}) DDBlt(&g_SystemSD[n], 0, 0, W, H, &g_BackBuffer, 0, 0, 0);
    g_lpStageScene = &scene;
    row.m_nKind = nKind;
    for (int i = 0; i < 5; ++i) row.m_anParam[i] = p[static_cast<size_t>(i)];
    cScrEffectInst& e = scene.m_ScrEffect;
    e.m_nEffect = 1;
    e.m_pRow = &row;
    e.m_dCurrent = dCurrent;
    e.m_dWork2 = 3;
    e.m_nWorkA = 40;
    e.m_nWorkB = 1;  // a blink in its shown phase
  }
  ~cScrScene() {
    g_lpStageScene = nullptr;
    g_lpCharaWorkSurface = nullptr;
    DDRelease();
    for (DDSURFACEDATA& sd : g_SystemSD) sd = DDSURFACEDATA{};
    g_BackBuffer = g_VirBackBuffer = g_WorkSD = g_PrimarySD = g_ScreenCopySD = DDSURFACEDATA{};
  }
  static void Pattern() {
    cSDLock lock;
    DDSURFACEDATA* p = &g_BackBuffer;
    if (!lock.Lock(p)) return;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        uint32_t v = 0xFF000000u | (static_cast<uint32_t>((x * 7) ^ (y * 13)) * 0x010203u & 0xFFFFFFu);
        std::memcpy(lock.PixelAt(x, y), &v, 4);
      }
  }
  void Handler() { g_pfnScrEffect[static_cast<size_t>(row.m_nKind)](scene, 1); }
};

// Runs one frame of work per iteration, finished by reading the back buffer (queued draws of the
// device are done then), beside memcpy of a 32-bit frame.
void Finish() {
  cSDLock lock;
  DDSURFACEDATA* p = &g_BackBuffer;
  if (lock.Lock(p)) benchmark::DoNotOptimize(*static_cast<const uint8_t*>(lock.PixelAt(0, 0)));
}
template <class F>
void Measure(benchmark::State& st, F frame) {
  MeasureBesideMemcpy(st, static_cast<size_t>(W) * H * 4, [&] {
    frame();
    Finish();
  });
}

DDSURFACEDATA* Back() { return &g_BackBuffer; }
DDSURFACEDATA* Cap(int n = SCR_CAPTURE_SD) { return &g_SystemSD[n]; }

struct KIND {
  int nKind;
  std::array<int32_t, 5> p;
  double dCurrent;
};
constexpr KIND s_aKind[] = {
    {0, {}, 0},
    {1, {10, 0, 0, 640, 0}, 3},     {2, {10, 4, 4, 0, 0}, 3},        {3, {10, 4, 4, 0, 0}, 3},
    {4, {10, 0, 640, 15, 0}, 40},   {5, {10, 0, 480, 20, 0}, 40},    {6, {10, 0, 640, 4, 8}, 40},
    {7, {10, 0, 480, 4, 10}, 40},   {8, {10, 10, 0, 0, 0}, 3},       {9, {10, 0, 1440, 0, 0}, 30},
    {10, {10, 640, 0, 8, 0}, 200},  {11, {10, 640, 1280, 0, 0}, 960}, {12, {10, 1500, 5, 0, 0}, 700},
    {13, {10, 1, 60, 0, 0}, 8},
};

// The platform blit each kind makes, alone (kind 8 draws the background layers: a plain copy).
void KindBlit(const KIND& k) {
  const int c = static_cast<int>(k.dCurrent);
  DDSetAlphaOp(1);  // the alpha operation the handlers blit with
  switch (k.nKind) {
    case 1: case 2: case 3: case 8: DDBlt(Back(), 3, 0, W, H, Cap(), 0, 0, 0); break;
    case 4: DDSplitBlt(Back(), 0, 0, W, H, 32, c, Cap(), 0, 0, 0, 0); break;
    case 5: DDSplitBlt(Back(), 0, 0, W, H, 32, c, Cap(), 0, 0, 0, 1); break;
    case 6: DDWaveBlt(Back(), 0, 0, W, H, 4, c, 40, 8, Cap(), 0, 0, 0, 0); break;
    case 7: DDWaveBlt(Back(), 0, 0, W, H, 4, c, 40, 10, Cap(), 0, 0, 0, 1); break;
    case 9: DDRotateBlt(Back(), 320, 240, W, H, 320, 240, c, Cap(SCR_CAPTURE2_SD), 0, 0, 0); break;
    case 10: DDCircleBlt(Back(), 320, 240, 320, 240, c, 8, Cap(), 320, 240, 0); break;
    case 11: DDStretchBlt(Back(), 0, 0, W, H, Cap(), 0, 0, 426, 320, 1); break;
    case 12: DDLensBlt(Back(), 320, 240, 565, c, Cap(SCR_CAPTURE2_SD), 320, 240, 0, 0); break;
    case 13: DDMosaic(Back(), 0, 0, W, H, c, Cap(SCR_CAPTURE2_SD), 0, 0, 0); break;
    default: break;
  }
  DDResetAlphaOp();
}

// The median time of one call of each of two pieces of work, called by turns, so that both meet
// the same clock speed and caches: their difference is what the first adds to the second.
template <class F, class G>
double MedianExcess(int nPairs, F first, G second) {
  std::vector<double> vecA, vecB;
  for (int i = 0; i < nPairs; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    first();
    auto t1 = std::chrono::steady_clock::now();
    second();
    auto t2 = std::chrono::steady_clock::now();
    vecA.push_back(std::chrono::duration<double>(t1 - t0).count());
    vecB.push_back(std::chrono::duration<double>(t2 - t1).count());
  }
  auto median = [](std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  return median(vecA) - median(vecB);
}

// The handler of the kind; beside the ratio to memcpy, over_blit: the handler's time less its
// blit's, timed by turns, as a multiple of the copy.
void ScrEffectHandler(benchmark::State& st) {
  const KIND& k = s_aKind[st.range(0)];
  cScrScene s(k.nKind, k.p, k.dCurrent);
  Measure(st, [&] { s.Handler(); });
  const double dExcess = MedianExcess(
      100,
      [&] {
        s.Handler();
        Finish();
      },
      [&] {
        KindBlit(k);
        Finish();
      });
  st.counters["over_blit"] = dExcess * 1e6 / st.counters["memcpy_us"];
}

void ScrEffectBlit(benchmark::State& st) {
  const KIND& k = s_aKind[st.range(0)];
  cScrScene s(k.nKind, k.p, k.dCurrent);
  Measure(st, [&] { KindBlit(k); });
}

}  // namespace

BENCHMARK(ScrEffectHandler)->Name("ScrEffect")->DenseRange(1, 13)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScrEffectBlit)->Name("ScrEffectBlit")->DenseRange(1, 13)->Unit(benchmark::kMicrosecond);
