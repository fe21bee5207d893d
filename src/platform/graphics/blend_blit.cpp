// Blits that mix colours: translucent pictures and pictures tinted toward a palette colour.
#include <cstring>
#include <type_traits>

#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/effect_kernels.h"
#include "platform/graphics/effect_rows.h"
#include "platform/graphics/effects.h"

namespace {

// Resolves both records for a Direct3D draw and tells whether the device can draw the quad.
bool PrepareD3D(DDSURFACEDATA*& lpDstSD, DDSURFACEDATA*& lpSrcSD, int& sx, int& sy, int& sw, int& sh) {
  // DDMirrorSrcRect may change sx, sy, sw and sh, which is why they are passed by reference. The
  // caller then uses the returned sw and sh for the texture rectangle.
  DDMirrorSrcRect(lpSrcSD, &sx, &sy, &sw, &sh);
  DDResolveLink(&lpDstSD);
  DDResolveLink(&lpSrcSD);
  DDRedirectVirBackBuffer(&lpDstSD);
  DDRedirectVirBackBuffer(&lpSrcSD);
  DTDATA* pd = lpDstSD->lpDT;
  DTDATA* ps = lpSrcSD->lpDT;
  // The quad path needs a render-target destination that has a surface, and a source texture that
  // is not in system memory. Otherwise the callers fall back to the locked software path.
  return pd && ps && pd->bRenderTarget && ps->nMemType != DTMEMORYTYPE_SYSTEM && ps->lpTexture && pd->lpSurface;
}

void QuadVertices(TLVERTEX* v, int x, int y, int w, int h, int sx, int sy, int sw, int sh, const DDSURFACEDATA* src,
                  DWORD dwDiffuse) {
  // A zero or negative texture size is taken as 1, so the division below never divides by zero.
  float tw = static_cast<float>(src->nTexWidth > 0 ? src->nTexWidth : 1);
  float th = static_cast<float>(src->nTexHeight > 0 ? src->nTexHeight : 1);
  // Corners are shifted by half a pixel so that texels line up with pixels under Direct3D 9 rules.
  // For example, x=10 and w=4 give x0=9.5 and x1=13.5.
  float x0 = static_cast<float>(x) - 0.5f, y0 = static_cast<float>(y) - 0.5f;
  float x1 = static_cast<float>(x + w) - 0.5f, y1 = static_cast<float>(y + h) - 0.5f;
  // Texture coordinates are the source rectangle divided by the texture size: sx=16 and sw=32 on a
  // texture 64 wide give u from 0.25 to 0.75.
  float u0 = static_cast<float>(sx) / tw, v0 = static_cast<float>(sy) / th;
  float u1 = static_cast<float>(sx + sw) / tw, v1 = static_cast<float>(sy + sh) / th;
  // The order top-left, bottom-left, top-right, bottom-right lets the two-triangle strip drawn by
  // DDAlphaBlt cover the rectangle.
  v[0] = TLVERTEX{x0, y0, 0, 1, dwDiffuse, u0, v0};
  v[1] = TLVERTEX{x0, y1, 0, 1, dwDiffuse, u0, v1};
  v[2] = TLVERTEX{x1, y0, 0, 1, dwDiffuse, u1, v0};
  v[3] = TLVERTEX{x1, y1, 0, 1, dwDiffuse, u1, v1};
}

}  // namespace

