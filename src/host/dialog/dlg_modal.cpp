// Running a dialog modally: building it from its template, the input it takes (from SDL or from
// the script), the keyboard route with the hook and the dialog keys, and drawing the picture.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>

#include "host/dialog/dlg_input.h"
#include "host/dialog/dlg_internal.h"
#include "host/dialog/dlg_screen.h"
#include "host/input/key_state.h"
#include "host/input/sdl_input.h"
#include "host/input/vk_codes.h"
#include "host/text/cp932.h"

namespace {

// State shared by every modal run and kept across nested dialogs: the input queue that scripts
// fill and RunModal drains before asking SDL, the composed picture, the frozen background, the
// nesting depth, the screen, the headless override, the gate callbacks and the control holding the
// left button.
struct MODAL {
  std::deque<DLGINPUT> queInput;
  DLGCANVAS picture;
  std::vector<uint32_t> vecFrozen;  // background of the outermost dialog
  // True only when GrabFrame succeeded for the outermost dialog; Compose also requires vecFrozen
  // to be exactly full screen before using it.
  bool bFrozen = false;
  // Goes from 0 to 1 in DialogBoxParamA, which then calls pEnter and grabs the frame; back to 0 in
  // LeaveModal, which calls pLeave.
  int nDepth = 0;
  cDialogScreen* pScreen = nullptr;
  // Below zero means HostDialogHeadless asks SDL; 0 or above forces the answer.
  int nForceHeadless = -1;
  void (*pEnter)() = nullptr;
  void (*pLeave)() = nullptr;
  // The control that took the last left-button press; the matching release goes to it even when
  // the pointer has left it, and it is cleared then.
  HWND hCapture = nullptr;
};

MODAL& M() {
  // Made once and never deleted, so the state stays usable however the order of static destruction
  // at exit falls.
  static MODAL* s_p = new MODAL;
  return *s_p;
}

constexpr LPARAM MakeLParam(int x, int y) {
  // Packs x in the low 16 bits and y in the high 16 bits, as a Win32 mouse lParam does; x = -3, y
  // = 20 gives 0xFFFD | 0x140000 = 0x0014FFFD.
  return static_cast<LPARAM>((static_cast<uint32_t>(x) & 0xFFFF) | ((static_cast<uint32_t>(y) & 0xFFFF) << 16));
}

// Only visible, enabled buttons, checks, radios, edits and lists can take the focus; statics,
// groups, bitmaps and scroll bars never can.
bool Focusable(const DLGWND& c) {
  if (!(c.dwStyle & WS_VISIBLE) || (c.dwStyle & WS_DISABLED)) return false;
  return c.nKind == DIK_BUTTON || c.nKind == DIK_CHECK || c.nKind == DIK_RADIO || c.nKind == DIK_EDIT ||
         c.nKind == DIK_LIST;
}

// Prefers the first focusable child with WS_TABSTOP, then any focusable child, else null; RunModal
// passes it as WM_INITDIALOG's wParam and uses it when the procedure sets no focus.
HWND FirstTabStop(const DLGWND& d) {
  for (HWND h : d.vecChild) {
    DLGWND* c = DlgFind(h);
    if (c && Focusable(*c) && (c->dwStyle & WS_TABSTOP)) return h;
  }
  for (HWND h : d.vecChild) {
    DLGWND* c = DlgFind(h);
    if (c && Focusable(*c)) return h;
  }
  return nullptr;
}

// Stops are taken in child order. When the focus is not among them the first stop gets it,
// whichever way Tab goes; otherwise the index wraps: with 3 stops and the focus on index 0,
// Shift+Tab gives (0 + 3 - 1) % 3 = 2.
void MoveTab(DLGWND& d, bool bBack) {
  std::vector<HWND> v;
  for (HWND h : d.vecChild) {
    DLGWND* c = DlgFind(h);
    if (c && Focusable(*c) && (c->dwStyle & WS_TABSTOP)) {
      // Of a group of radio buttons only the checked one (or the focused one) is a stop.
      if (c->nKind == DIK_RADIO && !c->nCheck && h != d.hFocus) continue;
      v.push_back(h);
    }
  }
  if (v.empty()) return;
  auto it = std::find(v.begin(), v.end(), d.hFocus);
  size_t n = it == v.end() ? 0 : static_cast<size_t>(it - v.begin());
  if (it != v.end()) n = bBack ? (n + v.size() - 1) % v.size() : (n + 1) % v.size();
  SetFocus(v[n]);
  DLGWND* c = DlgFind(v[n]);
  // Tabbing into an edit selects its whole text: anchor at 0, caret at the end.
  if (c && c->nKind == DIK_EDIT) {
    c->nAnchor = 0;
    c->nCaret = c->strText.size();
  }
}

// The arrows move the focus within the focused control's group (from a control with WS_GROUP to
// the next one); among radio buttons the one reached is checked.
void MoveInGroup(DLGWND& d, DLGWND& f, bool bBack) {
  auto it = std::find(d.vecChild.begin(), d.vecChild.end(), f.hWnd);
  auto first = it;
  // Walks back to the nearest child marked WS_GROUP, or to the first child when none is.
  while (first != d.vecChild.begin()) {
    DLGWND* p = DlgFind(*first);
    if (p && (p->dwStyle & WS_GROUP)) break;
    --first;
  }
  bool bRadio = f.nKind == DIK_RADIO;
  std::vector<HWND> v;
  // Collects forward to the next WS_GROUP, keeping only the same family as the focus: radios with
  // radios, other controls with other controls.
  for (auto j = first; j != d.vecChild.end(); ++j) {
    DLGWND* p = DlgFind(*j);
    if (!p) continue;
    if (j != first && (p->dwStyle & WS_GROUP)) break;
    if (Focusable(*p) && (p->nKind == DIK_RADIO) == bRadio) v.push_back(*j);
  }
  auto me = std::find(v.begin(), v.end(), f.hWnd);
  // Nothing moves when the group has a single member or the focused control was left out of it.
  if (v.size() < 2 || me == v.end()) return;
  size_t n = static_cast<size_t>(me - v.begin());
  n = bBack ? (n + v.size() - 1) % v.size() : (n + 1) % v.size();
  SetFocus(v[n]);
  // The space press lets the radio check itself as it would when pressed by hand.
  if (bRadio) SendMessage(v[n], WM_KEYDOWN, VK_SPACE, 0);
}

// The buttons of the dialog that can be pressed, in order.
std::vector<DLGWND*> Buttons(const DLGWND& d) {
  // Disabled buttons are included; the callers skip them where they must.
  std::vector<DLGWND*> v;
  for (HWND h : d.vecChild) {
    DLGWND* c = DlgFind(h);
    if (c && c->nKind == DIK_BUTTON && (c->dwStyle & WS_VISIBLE)) v.push_back(c);
  }
  return v;
}

// The letter or digit a button answers to: the X of "(X)" in its text, upper case; 0 when none.
int MnemonicOf(const std::string& strText) {
  // "Yes(y)" matches at i = 3 and gives 'Y' (89). Only one character between the parentheses
  // counts, and the first match wins.
  for (size_t i = 0; i + 2 < strText.size(); ++i) {
    if (strText[i] != '(' || strText[i + 2] != ')') continue;
    int ch = static_cast<unsigned char>(strText[i + 1]);
    if (ch >= 'a' && ch <= 'z') ch -= 'a' - 'A';
    if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) return ch;
  }
  return 0;
}

