/*
 * Runs a dialog resource either modally or modeless, around a list of control objects filled
 * during WM_INITDIALOG. MsgProc first calls the base window procedure, then routes notify, scroll,
 * init and key messages to the dialog and its controls; OnCommand routes WM_COMMAND notifications
 * by control id. UpdateCtrls and UpdateData copy bound variables into and out of every control.
 * Flag 2 of a modal run hides the owner windows and flag 4 disables them until the dialog ends.
 * Optional horizontal and vertical scroll bars belonging to the dialog sit along the edges of the
 * m_rcView rectangle, and the Page, Home, End and arrow keys are turned into scroll messages for
 * them.
 */
#include "platform/gui/dlg.h"

#include "base/util.h"
#include "host/input/vk_codes.h"
#include "host/text/cp932.h"
#include "platform/gui/wnd_list.h"

namespace {

struct SCROLLKEY {
  int nVK;
  UINT uMsg;
  int nCode;
};
// Page Up and Page Down page vertically, Home and End page horizontally, and the arrows step one
// line.
constexpr SCROLLKEY SCROLL_KEYS[] = {
    {VK_PRIOR, WM_VSCROLL, SB_PAGEUP},  {VK_NEXT, WM_VSCROLL, SB_PAGEDOWN}, {VK_END, WM_HSCROLL, SB_PAGEDOWN},
    {VK_HOME, WM_HSCROLL, SB_PAGEUP},   {VK_LEFT, WM_HSCROLL, SB_LINEUP},   {VK_UP, WM_VSCROLL, SB_LINEUP},
    {VK_RIGHT, WM_HSCROLL, SB_LINEDOWN}, {VK_DOWN, WM_VSCROLL, SB_LINEDOWN},
};

}  // namespace

void cDlg::Init(int nResID, cWnd* pParent, void* lpOwner) {
  HWND hParent = pParent ? pParent->m_hWnd : nullptr;
  m_pParentObj = pParent;
  m_pPrevProc = nullptr;
  cWnd::Init(nResID, hParent, lpOwner);
}

// Resets the mode and update flags before Init, so an object run before starts clean.
void cDlg::Setup(int nResID, cWnd* pParent, int nOwnerValue, void* lpOwner) {
  m_nOwnerValue = nOwnerValue;
  m_bFocusFix = 0;
  m_bModeless = 0;
  m_nModalFlags = 0;
  m_bUpdating = 0;
  m_nReserved = 0;
  Init(nResID, pParent, lpOwner);
}

int cDlg::DoModal(int nFlags) {
  // Returns 0 without running when the dialog already has a window.
  if (m_hWnd) return 0;
  // Ending first empties the control list left from an earlier run; m_hWnd is null here, so End
  // only does that.
  End(0);
  m_bModeless = 0;
  m_nModalFlags = nFlags;
  if (m_pOwnerList && (nFlags & 2)) m_pOwnerList->ShowAll(0);
  if (m_pOwnerList && (nFlags & 4)) m_pOwnerList->EnableAll(0);
  // Also when a failure leaves the dialog: the object can run again and the owners come back.
  struct AFTER {
    cDlg* pDlg;
    int nFlags;
    ~AFTER() {
      pDlg->m_hWnd = nullptr;
      if (pDlg->m_pOwnerList && (nFlags & 2)) pDlg->m_pOwnerList->ShowAll(1);
      if (pDlg->m_pOwnerList && (nFlags & 4)) pDlg->m_pOwnerList->EnableAll(1);
    }
  } after{this, nFlags};
  // DialogBoxParamA returns only after the dialog has ended, so the owners are hidden or disabled
  // for the whole run.
  return static_cast<int>(DialogBoxParamA(m_hInstance, m_nID, m_hParent, m_pProc, 0));
}

int cDlg::End(int nResult) {
  m_nResult = nResult;
  // Swapping with an empty vector frees the storage as well as the pointers, on every call even
  // without a window.
  std::vector<cCtrl*>().swap(m_vecCtrl);
  if (!m_hWnd) return 0;
  // A modeless dialog is destroyed, a modal one ended with nResult.
  if (m_bModeless) return DestroyWindow(m_hWnd);
  return EndDialog(m_hWnd, nResult);
}

void cDlg::UpdateCtrls() {
  // While m_bUpdating is set, the GetData calls of check, radio and edit controls return early, so
  // writing a value cannot read a half-updated one back.
  m_bUpdating = 1;
  for (size_t i = 0; i < m_vecCtrl.size(); ++i) m_vecCtrl[i]->SetData();
  m_bUpdating = 0;
}

void cDlg::UpdateData() {
  for (size_t i = 0; i < m_vecCtrl.size(); ++i) m_vecCtrl[i]->GetData();
}