namespace fx {

namespace {

// Half of each byte of two words added, rounded down: (a + b) / 2 per byte.
inline uint32_t HalfBytes(uint32_t a, uint32_t b) { return ((a & 0xFEFEFEFEu) >> 1) + ((b & 0xFEFEFEFEu) >> 1) + (a & b & 0x01010101u); }

// Runs f(source word, destination word) -> new destination word over the rows of 32-bit pixels.
template <class R, class F>
void Words32(R rows, F f) {
  // rows hands over a destination row, a source row and a pixel count. Each 4-byte pixel is read
  // and written through Get and Set.
  rows([&](uint8_t* d, const uint8_t* s, size_t n) {
    for (size_t i = 0; i < n * 4; i += 4) Set<uint32_t>(d + i, f(Get<uint32_t>(s + i), Get<uint32_t>(d + i)));
  });
}

// Channel tables of a 16-bit layout: widened to 0..255 and narrowed back.
struct WIDEN16 {
  uint32_t up[3][256], down[3][256];
  explicit WIDEN16(const LAYOUT16& L) {
    for (int k = 0; k < 3; ++k) {
      // up widens channel values 0..m to 0..255 and down narrows them back, so averages are taken
      // at 8-bit precision. This assumes each L.m[k] is at most 255.
      for (uint32_t c = 0; c <= L.m[k]; ++c) up[k][c] = Up8(c, L.m[k]);
      for (uint32_t v = 0; v < 256; ++v) down[k][v] = Down8(v, L.m[k]);
    }
  }
};

}  // namespace

void Half(cPairLock& lk, const HALF_ARGS& a) {
  const int nB = lk.Bytes();
  const bool bD3D = cPairLock::D3D(), bBack = lk.Back(), bTrans = a.bTrans != 0;
  const KEY key = ClearKey(nB);
  const uint32_t t = g_dwTransmit;
  const LAYOUT16 L;
  // A 16-bit layout that is not Small goes to the reference routine. So do byte counts other than
  // 1, 2 and 4, in the last branch.
  if (nB == 2 && !L.Small()) return ref::Half(lk, a);
  auto rows = [&](auto f) { PairRows(lk, a.x, a.y, a.w, a.h, a.sx, a.sy, f); };
  // At 8 bits the blend table is indexed by source plus destination times 256. A destination of 0,
  // or no table, takes the source as it is. With bTrans, a source index of 0 is skipped.
  if (nB == 1) {
    const BYTE* tab = a.lpTable;
    rows([&](uint8_t* d, const uint8_t* s, size_t n) {
      for (size_t i = 0; i < n; ++i) {
        if (bTrans && s[i] == 0) continue;
        d[i] = d[i] == 0 || !tab ? s[i] : tab[s[i] + d[i] * 256];
      }
    });
  } else if (nB == 2 && !bD3D) {
    const WIDEN16 W(L);
    rows([&](uint8_t* d, const uint8_t* s, size_t n) {
      for (size_t i = 0; i < n; ++i) {
        uint32_t sv = Get<uint16_t>(s + i * 2), dv = Get<uint16_t>(d + i * 2);
        // In software at 16 bits, a source equal to the transparent colour is skipped when bTrans
        // is set. Over a transparent destination the source is copied; otherwise each channel is
        // widened, averaged and narrowed.
        if (bTrans && sv == t) continue;
        uint32_t out = sv;
        if (dv != t) {
          uint32_t c[3];
          for (int k = 0; k < 3; ++k) c[k] = W.down[k][(W.up[k][L.Ch(sv, k)] + W.up[k][L.Ch(dv, k)]) >> 1];
          out = L.Pack(c[0], c[1], c[2]);
        }
        Set<uint16_t>(d + i * 2, static_cast<uint16_t>(out));
      }
    });
  } else if (nB == 2) {
    rows([&](uint8_t* d, const uint8_t* s, size_t n) {
      for (size_t i = 0; i < n; ++i) {
        uint32_t sv = Get<uint16_t>(s + i * 2), dv = Get<uint16_t>(d + i * 2);
        if (bTrans && key.Clear(sv)) continue;
        uint32_t out;
        // In the back-buffer layout the destination channels come from the bsh and bm shifts and
        // masks, and the source green counts twice before halving. Otherwise channels are averaged
        // in one layout and the alpha bit is set.
        if (bBack) {
          uint32_t r = (L.Ch(sv, 0) + ((dv >> L.bsh[0]) & L.bm[0])) >> 1;
          uint32_t g = (L.Ch(sv, 1) * 2 + ((dv >> L.bsh[1]) & L.bm[1])) >> 1;
          uint32_t b = (L.Ch(sv, 2) + ((dv >> L.bsh[2]) & L.bm[2])) >> 1;
          out = L.PackBack(r, g, b);
        } else {
          out = L.Pack((L.Ch(sv, 0) + L.Ch(dv, 0)) >> 1, (L.Ch(sv, 1) + L.Ch(dv, 1)) >> 1,
                       (L.Ch(sv, 2) + L.Ch(dv, 2)) >> 1) |
                L.Alpha();
        }
        Set<uint16_t>(d + i * 2, static_cast<uint16_t>(out));
      }
    });
  } else if (nB == 4 && !bD3D) {
    Words32(rows, [&](uint32_t sv, uint32_t dv) {
      // HalfBytes averages each byte without carrying into the next byte: bytes 3 and 5 give 1 + 2
      // + (3 & 5 & 1) = 4. The destination's top byte is kept, and a transparent destination takes
      // the source.
      uint32_t mix = dv == t ? sv : HalfBytes(sv, dv);
      return (bTrans && sv == t) ? dv : (dv & 0xFF000000u) | (mix & 0x00FFFFFFu);
    });
  } else if (nB == 4) {
    Words32(rows, [&](uint32_t sv, uint32_t dv) {
      // Under the device, a source whose alpha byte is 0 is skipped when bTrans is set. Every
      // result that is written is made opaque.
      return (bTrans && (sv >> 24) == 0) ? dv : 0xFF000000u | (HalfBytes(sv, dv) & 0x00FFFFFFu);
    });
  } else {
    ref::Half(lk, a);
  }
}

void Tint(cPairLock& lk, const TINT_ARGS& a) {
  const int nB = lk.Bytes();
  const bool bD3D = cPairLock::D3D(), bBack = lk.Back(), bTrans = a.bTrans != 0;
  const KEY key = ClearKey(nB);
  const LAYOUT16 L;
  const PALETTEENTRY& pe = a.pe;
  // Falls back to the reference routine for a 16-bit layout that is not Small, for byte counts
  // other than 1, 2 or 4, and for 8 bits under the device.
  if ((nB == 2 && !L.Small()) || (nB != 1 && nB != 2 && nB != 4) || (bD3D && nB == 1)) return ref::Tint(lk, a);
  auto rows = [&](auto f) { PairRows(lk, a.x, a.y, a.w, a.h, a.sx, a.sy, f); };
  // tab[k][c]: channel k of value c after the tint (per byte at 32 bits: blue, green, red).
  uint32_t tab[3][256];
  if (bD3D) {
    static const int kLockWeight[5] = {0, 128, 64, 32, 16};
    uint32_t col[3];
    if (nB == 2) {
      col[0] = Down8(pe.peRed, L.m[0]);
      col[1] = Down8(pe.peGreen, L.m[1]);
      col[2] = Down8(pe.peBlue, L.m[2]);
    } else {
      col[0] = pe.peRed;
      col[1] = pe.peGreen;
      col[2] = pe.peBlue;
    }
    // Level 1 takes the integer average. Levels outside 0..4 get weight 0, which turns every value
    // into the tint colour. Level 2 with c=200 and a black colour gives 200*64/255, about 50.
    double f = (a.nLevel >= 0 && a.nLevel <= 4 ? kLockWeight[a.nLevel] : 0) / 255.0;
    for (int k = 0; k < 3; ++k)
      for (uint32_t c = 0; c < 256; ++c)
        tab[k][c] = a.nLevel == 1 ? (c + col[k]) / 2 : static_cast<uint32_t>(c * f + col[k] * (1.0 - f));
    if (nB == 2) {
      rows([&](uint8_t* d, const uint8_t* s, size_t n) {
        for (size_t i = 0; i < n; ++i) {
          uint32_t v = Get<uint16_t>(s + i * 2);
          if (bTrans && key.Clear(v)) continue;
          uint32_t r = tab[0][L.Ch(v, 0)], g = tab[1][L.Ch(v, 1)], b = tab[2][L.Ch(v, 2)];
          // The back-buffer layout gets green doubled before PackBack, as in Half.
          Set<uint16_t>(d + i * 2, static_cast<uint16_t>(bBack ? L.PackBack(r, g * 2, b) : L.Pack(r, g, b) | L.Alpha()));
        }
      });
    } else {
      rows([&](uint8_t* d, const uint8_t* s, size_t n) {
        for (size_t i = 0; i < n; ++i) {
          uint32_t v = Get<uint32_t>(s + i * 4);
          if (bTrans && key.Clear(v)) continue;
          // tab[0] is indexed by the red byte (bits 16..23) and tab[2] by the blue byte. The
          // result is always opaque.
          Set<uint32_t>(d + i * 4, 0xFF000000u | (tab[0][(v >> 16) & 255] << 16) | (tab[1][(v >> 8) & 255] << 8) |
                                       tab[2][v & 255]);
        }
      });
    }
    return;
  }
  if (nB == 1) {
    // nLevel steps through the blend table, taken as powers of one step: at most 11 squarings.
    uint32_t step[256], map[256];
    uint32_t c = static_cast<uint32_t>(std::clamp(a.nColor, 0, 255));
    for (uint32_t v = 0; v < 256; ++v) {
      step[v] = g_abHbtTable[v * 256 + c];
      map[v] = v;
    }
    // For nLevel 5 (binary 101), map takes step once, step is squared twice to become four
    // applications, and map then takes that: five applications in all.
    for (int n = std::clamp(a.nLevel, 0, 1024); n > 0; n >>= 1) {
      if (n & 1)
        for (uint32_t& m : map) m = step[m];
      uint32_t sq[256];
      for (uint32_t v = 0; v < 256; ++v) sq[v] = step[step[v]];
      std::memcpy(step, sq, sizeof sq);
    }
    rows([&](uint8_t* d, const uint8_t* s, size_t n) {
      for (size_t i = 0; i < n; ++i) {
        // The destination byte becomes the source mapped nLevel times. What the destination held
        // before is not mixed in.
        if (bTrans && key.Clear(s[i])) continue;
        d[i] = static_cast<uint8_t>(map[s[i]]);
      }
    });
    return;
  }
  // Each level halves the distance to the colour, up to 16 levels. Moving from 0 toward 255,
  // levels 1, 2 and 3 give 127, 191 and 223.
  int nSteps = std::clamp(a.nLevel, 0, 16);
  if (nB == 2) {
    uint32_t col[3] = {pe.peRed, pe.peGreen, pe.peBlue};
    for (int k = 0; k < 3; ++k) {
      // Works at 8-bit precision: the value and the colour are widened, stepped, then narrowed
      // back to the channel's range.
      uint32_t m = L.m[k], cc = Up8(col[k], m);
      for (uint32_t c = 0; c <= m; ++c) {
        uint32_t v = Up8(c, m);
        for (int n = 0; n < nSteps; ++n) v = (v + cc) >> 1;
        tab[k][c] = Down8(v, m);
      }
    }
    rows([&](uint8_t* d, const uint8_t* s, size_t n) {
      for (size_t i = 0; i < n; ++i) {
        uint32_t v = Get<uint16_t>(s + i * 2);
        if (bTrans && key.Clear(v)) continue;
        // Unlike the device branch, no alpha bit is added to the result here.
        Set<uint16_t>(d + i * 2, static_cast<uint16_t>(L.Pack(tab[0][L.Ch(v, 0)], tab[1][L.Ch(v, 1)], tab[2][L.Ch(v, 2)])));
      }
    });
    return;
  }
  // The colour is in byte order blue, green, red, so tab[0] tints blue; the pixel loop indexes
  // tab[2] with the red byte.
  uint32_t col[3] = {pe.peBlue, pe.peGreen, pe.peRed};
  for (int k = 0; k < 3; ++k)
    for (uint32_t c = 0; c < 256; ++c) {
      uint32_t v = c;
      for (int n = 0; n < nSteps; ++n) v = (v + col[k]) >> 1;
      tab[k][c] = v;
    }
  rows([&](uint8_t* d, const uint8_t* s, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      uint32_t v = Get<uint32_t>(s + i * 4);
      if (bTrans && key.Clear(v)) continue;
      uint32_t dv = Get<uint32_t>(d + i * 4);
      // The destination's top byte is kept, and only the colour bytes are replaced.
      Set<uint32_t>(d + i * 4, (dv & 0xFF000000u) | (tab[2][(v >> 16) & 255] << 16) | (tab[1][(v >> 8) & 255] << 8) |
                                   tab[0][v & 255]);
    }
  });
}