void Command(DLGWND& d, int nID, HWND hCtrl) {
  // Sends BN_CLICKED to the dialog itself, with the control's ID and handle, as a click on the
  // button would.
  SendMessage(d.hWnd, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(nID), BN_CLICKED), reinterpret_cast<LPARAM>(hCtrl));
}

// Starts from the frozen game frame when a full-screen one exists, else from the desktop colour,
// then paints every dialog over it.
void Compose() {
  MODAL& m = M();
  if (m.bFrozen && m.vecFrozen.size() == static_cast<size_t>(SCREEN_WIDTH * SCREEN_HEIGHT)) {
    m.picture.nWidth = SCREEN_WIDTH;
    m.picture.nHeight = SCREEN_HEIGHT;
    m.picture.vecPixel = m.vecFrozen;
  } else {
    m.picture.Resize(SCREEN_WIDTH, SCREEN_HEIGHT, DLGC_DESKTOP);
  }
  DlgPaintAll(m.picture);
}

cDialogScreen* ActiveScreen() {
  // Headless shows nothing. Otherwise the installed game screen is used, else the dialogs' own
  // window, which is null when it could not be opened.
  if (HostDialogHeadless()) return nullptr;
  return M().pScreen ? M().pScreen : HostOwnDialogWindow();
}

