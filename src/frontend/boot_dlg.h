// The start dialog: how to draw (Direct3D or DirectDraw) and whether to ask again. Start saves
// the choice and ends with 1; Cancel ends with 0.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/gui/ctrl.h"
#include "platform/gui/dlg.h"
#include "platform/gui/wnd_list.h"

class cBootDlg : public cDlg {
 public:
  cBootDlg(int nResID = 103, cWnd* pParent = nullptr, int nOwnerValue = 1, void* lpOwner = &g_WndList);
  ~cBootDlg() override;

  int WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  int OnCommand(WPARAM wParam, LPARAM lParam) override;
  int OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  static LRESULT StaticDlgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
  static cBootDlg* s_pThis;

  struct RADIOENTRY {
    cCtrlRadio ctrl;
    int32_t nID;
    int32_t* pBound;
    int32_t nValue;
  };
  struct CHECKENTRY {
    cCtrlCheck ctrl;
    int32_t nID;
    int32_t* pBound;
  };
  struct STATICENTRY {
    cCtrlStatic ctrl;
    int32_t nID;
  };
  std::vector<RADIOENTRY> m_vecRadio;
  std::vector<CHECKENTRY> m_vecCheck;
  std::vector<STATICENTRY> m_vecStatic;
};

// The check entry of a control id (compared as 16-bit values); none: a debug report, the main
// window is asked to close, and null.
cBootDlg::CHECKENTRY* FindCtrlCheck(std::vector<cBootDlg::CHECKENTRY>& vecCheck, int nID);
