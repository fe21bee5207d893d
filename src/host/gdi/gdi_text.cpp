/*
 * Implements GDI font and device-context handles and text drawing into a block of pixels.
 * CreateFontA builds a heap font whose glyphs come from MakeGlyphSource, and every context from
 * CreatePixelDC starts with the static stock font, which DeleteObject refuses to free. TextOutA
 * measures the run, fills the background cell when the mode is OPAQUE, then stamps the glyphs
 * through DrawGlyphRun, with colours turned into the context's pixel format by PixelOf. A context
 * with null pBits only measures: TextOutA succeeds without drawing, and GetTextExtentPoint32A
 * reports the run's width and the cell height.
 */
#include "host/gdi/gdi_text.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "host/pixel_rows.h"

namespace {

// The value a COLORREF takes in pixels of a format: 8-bit contexts take the nearest palette
// entry (the first on ties), 16-bit ones keep the top bits of each channel.
uint32_t PixelOf(const HDC__& dc, COLORREF cr) {
  // A COLORREF keeps red in its low byte and blue in bits 16 to 23, so the bytes are split out in
  // that order.
  pix::ARGB c{255, static_cast<uint8_t>(cr), static_cast<uint8_t>(cr >> 8), static_cast<uint8_t>(cr >> 16)};
  if (dc.fmt == pix::Fmt::P8) {
    // Without a palette there is nothing to match, so every colour becomes index 0.
    if (!dc.pPalette) return 0;
    uint32_t nBest = 0;
    // The squared distance never exceeds 3 x 255 x 255 = 195075, so entry 0 always replaces this
    // start value.
    int nBestD = 1 << 30;
    for (int i = 0; i < 256; ++i) {
      const PALETTEENTRY& e = dc.pPalette[i];
      int dr = e.peRed - c.r, dg = e.peGreen - c.g, db = e.peBlue - c.b;
      int d = dr * dr + dg * dg + db * db;
      // The strict comparison keeps the first entry on ties, and an exact match ends the search
      // early.
      if (d < nBestD) {
        nBestD = d;
        nBest = static_cast<uint32_t>(i);
        if (d == 0) break;
      }
    }
    return nBest;
  }
  // The top byte is cleared, so these pixels carry only the 0x00RRGGBB part.
  if (dc.fmt == pix::Fmt::X8R8G8B8) return pix::ToU32(c) & 0x00FFFFFFu;
  return pix::EncodeTruncate(dc.fmt, c);
}

}  // namespace

// pDst must hold nMax + 1 bytes for the terminator. Cp932CharBytes gives 1 or 2 while bytes
// remain, so the loop always advances.
void CopyFaceName(char* pDst, int nMax, const char* szFace) {
  int n = 0;
  if (szFace) {
    int nLen = static_cast<int>(std::strlen(szFace));
    while (n < nLen) {
      int k = Cp932CharBytes(szFace + n, nLen - n);
      // For example, with nMax 31 and a 30-byte name followed by a double-byte character, the copy
      // stops at 30 bytes rather than keep half a character.
      if (n + k > nMax) break;
      n += k;
    }
    std::memcpy(pDst, szFace, static_cast<size_t>(n));
  }
  pDst[n] = 0;
}

HFONT CreateFontA(int nHeight, int nWidth, int, int, int nWeight, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD,
                  DWORD, const char* szFace) {
  auto f = std::make_unique<HFONT__>();
  f->nHeight = nHeight;
  f->nWidth = nWidth;
  f->nWeight = nWeight;
  // szFace holds 32 bytes: 31 for the name and 1 for the terminator.
  CopyFaceName(f->szFace, 31, szFace);
  f->lpGlyphs = MakeGlyphSource(f->szFace, nHeight, nWidth);
  return f.release();  // owned by the handle until DeleteObject
}

BOOL DeleteObject(HFONT hFont) {
  // The stock font is a static object shared by every context, so it is never freed. A null handle
  // is refused as well.
  if (!hFont || hFont == StockSystemFont()) return FALSE;
  std::unique_ptr<HFONT__> owned(hFont);
  return TRUE;
}