namespace {

// Calls f with the format as a compile-time constant; false for the palette format.
template <class F>
bool WithFmt(pix::Fmt f, F&& fn) {
  using enum pix::Fmt;
  // Each case instantiates the caller's lambda for that format, so the pixel loop is compiled once
  // for each pair of formats.
  switch (f) {
    case R5G6B5: fn(std::integral_constant<pix::Fmt, R5G6B5>{}); return true;
    case X1R5G5B5: fn(std::integral_constant<pix::Fmt, X1R5G5B5>{}); return true;
    case A1R5G5B5: fn(std::integral_constant<pix::Fmt, A1R5G5B5>{}); return true;
    case X8R8G8B8: fn(std::integral_constant<pix::Fmt, X8R8G8B8>{}); return true;
    case A8R8G8B8: fn(std::integral_constant<pix::Fmt, A8R8G8B8>{}); return true;
    case P8: break;
  }
  return false;
}

template <pix::Fmt kTex, pix::Fmt kDst>
void TintQuadRows(SoftD3DSurface& dst, SoftD3DSurface& tex, const QUAD_TINT_ARGS& a, RUN cols, RUN rows, int TH,
                  const int32_t* pTx, const uint8_t (*tab)[256]) {
  constexpr int nTB = pix::BytesOf(kTex), nDB = pix::BytesOf(kDst);
  for (int64_t j = rows.c0; j < rows.c1; ++j) {
    int Y = a.y + static_cast<int>(j);
    int ty = static_cast<int>(a.sy + pix::SampleOffset(j, a.sh, a.h));
    // Wraps negative rows too: with TH=64, a ty of -3 gives ((-3 % 64) + 64) % 64 = 61.
    ty = ((ty % TH) + TH) % TH;
    const uint8_t* trow = tex.Row(ty);
    uint8_t* drow = dst.Row(Y);
    for (int64_t i = cols.c0; i < cols.c1; ++i) {
      pix::ARGB t = pix::Decode(kTex, pix::Load(trow + static_cast<size_t>(pTx[i - cols.c0]) * nTB, nTB));
      // Texels with alpha 0 leave the destination as it is. Other texels have their colour
      // channels tinted through tab and are laid over the destination with their own alpha.
      if (t.a == 0) continue;
      pix::ARGB s{t.a, tab[0][t.r], tab[1][t.g], tab[2][t.b]};
      uint8_t* p = drow + static_cast<size_t>(a.x + i) * nDB;
      pix::Store(p, nDB, pix::Encode(kDst, pix::BlendOver(s, pix::Decode(kDst, pix::Load(p, nDB)))));
    }
  }
}

}  // namespace

