// Geometric blits: a circular part of a picture, a ball lens over a picture, a rotated picture.
#include <cmath>
#include <cstring>

#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/effect_pixels.h"
#include "platform/graphics/effects.h"

namespace {

// Half span of the circle of radius r at row offset i: floor(sqrt(r^2 - i^2)), at most r - 1.
int HalfSpan(int r, int i) {
  int64_t q = int64_t{r} * r - int64_t{i} * i;
  if (q <= 0) return 0;
  int s = static_cast<int>(std::floor(std::sqrt(static_cast<double>(q))));
  return std::min(s, r - 1);
}

}  // namespace

int DDCircleBlt(DDSURFACEDATA* lpDstSD, int cx, int cy, int hw, int hh, int r, int nStep, DDSURFACEDATA* lpSrcSD,
                int scx, int scy, int nFlags) {
  if (r <= 0 || nStep <= 0 || !lpDstSD || !lpSrcSD) return 0;
  DDSURFACEDATA* src = lpSrcSD;
  DDResolveLink(&src);
  int nLeft = std::max(scx - hw, 0), nRight = std::min(scx + hw, src->nWidth);
  auto span = [&](int nRow, int nHigh, int s) {
    int a = std::max(scx - s, nLeft), b = std::min(scx + s, nRight);
    if (b <= a) return;
    if (g_lpDTCon)
      DDStretchBlt(lpDstSD, cx + (a - scx), cy + nRow, b - a, nHigh, lpSrcSD, a, scy + nRow, b - a, nHigh, nFlags);
    else
      DDBlt(lpDstSD, cx + (a - scx), cy + nRow, b - a, nHigh, lpSrcSD, a, scy + nRow, nFlags);
  };
  DDBeginSpriteBatch(0);
  if (nStep == 1) {
    for (int i = r - 1; i >= -r; --i) {
      if (i >= hh) continue;
      if (i < -hh) break;
      span(i, 1, HalfSpan(r, i));
    }
  } else {
    for (int b = r - nStep; b >= -r; b -= nStep) {
      if (b >= hh) continue;
      if (b + nStep - 1 < -hh) break;
      if (b + nStep > hh) b = hh - nStep;
      if (b < -hh) b = -hh;
      span(b, nStep, HalfSpan(r, b + (nStep >> 1)));
    }
  }
  DDEndSpriteBatch();
  return 1;
}

BOOL DDLensBlt(DDSURFACEDATA* lpDstSD, int cx, int cy, int R, int H, DDSURFACEDATA* lpSrcSD, int scx, int scy,
               int nMode, int bClear) {
  if (H < 0 || R < 0 || !lpDstSD || !lpSrcSD) return FALSE;
  int64_t S = static_cast<int64_t>(std::sqrt(static_cast<double>(int64_t{R} * R + int64_t{H} * H)));
  if (S <= H) return FALSE;
  fx::cPairLock lk;
  if (!lk.Lock(lpDstSD, lpSrcSD)) return FALSE;
  int nB = lk.Bytes();
  bool bD3D = g_lpDTCon != nullptr;
  bool bClear32 = bD3D && nB == 4 && bClear;
  bool bBack = bD3D && nB == 2 && DDIsBackBuffer(lpDstSD);
  // Only the part of the square that lies on the destination is visited.
  int64_t j0 = std::max<int64_t>(-R, -int64_t{cy}), j1 = std::min<int64_t>(R, int64_t{fx::cPairLock::SurfH(lpDstSD)} - 1 - cy);
  int64_t i0 = std::max<int64_t>(-R, -int64_t{cx}), i1 = std::min<int64_t>(R, int64_t{fx::cPairLock::SurfW(lpDstSD)} - 1 - cx);
  for (int64_t j = j0; j <= j1; ++j) {
    for (int64_t i = i0; i <= i1; ++i) {
      int64_t dx = cx + i, dy = cy + j;
      if (!lk.InDst(dx, dy)) continue;
      int X = static_cast<int>(dx), Y = static_cast<int>(dy);
      if (i * i + j * j > int64_t{R} * R) {
        if (bClear32) lk.Put(X, Y, 0);
        continue;
      }
      double dY = std::sqrt(static_cast<double>(S * S - i * i - j * j));
      int64_t oi = i, oj = j;
      if (dY != 0) {
        oi = static_cast<int64_t>(static_cast<double>(i) * H / dY + 0.5);
        oj = static_cast<int64_t>(static_cast<double>(j) * H / dY + 0.5);
      }
      int64_t tx = int64_t{scx} + oi, ty = int64_t{scy} + oj;
      if (!lk.InSrc(tx, ty)) {
        if (bClear32) lk.Put(X, Y, 0);
        continue;
      }
      uint32_t v = lk.Src(static_cast<int>(tx), static_cast<int>(ty));
      if (bD3D && nB == 2) {
        if (nMode == 1 && (v & 0xA000u) == 0) continue;
        lk.Put(X, Y, bBack ? fx::ToBack(v) : v);
      } else if (bD3D && nB == 4) {
        if ((v >> 24) == 0) {
          if (bClear) lk.Put(X, Y, 0);
          continue;
        }
        lk.Put(X, Y, v);
      } else {
        if (v == g_dwTransmit) continue;
        lk.Put(X, Y, v);
      }
    }
  }
  return TRUE;
}

