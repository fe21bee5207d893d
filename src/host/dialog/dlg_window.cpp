// The toolkit's window table and the window functions over it.
#include <algorithm>
#include <exception>
#include <cstring>
#include <mutex>

#include "host/dialog/dlg_font.h"
#include "host/dialog/dlg_internal.h"
#include "host/text/cp932.h"

namespace {

// One table holds all the toolkit state. It holds every window by handle, owning its DLGWND, and
// the stack of running dialogs, whose back is the active window. It also holds the templates by
// resource id, the simulated cursor starting at mid-screen, the keyboard hooks in install order
// with the counter that makes their handles, and the composition text, kept as UTF-8.
struct TABLE {
  std::map<HWND, std::unique_ptr<DLGWND>> mapWnd;
  std::vector<HWND> vecStack;
  std::map<int, DLGTEMPLATEDATA> mapTemplate;
  POINT ptCursor{SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2};
  std::vector<std::pair<HHOOK, HOOKPROC>> vecHook;
  uintptr_t nNextHook = 1;
  std::string strComposition;
};

TABLE& T() {
  static TABLE* s_p = new TABLE;  // windows may still be asked about while the program ends
  return *s_p;
}

// The procedure of every dialog. It looks the window up on each call and forwards to the dialog
// procedure given at creation, answering 0 when the window is gone or has none.
LRESULT DialogWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  DLGWND* p = DlgFind(hWnd);
  if (!p || !p->pDlgProc) return 0;
  return p->pDlgProc(hWnd, uMsg, wParam, lParam);
}

// SB_CTL means the bar of a scroll-bar control itself, while SB_HORZ and SB_VERT mean any window's
// own bars. An unknown window or bar value gives null, which the callers turn into 0 or FALSE.
SCROLLINFO* BarOf(DLGWND* p, int nBar) {
  if (!p) return nullptr;
  if (nBar == SB_CTL) return p->nKind == DIK_SCROLL ? &p->si : nullptr;
  if (nBar == SB_HORZ) return &p->siHorz;
  if (nBar == SB_VERT) return &p->siVert;
  return nullptr;
}

// Keeps a full page inside the range, so the highest position is nMax - (nPage - 1). With range
// 0..99 and page 10, a requested 95 becomes 90. A page larger than the range pins the position to
// nMin, and a page of 0 leaves nMax as the limit.
void ClampPos(SCROLLINFO& si) {
  int nMax = si.nMax - (si.nPage > 0 ? static_cast<int>(si.nPage) - 1 : 0);
  if (nMax < si.nMin) nMax = si.nMin;
  si.nPos = std::clamp(si.nPos, si.nMin, nMax);
}

// Where the client area of each top window lies on the screen, kept apart from the table for
// readers on other threads (the DirectDraw primary presents from the game thread).
std::mutex s_mtxOrigin;
// Allocated once and never freed, like the table. Every access in this file holds s_mtxOrigin.
std::map<HWND, POINT>& Origins() {
  static auto* s_p = new std::map<HWND, POINT>;
  return *s_p;
}

// Has to run after each change to a top window's rc or style. Dialogs and controls are not
// published.
void PublishClientOrigin(const DLGWND& d) {
  if (!d.bTop) return;
  const RECT r = DlgClientOnScreen(d);
  std::lock_guard lock(s_mtxOrigin);
  Origins()[d.hWnd] = POINT{r.left, r.top};
}

}  // namespace

// Give the rest of the toolkit direct references into the table.
std::string& DlgComposition() { return T().strComposition; }
std::vector<HWND>& DlgStack() { return T().vecStack; }

// An unknown or null handle gives null. The pointer stays valid until that handle is erased, since
// the map owns each DLGWND through a unique_ptr.
DLGWND* DlgFind(HWND hWnd) {
  auto it = T().mapWnd.find(hWnd);
  return it == T().mapWnd.end() ? nullptr : it->second.get();
}

// Searches only the dialog's direct children in creation order, so the first control with a
// repeated id wins. Handles no longer in the table are skipped.
DLGWND* DlgFindControl(HWND hDlg, int nID) {
  DLGWND* d = DlgFind(hDlg);
  if (!d) return nullptr;
  for (HWND h : d->vecChild) {
    DLGWND* c = DlgFind(h);
    if (c && c->nID == nID) return c;
  }
  return nullptr;
}

