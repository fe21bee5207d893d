// Blits that mix colours: translucent pictures and pictures tinted toward a palette colour.
#include <cstring>

#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/effect_pixels.h"
#include "platform/graphics/effects.h"

namespace {

// Resolves both records for a Direct3D draw and tells whether the device can draw the quad.
bool PrepareD3D(DDSURFACEDATA*& lpDstSD, DDSURFACEDATA*& lpSrcSD, int& sx, int& sy, int& sw, int& sh) {
  DDMirrorSrcRect(lpSrcSD, &sx, &sy, &sw, &sh);
  DDResolveLink(&lpDstSD);
  DDResolveLink(&lpSrcSD);
  DDRedirectVirBackBuffer(&lpDstSD);
  DDRedirectVirBackBuffer(&lpSrcSD);
  DTDATA* pd = lpDstSD->lpDT;
  DTDATA* ps = lpSrcSD->lpDT;
  return pd && ps && pd->bRenderTarget && ps->nMemType != DTMEMORYTYPE_SYSTEM && ps->lpTexture && pd->lpSurface;
}

void QuadVertices(TLVERTEX* v, int x, int y, int w, int h, int sx, int sy, int sw, int sh, const DDSURFACEDATA* src,
                  DWORD dwDiffuse) {
  float tw = static_cast<float>(src->nTexWidth > 0 ? src->nTexWidth : 1);
  float th = static_cast<float>(src->nTexHeight > 0 ? src->nTexHeight : 1);
  float x0 = static_cast<float>(x) - 0.5f, y0 = static_cast<float>(y) - 0.5f;
  float x1 = static_cast<float>(x + w) - 0.5f, y1 = static_cast<float>(y + h) - 0.5f;
  float u0 = static_cast<float>(sx) / tw, v0 = static_cast<float>(sy) / th;
  float u1 = static_cast<float>(sx + sw) / tw, v1 = static_cast<float>(sy + sh) / th;
  v[0] = TLVERTEX{x0, y0, 0, 1, dwDiffuse, u0, v0};
  v[1] = TLVERTEX{x0, y1, 0, 1, dwDiffuse, u0, v1};
  v[2] = TLVERTEX{x1, y0, 0, 1, dwDiffuse, u1, v0};
  v[3] = TLVERTEX{x1, y1, 0, 1, dwDiffuse, u1, v1};
}

}  // namespace

BOOL DDAlphaBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy, int bTrans,
                const BYTE* lpTable, int nAlpha) {
  if (!lpDstSD || !lpSrcSD) return FALSE;
  if (g_lpDTCon) {
    int sw = w, sh = h;
    if (PrepareD3D(lpDstSD, lpSrcSD, sx, sy, sw, sh)) {
      DTDATA* ps = lpSrcSD->lpDT;
      if (!ps->lpVB || !g_lpDevice) return TRUE;
      TLVERTEX v[4];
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
      RestoreTarget();
      d.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
      return TRUE;
    }
  }
  fx::cPairLock lk;
  if (!lk.Lock(lpDstSD, lpSrcSD)) return FALSE;
  int nB = lk.Bytes();
  bool bD3D = g_lpDTCon != nullptr;
  bool bBack = bD3D && nB == 2 && DDIsBackBuffer(lpDstSD);
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      int64_t dx = int64_t{x} + i, dy = int64_t{y} + j, tx = int64_t{sx} + i, ty = int64_t{sy} + j;
      if (!lk.InDst(dx, dy) || !lk.InSrc(tx, ty)) continue;
      int X = static_cast<int>(dx), Y = static_cast<int>(dy);
      uint32_t s = lk.Src(static_cast<int>(tx), static_cast<int>(ty));
      uint32_t d = lk.Dst(X, Y);
      if (nB == 1) {
        if (bTrans && s == 0) continue;
        lk.Put(X, Y, d == 0 || !lpTable ? s : lpTable[s + d * 256]);
      } else if (nB == 2) {
        if (bTrans && fx::IsClear(s, 2)) continue;
        if (!bD3D) {
          if (d == g_dwTransmit) {
            lk.Put(X, Y, s);
            continue;
          }
          uint32_t c[3];
          for (int k = 0; k < 3; ++k) {
            uint32_t m = fx::Mask16(k);
            c[k] = fx::Down8((fx::Up8(fx::Ch16(s, k), m) + fx::Up8(fx::Ch16(d, k), m)) >> 1, m);
          }
          lk.Put(X, Y, fx::Pack16(c[0], c[1], c[2]));
        } else if (bBack) {
          uint32_t r = (fx::Ch16(s, 0) + ((d >> g_BackMask16[0]) & static_cast<uint32_t>(g_BackMask16[4]))) >> 1;
          uint32_t g = (fx::Ch16(s, 1) * 2 + ((d >> g_BackMask16[1]) & static_cast<uint32_t>(g_BackMask16[5]))) >> 1;
          uint32_t b = (fx::Ch16(s, 2) + ((d >> g_BackMask16[2]) & static_cast<uint32_t>(g_BackMask16[6]))) >> 1;
          lk.Put(X, Y, fx::PackBack(r, g, b));
        } else {
          uint32_t c[3];
          for (int k = 0; k < 3; ++k) c[k] = (fx::Ch16(s, k) + fx::Ch16(d, k)) >> 1;
          lk.Put(X, Y, fx::Pack16(c[0], c[1], c[2]) | fx::Alpha16());
        }
      } else {
        if (bTrans && fx::IsClear(s, 4)) continue;
        uint8_t* p = lk.DstPtr(X, Y);
        const uint8_t* q = lk.SrcPtr(static_cast<int>(tx), static_cast<int>(ty));
        if (!bD3D && d == g_dwTransmit) {
          p[0] = q[0];
          p[1] = q[1];
          p[2] = q[2];
          continue;
        }
        for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>((q[k] + p[k]) >> 1);
        if (bD3D) p[3] = 255;
      }
    }
  }
  return TRUE;
}