void Present() {
  Compose();
  if (cDialogScreen* s = ActiveScreen()) s->Show(M().picture.vecPixel);
}

// Committed text ends any composition, so TEXT clears it first, while COMPOSE replaces it. CALL
// recomposes the picture before running the function, so HostDialogPicture is current inside it.
// CLOSE is posted, so the dialog handles it when RunModal next pumps messages.
void HandleInput(const DLGINPUT& in, HWND hDlg) {
  switch (in.eKind) {
    case DLGINPUT::KEYDOWN:
    case DLGINPUT::KEYUP:
      DlgRouteKey(in.nVK, in.eKind == DLGINPUT::KEYDOWN);
      break;
    case DLGINPUT::TEXT:
      DlgComposition().clear();
      DlgRouteText(Utf8ToCp932(in.strUtf8));
      break;
    case DLGINPUT::COMPOSE:
      DlgComposition() = in.strUtf8;
      break;
    case DLGINPUT::MOUSEDOWN:
    case DLGINPUT::MOUSEUP:
      DlgRouteMouse(in.x, in.y, in.nButton, in.eKind == DLGINPUT::MOUSEDOWN, in.nClicks);
      break;
    case DLGINPUT::MOUSEMOVE:
      DlgRouteMouse(in.x, in.y, 0, false, 0);
      break;
    case DLGINPUT::CALL:
      if (in.fn) {
        Compose();
        in.fn();
      }
      break;
    case DLGINPUT::CLOSE:
      PostMessage(hDlg, WM_CLOSE, 0, 0);
      break;
  }
}

// Takes one input from SDL, waiting a little; false when none came.
bool TakeSdlInput(DLGINPUT& in, HWND hDlg) {
  SDL_Event ev;
  // The 15 ms wait lets RunModal go back to pumping messages and redrawing when nothing arrives.
  // HostInputEvent sees every event before it is translated.
  if (!SDL_WaitEventTimeout(&ev, 15)) return false;
  HostInputEvent(ev);
  if (ev.type == SDL_QUIT || (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_CLOSE)) {
    in = DLGINPUT{};
    in.eKind = DLGINPUT::CLOSE;
    (void)hDlg;
    return true;
  }
  return HostDialogInputFromSDL(ev, in);
}

}  // namespace

// ---------------------------------------------------------------- script

void HostQueueDialogInput(DLGINPUT in) { M().queInput.push_back(std::move(in)); }
// Goes ahead of everything already queued.
void HostQueueDialogInputNext(DLGINPUT in) { M().queInput.push_front(std::move(in)); }

// Queues a press and its release of the same key.
void HostQueueKey(int nVK) {
  DLGINPUT d;
  d.eKind = DLGINPUT::KEYDOWN;
  d.nVK = nVK;
  HostQueueDialogInput(d);
  d.eKind = DLGINPUT::KEYUP;
  HostQueueDialogInput(d);
}

void HostQueueText(std::string_view strUtf8) {
  DLGINPUT d;
  d.eKind = DLGINPUT::TEXT;
  d.strUtf8 = strUtf8;
  HostQueueDialogInput(d);
}

void HostQueueCompose(std::string_view strUtf8) {
  DLGINPUT d;
  d.eKind = DLGINPUT::COMPOSE;
  d.strUtf8 = strUtf8;
  HostQueueDialogInput(d);
}

// Queues a press and its release at the same point with the same button and click count.
void HostQueueClick(int x, int y, int nButton, int nClicks) {
  DLGINPUT d;
  d.eKind = DLGINPUT::MOUSEDOWN;
  d.x = x;
  d.y = y;
  d.nButton = nButton;
  d.nClicks = nClicks;
  HostQueueDialogInput(d);
  d.eKind = DLGINPUT::MOUSEUP;
  HostQueueDialogInput(d);
}