// With a caption and a dialog frame, left and right are 3, top is 20 + 3 = 23 and bottom is 3. A
// thick frame takes precedence over a dialog frame.
RECT DlgFrameOf(DWORD dwStyle) {
  RECT f{0, 0, 0, 0};
  if ((dwStyle & WS_CAPTION) == WS_CAPTION) f.top += GetSystemMetrics(SM_CYCAPTION);
  if (dwStyle & WS_THICKFRAME) {
    f.left = f.right = GetSystemMetrics(SM_CXFRAME);
    f.top += GetSystemMetrics(SM_CYFRAME);
    f.bottom = GetSystemMetrics(SM_CYFRAME);
  } else if (dwStyle & WS_DLGFRAME) {
    f.left = f.right = GetSystemMetrics(SM_CXDLGFRAME);
    f.top += GetSystemMetrics(SM_CYDLGFRAME);
    f.bottom = GetSystemMetrics(SM_CYDLGFRAME);
  }
  return f;
}

// A window at (100,50,400,300) with those frames has its client area at (103,73,397,297).
RECT DlgClientOnScreen(const DLGWND& d) {
  RECT f = DlgFrameOf(d.dwStyle);
  return {d.rc.left + f.left, d.rc.top + f.top, d.rc.right - f.right, d.rc.bottom - f.bottom};
}

// A control's rc is relative to its parent's client area. Without a known parent the offset is
// zero, so rc is returned unchanged.
RECT DlgControlOnScreen(const DLGWND& c) {
  DLGWND* d = DlgFind(c.hParent);
  RECT o = d ? DlgClientOnScreen(*d) : RECT{0, 0, 0, 0};
  return {o.left + c.rc.left, o.top + c.rc.top, o.left + c.rc.right, o.top + c.rc.bottom};
}

// ---------------------------------------------------------------- templates

void HostRegisterDialogTemplate(const DLGTEMPLATEDATA& tmpl) { T().mapTemplate[tmpl.nResID] = tmpl; }

// Registering the same id again overwrites the stored template in place, behind any pointer handed
// out earlier.
const DLGTEMPLATEDATA* HostFindDialogTemplate(int nResID) {
  auto it = T().mapTemplate.find(nResID);
  return it == T().mapTemplate.end() ? nullptr : &it->second;
}

// Makes a child of a known dialog, or returns null. Every control gets CALLBACK_ControlProc,
// WS_CHILD and WS_VISIBLE, and its caret and anchor start at 0. rc is in pixels relative to the
// dialog's client area.
HWND DlgCreateControl(HWND hDlg, int nKind, int nID, const std::string& strText, const RECT& rc, DWORD dwStyle) {
  DLGWND* d = DlgFind(hDlg);
  if (!d) return nullptr;
  auto c = std::make_unique<DLGWND>();
  c->hWnd = HostCreateWindowHandle(CALLBACK_ControlProc);
  c->pProc = CALLBACK_ControlProc;
  c->hParent = hDlg;
  c->nKind = nKind;
  c->nID = nID;
  c->strText = strText;
  c->rc = rc;
  c->dwStyle = dwStyle | WS_CHILD | WS_VISIBLE;
  c->nAnchor = c->nCaret = 0;
  HWND h = c->hWnd;
  d->vecChild.push_back(h);
  T().mapWnd[h] = std::move(c);
  return h;
}