HFONT StockSystemFont() {
  // The stock font is built on the first call and lives for the rest of the program.
  static HFONT__ s_font = [] {
    HFONT__ f;
    f.nHeight = 16;
    CopyFaceName(f.szFace, 31, "System");
    f.lpGlyphs = MakeGlyphSource(f.szFace, 16, 0);
    return f;
  }();
  return &s_font;
}

HDC CreatePixelDC(uint8_t* pBits, int nPitch, int nWidth, int nHeight, pix::Fmt fmt, const PALETTEENTRY* pPalette) {
  auto dc = std::make_unique<HDC__>();
  dc->pBits = pBits;
  dc->nPitch = nPitch;
  dc->nWidth = nWidth;
  dc->nHeight = nHeight;
  dc->fmt = fmt;
  dc->pPalette = pPalette;
  dc->hFont = StockSystemFont();
  return dc.release();  // owned by the handle until DeleteDC
}

BOOL DeleteDC(HDC hdc) {
  // Deleting null does nothing; the result only reports whether a context was given.
  std::unique_ptr<HDC__> owned(hdc);
  return hdc ? TRUE : FALSE;
}

HDC GetDC(HWND) { return CreatePixelDC(nullptr, 0, 0, 0, pix::Fmt::X8R8G8B8, nullptr); }
int ReleaseDC(HWND, HDC hdc) { return DeleteDC(hdc); }

// The previous font is returned so the caller can select it again. A null context or font leaves
// the selection unchanged.
HFONT SelectObject(HDC hdc, HFONT hFont) {
  if (!hdc || !hFont) return nullptr;
  HFONT old = hdc->hFont;
  hdc->hFont = hFont;
  return old;
}

int SetBkMode(HDC hdc, int nMode) {
  if (!hdc) return 0;
  int old = hdc->nBkMode;
  hdc->nBkMode = nMode;
  return old;
}

COLORREF SetTextColor(HDC hdc, COLORREF cr) {
  if (!hdc) return 0;
  COLORREF old = hdc->crText;
  hdc->crText = cr;
  return old;
}

COLORREF SetBkColor(HDC hdc, COLORREF cr) {
  if (!hdc) return 0;
  COLORREF old = hdc->crBk;
  hdc->crBk = cr;
  return old;
}

// Each character takes one or two bytes, as Cp932CharBytes decides, and adds its glyph's advance.
int MeasureGlyphRun(cGlyphSource& glyphs, const char* szText, int nLength) {
  int w = 0;
  for (int i = 0; i < nLength;) {
    int k = Cp932CharBytes(szText + i, nLength - i);
    w += glyphs.Glyph(Cp932CodePoint(szText + i, k)).nAdvance;
    i += k;
  }
  return w;
}

namespace {

// The inked pixels of one glyph, row by row through the mask kernel, cut to the pixels.
template <class T>
void DrawGlyphMask(const cGlyph& g, uint8_t* pBits, int nPitch, int nWidth, int nHeight, int64_t x, int64_t y, T v) {
  // These give the glyph columns and rows that fall inside the area. For example, x = -3 with a
  // 10-wide glyph gives columns 3 to 10, drawn from pixel 0. The 64-bit sums cannot overflow.
  int64_t gx0 = std::max<int64_t>(0, -x), gx1 = std::min<int64_t>(g.nWidth, int64_t{nWidth} - x);
  int64_t gy0 = std::max<int64_t>(0, -y), gy1 = std::min<int64_t>(g.nHeight, int64_t{nHeight} - y);
  // A glyph with no visible columns is skipped; empty rows simply leave the loop.
  if (gx0 >= gx1) return;
  for (int64_t gy = gy0; gy < gy1; ++gy) {
    T* row = reinterpret_cast<T*>(pBits + static_cast<size_t>(y + gy) * static_cast<size_t>(nPitch)) + (x + gx0);
    const uint8_t* bits = g.vecBits.data() + static_cast<size_t>(gy) * static_cast<size_t>(g.nWidth) + gx0;
    pix::MaskFillRow(row, bits, static_cast<int>(gx1 - gx0), v);
  }
}

// A run of nBpp-byte pixels set to v, cut to the row.
void FillRun(uint8_t* pRow, int nBpp, int n, uint32_t v) {
  // Any nBpp other than 1 or 2 is treated as 4-byte pixels.
  switch (nBpp) {
    case 1: pix::FillRow(pRow, n, static_cast<uint8_t>(v)); break;
    case 2: pix::FillRow(reinterpret_cast<uint16_t*>(pRow), n, static_cast<uint16_t>(v)); break;
    default: pix::FillRow(reinterpret_cast<uint32_t*>(pRow), n, v);
  }
}

}  // namespace

