// The name-entry dialog: one line of at most three characters, a double-byte character counting
// as one. Also home of the dialog procedure the game's dialogs share.
#pragma once
#include <vector>

#include "platform/gui/ctrl_edit.h"
#include "platform/gui/dlg.h"
#include "platform/gui/wnd_list.h"

class cNameInputDlg : public cDlg {
 public:
  cNameInputDlg(int nResID = 102, cWnd* pParent = nullptr, int nOwnerValue = 1, void* lpOwner = &g_WndList);
  ~cNameInputDlg() override;

  int WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    return DialogProc(*this, hWnd, uMsg, wParam, lParam);
  }
  int OnCommand(WPARAM wParam, LPARAM lParam) override;
  int OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  // The dialog procedure of the game's dialogs: closing ends the dialog with 0.
  static int DialogProc(cDlg& dlg, HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
  static LRESULT StaticDlgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
  static cNameInputDlg* s_pThis;

  struct EDITENTRY {
    cCtrlEdit ctrl;
    EDITBIND bind;
  };
  std::vector<EDITENTRY> m_vecEdit;
};