// The dialog starts hidden, with WS_VISIBLE removed, and is not put on the dialog stack here.
// DS_MODALFRAME adds WS_DLGFRAME, so the window gets a 3-pixel frame.
HWND DlgCreateFromTemplate(const DLGTEMPLATEDATA& tmpl, HWND hParent, DLGPROC pProc) {
  auto d = std::make_unique<DLGWND>();
  d->hWnd = HostCreateWindowHandle(DialogWndProc);
  d->pProc = DialogWndProc;
  d->pDlgProc = pProc;
  d->bDialog = true;
  d->hParent = hParent;
  d->nID = tmpl.nResID;
  d->strText = tmpl.strCaption;
  d->dwStyle = tmpl.dwStyle & ~WS_VISIBLE;
  if (d->dwStyle & DS_MODALFRAME) d->dwStyle |= WS_DLGFRAME;
  RECT f = DlgFrameOf(d->dwStyle);
  // The browser's 300 by 184 units become 525 = (2100 + 2) / 4 by 276 = (552 + 1) / 2 pixels.
  // Adding frames of 3 + 3 and 23 + 3 gives a 531 by 302 window, centered on the screen.
  int cx = DluToPxX(tmpl.cx) + f.left + f.right, cy = DluToPxY(tmpl.cy) + f.top + f.bottom;
  int x = (SCREEN_WIDTH - cx) / 2, y = (SCREEN_HEIGHT - cy) / 2;
  d->rc = {x, y, x + cx, y + cy};
  HWND h = d->hWnd;
  // The dialog must be in the table before its controls, because DlgCreateControl looks it up by
  // handle.
  T().mapWnd[h] = std::move(d);
  for (const DLGITEMDATA& item : tmpl.vecItem) {
    // Corners are converted rather than sizes, so shared edges round alike. An item at x 7 with
    // width 286 spans pixels 12 to 513.
    RECT rc{DluToPxX(item.x), DluToPxY(item.y), DluToPxX(item.x + item.cx), DluToPxY(item.y + item.cy)};
    DlgCreateControl(h, item.nKind, item.nID, item.strText, rc, item.dwStyle);
  }
  return h;
}

// Leaves the stack first, then destroys the children before the dialog. The child list is copied
// because the final erase removes the dialog that owns it. Each handle is erased from the table
// whether its DestroyWindow returns or throws.
void DlgDestroy(HWND hDlg) {
  DLGWND* d = DlgFind(hDlg);
  if (!d) return;
  std::vector<HWND> vecChild = d->vecChild;
  auto& st = T().vecStack;
  st.erase(std::remove(st.begin(), st.end(), hDlg), st.end());
  // Every window goes, even when a procedure fails on its WM_DESTROY; the first failure goes on.
  std::exception_ptr pFailure;
  auto destroy = [&](HWND h) {
    try {
      DestroyWindow(h);
    } catch (...) {
      if (!pFailure) pFailure = std::current_exception();
    }
    T().mapWnd.erase(h);
  };
  for (HWND h : vecChild) destroy(h);
  destroy(hDlg);
  if (pFailure) std::rethrow_exception(pFailure);
}

// ---------------------------------------------------------------- items and texts

HWND CreateScrollBarWindow(HWND hDlg, int nID, BOOL bVertical) {
  // Only dialogs take scroll bars. The bar starts with an empty rectangle until it is moved.
  DLGWND* d = DlgFind(hDlg);
  if (!d || !d->bDialog) return nullptr;
  return DlgCreateControl(hDlg, DIK_SCROLL, nID, "", RECT{0, 0, 0, 0}, bVertical ? SBS_VERT : 0);
}

HWND GetDlgItem(HWND hDlg, int nID) {
  DLGWND* c = DlgFindControl(hDlg, nID);
  return c ? c->hWnd : nullptr;
}

// Dialogs answer 0, even though their nID holds the resource id.
int GetDlgCtrlID(HWND hWnd) {
  DLGWND* p = DlgFind(hWnd);
  return p && !p->bDialog ? p->nID : 0;
}

HWND GetParent(HWND hWnd) {
  DLGWND* p = DlgFind(hWnd);
  return p ? p->hParent : nullptr;
}

// A null text sets an empty one.
BOOL SetWindowTextA(HWND hWnd, const char* szText) {
  DLGWND* p = DlgFind(hWnd);
  if (!p) return FALSE;
  p->strText = szText ? szText : "";
  if (p->nKind == DIK_EDIT) {
    // A new text puts the caret at the start and tells the dialog, as typing does.
    p->nAnchor = p->nCaret = 0;
    p->nScrollX = 0;
    DlgNotify(*p, EN_UPDATE);
  }
  return TRUE;
}

