/*
 * Hosts the file browser inside an otherwise empty dialog. The constructor registers the templates
 * and makes this instance the one StaticDlgProc forwards to. OnInitDialog opens the browser for
 * the chosen mode, writes the path into *m_pResult and ends the dialog at once, so the dialog has
 * no interaction of its own.
 */
#include "frontend/file_dlg.h"

#include <cstring>

#include "base/guarded.h"
#include "base/record.h"
#include "base/sys_ini.h"
#include "frontend/dialog_templates.h"
#include "frontend/name_input_dlg.h"
#include "host/text/cp932.h"
#include "platform/gui/file_dialog.h"

cFileDlg* cFileDlg::s_pThis = nullptr;

LRESULT cFileDlg::StaticDlgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return s_pThis ? s_pThis->WindowProc(hWnd, uMsg, wParam, lParam) : 0;
}

cFileDlg::cFileDlg(int nResID, cWnd* pParent, int nOwnerValue, void* lpOwner, std::string* pResult, int nMode)
    : m_pResult(pResult), m_nMode(nMode) {
  RegisterDialogTemplates();
  Setup(nResID, pParent, nOwnerValue, lpOwner);
  s_pThis = this;
  m_pProc = StaticDlgProc;
  SetCreateSize(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 0);
}

cFileDlg::~cFileDlg() {
  if (s_pThis == this) s_pThis = nullptr;
}

int cFileDlg::WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return cNameInputDlg::DialogProc(*this, hWnd, uMsg, wParam, lParam);
}

int cFileDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDlg::OnInitDialog(wParam, lParam);
  UpdateCtrls();
  const bool bEnglish = g_SysIni.m_bEnglish != 0;
  BOOL bChosen = 0;
  // The path buffer is 260 bytes and zero-filled.
  char szPath[260] = {};
  if (m_nMode == 0) {
    // Each filter is a pair of null-terminated strings; the literal supplies the closing null.
    const char szFilter[] = "StageFile ( *.stg4_*;*.rpl4_* )\0*.stg4_*;*.rpl4_*\0";
    bChosen = OpenFileDialog(m_hWnd, szPath, sizeof(szPath), "data\\stg4\\", bEnglish ? "load stage file" : SJC("ステージファイルの読み込み"),
                             szFilter, "stg4_*;rpl4_*", 0, nullptr);
  } else if (m_nMode == 1) {
    const char szFilter[] = "ReplayFile ( *.rpl4_* )\0*.rpl4_*\0";
    bChosen = OpenFileDialog(m_hWnd, szPath, sizeof(szPath), "user_data\\rpl4", bEnglish ? "load replay file" : SJC("リプレイファイルの読み込み"),
                             szFilter, "rpl4_*", 0, nullptr);
  } else {
    std::string strExt, strDesc, strPattern;
    // The extension carries the data version. For version 3 it is "rpl4_3", and the filter becomes
    // "ReplayFile ( *.rpl4_3 )", a null, "*.rpl4_3" and two nulls.
    StrFormat(strExt, "rpl4_%u", static_cast<unsigned>(g_nDataVersion));
    StrFormat(strDesc, "ReplayFile ( *.%s )", strExt.c_str());
    StrFormat(strPattern, "*.%s", strExt.c_str());
    // Appending '\0' characters to a std::string keeps the embedded nulls.
    std::string strFilter = strDesc + '\0' + strPattern + '\0' + '\0';
    // Copying at most 259 bytes into the zero-filled buffer leaves the proposed name
    // null-terminated.
    if (m_pResult) std::strncpy(szPath, m_pResult->c_str(), sizeof(szPath) - 1);
    bChosen = SaveFileDialog(m_hWnd, szPath, "user_data\\rpl4\\", bEnglish ? "save replay file" : SJC("リプレイファイルの保存"), strFilter.c_str(),
                             strExt.c_str(), 1);
  }
  // The path is written even on cancel, where it holds whatever the browser left.
  if (m_pResult) *m_pResult = szPath;
  // End is called during initialisation, so the dialog closes as soon as the browser returns.
  const int nResult = End(bChosen ? 1 : 0);
  m_bReady = 1;
  return nResult;
}

int cFileDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!CheckCommand(wParam)) return 0;
  return cDlg::OnCommand(wParam, lParam);
}
