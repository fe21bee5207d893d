// Palette blending and rotation, and the blend of a picture's pixels toward a colour.
#include <cstring>

#include "base/report_log.h"
#include "host/pixel_rows.h"
#include "host/text/cp932.h"
#include "platform/graphics/effect_kernels.h"
#include "platform/graphics/effect_rows.h"
#include "platform/graphics/effects.h"

namespace {

void ClampRange(int& nFirst, int& nLast) {
  nFirst = std::clamp(nFirst, 0, 255);
  nLast = std::clamp(nLast, 0, 255);
}

}  // namespace

namespace fx {

namespace {

// A row of n 32-bit pixels mixed toward a colour: each of blue, green and red becomes
// (k + v * l) >> 8, its k being the colour's channel times 256 - l, and the fourth byte is kept. Every
// such sum stays below 2^16, so each pixel runs as two 16-bit words (green and blue, then the
// fourth byte and red) that the compiler packs into vectors.
QM_ROW_KERNEL void FadeRow32(uint8_t* __restrict d, const uint8_t* __restrict s, size_t n, uint16_t l, uint16_t kb,
                             uint16_t kg, uint16_t kr) {
  for (size_t i = 0; i < n; ++i) {
    uint16_t w0 = Get<uint16_t>(s + 4 * i), w1 = Get<uint16_t>(s + 4 * i + 2), o1 = Get<uint16_t>(d + 4 * i + 2);
    uint16_t b = static_cast<uint16_t>(static_cast<uint16_t>((w0 & 0xFFu) * l + kb) >> 8);
    uint16_t g = static_cast<uint16_t>(static_cast<uint16_t>((w0 >> 8) * l + kg) & 0xFF00u);
    uint16_t r = static_cast<uint16_t>(static_cast<uint16_t>((w1 & 0xFFu) * l + kr) >> 8);
    Set<uint16_t>(d + 4 * i, static_cast<uint16_t>(g | b));
    Set<uint16_t>(d + 4 * i + 2, static_cast<uint16_t>((o1 & 0xFF00u) | r));
  }
}

}  // namespace

void Fade(cPairLock& lk, const FADE_ARGS& a) {
  const int nB = lk.Bytes();
  const LAYOUT16 L;
  const uint32_t l = static_cast<uint32_t>(std::clamp(a.nLevel, 0, 256)), il = 256 - l;
  const int64_t W = lk.DstSD()->nWidth, H = lk.DstSD()->nHeight;
  if (nB == 2) {
    if (!L.Small()) return ref::Fade(lk, a);
    uint32_t col[3] = {a.bRed, a.bGreen, a.bBlue}, tab[3][256];
    for (int k = 0; k < 3; ++k)
      for (uint32_t c = 0; c <= L.m[k]; ++c) tab[k][c] = Down8((col[k] * il + l * Up8(c, L.m[k])) >> 8, L.m[k]) << L.sh[k];
    PairRows(lk, 0, 0, W, H, 0, 0, [&](uint8_t* d, const uint8_t* s, size_t n) {
      for (size_t i = 0; i < n; ++i) {
        uint32_t v = Get<uint16_t>(s + i * 2);
        Set<uint16_t>(d + i * 2, static_cast<uint16_t>(tab[0][L.Ch(v, 0)] | tab[1][L.Ch(v, 1)] | tab[2][L.Ch(v, 2)]));
      }
    });
  } else if (nB == 4) {
    const uint16_t lw = static_cast<uint16_t>(l);
    const uint16_t kb = static_cast<uint16_t>(a.bBlue * il), kg = static_cast<uint16_t>(a.bGreen * il),
                   kr = static_cast<uint16_t>(a.bRed * il);
    PairRows(lk, 0, 0, W, H, 0, 0, [&](uint8_t* d, const uint8_t* s, size_t n) { FadeRow32(d, s, n, lw, kb, kg, kr); });
  }
}

}  // namespace fx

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
  fx::cPairLock lk;
  if (!lk.Lock(lpDstSD, lpSrcSD)) return 0;
  fx::Fade(lk, fx::FADE_ARGS{nLevel, bRed, bGreen, bBlue});
  return 1;
}