// Copies whole characters, as measured by DlgCharLen, and stops before one that would pass nMax -
// 1 bytes. For nMax 4 and "ab" followed by a two-byte character, it copies "ab" and returns 2. A
// valid buffer always ends with a NUL, even for an unknown window.
int GetWindowTextA(HWND hWnd, char* szOut, int nMax) {
  DLGWND* p = DlgFind(hWnd);
  if (!szOut || nMax <= 0) return 0;
  szOut[0] = '\0';
  if (!p) return 0;
  const std::string& s = p->strText;
  size_t n = 0;
  while (n < s.size()) {
    size_t l = static_cast<size_t>(DlgCharLen(s, n));
    if (n + l > static_cast<size_t>(nMax - 1)) break;
    n += l;
  }
  std::memcpy(szOut, s.data(), n);
  szOut[n] = '\0';
  return static_cast<int>(n);
}

// A byte count, which can exceed what a short GetWindowTextA buffer receives.
int GetWindowTextLengthA(HWND hWnd) {
  DLGWND* p = DlgFind(hWnd);
  return p ? static_cast<int>(p->strText.size()) : 0;
}

// An unknown id reaches SetWindowTextA as a null handle and gives FALSE.
BOOL SetDlgItemTextA(HWND hDlg, int nID, const char* szText) { return SetWindowTextA(GetDlgItem(hDlg, nID), szText); }

UINT GetDlgItemTextA(HWND hDlg, int nID, char* szOut, int nMax) {
  return static_cast<UINT>(GetWindowTextA(GetDlgItem(hDlg, nID), szOut, nMax));
}

// ---------------------------------------------------------------- geometry

void HostRegisterTopWindow(HWND hWnd, const RECT& rcWindow, DWORD dwStyle) {
  // Creates the entry or updates an existing one, keeping its procedure and properties, then
  // republishes the client origin.
  auto& slot = T().mapWnd[hWnd];
  if (!slot) slot = std::make_unique<DLGWND>();
  slot->hWnd = hWnd;
  slot->bTop = true;
  slot->rc = rcWindow;
  slot->dwStyle = dwStyle;
  PublishClientOrigin(*slot);
}

// Only top windows are forgotten here, so a dialog handle is ignored.
void HostForgetTopWindow(HWND hWnd) {
  DLGWND* p = DlgFind(hWnd);
  if (!p || !p->bTop) return;
  T().mapWnd.erase(hWnd);
  std::lock_guard lock(s_mtxOrigin);
  Origins().erase(hWnd);
}

// Reads only the locked origin map, never the table, so other threads can call it.
BOOL HostClientOriginOnScreen(HWND hWnd, POINT* pPoint) {
  std::lock_guard lock(s_mtxOrigin);
  auto it = Origins().find(hWnd);
  if (it == Origins().end() || !pPoint) return FALSE;
  *pPoint = it->second;
  return TRUE;
}

// Dialogs and top windows keep rc in screen coordinates, while controls keep theirs relative to
// the parent.
BOOL GetWindowRect(HWND hWnd, RECT* pRect) {
  DLGWND* p = DlgFind(hWnd);
  if (!p || !pRect) return FALSE;
  *pRect = (p->bDialog || p->bTop) ? p->rc : DlgControlOnScreen(*p);
  return TRUE;
}

// For dialogs and top windows this is the size inside the frame. For a control it is the whole
// rectangle.
BOOL GetClientRect(HWND hWnd, RECT* pRect) {
  DLGWND* p = DlgFind(hWnd);
  if (!p || !pRect) return FALSE;
  RECT r = (p->bDialog || p->bTop) ? DlgClientOnScreen(*p) : p->rc;
  *pRect = {0, 0, r.right - r.left, r.bottom - r.top};
  return TRUE;
}

BOOL ClientToScreen(HWND hWnd, POINT* pPoint) {
  DLGWND* p = DlgFind(hWnd);
  if (!p || !pPoint) return FALSE;
  RECT r = (p->bDialog || p->bTop) ? DlgClientOnScreen(*p) : DlgControlOnScreen(*p);
  pPoint->x += r.left;
  pPoint->y += r.top;
  return TRUE;
}

BOOL ScreenToClient(HWND hWnd, POINT* pPoint) {
  DLGWND* p = DlgFind(hWnd);
  if (!p || !pPoint) return FALSE;
  RECT r = (p->bDialog || p->bTop) ? DlgClientOnScreen(*p) : DlgControlOnScreen(*p);
  pPoint->x -= r.left;
  pPoint->y -= r.top;
  return TRUE;
}