void cDlg::RefreshLists() {
  for (size_t i = 0; i < m_vecCtrl.size(); ++i)
    if (m_vecCtrl[i]->m_nType == CTRL_LIST8) m_vecCtrl[i]->Refresh();
}

void cDlg::RestoreOwner() {
  if (!m_pOwnerList) return;
  if (m_nModalFlags & 2) m_pOwnerList->ShowAll(1);
  if (m_nModalFlags & 4) m_pOwnerList->EnableAll(1);
}

LRESULT cDlg::SubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  auto* p = static_cast<cDlg*>(GetPropA(hWnd, "DLG_CLASS"));
  // Every message goes to the procedure this one replaced; with no object stored under the
  // property the result is 0.
  return p ? CallWindowProc(p->m_pPrevProc, hWnd, uMsg, wParam, lParam) : 0;
}

// Only the first control with the command's id is offered the notification: edit text updates call
// OnChange and losing focus calls OnKillFocus; for the two list-like types code 1 means a change
// and, for type 8 only, code 5 a lost focus.
int cDlg::OnCommand(WPARAM wParam, LPARAM) {
  WORD nID = LOWORD(wParam), nCode = HIWORD(wParam);
  for (size_t i = 0; i < m_vecCtrl.size(); ++i) {
    cCtrl* c = m_vecCtrl[i];
    if (c->m_nID != nID) continue;
    int t = c->m_nType;
    if ((t == CTRL_EDIT2 || t == CTRL_EDIT) && nCode == EN_UPDATE) {
      c->OnChange();
      break;
    }
    if ((t == CTRL_EDIT2 || t == CTRL_EDIT) && nCode == EN_KILLFOCUS) {
      c->OnKillFocus();
      break;
    }
    if ((t == CTRL_NOTIFY7 || t == CTRL_LIST8) && nCode == 1) {
      c->OnChange();
      break;
    }
    if (t == CTRL_LIST8 && nCode == 5) {
      c->OnKillFocus();
      break;
    }
  }
  // Whatever the command, every type 8 control then gets redraw switched off and its AfterNoRedraw
  // call.
  for (size_t i = 0; i < m_vecCtrl.size(); ++i) {
    if (m_vecCtrl[i]->m_nType != CTRL_LIST8) continue;
    SendMessage(m_vecCtrl[i]->m_hWnd, WM_SETREDRAW, 0, 0);
    m_vecCtrl[i]->AfterNoRedraw();
  }
  return 0;
}

void cDlg::PlaceOwnScrollBars() {
  if (m_ScrollH.m_hWnd) {
    // The horizontal bar lies under the view, as wide as it and as tall as the system's scroll-bar
    // height; the vertical bar lies to its right, as tall as the view.
    SetWindowPos(m_ScrollH.m_hWnd, nullptr, m_rcView.x, m_rcView.y + m_rcView.cy, m_rcView.cx,
                 GetSystemMetrics(SM_CYHSCROLL), SWP_NOZORDER);
  }
  if (m_ScrollV.m_hWnd) {
    SetWindowPos(m_ScrollV.m_hWnd, nullptr, m_rcView.x + m_rcView.cx, m_rcView.y, GetSystemMetrics(SM_CXVSCROLL),
                 m_rcView.cy, SWP_NOZORDER);
  }
}

bool cDlg::ScrollOwnBar(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  HWND hBar = reinterpret_cast<HWND>(lParam);
  if (!hBar) return false;
  // Messages from any other scroll bar are left for the controls' OnScroll.
  if (!((uMsg == WM_HSCROLL && hBar == m_ScrollH.m_hWnd) || (uMsg == WM_VSCROLL && hBar == m_ScrollV.m_hWnd)))
    return false;
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
  GetScrollInfo(hBar, SB_CTL, &si);
  int nOld = si.nPos, nPos = si.nPos;
  switch (LOWORD(wParam)) {
    case SB_LINEUP: nPos -= 1; break;
    case SB_LINEDOWN: nPos += 1; break;
    case SB_PAGEUP: nPos -= static_cast<int>(si.nPage); break;
    case SB_PAGEDOWN: nPos += static_cast<int>(si.nPage); break;
    case SB_THUMBTRACK: nPos = si.nTrackPos; break;
    case SB_TOP: nPos = si.nMin; break;
    case SB_BOTTOM: nPos = si.nMax; break;
    default: break;
  }
  si.fMask = SIF_POS;
  si.nPos = nPos;
  // The system keeps the position within the bar's range, so it is read back: SB_LINEUP at the
  // minimum stays at the minimum, the position does not change and no repaint follows.
  SetScrollInfo(hBar, SB_CTL, &si, 1);
  si.fMask = SIF_POS;
  GetScrollInfo(hBar, SB_CTL, &si);
  if (si.nPos != nOld) OnPaint();
  return true;
}

