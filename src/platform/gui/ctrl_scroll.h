// A scroll-bar control, with which a dialog can scroll its view.
#pragma once
#include <cstdint>

#include "platform/gui/ctrl.h"

struct SCROLLBLOCK {
  uint16_t nID = 0;
  HWND* phTarget = nullptr;  // a window whose own bar is meant, or null for the control itself
  int32_t nBar = 0;
  int32_t nReserved = 0;
  int32_t nMin = 0;
  int32_t nMax = 0;
  int32_t nPage = 0;
  int32_t bRedraw = 0;
};

class cCtrlScroll : public cCtrl {
 public:
  cCtrlScroll() { m_nType = CTRL_SCROLL; }
  void Create(cDlg* pDlg, const SCROLLBLOCK* pBlock);
  static LRESULT SubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

  HWND* m_phTarget = nullptr;
  int32_t m_nBar = 0;
  int32_t m_nReserved2 = 0;
  int32_t m_nMin = 0;
  int32_t m_nMax = 0;
  int32_t m_nPage = 0;
  int32_t m_bRedraw = 0;
};
