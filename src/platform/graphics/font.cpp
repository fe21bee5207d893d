// Fonts: set-up, glyph sheets, release and recovery after device or surface loss.
#include "platform/graphics/font.h"

#include <algorithm>
#include <cstring>

#include "base/globals.h"
#include "base/report_log.h"
#include "host/msg/messages.h"
#include "host/text/cp932.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/palette.h"
#include "platform/graphics/surface_table.h"
#include "platform/graphics/surfaces.h"

// The list outlives the fonts that remove themselves from it.
std::list<Font*> g_lstFont;
Font g_Font[FONT_COUNT];
FONTINFO g_FontInfo[FONT_COUNT];
DDSURFACEDATA g_NumberSD[FONT_COUNT];

namespace {

// Draws a fast-font sheet afresh: the text through the font itself, without icons and without
// the sheet it is making.
void DrawSheet(Font& font, DDSURFACEDATA& sheet, const std::string& strText) {
  // Clearing to 0 first keeps earlier glyphs from showing under the new ones.
  DDClear(&sheet, 0);
  // Both flags are off while drawing so Draw renders the text itself rather than through icons or
  // the sheet; they are put back afterwards.
  int bSaveIcon = font.bIcon, bSaveFast = font.bFastFont;
  font.bIcon = 0;
  font.bFastFont = 0;
  font.Draw(&sheet, 0, 0, strText.c_str(), 0);
  font.bIcon = bSaveIcon;
  font.bFastFont = bSaveFast;
}

// The first byte goes in the high half: a two-byte code becomes one 16-bit key. Two bytes are
// always read, so a one-byte code keys on its terminator as the low byte.
uint16_t CodeKey(const char* p) {
  return static_cast<uint16_t>(static_cast<uint8_t>(p[0]) << 8 | static_cast<uint8_t>(p[1]));
}

// These two walk every registered font and are handed to the device as its loss and restore hooks.
void RestoreAllFonts() {
  for (Font* f : g_lstFont) f->Restore();
}
void LoseAllFonts() {
  for (Font* f : g_lstFont) f->OnLostDevice();
}

}  // namespace

// The text is read two bytes at a time by MakeFastFontFullAdd, one character code per pair.
const std::string& FastFontFixedList() {
  return SJ(
      "０１２３４５６７８９ー～、。．！？「」（）・…※→↑↓←＋－＝○●×ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ"
      "ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚあいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ"
      "まみむめもやゆよらりるれろわをんがぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽぁぃぅぇぉっゃゅょアイウエオ"
      "カキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲンガギグゲゴザジズゼゾダヂヅデド"
      "バビブベボヴパピプペポァィゥェォッャュョ□■☆★％＆＜＞：");
}

// ------------------------------------------------------------------------------- FastFont

FastFont::FastFont(int nKind_, int nCellW_, int nCellH_, int nCols_, int nRows_)
    : nKind(nKind_), nCellW(nCellW_), nCellH(nCellH_), nCols(nCols_), nRows(nRows_), nCapacity(nCols_ * nRows_) {
  // The sheet holds nCols by nRows cells, each nCellW by nCellH pixels.
  DDCreateSurface(&Sheet, nCols * nCellW, nRows * nCellH, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0);
}

FastFont::~FastFont() {
  DDReleaseSurface(&Sheet);
  lstGlyph.clear();
}

// Cells fill row by row: glyph k sits at column k % nCols, row k / nCols, so with nCols 32 and
// nCellW 16, glyph 33 is at x 16, y nCellH. Returns 0 once the sheet is full. For a repeated code,
// emplace keeps the first entry.
int FastFont::AddGlyph(const char* szCode) {
  if (nGlyphs >= nCapacity) return 0;
  GLYPHCELL c{};
  std::strncpy(c.szCode, szCode, 3);
  c.nIndex = nGlyphs;
  c.x = (nGlyphs % nCols) * nCellW;
  c.y = (nGlyphs / nCols) * nCellH;
  lstGlyph.push_back(c);
  m_mapCell.emplace(CodeKey(c.szCode), static_cast<int>(lstGlyph.size() - 1));
  ++nGlyphs;
  return 1;
}

// The half-width sheet is laid out by byte value: 0x41 is column 1, row 4.
void FastFont::DrawHalf(DDSURFACEDATA* lpDstSD, int x, int y, BYTE bCode, int nFlags) {
  DDBlt(lpDstSD, x, y, nCellW, nCellH, &Sheet, (bCode % 16) * nCellW, (bCode / 16) * nCellH, nFlags);
}