int cDlg::OnInitDialog(WPARAM, LPARAM) {
  // The control list is rebuilt for each new window, so pointers from an earlier run never remain.
  m_vecCtrl.clear();
  if (m_bModeless && m_pOwnerList) m_pOwnerList->m_lstWnd.push_back(this);
  // The procedure is replaced only once per object, while m_pPrevProc is still null.
  if (!m_pPrevProc) {
    SetPropA(m_hWnd, "DLG_CLASS", this);
    m_pPrevProc = SetWindowProcedure(m_hWnd, SubclassProc);
  }
  UpdateStyle();
  // Own scroll bars: each gets a window of its own among the dialog's controls.
  if (m_nScroll & 1) {
    m_ScrollHBlock = SCROLLBLOCK{};
    m_ScrollHBlock.nID = DLG_OWN_HSCROLL_ID;
    CreateScrollBarWindow(m_hWnd, DLG_OWN_HSCROLL_ID, 0);
    m_ScrollH.Create(this, &m_ScrollHBlock);
    m_vecCtrl.push_back(&m_ScrollH);
  }
  if (m_nScroll & 2) {
    m_ScrollVBlock = SCROLLBLOCK{};
    m_ScrollVBlock.nID = DLG_OWN_VSCROLL_ID;
    m_ScrollVBlock.nBar = 1;
    CreateScrollBarWindow(m_hWnd, DLG_OWN_VSCROLL_ID, 1);
    m_ScrollV.Create(this, &m_ScrollVBlock);
    m_vecCtrl.push_back(&m_ScrollV);
  }
  PlaceOwnScrollBars();
  CenterWindow();
  if (!m_Hook.SetHook(m_hWnd, m_bModeless)) ErrorBoxf("%s", SJC("KeyboardHookに失敗!"));
  UpdateMouse(0, 7);
  m_MousePrev = m_Mouse;
  // A right button already held when the dialog opens is not counted as a released one.
  m_bPrevRightUp = m_MousePrev.m_bRight ? 0 : 1;
  m_nReserved26 = 0;
  // A requested client width of 0 keeps the size from the resource.
  if (m_rcRequest.cx != 0) SetClientSize(m_rcRequest.cx, m_rcRequest.cy);
  return 1;
}

int cDlg::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // The base procedure runs first, and its result is what is returned, whatever the cases below
  // do.
  int r = cWnd::MsgProc(hWnd, uMsg, wParam, lParam);
  // With m_bFocusFix set, focus that lands on one of the dialog's own scroll bars moves to the
  // focus keeper control.
  if (m_bFocusFix && m_FocusKeeper.m_hWnd) {
    HWND hFocus = GetFocus();
    if (hFocus && (hFocus == m_ScrollH.m_hWnd || hFocus == m_ScrollV.m_hWnd)) SetFocus(m_FocusKeeper.m_hWnd);
  }
  switch (uMsg) {
    case WM_DESTROY:
      RestoreOwner();
      break;
    case WM_SIZE:
      PlaceOwnScrollBars();
      break;
    case WM_NOTIFY:
      for (size_t i = 0; i < m_vecCtrl.size(); ++i)
        if (m_vecCtrl[i]->OnNotify(wParam, lParam)) break;
      break;
    case WM_INITDIALOG:
      OnInitDialog(wParam, lParam);
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      ScrollOwnBar(uMsg, wParam, lParam);
      for (size_t i = 0; i < m_vecCtrl.size(); ++i)
        if (m_vecCtrl[i]->OnScroll(wParam, lParam)) break;
      break;
    case WM_DLG_HOOKKEY:
      // Keys from the keyboard hook arrive as this message and are handled as WM_KEYDOWN to this
      // window.
      SendMessage(hWnd, WM_KEYDOWN, wParam, lParam);
      break;
    case WM_KEYDOWN:
      for (const SCROLLKEY& k : SCROLL_KEYS) {
        if (static_cast<int>(wParam) != k.nVK) continue;
        HWND hBar = k.uMsg == WM_HSCROLL ? m_ScrollH.m_hWnd : m_ScrollV.m_hWnd;
        // Posting lets the scroll run after the key handling returns, and only for a bar the
        // dialog has.
        if (hBar) PostMessage(hWnd, k.uMsg, static_cast<WPARAM>(k.nCode), reinterpret_cast<LPARAM>(hBar));
      }
      // Only modal dialogs pass keys to their controls, along with whether Ctrl was held as the
      // hook saw it.
      if (!m_bModeless)
        for (size_t i = 0; i < m_vecCtrl.size(); ++i) m_vecCtrl[i]->OnKeyDown(wParam, lParam, cHook::s_bCtrlHeld);
      break;
    default:
      break;
  }
  return r;
}
