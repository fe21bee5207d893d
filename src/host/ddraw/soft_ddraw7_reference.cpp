// The per-pixel blit of the software DirectDraw, kept as the reference the row kernels are
// checked against: every pixel read through GetPixel, sampled with the pixel rules' nearest
// texel, converted through Decode/Encode and written through SetPixel.
#include <vector>

#include "host/ddraw/soft_ddraw7.h"

void SoftDDSurface7::FillPerPixel(const RECT& d, DWORD dwColor) {
  for (int y = d.top; y < d.bottom; ++y)
    for (int x = d.left; x < d.right; ++x) SetPixel(x, y, dwColor);
}

void SoftDDSurface7::CopyPerPixel(const RECT& d, const SoftDDSurface7& src, const RECT& s, bool bKey) {
  int w = d.right - d.left, h = d.bottom - d.top, sw = s.right - s.left, sh = s.bottom - s.top;
  // Read everything first so that a blit within one surface reads the old pixels.
  std::vector<uint32_t> vecSrc(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int j = 0; j < h; ++j) {
    int sy = s.top + static_cast<int>(pix::SampleOffset(j, sh, h));
    for (int i = 0; i < w; ++i)
      vecSrc[static_cast<size_t>(j) * w + i] = src.GetPixel(s.left + static_cast<int>(pix::SampleOffset(i, sw, w)), sy);
  }
  bool bConvert = src.m_fmt != m_fmt && m_fmt != pix::Fmt::P8 && src.m_fmt != pix::Fmt::P8;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      uint32_t v = vecSrc[static_cast<size_t>(j) * w + i];
      if (bKey && v == src.m_dwColorKey) continue;
      if (bConvert) v = pix::Encode(m_fmt, pix::Decode(src.m_fmt, v));
      SetPixel(d.left + i, d.top + j, v);
    }
}
