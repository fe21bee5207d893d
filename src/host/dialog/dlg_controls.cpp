// The behaviour of the toolkit's controls: buttons, check boxes, radio buttons, the single-line
// edit, scroll bars and lists. Each control answers its messages in CALLBACK_ControlProc.
#include <algorithm>

#include "host/dialog/dlg_font.h"
#include "host/dialog/dlg_internal.h"
#include "host/input/key_state.h"
#include "host/input/vk_codes.h"

namespace {

constexpr int SCROLL_ARROW = 16;

// Start of the character that ends at or before nPos.
size_t PrevChar(const std::string& s, size_t nPos) {
  // CP932 trail bytes cannot be told apart walking backwards, so this walks from the start. E.g.
  // "a" then a double-byte character, nPos 3: starts 0 and 1 are seen, 1 is returned.
  size_t i = 0, last = 0;
  while (i < nPos && i < s.size()) {
    last = i;
    i += static_cast<size_t>(DlgCharLen(s, i));
  }
  return last;
}

size_t NextChar(const std::string& s, size_t nPos) {
  if (nPos >= s.size()) return s.size();
  return nPos + static_cast<size_t>(DlgCharLen(s, nPos));
}

// A position moved back onto a character boundary.
size_t Boundary(const std::string& s, size_t nPos) {
  // E.g. "a" then a double-byte character, nPos 2 (inside it): i 0 gives n 1, then i 1 gives n 3 >
  // 2, so 1 is returned.
  nPos = std::min(nPos, s.size());
  size_t i = 0;
  while (i < nPos) {
    size_t n = i + static_cast<size_t>(DlgCharLen(s, i));
    if (n > nPos) return i;
    i = n;
  }
  return i;
}

void EditReplaceSel(DLGWND& ed, const std::string& strNew) {
  size_t a, b;
  DlgEditSel(ed, a, b);
  // Collapses anchor and caret after the inserted text; sends no notification, callers do.
  ed.strText.replace(a, b - a, strNew);
  ed.nAnchor = ed.nCaret = a + strNew.size();
}

void EditKey(DLGWND& ed, int nVK) {
  bool bShift = HostKeyDown(VK_SHIFT);
  size_t a, b;
  DlgEditSel(ed, a, b);
  bool bChanged = false;
  switch (nVK) {
    case VK_LEFT:
      // With a selection and no Shift, Left and Right collapse to the selection's start or end
      // instead of moving.
      ed.nCaret = (a != b && !bShift) ? a : PrevChar(ed.strText, ed.nCaret);
      break;
    case VK_RIGHT:
      ed.nCaret = (a != b && !bShift) ? b : NextChar(ed.strText, ed.nCaret);
      break;
    case VK_HOME:
      ed.nCaret = 0;
      break;
    case VK_END:
      ed.nCaret = ed.strText.size();
      break;
    case VK_BACK:
      if (a == b) {
        if (a == 0) return;
        // Backspace with no selection removes a preceding CR LF as one unit, otherwise one
        // character; at position 0 it changes nothing and sends nothing.
        a = (a >= 2 && ed.strText.compare(a - 2, 2, "\r\n") == 0) ? a - 2 : PrevChar(ed.strText, a);
      }
      ed.strText.erase(a, b - a);
      ed.nAnchor = ed.nCaret = a;
      bChanged = true;
      break;
    case VK_DELETE:
      if (a == b) {
        if (b >= ed.strText.size()) return;
        // Near the end compare reads fewer than 2 bytes and simply fails to match, so one
        // character is removed.
        b = ed.strText.compare(b, 2, "\r\n") == 0 ? b + 2 : NextChar(ed.strText, b);
      }
      ed.strText.erase(a, b - a);
      ed.nAnchor = ed.nCaret = a;
      bChanged = true;
      break;
    default:
      return;
  }
  // Moves without Shift collapse the selection onto the caret; with Shift the anchor stays,
  // extending the selection.
  if (!bChanged && !bShift && nVK != VK_BACK && nVK != VK_DELETE) ed.nAnchor = ed.nCaret;
  if (bChanged) DlgNotify(ed, EN_UPDATE);
}

// Byte position in an edit's text nearest to x pixels from its text origin.
size_t EditHit(const DLGWND& ed, int x) {
  size_t i = 0;
  int w = 0;
  while (i < ed.strText.size()) {
    size_t n = NextChar(ed.strText, i);
    int cw = DlgTextWidth(std::string_view(ed.strText).substr(i, n - i));
    // Stops before a character when x falls in its left half. E.g. characters 6 pixels wide, x 8:
    // the first is passed (8 >= 3), the second stops (8 < 9), giving position 1.
    if (x < w + cw / 2) break;
    w += cw;
    i = n;
  }
  return i;
}

void Click(DLGWND& c) {
  // A check value other than 0 (BM_SETCHECK can store 2) toggles to 0.
  if (c.nKind == DIK_CHECK) c.nCheck = c.nCheck ? 0 : 1;
  if (c.nKind == DIK_RADIO) {
    // The radio buttons of one group: from the last WS_GROUP item at or before this one up to the next.
    DLGWND* d = DlgFind(c.hParent);
    if (d) {
      auto it = std::find(d->vecChild.begin(), d->vecChild.end(), c.hWnd);
      auto first = it;
      // Steps back until a WS_GROUP item or the dialog's first child.
      while (first != d->vecChild.begin()) {
        DLGWND* p = DlgFind(*first);
        if (p && (p->dwStyle & WS_GROUP)) break;
        --first;
      }
      for (auto j = first; j != d->vecChild.end(); ++j) {
        DLGWND* p = DlgFind(*j);
        if (!p) continue;
        // Only radio buttons in the group change; other kinds inside it are left as they are.
        if (j != first && (p->dwStyle & WS_GROUP)) break;
        if (p->nKind == DIK_RADIO) p->nCheck = (p == &c) ? 1 : 0;
      }
    }
  }
  // Every click sends BN_CLICKED, plain buttons included.
  DlgNotify(c, BN_CLICKED);
}

// Lines fitting in the height less 4 border pixels, at least 1. E.g. height 60: 56 / 14 = 4.
int ListRows(const DLGWND& l) { return std::max(1, static_cast<int>((l.rc.bottom - l.rc.top - 4) / DLG_LINE_HEIGHT)); }

void ListSelect(DLGWND& l, int n, bool bNotify) {
  int nCount = static_cast<int>(l.vecLine.size());
  if (nCount == 0) return;
  n = std::clamp(n, 0, nCount - 1);
  bool bChanged = n != l.nCurSel;
  l.nCurSel = n;
  int nRows = ListRows(l);
  // Scrolls only as far as needed to keep the selection visible.
  if (n < l.nTop) l.nTop = n;
  if (n >= l.nTop + nRows) l.nTop = n - nRows + 1;
  if (bChanged && bNotify) DlgNotify(l, LBN_SELCHANGE);
}

void ScrollSend(DLGWND& s, int nCode) {
  DLGWND* d = DlgFind(s.hParent);
  if (!d || !d->pProc) return;
  UINT uMsg = (s.dwStyle & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
  // wParam carries the code and the current nPos; the dialog procedure chooses and sets any new
  // position.
  SendMessage(d->hWnd, uMsg, MAKEWPARAM(static_cast<unsigned>(nCode), static_cast<unsigned>(s.si.nPos)),
              reinterpret_cast<LPARAM>(s.hWnd));
}

void ScrollClick(DLGWND& s, int x, int y) {
  bool bVert = (s.dwStyle & SBS_VERT) != 0;
  int nLen = bVert ? s.rc.bottom - s.rc.top : s.rc.right - s.rc.left;
  int p = bVert ? y : x;
  // Each end has a 16-pixel arrow area; a click there is one line.
  if (p < SCROLL_ARROW) return ScrollSend(s, SB_LINEUP);
  if (p >= nLen - SCROLL_ARROW) return ScrollSend(s, SB_LINEDOWN);
  int nRange = std::max(1, s.si.nMax - s.si.nMin + 1);
  int nTrack = nLen - 2 * SCROLL_ARROW;
  // Thumb position proportional to nPos in the track. E.g. length 100 (track 68), range 0..9, nPos
  // 5: 68 * 5 / 10 + 16 = 50; a click at 40 is SB_PAGEUP.
  int nThumb = nTrack * (s.si.nPos - s.si.nMin) / nRange + SCROLL_ARROW;
  ScrollSend(s, p < nThumb ? SB_PAGEUP : SB_PAGEDOWN);
}

}  // namespace

void DlgEditSel(const DLGWND& ed, size_t& nStart, size_t& nEnd) {
  // Both ends are clamped to the text length, so offsets left past a shortened text stay valid.
  nStart = std::min({ed.nAnchor, ed.nCaret, ed.strText.size()});
  nEnd = std::min(std::max(ed.nAnchor, ed.nCaret), ed.strText.size());
}

void DlgNotify(const DLGWND& ctrl, UINT uCode) {
  HWND hDlg = ctrl.hParent;
  // No notification once the parent dialog's record is gone.
  if (!DlgFind(hDlg)) return;
  SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(ctrl.nID), uCode), reinterpret_cast<LPARAM>(ctrl.hWnd));
}