void TintQuad(SoftD3DSurface& dst, SoftD3DSurface& tex, const QUAD_TINT_ARGS& a) {
  int DW = static_cast<int>(dst.GetDesc().Width), DH = static_cast<int>(dst.GetDesc().Height);
  int TW = static_cast<int>(tex.GetDesc().Width), TH = static_cast<int>(tex.GetDesc().Height);
  if (a.w <= 0 || a.h <= 0 || TW <= 0 || TH <= 0) return;
  // Within clips the columns and rows to the destination's size. Only the visible part is sampled.
  RUN cols = Within(a.w, a.x, DW), rows = Within(a.h, a.y, DH);
  if (cols.Empty() || rows.Empty()) return;
  // The texel column of each visible pixel, and the tint of each channel value.
  std::vector<int32_t>& vecTx = RowScratch<int32_t, 4>(static_cast<size_t>(cols.c1 - cols.c0));
  for (int64_t i = cols.c0; i < cols.c1; ++i) {
    int tx = static_cast<int>(a.sx + pix::SampleOffset(i, a.sw, a.w));
    // The texel column wraps the same way as the rows, so sources that run off the texture repeat
    // it.
    vecTx[static_cast<size_t>(i - cols.c0)] = ((tx % TW) + TW) % TW;
  }
  uint8_t tab[3][256];
  const uint32_t col[3] = {a.pe.peRed, a.pe.peGreen, a.pe.peBlue};
  for (int k = 0; k < 3; ++k)
    for (uint32_t c = 0; c < 256; ++c) tab[k][c] = static_cast<uint8_t>(pix::Blend(c, col[k], a.A));
  bool bDone = WithFmt(tex.PixFmt(), [&](auto kTex) {
    WithFmt(dst.PixFmt(), [&](auto kDst) { TintQuadRows<kTex(), kDst()>(dst, tex, a, cols, rows, TH, vecTx.data(), tab); });
  });
  // A palette format on either side goes to the reference routine. A P8 texture makes the outer
  // WithFmt return false; a P8 destination alone makes the inner one draw nothing.
  if (!bDone || dst.PixFmt() == pix::Fmt::P8) ref::TintQuad(dst, tex, a);
}

}  // namespace fx