BOOL DDHalfBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy, int bTrans,
               const BYTE* lpTable) {
  return DDAlphaBlt(lpDstSD, x, y, w, h, lpSrcSD, sx, sy, bTrans, lpTable, 128);
}

BOOL DDColorBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DDSURFACEDATA* lpSrcSD, int sx, int sy, int bTrans,
                const PALETTEENTRY* lpPalette, const BYTE*, int nColor, int nLevel) {
  if (!lpDstSD || !lpSrcSD || !lpPalette) return FALSE;
  const PALETTEENTRY& pe = lpPalette[std::clamp(nColor, 0, 255)];
  bool bD3D = g_lpDTCon != nullptr;
  if (bD3D) {
    if (nLevel <= 0) return TRUE;
    int sw = w, sh = h;
    if (PrepareD3D(lpDstSD, lpSrcSD, sx, sy, sw, sh)) {
      // The stage blends texture and factor colour by the factor's alpha, keeps the texture's alpha,
      // and the device lays the result over the destination with that alpha.
      static const int kQuadWeight[5] = {0, 128, 80, 48, 16};
      uint32_t A = nLevel <= 4 ? static_cast<uint32_t>(kQuadWeight[nLevel]) : 0u;
      SoftD3DSurface& dst = *lpDstSD->lpDT->lpSurface;
      SoftD3DSurface& tex = lpSrcSD->lpDT->lpTexture->Level0();
      int DW = static_cast<int>(dst.GetDesc().Width), DH = static_cast<int>(dst.GetDesc().Height);
      int TW = static_cast<int>(tex.GetDesc().Width), TH = static_cast<int>(tex.GetDesc().Height);
      if (w <= 0 || h <= 0 || TW <= 0 || TH <= 0) return TRUE;
      for (int j = 0; j < h; ++j) {
        int Y = y + j;
        if (Y < 0 || Y >= DH) continue;
        int ty = static_cast<int>(sy + pix::SampleOffset(j, sh, h));
        ty = ((ty % TH) + TH) % TH;
        for (int i = 0; i < w; ++i) {
          int X = x + i;
          if (X < 0 || X >= DW) continue;
          int tx = static_cast<int>(sx + pix::SampleOffset(i, sw, w));
          tx = ((tx % TW) + TW) % TW;
          pix::ARGB t = pix::Decode(tex.PixFmt(), tex.GetPixel(tx, ty));
          if (t.a == 0) continue;
          pix::ARGB s{t.a, static_cast<uint8_t>(pix::Blend(t.r, pe.peRed, A)),
                      static_cast<uint8_t>(pix::Blend(t.g, pe.peGreen, A)),
                      static_cast<uint8_t>(pix::Blend(t.b, pe.peBlue, A))};
          pix::ARGB d = pix::Decode(dst.PixFmt(), dst.GetPixel(X, Y));
          dst.SetPixel(X, Y, pix::Encode(dst.PixFmt(), pix::BlendOver(s, d)));
        }
      }
      return TRUE;
    }
  }
  fx::cPairLock lk;
  if (!lk.Lock(lpDstSD, lpSrcSD)) return FALSE;
  int nB = lk.Bytes();
  bool bBack = bD3D && nB == 2 && DDIsBackBuffer(lpDstSD);
  static const int kLockWeight[5] = {0, 128, 64, 32, 16};
  int nSteps = std::clamp(nLevel, 0, 16);  // halving steps past 9 change nothing more
  int nTableSteps = std::clamp(nLevel, 0, 1024);
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      int64_t dx = int64_t{x} + i, dy = int64_t{y} + j, tx = int64_t{sx} + i, ty = int64_t{sy} + j;
      if (!lk.InDst(dx, dy) || !lk.InSrc(tx, ty)) continue;
      int X = static_cast<int>(dx), Y = static_cast<int>(dy);
      uint32_t s = lk.Src(static_cast<int>(tx), static_cast<int>(ty));
      if (bTrans && fx::IsClear(s, nB)) continue;
      if (bD3D) {
        uint32_t col[3], src[3];
        if (nB == 2) {
          col[0] = fx::Down8(pe.peRed, fx::Mask16(0));
          col[1] = fx::Down8(pe.peGreen, fx::Mask16(1));
          col[2] = fx::Down8(pe.peBlue, fx::Mask16(2));
          for (int k = 0; k < 3; ++k) src[k] = fx::Ch16(s, k);
        } else {
          col[0] = pe.peRed;
          col[1] = pe.peGreen;
          col[2] = pe.peBlue;
          src[0] = (s >> 16) & 255;
          src[1] = (s >> 8) & 255;
          src[2] = s & 255;
        }
        uint32_t c[3];
        for (int k = 0; k < 3; ++k) {
          if (nLevel == 1) {
            c[k] = (src[k] + col[k]) / 2;
          } else {
            double f = (nLevel <= 4 ? kLockWeight[nLevel] : 0) / 255.0;
            c[k] = static_cast<uint32_t>(src[k] * f + col[k] * (1.0 - f));
          }
        }
        if (nB == 2)
          lk.Put(X, Y, bBack ? fx::PackBack(c[0], c[1] * 2, c[2]) : fx::Pack16(c[0], c[1], c[2]) | fx::Alpha16());
        else
          lk.Put(X, Y, 0xFF000000u | (c[0] << 16) | (c[1] << 8) | c[2]);
        continue;
      }
      if (nB == 1) {
        uint32_t v = s;
        for (int k = 0; k < nTableSteps; ++k) v = g_abHbtTable[v * 256 + static_cast<uint32_t>(std::clamp(nColor, 0, 255))];
        lk.Put(X, Y, v);
      } else if (nB == 2) {
        uint32_t col[3] = {pe.peRed, pe.peGreen, pe.peBlue}, c[3];
        for (int k = 0; k < 3; ++k) {
          uint32_t m = fx::Mask16(k);
          uint32_t cc = fx::Up8(col[k], m), v = fx::Up8(fx::Ch16(s, k), m);
          for (int n = 0; n < nSteps; ++n) v = (v + cc) >> 1;
          c[k] = fx::Down8(v, m);
        }
        lk.Put(X, Y, fx::Pack16(c[0], c[1], c[2]));
      } else {
        uint8_t* p = lk.DstPtr(X, Y);
        const uint8_t* q = lk.SrcPtr(static_cast<int>(tx), static_cast<int>(ty));
        uint32_t col[3] = {pe.peBlue, pe.peGreen, pe.peRed};
        for (int k = 0; k < 3; ++k) {
          uint32_t v = q[k];
          for (int n = 0; n < nSteps; ++n) v = (v + col[k]) >> 1;
          p[k] = static_cast<uint8_t>(v);
        }
      }
    }
  }
  return TRUE;
}
