// The fast quad of the software Direct3D device: the state is looked at once per draw, which
// picks the row kernels of quad_rows.h; rows are then drawn top to bottom as the reference does.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <vector>

#include "host/d3d9/key_rows.h"
#include "host/d3d9/parallelogram_row.h"
#include "host/d3d9/quad_geometry.h"
#include "host/d3d9/quad_rows.h"
#include "host/d3d9/soft_d3d9.h"
#include "host/d3d9/texture_stage.h"

namespace {

using d3drow::CHUNK;
using d3drow::eLand;
using pix::Fmt;

// What every row of a draw does, decided once.
struct QUADJOB {
  eLand land = eLand::COPY;
  uint32_t nAlpha = 255;                  // the alpha, when it is one for every pixel
  const uint32_t* pSolid = nullptr;       // CHUNK copies of the shaded colour, when it is one
  const d3drow::CHANNELLUT* pLut = nullptr;  // tables the texels go through, if any
  const uint8_t* pModulate = nullptr;     // or, when the tables are modulations, CHUNK pixels of factors
  bool bSetAlpha = false;                 // texels take nAlpha as their alpha
  bool bDirect = false;                   // 32-bit texels are the shaded colours themselves
  bool bDirect16 = false;                 // 16-bit texels go straight onto a 16-bit target
  bool bAlphaOne = false;                 // every texel has the alpha nAlpha
  bool bOverClear = false;                // each row is first filled with nClear (the target's bytes)
  uint32_t nClear = 0;
};

// One row: n pixels from pDst, sampling texel columns tx0 + k or pTx[k] of a texture row.
template <Fmt S, Fmt D>
[[gnu::always_inline]] inline void DrawRowBody(const QUADJOB& job, uint8_t* pDst, const uint8_t* pTexRow, const int* pTx,
                                               int tx0, int n) {
  if constexpr (!d3drow::IS32<S> && !d3drow::IS32<D>) {
    if (job.bDirect16) {
      d3drow::Land16<S, D>(pDst, pTexRow + static_cast<ptrdiff_t>(tx0) * 2, n, job.land, job.bAlphaOne, job.nAlpha);
      return;
    }
  }
  // Texels copied as they are through a column table: one pass, no stage buffer.
  if (job.land == eLand::COPY && pTx && !job.pSolid && !job.pLut && !job.bSetAlpha) {
    for (int k = 0; k < n; ++k)
      d3drow::StorePx<D>(pDst, k, d3drow::EncodePx<D>(d3drow::DecodePx<S>(d3drow::LoadPx<S>(pTexRow, pTx[k]))));
    return;
  }
  if constexpr (d3drow::IS32<D>) {
    if (job.pSolid && job.land == eLand::CONSTBLEND) {
      d3drow::BlendSolidRow<D>(pDst, job.pSolid[0], n, job.nAlpha);
      return;
    }
  }
  alignas(16) uint32_t aS[CHUNK];
  for (int k0 = 0; k0 < n; k0 += CHUNK) {
    int m = std::min(CHUNK, n - k0);
    uint8_t* d = pDst + static_cast<ptrdiff_t>(k0) * static_cast<ptrdiff_t>(sizeof(d3drow::PIXEL<D>));
    const uint32_t* s = aS;
    if (job.pSolid) {
      s = job.pSolid;
    } else if (job.bDirect) {
      s = reinterpret_cast<const uint32_t*>(pTexRow) + tx0 + k0;
    } else {
      d3drow::FetchRow<S>(aS, pTexRow, pTx ? pTx + k0 : nullptr, tx0 + k0, m);
      if (job.pModulate)
        d3drow::ModulateBytes(reinterpret_cast<uint8_t*>(aS), job.pModulate, static_cast<size_t>(m) * 4);
      else if (job.pLut)
        d3drow::ApplyLut(aS, m, *job.pLut);
      else if (job.bSetAlpha)
        d3drow::SetAlpha(aS, m, job.nAlpha);
    }
    d3drow::LandRow<D>(d, s, m, job.land, job.nAlpha);
  }
}

template <Fmt S, Fmt D>
QM_ROW_CLONES void DrawRow(const QUADJOB& job, uint8_t* pDst, const uint8_t* pTexRow, const int* pTx, int tx0, int n) {
  DrawRowBody<S, D>(job, pDst, pTexRow, pTx, tx0, n);
}


// The texture row each pixel row of a quad samples: rows one after another from p0, or a table.
struct TEXROWS {
  const uint8_t* p0 = nullptr;             // row 0 (without a table)
  ptrdiff_t nPitch = 0;                    // and the step to the next
  const uint8_t* const* ppTable = nullptr;  // else row r is ppTable[r]
  const uint8_t* Row(int r) const { return ppTable ? ppTable[r] : p0 + r * nPitch; }
};

// Every row of a quad: row r is n pixels from pDst + r * nPitch sampling texture row rows.Row(r).
// Texels that are their own shaded colours and blend by their own alpha are keyed straight from
// the texture where every alpha is 0 or 255, whatever the row's length: onto a 32-bit target sixteen
// or eight pixels are tested and landed at once up to the first group that blends, and the rest of
// the row goes as below.
template <Fmt S, Fmt D>
QM_ROW_CLONES void DrawRows(const QUADJOB& job, uint8_t* pDst, ptrdiff_t nPitch, const TEXROWS& rows, const int* pTx,
                            int tx0, int n, int nRows) {
  if constexpr (d3drow::IS32<S>) {
    if (job.bDirect && job.land == eLand::PIXELBLEND) {
      const uint32_t nKeep = D == Fmt::X8R8G8B8 ? 0x00FFFFFFu : 0xFFFFFFFFu;
      auto texels = [&](int r) { return reinterpret_cast<const uint32_t*>(rows.Row(r)) + tx0; };
      // Row r from its pixel k on, k pixels having been keyed.
      auto finish = [&](int r, int k) {
        const uint32_t* s = texels(r) + k;
        uint8_t* d = pDst + r * nPitch + static_cast<ptrdiff_t>(k) * static_cast<ptrdiff_t>(sizeof(d3drow::PIXEL<D>));
        if (job.bOverClear) d3drow::FillRow<D>(d, job.nClear, n - k);
        if (d3drow::AlphaIsKey(s, n - k))
          d3drow::KeyRow<D>(d, s, n - k);
        else
          DrawRowBody<S, D>(job, d, rows.Row(r), pTx, tx0 + k, n - k);
      };
#if defined(__x86_64__)
      if constexpr (d3drow::IS32<D>) {
        const int nGroup = SoftD3D9Config().nKeyedGroup;
        if (nGroup >= 16 && d3dkey::HaveAvx512()) {
          for (int r = 0; r < nRows; ++r) {
            const int r0 = r;
            int k = 0;
            r += d3dkey::KeyRowsWhileKeyed16(pDst + r0 * nPitch, nPitch, [&](int i) { return texels(r0 + i); }, n,
                                             nRows - r0, nKeep, job.bOverClear, job.nClear, k);
            if (r < nRows) finish(r, k);
          }
          return;
        }
        if (nGroup >= 8 && d3dkey::HaveAvx2()) {
          for (int r = 0; r < nRows; ++r) {
            const int k = d3dkey::KeyRowWhileKeyed8(pDst + r * nPitch, texels(r), n, nKeep, job.bOverClear, job.nClear);
            if (k != n) finish(r, k);
          }
          return;
        }
      }
#endif
      for (int r = 0; r < nRows; ++r) finish(r, 0);
      return;
    }
  }
  // One colour copied is every pixel of every row.
  if (job.pSolid && job.land == eLand::COPY) {
    const uint32_t v = d3drow::EncodePx<D>(job.pSolid[0]);
    for (int r = 0; r < nRows; ++r) d3drow::FillRow<D>(pDst + r * nPitch, v, n);
    return;
  }
  // A copied row depends on its texel row alone: one drawn from the same texel row as the row
  // above is that row again (only a table repeats a row).
  const bool bCopy = job.land == eLand::COPY && rows.ppTable;
  const size_t nRowBytes = static_cast<size_t>(n) * sizeof(d3drow::PIXEL<D>);
  for (int r = 0; r < nRows; ++r) {
    if (bCopy && r > 0 && rows.ppTable[r] == rows.ppTable[r - 1]) {
      std::memcpy(pDst + r * nPitch, pDst + (r - 1) * nPitch, nRowBytes);
      continue;
    }
    if (job.bOverClear) d3drow::FillRow<D>(pDst + r * nPitch, job.nClear, n);
    DrawRowBody<S, D>(job, pDst + r * nPitch, rows.Row(r), pTx, tx0, n);
  }
}

// A run of at most CHUNK pixels from pDst sampling texels (pTx[k], pTy[k]) anywhere in the texture.
template <Fmt S, Fmt D>
void DrawRun(const QUADJOB& job, uint8_t* pDst, const uint8_t* pTexBits, int nPitch, const int* pTx, const int* pTy,
             int n) {
  alignas(16) uint32_t aS[CHUNK];
  const uint32_t* s = job.pSolid;
  if (!s) {
    for (int k = 0; k < n; ++k)
      aS[k] = d3drow::DecodePx<S>(d3drow::LoadPx<S>(pTexBits + static_cast<ptrdiff_t>(pTy[k]) * nPitch, pTx[k]));
    if (job.pModulate)
      d3drow::ModulateBytes(reinterpret_cast<uint8_t*>(aS), job.pModulate, static_cast<size_t>(n) * 4);
    else if (job.pLut)
      d3drow::ApplyLut(aS, n, *job.pLut);
    else if (job.bSetAlpha)
      d3drow::SetAlpha(aS, n, job.nAlpha);
    s = aS;
  }
  d3drow::LandRow<D>(pDst, s, n, job.land, job.nAlpha);
}

using ROWFN = void (*)(const QUADJOB&, uint8_t*, const uint8_t*, const int*, int, int);
using ROWSFN = void (*)(const QUADJOB&, uint8_t*, ptrdiff_t, const TEXROWS&, const int*, int, int, int);
using RUNFN = void (*)(const QUADJOB&, uint8_t*, const uint8_t*, int, const int*, const int*, int);

struct DRAWFNS {
  ROWFN fnRow = nullptr;
  ROWSFN fnRows = nullptr;
  RUNFN fnRun = nullptr;
};
DRAWFNS DrawFunctions(Fmt src, Fmt dst) {
  DRAWFNS fns;
  d3drow::WithFmt(src, [&](auto s) {
    d3drow::WithFmt(dst, [&](auto d) {
      fns.fnRow = &DrawRow<s(), d()>;
      fns.fnRows = &DrawRows<s(), d()>;
      fns.fnRun = &DrawRun<s(), d()>;
    });
  });
  return fns;
}

bool KeepsAlpha(Fmt f) { return f == Fmt::A8R8G8B8 || f == Fmt::A1R5G5B5; }
bool Is32(Fmt f) { return f == Fmt::A8R8G8B8 || f == Fmt::X8R8G8B8; }

// A turned quad: the reference's coverage and texel for each pixel, shaded and landed by runs.
void DrawParallelogram(SoftD3DSurface& t, const SoftD3DSurface* pTex, const TLVERTEX* v, const PARALLELOGRAM& g,
                       const QUADJOB& job, RUNFN fnRun) {
  int TW = pTex ? static_cast<int>(pTex->GetDesc().Width) : 1, TH = pTex ? static_cast<int>(pTex->GetDesc().Height) : 1;
  const uint8_t* pTexBits = pTex ? pTex->Row(0) : nullptr;
  int nPitch = pTex ? pTex->Pitch() : 0;
  int aTx[CHUNK], aTy[CHUNK];
  // Each row's coverage and texels first, then its runs.
  const int nW = g.x1 - g.x0 + 1;
  if (nW <= 0) return;
  thread_local std::vector<uint8_t> s_vecIn;
  thread_local std::vector<int> s_vecTx, s_vecTy;
  if (s_vecIn.size() < static_cast<size_t>(nW)) {
    s_vecIn.resize(static_cast<size_t>(nW));
    s_vecTx.resize(static_cast<size_t>(nW));
    s_vecTy.resize(static_cast<size_t>(nW));
  }
  for (int y = g.y0; y <= g.y1; ++y) {
    ParallelogramRow(v, g, y, g.x0, nW, TW, TH, s_vecIn.data(), s_vecTx.data(), s_vecTy.data());
    int nRun = 0, xRun = 0;
    for (int x = g.x0; x <= g.x1 + 1; ++x) {
      const size_t k = static_cast<size_t>(x - g.x0);
      bool bIn = x <= g.x1 && s_vecIn[k] != 0;
      if (bIn) {
        if (nRun == 0) xRun = x;
        aTx[nRun] = s_vecTx[k];
        aTy[nRun] = s_vecTy[k];
        ++nRun;
      }
      if (nRun > 0 && (!bIn || nRun == CHUNK)) {
        fnRun(job, t.Row(y) + static_cast<size_t>(xRun) * static_cast<size_t>(t.Bpp()), pTexBits, nPitch, aTx, aTy,
              nRun);
        nRun = 0;
      }
    }
  }
}

}  // namespace

