// The effects' per-pixel routines: each pixel is decided on its own, straight from the rule. The
// row loops beside each effect must draw exactly these bytes.
#include <cmath>

#include "platform/graphics/effect_kernels.h"
#include "platform/graphics/effects.h"

namespace fx {

// Turns the picture's four corner pixels about the pivot in 1/1024 fixed point. C and S are scaled
// by 1024 and truncated toward zero, and each corner is taken relative to (px, py), turned,
// shifted down by 10 and moved back. With nAngle 0, C = 1024 and S = 0, so the box is exactly [0,
// w-1] x [0, h-1].
TURN Turn(const ROTATE_ARGS& a) {
  double rad = a.nAngle * 0.017453292519943278;
  int64_t px = a.px, py = a.py;
  TURN t{static_cast<int64_t>(1024 * std::cos(rad)), static_cast<int64_t>(1024 * std::sin(rad)), INT64_MAX, INT64_MIN,
         INT64_MAX, INT64_MIN};
  int64_t cxs[4] = {-px, int64_t{a.w} - px - 1, -px, int64_t{a.w} - px - 1};
  int64_t cys[4] = {-py, -py, int64_t{a.h} - py - 1, int64_t{a.h} - py - 1};
  for (int k = 0; k < 4; ++k) {
    // Shifting a negative int64 right by 10 floors rather than truncates, so -1 >> 10 is -1, not
    // 0.
    int64_t rx = ((t.C * cxs[k] - t.S * cys[k]) >> 10) + px, ry = ((t.S * cxs[k] + t.C * cys[k]) >> 10) + py;
    t.u0 = std::min(t.u0, rx);
    t.u1 = std::max(t.u1, rx);
    t.v0 = std::min(t.v0, ry);
    t.v1 = std::max(t.v1, ry);
  }
  return t;
}

namespace ref {

namespace {

// Summed-area tables of the three channels and of the count of pixels taken, over the rectangle,
// interleaved per cell. Unsigned arithmetic wraps, and a box sum taken as differences comes out
// exact whenever the true sum fits the type.
template <class T>
struct cSums {
  int w = 0, h = 0;
  std::vector<T> v;
  // Row 0 and column 0 of the (w+1) x (h+1) cells stay zero, so a box that starts at the edge
  // needs no special case.
  void Init(int w_, int h_) {
    w = w_;
    h = h_;
    v.assign(static_cast<size_t>(w + 1) * static_cast<size_t>(h + 1) * 4, T{0});
  }
  T* Cell(int x, int y) {
    return &v[(static_cast<size_t>(y) * static_cast<size_t>(w + 1) + static_cast<size_t>(x)) * 4];
  }
  // Sums over columns [x0, x1) and rows [y0, y1), clamped to the rectangle.
  void Box(int x0, int y0, int x1, int y1, T* out) {
    // Clamping first means a window that reaches past the rectangle sums only its inside part:
    // with rx = 2 at column 0, columns 0 and 1 are taken. An empty range gives all zeros, the
    // count included.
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

// Works in two passes: it builds the table from the source rectangle at (sx, sy), then gives each
// destination pixel the mean of the counted pixels in columns c-rx to c+rx-1 and rows r-ry to
// r+ry-1.
template <class T>
void BlurWrite(cPairLock& lk, const BLUR_ARGS& a) {
  int nB = lk.Bytes();
  bool bD3D = cPairLock::D3D(), bBack = lk.Back();
  int x = a.x, y = a.y, w = a.w, h = a.h, sx = a.sx, sy = a.sy, nMode = a.nMode;
  cSums<T> s;
  s.Init(w, h);
  // Channels of the source pixels of the rectangle: taken unless outside the source or, in mode 1, transparent.
  for (int r = 0; r < h; ++r) {
    // run is the row's sum so far. Each cell is the cell above plus run, so Cell(c+1, r+1) covers
    // columns 0..c and rows 0..r.
    T run[4] = {0, 0, 0, 0};
    int64_t ty = int64_t{sy} + r;
    for (int c = 0; c < w; ++c) {
      int64_t tx = int64_t{sx} + c;
      if (lk.InSrc(tx, ty)) {
        uint32_t v = lk.Src(static_cast<int>(tx), static_cast<int>(ty));
        // In mode 1 a transparent pixel adds neither colour nor count, so the mean is taken over
        // opaque pixels only.
        if (!(nMode == 1 && IsClear(v, nB))) {
          if (nB == 2) {
            run[0] += Ch16(v, 0);
            run[1] += Ch16(v, 1);
            run[2] += Ch16(v, 2);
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
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      int64_t dx = int64_t{x} + c, dy = int64_t{y} + r;
      if (!lk.InDst(dx, dy)) continue;
      int64_t tx = int64_t{sx} + c, ty = int64_t{sy} + r;
      if (nMode == 1) {
        if (!lk.InSrc(tx, ty) || IsClear(lk.Src(static_cast<int>(tx), static_cast<int>(ty)), nB)) continue;
      }
      T box[4];
      s.Box(c - a.rx, r - a.ry, c + a.rx, r + a.ry, box);
      // A window with nothing counted leaves the pixel as it was. Otherwise the mean truncates:
      // sums 10, 10, 7 over a count of 4 give 2, 2, 1.
      if (box[3] == 0) continue;
      uint32_t m[3];
      for (int k = 0; k < 3; ++k) m[k] = static_cast<uint32_t>(box[k] / box[3]);
      uint32_t out;
      if (nB == 2) {
        // The back buffer takes green doubled into its wider field. Other Direct3D 16-bit surfaces
        // get the alpha bit set, and DirectDraw surfaces get none.
        if (bBack)
          out = PackBack(m[0], m[1] * 2, m[2]);
        else
          out = Pack16(m[0], m[1], m[2]) | (bD3D ? Alpha16() : 0u);
        lk.Put(static_cast<int>(dx), static_cast<int>(dy), out);
      } else {
        // Bytes go blue, green, red. Byte 3 becomes 255 only with Direct3D; otherwise it is left
        // as it was.
        uint8_t* p = lk.DstPtr(static_cast<int>(dx), static_cast<int>(dy));
        p[0] = static_cast<uint8_t>(m[2]);
        p[1] = static_cast<uint8_t>(m[1]);
        p[2] = static_cast<uint8_t>(m[0]);
        if (bD3D) p[3] = 255;
      }
    }
  }
}

// Visits each pixel of a w x h rectangle whose destination (X, Y) and source (tx, ty) both lie on
// their surfaces.
template <class F>
void EachPair(cPairLock& lk, int x, int y, int w, int h, int sx, int sy, F f) {
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      int64_t dx = int64_t{x} + i, dy = int64_t{y} + j, tx = int64_t{sx} + i, ty = int64_t{sy} + j;
      if (!lk.InDst(dx, dy) || !lk.InSrc(tx, ty)) continue;
      f(static_cast<int>(dx), static_cast<int>(dy), static_cast<int>(tx), static_cast<int>(ty));
    }
  }
}

}  // namespace

// For 32-bit pixels each channel is at most 255, and 16,000,000 x 255 = 4,080,000,000 stays below
// 2^32, so 32-bit cells hold any box sum up to that area.
void Blur(cPairLock& lk, const BLUR_ARGS& a) {
  if (static_cast<int64_t>(a.w) * a.h <= 16'000'000)
    BlurWrite<uint32_t>(lk, a);
  else
    BlurWrite<uint64_t>(lk, a);
}

// Cuts the rectangle into nSize squares from its top-left corner and trims the last cells: w = 10
// with nSize 4 gives widths 4, 4 and 2. Each cell is filled with one colour.
void Mosaic(cPairLock& lk, const MOSAIC_ARGS& a) {
  int nB = lk.Bytes();
  bool bD3D = cPairLock::D3D(), bBack = lk.Back();
  int x = a.x, y = a.y, w = a.w, h = a.h, nSize = a.nSize, sx = a.sx, sy = a.sy, nMode = a.nMode;
  for (int by = 0; by < h; by += nSize) {
    int bh = std::min(nSize, h - by);
    for (int bx = 0; bx < w; bx += nSize) {
      int bw = std::min(nSize, w - bx);
      uint32_t colour = 0;
      bool bFill = false;
      bool bThreeBytes = false;  // DirectDraw 32-bit: only blue, green and red are written
      int64_t tx0 = int64_t{sx} + bx, ty0 = int64_t{sy} + by;
      // Direct3D and 8-bit take the cell's top-left source pixel as its colour. If that pixel is
      // off the source, or transparent in mode 1, the whole cell is left.
      if (bD3D || nB == 1) {
        if (!lk.InSrc(tx0, ty0)) continue;
        uint32_t v = lk.Src(static_cast<int>(tx0), static_cast<int>(ty0));
        if (nMode == 1 && IsClear(v, nB)) continue;
        if (!bD3D) {
          colour = v;
        } else if (nB == 2) {
          colour = bBack ? ToBack(v) : v;
        } else {
          colour = v | 0xFF000000u;
        }
        bFill = true;
      } else {
        // 16-bit channels are scaled to 0..255 before summing and scaled back after dividing,
        // truncating both ways. With a maximum of 31, the values 31 and 15 become 255 and 123,
        // their mean is 189, and that comes back as 22.
        uint64_t sum[3] = {0, 0, 0}, n = 0;
        for (int j = 0; j < bh; ++j)
          for (int i = 0; i < bw; ++i) {
            int64_t tx = tx0 + i, ty = ty0 + j;
            if (!lk.InSrc(tx, ty)) continue;
            uint32_t v = lk.Src(static_cast<int>(tx), static_cast<int>(ty));
            if (nMode == 1 && v == g_dwTransmit) continue;
            if (nB == 2) {
              for (int k = 0; k < 3; ++k) sum[k] += Up8(Ch16(v, k), Mask16(k));
            } else {
              sum[0] += (v >> 16) & 255;
              sum[1] += (v >> 8) & 255;
              sum[2] += v & 255;
            }
            ++n;
          }
        if (n == 0) continue;
        uint32_t m[3];
        for (int k = 0; k < 3; ++k) m[k] = static_cast<uint32_t>(sum[k] / n);
        if (nB == 2) {
          colour = Pack16(Down8(m[0], Mask16(0)), Down8(m[1], Mask16(1)), Down8(m[2], Mask16(2)));
        } else {
          colour = (m[0] << 16) | (m[1] << 8) | m[2];
          bThreeBytes = true;
        }
        // In mode 1 a mean equal to the transparent value is not written, so the cell stays as it
        // was.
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
}

// A pixel at offset (i, j) inside radius R samples the source at (i, j) scaled by H / dY, where dY
// = sqrt(S^2 - i^2 - j^2). It adds 0.5 and truncates toward zero. With R = 3 and H = 4, S = 5: i =
// 3 gives 3.5, which becomes 3, and i = -3 gives -2.5, which becomes -2.
void Lens(cPairLock& lk, const LENS_ARGS& a) {
  int cx = a.cx, cy = a.cy, R = a.R, H = a.H, scx = a.scx, scy = a.scy, nMode = a.nMode, bClear = a.bClear;
  int64_t S = static_cast<int64_t>(std::sqrt(static_cast<double>(int64_t{R} * R + int64_t{H} * H)));
  int nB = lk.Bytes();
  bool bD3D = cPairLock::D3D();
  bool bClear32 = bD3D && nB == 4 && bClear;
  bool bBack = lk.Back();
  // Only the part of the square that lies on the destination is visited.
  int64_t j0 = std::max<int64_t>(-R, -int64_t{cy}), j1 = std::min<int64_t>(R, int64_t{lk.DstH()} - 1 - cy);
  int64_t i0 = std::max<int64_t>(-R, -int64_t{cx}), i1 = std::min<int64_t>(R, int64_t{lk.DstW()} - 1 - cx);
  for (int64_t j = j0; j <= j1; ++j) {
    for (int64_t i = i0; i <= i1; ++i) {
      int64_t dx = cx + i, dy = cy + j;
      if (!lk.InDst(dx, dy)) continue;
      int X = static_cast<int>(dx), Y = static_cast<int>(dy);
      // Outside the circle, and where the source is missed, only a Direct3D 32-bit destination
      // with bClear is written, with 0.
      if (i * i + j * j > int64_t{R} * R) {
        if (bClear32) lk.Put(X, Y, 0);
        continue;
      }
      double dY = std::sqrt(static_cast<double>(S * S - i * i - j * j));
      int64_t oi = i, oj = j;
      // S >= R, so the root's argument is never negative. It is 0 at the rim when H = 0, and then
      // (i, j) is kept rather than divided by zero.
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
      // Direct3D 16-bit skips pixels without the 0xA000 bits only in mode 1. Direct3D 32-bit
      // always skips alpha 0, and DirectDraw always skips the transparent value, whatever nMode
      // is.
      if (bD3D && nB == 2) {
        if (nMode == 1 && (v & 0xA000u) == 0) continue;
        lk.Put(X, Y, bBack ? ToBack(v) : v);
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
}

// Maps backward: each point of the turned box, widened by a margin, is turned back about the pivot
// with the transposed matrix to find its picture pixel, so the turned picture has no holes. The
// pivot lands at (x, y): with nAngle 0, column u goes to x + u - px.
void Rotate(cPairLock& lk, const ROTATE_ARGS& a) {
  int x = a.x, y = a.y, w = a.w, h = a.h, px = a.px, py = a.py, sx = a.sx, sy = a.sy, nMode = a.nMode;
  int nB = lk.Bytes();
  bool bBack = lk.Back();
  TURN t = Turn(a);
  int64_t C = t.C, S = t.S, u0 = t.u0, u1 = t.u1, v0 = t.v0, v1 = t.v1;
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
      if (nMode == 1 && IsClear(pv, nB)) continue;
      if (bBack) pv = ToBack(pv);
      lk.Put(static_cast<int>(dx), static_cast<int>(dy), pv);
    }
  }
}

void Half(cPairLock& lk, const HALF_ARGS& a) {
  int nB = lk.Bytes();
  bool bD3D = cPairLock::D3D(), bBack = lk.Back();
  int bTrans = a.bTrans;
  const BYTE* lpTable = a.lpTable;
  EachPair(lk, a.x, a.y, a.w, a.h, a.sx, a.sy, [&](int X, int Y, int tx, int ty) {
    uint32_t s = lk.Src(tx, ty);
    uint32_t d = lk.Dst(X, Y);
    // The blend table is read at s + d * 256. A destination of 0, or no table, takes the source as
    // it is.
    if (nB == 1) {
      if (bTrans && s == 0) return;
      lk.Put(X, Y, d == 0 || !lpTable ? s : lpTable[s + d * 256]);
    } else if (nB == 2) {
      if (bTrans && IsClear(s, 2)) return;
      // A DirectDraw 16-bit destination holding the transparent value takes the source. Otherwise
      // channels are scaled to 0..255, averaged and scaled back, truncating at each step.
      if (!bD3D) {
        if (d == g_dwTransmit) {
          lk.Put(X, Y, s);
          return;
        }
        uint32_t c[3];
        for (int k = 0; k < 3; ++k) {
          uint32_t m = Mask16(k);
          c[k] = Down8((Up8(Ch16(s, k), m) + Up8(Ch16(d, k), m)) >> 1, m);
        }
        lk.Put(X, Y, Pack16(c[0], c[1], c[2]));
      } else if (bBack) {
        // The destination is read in the back buffer's layout, whose green is one bit wider, so
        // the source's green is doubled first.
        uint32_t r = (Ch16(s, 0) + ((d >> g_BackMask16[0]) & static_cast<uint32_t>(g_BackMask16[4]))) >> 1;
        uint32_t g = (Ch16(s, 1) * 2 + ((d >> g_BackMask16[1]) & static_cast<uint32_t>(g_BackMask16[5]))) >> 1;
        uint32_t b = (Ch16(s, 2) + ((d >> g_BackMask16[2]) & static_cast<uint32_t>(g_BackMask16[6]))) >> 1;
        lk.Put(X, Y, PackBack(r, g, b));
      } else {
        uint32_t c[3];
        for (int k = 0; k < 3; ++k) c[k] = (Ch16(s, k) + Ch16(d, k)) >> 1;
        lk.Put(X, Y, Pack16(c[0], c[1], c[2]) | Alpha16());
      }
    } else {
      if (bTrans && IsClear(s, 4)) return;
      uint8_t* p = lk.DstPtr(X, Y);
      const uint8_t* q = lk.SrcPtr(tx, ty);
      // A DirectDraw destination holding the transparent value takes the source's three bytes.
      // Otherwise each byte is the truncated mean.
      if (!bD3D && d == g_dwTransmit) {
        p[0] = q[0];
        p[1] = q[1];
        p[2] = q[2];
        return;
      }
      for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>((q[k] + p[k]) >> 1);
      if (bD3D) p[3] = 255;
    }
  });
}

void Tint(cPairLock& lk, const TINT_ARGS& a) {
  int nB = lk.Bytes();
  bool bD3D = cPairLock::D3D(), bBack = lk.Back();
  const PALETTEENTRY& pe = a.pe;
  int nLevel = a.nLevel, nColor = a.nColor;
  // These are the source's weights for Direct3D levels 2 to 4; level 0 and levels above 4 give the
  // pure colour. At level 2, source 200 and colour 0 give 200 x 64/255 = 50.2, which truncates to
  // 50.
  static const int kLockWeight[5] = {0, 128, 64, 32, 16};
  int nSteps = std::clamp(nLevel, 0, 16);  // halving steps past 9 change nothing more
  int nTableSteps = std::clamp(nLevel, 0, 1024);
  EachPair(lk, a.x, a.y, a.w, a.h, a.sx, a.sy, [&](int X, int Y, int tx, int ty) {
    uint32_t s = lk.Src(tx, ty);
    if (a.bTrans && IsClear(s, nB)) return;
    if (bD3D) {
      uint32_t col[3], src[3];
      if (nB == 2) {
        col[0] = Down8(pe.peRed, Mask16(0));
        col[1] = Down8(pe.peGreen, Mask16(1));
        col[2] = Down8(pe.peBlue, Mask16(2));
        for (int k = 0; k < 3; ++k) src[k] = Ch16(s, k);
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
        lk.Put(X, Y, bBack ? PackBack(c[0], c[1] * 2, c[2]) : Pack16(c[0], c[1], c[2]) | Alpha16());
      else
        lk.Put(X, Y, 0xFF000000u | (c[0] << 16) | (c[1] << 8) | c[2]);
      return;
    }
    if (nB == 1) {
      uint32_t v = s;
      // Each step reads the table at row v and column nColor, clamped to 0..255. Level 0 leaves
      // the source as it is.
      for (int k = 0; k < nTableSteps; ++k)
        v = g_abHbtTable[v * 256 + static_cast<uint32_t>(std::clamp(nColor, 0, 255))];
      lk.Put(X, Y, v);
    } else if (nB == 2) {
      uint32_t col[3] = {pe.peRed, pe.peGreen, pe.peBlue}, c[3];
      for (int k = 0; k < 3; ++k) {
        uint32_t m = Mask16(k);
        uint32_t cc = Up8(col[k], m), v = Up8(Ch16(s, k), m);
        // Each step halves the distance to the colour: from 0 toward 255, three steps give 127,
        // 191 and 223.
        for (int n = 0; n < nSteps; ++n) v = (v + cc) >> 1;
        c[k] = Down8(v, m);
      }
      lk.Put(X, Y, Pack16(c[0], c[1], c[2]));
    } else {
      uint8_t* p = lk.DstPtr(X, Y);
      const uint8_t* q = lk.SrcPtr(tx, ty);
      uint32_t col[3] = {pe.peBlue, pe.peGreen, pe.peRed};
      for (int k = 0; k < 3; ++k) {
        uint32_t v = q[k];
        for (int n = 0; n < nSteps; ++n) v = (v + col[k]) >> 1;
        p[k] = static_cast<uint8_t>(v);
      }
    }
  });
}

// Works over the record's nWidth x nHeight, reading and writing the same (x, y). L = 256 keeps the
// source and L = 0 gives the colour; colour 0, source 200 and L = 128 give 100. 8-bit pixels are
// not touched.
void Fade(cPairLock& lk, const FADE_ARGS& a) {
  int W = lk.DstSD()->nWidth, H = lk.DstSD()->nHeight;
  int nB = lk.Bytes();
  uint32_t L = static_cast<uint32_t>(std::clamp(a.nLevel, 0, 256));
  auto mix = [&](uint32_t c, uint32_t v) { return (c * (256 - L) + L * v) >> 8; };
  uint32_t col[3] = {a.bRed, a.bGreen, a.bBlue};
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      if (!lk.InDst(x, y) || !lk.InSrc(x, y)) continue;
      if (nB == 2) {
        uint32_t v = lk.Src(x, y), out = 0;
        for (int k = 0; k < 3; ++k) {
          uint32_t m = Mask16(k);
          out |= Down8(mix(col[k], Up8(Ch16(v, k), m)), m) << g_SurfaceMask16[k];
        }
        lk.Put(x, y, out);
      } else if (nB == 4) {
        const uint8_t* q = lk.SrcPtr(x, y);
        uint8_t* p = lk.DstPtr(x, y);
        p[0] = static_cast<uint8_t>(mix(a.bBlue, q[0]));
        p[1] = static_cast<uint8_t>(mix(a.bGreen, q[1]));
        p[2] = static_cast<uint8_t>(mix(a.bRed, q[2]));
      }
    }
  }
}

// Each texel coordinate wraps into the texture: ((t % TH) + TH) % TH turns -1 into TH - 1. Texels
// with alpha 0 are skipped. The others keep their alpha, have their colour blended toward the
// palette entry by A, and are laid over the destination.
void TintQuad(SoftD3DSurface& dst, SoftD3DSurface& tex, const QUAD_TINT_ARGS& a) {
  const PALETTEENTRY& pe = a.pe;
  int DW = static_cast<int>(dst.GetDesc().Width), DH = static_cast<int>(dst.GetDesc().Height);
  int TW = static_cast<int>(tex.GetDesc().Width), TH = static_cast<int>(tex.GetDesc().Height);
  if (a.w <= 0 || a.h <= 0 || TW <= 0 || TH <= 0) return;
  for (int j = 0; j < a.h; ++j) {
    int Y = a.y + j;
    if (Y < 0 || Y >= DH) continue;
    int ty = static_cast<int>(a.sy + pix::SampleOffset(j, a.sh, a.h));
    ty = ((ty % TH) + TH) % TH;
    for (int i = 0; i < a.w; ++i) {
      int X = a.x + i;
      if (X < 0 || X >= DW) continue;
      int tx = static_cast<int>(a.sx + pix::SampleOffset(i, a.sw, a.w));
      tx = ((tx % TW) + TW) % TW;
      pix::ARGB t = pix::Decode(tex.PixFmt(), tex.GetPixel(tx, ty));
      if (t.a == 0) continue;
      pix::ARGB s{t.a, static_cast<uint8_t>(pix::Blend(t.r, pe.peRed, a.A)),
                  static_cast<uint8_t>(pix::Blend(t.g, pe.peGreen, a.A)),
                  static_cast<uint8_t>(pix::Blend(t.b, pe.peBlue, a.A))};
      pix::ARGB d = pix::Decode(dst.PixFmt(), dst.GetPixel(X, Y));
      dst.SetPixel(X, Y, pix::Encode(dst.PixFmt(), pix::BlendOver(s, d)));
    }
  }
}

}  // namespace ref
}  // namespace fx
