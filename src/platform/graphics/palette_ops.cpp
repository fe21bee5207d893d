// Palette blending and rotation, and the blend of a picture's pixels toward a colour.
#include <cstring>

#include "core/report_log.h"
#include "host/text/cp932.h"
#include "platform/graphics/effect_pixels.h"
#include "platform/graphics/effects.h"

namespace {

void ClampRange(int& nFirst, int& nLast) {
  nFirst = std::clamp(nFirst, 0, 255);
  nLast = std::clamp(nLast, 0, 255);
}

}  // namespace

void DDBlendPalette(PALETTEENTRY* lpDst, int nFirst, int nLast, int nLevel, BYTE bRed, BYTE bGreen, BYTE bBlue,
                    const PALETTEENTRY* lpSrc) {
  if (!lpDst || !lpSrc) return;
  ClampRange(nFirst, nLast);
  uint32_t L = static_cast<uint32_t>(std::clamp(nLevel, 0, 256));
  auto mix = [&](BYTE c, BYTE s) { return static_cast<BYTE>((c * (256 - L) + L * s) >> 8); };
  for (int i = nFirst; i <= nLast; ++i) {
    PALETTEENTRY e = lpSrc[i];
    lpDst[i] = PALETTEENTRY{mix(bRed, e.peRed), mix(bGreen, e.peGreen), mix(bBlue, e.peBlue), 1};
  }
}

void DDRotatePalette(PALETTEENTRY* lpDst, int nFirst, int nLast, int n, int nDirection, const PALETTEENTRY* lpSrc) {
  if (!lpDst || !lpSrc) return;
  PALETTEENTRY old[256];
  std::memcpy(old, lpSrc, sizeof old);
  std::memcpy(lpDst, old, sizeof old);
  ClampRange(nFirst, nLast);
  if (nLast < nFirst) return;
  int nLen = nLast - nFirst + 1;
  n = std::clamp(n, 0, nLen);
  if (nDirection == 0) {
    for (int k = 0; k < nLen; ++k) lpDst[nFirst + (k + n) % nLen] = old[nFirst + k];
  } else if (nDirection == 1) {
    for (int k = 0; k < nLen; ++k) lpDst[nFirst + k] = old[nFirst + (k + n) % nLen];
  }
}

int DDFade_UnPal(DDSURFACEDATA* lpDstSD, int nLevel, BYTE bRed, BYTE bGreen, BYTE bBlue, DDSURFACEDATA* lpSrcSD) {
  if (g_lpDTCon) {
    ECLogPrintf("%s", SJC("D3DではDDFade_UnPalは未対応"));
    return 1;
  }
  if (!lpDstSD || !lpSrcSD) return 0;
  int W = lpDstSD->nWidth, H = lpDstSD->nHeight;
  fx::cPairLock lk;
  if (!lk.Lock(lpDstSD, lpSrcSD)) return 0;
  int nB = lk.Bytes();
  uint32_t L = static_cast<uint32_t>(std::clamp(nLevel, 0, 256));
  auto mix = [&](uint32_t c, uint32_t v) { return (c * (256 - L) + L * v) >> 8; };
  uint32_t col[3] = {bRed, bGreen, bBlue};
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      if (!lk.InDst(x, y) || !lk.InSrc(x, y)) continue;
      if (nB == 2) {
        uint32_t v = lk.Src(x, y), out = 0;
        for (int k = 0; k < 3; ++k) {
          uint32_t m = fx::Mask16(k);
          out |= fx::Down8(mix(col[k], fx::Up8(fx::Ch16(v, k), m)), m) << g_SurfaceMask16[k];
        }
        lk.Put(x, y, out);
      } else if (nB == 4) {
        const uint8_t* q = lk.SrcPtr(x, y);
        uint8_t* p = lk.DstPtr(x, y);
        p[0] = static_cast<uint8_t>(mix(bBlue, q[0]));
        p[1] = static_cast<uint8_t>(mix(bGreen, q[1]));
        p[2] = static_cast<uint8_t>(mix(bRed, q[2]));
      }
    }
  }
  return 1;
}
