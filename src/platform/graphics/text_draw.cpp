// Drawing text: layout on the character grid or line by line, glyphs through the back end's font
// or the glyph sheets, and the letter icons.
#include <cstring>

#include "base/util.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/font.h"
#include "platform/graphics/palette.h"
#include "platform/graphics/surface_lock.h"

namespace {

// A device context over the pixels of a DirectDraw surface, held while it lives.
class cSurfaceDC {
 public:
  ~cSurfaceDC() {
    if (m_hdc) DeleteDC(m_hdc);
  }
  HDC Open(DDSURFACEDATA* lpSD) {
    DDSURFACEDATA* sd = lpSD;
    if (!sd || !sd->lpDDraw || !sd->lpDDraw->lpDDS || !m_lock.Lock(sd)) return nullptr;
    const SoftDDSurface7& s = *sd->lpDDraw->lpDDS;
    const PALETTEENTRY* pal = g_lpDDPalette ? g_lpDDPalette->Entries().data() : g_ScreenPalette;
    m_hdc = CreatePixelDC(m_lock.m_pBits, m_lock.m_nPitch * m_lock.m_nBytesPerPixel, s.Width(), s.Height(),
                          s.PixFmt(), pal);
    return m_hdc;
  }

 private:
  cSDLock m_lock;
  HDC m_hdc = nullptr;
};

}  // namespace

// Gets the size three ways: a grid font (nPitchX not 0) counts characters, the Direct3D back end
// measures each line with its own font, and otherwise GDI measures on a DC over lpMeasureSD. In
// the Direct3D branch the width is the widest line and the height is the line count times nPitchY.
void Font::MeasureForDraw(DDSURFACEDATA* lpMeasureSD, const char* szText, int& w, int& h) {
  SIZE sz{0, 0};
  if (nPitchX != 0) {
    GetTextExtent(&sz, szText);
  } else if (g_lpDTCon) {
    // A Direct3D font has no GDI font: measure with its own glyphs, line by line.
    RECT rc{};
    int nLines = 0;
    // A trailing newline adds an empty line: "ab\n" gives one pass for "ab", then an empty line at
    // the terminator, so nLines is 2.
    for (const char* p = szText;; ++nLines) {
      int n = LineLength(p);
      rc = RECT{0, 0, 0, 0};
      if (lpFont && n > 0) lpFont->DrawTextA(nullptr, p, n, &rc, DT_CALCRECT, dwColor);
      sz.cx = std::max<LONG>(sz.cx, rc.right);
      p += n;
      if (*p != '\n') {
        ++nLines;
        break;
      }
      ++p;
    }
    sz.cy = nLines * nPitchY;
  } else {
    // When no DC can be opened, the size stays 0 by 0.
    cSurfaceDC dc;
    HDC hdc = dc.Open(lpMeasureSD);
    if (hdc) {
      SelectObject(hdc, hFont);
      GetTextSizeGdi(&sz, hdc, szText);
    }
  }
  w = sz.cx;
  h = sz.cy;
}

// On Direct3D, when the target's lpDT->nMemType is not 0 the text is laid out on Work at its
// origin and then blitted to (x, y); otherwise it goes straight onto the target. The GDI path
// always draws through Work, with a transparent background in dwColor.
void Font::Draw(DDSURFACEDATA* lpDstSD, int x, int y, const char* szText, int bPlain) {
  if (!lpDstSD || !szText) return;
  // bPlain turns the letter icons off for this one call.
  int bIcons = bPlain ? 0 : bIcon;
  if (g_lpDTCon) {
    DDResolveLink(&lpDstSD);
    DDRedirectVirBackBuffer(&lpDstSD);
    if (!lpDstSD->lpDT) return;
    if (lpDstSD->lpDT->nMemType != 0) {
      int w = 0, h = 0;
      MeasureForDraw(&Work, szText, w, h);
      // Work is cleared over the measured size first, so text drawn there earlier does not come
      // through in the blit.
      DDFillRect(&Work, 0, 0, w, h, 0);
      if (!bFastFont) DDBeginScene();
      DrawChars(&Work, nullptr, 0, 0, lpDstSD, x, y, szText, bIcons);
      if (bIcons) DrawIcons(&Work, 0, 0, szText);
      DDBlt(lpDstSD, x, y, w, h, &Work, 0, 0, 1);
    } else {
      if (!bFastFont) DDBeginScene();
      DrawChars(lpDstSD, nullptr, x, y, lpDstSD, x, y, szText, bIcons);
      if (bIcons) DrawIcons(lpDstSD, x, y, szText);
    }
    return;
  }
  int w = 0, h = 0;
  MeasureForDraw(&Work, szText, w, h);
  DDFillRect(&Work, 0, 0, w, h, 0);
  {
    cSurfaceDC dc;
    HDC hdc = dc.Open(&Work);
    if (!hdc) return;
    SelectObject(hdc, hFont);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, dwColor);
    DrawChars(&Work, hdc, 0, 0, lpDstSD, x, y, szText, bIcons);
  }
  DDBlt(lpDstSD, x, y, w, h, &Work, 0, 0, 1);
  // In the GDI path the icons go straight onto the destination after the blit, not through Work.
  if (bIcons) DrawIcons(lpDstSD, x, y, szText);
}

