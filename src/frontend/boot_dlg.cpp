/*
 * Runs the start dialog. The constructor registers the templates and makes this instance the one
 * StaticDlgProc forwards to. It also binds the radio and check entries to g_BootData fields, and
 * OnInitDialog attaches the controls. Start updates the data, saves it and ends with 1; Cancel
 * ends with 0.
 */
#include "frontend/boot_dlg.h"

#include "base/path_table.h"
#include "base/sys_ini.h"
#include "base/util.h"
#include "data/record_save.h"
#include "data/system_data.h"
#include "frontend/boot_data.h"
#include "frontend/dialog_templates.h"
#include "frontend/name_input_dlg.h"
#include "host/text/cp932.h"

cBootDlg* cBootDlg::s_pThis = nullptr;

namespace {
// The dialog's owner is the main window.
HWND OwnerWindow() { return cBootDlg::s_pThis ? cBootDlg::s_pThis->m_hParent : nullptr; }

// Shows a debug box and asks the main window to close.
void ReportMissingCtrl(int nID) {
  DebugErrorBoxf(SJC("コントロールID 【%u】 が見つかりません！"), static_cast<unsigned>(static_cast<uint16_t>(nID)));
  if (HWND hOwner = OwnerWindow()) PostMessage(hOwner, WM_CLOSE, 0, 0);
}
}  // namespace

// IDs are compared as 16-bit values to match LOWORD command IDs.
cBootDlg::CHECKENTRY* FindCtrlCheck(std::vector<cBootDlg::CHECKENTRY>& vecCheck, int nID) {
  for (cBootDlg::CHECKENTRY& e : vecCheck)
    if (static_cast<uint16_t>(e.nID) == static_cast<uint16_t>(nID)) return &e;
  ReportMissingCtrl(nID);
  return nullptr;
}

LRESULT cBootDlg::StaticDlgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return s_pThis ? s_pThis->WindowProc(hWnd, uMsg, wParam, lParam) : 0;
}

cBootDlg::cBootDlg(int nResID, cWnd* pParent, int nOwnerValue, void* lpOwner) {
  RegisterDialogTemplates();
  Setup(nResID, pParent, nOwnerValue, lpOwner);
  // Only the newest instance receives messages; the destructor clears the pointer only while it
  // still points here.
  s_pThis = this;
  m_pProc = StaticDlgProc;
  SetCreateSize(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 0);
  // Over the middle of the game's screen, the pointer on Start.
  POINT ptOrigin{};
  if (m_hParent) ClientToScreen(m_hParent, &ptOrigin);
  // This centres the dialog over the 640x480 screen. With the client origin at (0,0) the dialog
  // sits at (133,104), and the cursor goes to (314,302) after truncating 133+181.9 and 104+198.9.
  m_nInitX = ptOrigin.x + 320 - 187;
  m_nInitY = ptOrigin.y + 240 - 136;
  SetCursorPos(static_cast<int>(m_nInitX + 181.9), static_cast<int>(m_nInitY + 198.9));
  m_vecRadio.resize(2);
  // Both radios share one field; the chosen radio stands for its value, 1 or 0.
  m_vecRadio[0].nID = 1002;
  m_vecRadio[0].pBound = &g_BootData.m_nDrawMode;
  m_vecRadio[0].nValue = 1;
  m_vecRadio[1].nID = 1003;
  m_vecRadio[1].pBound = &g_BootData.m_nDrawMode;
  m_vecRadio[1].nValue = 0;
  m_vecCheck.resize(1);
  m_vecCheck[0].nID = 1004;
  m_vecCheck[0].pBound = &g_BootData.m_bNoAsk;
  m_vecStatic.resize(1);
  m_vecStatic[0].nID = 1005;
}

cBootDlg::~cBootDlg() {
  if (s_pThis == this) s_pThis = nullptr;
}

int cBootDlg::WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return cNameInputDlg::DialogProc(*this, hWnd, uMsg, wParam, lParam);
}

int cBootDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDlg::OnInitDialog(wParam, lParam);
  // m_vecCtrl holds the addresses of these vector elements, so the entry vectors must not grow
  // after this point.
  for (RADIOENTRY& e : m_vecRadio) {
    e.ctrl.Attach(this, e.nID);
    e.ctrl.m_pBound = e.pBound;
    e.ctrl.m_nValue = e.nValue;
    m_vecCtrl.push_back(&e.ctrl);
  }
  for (CHECKENTRY& e : m_vecCheck) {
    e.ctrl.Attach(this, e.nID);
    e.ctrl.m_pBound = e.pBound;
    m_vecCtrl.push_back(&e.ctrl);
  }
  for (STATICENTRY& e : m_vecStatic) {
    e.ctrl.Attach(this, e.nID);
    m_vecCtrl.push_back(&e.ctrl);
  }
  UpdateCtrls();
  SetWindowTextA(m_hWnd, g_SystemData.m_strTitle.c_str());
  // In English mode the template's Japanese texts are replaced; a missing control is reported like
  // any other.
  if (g_SysIni.m_bEnglish) {
    SetWindowTextA(GetDlgItem(m_hWnd, 1006), "Drawing mode");
    SetWindowTextA(GetDlgItem(m_hWnd, 1000), "Start");
    SetWindowTextA(GetDlgItem(m_hWnd, 1001), "Cancel");
    STATICENTRY* pStatic = nullptr;
    for (STATICENTRY& e : m_vecStatic)
      if (static_cast<uint16_t>(e.nID) == 1005) {
        pStatic = &e;
        break;
      }
    if (pStatic)
      pStatic->ctrl.SetText("Configure the detail settings at \"System.ini\".");
    else
      ReportMissingCtrl(1005);
    if (CHECKENTRY* pCheck = FindCtrlCheck(m_vecCheck, 1004)) pCheck->ctrl.SetText("Do not ask this dialog again");
  }
  m_bReady = 1;
  return 1;
}

int cBootDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!CheckCommand(wParam)) return 0;
  int r = cDlg::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case 1000:
      // Start runs UpdateData and then saves g_BootData under path table entry 46 before ending
      // with 1.
      UpdateData();
      SaveRecordReported(g_BootData, g_astrPath[46].c_str());  // a failed save only costs the choice
      return End(1);
    case 1001:
      return End(0);
    default:
      return r;
  }
}