const GLYPHCELL* FastFont::FindCell(const char* szCode) const {
  auto it = m_mapCell.find(CodeKey(szCode));
  return it == m_mapCell.end() ? nullptr : &lstGlyph[static_cast<size_t>(it->second)];
}

// Codes never added return 0 and draw nothing.
int FastFont::DrawFull(DDSURFACEDATA* lpDstSD, int x, int y, const char* szCode, int nFlags) {
  const GLYPHCELL* c = FindCell(szCode);
  if (!c) return 0;
  DDBlt(lpDstSD, x, y, nCellW, nCellH, &Sheet, c->x, c->y, nFlags);
  return 1;
}

// ------------------------------------------------------------------------------- Font

Font::~Font() {
  // The font leaves the global list before it goes, so the restore hooks never reach it.
  g_lstFont.remove(this);
  if (hFont) DeleteObject(hFont);
}

void Font::FreeSheets() {
  m_lpFastFont_Half.reset();
  m_lpFastFont_FullAdd.reset();
}

void Font::Init(const char* szFaceName, int nWidth_, int nHeight_, int nPitchX_, int nPitchY_, int nColorIndex_,
                DDSURFACEDATA* lpFrame, int nBorderWidth_, int nBorderColor_, DDSURFACEDATA* lpIcon, int nFontCache) {
  szFace = szFaceName ? szFaceName : "";
  nWidth = nWidth_;
  nHeight = nHeight_;
  nPitchX = nPitchX_;
  nPitchY = nPitchY_;
  // The index is held to 0..255 because it is read from g_Palette just below.
  nColorIndex = std::clamp(nColorIndex_, 0, 255);
  lpFrameSD = lpFrame;
  nBorderWidth = nBorderWidth_;
  nBorderColor = nBorderColor_;
  lpIconSD = lpIcon;
  bIcon = lpIcon ? 1 : 0;
  const PALETTEENTRY& e = g_Palette[nColorIndex];
  if (g_lpDTCon) {
    dwColor = 0xFF000000u | (DWORD{e.peRed} << 16) | (DWORD{e.peGreen} << 8) | e.peBlue;
    D3DXFONT_DESC desc{};
    desc.Height = nHeight;
    desc.Weight = 400;
    desc.CharSet = SHIFTJIS_CHARSET;
    CopyFaceName(desc.FaceName, 31, szFace.c_str());
    D3DXCreateFontIndirect(g_lpDevice.get(), &desc, lpFont);
    D3DXCreateSprite(g_lpDevice.get(), lpSprite);
    // The work surface is made only once; a later Init reuses it.
    if (!Work.lpDT) DDCreateSurface(&Work, g_BackBuffer.nWidth, g_BackBuffer.nHeight, 1, 0, 0, 0, 0);
    nID = g_lpDTCon->nNextFontID++;
  } else {
    BYTE r = e.peRed, g = e.peGreen, b = e.peBlue;
    if (g_nBpp == 16) {
      // A 16-bit channel is scaled from its mask maximum to 0..255: with mask 31, value 16 gives
      // 16 * 255 / 31 = 131. A zero mask gives 0.
      auto widen = [](BYTE v, int m) { return static_cast<BYTE>(m > 0 ? std::min(v * 255 / m, 255) : 0); };
      r = widen(r, g_SurfaceMask16[4]);
      g = widen(g, g_SurfaceMask16[5]);
      b = widen(b, g_SurfaceMask16[6]);
    }
    dwColor = RGB(r, g, b);
    if (hFont) DeleteObject(hFont);
    hFont = CreateFontA(nHeight, nWidth, 0, 0, 400, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, 0, 0, 0, 0, szFace.c_str());
    // If the work surface cannot be made, Init logs, asks the window to close and returns before
    // the font is registered.
    if (!Work.lpDDraw || !Work.lpDDraw->lpDDS) {
      if (!DDCreateSurface(&Work, g_BackBuffer.nWidth, g_BackBuffer.nHeight, 1, 0, 0, 0, 0)) {
        ECLogPrintf("DDCreateSurface Font::Work");
        PostMessage(g_hWnd, WM_CLOSE, 0, 0);
        return;
      }
    }
    if (g_lpDDrawCon) nID = g_lpDDrawCon->nNextFontID++;
  }
  // Registered once, however many times Init runs.
  if (std::find(g_lstFont.begin(), g_lstFont.end(), this) == g_lstFont.end()) g_lstFont.push_back(this);
  bFastFont = nFontCache;
  // With fast fonts off, sheets from an earlier Init are freed.
  if (nFontCache == 0) {
    FreeSheets();
    return;
  }
  // A zero pitch would make empty cells and a division by zero below, so no sheets are built.
  if (nPitchX == 0 || nPitchY == 0) {
    ECLogPrintf("%s", SJC("※フォントクラスで文字間が未設定！"));
    return;
  }
  FreeSheets();
  // The half-width sheet always has 16 by 16 cells, one per byte value.
  m_lpFastFont_Half = std::make_unique<FastFont>(0, nPitchX, nPitchY, 16, 16);
  int nCols, nRows;
  if (g_lpDTCon) {
    // Direct3D sizes the full-width sheet from 1024 pixels, capped at 32 by 32: pitch 32 gives 32
    // by 32 cells. DirectDraw uses the back buffer: 640 by 480 at pitch 32 gives 20 by 15.
    nCols = std::min(1024 / nPitchX, 32);
    nRows = std::min(1024 / nPitchY, 32);
  } else {
    nCols = std::min(g_BackBuffer.nWidth / nPitchX, 32);
    nRows = std::min(g_BackBuffer.nHeight / nPitchY, 30);
  }
  // A pitch wider or taller than the area gives zero cells; that is logged and the window asked to
  // close.
  if (nCols <= 0 || nRows <= 0) {
    ECLogPrintf("m_lpFastFont_FullAdd Err");
    PostMessage(g_hWnd, WM_CLOSE, 0, 0);
    return;
  }
  m_lpFastFont_FullAdd = std::make_unique<FastFont>(1, nPitchX, nPitchY, nCols, nRows);
  // The first build passes 0, which fills the glyph list from the fixed list.
  MakeFastFontHalf(0);
  MakeFastFontFullAdd(0);
}