// Renders one double-byte glyph into a new cell of a glyph sheet. Direct3D draws it through the
// sprite targeted at the sheet's surface. With an 8-bit palette, GDI sets entry nColorIndex to its
// g_Palette colour only while drawing and then puts back the screen palette's entry.
void Font::RenderCell(FastFont& sheet, const GLYPHCELL& cell, const char* pChar) {
  if (g_lpDTCon) {
    if (!lpFont || !lpSprite || !sheet.Sheet.lpDT) return;
    DDBeginScene();
    lpSprite->SetTarget(sheet.Sheet.lpDT->lpSurface);
    lpSprite->Begin(D3DXSPRITE_ALPHABLEND);
    RECT rc{cell.x, cell.y, cell.x + sheet.nCellW, cell.y + sheet.nCellH};
    lpFont->DrawTextA(lpSprite.get(), pChar, 2, &rc, DT_NOCLIP, dwColor);
    lpSprite->End();
    lpSprite->SetTarget(nullptr);
    return;
  }
  bool b8 = g_nBpp == 8 && g_lpDDPalette;
  if (b8) g_lpDDPalette->SetEntries(0, static_cast<DWORD>(nColorIndex), 1, &g_Palette[nColorIndex]);
  {
    cSurfaceDC dc;
    HDC hdc = dc.Open(&sheet.Sheet);
    if (hdc) {
      SelectObject(hdc, hFont);
      SetBkMode(hdc, TRANSPARENT);
      SetTextColor(hdc, dwColor);
      DrawGlyph(&sheet.Sheet, hdc, cell.x, cell.y, pChar, 2);
    }
  }
  if (b8) g_lpDDPalette->SetEntries(0, static_cast<DWORD>(nColorIndex), 1, &g_ScreenPalette[nColorIndex]);
}

// Lays text out at (x0, y0) on the layout surface but draws sheet glyphs at (dx, dy) on lpDstSD;
// Draw passes Work at 0,0 with the real target at x,y. On the grid every byte or pair takes
// nPitchX and '\n' moves down nPitchY back to column 0; letters a to z leave an empty cell when
// icons are on, for DrawIcons to fill.
void Font::DrawChars(DDSURFACEDATA* lpLayoutSD, HDC hdc, int x0, int y0, DDSURFACEDATA* lpDstSD, int dx, int dy,
                     const char* szText, int bIcons) {
  DDBeginSpriteBatch(1);
  if (g_lpDTCon && lpSprite && lpLayoutSD && lpLayoutSD->lpDT) {
    lpSprite->SetTarget(lpLayoutSD->lpDT->lpSurface);
    // In fast-font mode no sprite batch is begun here, since sheet glyphs go straight to lpDstSD.
    if (!bFastFont) lpSprite->Begin(D3DXSPRITE_ALPHABLEND | D3DXSPRITE_SORT_TEXTURE);
  }
  if (nPitchX != 0) {
    int nCol = 0, nLine = 0;
    for (const char* p = szText; *p;) {
      if (IsDBCSPair(p)) {
        // The pair flagged bWideSpace draws nothing but still takes a cell.
        bool bWideSpace = static_cast<uint8_t>(p[0]) == 0x81 && static_cast<uint8_t>(p[1]) == 0x40;
        if (!bWideSpace) {
          if (!bFastFont || !m_lpFastFont_FullAdd) {
            DrawGlyph(lpLayoutSD, hdc, x0 + nCol, y0 + nLine, p, 2);
          } else if (!m_lpFastFont_FullAdd->DrawFull(lpDstSD, dx + nCol, dy + nLine, p, 1)) {
            char code[3] = {p[0], p[1], 0};
            FastFont& sheet = *m_lpFastFont_FullAdd;
            if (sheet.AddGlyph(code)) {
              RenderCell(sheet, sheet.lstGlyph.back(), p);
              sheet.DrawFull(lpDstSD, dx + nCol, dy + nLine, p, 1);
            } else {
              DrawGlyph(lpLayoutSD, hdc, x0 + nCol, y0 + nLine, p, 2);
            }
          }
        }
        nCol += nPitchX;
        p += 2;
        continue;
      }
      char c = *p++;
      if (c == ' ') {
        nCol += nPitchX;
      } else if (bIcons && lpIconSD && c >= 'a' && c <= 'z') {
        nCol += nPitchX;
      } else if (c == '\n') {
        nLine += nPitchY;
        nCol = 0;
      } else {
        if (bFastFont && m_lpFastFont_Half)
          m_lpFastFont_Half->DrawHalf(lpDstSD, dx + nCol, dy + nLine, static_cast<BYTE>(c), 1);
        else
          DrawGlyph(lpLayoutSD, hdc, x0 + nCol, y0 + nLine, &c, 1);
        nCol += nPitchX;
      }
    }
  } else {
    // Without a grid each line starts at x0, and y0 steps by nPitchY per line, empty ones
    // included.
    for (const char* p = szText;;) {
      int n = LineLength(p);
      if (n > 0) {
        if (g_lpDTCon) {
          RECT rc{x0, y0, x0, y0};
          if (lpFont) lpFont->DrawTextA(lpSprite.get(), p, n, &rc, DT_NOCLIP, dwColor);
        } else if (hdc) {
          TextOutA(hdc, x0, y0, p, n);
        }
      }
      y0 += nPitchY;
      p += n;
      if (*p != '\n') break;
      ++p;
    }
  }
  if (g_lpDTCon && lpSprite) {
    // End is called only when a batch is open, since fast-font mode never began one.
    if (lpSprite->InBatch()) lpSprite->End();
    lpSprite->SetTarget(nullptr);  // no surface stays held between draws
  }
  DDEndSpriteBatch();
}