void HostQueueCall(std::function<void()> fn) {
  DLGINPUT d;
  d.eKind = DLGINPUT::CALL;
  d.fn = std::move(fn);
  HostQueueDialogInput(std::move(d));
}

void HostClearDialogInput() { M().queInput.clear(); }
size_t HostPendingDialogInput() { return M().queInput.size(); }

const DLGCANVAS& HostDialogPicture() { return M().picture; }
void HostRedrawDialogs() { Compose(); }

bool HostDialogInputFromSDL(const SDL_Event& ev, DLGINPUT& out) {
  // Reset first, so fields the event does not set stay at their defaults. Keys with no virtual-key
  // code, and buttons other than left and right, give false. Left becomes button 1 and right
  // button 2, as DlgRouteMouse expects.
  out = DLGINPUT{};
  switch (ev.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      int vk = VKFromSDLKey(ev.key.keysym.scancode, ev.key.keysym.sym);
      if (vk == 0) return false;
      out.eKind = ev.type == SDL_KEYDOWN ? DLGINPUT::KEYDOWN : DLGINPUT::KEYUP;
      out.nVK = vk;
      return true;
    }
    case SDL_TEXTINPUT:
      out.eKind = DLGINPUT::TEXT;
      out.strUtf8 = ev.text.text;
      return true;
    case SDL_TEXTEDITING:
      out.eKind = DLGINPUT::COMPOSE;
      out.strUtf8 = ev.edit.text;
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (ev.button.button != SDL_BUTTON_LEFT && ev.button.button != SDL_BUTTON_RIGHT) return false;
      out.eKind = ev.type == SDL_MOUSEBUTTONDOWN ? DLGINPUT::MOUSEDOWN : DLGINPUT::MOUSEUP;
      out.nButton = ev.button.button == SDL_BUTTON_LEFT ? 1 : 2;
      out.nClicks = ev.button.clicks;
      out.x = ev.button.x;
      out.y = ev.button.y;
      return true;
    case SDL_MOUSEMOTION:
      out.eKind = DLGINPUT::MOUSEMOVE;
      out.x = ev.motion.x;
      out.y = ev.motion.y;
      return true;
    default:
      return false;
  }
}

// ---------------------------------------------------------------- screen

void HostSetDialogScreen(cDialogScreen* pScreen) { M().pScreen = pScreen; }
cDialogScreen* HostDialogScreen() { return M().pScreen; }
void HostForceDialogHeadless(int nMode) { M().nForceHeadless = nMode; }

void HostSetDialogModalGates(void (*pEnter)(), void (*pLeave)()) {
  M().pEnter = pEnter;
  M().pLeave = pLeave;
}

// Checked in order: the forced mode, the SDL_VIDEODRIVER variable, whether video can be
// initialised (this may start SDL's video subsystem), and then the driver actually in use. A null
// or "dummy" driver counts as headless.
bool HostDialogHeadless() {
  if (M().nForceHeadless >= 0) return M().nForceHeadless != 0;
  const char* szDrv = std::getenv("SDL_VIDEODRIVER");
  if (szDrv && std::strcmp(szDrv, "dummy") == 0) return true;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return true;
  const char* szCur = SDL_GetCurrentVideoDriver();
  return !szCur || std::strcmp(szCur, "dummy") == 0;
}

// ---------------------------------------------------------------- routes

