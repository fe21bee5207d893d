// Palette blending and rotation, and the blend of a picture's pixels toward a colour.
#include <cstring>

#include "core/report_log.h"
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
    // Each pixel as two 16-bit words (blue and green, red and the fourth byte, which is kept):
    // every c * (256 - l) + v * l stays below 2^16, so whole rows run in 16-bit lanes, eight
    // pixels at a time with the word pattern laid out in small tables.
    constexpr size_t kLanes = 16;
    uint16_t lo[kLanes], hi[kLanes], keep[kLanes];
    for (size_t k = 0; k < kLanes; k += 2) {
      lo[k] = static_cast<uint16_t>(a.bBlue * il);
      hi[k] = static_cast<uint16_t>((a.bGreen * il) & 0xFFFFu);
      keep[k] = 0;
      lo[k + 1] = static_cast<uint16_t>(a.bRed * il);
      hi[k + 1] = 0;
      keep[k + 1] = 0xFF00u;
    }
    const uint16_t lw = static_cast<uint16_t>(l);
    auto lanes = [&](uint8_t* d, const uint8_t* s, size_t k0, size_t k1) {
      for (size_t k = k0; k < k1; ++k) {
        uint16_t v = Get<uint16_t>(s + 2 * k), o = Get<uint16_t>(d + 2 * k);
        uint16_t b = static_cast<uint16_t>(static_cast<uint16_t>(lo[k % kLanes] + lw * (v & 0xFFu)) >> 8);
        uint16_t t = static_cast<uint16_t>(static_cast<uint16_t>(hi[k % kLanes] + lw * (v >> 8)) & 0xFF00u);
        Set<uint16_t>(d + 2 * k, static_cast<uint16_t>((o & keep[k % kLanes]) | (t & ~keep[k % kLanes]) | b));
      }
    };
    PairRows(lk, 0, 0, W, H, 0, 0, [&](uint8_t* d, const uint8_t* s, size_t n) {
      size_t nWords = n * 2, k = 0;
      for (; k + kLanes <= nWords; k += kLanes) {
        uint16_t v[kLanes], o[kLanes];
        std::memcpy(v, s + 2 * k, sizeof v);
        std::memcpy(o, d + 2 * k, sizeof o);
        for (size_t j = 0; j < kLanes; ++j) {
          uint16_t b = static_cast<uint16_t>(static_cast<uint16_t>(lo[j] + lw * (v[j] & 0xFFu)) >> 8);
          uint16_t t = static_cast<uint16_t>(static_cast<uint16_t>(hi[j] + lw * (v[j] >> 8)) & 0xFF00u);
          o[j] = static_cast<uint16_t>((o[j] & keep[j]) | (t & ~keep[j]) | b);
        }
        std::memcpy(d + 2 * k, o, sizeof o);
      }
      lanes(d, s, k, nWords);
    });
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