LRESULT CALLBACK_ControlProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  DLGWND* p = DlgFind(hWnd);
  if (!p) return 0;
  DLGWND& c = *p;
  switch (uMsg) {
    case BM_GETCHECK:
      return c.nCheck;
    case BM_SETCHECK:
      c.nCheck = static_cast<int>(wParam);
      return 0;
    case EM_GETSEL: {
      size_t a, b;
      DlgEditSel(c, a, b);
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(a);
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(b);
      // The result packs start and end at 16 bits each, capped at 0xFFFF; the full values go
      // through the wParam and lParam pointers.
      return static_cast<LRESULT>(std::min<size_t>(a, 0xFFFF) | (std::min<size_t>(b, 0xFFFF) << 16));
    }
    case EM_SETSEL: {
      // Sign-extended from 32 bits so that -1 reads as negative.
      int64_t s = static_cast<int32_t>(wParam), e = static_cast<int32_t>(lParam);
      size_t n = c.strText.size();
      if (s < 0) {  // no selection; the caret stays
        c.nAnchor = c.nCaret;
        return 0;
      }
      // Both ends are clamped to the text and moved back onto a character boundary; an end of -1
      // selects to the end. Anchor takes the start and caret the end, so s > e gives a reversed
      // selection.
      size_t a = Boundary(c.strText, std::min<size_t>(static_cast<size_t>(s), n));
      size_t b = e < 0 ? n : Boundary(c.strText, std::min<size_t>(static_cast<size_t>(e), n));
      c.nAnchor = a;
      c.nCaret = b;
      return 0;
    }
    case WM_SETREDRAW:
      c.bRedraw = wParam != 0;
      return 0;
    case LB_RESETCONTENT:
      c.vecLine.clear();
      c.nCurSel = -1;
      c.nTop = 0;
      return 0;
    case LB_ADDSTRING:
      // A null string adds an empty line; the result is the new line's index.
      c.vecLine.emplace_back(reinterpret_cast<const char*>(lParam) ? reinterpret_cast<const char*>(lParam) : "");
      return static_cast<LRESULT>(c.vecLine.size() - 1);
    case LB_SETCURSEL:
      // An out-of-range index clears the selection and gives -1; a valid one selects and scrolls
      // without LBN_SELCHANGE.
      if (static_cast<int64_t>(wParam) < 0 || wParam >= c.vecLine.size()) {
        c.nCurSel = -1;
        return -1;
      }
      ListSelect(c, static_cast<int>(wParam), false);
      return c.nCurSel;
    case LB_GETCURSEL:
      return c.nCurSel;
    case LB_GETCOUNT:
      return static_cast<LRESULT>(c.vecLine.size());
    case DLGM_TEXT: {
      if (c.nKind != DIK_EDIT || !lParam) return 0;
      std::string strIn;
      // Control bytes below 0x20 and 0x7F are dropped; bytes 0x80 and up pass, keeping double-byte
      // characters whole.
      for (char ch : *reinterpret_cast<const std::string*>(lParam))
        if (static_cast<uint8_t>(ch) >= 0x20 && ch != 0x7F) strIn += ch;
      // Nothing typable left: the text stays and 0 is returned.
      if (strIn.empty()) return 0;
      EditReplaceSel(c, strIn);
      DlgNotify(c, EN_UPDATE);
      return 1;
    }
    case WM_KEYDOWN: {
      int nVK = static_cast<int>(wParam);
      if (c.nKind == DIK_EDIT) EditKey(c, nVK);
      if ((c.nKind == DIK_BUTTON || c.nKind == DIK_CHECK || c.nKind == DIK_RADIO) && nVK == VK_SPACE) Click(c);
      if (c.nKind == DIK_LIST) {
        int nRows = ListRows(c);
        if (nVK == VK_UP) ListSelect(c, c.nCurSel - 1, true);
        if (nVK == VK_DOWN) ListSelect(c, c.nCurSel + 1, true);
        if (nVK == VK_PRIOR) ListSelect(c, c.nCurSel - nRows, true);
        if (nVK == VK_NEXT) ListSelect(c, c.nCurSel + nRows, true);
        if (nVK == VK_HOME) ListSelect(c, 0, true);
        if (nVK == VK_END) ListSelect(c, static_cast<int>(c.vecLine.size()) - 1, true);
      }
      if (c.nKind == DIK_SCROLL) {
        if (nVK == VK_UP || nVK == VK_LEFT) ScrollSend(c, SB_LINEUP);
        if (nVK == VK_DOWN || nVK == VK_RIGHT) ScrollSend(c, SB_LINEDOWN);
      }
      return 0;
    }
    case WM_LBUTTONDOWN: {
      // Signed 16-bit coordinates in the control, negative when left or above it.
      int x = static_cast<int16_t>(LOWORD(static_cast<uint64_t>(lParam)));
      int y = static_cast<int16_t>(HIWORD(static_cast<uint64_t>(lParam)));
      if (c.nKind == DIK_BUTTON || c.nKind == DIK_CHECK || c.nKind == DIK_RADIO) c.bPressed = true;
      if (c.nKind == DIK_EDIT) {
        // The text starts 3 pixels in, shifted by the horizontal scroll.
        c.nAnchor = c.nCaret = EditHit(c, x - 3 + c.nScrollX);
      }
      if (c.nKind == DIK_SCROLL) ScrollClick(c, x, y);
      if (c.nKind == DIK_LIST) {
        int nWidth = c.rc.right - c.rc.left;
        // When lines outnumber rows, the rightmost 16 pixels page the view: the upper half up and
        // the lower half down by a page, within 0..count - rows, with the selection unchanged.
        if (static_cast<int>(c.vecLine.size()) > ListRows(c) && x >= nWidth - SCROLL_ARROW) {
          int nRows = ListRows(c);
          int nHalf = (c.rc.bottom - c.rc.top) / 2;
          int nMaxTop = static_cast<int>(c.vecLine.size()) - nRows;
          c.nTop = std::clamp(c.nTop + (y < nHalf ? -nRows : nRows), 0, std::max(0, nMaxTop));
          return 0;
        }
        // Lines start 2 pixels down; a click below the last line selects nothing.
        int n = c.nTop + (y - 2) / DLG_LINE_HEIGHT;
        if (y >= 2 && n < static_cast<int>(c.vecLine.size())) ListSelect(c, n, true);
      }
      return 0;
    }
    case WM_LBUTTONUP: {
      int x = static_cast<int16_t>(LOWORD(static_cast<uint64_t>(lParam)));
      int y = static_cast<int16_t>(HIWORD(static_cast<uint64_t>(lParam)));
      // A click counts only on release inside the control after a press on it.
      bool bInside = x >= 0 && y >= 0 && x < c.rc.right - c.rc.left && y < c.rc.bottom - c.rc.top;
      if (c.bPressed) {
        c.bPressed = false;
        if (bInside) Click(c);
      }
      return 0;
    }
    case WM_LBUTTONDBLCLK:
      // A double click notifies only when a line is selected.
      if (c.nKind == DIK_LIST && c.nCurSel >= 0) DlgNotify(c, LBN_DBLCLK);
      return 0;
    default:
      return 0;
  }
}