BOOL DDAlphaBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy, int bTrans,
                const BYTE* lpTable, int nAlpha) {
  if (!lpDstSD || !lpSrcSD) return FALSE;
  // Under the device, the source is drawn as a textured quad. When PrepareD3D declines, the locked
  // software path below is used instead.
  if (g_lpDTCon) {
    int sw = w, sh = h;
    if (PrepareD3D(lpDstSD, lpSrcSD, sx, sy, sw, sh)) {
      DTDATA* ps = lpSrcSD->lpDT;
      // Without a vertex buffer or device nothing is drawn but TRUE is returned, as also happens
      // for a failed lock, scene or target below.
      if (!ps->lpVB || !g_lpDevice) return TRUE;
      TLVERTEX v[4];
      // White diffuse with alpha 255 - nAlpha, so the stage keeps the texture's colour and scales
      // its alpha. nAlpha 128 gives 0x7FFFFFFF.
      DWORD dwDiffuse = (static_cast<DWORD>(255 - std::clamp(nAlpha, 0, 255)) << 24) | 0x00FFFFFFu;
      QuadVertices(v, x, y, w, h, sx, sy, sw, sh, lpSrcSD, dwDiffuse);
      void* p = nullptr;
      if (FAILED(ps->lpVB->Lock(0, sizeof v, &p, 0))) return TRUE;
      std::memcpy(p, v, sizeof v);
      ps->lpVB->Unlock();
      if (!DDBeginScene() || !DDSetRenderTarget(0, lpDstSD)) return TRUE;
      SoftD3D9Device& d = *g_lpDevice;
      d.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
      d.SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
      d.SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
      d.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
      d.SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
      d.SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
      d.SetTexture(0, ps->lpTexture);
      d.SetStreamSource(0, ps->lpVB, 0, sizeof(TLVERTEX));
      d.SetFVF(D3DFVF_TLVERTEX);
      d.DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
      // After the draw the target is restored, and the alpha operation is set back to the
      // texture's own alpha.
      RestoreTarget();
      d.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
      return TRUE;
    }
  }
  fx::cPairLock lk;
  // A failed lock of either surface is the only failure of the software path.
  if (!lk.Lock(lpDstSD, lpSrcSD)) return FALSE;
  fx::Half(lk, fx::HALF_ARGS{x, y, w, h, sx, sy, bTrans, lpTable});
  return TRUE;
}