int DrawGlyphRun(cGlyphSource& glyphs, uint8_t* pBits, int nPitch, int nWidth, int nHeight, int nBpp, int x, int y,
                 const char* szText, int nLength, uint32_t v) {
  int pen = x;
  for (int i = 0; i < nLength;) {
    int k = Cp932CharBytes(szText + i, nLength - i);
    const cGlyph& g = glyphs.Glyph(Cp932CodePoint(szText + i, k));
    i += k;
    // The glyph sits at its left and top offsets from the pen, with y as the top of the cell.
    int64_t gx = int64_t{pen} + g.nLeft, gy = int64_t{y} + g.nTop;
    switch (nBpp) {
      case 1: DrawGlyphMask(g, pBits, nPitch, nWidth, nHeight, gx, gy, static_cast<uint8_t>(v)); break;
      case 2: DrawGlyphMask(g, pBits, nPitch, nWidth, nHeight, gx, gy, static_cast<uint16_t>(v)); break;
      default: DrawGlyphMask(g, pBits, nPitch, nWidth, nHeight, gx, gy, v);
    }
    pen += g.nAdvance;
  }
  return pen - x;
}

BOOL TextOutA(HDC hdc, int x, int y, const char* szText, int nLength) {
  if (!hdc || !hdc->hFont || !szText || nLength < 0) return FALSE;
  cGlyphSource& glyphs = *hdc->hFont->lpGlyphs;
  // A measuring context has nothing to draw into, so the call succeeds here.
  if (!hdc->pBits) return TRUE;
  int nBpp = pix::BytesOf(hdc->fmt);
  // The background is filled before the glyphs so they draw over it. For example, x = -5 and w =
  // 40 on a 30-wide context fill columns 0 to 30.
  if (hdc->nBkMode == OPAQUE) {
    int w = MeasureGlyphRun(glyphs, szText, nLength);
    uint32_t bk = PixelOf(*hdc, hdc->crBk);
    int i0 = std::max(x, 0), i1 = std::min(x + w, hdc->nWidth);
    for (int j = std::max(y, 0); j < std::min(y + glyphs.CellHeight(), hdc->nHeight) && i0 < i1; ++j)
      FillRun(hdc->pBits + static_cast<size_t>(j) * static_cast<size_t>(hdc->nPitch) +
                  static_cast<size_t>(i0) * static_cast<size_t>(nBpp),
              nBpp, i1 - i0, bk);
  }
  DrawGlyphRun(glyphs, hdc->pBits, hdc->nPitch, hdc->nWidth, hdc->nHeight, nBpp, x, y, szText, nLength,
               PixelOf(*hdc, hdc->crText));
  return TRUE;
}

BOOL GetTextExtentPoint32A(HDC hdc, const char* szText, int nLength, SIZE* pSize) {
  if (!hdc || !hdc->hFont || !pSize || !szText || nLength < 0) return FALSE;
  cGlyphSource& glyphs = *hdc->hFont->lpGlyphs;
  pSize->cx = MeasureGlyphRun(glyphs, szText, nLength);
  // The height is the font's cell height, not the height of the tallest glyph.
  pSize->cy = glyphs.CellHeight();
  return TRUE;
}
