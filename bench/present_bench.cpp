// The frame going out: the conversion of a finished back buffer into the frame the window shows,
// and a whole stage-like frame drawn through the game's own calls and presented, on both drawing
// paths, each beside a plain copy of one 640x480x4 frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "beside_memcpy.h"
#include "fill_pattern.h"
#include "host/present/display.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/effects.h"
#include "platform/graphics/palette.h"
#include "platform/graphics/surface_lock.h"
#include "platform/graphics/surface_table.h"
#include "platform/graphics/surfaces.h"
#include "program/scene_manager.h"

namespace {

constexpr int W = 640, H = 480;
constexpr size_t FRAME_BYTES = static_cast<size_t>(W) * H * 4;

// Every frame new (two pictures taking turns, differing in their first row), or the same frame
// again: then it is only compared with the one before.
void PresentConvert(benchmark::State& st) {
  pix::Fmt fmt = st.range(0) == 32 ? pix::Fmt::X8R8G8B8 : pix::Fmt::R5G6B5;
  const bool bChanging = st.range(1) != 0;
  int nBytes = pix::BytesOf(fmt);
  std::vector<uint8_t> bits[2];
  for (std::vector<uint8_t>& b : bits) {
    b.resize(static_cast<size_t>(W) * H * nBytes);
    FillPattern(b);
  }
  bits[1][0] ^= 0xFF;
  HostSetFrameSink({});
  int nFrame = 0;
  MeasureBesideMemcpy(st, FRAME_BYTES, [&] {
    const std::vector<uint8_t>& b = bits[bChanging ? nFrame++ & 1 : 0];
    HostPresentSurface(W, H, fmt, b.data(), static_cast<size_t>(W) * nBytes, nullptr);
  });
}
BENCHMARK(PresentConvert)->ArgsProduct({{16, 32}, {1, 0}})->Unit(benchmark::kMicrosecond);

// Fills a surface with a pattern in which every sixth pixel is the transparent colour (black).
void Pattern(DDSURFACEDATA& sd, int nSeed) {
  cSDLock lock;
  DDSURFACEDATA* p = &sd;
  if (!lock.Lock(p)) return;
  for (int y = 0; y < sd.nHeight; ++y)
    for (int x = 0; x < sd.nWidth; ++x) {
      uint32_t v = ((x + y + nSeed) % 6 == 0) ? 0u : (static_cast<uint32_t>((x * 7) ^ (y * 13) ^ nSeed) * 0x010203u) | 0x010101u;
      std::memcpy(lock.PixelAt(x, y), &v, 4);
    }
}

BOOL NoPacing(UINT, BOOL, DDSURFACEDATA*) { return TRUE; }

// An opaque background, two colour-keyed full-screen layers, 300 keyed 32x32 sprites, a
// half-transparent 640x64 panel, then the present.
void StageLikeFrame(benchmark::State& st) {
  bool bD3D = st.range(0) != 0;
  HostVBlank().SetClock([] { static uint64_t s_t = 0; return s_t += 17000; }, [](uint64_t) {});
  DDSetFramePacer(&NoPacing);
  if (!DDInit(bD3D, nullptr, W, H, 32, 0, 1, 1, 60, 0, g_SystemSD, g_SystemSDInfo, SYSTEM_SD_COUNT, 0)) {
    st.SkipWithError("no device");
    return;
  }
  DDSetTransmit(0, 0, 0);
  DDSURFACEDATA bg, layer[2], sheet, panel;
  DDCreateSurface(&bg, W, H, 0, 1, DTMEMORYTYPE_SYSTEM, 0, 0);
  for (DDSURFACEDATA& l : layer) DDCreateSurface(&l, W, H, 1, 1, DTMEMORYTYPE_SYSTEM, 0, 0);
  DDCreateSurface(&sheet, 256, 256, 1, 1, DTMEMORYTYPE_SYSTEM, 0, 0);
  DDCreateSurface(&panel, W, 64, 0, 1, DTMEMORYTYPE_SYSTEM, 0, 0);
  Pattern(bg, 1);
  Pattern(layer[0], 2);
  Pattern(layer[1], 3);
  Pattern(sheet, 4);
  Pattern(panel, 5);
  HostSetFrameSink({});
  g_SceneManager.m_nFps = 60;
  MeasureBesideMemcpy(st, FRAME_BYTES, [&] {
    DDBlt(&g_BackBuffer, 0, 0, W, H, &bg, 0, 0, 0);
    for (DDSURFACEDATA& l : layer) DDBlt(&g_BackBuffer, 0, 0, W, H, &l, 0, 0, 1);
    for (int i = 0; i < 300; ++i)
      DDBlt(&g_BackBuffer, (i * 37) % (W - 32), (i * 53) % (H - 32), 32, 32, &sheet, (i % 8) * 32, (i / 8 % 8) * 32, 1);
    DDAlphaBlt(&g_BackBuffer, 0, H - 64, W, 64, &panel, 0, 0, 0, g_abHbtTable, 128);
    Present();
  });
  DDReleaseSurface(&bg);
  for (DDSURFACEDATA& l : layer) DDReleaseSurface(&l);
  DDReleaseSurface(&sheet);
  DDReleaseSurface(&panel);
  DDRelease();
  for (DDSURFACEDATA& sd : g_SystemSD) sd = DDSURFACEDATA{};
  g_BackBuffer = g_VirBackBuffer = g_WorkSD = g_PrimarySD = g_ScreenCopySD = DDSURFACEDATA{};
  g_bDDInit = 0;
  g_bDDInitOnce = 0;
  DDSetFramePacer(nullptr);
  HostVBlank().SetClock({}, {});
}
BENCHMARK(StageLikeFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