// A centred glyph is placed in the middle of its cell: with a pitch of 16 and a glyph 10 wide, px
// = x + 8 - 5 = x + 3. Otherwise a single byte is moved in by nPitchX/8 and to nPitchY/16 - 1 (x +
// 2, y - 0 for 16 by 16), and a pair sits at the cell's corner.
void Font::DrawGlyph(DDSURFACEDATA* lpSD, HDC hdc, int x, int y, const char* pChar, int nBytes) {
  auto place = [&](int cx, int cy, int& px, int& py) {
    if (bCenter) {
      px = x + (nPitchX >> 1) - (cx >> 1);
      py = y + (nPitchY >> 1) - (cy >> 1);
    } else if (nBytes == 1) {
      px = x + (nPitchX >> 3);
      py = y + (nPitchY >> 4) - 1;
    } else {
      px = x;
      py = y;
    }
  };
  int px = x, py = y;
  if (g_lpDTCon) {
    if (!lpFont || !lpSprite || !lpSD || !lpSD->lpDT) return;
    // Opens a scene and batch only when DrawChars has not already done so, and clears the target
    // afterwards only in that case.
    bool bOwnBatch = !lpSprite->InBatch();
    if (bOwnBatch) {
      DDBeginScene();
      lpSprite->Begin(D3DXSPRITE_ALPHABLEND);
    }
    lpSprite->SetTarget(lpSD->lpDT->lpSurface);
    RECT rc{0, 0, 0, 0};
    // The glyph is measured only when centring, since the other placements ignore its size.
    if (bCenter) lpFont->DrawTextA(nullptr, pChar, nBytes, &rc, DT_CALCRECT, dwColor);
    place(rc.right - rc.left, rc.bottom - rc.top, px, py);
    rc = RECT{px, py, px, py};
    lpFont->DrawTextA(lpSprite.get(), pChar, nBytes, &rc, DT_NOCLIP, dwColor);
    if (bOwnBatch) {
      lpSprite->End();
      lpSprite->SetTarget(nullptr);
    }
    return;
  }
  if (!hdc) return;
  SIZE sz{0, 0};
  if (bCenter) GetTextExtentPoint32A(hdc, pChar, nBytes, &sz);
  place(sz.cx, sz.cy, px, py);
  TextOutA(hdc, px, py, pChar, nBytes);
}

// Walks the same grid as DrawChars and blits, for each letter, an nPitchX by nPitchY cell from the
// top row of lpIconSD at column c - 'a'; with a pitch of 16, 'c' is read from x 32. Pairs and
// other bytes only advance the cell.
void Font::DrawIcons(DDSURFACEDATA* lpDstSD, int x, int y, const char* szText) {
  if (!bIcon || !lpIconSD || nPitchX == 0 || !szText) return;
  DDBeginSpriteBatch(0);
  int nCol = 0, nLine = 0;
  for (const char* p = szText; *p;) {
    if (IsDBCSPair(p)) {
      nCol += nPitchX;
      p += 2;
      continue;
    }
    char c = *p++;
    if (c >= 'a' && c <= 'z') {
      DDBlt(lpDstSD, x + nCol, y + nLine, nPitchX, nPitchY, lpIconSD, nPitchX * (c - 'a'), 0, 1);
      nCol += nPitchX;
    } else if (c == '\n') {
      nLine += nPitchY;
      nCol = 0;
    } else {
      nCol += nPitchX;
    }
  }
  DDEndSpriteBatch();
}