BOOL DDHalfBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy, int bTrans,
               const BYTE* lpTable) {
  // The weight 128 gives the quad an alpha of 127, and on the software path Half averages the two
  // pictures.
  return DDAlphaBlt(lpDstSD, x, y, w, h, lpSrcSD, sx, sy, bTrans, lpTable, 128);
}

BOOL DDColorBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy, int bTrans,
                const PALETTEENTRY* lpPalette, const BYTE*, int nColor, int nLevel) {
  if (!lpDstSD || !lpSrcSD || !lpPalette) return FALSE;
  // nColor is clamped to 0..255 only to pick the palette entry; Tint receives it as given.
  const PALETTEENTRY& pe = lpPalette[std::clamp(nColor, 0, 255)];
  bool bD3D = g_lpDTCon != nullptr;
  if (bD3D) {
    // Under the device, a level of 0 or less draws nothing and still succeeds.
    if (nLevel <= 0) return TRUE;
    int sw = w, sh = h;
    if (PrepareD3D(lpDstSD, lpSrcSD, sx, sy, sw, sh)) {
      // The stage blends texture and factor colour by the factor's alpha, keeps the texture's alpha,
      // and the device lays the result over the destination with that alpha.
      static const int kQuadWeight[5] = {0, 128, 80, 48, 16};
      // Levels above 4 get weight 0.
      uint32_t A = nLevel <= 4 ? static_cast<uint32_t>(kQuadWeight[nLevel]) : 0u;
      fx::TintQuad(*lpDstSD->lpDT->lpSurface, lpSrcSD->lpDT->lpTexture->Level0(),
                   fx::QUAD_TINT_ARGS{x, y, w, h, sx, sy, sw, sh, pe, A});
      return TRUE;
    }
  }
  fx::cPairLock lk;
  if (!lk.Lock(lpDstSD, lpSrcSD)) return FALSE;
  fx::Tint(lk, fx::TINT_ARGS{x, y, w, h, sx, sy, bTrans, pe, nColor, nLevel});
  return TRUE;
}
