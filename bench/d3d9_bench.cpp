// Quads of the software Direct3D device beside a plain copy of the same bytes, and pixman doing
// the same work beside them: a colour-keyed quad, a full-screen quad at one alpha per texture
// format, and the untextured alpha quad of the fade.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "beside_memcpy.h"
#include "fill_pattern.h"
#include "host/d3d9/soft_d3d9.h"

#ifdef QM_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

constexpr int W = 640, H = 480;

// A full-screen device, a 1024x512 texture with the pattern and a 640x480 quad of it.
struct cQuadRig {
  std::unique_ptr<SoftD3D9> d3d;
  std::unique_ptr<SoftD3D9Device> dev;
  PD3DTEXTURE tex;
  PD3DVB vb;

  cQuadRig(D3DFORMAT fmtBack, D3DFORMAT fmtTex, DWORD dwDiffuse) {
    d3d = SoftD3D9::Create(32);
    D3DPRESENT_PARAMETERS pp{};
    pp.Windowed = FALSE;
    pp.BackBufferWidth = W;
    pp.BackBufferHeight = H;
    pp.BackBufferFormat = fmtBack;
    pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, dev);
    FillPattern(dev->BackBuffer()->Bits());
    if (fmtTex != D3DFMT_UNKNOWN) {
      dev->CreateTexture(1024, 512, 1, 0, fmtTex, D3DPOOL_MANAGED, tex);
      FillPattern(tex->Level0().Bits());
    }
    dev->CreateVertexBuffer(4 * sizeof(TLVERTEX), 0, D3DFVF_TLVERTEX, D3DPOOL_MANAGED, vb);
    void* p = nullptr;
    vb->Lock(0, 0, &p, 0);
    float u = tex ? 640.0f / 1024 : 1, v = tex ? 480.0f / 512 : 1;
    TLVERTEX q[4] = {{-0.5f, -0.5f, 0, 1, dwDiffuse, 0, 0},
                     {-0.5f, 479.5f, 0, 1, dwDiffuse, 0, v},
                     {639.5f, -0.5f, 0, 1, dwDiffuse, u, 0},
                     {639.5f, 479.5f, 0, 1, dwDiffuse, u, v}};
    std::memcpy(p, q, sizeof q);
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    dev->SetTexture(0, tex);
    dev->SetStreamSource(0, vb, 0, sizeof(TLVERTEX));
  }
  void Stage(DWORD cop, DWORD c1, DWORD c2, DWORD aop, DWORD a1, DWORD a2) {
    dev->SetTextureStageState(0, D3DTSS_COLOROP, cop);
    dev->SetTextureStageState(0, D3DTSS_COLORARG1, c1);
    dev->SetTextureStageState(0, D3DTSS_COLORARG2, c2);
    dev->SetTextureStageState(0, D3DTSS_ALPHAOP, aop);
    dev->SetTextureStageState(0, D3DTSS_ALPHAARG1, a1);
    dev->SetTextureStageState(0, D3DTSS_ALPHAARG2, a2);
  }
  void Run(benchmark::State& st) {
    size_t nBytes = static_cast<size_t>(W) * H * static_cast<size_t>(dev->BackBuffer()->Bpp());
    MeasureBesideMemcpy(st, nBytes, [&] { dev->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2); });
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * static_cast<int64_t>(nBytes));
  }
};

// A sprite texture as the graphics layer keeps it: alpha 255 where drawn, 0 where keyed out.
void KeyAlpha(std::span<uint8_t> v) {
  for (size_t i = 3; i < v.size(); i += 4) v[i] = ((i / 4) % 7 < 2) ? 0 : 255;
}

// Colour-keyed quad, 32-bit: the blit state with a white diffuse.
void D3DKeyed32(benchmark::State& st) {
  cQuadRig rig(D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, 0xFFFFFFFF);
  KeyAlpha(rig.tex->Level0().Bits());
  rig.Stage(D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE);
  rig.Run(st);
}
BENCHMARK(D3DKeyed32)->Unit(benchmark::kMicrosecond);

// A full-screen textured quad blended onto the back buffer at the diffuse alpha, per texture format.
void D3DAlpha(benchmark::State& st) {
  D3DFORMAT fmtTex = static_cast<D3DFORMAT>(st.range(0));
  cQuadRig rig(fmtTex == D3DFMT_A8R8G8B8 ? D3DFMT_X8R8G8B8 : D3DFMT_R5G6B5, fmtTex, 0x80FFFFFF);
  rig.Stage(D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE);
  rig.Run(st);
}
BENCHMARK(D3DAlpha)->Arg(D3DFMT_A1R5G5B5)->Arg(D3DFMT_A8R8G8B8)->Unit(benchmark::kMicrosecond);

