/*
 * Runs the name-entry dialog: one edit control bound to the string that NameInputTarget returns,
 * with every window message routed through the static s_pThis to WindowProc and on to the shared
 * DialogProc. The constructor registers the templates, sets the size, places the dialog and the
 * mouse pointer, and binds the edit. OnInitDialog then creates the control, focuses it and selects
 * its text. OnCommand writes the text back on OK and ends with 1, or ends with 0 on cancel.
 * s_pThis points at the most recently constructed dialog.
 */
#include "frontend/name_input_dlg.h"

#include "base/globals.h"
#include "base/sys_ini.h"
#include "frontend/dialog_templates.h"
#include "frontend/name_input_target.h"

cNameInputDlg* cNameInputDlg::s_pThis = nullptr;

int cNameInputDlg::DialogProc(cDlg& dlg, HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // The base handler runs first for every message; its result decides the return only for messages
  // other than WM_DESTROY and WM_CLOSE.
  int r = dlg.cDlg::MsgProc(hWnd, uMsg, wParam, lParam);
  if (uMsg == WM_DESTROY) return 1;
  if (uMsg == WM_CLOSE) {
    dlg.End(0);
    return 1;
  }
  return r ? 1 : 0;
}

LRESULT cNameInputDlg::StaticDlgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // Messages go to s_pThis, not to an object found from hWnd, so only the latest dialog receives
  // them; with none alive the message counts as unhandled (0).
  return s_pThis ? s_pThis->WindowProc(hWnd, uMsg, wParam, lParam) : 0;
}

cNameInputDlg::cNameInputDlg(int nResID, cWnd* pParent, int nOwnerValue, void* lpOwner) {
  RegisterDialogTemplates();
  Setup(nResID, pParent, nOwnerValue, lpOwner);
  // Set before the window exists so its first messages already reach this object.
  s_pThis = this;
  m_pProc = StaticDlgProc;
  SetCreateSize(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 0);
  // Below the middle of the game's screen, the pointer on OK.
  POINT pt{240, 220};
  // In window mode the point is relative to the parent's client area. For example, a client origin
  // at screen (100, 50) gives pt (340, 270) and the pointer (420, 335).
  if (g_bWindowModeCfg && m_hParent) ClientToScreen(m_hParent, &pt);
  m_nInitX = pt.x;
  m_nInitY = pt.y;
  SetCursorPos(pt.x + 80, pt.y + 65);
  // With no target there is no edit entry, and OnInitDialog then skips all control set-up.
  if (std::string* pName = NameInputTarget()) {
    m_vecEdit.resize(1);
    m_vecEdit[0].bind.Set(1003, pName, 3, 1);
  }
}

cNameInputDlg::~cNameInputDlg() {
  // Clears the pointer only while it still names this dialog, so destroying an older dialog does
  // not cut off a newer one.
  if (s_pThis == this) s_pThis = nullptr;
}

int cNameInputDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDlg::OnInitDialog(wParam, lParam);
  if (!m_vecEdit.empty()) {
    for (EDITENTRY& e : m_vecEdit) {
      e.ctrl.Init(this, &e.bind);
      // m_vecCtrl keeps pointers into m_vecEdit, so m_vecEdit must not be resized after this loop.
      m_vecCtrl.push_back(&e.ctrl);
    }
    UpdateCtrls();
    SetFocus(m_vecEdit[0].ctrl.m_hWnd);
    // Selecting from 0 to 0x7FFFFFFF covers the whole text, so typing replaces the old name.
    SendMessage(m_vecEdit[0].ctrl.m_hWnd, EM_SETSEL, 0, 0x7FFFFFFF);
  }
  if (g_SysIni.m_bEnglish) SetWindowTextA(GetDlgItem(m_hWnd, 1007), "     Name");
  m_bReady = 1;
  return 1;
}

int cNameInputDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!CheckCommand(wParam)) return 0;
  int r = cDlg::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case 1000:
      // UpdateData copies the edit's text through the binding into the target string; ending with
      // 1001 leaves the string as it was.
      UpdateData();
      return End(1);
    case 1001:
      return End(0);
    default:
      return r;
  }
}