// Release frees the handles, sheets and work surface, but the font stays in g_lstFont.
void Font::Release() {
  lpFont.reset();
  lpSprite.reset();
  if (hFont) {
    DeleteObject(hFont);
    hFont = nullptr;
  }
  FreeSheets();
  DDReleaseSurface(&Work);
}

// Only the D3DX objects are told; the sheets are checked in Restore.
void Font::OnLostDevice() {
  if (lpFont) lpFont->OnLostDevice();
  if (lpSprite) lpSprite->OnLostDevice();
}

void Font::Restore() {
  if (g_lpDTCon) {
    if (lpFont) lpFont->OnResetDevice();
    if (lpSprite) lpSprite->OnResetDevice();
  } else if (Work.lpDDraw && Work.lpDDraw->lpDDS && Work.lpDDraw->lpDDS->IsLost() != DD_OK) {
    Work.lpDDraw->lpDDS->Restore();
  }
  // A sheet is redrawn only when it carries the lost flag or its DirectDraw surface was lost;
  // restoring a surface brings back its memory, not its pixels.
  auto redo = [&](FastFont* p, bool bHalf) {
    if (!p) return;
    DDTakeLostFlag(&p->Sheet);
    bool bLost = p->Sheet.bLost != 0;
    if (!g_lpDTCon && p->Sheet.lpDDraw && p->Sheet.lpDDraw->lpDDS && p->Sheet.lpDDraw->lpDDS->IsLost() != DD_OK) {
      p->Sheet.lpDDraw->lpDDS->Restore();
      bLost = true;
    }
    if (!bLost) return;
    // Rebuild mode 1 redraws the glyphs already listed without adding any.
    if (bHalf)
      MakeFastFontHalf(1);
    else
      MakeFastFontFullAdd(1);
    p->Sheet.bLost = 0;
  };
  redo(m_lpFastFont_Half.get(), true);
  redo(m_lpFastFont_FullAdd.get(), false);
}

void Font::MakeFastFontHalf(int) {
  if (!m_lpFastFont_Half) return;
  std::string strText;
  // The text opens with a line break, so row 0 stays empty and row r holds bytes r * 16 to r * 16
  // + 15, the cells DrawHalf reads.
  strText += '\n';
  for (int r = 1; r < 16; ++r) {
    for (int c = 0; c < 16; ++c) strText += static_cast<char>(r * 16 + c);
    strText += '\n';
  }
  // The byte 0 would end the text early; the line of control codes is left empty anyway.
  DrawSheet(*this, m_lpFastFont_Half->Sheet, strText);
}

