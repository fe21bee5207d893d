// Blit speed of the DirectDraw device beside a plain copy of the same bytes: a 640x480
// colour-keyed blit per format (the Direct3D quads are timed in d3d9_bench.cpp).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "beside_memcpy.h"
#include "host/ddraw/soft_ddraw7.h"
#include "host/present/display.h"

namespace {

constexpr int W = 640, H = 480;

// DirectDraw: BltFast with the source colour key, per display depth.
void DDrawKeyed(benchmark::State& st) {
  int nBpp = static_cast<int>(st.range(0));
  auto dd = SoftDDraw7::Create();
  dd->SetCooperativeLevel(nullptr, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE);
  dd->SetDisplayMode(W, H, nBpp, 0, 0);
  DDSURFACEDESC2 d{};
  d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
  d.dwWidth = W;
  d.dwHeight = H;
  d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
  PDDSURFACE src, dst;
  dd->CreateSurface(&d, src);
  dd->CreateSurface(&d, dst);
  DDCOLORKEY key{0, 0};
  src->SetColorKey(DDCKEY_SRCBLT, &key);
  size_t nBytes = static_cast<size_t>(W) * H * (nBpp / 8);
  MeasureBesideMemcpy(st, nBytes, [&] { dst->BltFast(0, 0, src.get(), nullptr, DDBLTFAST_SRCCOLORKEY); });
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * static_cast<int64_t>(nBytes));
}
BENCHMARK(DDrawKeyed)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