namespace {

// Escape presses Cancel, else No, else the only button; a dialog without any of them is closed,
// which the system's dialogs take as their cancel.
void PressCancel(DLGWND& d) {
  // IDCANCEL is looked for among all the buttons before IDNO, so Yes/No presses No. A lone button
  // is pressed whatever its ID. When the chosen button is disabled, Escape does nothing and does
  // not fall back to closing.
  std::vector<DLGWND*> vecButton = Buttons(d);
  DLGWND* pPress = nullptr;
  for (int nID : {IDCANCEL, IDNO}) {
    for (DLGWND* c : vecButton)
      if (!pPress && c->nID == nID) pPress = c;
  }
  if (!pPress && vecButton.size() == 1) pPress = vecButton[0];
  if (!pPress) {
    SendMessage(d.hWnd, WM_CLOSE, 0, 0);
    return;
  }
  if (!(pPress->dwStyle & WS_DISABLED)) Command(d, pPress->nID, pPress->hWnd);
}

// A letter or digit presses the button marked "(X)" with it: with Alt always, without Alt unless
// the focus is in a control that takes typed text. True when the key was a button's.
bool PressMnemonic(DLGWND& d, const DLGWND* f, int nVK) {
  // Only the codes of 'A' to 'Z' and '0' to '9' can be mnemonics.
  if (!((nVK >= 'A' && nVK <= 'Z') || (nVK >= '0' && nVK <= '9'))) return false;
  if (!HostKeyDown(VK_MENU) && f && (f->nKind == DIK_EDIT || f->nKind == DIK_LIST)) return false;
  for (DLGWND* c : Buttons(d)) {
    if (MnemonicOf(c->strText) != nVK || (c->dwStyle & WS_DISABLED)) continue;
    SetFocus(c->hWnd);
    Command(d, c->nID, c->hWnd);
    return true;
  }
  return false;
}

}  // namespace

// Records the key state first, so hooks and later HostKeyDown calls see it. The lParam is 1 for a
// press and 0xC0000001 for a release: repeat count 1, with the previous-state and transition bits
// set on release. A hook returning nonzero swallows the key. Keys that Tab, Return, Escape, the
// arrows or a mnemonic do not use go to the focused control as WM_KEYDOWN.
void DlgRouteKey(int nVK, bool bDown) {
  HostSetKey(nVK, bDown);
  LPARAM l = bDown ? 1 : static_cast<LPARAM>(0xC0000001u);
  if (DlgCallHooks(HC_ACTION, static_cast<WPARAM>(nVK), l)) return;
  if (!bDown || !DlgComposition().empty()) return;  // keys of an open composition belong to the input method
  DLGWND* d = DlgFind(GetActiveWindow());
  if (!d) return;
  DLGWND* f = DlgFind(d->hFocus);
  switch (nVK) {
    case VK_TAB:
      MoveTab(*d, HostKeyDown(VK_SHIFT));
      return;
    case VK_RETURN: {
      // Return presses the focused button, else the first BS_DEFPUSHBUTTON in child order (a
      // disabled one swallows the key), else sends IDOK with whatever GetDlgItem returns.
      if (f && f->nKind == DIK_BUTTON) return Command(*d, f->nID, f->hWnd);
      for (HWND h : d->vecChild) {
        DLGWND* c = DlgFind(h);
        if (c && c->nKind == DIK_BUTTON && (c->dwStyle & BS_DEFPUSHBUTTON)) {
          if (c->dwStyle & WS_DISABLED) return;
          return Command(*d, c->nID, h);
        }
      }
      return Command(*d, IDOK, GetDlgItem(d->hWnd, IDOK));
    }
    case VK_ESCAPE:
      return PressCancel(*d);
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      // Arrows on edits and lists fall through to the control itself.
      if (f && (f->nKind == DIK_RADIO || f->nKind == DIK_BUTTON || f->nKind == DIK_CHECK))
        return MoveInGroup(*d, *f, nVK == VK_LEFT || nVK == VK_UP);
      break;
    default:
      if (PressMnemonic(*d, f, nVK)) return;
      break;
  }
  if (f) SendMessage(f->hWnd, WM_KEYDOWN, static_cast<WPARAM>(nVK), l);
}

void DlgRouteText(const std::string& strCp932) {
  DLGWND* d = DlgFind(GetActiveWindow());
  if (!d) return;
  DLGWND* f = DlgFind(d->hFocus);
  // Typed text reaches only a focused edit, as a pointer to the CP932 string; it is dropped
  // anywhere else.
  if (f && f->nKind == DIK_EDIT) SendMessage(f->hWnd, DLGM_TEXT, 0, reinterpret_cast<LPARAM>(&strCp932));
}

