// Box blur and mosaic of a rectangle of one surface into another.
#include <algorithm>
#include <vector>

#include "core/report_log.h"
#include "host/text/cp932.h"
#include "platform/graphics/effect_pixels.h"
#include "platform/graphics/effects.h"

namespace {

// Summed-area tables of the three channels and of the count of pixels taken, over the rectangle,
// interleaved per cell. Unsigned arithmetic wraps, and a box sum taken as differences comes out
// exact whenever the true sum fits the type; 32 bits serve rectangles up to 16 million pixels of
// 8-bit channels, larger ones take 64. The table is kept between calls so no frame allocates.
template <class T>
struct cSums {
  int w = 0, h = 0;
  std::vector<T>& v;
  explicit cSums(std::vector<T>& store) : v(store) {}
  void Init(int w_, int h_) {
    w = w_;
    h = h_;
    size_t n = static_cast<size_t>(w + 1) * static_cast<size_t>(h + 1) * 4;
    if (v.size() < n) v.resize(n);
    std::fill(v.begin(), v.begin() + static_cast<ptrdiff_t>((static_cast<size_t>(w) + 2) * 4), T{0});
  }
  T* Cell(int x, int y) { return &v[(static_cast<size_t>(y) * static_cast<size_t>(w + 1) + static_cast<size_t>(x)) * 4]; }
  // Sums over columns [x0, x1) and rows [y0, y1), clamped to the rectangle.
  void Box(int x0, int y0, int x1, int y1, T* out) {
    x0 = std::clamp(x0, 0, w);
    x1 = std::clamp(x1, 0, w);
    y0 = std::clamp(y0, 0, h);
    y1 = std::clamp(y1, 0, h);
    if (x1 <= x0 || y1 <= y0) {
      out[0] = out[1] = out[2] = out[3] = 0;
      return;
    }
    const T *a = Cell(x1, y1), *b = Cell(x0, y1), *c = Cell(x1, y0), *d = Cell(x0, y0);
    for (int k = 0; k < 4; ++k) out[k] = static_cast<T>(a[k] - b[k] - c[k] + d[k]);
  }
};

template <class T>
std::vector<T>& SumStore() {
  thread_local std::vector<T> s_store;
  return s_store;
}

// Fills the table with the source pixels of the rectangle.
template <class T>
void BlurPixels(fx::cPairLock& lk, int w, int h, int sx, int sy, int nMode) {
  int nB = lk.Bytes();
  cSums<T> s(SumStore<T>());
  s.Init(w, h);
  // Channels of the source pixels of the rectangle: taken unless outside the source or, in mode 1, transparent.
  for (int r = 0; r < h; ++r) {
    T run[4] = {0, 0, 0, 0};
    s.Cell(0, r + 1)[0] = s.Cell(0, r + 1)[1] = s.Cell(0, r + 1)[2] = s.Cell(0, r + 1)[3] = 0;
    int64_t ty = int64_t{sy} + r;
    for (int c = 0; c < w; ++c) {
      int64_t tx = int64_t{sx} + c;
      if (lk.InSrc(tx, ty)) {
        uint32_t v = lk.Src(static_cast<int>(tx), static_cast<int>(ty));
        if (!(nMode == 1 && fx::IsClear(v, nB))) {
          if (nB == 2) {
            run[0] += fx::Ch16(v, 0);
            run[1] += fx::Ch16(v, 1);
            run[2] += fx::Ch16(v, 2);
          } else {
            run[0] += (v >> 16) & 255;
            run[1] += (v >> 8) & 255;
            run[2] += v & 255;
          }
          run[3] += 1;
        }
      }
      T* up = s.Cell(c + 1, r);
      T* cell = s.Cell(c + 1, r + 1);
      for (int k = 0; k < 4; ++k) cell[k] = static_cast<T>(up[k] + run[k]);
    }
  }
}

template <class T>
void BlurWrite(fx::cPairLock& lk, int x, int y, int w, int h, int rx, int ry, int sx, int sy, int nMode, bool bD3D,
               bool bBack) {
  int nB = lk.Bytes();
  BlurPixels<T>(lk, w, h, sx, sy, nMode);
  cSums<T> s(SumStore<T>());
  s.w = w;
  s.h = h;
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      int64_t dx = int64_t{x} + c, dy = int64_t{y} + r;
      if (!lk.InDst(dx, dy)) continue;
      int64_t tx = int64_t{sx} + c, ty = int64_t{sy} + r;
      if (nMode == 1) {
        if (!lk.InSrc(tx, ty) || fx::IsClear(lk.Src(static_cast<int>(tx), static_cast<int>(ty)), nB)) continue;
      }
      T box[4];
      s.Box(c - rx, r - ry, c + rx, r + ry, box);
      if (box[3] == 0) continue;
      uint32_t a[3];
      for (int k = 0; k < 3; ++k) a[k] = static_cast<uint32_t>(box[k] / box[3]);
      uint32_t out;
      if (nB == 2) {
        if (bBack)
          out = fx::PackBack(a[0], a[1] * 2, a[2]);
        else
          out = fx::Pack16(a[0], a[1], a[2]) | (bD3D ? fx::Alpha16() : 0u);
        lk.Put(static_cast<int>(dx), static_cast<int>(dy), out);
      } else {
        uint8_t* p = lk.DstPtr(static_cast<int>(dx), static_cast<int>(dy));
        p[0] = static_cast<uint8_t>(a[2]);
        p[1] = static_cast<uint8_t>(a[1]);
        p[2] = static_cast<uint8_t>(a[0]);
        if (bD3D) p[3] = 255;
      }
    }
  }
}

}  // namespace

