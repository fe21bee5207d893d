// The file dialog: a host for the open or save file browser. Mode 0 opens a stage file, 1 a
// replay file, 2 saves a replay file (*pResult holds the proposed name). It ends while it starts:
// 1 with the chosen path in *pResult, 0 when cancelled.
#pragma once
#include <string>

#include "platform/gui/dlg.h"
#include "platform/gui/wnd_list.h"

class cFileDlg : public cDlg {
 public:
  cFileDlg(int nResID, cWnd* pParent, int nOwnerValue, void* lpOwner, std::string* pResult, int nMode);
  ~cFileDlg() override;

  int WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  int OnCommand(WPARAM wParam, LPARAM lParam) override;
  int OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  static LRESULT StaticDlgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
  static cFileDlg* s_pThis;

  std::string* m_pResult = nullptr;
  int m_nMode = 0;
};
