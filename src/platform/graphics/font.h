// Text drawing: fonts over either back end, glyph sheets, framed text boxes, digit surfaces.
// Texts are CP932 bytes; a line break is '\n'.
#pragma once
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/d3d9/d3dx_font.h"
#include "host/gdi/gdi_text.h"
#include "platform/graphics/dd_types.h"

// The static descriptor of one of the game's fonts.
struct FONTINFO {
  char szFace[256];
  int nWidth;
  int nHeight;
  int nPitchX;
  int nPitchY;
  int nColorIndex;
  int nFrameSD;
  int nBorderWidth;
  int nBorderColor;
  int nIconSD;
  int nFontCache;
};

constexpr int FONT_COUNT = 3;
constexpr int BOX_CENTRE = 10000;  // a box position that centres the box on its frame picture

// One cell of a glyph sheet.
struct GLYPHCELL {
  char szCode[4];
  int nIndex;
  int x;
  int y;
};

// A sheet of pre-rendered glyphs: single-byte characters by code, or double-byte characters in
// registration order.
class FastFont {
 public:
  FastFont(int nKind, int nCellW, int nCellH, int nCols, int nRows);
  ~FastFont();
  FastFont(const FastFont&) = delete;
  FastFont& operator=(const FastFont&) = delete;

  int AddGlyph(const char* szCode);
  void DrawHalf(DDSURFACEDATA* lpDstSD, int x, int y, BYTE bCode, int nFlags);
  int DrawFull(DDSURFACEDATA* lpDstSD, int x, int y, const char* szCode, int nFlags);
  // The cell of a double-byte character, null when it is not in the sheet.
  const GLYPHCELL* FindCell(const char* szCode) const;

  int nKind;
  int nCellW;
  int nCellH;
  int nCols;
  int nRows;
  int nCapacity;
  DDSURFACEDATA Sheet;
  std::vector<GLYPHCELL> lstGlyph;
  int nGlyphs = 0;

 private:
  std::unordered_map<uint16_t, int> m_mapCell;  // two code bytes -> first cell with them
};

class Font {
 public:
  Font() = default;
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  void Init(const char* szFaceName, int nWidth_, int nHeight_, int nPitchX_, int nPitchY_, int nColorIndex_,
            DDSURFACEDATA* lpFrame, int nBorderWidth_, int nBorderColor_, DDSURFACEDATA* lpIcon, int nFontCache);
  void Release();
  void Restore();
  void OnLostDevice();

  void Draw(DDSURFACEDATA* lpDstSD, int x, int y, const char* szText, int bPlain);
  static void Printf(Font* pFont, DDSURFACEDATA* lpDstSD, int x, int y, const char* szFormat, ...)
      __attribute__((format(printf, 5, 6)));
  void DrawWindow(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h);
  void DrawWindowText(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, const char* szText, int nIndent);
  static void PrintfWindow(Font* pFont, DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, const char* szFormat, ...)
      __attribute__((format(printf, 7, 8)));
  void GetTextExtent(SIZE* pSize, const char* szText);
  void GetTextExtent(int* pWidth, int* pHeight, const char* szText);
  void GetTextSizeGdi(SIZE* pSize, HDC hdc, const char* szText);

  void MakeFastFontHalf(int bRebuild);
  void MakeFastFontFullAdd(int bRebuild);
  void DrawChars(DDSURFACEDATA* lpLayoutSD, HDC hdc, int x0, int y0, DDSURFACEDATA* lpDstSD, int dx, int dy,
                 const char* szText, int bIcons);
  void DrawGlyph(DDSURFACEDATA* lpSD, HDC hdc, int x, int y, const char* pChar, int nBytes);
  void DrawIcons(DDSURFACEDATA* lpDstSD, int x, int y, const char* szText);

  int nID = 0;
  HFONT hFont = nullptr;
  PD3DXFONT lpFont;
  PD3DXSPRITE lpSprite;
  std::string szFace;
  int nWidth = 0;
  int nHeight = 0;
  int nPitchX = 0;
  int nPitchY = 0;
  int nColorIndex = 0;
  DWORD dwColor = 0;
  int bCenter = 0;
  DDSURFACEDATA Work;
  DDSURFACEDATA* lpFrameSD = nullptr;
  int nBorderWidth = 0;
  int nBorderColor = 0;
  DDSURFACEDATA* lpIconSD = nullptr;
  int bIcon = 0;
  int bFastFont = 0;
  std::unique_ptr<FastFont> m_lpFastFont_Half;
  std::unique_ptr<FastFont> m_lpFastFont_FullAdd;

 private:
  void FreeSheets();
  void MeasureForDraw(DDSURFACEDATA* lpMeasureSD, const char* szText, int& w, int& h);
  void RenderCell(FastFont& sheet, const GLYPHCELL& cell, const char* pChar);
};

extern Font g_Font[FONT_COUNT];
inline Font& Font10 = g_Font[0];
inline Font& Font16 = g_Font[1];
inline Font& Font32 = g_Font[2];
extern FONTINFO g_FontInfo[FONT_COUNT];
extern std::list<Font*> g_lstFont;
extern DDSURFACEDATA g_NumberSD[FONT_COUNT];

// The 256 double-byte characters every double-byte sheet starts with (CP932, 512 bytes).
const std::string& FastFontFixedList();

void InitFontInfo();
int InitFonts(Font* pFonts, const FONTINFO* pInfo, int nCount);
int MakeNumberSurfaces(DDSURFACEDATA* lpSD, const DDSURFACEINFO* lpInfo, int nCount, Font* pFonts,
                       const FONTINFO* pFontInfo);
void DrawNumberFont(DDSURFACEDATA* lpSD, Font* pFont);
// Bytes up to the first line break.
int LineLength(const char* szText);