bool SoftD3D9Device::RepeatsLastQuad(const TLVERTEX* v, const SoftD3DSurface& t, const SoftD3DSurface* pTex) const {
  const LASTQUAD& q = m_lastQuad;
  // A locked surface may be written through its lock at any time: its stamp says so only at the unlock.
  return q.bValid && !m_bClearUnder && !t.IsLocked() && (pTex == nullptr || !pTex->IsLocked()) && q.pTarget == &t &&
         q.pTex == pTex && q.nTargetStamp == t.Stamp() &&
         (pTex == nullptr || q.nTexStamp == pTex->Stamp()) && std::memcmp(q.v.data(), v, sizeof(q.v)) == 0 &&
         q.adwTSS == m_adwTSS && q.dwFactor == m_adwRS[D3DRS_TEXTUREFACTOR] &&
         q.dwBlend == m_adwRS[D3DRS_ALPHABLENDENABLE] && (!q.bKeyCheck || (pTex != nullptr && pTex->AlphaIsKey()));
}

void SoftD3D9Device::NoteLastQuad(const TLVERTEX* v, const SoftD3DSurface& t, const SoftD3DSurface* pTex,
                                  bool bKeyCheck) {
  LASTQUAD& q = m_lastQuad;
  q.bKeyCheck = bKeyCheck;
  std::memcpy(q.v.data(), v, sizeof(q.v));
  q.pTarget = &t;
  q.nTargetStamp = t.Stamp();
  q.pTex = pTex;
  q.nTexStamp = pTex ? pTex->Stamp() : 0;
  q.adwTSS = m_adwTSS;
  q.dwFactor = m_adwRS[D3DRS_TEXTUREFACTOR];
  q.dwBlend = m_adwRS[D3DRS_ALPHABLENDENABLE];
  q.bValid = true;
}

