// Control objects: each wraps one control window of a dialog, found by its id, and may be bound
// to a variable of the program that the dialog copies in (SetData) and out (GetData).
#pragma once
#include <cstdint>
#include <string>

#include "host/dialog/dlg_api.h"

class cDlg;

// Control types.
enum eCTRLTYPE {
  CTRL_STATIC = 0,
  CTRL_EDIT2 = 2,
  CTRL_EDIT = 3,
  CTRL_GDI = 4,
  CTRL_CHECK = 5,
  CTRL_RADIO = 6,
  CTRL_NOTIFY7 = 7,
  CTRL_LIST8 = 8,
  CTRL_SCROLL = 11,
};

class cCtrl {
 public:
  cCtrl() = default;
  virtual ~cCtrl() = default;

  virtual void Enable(BOOL bEnable) { EnableWindow(m_hWnd, bEnable); }
  virtual void SetData() {}
  virtual void GetData() {}
  virtual void OnChange() {}
  virtual BOOL OnNotify(WPARAM, LPARAM) { return 0; }
  virtual BOOL OnScroll(WPARAM, LPARAM) { return 0; }
  virtual void NullProc() {}
  virtual void Refresh() {}
  virtual void OnKillFocus() {}
  virtual void AfterNoRedraw() {}
  virtual void OnKeyDown(WPARAM, LPARAM, BOOL) {}

  void Attach(cDlg* pDlg, int nID);
  void GetPos();
  void SetSize(int cx, int cy);
  void SetText(const char* szText);

  HWND m_hWnd = nullptr;
  int32_t m_nWord0 = 0;
  WNDPROC m_pPrevProc = nullptr;  // the scroll-bar control's replaced procedure
  cDlg* m_pDlg = nullptr;
  HWND m_hDlg = nullptr;
  int32_t m_nType = CTRL_STATIC;
  uint16_t m_nID = 0;
  int32_t m_nReserved = 0;
  int32_t m_nScreenX = 0, m_nScreenY = 0;
  int32_t m_nX = 0, m_nY = 0;
  int32_t m_bGuard = 0;
  std::string m_strToolTip;
};

class cCtrlStatic : public cCtrl {
 public:
  cCtrlStatic() { m_nType = CTRL_STATIC; }
};

// A control that only holds a window (the dialog's focus keeper).
class cCtrlGdi : public cCtrl {
 public:
  cCtrlGdi() { m_nType = CTRL_GDI; }
};

class cCtrlCheck : public cCtrl {
 public:
  cCtrlCheck() { m_nType = CTRL_CHECK; }
  void SetData() override;
  void GetData() override;
  int32_t* m_pBound = nullptr;
};

class cCtrlRadio : public cCtrl {
 public:
  cCtrlRadio() { m_nType = CTRL_RADIO; }
  void SetData() override;
  void GetData() override;
  int32_t* m_pBound = nullptr;
  int32_t m_nValue = 0;
};