void DlgRouteMouse(int x, int y, int nButton, bool bDown, int nClicks) {
  // Moves the cursor first, then records the button state. Button 0 is a move and goes only to the
  // active dialog, in its client coordinates.
  SetCursorPos(x, y);
  if (nButton == 1 || nButton == 2) HostSetKey(nButton == 1 ? VK_LBUTTON : VK_RBUTTON, bDown);
  DLGWND* d = DlgFind(GetActiveWindow());
  if (!d) return;
  if (nButton == 0) {
    POINT pt{x, y};
    ScreenToClient(d->hWnd, &pt);
    SendMessage(d->hWnd, WM_MOUSEMOVE, 0, MakeLParam(pt.x, pt.y));
    return;
  }
  HWND hHit = nullptr;
  // A left release goes to the control that took the press, and the capture ends there.
  if (!bDown && nButton == 1 && M().hCapture) {
    hHit = M().hCapture;
    M().hCapture = nullptr;
  } else {
    // Hit-tests the first visible, enabled child in child order, skipping statics, groups and
    // bitmaps, against its screen rectangle with the right and bottom edges excluded.
    for (HWND h : d->vecChild) {
      DLGWND* c = DlgFind(h);
      if (!c || !(c->dwStyle & WS_VISIBLE) || (c->dwStyle & WS_DISABLED)) continue;
      if (c->nKind == DIK_STATIC || c->nKind == DIK_GROUP || c->nKind == DIK_BITMAP) continue;
      RECT r = DlgControlOnScreen(*c);
      if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
        hHit = h;
        break;
      }
    }
  }
  DLGWND* c = DlgFind(hHit);
  if (c) {
    POINT pt{x, y};
    ScreenToClient(hHit, &pt);
    // Only left presses focus and capture. A double click sends WM_LBUTTONDBLCLK and then
    // WM_LBUTTONDOWN.
    if (nButton == 1 && bDown) {
      if (Focusable(*c)) SetFocus(hHit);
      M().hCapture = hHit;
      SendMessage(hHit, nClicks >= 2 ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, 0, MakeLParam(pt.x, pt.y));
      if (nClicks >= 2) SendMessage(hHit, WM_LBUTTONDOWN, 0, MakeLParam(pt.x, pt.y));
    } else if (nButton == 1) {
      SendMessage(hHit, WM_LBUTTONUP, 0, MakeLParam(pt.x, pt.y));
    } else {
      SendMessage(hHit, bDown ? WM_RBUTTONDOWN : WM_RBUTTONUP, 0, MakeLParam(pt.x, pt.y));
    }
    return;
  }
  // A miss goes to the dialog itself, in its client coordinates.
  POINT pt{x, y};
  ScreenToClient(d->hWnd, &pt);
  UINT uMsg = nButton == 1 ? (bDown ? (nClicks >= 2 ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_LBUTTONUP)
                           : (bDown ? WM_RBUTTONDOWN : WM_RBUTTONUP);
  SendMessage(d->hWnd, uMsg, 0, MakeLParam(pt.x, pt.y));
}

// ---------------------------------------------------------------- dialogs

BOOL EndDialog(HWND hDlg, LRESULT nResult) {
  // Only marks the dialog as ended. RunModal sees the mark after the current message, and
  // LeaveModal destroys the dialog. Returns FALSE for an unknown handle or a window that is not a
  // dialog.
  DLGWND* d = DlgFind(hDlg);
  if (!d || !d->bDialog) return FALSE;
  d->bEnded = true;
  d->lResult = nResult;
  return TRUE;
}

