#include "platform/graphics/software_blit.h"

#include <algorithm>
#include <vector>

#include "host/pixel_rows.h"

namespace {

// An X1R5G5B5 texel on an R5G6B5 back buffer: green doubled into six bits.
struct Widen555To565 {
  uint16_t operator()(uint16_t v) const {
    return static_cast<uint16_t>((((v >> 10) & 31) << 11) | ((((v >> 5) & 31) * 2) << 5) | (v & 31));
  }
};

// The destination pixels of one axis whose source pixel lies inside the source: a run [n0, n1)
// (the sampling is monotonic, so the pixels that read inside form one run), and the source pixels
// they read.
struct AXIS {
  int n0 = 0, n1 = 0;
  int nMin = 0, nMax = 0;
};
enum class eRun { None, One, Holes };
eRun VisibleRun(int d, int n, int nDstMax, int s, int sn, int nSrcMax, bool bSame, AXIS& a) {
  int64_t lo = std::max<int64_t>(0, -int64_t{d}), hi = std::min<int64_t>(n, int64_t{nDstMax} - d);
  float r = static_cast<float>(sn) / static_cast<float>(n);
  int i0 = -1, i1 = -1;
  for (int64_t k = lo; k < hi; ++k) {
    int i = static_cast<int>(k);
    int o = bSame ? i : SoftBltOffset(i, r, sn);
    int t = s + o;
    bool bIn = o != SOFTBLT_SKIP && t >= 0 && t < nSrcMax;
    if (bIn && i1 >= 0) return eRun::Holes;
    if (!bIn) {
      if (i0 >= 0 && i1 < 0) i1 = i;
      continue;
    }
    if (i0 < 0) {
      i0 = i;
      a.nMin = a.nMax = t;
    }
    a.nMin = std::min(a.nMin, t);
    a.nMax = std::max(a.nMax, t);
  }
  if (i0 < 0) return eRun::None;
  a.n0 = i0;
  a.n1 = i1 < 0 ? static_cast<int>(hi) : i1;
  return eRun::One;
}

template <class T, class Keep, class Conv>
void Run(const SOFTBLT& b, const AXIS& ax, const AXIS& ay, Keep keep, Conv conv) {
  int nB = static_cast<int>(sizeof(T));
  bool bSame = b.w == b.sw && b.h == b.sh, bShared = b.pSrc == b.pDst;
  float rx = static_cast<float>(b.sw) / static_cast<float>(b.w), ry = static_cast<float>(b.sh) / static_cast<float>(b.h);
  const uint8_t* pSrc = b.pSrc;
  ptrdiff_t nSrcPitch = static_cast<ptrdiff_t>(b.nSrcPitch) * nB;
  int nRow0 = 0, nCol0 = 0;
  // A scaled blit within one surface whose source pixels meet the pixels it writes reads a copy
  // of the source pixels it samples.
  std::vector<uint8_t> vecStage;
  bool bMeet = b.x + ax.n0 <= ax.nMax && ax.nMin < b.x + ax.n1 && b.y + ay.n0 <= ay.nMax && ay.nMin < b.y + ay.n1;
  if (bShared && !bSame && bMeet) {
    size_t nRow = static_cast<size_t>(ax.nMax - ax.nMin + 1) * nB;
    vecStage.resize(nRow * static_cast<size_t>(ay.nMax - ay.nMin + 1));
    for (int r = ay.nMin; r <= ay.nMax; ++r)
      std::memcpy(vecStage.data() + nRow * (r - ay.nMin), pSrc + nSrcPitch * r + static_cast<ptrdiff_t>(ax.nMin) * nB,
                  nRow);
    pSrc = vecStage.data();
    nSrcPitch = static_cast<ptrdiff_t>(nRow);
    nRow0 = ay.nMin;
    nCol0 = ax.nMin;
  }
  auto row = [&](int j) {
    int oy = bSame ? ay.n0 + j : SoftBltOffset(ay.n0 + j, ry, b.sh);
    return b.sy + oy - nRow0;
  };
  auto col = [&](int i) { return b.sx + (bSame ? ax.n0 + i : SoftBltOffset(ax.n0 + i, rx, b.sw)) - nCol0; };
  pix::ROWBLIT rb{b.pDst + (static_cast<ptrdiff_t>(b.y + ay.n0) * b.nDstPitch + b.x + ax.n0) * nB,
                  static_cast<ptrdiff_t>(b.nDstPitch) * nB,
                  pSrc,
                  nSrcPitch,
                  ax.n1 - ax.n0,
                  ay.n1 - ay.n0,
                  !bSame,
                  bShared && bSame && b.y > b.sy};
  pix::BlitRows<T, T>(rb, row, col, keep, conv);
}

template <class T, class Keep>
void RunConv(const SOFTBLT& b, const AXIS& ax, const AXIS& ay, Keep keep) {
  if constexpr (std::is_same_v<T, uint16_t>)
    if (b.bToBack565) return Run<T>(b, ax, ay, keep, Widen555To565{});
  Run<T>(b, ax, ay, keep, pix::RawValue<T>{});
}

}  // namespace

void SoftBltPixels(const SOFTBLT& b) {
  if (b.w <= 0 || b.h <= 0 || b.sw == 0 || b.sh == 0) return;
  bool bSame = b.w == b.sw && b.h == b.sh;
  AXIS ax, ay;
  eRun rx = VisibleRun(b.x, b.w, b.nDstW, b.sx, b.sw, b.nSrcW, bSame, ax);
  eRun ry = VisibleRun(b.y, b.h, b.nDstH, b.sy, b.sh, b.nSrcH, bSame, ay);
  if (rx == eRun::None || ry == eRun::None) return;
  // A run with holes (never seen: the sampling is monotonic) goes pixel by pixel.
  if (rx == eRun::Holes || ry == eRun::Holes) return SoftBltPixelsPerPixel(b);
  switch (b.nBytes) {
    case 1: return RunConv<uint8_t>(b, ax, ay, pix::KeepAll{});
    case 2:
      if (b.bKey) return RunConv<uint16_t>(b, ax, ay, pix::KeepIfMask<uint16_t>{0xA000});
      return RunConv<uint16_t>(b, ax, ay, pix::KeepAll{});
    case 4:
      if (b.bKey) return RunConv<uint32_t>(b, ax, ay, pix::KeepIfMask<uint32_t>{0xFF000000u});
      return RunConv<uint32_t>(b, ax, ay, pix::KeepAll{});
    default: SoftBltPixelsPerPixel(b);
  }
}