void SoftD3D9Device::DrawQuad(const TLVERTEX* v) {
  if (!m_target) return;
  SoftD3DSurface& t = *m_target;
  int W = static_cast<int>(t.GetDesc().Width), H = static_cast<int>(t.GetDesc().Height);
  // The texture is only read (its stamp stays), unless it is the target.
  const SoftD3DSurface* pTex = m_texture ? &m_texture->Level0() : nullptr;
  // A crowd of copies stacked on one place draws the same picture over itself.
  if (RepeatsLastQuad(v, t, pTex)) return;
  m_lastQuad.bValid = false;
  int TW = pTex ? static_cast<int>(pTex->GetDesc().Width) : 1, TH = pTex ? static_cast<int>(pTex->GetDesc().Height) : 1;
  AXISQUAD q{};
  PARALLELOGRAM g{};
  bool bAxis = AxisQuad(v, TW, TH, q);
  auto [X0, Y0, w, h, U0, U1, V0, V1] = q;
  int64_t i0 = std::max<int64_t>(0, -X0), i1 = std::min<int64_t>(w, W - X0);
  int64_t j0 = std::max<int64_t>(0, -Y0), j1 = std::min<int64_t>(h, H - Y0);
  // Under a clear, an axis-aligned quad that does not read its target clears each row as it draws
  // it; any other clears first.
  const bool bOverClear = m_bClearUnder && bAxis && pTex != &t;
  if (m_bClearUnder && !bOverClear) ClearUnderQuad(v);
  if (bAxis) {
    if (w <= 0 || h <= 0 || i1 <= i0 || j1 <= j0) return;
  } else {
    if (pTex == &t) {  // a turned quad reading the target it writes: pixel by pixel
      DrawQuadReference(v);
      return;
    }
    if (!Parallelogram(v, W, H, g)) return;
  }
  int n = static_cast<int>(i1 - i0);

  // The texture stage, as tables per channel (made again only when the state changed).
  STAGESTATE st{m_adwTSS[D3DTSS_COLOROP], m_adwTSS[D3DTSS_COLORARG1], m_adwTSS[D3DTSS_COLORARG2],
                m_adwTSS[D3DTSS_ALPHAOP], m_adwTSS[D3DTSS_ALPHAARG1], m_adwTSS[D3DTSS_ALPHAARG2],
                v[0].diffuse,           m_adwRS[D3DRS_TEXTUREFACTOR]};
  if (!m_bStageLut || !(st == m_stageKey)) {
    BuildStageLut(st, m_stageLut);
    m_stageKey = st;
    m_bStageLut = true;
  }
  const STAGELUT& L = m_stageLut;
  Fmt fmtSrc = pTex ? pTex->PixFmt() : Fmt::X8R8G8B8, fmtDst = t.PixFmt();
  // Without a texture the texel is opaque black; a texture without alpha has texels of alpha 255;
  // a 1-bit alpha has only 0 and 255.
  bool bTexAlpha = pTex && KeepsAlpha(fmtSrc);
  bool bColourOne = !pTex || !L.bColourTexel;
  bool bAlphaOne = !bTexAlpha || !L.bAlphaTexel || (fmtSrc == Fmt::A1R5G5B5 && L.lut.a[0] == L.lut.a[255]);

  QUADJOB job;
  job.nAlpha = L.lut.a[255];
  if (!m_adwRS[D3DRS_ALPHABLENDENABLE]) {
    job.land = eLand::COPY;
  } else if (bAlphaOne) {
    if (job.nAlpha == 0) {  // nothing is drawn
      if (bOverClear) ClearUnderQuad(v);
      return;
    }
    job.land = job.nAlpha == 255 ? eLand::COPY : eLand::CONSTBLEND;
  } else {
    job.land = fmtSrc == Fmt::A1R5G5B5 && L.lut.a[0] == 0 && L.lut.a[255] == 255 ? eLand::KEY : eLand::PIXELBLEND;
  }
  // Noted once the quad is drawn, whichever way it returns, when drawing it again would change
  // nothing: a copy or a key, or a blend by the texels' alpha where each alpha the stage gives is 0
  // (the pixel is left) or 255 (it is replaced), which holds while the texture's alphas are a key.
  auto edge = [](uint8_t a) { return a == 0 || a == 255; };
  const bool bKeyBlend = job.land == eLand::PIXELBLEND && pTex && edge(L.lut.a[0]) && edge(L.lut.a[255]);
  // A draw left by an exception is not noted.
  struct NOTE {
    SoftD3D9Device* pDev;
    const TLVERTEX* v;
    const SoftD3DSurface& t;
    const SoftD3DSurface* pTex;
    bool bKeyCheck;
    int nExceptions = std::uncaught_exceptions();
    ~NOTE() {
      if (pDev && std::uncaught_exceptions() == nExceptions) pDev->NoteLastQuad(v, t, pTex, bKeyCheck);
    }
  } note{(job.land == eLand::COPY || job.land == eLand::KEY || bKeyBlend) && !m_bClearUnder && pTex != &t ? this
                                                                                                     : nullptr,
         v, t, pTex, bKeyBlend};
  alignas(16) uint32_t aSolid[CHUNK];
  alignas(16) uint8_t aModulate[CHUNK * 4];
  if (bColourOne && bAlphaOne) {
    uint32_t c = (job.nAlpha << 24) | (uint32_t{L.lut.r[0]} << 16) | (uint32_t{L.lut.g[0]} << 8) | L.lut.b[0];
    std::fill_n(aSolid, CHUNK, c);
    job.pSolid = aSolid;
  } else if (!L.bColourIdentity || (!bAlphaOne && !L.bAlphaIdentity)) {
    job.pLut = &L.lut;
    // Texels whose alpha is always 255 take the alpha table's value at 255 as a factor of 255.
    if (L.bColourModulate && (L.bAlphaModulate || !bTexAlpha)) {
      const uint8_t aFactor[4] = {L.lut.b[255], L.lut.g[255], L.lut.r[255], L.lut.a[255]};
      for (int k = 0; k < CHUNK * 4; ++k) aModulate[k] = aFactor[k & 3];
      job.pModulate = aModulate;
    }
  } else {
    job.bSetAlpha = bAlphaOne && KeepsAlpha(fmtDst);
  }

  DRAWFNS fns = DrawFunctions(fmtSrc, fmtDst);
  if (!bAxis) {
    DrawParallelogram(t, pTex, v, g, job, fns.fnRun);
    return;
  }

  // Texel columns: a run of the texture row, or a table of them.
  int tx0 = 0;
  const int* pTx = nullptr;
  if (pTex) {
    tx0 = WrapTexel(U0 + i0, TW);
    if (U1 - U0 != w || tx0 + n > TW) {
      if (m_vecColumns.size() < static_cast<size_t>(n)) m_vecColumns.resize(static_cast<size_t>(n));
      for (int64_t i = i0; i < i1; ++i)
        m_vecColumns[static_cast<size_t>(i - i0)] = WrapTexel(U0 + pix::SampleOffset(i, U1 - U0, w), TW);
      pTx = m_vecColumns.data();
      tx0 = 0;
    }
  }
  job.bDirect = !job.pSolid && !job.pLut && !job.bSetAlpha && !pTx && Is32(fmtSrc) &&
                ((fmtSrc == Fmt::A8R8G8B8 && !bAlphaOne) || (bAlphaOne && !KeepsAlpha(fmtDst)));
  // 16-bit texels onto a 16-bit target skip the shaded colours when the stage leaves them as they
  // are: copies, keys by the alpha bit, and blends at one alpha onto a target whose alpha is a bit.
  job.bAlphaOne = bAlphaOne;
  job.bDirect16 = !job.pSolid && !job.pLut && !pTx && !Is32(fmtSrc) && !Is32(fmtDst) &&
                  (job.land == eLand::KEY || job.land == eLand::COPY || job.land == eLand::CONSTBLEND);

  const size_t nDstOffset = static_cast<size_t>(X0 + i0) * static_cast<size_t>(t.Bpp());
  job.bOverClear = bOverClear;
  job.nClear = pix::Encode(fmtDst, pix::FromU32(m_dwClearUnder));
  if (pTex != &t) {
    // The texture row of every pixel row, then all rows in one go.
    const int nRows = static_cast<int>(j1 - j0);
    TEXROWS rows;
    const int ty0 = pTex && V1 - V0 == h ? WrapTexel(V0 + j0, TH) : 0;
    if (pTex && V1 - V0 == h && ty0 + nRows <= TH) {  // rows one texel each, none wrapped: a step
      rows.p0 = pTex->Row(ty0);
      rows.nPitch = pTex->Pitch();
    } else {
      if (m_vecTexRows.size() < static_cast<size_t>(nRows)) m_vecTexRows.resize(static_cast<size_t>(nRows));
      if (pTex && V1 - V0 == h) {  // rows one texel each: the wrapped row steps on, no division per row
        const uint8_t* pBits = pTex->Row(0);
        const size_t nTexPitch = static_cast<size_t>(pTex->Pitch());
        for (int r = 0, ty = ty0; r < nRows; ++r, ty = ty + 1 == TH ? 0 : ty + 1)
          m_vecTexRows[static_cast<size_t>(r)] = pBits + static_cast<size_t>(ty) * nTexPitch;
      } else {
        for (int64_t j = j0; j < j1; ++j)
          m_vecTexRows[static_cast<size_t>(j - j0)] =
              pTex ? pTex->Row(WrapTexel(V0 + pix::SampleOffset(j, V1 - V0, h), TH)) : nullptr;
      }
      rows.ppTable = m_vecTexRows.data();
    }
    fns.fnRows(job, t.Row(static_cast<int>(Y0 + j0)) + nDstOffset, t.Pitch(), rows, pTx, tx0, n, nRows);
    return;
  }
  for (int64_t j = j0; j < j1; ++j) {
    int y = static_cast<int>(Y0 + j);
    int ty = pTex ? WrapTexel(V0 + pix::SampleOffset(j, V1 - V0, h), TH) : 0;
    if (pTex == &t && ty == y) {
      // The row reads the very row it writes: pixel by pixel, in the reference's order.
      for (int k = 0; k < n; ++k)
        PlotPixel(t, pTex, v[0].diffuse, static_cast<int>(X0 + i0) + k, y, pTx ? pTx[k] : tx0 + k, ty);
      continue;
    }
    fns.fnRow(job, t.Row(y) + nDstOffset, pTex ? pTex->Row(ty) : nullptr, pTx, tx0, n);
  }
}

void SoftD3D9Device::ClearUnderQuad(const TLVERTEX* v) {
  double x0 = v[0].x, y0 = v[0].y, x1 = v[0].x, y1 = v[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min<double>(x0, v[i].x);
    y0 = std::min<double>(y0, v[i].y);
    x1 = std::max<double>(x1, v[i].x);
    y1 = std::max<double>(y1, v[i].y);
  }
  // Pixel centres lie on integers: those in [x0, x1) x [y0, y1). Corners far off are held within
  // reach of an int, and one that is not a number counts as 0.
  auto edge = [](double d) { return d == d ? static_cast<LONG>(std::clamp(std::ceil(d), -1e9, 1e9)) : LONG{0}; };
  const RECT rc{edge(x0), edge(y0), edge(x1), edge(y1)};
  Clear(1, &rc, D3DCLEAR_TARGET, m_dwClearUnder, 1.0f, 0);
}
