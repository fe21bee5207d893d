// Full-screen effects at 32 bits (fade, blur, mosaic, rotation) and 1,000 text glyphs, each
// beside a plain copy of one frame measured in the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#ifdef QM_HAVE_PIXMAN
#include <pixman.h>
#endif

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

// The picture turned about the screen's centre by nAngle degrees.
void RotateFrame(benchmark::State& st, int nAngle) {
  cScene s;
  Measure(st, [&] { DDRotateBlt(&g_BackBuffer, W / 2, H / 2, W, H, W / 2, H / 2, nAngle, &s.pic, 0, 0, 0); });
}
void Rotate32(benchmark::State& st) { RotateFrame(st, 15); }
BENCHMARK(Rotate32)->Unit(benchmark::kMicrosecond);

// The same at other angles: level, near level, steep, upright and upside down.
void Rotate32At(benchmark::State& st) { RotateFrame(st, static_cast<int>(st.range(0))); }
BENCHMARK(Rotate32At)->Arg(0)->Arg(5)->Arg(45)->Arg(90)->Arg(200)->Unit(benchmark::kMicrosecond);

#ifdef QM_HAVE_PIXMAN
// pixman doing the same work on 640x480 x8r8g8b8 images of the same pattern, in the same run.
struct cPixmanFrame {
  std::vector<uint32_t> vecSrc, vecDst;
  pixman_image_t* pSrc = nullptr;
  pixman_image_t* pDst = nullptr;
  cPixmanFrame() : vecSrc(static_cast<size_t>(W) * H), vecDst(static_cast<size_t>(W) * H) {
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) vecSrc[static_cast<size_t>(y) * W + x] = static_cast<uint32_t>((x * 7) ^ (y * 13)) * 0x010203u;
    pSrc = pixman_image_create_bits(PIXMAN_x8r8g8b8, W, H, vecSrc.data(), W * 4);
    pDst = pixman_image_create_bits(PIXMAN_x8r8g8b8, W, H, vecDst.data(), W * 4);
  }
  ~cPixmanFrame() {
    pixman_image_unref(pSrc);
    pixman_image_unref(pDst);
  }
  cPixmanFrame(const cPixmanFrame&) = delete;
  cPixmanFrame& operator=(const cPixmanFrame&) = delete;
};

// The fade: the frozen frame copied, then a half-transparent black laid over it.
void PixmanFade32(benchmark::State& st) {
  cPixmanFrame f;
  pixman_color_t black{0, 0, 0, 0x8000};
  pixman_image_t* pSolid = pixman_image_create_solid_fill(&black);
  Measure(st, [&] {
    pixman_image_composite32(PIXMAN_OP_SRC, f.pSrc, nullptr, f.pDst, 0, 0, 0, 0, 0, 0, W, H);
    pixman_image_composite32(PIXMAN_OP_OVER, pSolid, nullptr, f.pDst, 0, 0, 0, 0, 0, 0, W, H);
  });
  pixman_image_unref(pSolid);
}
BENCHMARK(PixmanFade32)->Unit(benchmark::kMicrosecond);

// The blur: a 4 x 4 box convolution (radius 2).
void PixmanBlur32(benchmark::State& st) {
  cPixmanFrame f;
  std::vector<pixman_fixed_t> vecKernel = {pixman_int_to_fixed(4), pixman_int_to_fixed(4)};
  for (int i = 0; i < 16; ++i) vecKernel.push_back(pixman_double_to_fixed(1.0 / 16));
  pixman_image_set_filter(f.pSrc, PIXMAN_FILTER_CONVOLUTION, vecKernel.data(), static_cast<int>(vecKernel.size()));
  Measure(st, [&] { pixman_image_composite32(PIXMAN_OP_SRC, f.pSrc, nullptr, f.pDst, 0, 0, 0, 0, 0, 0, W, H); });
}
BENCHMARK(PixmanBlur32)->Unit(benchmark::kMicrosecond);

// The mosaic: an eighth-size bilinear reduction, then 8x nearest enlargement.
void PixmanMosaic32(benchmark::State& st) {
  cPixmanFrame f;
  std::vector<uint32_t> vecSmall(static_cast<size_t>(W / 8) * (H / 8));
  pixman_image_t* pSmall = pixman_image_create_bits(PIXMAN_x8r8g8b8, W / 8, H / 8, vecSmall.data(), W / 8 * 4);
  pixman_transform_t down, up;
  pixman_transform_init_scale(&down, pixman_int_to_fixed(8), pixman_int_to_fixed(8));
  pixman_transform_init_scale(&up, pixman_double_to_fixed(0.125), pixman_double_to_fixed(0.125));
  pixman_image_set_filter(f.pSrc, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  pixman_image_set_filter(pSmall, PIXMAN_FILTER_NEAREST, nullptr, 0);
  Measure(st, [&] {
    pixman_image_set_transform(f.pSrc, &down);
    pixman_image_composite32(PIXMAN_OP_SRC, f.pSrc, nullptr, pSmall, 0, 0, 0, 0, 0, 0, W / 8, H / 8);
    pixman_image_set_transform(pSmall, &up);
    pixman_image_composite32(PIXMAN_OP_SRC, pSmall, nullptr, f.pDst, 0, 0, 0, 0, 0, 0, W, H);
  });
  pixman_image_unref(pSmall);
}
BENCHMARK(PixmanMosaic32)->Unit(benchmark::kMicrosecond);

// The rotation: 15 degrees about the centre, nearest sampling.
void PixmanRotate32(benchmark::State& st) {
  cPixmanFrame f;
  pixman_transform_t t;
  pixman_transform_init_identity(&t);
  pixman_transform_translate(&t, nullptr, pixman_int_to_fixed(-W / 2), pixman_int_to_fixed(-H / 2));
  pixman_transform_rotate(&t, nullptr, pixman_double_to_fixed(std::cos(15 * 0.017453292519943278)),
                          pixman_double_to_fixed(std::sin(15 * 0.017453292519943278)));
  pixman_transform_translate(&t, nullptr, pixman_int_to_fixed(W / 2), pixman_int_to_fixed(H / 2));
  pixman_image_set_transform(f.pSrc, &t);
  pixman_image_set_filter(f.pSrc, PIXMAN_FILTER_NEAREST, nullptr, 0);
  Measure(st, [&] { pixman_image_composite32(PIXMAN_OP_SRC, f.pSrc, nullptr, f.pDst, 0, 0, 0, 0, 0, 0, W, H); });
}
BENCHMARK(PixmanRotate32)->Unit(benchmark::kMicrosecond);
#endif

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