BOOL DDRotateBlt(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, int px, int py, int nAngle,
                 DDSURFACEDATA* lpSrcSD, int sx, int sy, int nMode) {
  if (!lpDstSD || !lpSrcSD) return g_lpDTCon ? TRUE : FALSE;
  double a = nAngle * 0.017453292519943278;
  if (g_lpDTCon) {
    int sw = w, sh = h;
    DDMirrorSrcRect(lpSrcSD, &sx, &sy, &sw, &sh);
    DDResolveLink(&lpDstSD);
    DDResolveLink(&lpSrcSD);
    DDRedirectVirBackBuffer(&lpDstSD);
    DDRedirectVirBackBuffer(&lpSrcSD);
    DTDATA* pd = lpDstSD->lpDT;
    DTDATA* ps = lpSrcSD->lpDT;
    if (pd && ps && pd->bRenderTarget && ps->nMemType != DTMEMORYTYPE_SYSTEM && ps->lpTexture && ps->lpVB &&
        pd->lpSurface && g_lpDevice) {
      double c = std::cos(a), s = std::sin(a);
      float tw = static_cast<float>(lpSrcSD->nTexWidth > 0 ? lpSrcSD->nTexWidth : 1);
      float th = static_cast<float>(lpSrcSD->nTexHeight > 0 ? lpSrcSD->nTexHeight : 1);
      auto corner = [&](double dx, double dy, float u, float v) {
        return TLVERTEX{static_cast<float>(x - 0.5 + dx * c - dy * s), static_cast<float>(y - 0.5 + dx * s + dy * c), 0,
                        1, g_lpDTCon->dwDiffuse, u / tw, v / th};
      };
      float u0 = static_cast<float>(sx), v0 = static_cast<float>(sy);
      float u1 = static_cast<float>(sx + sw), v1 = static_cast<float>(sy + sh);
      TLVERTEX v[4] = {corner(-px, -py, u0, v0), corner(-px, h - py, u0, v1), corner(w - px, -py, u1, v0),
                       corner(w - px, h - py, u1, v1)};
      void* p = nullptr;
      if (FAILED(ps->lpVB->Lock(0, sizeof v, &p, 0))) return TRUE;
      std::memcpy(p, v, sizeof v);
      ps->lpVB->Unlock();
      if (!DDBeginScene() || !DDSetRenderTarget(0, lpDstSD)) return TRUE;
      SoftD3D9Device& d = *g_lpDevice;
      d.SetTextureStageState(0, D3DTSS_COLOROP, static_cast<DWORD>(g_lpDTCon->nColorOp));
      d.SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
      d.SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
      d.SetTextureStageState(0, D3DTSS_ALPHAOP, static_cast<DWORD>(g_lpDTCon->nAlphaOp));
      d.SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
      d.SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
      d.SetTexture(0, ps->lpTexture);
      d.SetStreamSource(0, ps->lpVB, 0, sizeof(TLVERTEX));
      d.SetFVF(D3DFVF_TLVERTEX);
      d.DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
      RestoreTarget();
      return TRUE;
    }
  }
  fx::cPairLock lk;
  if (!lk.Lock(lpDstSD, lpSrcSD)) return FALSE;
  int nB = lk.Bytes();
  bool bD3D = g_lpDTCon != nullptr;
  bool bBack = bD3D && nB == 2 && DDIsBackBuffer(lpDstSD);
  int64_t S = static_cast<int64_t>(1024 * std::sin(a)), C = static_cast<int64_t>(1024 * std::cos(a));
  int64_t cxs[4] = {-px, int64_t{w} - px - 1, -px, int64_t{w} - px - 1};
  int64_t cys[4] = {-py, -py, int64_t{h} - py - 1, int64_t{h} - py - 1};
  int64_t u0 = INT64_MAX, u1 = INT64_MIN, v0 = INT64_MAX, v1 = INT64_MIN;
  for (int k = 0; k < 4; ++k) {
    int64_t rx = ((C * cxs[k] - S * cys[k]) >> 10) + px, ry = ((S * cxs[k] + C * cys[k]) >> 10) + py;
    u0 = std::min(u0, rx);
    u1 = std::max(u1, rx);
    v0 = std::min(v0, ry);
    v1 = std::max(v1, ry);
  }
  for (int64_t v = v0 - 2; v < v1 + 2; ++v) {
    for (int64_t u = u0 - 2; u < u1 + 2; ++u) {
      int64_t dx = x + u - px, dy = y + v - py;
      if (!lk.InDst(dx, dy)) continue;
      int64_t du = u - px, dv = v - py;
      int64_t qx = px + ((C * du + S * dv) >> 10), qy = py + ((-S * du + C * dv) >> 10);
      if (qx < 0 || qy < 0 || qx >= w || qy >= h) continue;
      int64_t tx = sx + qx, ty = sy + qy;
      if (!lk.InSrc(tx, ty)) continue;
      uint32_t pv = lk.Src(static_cast<int>(tx), static_cast<int>(ty));
      if (nMode == 1 && fx::IsClear(pv, nB)) continue;
      if (bBack) pv = fx::ToBack(pv);
      lk.Put(static_cast<int>(dx), static_cast<int>(dy), pv);
    }
  }
  return TRUE;
}
