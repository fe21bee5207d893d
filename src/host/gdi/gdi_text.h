// GDI fonts and text output: font handles over the glyph rasterisers, device contexts over a
// block of pixels (or none, for measuring), TextOut and text extents. Text is CP932.
#pragma once
#include <cstdint>
#include <memory>

#include "host/gdi/glyphs.h"
#include "host/pixel_rules.h"
#include "host/wintypes.h"

using COLORREF = DWORD;  // 0x00BBGGRR
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
struct SIZE {
  LONG cx;
  LONG cy;
};

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr BYTE SHIFTJIS_CHARSET = 128;

// A GDI font: the face it was asked for and the glyphs it draws with.
struct HFONT__ {
  int nHeight = 0;
  int nWidth = 0;
  int nWeight = 0;
  char szFace[32] = {};
  std::unique_ptr<cGlyphSource> lpGlyphs;
};
using HFONT = HFONT__*;

// A device context: where TextOut draws, with the selected font and colours.
struct HDC__ {
  uint8_t* pBits = nullptr;  // null for a measuring context
  int nPitch = 0;            // bytes per row
  int nWidth = 0;
  int nHeight = 0;
  pix::Fmt fmt = pix::Fmt::X8R8G8B8;
  const PALETTEENTRY* pPalette = nullptr;  // 8-bit contexts: colours are matched against it
  HFONT hFont = nullptr;
  COLORREF crText = 0;
  COLORREF crBk = RGB(255, 255, 255);
  int nBkMode = OPAQUE;
};
using HDC = HDC__*;

// Creates a font; the face name is cut to 31 bytes on a character boundary. Released with DeleteObject.
HFONT CreateFontA(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, DWORD bItalic,
                  DWORD bUnderline, DWORD bStrikeOut, DWORD nCharSet, DWORD nOutPrecision, DWORD nClipPrecision,
                  DWORD nQuality, DWORD nPitchAndFamily, const char* szFace);
BOOL DeleteObject(HFONT hFont);
// The font every context starts with (the system font).
HFONT StockSystemFont();

// A context drawing into pixels of the given format (pPalette for 8-bit pixels), or measuring
// only when pBits is null. Released with DeleteDC.
HDC CreatePixelDC(uint8_t* pBits, int nPitch, int nWidth, int nHeight, pix::Fmt fmt, const PALETTEENTRY* pPalette);
BOOL DeleteDC(HDC hdc);
// A measuring context for a window (no pixels); released with ReleaseDC.
HDC GetDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hdc);

HFONT SelectObject(HDC hdc, HFONT hFont);
int SetBkMode(HDC hdc, int nMode);
COLORREF SetTextColor(HDC hdc, COLORREF cr);
COLORREF SetBkColor(HDC hdc, COLORREF cr);
BOOL TextOutA(HDC hdc, int x, int y, const char* szText, int nLength);
BOOL GetTextExtentPoint32A(HDC hdc, const char* szText, int nLength, SIZE* pSize);

// Cuts a CP932 face name to at most nMax bytes without splitting a double-byte character.
void CopyFaceName(char* pDst, int nMax, const char* szFace);

// Draws CP932 text with a glyph source into pixels: the pixel value v is written under every
// set glyph pixel inside the w x h area. Returns the pen advance. Shared with the extension
// library's font.
int DrawGlyphRun(cGlyphSource& glyphs, uint8_t* pBits, int nPitch, int nWidth, int nHeight, int nBytesPerPixel,
                 int x, int y, const char* szText, int nLength, uint32_t v);
// The width of CP932 text in a glyph source.
int MeasureGlyphRun(cGlyphSource& glyphs, const char* szText, int nLength);