// The insert-after handle is ignored. rc is written as given, so x and y are screen coordinates
// for a dialog and parent-client coordinates for a control. Negative sizes become 0. With
// SWP_NOSIZE, rc (10,10,110,60) moved to (30,40) becomes (30,40,130,90).
BOOL SetWindowPos(HWND hWnd, HWND, int x, int y, int cx, int cy, UINT uFlags) {
  DLGWND* p = DlgFind(hWnd);
  if (!p) return FALSE;
  RECT& r = p->rc;
  if (uFlags & SWP_NOMOVE) {
    x = r.left;
    y = r.top;
  }
  if (uFlags & SWP_NOSIZE) {
    cx = r.right - r.left;
    cy = r.bottom - r.top;
  }
  r = {x, y, x + std::max(cx, 0), y + std::max(cy, 0)};
  PublishClientOrigin(*p);
  // A dialog and a top window learn where they now are (the main window keeps its client
  // rectangle on the screen by it); a top window's procedure is the one its queue knows.
  // Looked up again each time: a procedure may have closed the window.
  auto Tell = [hWnd](UINT uMsg) {
    DLGWND* q = DlgFind(hWnd);
    if (q && q->bDialog && q->pProc)
      q->pProc(hWnd, uMsg, 0, 0);
    else if (q && q->bTop)
      SendMessage(hWnd, uMsg, 0, 0);
  };
  // WM_MOVE is sent before WM_SIZE. Controls get neither message.
  if (!(uFlags & SWP_NOMOVE)) Tell(WM_MOVE);
  if (!(uFlags & SWP_NOSIZE)) Tell(WM_SIZE);
  return TRUE;
}

// The repaint flag is ignored, and both move and size always apply, so both messages are sent.
BOOL MoveWindow(HWND hWnd, int x, int y, int cx, int cy, BOOL) { return SetWindowPos(hWnd, nullptr, x, y, cx, cy, 0); }

// Fixed metrics, with every other index answered as 0.
int GetSystemMetrics(int nIndex) {
  switch (nIndex) {
    case SM_CXSCREEN: return SCREEN_WIDTH;
    case SM_CYSCREEN: return SCREEN_HEIGHT;
    case SM_CXVSCROLL: return 16;
    case SM_CYHSCROLL: return 16;
    case SM_CYCAPTION: return 20;
    case SM_CXDLGFRAME: return 3;
    case SM_CYDLGFRAME: return 3;
    case SM_CYMENU: return 20;
    case SM_CXFRAME: return 4;
    case SM_CYFRAME: return 4;
    default: return 0;
  }
}