BOOL DDBlur(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, int rx, int ry, DDSURFACEDATA* lpSrcSD, int sx, int sy,
            int nMode) {
  if (rx == 0 || ry == 0) return TRUE;
  if (!lpDstSD || !lpSrcSD) return FALSE;
  if (g_nBpp == 8) {
    ECLogPrintf("%s", SJC("8ビットぼかしは不可能！"));
    return TRUE;
  }
  if (w <= 0 || h <= 0 || rx < 0 || ry < 0) return TRUE;
  fx::cPairLock lk;
  if (!lk.Lock(lpDstSD, lpSrcSD)) return FALSE;
  int nB = lk.Bytes();
  if (nB != 2 && nB != 4) return TRUE;
  bool bD3D = g_lpDTCon != nullptr;
  bool bBack = bD3D && nB == 2 && DDIsBackBuffer(lpDstSD);
  if (static_cast<int64_t>(w) * h <= 16'000'000)
    BlurWrite<uint32_t>(lk, x, y, w, h, rx, ry, sx, sy, nMode, bD3D, bBack);
  else
    BlurWrite<uint64_t>(lk, x, y, w, h, rx, ry, sx, sy, nMode, bD3D, bBack);
  return TRUE;
}
BOOL DDMosaic(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, int nSize, DDSURFACEDATA* lpSrcSD, int sx, int sy,
              int nMode) {
  if (nSize == 0) return TRUE;
  if (!lpDstSD || !lpSrcSD) return FALSE;
  if (nSize < 0 || w <= 0 || h <= 0) return TRUE;
  fx::cPairLock lk;
  if (!lk.Lock(lpDstSD, lpSrcSD)) return FALSE;
  int nB = lk.Bytes();
  bool bD3D = g_lpDTCon != nullptr;
  bool bBack = bD3D && nB == 2 && DDIsBackBuffer(lpDstSD);
  for (int by = 0; by < h; by += nSize) {
    int bh = std::min(nSize, h - by);
    for (int bx = 0; bx < w; bx += nSize) {
      int bw = std::min(nSize, w - bx);
      uint32_t colour = 0;
      bool bFill = false;
      bool bThreeBytes = false;  // DirectDraw 32-bit: only blue, green and red are written
      int64_t tx0 = int64_t{sx} + bx, ty0 = int64_t{sy} + by;
      if (bD3D || nB == 1) {
        if (!lk.InSrc(tx0, ty0)) continue;
        uint32_t v = lk.Src(static_cast<int>(tx0), static_cast<int>(ty0));
        if (nMode == 1 && fx::IsClear(v, nB)) continue;
        if (!bD3D) {
          colour = v;
        } else if (nB == 2) {
          colour = bBack ? fx::ToBack(v) : v;
        } else {
          colour = v | 0xFF000000u;
        }
        bFill = true;
      } else {
        uint64_t sum[3] = {0, 0, 0}, n = 0;
        for (int j = 0; j < bh; ++j)
          for (int i = 0; i < bw; ++i) {
            int64_t tx = tx0 + i, ty = ty0 + j;
            if (!lk.InSrc(tx, ty)) continue;
            uint32_t v = lk.Src(static_cast<int>(tx), static_cast<int>(ty));
            if (nMode == 1 && v == g_dwTransmit) continue;
            if (nB == 2) {
              for (int k = 0; k < 3; ++k) sum[k] += fx::Up8(fx::Ch16(v, k), fx::Mask16(k));
            } else {
              sum[0] += (v >> 16) & 255;
              sum[1] += (v >> 8) & 255;
              sum[2] += v & 255;
            }
            ++n;
          }
        if (n == 0) continue;
        uint32_t a[3];
        for (int k = 0; k < 3; ++k) a[k] = static_cast<uint32_t>(sum[k] / n);
        if (nB == 2) {
          colour = fx::Pack16(fx::Down8(a[0], fx::Mask16(0)), fx::Down8(a[1], fx::Mask16(1)),
                              fx::Down8(a[2], fx::Mask16(2)));
        } else {
          colour = (a[0] << 16) | (a[1] << 8) | a[2];
          bThreeBytes = true;
        }
        if (nMode == 1 && colour == g_dwTransmit) continue;
        bFill = true;
      }
      if (!bFill) continue;
      for (int j = 0; j < bh; ++j)
        for (int i = 0; i < bw; ++i) {
          int64_t dx = int64_t{x} + bx + i, dy = int64_t{y} + by + j;
          if (!lk.InDst(dx, dy)) continue;
          if (bThreeBytes) {
            uint8_t* p = lk.DstPtr(static_cast<int>(dx), static_cast<int>(dy));
            p[0] = static_cast<uint8_t>(colour);
            p[1] = static_cast<uint8_t>(colour >> 8);
            p[2] = static_cast<uint8_t>(colour >> 16);
          } else {
            lk.Put(static_cast<int>(dx), static_cast<int>(dy), colour);
          }
        }
    }
  }
  return TRUE;
}
