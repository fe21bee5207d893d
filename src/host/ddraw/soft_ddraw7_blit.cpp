// The pixels of the software DirectDraw's Blt through the row kernels: the formats, the colour
// key, scaling and overlap are looked at once per call, then every row runs one tight loop.
#include "host/ddraw/soft_ddraw7.h"
#include "host/pixel_rows.h"

#include <vector>

namespace {

template <pix::Fmt S, pix::Fmt D>
struct Convert {
  using TS = typename pix::PixelOfSize<pix::BytesOf(S)>::T;
  using TD = typename pix::PixelOfSize<pix::BytesOf(D)>::T;
  TD operator()(TS v) const { return static_cast<TD>(pix::Encode(D, pix::Decode(S, v))); }
};

// The source pixel each destination pixel reads: the texel under its centre.
struct SAMPLEMAP {
  int nRow0, nCol0;  // the source rectangle's corner
  int w, h, sw, sh;
  int Row(int j) const { return nRow0 + (h == sh ? j : static_cast<int>(pix::SampleOffset(j, sh, h))); }
  int Col(int i) const { return nCol0 + (w == sw ? i : static_cast<int>(pix::SampleOffset(i, sw, w))); }
};

template <class TD, class TS, class Conv>
bool Run(const pix::ROWBLIT& b, const SAMPLEMAP& m, bool bKey, uint32_t nKey, Conv conv) {
  auto row = [&m](int j) { return m.Row(j); };
  auto col = [&m](int i) { return m.Col(i); };
  if (bKey && nKey == static_cast<TS>(nKey))
    pix::BlitRows<TD, TS>(b, row, col, pix::KeepUnlessKey<TS>{static_cast<TS>(nKey)}, conv);
  else
    pix::BlitRows<TD, TS>(b, row, col, pix::KeepAll{}, conv);
  return true;
}

template <pix::Fmt S, class F>
bool ConvertTo(pix::Fmt d, F f) {
  switch (d) {
    case pix::Fmt::R5G6B5: return f(Convert<S, pix::Fmt::R5G6B5>{});
    case pix::Fmt::X1R5G5B5: return f(Convert<S, pix::Fmt::X1R5G5B5>{});
    case pix::Fmt::X8R8G8B8: return f(Convert<S, pix::Fmt::X8R8G8B8>{});
    default: return false;
  }
}

// Calls f with the conversion between two of the formats the surfaces are made in.
template <class F>
bool WithConversion(pix::Fmt s, pix::Fmt d, F f) {
  switch (s) {
    case pix::Fmt::R5G6B5: return ConvertTo<pix::Fmt::R5G6B5>(d, f);
    case pix::Fmt::X1R5G5B5: return ConvertTo<pix::Fmt::X1R5G5B5>(d, f);
    case pix::Fmt::X8R8G8B8: return ConvertTo<pix::Fmt::X8R8G8B8>(d, f);
    default: return false;
  }
}

template <class TS, class F>
bool WithDstType(int nD, F f) {
  switch (nD) {
    case 1: return f(static_cast<TS*>(nullptr), static_cast<uint8_t*>(nullptr));
    case 2: return f(static_cast<TS*>(nullptr), static_cast<uint16_t*>(nullptr));
    case 4: return f(static_cast<TS*>(nullptr), static_cast<uint32_t*>(nullptr));
    default: return false;
  }
}

// Calls f with null pointers of the source and destination pixel types.
template <class F>
bool WithPixelTypes(int nS, int nD, F f) {
  switch (nS) {
    case 1: return WithDstType<uint8_t>(nD, f);
    case 2: return WithDstType<uint16_t>(nD, f);
    case 4: return WithDstType<uint32_t>(nD, f);
    default: return false;
  }
}

bool Intersect(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

// Whether the rectangle is the whole surface: a fill or a plain copy there writes every byte.
bool SoftDDSurface7::Whole(const RECT& d) const {
  return d.left == 0 && d.top == 0 && d.right == m_nWidth && d.bottom == m_nHeight;
}

void SoftDDSurface7::Fill(const RECT& d, DWORD dwColor) {
  int nB = (m_nBpp + 7) / 8, w = d.right - d.left;
  if (Whole(d) && nB <= 4) {
    // Written when the surface is next reached.
    m_bits.FillLater(nB == 4 ? dwColor : dwColor & ((1u << (8 * nB)) - 1), nB);
    return;
  }
  uint8_t* pBits = m_bits.data();
  for (int y = d.top; y < d.bottom; ++y) {
    uint8_t* p = pBits + static_cast<size_t>(y) * Pitch() + static_cast<size_t>(d.left) * nB;
    switch (nB) {
      case 1: pix::FillRow(p, w, static_cast<uint8_t>(dwColor)); break;
      case 2: pix::FillRow(reinterpret_cast<uint16_t*>(p), w, static_cast<uint16_t>(dwColor)); break;
      case 4: pix::FillRow(reinterpret_cast<uint32_t*>(p), w, static_cast<uint32_t>(dwColor)); break;
      default: FillPerPixel(RECT{d.left, y, d.right, y + 1}, dwColor);
    }
  }
}

bool SoftDDSurface7::Copy(const RECT& d, const SoftDDSurface7& src, const RECT& s, bool bKey) {
  int nS = (src.m_nBpp + 7) / 8, nD = (m_nBpp + 7) / 8;
  int w = d.right - d.left, h = d.bottom - d.top, sw = s.right - s.left, sh = s.bottom - s.top;
  SAMPLEMAP m{s.top, s.left, w, h, sw, sh};
  bool bScaled = w != sw || h != sh, bSame = &src == this;
  const uint8_t* pSrc = src.m_bits.data();
  ptrdiff_t nSrcPitch = src.Pitch();
  // A scaled blit within one surface whose rectangles meet reads a copy of its source rectangle.
  std::vector<uint8_t> vecStage;
  if (bSame && bScaled && Intersect(d, s)) {
    size_t nRow = static_cast<size_t>(sw) * nS;
    vecStage.resize(nRow * static_cast<size_t>(sh));
    for (int j = 0; j < sh; ++j)
      std::memcpy(vecStage.data() + nRow * j, pSrc + nSrcPitch * (s.top + j) + static_cast<ptrdiff_t>(s.left) * nS,
                  nRow);
    pSrc = vecStage.data();
    nSrcPitch = static_cast<ptrdiff_t>(nRow);
    m.nRow0 = m.nCol0 = 0;
  }
  uint8_t* pBits = Whole(d) && !bKey && !bSame ? m_bits.Overwrite() : m_bits.data();
  pix::ROWBLIT b{pBits + static_cast<ptrdiff_t>(d.top) * Pitch() + static_cast<ptrdiff_t>(d.left) * nD,
                 Pitch(),
                 pSrc,
                 nSrcPitch,
                 w,
                 h,
                 bScaled,
                 bSame && !bScaled && d.top > s.top};
  uint32_t nKey = src.m_dwColorKey;
  if (src.m_fmt != m_fmt && m_fmt != pix::Fmt::P8 && src.m_fmt != pix::Fmt::P8)
    return WithConversion(src.m_fmt, m_fmt, [&](auto conv) {
      using C = decltype(conv);
      return Run<typename C::TD, typename C::TS>(b, m, bKey, nKey, conv);
    });
  return WithPixelTypes(nS, nD, [&](auto* ps, auto* pd) {
    using TS = std::remove_pointer_t<decltype(ps)>;
    using TD = std::remove_pointer_t<decltype(pd)>;
    return Run<TD, TS>(b, m, bKey, nKey, pix::RawValue<TD>{});
  });
}