void Font::MakeFastFontFullAdd(int bRebuild) {
  FastFont* p = m_lpFastFont_FullAdd.get();
  if (!p) return;
  std::vector<std::string> vecChars;
  // The first build adds codes from the fixed list until the sheet is full; a rebuild reuses the
  // stored list in the same order.
  if (!bRebuild) {
    const std::string& s = FastFontFixedList();
    // The bound skips a trailing odd byte.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
      char code[3] = {s[i], s[i + 1], 0};
      if (!p->AddGlyph(code)) break;
      vecChars.emplace_back(code, 2);
    }
  } else {
    for (const GLYPHCELL& c : p->lstGlyph) vecChars.emplace_back(c.szCode, std::strlen(c.szCode));
  }
  std::string strText;
  int k = 0;
  for (const std::string& ch : vecChars) {
    // A line break every nCols characters puts character k on row k / nCols, the row AddGlyph gave
    // it.
    if (k >= p->nCapacity) break;
    if (k > 0 && k % p->nCols == 0) strText += '\n';
    strText += ch;
    ++k;
  }
  DrawSheet(*this, p->Sheet, strText);
}

// ------------------------------------------------------------------------------- font table

void InitFontInfo() {
  const char* face = SJC("ＭＳ ゴシック");
  // Each row gives one font's width, height, pitch x and y, colour index, frame surface, border
  // width, border colour, icon surface and cache flag, in the order assigned below.
  const int rows[FONT_COUNT][10] = {{0, 9, 10, 10, 241, 45, 1, 240, 50, 2},
                                    {0, 16, 16, 16, 241, 45, 1, 240, 50, 2},
                                    {0, 30, 32, 32, 241, 45, 1, 240, 50, 0}};
  for (int i = 0; i < FONT_COUNT; ++i) {
    FONTINFO& f = g_FontInfo[i];
    std::snprintf(f.szFace, sizeof f.szFace, "%s", face);
    f.nWidth = rows[i][0];
    f.nHeight = rows[i][1];
    f.nPitchX = rows[i][2];
    f.nPitchY = rows[i][3];
    f.nColorIndex = rows[i][4];
    f.nFrameSD = rows[i][5];
    f.nBorderWidth = rows[i][6];
    f.nBorderColor = rows[i][7];
    f.nIconSD = rows[i][8];
    f.nFontCache = rows[i][9];
  }
}

int InitFonts(Font* pFonts, const FONTINFO* pInfo, int nCount) {
  // Out-of-range surface numbers give null, which Init takes as no frame or no icon.
  auto sd = [](int n) -> DDSURFACEDATA* { return n >= 0 && n < SYSTEM_SD_COUNT ? &g_SystemSD[n] : nullptr; };
  for (int i = 0; i < nCount; ++i) {
    const FONTINFO& f = pInfo[i];
    pFonts[i].Init(f.szFace, f.nWidth, f.nHeight, f.nPitchX, f.nPitchY, f.nColorIndex, sd(f.nFrameSD),
                   f.nBorderWidth, f.nBorderColor, sd(f.nIconSD), f.nFontCache);
  }
  // The hooks are set after every font is initialised, so device loss reaches each font in
  // g_lstFont.
  DDSetFontRestoreHooks(FONTRESTOREHOOKS{LoseAllFonts, RestoreAllFonts});
  return 1;
}

void DrawNumberFont(DDSURFACEDATA* lpSD, Font* pFont) {
  if (!lpSD || !pFont) return;
  DDClear(lpSD, 0);
  pFont->Draw(lpSD, 0, 0, "0123456789", 0);
}

int MakeNumberSurfaces(DDSURFACEDATA* lpSD, const DDSURFACEINFO* lpInfo, int nCount, Font* pFonts, const FONTINFO*) {
  for (int i = 0; i < nCount; ++i) {
    const DDSURFACEINFO& d = lpInfo[i];
    // Each number surface is ten pitches wide and one pitch high, a cell per digit.
    DDCreateSurface(&lpSD[i], pFonts[i].nPitchX * 10, pFonts[i].nPitchY, d.bTransmit, d.nDDMemType, d.nDTMemType,
                    d.bLink, 0);
    DrawNumberFont(&lpSD[i], &pFonts[i]);
  }
  return 1;
}

// Counts bytes up to the first line break: "ab\ncd" gives 2. Null gives 0.
int LineLength(const char* szText) {
  if (!szText) return 0;
  const char* p = std::strchr(szText, '\n');
  return p ? static_cast<int>(p - szText) : static_cast<int>(std::strlen(szText));
}