namespace {

// Runs the dialog from WM_INITDIALOG until it ends; its result.
LRESULT RunModal(HWND hDlg, LPARAM lInit) {
  // The dialog is looked up again after each call into its procedure, because the procedure may
  // end or destroy it. Each pass pumps posted messages until none are left, ends with 0 on quit or
  // shutdown, presents the picture and handles one input. Queued input comes first, then headless
  // closing, then SDL.
  MODAL& m = M();
  DLGWND* d = DlgFind(hDlg);
  CallWindowProc(d->pProc, hDlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(FirstTabStop(*d)), lInit);
  d = DlgFind(hDlg);
  if (d && !d->bEnded) {
    // A dialog that did not place the focus itself gets it on its first stop, so keys work at once.
    if (!d->hFocus) {
      if (HWND hFirst = FirstTabStop(*d)) SetFocus(hFirst);
    }
    // Shown only after WM_INITDIALOG, so the first picture already has the state set there.
    d->dwStyle |= WS_VISIBLE;
  }
  bool bClosePosted = false;
  while ((d = DlgFind(hDlg)) != nullptr && !d->bEnded) {
    MSG msg;
    int nPump;
    bool bQuit = false;
    while ((nPump = HostPumpNested(&msg)) == PUMP_DISPATCHED) {
      if (!(d = DlgFind(hDlg)) || d->bEnded) break;
    }
    // The quit is only noted here; a dialog that ended during the pump keeps its own result.
    if (nPump == PUMP_QUIT || HostShutdownBegun()) bQuit = true;
    if (!(d = DlgFind(hDlg)) || d->bEnded) break;
    if (bQuit) {
      EndDialog(hDlg, 0);
      break;
    }
    Present();
    DLGINPUT in;
    if (!m.queInput.empty()) {
      in = std::move(m.queInput.front());
      m.queInput.pop_front();
    } else if (HostDialogHeadless()) {
      // Nobody will answer: close it, as the person at the screen would; a dialog that will not
      // close ends with 0.
      if (bClosePosted) {
        EndDialog(hDlg, 0);
        break;
      }
      // The next pass with an empty queue ends the dialog with 0 if this WM_CLOSE did not end it.
      bClosePosted = true;
      in.eKind = DLGINPUT::CLOSE;
    } else if (!TakeSdlInput(in, hDlg)) {
      // No SDL input: the loop goes back to pumping messages and redrawing.
      continue;
    }
    HandleInput(in, hDlg);
  }
  d = DlgFind(hDlg);
  // A dialog destroyed without EndDialog yields 0.
  return d ? d->lResult : 0;
}

// Takes the dialog off the toolkit's stack and destroys it; the outermost one opens the gates
// again. Runs whole whichever way the dialog ended; a failure of its WM_DESTROY goes on afterwards.
void LeaveModal(HWND hDlg) {
  MODAL& m = M();
  // Drops the capture when it belongs to a control of this dialog, so a later release cannot reach
  // a destroyed control.
  if (m.hCapture && DlgFind(m.hCapture) && DlgFind(m.hCapture)->hParent == hDlg) m.hCapture = nullptr;
  std::exception_ptr pFailure;
  // A throw from the destruction is held until the depth and the gates are restored.
  try {
    DlgDestroy(hDlg);
  } catch (...) {
    pFailure = std::current_exception();
  }
  if (--m.nDepth == 0) {
    m.bFrozen = false;
    DlgComposition().clear();
    if (m.pLeave) m.pLeave();
  } else {
    // Redraws at once, so the dialog beneath shows without the closed one.
    Present();
  }
  if (pFailure) std::rethrow_exception(pFailure);
}

}  // namespace

LRESULT DialogBoxParamA(HINSTANCE, int nResID, HWND hParent, DLGPROC pProc, LPARAM lInit) {
  const DLGTEMPLATEDATA* pTmpl = HostFindDialogTemplate(nResID);
  // Gives -1 when no template has this ID.
  if (!pTmpl) return -1;
  MODAL& m = M();
  HWND hDlg = DlgCreateFromTemplate(*pTmpl, hParent, pProc);
  // pEnter runs before the frame is grabbed, and only for the outermost dialog.
  if (m.nDepth++ == 0) {
    if (m.pEnter) m.pEnter();
    // The game's last frame stays behind the dialogs while they run.
    m.bFrozen = m.pScreen ? m.pScreen->GrabFrame(m.vecFrozen) : false;
  }
  // Pushed before the dialog runs, so Compose paints it from the first Present.
  DlgStack().push_back(hDlg);
  LRESULT lResult = 0;
  try {
    lResult = RunModal(hDlg, lInit);
  } catch (...) {
    // A failure in the dialog's procedure leaves no dialog behind on the stack.
    LeaveModal(hDlg);
    throw;
  }
  LeaveModal(hDlg);
  return lResult;
}