// The work area is always the whole screen.
BOOL SystemParametersInfoA(UINT uAction, UINT, void* pvParam, UINT) {
  if (uAction != SPI_GETWORKAREA || !pvParam) return FALSE;
  *static_cast<RECT*>(pvParam) = {0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
  return TRUE;
}

// ---------------------------------------------------------------- state

LONG GetWindowLongA(HWND hWnd, int nIndex) {
  // Only GWL_STYLE has a value; other indices read 0.
  DLGWND* p = DlgFind(hWnd);
  if (!p) return 0;
  if (nIndex == GWL_STYLE) return static_cast<LONG>(p->dwStyle);
  return 0;
}

// Other indices change nothing and return 0.
LONG SetWindowLongA(HWND hWnd, int nIndex, LONG nValue) {
  DLGWND* p = DlgFind(hWnd);
  if (!p || nIndex != GWL_STYLE) return 0;
  LONG old = static_cast<LONG>(p->dwStyle);
  p->dwStyle = static_cast<DWORD>(nValue);
  PublishClientOrigin(*p);  // the frame, and with it the client area, follows the style
  return old;
}

HINSTANCE HostInstanceOf(HWND) { return nullptr; }

WNDPROC GetWindowProcedure(HWND hWnd) {
  DLGWND* p = DlgFind(hWnd);
  return p ? p->pProc : nullptr;
}

// The new procedure goes both into the table and to the host's handle. The old one is returned for
// chaining through CallWindowProc.
WNDPROC SetWindowProcedure(HWND hWnd, WNDPROC pProc) {
  DLGWND* p = DlgFind(hWnd);
  if (!p) return nullptr;
  WNDPROC old = p->pProc;
  p->pProc = pProc;
  HostSetWindowProc(hWnd, pProc);
  return old;
}

LRESULT CallWindowProc(WNDPROC pProc, HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return pProc ? pProc(hWnd, uMsg, wParam, lParam) : 0;
}

// One value per name, so setting a name again replaces its value.
BOOL SetPropA(HWND hWnd, const char* szName, void* pData) {
  DLGWND* p = DlgFind(hWnd);
  if (!p || !szName) return FALSE;
  p->mapProp[szName] = pData;
  return TRUE;
}

void* GetPropA(HWND hWnd, const char* szName) {
  DLGWND* p = DlgFind(hWnd);
  if (!p || !szName) return nullptr;
  auto it = p->mapProp.find(szName);
  return it == p->mapProp.end() ? nullptr : it->second;
}

void* RemovePropA(HWND hWnd, const char* szName) {
  DLGWND* p = DlgFind(hWnd);
  if (!p || !szName) return nullptr;
  auto it = p->mapProp.find(szName);
  if (it == p->mapProp.end()) return nullptr;
  void* v = it->second;
  p->mapProp.erase(it);
  return v;
}

// The active window is the top of the dialog stack, or null when no dialog runs, even if top
// windows exist.
HWND GetActiveWindow() { return T().vecStack.empty() ? nullptr : T().vecStack.back(); }

HWND GetFocus() {
  DLGWND* d = DlgFind(GetActiveWindow());
  return d ? d->hFocus : nullptr;
}

// Focus is kept per dialog in hFocus, and focusing the dialog itself clears it. The previous
// control is notified after hFocus changes: an edit gets EN_KILLFOCUS and a list gets code 5. The
// new control gets nothing, and an unchanged focus returns at once.
HWND SetFocus(HWND hWnd) {
  DLGWND* c = DlgFind(hWnd);
  if (!c) return nullptr;
  DLGWND* d = c->bDialog ? c : DlgFind(c->hParent);
  if (!d) return nullptr;
  HWND hOld = d->hFocus;
  if (hOld == hWnd) return hOld;
  d->hFocus = c->bDialog ? nullptr : hWnd;
  if (DLGWND* o = DlgFind(hOld)) {
    if (o->nKind == DIK_EDIT) DlgNotify(*o, EN_KILLFOCUS);
    if (o->nKind == DIK_LIST) DlgNotify(*o, 5);
  }
  return hOld;
}

// Returns whether the window was disabled before. Disabling the focused control clears the
// dialog's focus without a notification.
BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
  DLGWND* p = DlgFind(hWnd);
  if (!p) return FALSE;
  BOOL bWasDisabled = (p->dwStyle & WS_DISABLED) ? TRUE : FALSE;
  if (bEnable)
    p->dwStyle &= ~WS_DISABLED;
  else
    p->dwStyle |= WS_DISABLED;
  if (!bEnable && !p->bDialog) {
    DLGWND* d = DlgFind(p->hParent);
    if (d && d->hFocus == hWnd) d->hFocus = nullptr;
  }
  return bWasDisabled;
}

BOOL IsWindowEnabled(HWND hWnd) {
  DLGWND* p = DlgFind(hWnd);
  return p && !(p->dwStyle & WS_DISABLED) ? TRUE : FALSE;
}

// Every command but SW_HIDE shows the window. Returns the previous visibility.
BOOL ShowWindow(HWND hWnd, int nCmd) {
  DLGWND* p = DlgFind(hWnd);
  if (!p) return FALSE;
  BOOL bWas = (p->dwStyle & WS_VISIBLE) ? TRUE : FALSE;
  if (nCmd == SW_HIDE)
    p->dwStyle &= ~WS_VISIBLE;
  else
    p->dwStyle |= WS_VISIBLE;
  return bWas;
}

BOOL IsWindowVisible(HWND hWnd) {
  DLGWND* p = DlgFind(hWnd);
  return p && (p->dwStyle & WS_VISIBLE) ? TRUE : FALSE;
}

BOOL GetCursorPos(POINT* pPoint) {
  if (!pPoint) return FALSE;
  *pPoint = T().ptCursor;
  return TRUE;
}

