// Blit speed of the software devices beside a plain copy of the same bytes: a 640x480
// colour-keyed blit and a full-screen alpha blit per format.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "beside_memcpy.h"
#include "host/d3d9/soft_d3d9.h"
#include "host/ddraw/soft_ddraw7.h"
#include "host/present/display.h"

namespace {

constexpr int W = 640, H = 480;

void FillPattern(std::vector<uint8_t>& v) {
  for (size_t i = 0; i < v.size(); ++i) v[i] = static_cast<uint8_t>(i * 131 + (i >> 9));
}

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

// Direct3D: a full-screen textured quad blended onto the back buffer, per texture format.
void D3DAlpha(benchmark::State& st) {
  D3DFORMAT fmtTex = static_cast<D3DFORMAT>(st.range(0));
  D3DFORMAT fmtBack = fmtTex == D3DFMT_A8R8G8B8 ? D3DFMT_X8R8G8B8 : D3DFMT_R5G6B5;
  auto d3d = SoftD3D9::Create(32);
  D3DPRESENT_PARAMETERS pp{};
  pp.Windowed = FALSE;
  pp.BackBufferWidth = W;
  pp.BackBufferHeight = H;
  pp.BackBufferFormat = fmtBack;
  pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
  std::unique_ptr<SoftD3D9Device> dev;
  d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, dev);
  PD3DTEXTURE tex;
  dev->CreateTexture(1024, 512, 1, 0, fmtTex, D3DPOOL_MANAGED, tex);
  FillPattern(tex->Level0().Bits());
  PD3DVB vb;
  dev->CreateVertexBuffer(4 * sizeof(TLVERTEX), 0, D3DFVF_TLVERTEX, D3DPOOL_MANAGED, vb);
  void* p = nullptr;
  vb->Lock(0, 0, &p, 0);
  float u = 640.0f / 1024, v = 480.0f / 512;
  TLVERTEX q[4] = {{-0.5f, -0.5f, 0, 1, 0x80FFFFFF, 0, 0},
                   {-0.5f, 479.5f, 0, 1, 0x80FFFFFF, 0, v},
                   {639.5f, -0.5f, 0, 1, 0x80FFFFFF, u, 0},
                   {639.5f, 479.5f, 0, 1, 0x80FFFFFF, u, v}};
  std::memcpy(p, q, sizeof q);
  dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  dev->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
  dev->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  dev->SetTexture(0, tex);
  dev->SetStreamSource(0, vb, 0, sizeof(TLVERTEX));
  size_t nBytes = static_cast<size_t>(W) * H * (fmtBack == D3DFMT_X8R8G8B8 ? 4 : 2);
  MeasureBesideMemcpy(st, nBytes, [&] { dev->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2); });
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * static_cast<int64_t>(nBytes));
}
BENCHMARK(D3DAlpha)->Arg(D3DFMT_A1R5G5B5)->Arg(D3DFMT_A8R8G8B8)->Unit(benchmark::kMicrosecond);

}  // namespace
