// Drawing of the open dialogs: frame, caption, face and every visible control.
#include <algorithm>

#include "host/dialog/dlg_font.h"
#include "host/dialog/dlg_internal.h"
#include "host/text/cp932.h"

namespace {

// Length of each arrow box, and the width a list reserves for its bar.
constexpr int SCROLL_ARROW = 16;

// Static text, broken into lines at the control's width (at character boundaries, or at '\n').
void PaintWrapped(DLGCANVAS& cv, const RECT& r, const std::string& s, uint32_t nColor) {
  int nWidth = r.right - r.left;
  int y = r.top;
  size_t i = 0;
  while (i < s.size() && y < r.bottom) {
    size_t nStart = i;
    int w = 0;
    while (i < s.size() && s[i] != '\n') {
      int n = DlgCharLen(s, i);
      int cw = DlgTextWidth(std::string_view(s).substr(i, static_cast<size_t>(n)));
      // The i > nStart test guarantees progress on a line narrower than a single character.
      if (w + cw > nWidth && i > nStart) break;
      w += cw;
      i += static_cast<size_t>(n);
    }
    std::string_view line = std::string_view(s).substr(nStart, i - nStart);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    cv.Text(r.left, y, line, nColor, r);
    if (i < s.size() && s[i] == '\n') ++i;
    y += DLG_LINE_HEIGHT;
  }
}

// The thumb is sized by page over range, at least 8 and at most the track. With nMin 0, nMax 99,
// nPage 10 and a 100-pixel track: range 100, thumb 10, span 91, and nPos 45 puts it at 16 + 90 *
// 45 / 90 = 61.
void PaintScrollBar(DLGCANVAS& cv, const RECT& r, const SCROLLINFO& si, bool bVert) {
  cv.Fill(r, 0xE8E8E8);
  RECT a1 = bVert ? RECT{r.left, r.top, r.right, r.top + SCROLL_ARROW} : RECT{r.left, r.top, r.left + SCROLL_ARROW, r.bottom};
  RECT a2 = bVert ? RECT{r.left, r.bottom - SCROLL_ARROW, r.right, r.bottom}
                  : RECT{r.right - SCROLL_ARROW, r.top, r.right, r.bottom};
  for (const RECT& a : {a1, a2}) {
    cv.Fill(a, DLGC_FACE);
    cv.Edge(a, false, a);
  }
  int nLen = (bVert ? r.bottom - r.top : r.right - r.left) - 2 * SCROLL_ARROW;
  int nRange = std::max(1, si.nMax - si.nMin + 1);
  int nThumb = std::max(8, si.nPage > 0 ? nLen * static_cast<int>(si.nPage) / nRange : 8);
  nThumb = std::min(nThumb, nLen);
  // The number of distinct positions; a page of 0 counts as 1.
  int nSpan = std::max(1, nRange - static_cast<int>(std::max<UINT>(si.nPage, 1)) + 1);
  int nAt = SCROLL_ARROW;
  if (nSpan > 1) nAt += (nLen - nThumb) * std::clamp(si.nPos - si.nMin, 0, nSpan - 1) / (nSpan - 1);
  RECT t = bVert ? RECT{r.left, r.top + nAt, r.right, r.top + nAt + nThumb} : RECT{r.left + nAt, r.top, r.left + nAt + nThumb, r.bottom};
  cv.Fill(t, DLGC_FACE);
  cv.Edge(t, false, t);
}

constexpr int RADIO_SIZE = 12;

// A radio button's round box, sunken like the square one: the outer ring shadow above and left,
// light below and right; the inner ring dark and face; white inside; a round dot when checked.
void PaintRadioCircle(DLGCANVAS& cv, const RECT& b, bool bChecked, const RECT& rcClip) {
  for (int y = 0; y < RADIO_SIZE; ++y) {
    for (int x = 0; x < RADIO_SIZE; ++x) {
      // Twice the distance from the centre, squared, so that the centre falls between pixels.
      int dx = 2 * x + 1 - RADIO_SIZE, dy = 2 * y + 1 - RADIO_SIZE;
      int d2 = dx * dx + dy * dy;
      bool bUpperLeft = dx + dy < 0;
      uint32_t nColor;
      // In doubled units, 144 is a radius of 6 pixels, 100 is 5 and 64 is 4; the dot reaches d2 <=
      // 16, a radius of 2.
      if (d2 > 144)
        continue;  // outside the circle: the face stays
      else if (d2 > 100)
        nColor = bUpperLeft ? DLGC_SHADOW : DLGC_LIGHT;
      else if (d2 > 64)
        nColor = bUpperLeft ? DLGC_DARK : DLGC_FACE;
      else
        nColor = bChecked && d2 <= 16 ? DLGC_TEXT : DLGC_WINDOW;
      cv.Fill({b.left + x, b.top + y, b.left + x + 1, b.top + y + 1}, nColor, rcClip);
    }
  }
}

void PaintControl(DLGCANVAS& cv, const DLGWND& c, bool bFocus) {
  if (!(c.dwStyle & WS_VISIBLE)) return;
  RECT r = DlgControlOnScreen(c);
  bool bEnabled = !(c.dwStyle & WS_DISABLED);
  uint32_t nText = bEnabled ? DLGC_TEXT : DLGC_GRAYTEXT;
  switch (c.nKind) {
    case DIK_STATIC:
      PaintWrapped(cv, r, c.strText, nText);
      break;
    case DIK_BITMAP:
      break;
    case DIK_GROUP: {
      // The frame starts half a font height down so the caption sits on its line; the face colour
      // erases the line behind the text.
      RECT b{r.left, r.top + DLG_FONT_HEIGHT / 2, r.right, r.bottom};
      cv.Frame(b, DLGC_SHADOW, r);
      // The light copy one pixel right and down gives the etched look.
      cv.Frame({b.left + 1, b.top + 1, b.right + 1, b.bottom + 1}, DLGC_LIGHT, r);
      int w = DlgTextWidth(c.strText);
      if (w > 0) {
        cv.Fill({r.left + 7, r.top, r.left + 11 + w, r.top + DLG_FONT_HEIGHT + 1}, DLGC_FACE, r);
        cv.Text(r.left + 9, r.top, c.strText, nText, r);
      }
      break;
    }
    case DIK_BUTTON: {
      bool bDefault = (c.dwStyle & BS_DEFPUSHBUTTON) != 0;
      cv.Fill(r, DLGC_FACE);
      RECT e = r;
      // A default or focused button gets a text-coloured outer frame, and its edge moves in by one
      // pixel.
      if (bDefault || bFocus) {
        cv.Frame(r, DLGC_TEXT, r);
        e = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
      }
      cv.Edge(e, c.bPressed, e);
      int w = DlgTextWidth(c.strText);
      // The text is centred and, while the button is pressed, shifted one pixel right and down.
      int x = (r.left + r.right - w) / 2, y = (r.top + r.bottom - DLG_FONT_HEIGHT) / 2;
      cv.Text(x + (c.bPressed ? 1 : 0), y + (c.bPressed ? 1 : 0), c.strText, nText, r);
      if (bFocus) {
        RECT f{r.left + 4, r.top + 4, r.right - 4, r.bottom - 4};
        // The focus mark is a dotted line of every other pixel along the top and bottom only.
        for (LONG px = f.left; px < f.right; px += 2) {
          cv.Fill({px, f.top, px + 1, f.top + 1}, DLGC_TEXT, r);
          cv.Fill({px, f.bottom - 1, px + 1, f.bottom}, DLGC_TEXT, r);
        }
      }
      break;
    }
    case DIK_CHECK:
    case DIK_RADIO: {
      int nBox = RADIO_SIZE;
      int y = (r.top + r.bottom - nBox) / 2;
      RECT b{r.left, y, r.left + nBox, y + nBox};
      if (c.nKind == DIK_RADIO) {
        PaintRadioCircle(cv, b, c.nCheck != 0, r);
      } else {
        cv.Fill(b, DLGC_WINDOW, r);
        cv.Edge(b, true, r);
        if (c.nCheck) {
          RECT m{b.left + 3, b.top + 3, b.right - 3, b.bottom - 3};
          cv.Fill(m, DLGC_TEXT, r);
        }
      }
      RECT t{r.left + nBox + 4, (r.top + r.bottom - DLG_FONT_HEIGHT) / 2, r.right, r.bottom};
      cv.Text(t.left, t.top, c.strText, nText, r);
      if (bFocus) cv.Frame({t.left - 1, t.top - 1, std::min<LONG>(r.right, t.left + DlgTextWidth(c.strText) + 1), t.top + DLG_FONT_HEIGHT + 1}, DLGC_SHADOW, r);
      break;
    }
    case DIK_EDIT: {
      cv.Fill(r, bEnabled ? DLGC_WINDOW : DLGC_FACE);
      cv.Edge(r, true, r);
      RECT in{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
      size_t a, b;
      DlgEditSel(c, a, b);
      std::string_view s = c.strText;
      int xCaret = DlgTextWidth(s.substr(0, std::min(c.nCaret, s.size())));
      // Keep the caret in view.
      int nView = in.right - in.left - 2;
      DLGWND& m = const_cast<DLGWND&>(c);
      if (xCaret - m.nScrollX > nView) m.nScrollX = xCaret - nView;
      if (xCaret - m.nScrollX < 0) m.nScrollX = xCaret;
      int x0 = in.left + 1 - m.nScrollX;
      int y = (r.top + r.bottom - DLG_FONT_HEIGHT) / 2;
      int xa = DlgTextWidth(s.substr(0, a)), xb = DlgTextWidth(s.substr(0, b));
      cv.Text(x0, y, s, nText, in);
      if (a != b && bFocus) {
        cv.Fill({x0 + xa, y, x0 + xb, y + DLG_FONT_HEIGHT}, DLGC_HIGHLIGHT, in);
        cv.Text(x0 + xa, y, s.substr(a, b - a), DLGC_HIGHLIGHTTEXT, in);
      }
      if (bFocus) {
        int xc = x0 + xCaret;
        const std::string& comp = DlgComposition();
        if (!comp.empty()) {
          // The composition shows at the caret, underlined, until it is committed.
          std::string cp = Utf8ToCp932(comp);
          int w = DlgTextWidth(cp);
          cv.Fill({xc, y, xc + w, y + DLG_FONT_HEIGHT}, DLGC_WINDOW, in);
          cv.Text(xc, y, cp, DLGC_TEXT, in);
          cv.Fill({xc, y + DLG_FONT_HEIGHT, xc + w, y + DLG_FONT_HEIGHT + 1}, DLGC_TEXT, in);
          xc += w;
        }
        cv.Fill({xc, y - 1, xc + 1, y + DLG_FONT_HEIGHT + 1}, DLGC_TEXT, in);
      }
      break;
    }
    case DIK_SCROLL:
      PaintScrollBar(cv, r, c.si, (c.dwStyle & SBS_VERT) != 0);
      break;
    case DIK_LIST: {
      cv.Fill(r, DLGC_WINDOW);
      cv.Edge(r, true, r);
      // At least one row. A bar appears when there are more lines than rows, and it narrows the
      // text area.
      int nRows = std::max(1, static_cast<int>((r.bottom - r.top - 4) / DLG_LINE_HEIGHT));
      bool bBar = static_cast<int>(c.vecLine.size()) > nRows;
      RECT in{r.left + 2, r.top + 2, r.right - 2 - (bBar ? SCROLL_ARROW : 0), r.bottom - 2};
      for (int i = 0; i < nRows; ++i) {
        int n = c.nTop + i;
        if (n < 0 || n >= static_cast<int>(c.vecLine.size())) break;
        int y = in.top + i * DLG_LINE_HEIGHT;
        bool bSel = n == c.nCurSel;
        // The selection is highlighted only while the list has the focus; otherwise it is shaded
        // with the face colour.
        if (bSel) cv.Fill({in.left, y, in.right, y + DLG_LINE_HEIGHT}, bFocus ? DLGC_HIGHLIGHT : DLGC_FACE, in);
        cv.Text(in.left + 2, y + 1, c.vecLine[static_cast<size_t>(n)], bSel && bFocus ? DLGC_HIGHLIGHTTEXT : DLGC_TEXT, in);
      }
      // The list's bar is built from its own line count, rows and nTop, not from c.si.
      if (bBar) {
        SCROLLINFO si{};
        si.nMin = 0;
        si.nMax = static_cast<int>(c.vecLine.size()) - 1;
        si.nPage = static_cast<UINT>(nRows);
        si.nPos = c.nTop;
        PaintScrollBar(cv, {in.right, r.top + 2, r.right - 2, r.bottom - 2}, si, true);
      }
      break;
    }
    default:
      break;
  }
}

// The edge is drawn twice, the second time one pixel in. The caption is drawn only when both bits
// of WS_CAPTION are set, inside the frame that DlgFrameOf gives.
void PaintDialog(DLGCANVAS& cv, const DLGWND& d) {
  if (!(d.dwStyle & WS_VISIBLE)) return;
  const RECT& r = d.rc;
  cv.Fill(r, DLGC_FACE);
  cv.Edge(r, false, r);
  cv.Edge({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, false, r);
  RECT f = DlgFrameOf(d.dwStyle);
  if ((d.dwStyle & WS_CAPTION) == WS_CAPTION) {
    RECT cap{r.left + f.left, r.top + f.left, r.right - f.right, r.top + f.top - 1};
    cv.Fill(cap, DLGC_CAPTION, cap);
    cv.Text(cap.left + 4, (cap.top + cap.bottom - DLG_FONT_HEIGHT) / 2, d.strText, DLGC_CAPTIONTEXT, cap);
  }
  for (HWND h : d.vecChild) {
    const DLGWND* c = DlgFind(h);
    if (c) PaintControl(cv, *c, d.hFocus == h);
  }
}

}  // namespace

// Stack order: later, inner dialogs paint over the ones beneath them.
void DlgPaintAll(DLGCANVAS& canvas) {
  for (HWND h : DlgStack()) {
    const DLGWND* d = DlgFind(h);
    if (d) PaintDialog(canvas, *d);
  }
}
