// Box blur and mosaic of a rectangle of one surface into another.
#include <algorithm>
#include <vector>

#include "base/report_log.h"
#include "host/pixel_rows.h"
#include "host/text/cp932.h"
#include "platform/graphics/effect_kernels.h"
#include "platform/graphics/effect_rows.h"
#include "platform/graphics/effects.h"

namespace fx {

namespace {

// Summed-area table of the three channels and of the count of pixels taken, interleaved per cell,
// over the columns and rows of the rectangle that have source pixels and that a visible pixel's
// box can reach: the work and the memory follow what is seen, not the rectangle. Unsigned
// arithmetic wraps, and a box sum taken as differences comes out exact whenever the true sum fits
// the type. The table is kept between calls so no frame allocates.
template <class T>
void BlurRows(cPairLock& lk, const BLUR_ARGS& a, RUN vc, RUN vr, RUN tc, RUN tr) {
  const int nB = lk.Bytes();
  const bool bD3D = cPairLock::D3D(), bBack = lk.Back();
  const KEY key = ClearKey(nB);
  const LAYOUT16 L;
  const size_t tw = static_cast<size_t>(tc.c1 - tc.c0), th = static_cast<size_t>(tr.c1 - tr.c0);
  const size_t row = (tw + 1) * 4;
  std::vector<T>& t = RowScratch<T, 0>(row * (th + 1));
  std::fill(t.begin(), t.begin() + static_cast<ptrdiff_t>(row), T{0});
  for (size_t r = 0; r < th; ++r) {
    const uint8_t* q = lk.SrcPtr(static_cast<int>(a.sx + tc.c0), static_cast<int>(a.sy + tr.c0 + static_cast<int64_t>(r)));
    const T* up = &t[r * row];
    T* cell = &t[(r + 1) * row];
    T run[4] = {0, 0, 0, 0};
    cell[0] = cell[1] = cell[2] = cell[3] = 0;
    for (size_t c = 0; c < tw; ++c) {
      uint32_t v = nB == 2 ? Get<uint16_t>(q + c * 2) : Get<uint32_t>(q + c * 4);
      if (!(a.nMode == 1 && key.Clear(v))) {
        if (nB == 2) {
          run[0] += L.Ch(v, 0);
          run[1] += L.Ch(v, 1);
          run[2] += L.Ch(v, 2);
        } else {
          run[0] += (v >> 16) & 255;
          run[1] += (v >> 8) & 255;
          run[2] += v & 255;
        }
        run[3] += 1;
      }
      for (int k = 0; k < 4; ++k) cell[(c + 1) * 4 + k] = static_cast<T>(up[(c + 1) * 4 + k] + run[k]);
    }
  }
  AVERAGER div;
  for (int64_t r = vr.c0; r < vr.c1; ++r) {
    int64_t y0 = std::clamp<int64_t>(r - a.ry, tr.c0, tr.c1) - tr.c0, y1 = std::clamp<int64_t>(r + a.ry, tr.c0, tr.c1) - tr.c0;
    if (y1 <= y0) continue;
    const T* top = &t[static_cast<size_t>(y0) * row];
    const T* bottom = &t[static_cast<size_t>(y1) * row];
    int64_t ty = int64_t{a.sy} + r;
    bool bSrcRow = ty >= 0 && ty < lk.SrcH();
    uint8_t* d = lk.DstPtr(static_cast<int>(a.x + vc.c0), static_cast<int>(a.y + r));
    for (int64_t c = vc.c0; c < vc.c1; ++c, d += nB) {
      if (a.nMode == 1) {
        int64_t tx = int64_t{a.sx} + c;
        if (!bSrcRow || tx < 0 || tx >= lk.SrcW()) continue;
        const uint8_t* q = lk.SrcPtr(static_cast<int>(tx), static_cast<int>(ty));
        if (key.Clear(nB == 2 ? Get<uint16_t>(q) : Get<uint32_t>(q))) continue;
      }
      int64_t x0 = std::clamp<int64_t>(c - a.rx, tc.c0, tc.c1) - tc.c0, x1 = std::clamp<int64_t>(c + a.rx, tc.c0, tc.c1) - tc.c0;
      if (x1 <= x0) continue;
      const T *pa = bottom + x1 * 4, *pb = bottom + x0 * 4, *pc = top + x1 * 4, *pd = top + x0 * 4;
      T n = static_cast<T>(pa[3] - pb[3] - pc[3] + pd[3]);
      if (n == 0) continue;
      uint32_t m[3];
      if constexpr (sizeof(T) == 4) {
        div.Set(n);
        for (int k = 0; k < 3; ++k) m[k] = static_cast<uint32_t>(div(static_cast<T>(pa[k] - pb[k] - pc[k] + pd[k])));
      } else {
        for (int k = 0; k < 3; ++k) m[k] = static_cast<uint32_t>(static_cast<T>(pa[k] - pb[k] - pc[k] + pd[k]) / n);
      }
      if (nB == 2) {
        uint32_t out = bBack ? L.PackBack(m[0], m[1] * 2, m[2]) : L.Pack(m[0], m[1], m[2]) | (bD3D ? L.Alpha() : 0u);
        Set<uint16_t>(d, static_cast<uint16_t>(out));
      } else {
        uint32_t keep = bD3D ? 0xFF000000u : Get<uint32_t>(d) & 0xFF000000u;
        Set<uint32_t>(d, keep | (m[0] << 16) | (m[1] << 8) | m[2]);
      }
    }
  }
}

}  // namespace

void Blur(cPairLock& lk, const BLUR_ARGS& a) {
  if (lk.Bytes() != 2 && lk.Bytes() != 4) return;
  RUN vc = Within(a.w, a.x, lk.DstW()), vr = Within(a.h, a.y, lk.DstH());
  RUN sc = Within(a.w, a.sx, lk.SrcW()), sr = Within(a.h, a.sy, lk.SrcH());
  if (vc.Empty() || vr.Empty()) return;
  RUN tc{std::max(sc.c0, vc.c0 - a.rx), std::min(sc.c1, vc.c1 + a.rx)};
  RUN tr{std::max(sr.c0, vr.c0 - a.ry), std::min(sr.c1, vr.c1 + a.ry)};
  if (tc.Empty() || tr.Empty()) return;
  if ((tc.c1 - tc.c0) * (tr.c1 - tr.c0) <= 16'000'000)
    BlurRows<uint32_t>(lk, a, vc, vr, tc, tr);
  else
    BlurRows<uint64_t>(lk, a, vc, vr, tc, tr);
}

namespace {

// The colour of one mosaic block and whether it is drawn: the top-left source pixel (Direct3D and
// 8-bit), or the average of the block's source pixels (DirectDraw 16/32-bit).
struct MOSAIC_MODE {
  int nB;
  bool bD3D, bBack, bAverage, bThreeBytes;
  KEY key;
  LAYOUT16 L;
  uint32_t up[3][256];  // 16-bit channel values widened to 0..255
};

// The top-left source pixel of a block as the block's colour (Direct3D and 8-bit).
template <class T>
bool CornerColour(cPairLock& lk, const MOSAIC_ARGS& a, const MOSAIC_MODE& md, int64_t bx, int64_t by,
                  uint32_t& colour) {
  int64_t tx0 = int64_t{a.sx} + bx, ty0 = int64_t{a.sy} + by;
  if (!lk.InSrc(tx0, ty0)) return false;
  uint32_t v = Get<T>(lk.SrcPtr(static_cast<int>(tx0), static_cast<int>(ty0)));
  if (a.nMode == 1 && md.key.Clear(v)) return false;
  if (!md.bD3D)
    colour = v;
  else if (md.nB == 2)
    colour = md.bBack ? md.L.ToBack(v) : v;
  else
    colour = v | 0xFF000000u;
  return true;
}

// Per rectangle column of [c0, c1): the sums of the channels (0..255) and, in mode 1, the count of
// the source pixels taken from rows [r0, r1) of the rectangle. A pixel is taken when it lies on
// the source and, in mode 1, is not the transparent value. Packed (32-bit, at most 256 rows): red
// and blue share one word, green stays in place in another, and no sum can carry into its
// neighbour.
struct BAND {
  uint32_t *r, *g, *b, *n;
  bool bPacked;
  int64_t nRows;  // rows summed
  size_t o, e;    // the columns [o, e) that have source pixels
};
// Adds eight source rows of cnt 32-bit pixels, ss bytes apart, to packed column sums: red and
// blue into rb, green into g (kFirst: the sums start from these rows, whatever rb and g held).
template <bool kFirst>
QM_ROW_KERNEL void AddEightRows(uint32_t* __restrict rb, uint32_t* __restrict g, const uint8_t* __restrict q,
                                ptrdiff_t ss, size_t cnt) {
  const uint8_t *q0 = q, *q1 = q + ss, *q2 = q + 2 * ss, *q3 = q + 3 * ss, *q4 = q + 4 * ss, *q5 = q + 5 * ss,
                *q6 = q + 6 * ss, *q7 = q + 7 * ss;
  for (size_t i = 0; i < cnt; ++i) {
    uint32_t v0 = Get<uint32_t>(q0 + i * 4), v1 = Get<uint32_t>(q1 + i * 4), v2 = Get<uint32_t>(q2 + i * 4),
             v3 = Get<uint32_t>(q3 + i * 4), v4 = Get<uint32_t>(q4 + i * 4), v5 = Get<uint32_t>(q5 + i * 4),
             v6 = Get<uint32_t>(q6 + i * 4), v7 = Get<uint32_t>(q7 + i * 4);
    uint32_t sRB = (v0 & 0x00FF00FFu) + (v1 & 0x00FF00FFu) + (v2 & 0x00FF00FFu) + (v3 & 0x00FF00FFu) +
                   (v4 & 0x00FF00FFu) + (v5 & 0x00FF00FFu) + (v6 & 0x00FF00FFu) + (v7 & 0x00FF00FFu);
    uint32_t sG = (v0 & 0x0000FF00u) + (v1 & 0x0000FF00u) + (v2 & 0x0000FF00u) + (v3 & 0x0000FF00u) +
                  (v4 & 0x0000FF00u) + (v5 & 0x0000FF00u) + (v6 & 0x0000FF00u) + (v7 & 0x0000FF00u);
    rb[i] = kFirst ? sRB : rb[i] + sRB;
    g[i] = kFirst ? sG : g[i] + sG;
  }
}

template <class T, bool kPacked, bool kKey>
void SumRows(const cPairLock& lk, const MOSAIC_ARGS& a, const MOSAIC_MODE& md, RUN cs, RUN rs, const BAND& band,
             size_t o) {
  const uint32_t t = md.key.k;
  const size_t cnt = static_cast<size_t>(cs.c1 - cs.c0);
  uint32_t *pr = band.r + o, *pg = band.g + o, *pb = band.b + o, *pn = band.n + o;
  int64_t j = rs.c0;
  if constexpr (kPacked && !kKey) {
    // Eight or four rows a pass: fewer trips through the column sums.
    const ptrdiff_t ss = lk.SrcStride();
    for (; j + 7 < rs.c1; j += 8) {
      const uint8_t* q = lk.SrcPtr(static_cast<int>(a.sx + cs.c0), static_cast<int>(a.sy + j));
      if (j == rs.c0)
        AddEightRows<true>(pr, pg, q, ss, cnt);
      else
        AddEightRows<false>(pr, pg, q, ss, cnt);
    }
    for (; j + 3 < rs.c1; j += 4) {
      const uint8_t* q = lk.SrcPtr(static_cast<int>(a.sx + cs.c0), static_cast<int>(a.sy + j));
      for (size_t i = 0; i < cnt; ++i) {
        uint32_t v0 = Get<uint32_t>(q + i * 4), v1 = Get<uint32_t>(q + ss + i * 4);
        uint32_t v2 = Get<uint32_t>(q + 2 * ss + i * 4), v3 = Get<uint32_t>(q + 3 * ss + i * 4);
        pr[i] += (v0 & 0x00FF00FFu) + (v1 & 0x00FF00FFu) + (v2 & 0x00FF00FFu) + (v3 & 0x00FF00FFu);
        pg[i] += (v0 & 0x0000FF00u) + (v1 & 0x0000FF00u) + (v2 & 0x0000FF00u) + (v3 & 0x0000FF00u);
      }
    }
  }
  for (; j < rs.c1; ++j) {
    const uint8_t* q = lk.SrcPtr(static_cast<int>(a.sx + cs.c0), static_cast<int>(a.sy + j));
    for (size_t i = 0; i < cnt; ++i) {
      uint32_t v = Get<T>(q + i * sizeof(T));
      uint32_t on = kKey && v == t ? 0u : 0xFFFFFFFFu;
      if constexpr (kPacked) {
        pr[i] += v & 0x00FF00FFu & on;
        pg[i] += v & 0x0000FF00u & on;
      } else if constexpr (sizeof(T) == 4) {
        pr[i] += (v >> 16) & 255u & on;
        pg[i] += (v >> 8) & 255u & on;
        pb[i] += v & 255u & on;
      } else {
        pr[i] += md.up[0][md.L.Ch(v, 0)] & on;
        pg[i] += md.up[1][md.L.Ch(v, 1)] & on;
        pb[i] += md.up[2][md.L.Ch(v, 2)] & on;
      }
      if (kKey) pn[i] += on & 1u;
    }
  }
}

template <class T>
void BandSums(cPairLock& lk, const MOSAIC_ARGS& a, const MOSAIC_MODE& md, int64_t r0, int64_t r1, int64_t c0,
              int64_t c1, BAND& band) {
  size_t nc = static_cast<size_t>(c1 - c0);
  RUN cs = Within(a.w, a.sx, lk.SrcW()), rs = Within(a.h, a.sy, lk.SrcH());
  cs = RUN{std::max(cs.c0, c0), std::min(cs.c1, c1)};
  rs = RUN{std::max(rs.c0, r0), std::min(rs.c1, r1)};
  band.bPacked = sizeof(T) == 4 && rs.c1 - rs.c0 <= 256;
  band.nRows = std::max<int64_t>(rs.c1 - rs.c0, 0);
  const bool bKey = a.nMode == 1;
  // The sums start at zero, except where the first pass sets them outright (unkeyed packed sums
  // of at least eight rows); counts are kept only when keyed.
  size_t o = cs.Empty() || rs.Empty() ? nc : static_cast<size_t>(cs.c0 - c0);
  size_t e = o == nc ? nc : static_cast<size_t>(cs.c1 - c0);
  band.o = o;
  band.e = e;
  const bool bSetSums = band.bPacked && !bKey && band.nRows >= 8;
  for (uint32_t* p : {band.r, band.g, band.b, band.n}) {
    if ((p == band.b && band.bPacked) || (p == band.n && !bKey)) continue;
    bool bSet = p != band.n && bSetSums;
    std::fill(p, p + o, 0u);
    std::fill(p + (bSet ? e : o), p + nc, 0u);
  }
  if (o == nc) return;
  if (sizeof(T) == 4 && band.bPacked)
    bKey ? SumRows<T, true, true>(lk, a, md, cs, rs, band, o) : SumRows<T, true, false>(lk, a, md, cs, rs, band, o);
  else
    bKey ? SumRows<T, false, true>(lk, a, md, cs, rs, band, o) : SumRows<T, false, false>(lk, a, md, cs, rs, band, o);
}

// The average colour of a block from its columns' sums (DirectDraw 16/32-bit).
inline bool AverageColour(const MOSAIC_ARGS& a, const MOSAIC_MODE& md, const BAND& band, size_t i0, size_t i1,
                   AVERAGER& div, uint32_t& colour) {
  uint64_t sum[3] = {0, 0, 0}, n = 0;
  // Unkeyed, every column with source pixels counts all the band's rows.
  const bool bCounted = a.nMode != 1;
  if (band.bPacked && static_cast<int64_t>(i1 - i0) * band.nRows <= 257) {
    // At most 257 pixels of 255: the block's sums fit the packed halves as they are.
    uint32_t rb = 0, g = 0;
    for (size_t i = i0; i < i1; ++i) {
      rb += band.r[i];
      g += band.g[i];
      if (!bCounted) n += band.n[i];
    }
    sum[0] = rb >> 16;
    sum[1] = g >> 8;
    sum[2] = rb & 0xFFFFu;
  } else if (band.bPacked) {
    uint64_t rb = 0;
    for (size_t i = i0; i < i1; ++i) {
      rb += (band.r[i] & 0xFFFFu) | (uint64_t{band.r[i] >> 16} << 32);
      sum[1] += band.g[i];
      if (!bCounted) n += band.n[i];
    }
    sum[0] = rb >> 32;
    sum[1] >>= 8;
    sum[2] = rb & 0xFFFFFFFFu;
  } else {
    for (size_t i = i0; i < i1; ++i) {
      sum[0] += band.r[i];
      sum[1] += band.g[i];
      sum[2] += band.b[i];
      if (!bCounted) n += band.n[i];
    }
  }
  if (bCounted)
    n = static_cast<uint64_t>(std::max<int64_t>(static_cast<int64_t>(std::min(i1, band.e)) -
                                                    static_cast<int64_t>(std::max(i0, band.o)),
                                                0)) *
        static_cast<uint64_t>(band.nRows);
  if (n == 0) return false;
  // Sums of at most 255 per pixel of one source surface, far fewer than 2^44 pixels: below 2^52.
  div.Set(n);
  uint32_t m[3];
  for (int k = 0; k < 3; ++k) m[k] = static_cast<uint32_t>(div(sum[k]));
  if (md.nB == 2)
    colour = md.L.Pack(Down8(m[0], md.L.m[0]), Down8(m[1], md.L.m[1]), Down8(m[2], md.L.m[2]));
  else
    colour = (m[0] << 16) | (m[1] << 8) | m[2];
  return !(a.nMode == 1 && colour == g_dwTransmit);
}

// d = (d & keep) | col over a row of n pixels.
template <class T>
QM_ROW_KERNEL void KeepOrRow(uint8_t* __restrict d, const uint32_t* __restrict col, uint32_t keep, size_t n) {
  for (size_t i = 0; i < n; ++i) Set<T>(d + i * sizeof(T), static_cast<T>((Get<T>(d + i * sizeof(T)) & keep) | col[i]));
}

// Blocks are visited only where they meet the destination. Each band of blocks sums its source
// columns in one pass over its rows, lays out one row of colours and keep-masks, then writes every
// visible row of the band with it.
template <class T>
void MosaicRows(cPairLock& lk, const MOSAIC_ARGS& a, const MOSAIC_MODE& md, RUN vc, RUN vr) {
  const int64_t n = a.nSize;
  const size_t nVis = static_cast<size_t>(vc.c1 - vc.c0);
  std::vector<uint32_t>& col = RowScratch<uint32_t, 1>(nVis);
  std::vector<uint32_t>& keep = RowScratch<uint32_t, 2>(nVis);
  // The columns of the blocks that meet the destination, whole.
  const int64_t cb0 = vc.c0 / n * n, cb1 = std::min<int64_t>(a.w, ((vc.c1 - 1) / n + 1) * n);
  const size_t nCols = md.bAverage ? static_cast<size_t>(cb1 - cb0) : 0;
  std::vector<uint32_t>& sums = RowScratch<uint32_t, 3>(nCols * 4);
  BAND band{sums.data(), sums.data() + nCols, sums.data() + 2 * nCols, sums.data() + 3 * nCols, false, 0, 0, 0};
  const uint32_t fillKeep = md.bThreeBytes ? 0xFF000000u : 0u;
  const ptrdiff_t ds = lk.DstStride();
  AVERAGER div, whole;
  for (int64_t by = vr.c0 / n * n; by < vr.c1; by += n) {
    int64_t bh = std::min(n, int64_t{a.h} - by);
    bool bAll = true;  // every block of the band drawn: one keep-mask for the whole row
    if (md.bAverage) BandSums<T>(lk, a, md, by, by + bh, cb0, cb1, band);
    // Unkeyed packed sums of blocks that lie wholly on the source all count n * rows pixels.
    const bool bWhole = md.bAverage && a.nMode != 1 && band.bPacked && band.nRows > 0 && n * band.nRows <= 257;
    if (bWhole) whole.Set(static_cast<uint64_t>(n * band.nRows));
    for (int64_t bx = cb0; bx < vc.c1; bx += n) {
      int64_t bw = std::min(n, int64_t{a.w} - bx);
      uint32_t colour = 0;
      const size_t k0 = static_cast<size_t>(bx - cb0), k1 = static_cast<size_t>(bx + bw - cb0);
      bool bFill = true;
      if (bWhole && bw == n && k0 >= band.o && k1 <= band.e) {
        uint32_t rb = 0, g = 0;
        for (size_t k = k0; k < k1; ++k) {
          rb += band.r[k];
          g += band.g[k];
        }
        colour = static_cast<uint32_t>((whole(rb >> 16) << 16) | (whole(g >> 8) << 8) | whole(rb & 0xFFFFu));
      } else {
        bFill = md.bAverage ? AverageColour(a, md, band, k0, k1, div, colour) : CornerColour<T>(lk, a, md, bx, by, colour);
      }
      size_t i0 = static_cast<size_t>(std::max(bx, vc.c0) - vc.c0), i1 = static_cast<size_t>(std::min(bx + bw, vc.c1) - vc.c0);
      std::fill(col.data() + i0, col.data() + i1, bFill ? colour : 0u);
      // The keep-masks are laid out only once a block of the band is left as it is.
      if (bAll && !bFill) {
        std::fill(keep.data(), keep.data() + i0, fillKeep);
        bAll = false;
      }
      if (!bAll) std::fill(keep.data() + i0, keep.data() + i1, bFill ? fillKeep : 0xFFFFFFFFu);
    }
    int64_t j0 = std::max(by, vr.c0), j1 = std::min(by + bh, vr.c1);
    uint8_t* row = lk.DstPtr(static_cast<int>(a.x + vc.c0), static_cast<int>(a.y + j0));
    const uint32_t* pKeep = keep.data();
    const uint32_t* pCol = col.data();
    for (int64_t j = j0; j < j1; ++j, row += ds) {
      uint8_t* d = row;
      if (bAll)
        KeepOrRow<T>(d, pCol, fillKeep, nVis);
      else
        for (size_t i = 0; i < nVis; ++i)
          Set<T>(d + i * sizeof(T), static_cast<T>((Get<T>(d + i * sizeof(T)) & pKeep[i]) | pCol[i]));
    }
  }
}

}  // namespace

void Mosaic(cPairLock& lk, const MOSAIC_ARGS& a) {
  MOSAIC_MODE md{};
  md.nB = lk.Bytes();
  md.bD3D = cPairLock::D3D();
  md.bBack = lk.Back();
  md.bAverage = !md.bD3D && md.nB != 1;
  md.bThreeBytes = md.bAverage && md.nB == 4;
  md.key = ClearKey(md.nB);
  // Column sums stay exact in 32 bits up to 16 million source rows.
  if (md.bAverage && lk.SrcH() > 16'000'000) return ref::Mosaic(lk, a);
  if (md.nB == 2 && md.bAverage) {
    if (!md.L.Small()) return ref::Mosaic(lk, a);
    for (int k = 0; k < 3; ++k)
      for (uint32_t c = 0; c <= md.L.m[k]; ++c) md.up[k][c] = Up8(c, md.L.m[k]);
  }
  RUN vc = Within(a.w, a.x, lk.DstW()), vr = Within(a.h, a.y, lk.DstH());
  if (vc.Empty() || vr.Empty()) return;
  switch (md.nB) {
    case 1: return MosaicRows<uint8_t>(lk, a, md, vc, vr);
    case 2: return MosaicRows<uint16_t>(lk, a, md, vc, vr);
    case 4: return MosaicRows<uint32_t>(lk, a, md, vc, vr);
    default: return ref::Mosaic(lk, a);
  }
}

}  // namespace fx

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
  fx::Blur(lk, fx::BLUR_ARGS{x, y, w, h, rx, ry, sx, sy, nMode});
  return TRUE;
}
BOOL DDMosaic(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, int nSize, DDSURFACEDATA* lpSrcSD, int sx, int sy,
              int nMode) {
  if (nSize == 0) return TRUE;
  if (!lpDstSD || !lpSrcSD) return FALSE;
  if (nSize < 0 || w <= 0 || h <= 0) return TRUE;
  fx::cPairLock lk;
  if (!lk.Lock(lpDstSD, lpSrcSD)) return FALSE;
  fx::Mosaic(lk, fx::MOSAIC_ARGS{x, y, w, h, nSize, sx, sy, nMode});
  return TRUE;
}
