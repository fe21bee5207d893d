// The dialog base: runs a dialog from its template, copies data between the program's variables
// and its controls, routes commands, notifications, scroll and key messages to the controls, and
// keeps its own scroll bars and keyboard hook.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/gui/ctrl.h"
#include "platform/gui/ctrl_scroll.h"
#include "platform/gui/hook.h"
#include "platform/gui/wnd.h"

// Ids the dialog's own scroll bars have among its controls.
constexpr int DLG_OWN_HSCROLL_ID = 0xFFF0;
constexpr int DLG_OWN_VSCROLL_ID = 0xFFF1;

class cDlg : public cWnd {
 public:
  cDlg() = default;
  ~cDlg() override = default;

  int OnCommand(WPARAM wParam, LPARAM lParam) override;
  int MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void Refresh() override { RefreshLists(); }
  virtual int OnInitDialog(WPARAM wParam, LPARAM lParam);

  void Init(int nResID, cWnd* pParent, void* lpOwner);
  void Setup(int nResID, cWnd* pParent, int nOwnerValue, void* lpOwner);
  int DoModal(int nFlags);
  int End(int nResult);
  void UpdateCtrls();
  void UpdateData();
  int CheckCommand(WPARAM) { return 1; }
  void RefreshLists();
  void RestoreOwner();
  static LRESULT SubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

  int32_t m_bModeless = 0;
  int32_t m_nModalFlags = 0;
  WNDPROC m_pPrevProc = nullptr;
  int32_t m_nResult = 0;
  cHook m_Hook;
  cWnd* m_pParentObj = nullptr;
  int32_t m_nReserved = 0;
  cCtrlGdi m_FocusKeeper;
  cCtrlScroll m_ScrollH;
  SCROLLBLOCK m_ScrollHBlock;
  cCtrlScroll m_ScrollV;
  SCROLLBLOCK m_ScrollVBlock;
  int32_t m_bUpdating = 0;
  int32_t m_bReady = 0;  // set last when the dialog has initialised
  std::vector<cCtrl*> m_vecCtrl;

 private:
  void PlaceOwnScrollBars();
  // WM_HSCROLL / WM_VSCROLL for one of the own bars; true when it was one.
  bool ScrollOwnBar(UINT uMsg, WPARAM wParam, LPARAM lParam);
};
