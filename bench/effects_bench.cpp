// Full-screen effects at 32 bits (fade, blur, mosaic, rotation) and 1,000 text glyphs, each
// beside a plain copy of one frame measured in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "beside_memcpy.h"
#include "host/text/cp932.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/effects.h"
#include "platform/graphics/font.h"
#include "platform/graphics/palette.h"
#include "platform/graphics/surface_lock.h"
#include "platform/graphics/surface_table.h"
#include "platform/graphics/surfaces.h"

namespace {

constexpr int W = 640, H = 480;

// A DirectDraw 32-bit display with a patterned picture in a work surface.
struct cScene {
  DDSURFACEDATA pic;
  cScene() {
    DDInit(false, nullptr, W, H, 32, 0, 0, 1, 60, 0, g_SystemSD, g_SystemSDInfo, SYSTEM_SD_COUNT, 0);
    for (int i = 0; i < 256; ++i) g_Palette[i] = PALETTEENTRY{static_cast<BYTE>(i), static_cast<BYTE>(i * 3), 80, 0};
    g_Palette[0] = PALETTEENTRY{0, 0, 0, 0};
    DDSetTransmit(0, 0, 0);
    DDCreateSurface(&pic, W, H, 1, 1, DTMEMORYTYPE_SYSTEM, 0, 0);
    cSDLock lock;
    DDSURFACEDATA* p = &pic;
    if (lock.Lock(p))
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
          uint32_t v = static_cast<uint32_t>((x * 7) ^ (y * 13)) * 0x010203u;
          std::memcpy(lock.PixelAt(x, y), &v, 4);
        }
    DDBlt(&g_ScreenCopySD, 0, 0, W, H, &pic, 0, 0, 0);
  }
  ~cScene() {
    DDReleaseSurface(&pic);
    DDRelease();
    for (DDSURFACEDATA& sd : g_SystemSD) sd = DDSURFACEDATA{};
    g_BackBuffer = g_VirBackBuffer = g_WorkSD = g_PrimarySD = g_ScreenCopySD = DDSURFACEDATA{};
  }
};

// Runs one frame of work per iteration and reports it beside memcpy of a 32-bit frame.
template <class F>
void Measure(benchmark::State& st, F frame) {
  MeasureBesideMemcpy(st, static_cast<size_t>(W) * H * 4, frame);
}

void Fade32(benchmark::State& st) {
  cScene s;
  Measure(st, [] { DDFade_UnPal(&g_BackBuffer, 128, 0, 0, 0, &g_ScreenCopySD); });
}
BENCHMARK(Fade32)->Unit(benchmark::kMicrosecond);

void Blur32(benchmark::State& st) {
  cScene s;
  Measure(st, [&] { DDBlur(&g_BackBuffer, 0, 0, W, H, 2, 2, &s.pic, 0, 0, 0); });
}
BENCHMARK(Blur32)->Unit(benchmark::kMicrosecond);

void Mosaic32(benchmark::State& st) {
  cScene s;
  Measure(st, [&] { DDMosaic(&g_BackBuffer, 0, 0, W, H, 8, &s.pic, 0, 0, 0); });
}
BENCHMARK(Mosaic32)->Unit(benchmark::kMicrosecond);

void Rotate32(benchmark::State& st) {
  cScene s;
  Measure(st, [&] { DDRotateBlt(&g_BackBuffer, W / 2, H / 2, W, H, W / 2, H / 2, 15, &s.pic, 0, 0, 0); });
}
BENCHMARK(Rotate32)->Unit(benchmark::kMicrosecond);

// 1,000 glyphs of Font16 with its glyph sheets: 25 lines of 40 characters, kana and letters.
void Text1000(benchmark::State& st) {
  cScene s;
  Font f;
  f.Init(SJC("ＭＳ ゴシック"), 0, 16, 16, 16, 200, nullptr, 1, 240, nullptr, 1);
  std::string text;
  for (int line = 0; line < 25; ++line) {
    for (int i = 0; i < 20; ++i) text += SJ("あ");
    text += "ABCDEFGHIJKLMNOPQRST\n";
  }
  Measure(st, [&] { f.Draw(&g_BackBuffer, 0, 0, text.c_str(), 0); });
  f.Release();
}
BENCHMARK(Text1000)->Unit(benchmark::kMicrosecond);

}  // namespace
