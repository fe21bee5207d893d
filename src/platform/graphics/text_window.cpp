// Formatted text, framed text boxes and text measures.
#include <cstdarg>
#include <cstring>

#include "base/guarded.h"
#include "base/util.h"
#include "platform/graphics/compound.h"
#include "platform/graphics/font.h"

namespace {

// Calls f(line start, line length) for every line of a text (an empty text is one line).
template <class F>
void ForEachLine(const char* szText, F f) {
  for (const char* p = szText;;) {
    int n = LineLength(p);
    f(p, n);
    p += n;
    if (*p != '\n') break;
    ++p;
  }
}

// With no frame surface the box is centred on 0: a width of 100 gives x = -50.
void CentreBox(const DDSURFACEDATA* lpFrameSD, int w, int h, int& x, int& y) {
  int fw = lpFrameSD ? lpFrameSD->nWidth : 0, fh = lpFrameSD ? lpFrameSD->nHeight : 0;
  if (x == BOX_CENTRE) x = (fw >> 1) - (w >> 1);
  if (y == BOX_CENTRE) y = (fh >> 1) - (h >> 1);
}

}  // namespace

// The width is the widest line's character count times nPitchX, the height is the line count times
// nPitchY; a null text counts as one empty line, giving 0 by nPitchY. If "abc\nd" counts 3
// characters on its first line, a pitch of 8 by 16 gives 24 by 32.
void Font::GetTextExtent(SIZE* pSize, const char* szText) {
  if (!pSize) return;
  int nMax = 0, nLines = 0;
  std::string strLine;
  ForEachLine(szText ? szText : "", [&](const char* p, int n) {
    strLine.assign(p, static_cast<size_t>(n));
    nMax = std::max(nMax, CountChars(strLine.c_str()));
    ++nLines;
  });
  pSize->cx = nMax * nPitchX;
  pSize->cy = nLines * nPitchY;
}

void Font::GetTextExtent(int* pWidth, int* pHeight, const char* szText) {
  SIZE sz{0, 0};
  GetTextExtent(&sz, szText);
  if (pWidth) *pWidth = sz.cx;
  if (pHeight) *pHeight = sz.cy;
}

// The width comes from the GDI extent of each line in pixels, but the height still comes from
// nPitchY.
void Font::GetTextSizeGdi(SIZE* pSize, HDC hdc, const char* szText) {
  if (!pSize) return;
  LONG nMax = 0;
  int nLines = 0;
  ForEachLine(szText ? szText : "", [&](const char* p, int n) {
    SIZE sz{0, 0};
    if (n > 0 && GetTextExtentPoint32A(hdc, p, n, &sz)) nMax = std::max(nMax, sz.cx);
    ++nLines;
  });
  pSize->cx = nMax;
  pSize->cy = nLines * nPitchY;
}

void Font::Printf(Font* pFont, DDSURFACEDATA* lpDstSD, int x, int y, const char* szFormat, ...) {
  if (!pFont || !szFormat) return;
  std::string strText;
  va_list args;
  va_start(args, szFormat);
  StrFormatV(strText, szFormat, args);
  va_end(args);
  // The formatted text is drawn with letter icons allowed.
  pFont->Draw(lpDstSD, x, y, strText.c_str(), 0);
}

void Font::DrawWindow(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h) {
  CentreBox(lpFrameSD, w, h, x, y);
  DDDrawFramedBox(lpDstSD, x, y, w, h, lpFrameSD, nBorderWidth, nBorderColor);
}

void Font::DrawWindowText(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, const char* szText, int nIndent) {
  if (!szText) szText = "";
  // A width or height of 0 takes the measured text size, measured on the destination; the indent
  // is added to the width.
  if (w == 0 || h == 0) {
    int tw = 0, th = 0;
    MeasureForDraw(lpDstSD, szText, tw, th);
    if (w == 0) w = nIndent + tw;
    if (h == 0) h = th;
  }
  CentreBox(lpFrameSD, w, h, x, y);
  DDDrawFramedBox(lpDstSD, x, y, w, h, lpFrameSD, nBorderWidth, nBorderColor);
  // The text starts at the box's top-left, after centring, moved right by nIndent.
  Draw(lpDstSD, x + nIndent, y, szText, 0);
}

void Font::PrintfWindow(Font* pFont, DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, const char* szFormat, ...) {
  if (!pFont || !szFormat) return;
  std::string strText;
  va_list args;
  va_start(args, szFormat);
  StrFormatV(strText, szFormat, args);
  va_end(args);
  pFont->DrawWindowText(lpDstSD, x, y, w, h, strText.c_str(), 0);
}