// A 320x240 part of a texture drawn twice as large: nearest scaling through a column table.
void D3DScale2x(benchmark::State& st) {
  cQuadRig rig(D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, 0xFFFFFFFF);
  void* p = nullptr;
  rig.vb->Lock(0, 0, &p, 0);
  auto* q = static_cast<TLVERTEX*>(p);
  for (int i = 0; i < 4; ++i) {
    q[i].u *= 0.5f;
    q[i].v *= 0.5f;
  }
  rig.Stage(D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE);
  rig.Run(st);
}
BENCHMARK(D3DScale2x)->Unit(benchmark::kMicrosecond);

// The fade: an untextured quad of the diffuse colour at half alpha.
void D3DFadeQuad(benchmark::State& st) {
  cQuadRig rig(D3DFMT_X8R8G8B8, D3DFMT_UNKNOWN, 0x80102030);
  rig.Stage(D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_DIFFUSE);
  rig.Run(st);
}
BENCHMARK(D3DFadeQuad)->Unit(benchmark::kMicrosecond);

#ifdef QM_HAVE_PIXMAN
// pixman compositing the same pixels: OVER onto a 640x480 destination, from a source image (with
// its own alpha, or under a constant mask) or from a solid colour.
struct cPixmanRig {
  std::vector<uint32_t> vecSrc, vecDst;
  pixman_image_t* pSrc = nullptr;
  pixman_image_t* pDst = nullptr;
  pixman_image_t* pMask = nullptr;

  cPixmanRig(pixman_format_code_t fmtDst, pixman_format_code_t fmtSrc, int nMaskAlpha, bool bSolid) {
    int nDstBpp = PIXMAN_FORMAT_BPP(fmtDst) / 8, nSrcBpp = PIXMAN_FORMAT_BPP(fmtSrc) / 8;
    vecDst.resize(static_cast<size_t>(W) * H * nDstBpp / 4);
    vecSrc.resize(static_cast<size_t>(1024) * 512 * nSrcBpp / 4);
    FillPattern({reinterpret_cast<uint8_t*>(vecDst.data()), vecDst.size() * 4});
    FillPattern({reinterpret_cast<uint8_t*>(vecSrc.data()), vecSrc.size() * 4});
    pDst = pixman_image_create_bits(fmtDst, W, H, vecDst.data(), W * nDstBpp);
    if (bSolid) {
      pixman_color_t c{0x1010, 0x2020, 0x3030, 0x8080};
      pSrc = pixman_image_create_solid_fill(&c);
    } else {
      pSrc = pixman_image_create_bits(fmtSrc, 1024, 512, vecSrc.data(), 1024 * nSrcBpp);
    }
    if (nMaskAlpha >= 0) {
      pixman_color_t m{0, 0, 0, static_cast<uint16_t>(nMaskAlpha * 257)};
      pMask = pixman_image_create_solid_fill(&m);
    }
  }
  ~cPixmanRig() {
    if (pMask) pixman_image_unref(pMask);
    pixman_image_unref(pSrc);
    pixman_image_unref(pDst);
  }
  void Run(benchmark::State& st) {
    size_t nBytes = static_cast<size_t>(W) * H * (PIXMAN_FORMAT_BPP(pixman_image_get_format(pDst)) / 8);
    MeasureBesideMemcpy(st, nBytes,
                        [&] { pixman_image_composite32(PIXMAN_OP_OVER, pSrc, pMask, pDst, 0, 0, 0, 0, 0, 0, W, H); });
  }
};

void PixmanKeyed32(benchmark::State& st) {
  cPixmanRig rig(PIXMAN_x8r8g8b8, PIXMAN_a8r8g8b8, -1, false);
  for (size_t k = 0; k < rig.vecSrc.size(); ++k)
    rig.vecSrc[k] = (rig.vecSrc[k] & 0x00FFFFFFu) | (k % 7 < 2 ? 0u : 0xFF000000u);
  rig.Run(st);
}
BENCHMARK(PixmanKeyed32)->Unit(benchmark::kMicrosecond);

void PixmanAlpha(benchmark::State& st) {
  bool b32 = st.range(0) == D3DFMT_A8R8G8B8;
  cPixmanRig rig(b32 ? PIXMAN_x8r8g8b8 : PIXMAN_r5g6b5, b32 ? PIXMAN_x8r8g8b8 : PIXMAN_x1r5g5b5, 0x80, false);
  rig.Run(st);
}
BENCHMARK(PixmanAlpha)->Arg(D3DFMT_A1R5G5B5)->Arg(D3DFMT_A8R8G8B8)->Unit(benchmark::kMicrosecond);

void PixmanFadeQuad(benchmark::State& st) {
  cPixmanRig rig(PIXMAN_x8r8g8b8, PIXMAN_a8r8g8b8, -1, true);
  rig.Run(st);
}
BENCHMARK(PixmanFadeQuad)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
