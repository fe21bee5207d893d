// Small pieces of the effects' row loops: typed pixel access, the run of a row that lies on both
// surfaces, and the transparency test decided once per call.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/graphics/effect_pixels.h"

namespace fx {

template <class T>
inline T Get(const uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <class T>
inline void Set(uint8_t* p, T v) {
  std::memcpy(p, &v, sizeof v);
}

// Offsets [c0, c1) of a run of n pixels from x on a destination of width W, read from sx on a
// source of width SW, for which both pixels lie on their surfaces.
struct RUN {
  int64_t c0, c1;
  bool Empty() const { return c1 <= c0; }
};
inline RUN Overlap(int64_t n, int64_t x, int64_t W, int64_t sx, int64_t SW) {
  return RUN{std::max({int64_t{0}, -x, -sx}), std::min({n, W - x, SW - sx})};
}
// The same for a run that only has to lie on one surface.
inline RUN Within(int64_t n, int64_t x, int64_t W) { return RUN{std::max(int64_t{0}, -x), std::min(n, W - x)}; }

// The transparency test of the current device and format: (v & m) == k.
struct KEY {
  uint32_t m, k;
  bool Clear(uint32_t v) const { return (v & m) == k; }
};
inline KEY ClearKey(int nBytes) {
  if (g_lpDTCon) return nBytes == 2 ? KEY{0xA000u, 0} : nBytes == 4 ? KEY{0xFF000000u, 0} : KEY{0, 1};
  return KEY{0xFFFFFFFFu, g_dwTransmit};
}

// The 16-bit surface layout as read once per call: channel shifts and masks, and the back buffer's.
struct LAYOUT16 {
  uint32_t sh[4], m[4], bsh[3], bm[3];
  LAYOUT16() {
    for (int k = 0; k < 4; ++k) {
      sh[k] = static_cast<uint32_t>(g_SurfaceMask16[k]);
      m[k] = static_cast<uint32_t>(g_SurfaceMask16[4 + k]);
    }
    for (int k = 0; k < 3; ++k) {
      bsh[k] = static_cast<uint32_t>(g_BackMask16[k]);
      bm[k] = static_cast<uint32_t>(g_BackMask16[4 + k]);
    }
  }
  uint32_t Ch(uint32_t v, int k) const { return (v >> sh[k]) & m[k]; }
  uint32_t Pack(uint32_t r, uint32_t g, uint32_t b) const {
    return ((r & m[0]) << sh[0]) | ((g & m[1]) << sh[1]) | ((b & m[2]) << sh[2]);
  }
  uint32_t Alpha() const { return (m[3] & 1u) << sh[3]; }
  uint32_t PackBack(uint32_t r, uint32_t g2, uint32_t b) const { return (r << bsh[0]) | (g2 << bsh[1]) | (b << bsh[2]); }
  uint32_t ToBack(uint32_t v) const { return PackBack(Ch(v, 0), Ch(v, 1) * 2, Ch(v, 2)); }
  // Whether every channel fits the 256-entry tables of the row loops.
  bool Small() const { return m[0] < 256 && m[1] < 256 && m[2] < 256; }
};

// Runs f(dst row, src row, count) over each row of a w x h rectangle at (x, y) read from (sx, sy),
// cut to where both surfaces have pixels.
template <class F>
void PairRows(cPairLock& lk, int64_t x, int64_t y, int64_t w, int64_t h, int64_t sx, int64_t sy, F f) {
  RUN c = Overlap(w, x, lk.DstW(), sx, lk.SrcW()), r = Overlap(h, y, lk.DstH(), sy, lk.SrcH());
  if (c.Empty() || r.Empty()) return;
  uint8_t* d = lk.DstPtr(static_cast<int>(x + c.c0), static_cast<int>(y + r.c0));
  const uint8_t* s = lk.SrcPtr(static_cast<int>(sx + c.c0), static_cast<int>(sy + r.c0));
  for (int64_t j = r.c0; j < r.c1; ++j, d += lk.DstStride(), s += lk.SrcStride()) f(d, s, static_cast<size_t>(c.c1 - c.c0));
}

// floor(a / n) for n > 0 and a < 2^52 through a reciprocal kept for repeated divisors: the product
// is within one of the quotient, and one step either way makes it exact.
struct DIVIDER {
  uint64_t n = 0;
  double inv = 0;
  void Set(uint64_t nDivisor) {
    if (nDivisor == n) return;
    n = nDivisor;
    inv = 1.0 / static_cast<double>(static_cast<int64_t>(nDivisor));
  }
  uint64_t operator()(uint64_t a) const {
    uint64_t q = static_cast<uint64_t>(static_cast<int64_t>(static_cast<double>(static_cast<int64_t>(a)) * inv));
    if (q * n > a) return q - 1;
    if ((q + 1) * n <= a) return q + 1;
    return q;
  }
};

// The average of n values of 0..255 from their sum a (a <= 255 n): floor(a / n). Below 2^16 values
// a multiply by ceil(2^40 / n) and a shift are exact (the error stays under 1 / n); above, the
// reciprocal does it.
struct AVERAGER {
  uint64_t n = 0, m = 0;
  DIVIDER big;
  void Set(uint64_t nCount) {
    if (nCount == n) return;
    n = nCount;
    if (nCount < 65536)
      m = (uint64_t{1} << 40) / nCount + 1;
    else
      big.Set(nCount);
  }
  uint64_t operator()(uint64_t a) const { return n < 65536 ? (a * m) >> 40 : big(a); }
};

// A buffer kept per thread and kind, grown as needed, so row loops allocate nothing once warm.
template <class T, int kTag>
std::vector<T>& RowScratch(size_t n) {
  thread_local std::vector<T> s_vec;
  if (s_vec.size() < n) s_vec.resize(n);
  return s_vec;
}

}  // namespace fx
