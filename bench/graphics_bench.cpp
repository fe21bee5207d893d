// Blit speed of the DirectDraw device beside a plain copy of the same bytes: a 640x480
// colour-keyed blit per format and a 2x nearest scaling, with pixman doing the same work beside
// them when it is installed (the Direct3D quads are timed in d3d9_bench.cpp).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "beside_memcpy.h"
#include "fill_pattern.h"
#include "host/ddraw/soft_ddraw7.h"

#ifdef QM_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

constexpr int W = 640, H = 480;

// A software DirectDraw in a full-screen mode of nBpp bits.
std::unique_ptr<SoftDDraw7> MakeDDraw(int nBpp) {
  auto dd = SoftDDraw7::Create();
  dd->SetCooperativeLevel(nullptr, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE);
  dd->SetDisplayMode(W, H, nBpp, 0, 0);
  return dd;
}

// A system-memory surface with a pattern in which every seventh pixel or so is the key 0.
PDDSURFACE MakeSurface(SoftDDraw7& dd, int w, int h) {
  DDSURFACEDESC2 d{};
  d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
  d.dwWidth = static_cast<DWORD>(w);
  d.dwHeight = static_cast<DWORD>(h);
  d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
  PDDSURFACE p;
  dd.CreateSurface(&d, p);
  DDSURFACEDESC2 lock{};
  if (p->Lock(nullptr, &lock, 0, nullptr) == DD_OK) {
    std::vector<uint8_t> v(static_cast<size_t>(lock.lPitch) * static_cast<size_t>(h));
    FillPattern(v);
    for (size_t i = 0; i < v.size(); i += 7) v[i] = 0;
    std::memcpy(lock.lpSurface, v.data(), v.size());
    p->Unlock(nullptr);
  }
  DDCOLORKEY key{0, 0};
  p->SetColorKey(DDCKEY_SRCBLT, &key);
  return p;
}

// DirectDraw: BltFast with the source colour key, per display depth.
void DDrawKeyed(benchmark::State& st) {
  int nBpp = static_cast<int>(st.range(0));
  auto dd = MakeDDraw(nBpp);
  PDDSURFACE src = MakeSurface(*dd, W, H), dst = MakeSurface(*dd, W, H);
  size_t nBytes = static_cast<size_t>(W) * H * (nBpp / 8);
  MeasureBesideMemcpy(st, nBytes, [&] { dst->BltFast(0, 0, src.get(), nullptr, DDBLTFAST_SRCCOLORKEY); });
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * static_cast<int64_t>(nBytes));
}
BENCHMARK(DDrawKeyed)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

// DirectDraw: a 320x240 surface stretched over a 640x480 one at 32 bits, plain (0) and keyed (1).
void DDrawScale2x(benchmark::State& st) {
  bool bKey = st.range(0) != 0;
  auto dd = MakeDDraw(32);
  PDDSURFACE src = MakeSurface(*dd, W / 2, H / 2), dst = MakeSurface(*dd, W, H);
  size_t nBytes = static_cast<size_t>(W) * H * 4;
  MeasureBesideMemcpy(st, nBytes, [&] { dst->Blt(nullptr, src.get(), nullptr, bKey ? DDBLT_KEYSRC : 0, nullptr); });
}
BENCHMARK(DDrawScale2x)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

#ifdef QM_HAVE_PIXMAN
// A pixman image over its own pixels, with the pattern and its key pixels as alpha 0 (others 255).
struct cPixmanImage {
  std::vector<uint32_t> vecBits;
  pixman_image_t* p;
  cPixmanImage(pixman_format_code_t fmt, int w, int h, int nBpp) {
    int nStride = (w * nBpp / 8 + 3) / 4 * 4;
    vecBits.resize(static_cast<size_t>(nStride) / 4 * static_cast<size_t>(h));
    std::vector<uint8_t> v(vecBits.size() * 4);
    FillPattern(v);
    for (size_t i = 0; i < v.size(); i += static_cast<size_t>(nBpp / 8)) {
      bool bKey = (i / static_cast<size_t>(nBpp / 8)) % 7 == 0;
      if (nBpp == 32) v[i + 3] = bKey ? 0 : 255;
      if (nBpp == 16) v[i + 1] = static_cast<uint8_t>(bKey ? v[i + 1] & 0x7F : v[i + 1] | 0x80);
      if (nBpp == 8) v[i] = bKey ? 0 : 255;
    }
    std::memcpy(vecBits.data(), v.data(), v.size());
    p = pixman_image_create_bits(fmt, w, h, vecBits.data(), nStride);
  }
  ~cPixmanImage() { pixman_image_unref(p); }
};

// pixman: the keyed blit as OVER with alpha 0 or 255 (8 bits: an alpha-only image over another).
void DDrawKeyedPixman(benchmark::State& st) {
  int nBpp = static_cast<int>(st.range(0));
  pixman_format_code_t fmtSrc = nBpp == 32 ? PIXMAN_a8r8g8b8 : nBpp == 16 ? PIXMAN_a1r5g5b5 : PIXMAN_a8;
  pixman_format_code_t fmtDst = nBpp == 32 ? PIXMAN_x8r8g8b8 : nBpp == 16 ? PIXMAN_r5g6b5 : PIXMAN_a8;
  cPixmanImage src(fmtSrc, W, H, nBpp), dst(fmtDst, W, H, nBpp);
  size_t nBytes = static_cast<size_t>(W) * H * (nBpp / 8);
  MeasureBesideMemcpy(st, nBytes,
                      [&] { pixman_image_composite32(PIXMAN_OP_OVER, src.p, nullptr, dst.p, 0, 0, 0, 0, 0, 0, W, H); });
}
BENCHMARK(DDrawKeyedPixman)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

// pixman: the 2x nearest scaling, SRC (plain) or OVER with alpha 0 or 255 (keyed).
void DDrawScale2xPixman(benchmark::State& st) {
  bool bKey = st.range(0) != 0;
  cPixmanImage src(PIXMAN_a8r8g8b8, W / 2, H / 2, 32), dst(PIXMAN_x8r8g8b8, W, H, 32);
  pixman_transform_t t;
  pixman_transform_init_scale(&t, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
  pixman_image_set_transform(src.p, &t);
  pixman_image_set_filter(src.p, PIXMAN_FILTER_NEAREST, nullptr, 0);
  size_t nBytes = static_cast<size_t>(W) * H * 4;
  MeasureBesideMemcpy(st, nBytes, [&] {
    pixman_image_composite32(bKey ? PIXMAN_OP_OVER : PIXMAN_OP_SRC, src.p, nullptr, dst.p, 0, 0, 0, 0, 0, 0, W, H);
  });
}
BENCHMARK(DDrawScale2xPixman)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
#endif


}  // namespace