// Clamped to the screen, so (-5, 9999) becomes (0, SCREEN_HEIGHT - 1).
BOOL SetCursorPos(int x, int y) {
  T().ptCursor = {std::clamp(x, 0, SCREEN_WIDTH - 1), std::clamp(y, 0, SCREEN_HEIGHT - 1)};
  return TRUE;
}

// Applies only the masked fields, clamps, moves the track position along and returns the new
// position. With range 0..99 and page 10, setting 200 returns 90.
int SetScrollInfo(HWND hWnd, int nBar, const SCROLLINFO* pInfo, BOOL) {
  SCROLLINFO* si = BarOf(DlgFind(hWnd), nBar);
  if (!si || !pInfo) return 0;
  if (pInfo->fMask & SIF_RANGE) {
    si->nMin = pInfo->nMin;
    si->nMax = pInfo->nMax;
  }
  if (pInfo->fMask & SIF_PAGE) si->nPage = pInfo->nPage;
  if (pInfo->fMask & SIF_POS) si->nPos = pInfo->nPos;
  ClampPos(*si);
  si->nTrackPos = si->nPos;
  return si->nPos;
}

// Copies every field whatever mask is asked, keeping the caller's fMask and cbSize.
BOOL GetScrollInfo(HWND hWnd, int nBar, SCROLLINFO* pInfo) {
  SCROLLINFO* si = BarOf(DlgFind(hWnd), nBar);
  if (!si || !pInfo) return FALSE;
  UINT fMask = pInfo->fMask;
  UINT cb = pInfo->cbSize;
  *pInfo = *si;
  pInfo->fMask = fMask;
  pInfo->cbSize = cb;
  return TRUE;
}

// ---------------------------------------------------------------- keyboard hook and input method

HHOOK SetWindowsHookExA(int idHook, HOOKPROC pProc, HINSTANCE, DWORD) {
  // Only keyboard hooks are kept. Handles count up from 1 and are never reused, so null is never
  // issued.
  if (idHook != WH_KEYBOARD || !pProc) return nullptr;
  HHOOK h = reinterpret_cast<HHOOK>(T().nNextHook++);
  T().vecHook.emplace_back(h, pProc);
  return h;
}

// Searching from the newest end matches the order hooks run in. An unknown hook, or the oldest
// one, gets 0.
LRESULT CallNextHookEx(HHOOK hHook, int nCode, WPARAM wParam, LPARAM lParam) {
  auto& v = T().vecHook;
  // Hooks run newest first; the next one is the one installed before hHook.
  for (size_t i = v.size(); i-- > 0;) {
    if (v[i].first == hHook) return i > 0 ? v[i - 1].second(nCode, wParam, lParam) : 0;
  }
  return 0;
}

BOOL UnhookWindowsHookEx(HHOOK hHook) {
  auto& v = T().vecHook;
  auto it = std::find_if(v.begin(), v.end(), [&](const auto& e) { return e.first == hHook; });
  if (it == v.end()) return FALSE;
  v.erase(it);
  return TRUE;
}

// Calls only the newest hook, which passes the call on through CallNextHookEx. With no hooks
// installed the result is 0.
LRESULT DlgCallHooks(int nCode, WPARAM wParam, LPARAM lParam) {
  auto& v = T().vecHook;
  return v.empty() ? 0 : v.back().second(nCode, wParam, lParam);
}

// Any known window gets the same non-null token, and all share one composition.
HIMC ImmGetContext(HWND hWnd) { return DlgFind(hWnd) ? reinterpret_cast<HIMC>(1) : nullptr; }

// Only GCS_COMPSTR is answered. It returns the full byte length but copies at most dwBufLen bytes,
// without a NUL.
LONG ImmGetCompositionStringA(HIMC hIMC, DWORD dwIndex, void* pBuf, DWORD dwBufLen) {
  if (!hIMC || dwIndex != GCS_COMPSTR) return 0;
  std::string s = Utf8ToCp932(T().strComposition);
  if (pBuf && dwBufLen > 0) std::memcpy(pBuf, s.data(), std::min<size_t>(s.size(), dwBufLen));
  return static_cast<LONG>(s.size());
}

BOOL ImmReleaseContext(HWND, HIMC hIMC) { return hIMC ? TRUE : FALSE; }
