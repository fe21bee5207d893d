#include "host/dialog/dlg_canvas.h"

#include <algorithm>

#include "host/dialog/dlg_font.h"

namespace {

// Intersection of a, b and the picture 0..w by 0..h; it may come out empty or inverted, which
// makes Fill's loops run zero times. E.g. a {-5,0,20,10}, b {0,0,640,480}, w 640 gives
// {0,0,20,10}.
RECT Clip(const RECT& a, const RECT& b, int w, int h) {
  RECT r{std::max({a.left, b.left, LONG{0}}), std::max({a.top, b.top, LONG{0}}),
         std::min({a.right, b.right, static_cast<LONG>(w)}), std::min({a.bottom, b.bottom, static_cast<LONG>(h)})};
  return r;
}

}  // namespace

void DLGCANVAS::Resize(int w, int h, uint32_t nColor) {
  nWidth = w;
  nHeight = h;
  vecPixel.assign(static_cast<size_t>(w) * static_cast<size_t>(h), nColor);
}

uint32_t DLGCANVAS::At(int x, int y) const {
  // A point outside the picture reads as 0 instead of indexing out of range.
  if (x < 0 || y < 0 || x >= nWidth || y >= nHeight) return 0;
  return vecPixel[static_cast<size_t>(y) * static_cast<size_t>(nWidth) + static_cast<size_t>(x)];
}

void DLGCANVAS::Fill(const RECT& rc, uint32_t nColor, const RECT& rcClip) {
  RECT r = Clip(rc, rcClip, nWidth, nHeight);
  for (LONG y = r.top; y < r.bottom; ++y) {
    uint32_t* p = &vecPixel[static_cast<size_t>(y) * static_cast<size_t>(nWidth)];
    for (LONG x = r.left; x < r.right; ++x) p[x] = nColor;
  }
}

void DLGCANVAS::Blend(int x, int y, uint32_t nColor, unsigned nAlpha, const RECT& rcClip) {
  if (x < rcClip.left || x >= rcClip.right || y < rcClip.top || y >= rcClip.bottom) return;
  if (x < 0 || y < 0 || x >= nWidth || y >= nHeight || nAlpha == 0) return;
  uint32_t& d = vecPixel[static_cast<size_t>(y) * static_cast<size_t>(nWidth) + static_cast<size_t>(x)];
  if (nAlpha >= 255) {
    d = nColor;
    return;
  }
  uint32_t out = 0;
  // Mixes the blue, green and red bytes separately, rounding to nearest; the top byte ends 0. E.g.
  // 255 over 0 at alpha 128: (32640 + 127) / 255 = 128.
  for (int shift = 0; shift <= 16; shift += 8) {
    unsigned s = (nColor >> shift) & 0xFF, t = (d >> shift) & 0xFF;
    out |= ((s * nAlpha + t * (255 - nAlpha) + 127) / 255) << shift;
  }
  d = out;
}

void DLGCANVAS::Edge(const RECT& rc, bool bSunken, const RECT& rcClip) {
  uint32_t tl = bSunken ? DLGC_SHADOW : DLGC_LIGHT, br = bSunken ? DLGC_LIGHT : DLGC_DARK;
  // The bottom and right strips are drawn last, so their colour wins at the top-right and
  // bottom-left corner pixels.
  Fill({rc.left, rc.top, rc.right, rc.top + 1}, tl, rcClip);
  Fill({rc.left, rc.top, rc.left + 1, rc.bottom}, tl, rcClip);
  Fill({rc.left, rc.bottom - 1, rc.right, rc.bottom}, br, rcClip);
  Fill({rc.right - 1, rc.top, rc.right, rc.bottom}, br, rcClip);
}

void DLGCANVAS::Frame(const RECT& rc, uint32_t nColor, const RECT& rcClip) {
  Fill({rc.left, rc.top, rc.right, rc.top + 1}, nColor, rcClip);
  Fill({rc.left, rc.top, rc.left + 1, rc.bottom}, nColor, rcClip);
  Fill({rc.left, rc.bottom - 1, rc.right, rc.bottom}, nColor, rcClip);
  Fill({rc.right - 1, rc.top, rc.right, rc.bottom}, nColor, rcClip);
}

void DLGCANVAS::Text(int x, int y, std::string_view strText, uint32_t nColor, const RECT& rcClip) {
  DlgDrawText(*this, x, y, strText, nColor, rcClip);
}
