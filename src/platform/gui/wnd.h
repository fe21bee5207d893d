// The window base: handlers for commands, mouse buttons and painting, the frame metrics that turn
// a wanted client size into an outer size and back, and the window's mouse state.
#pragma once
#include <cstdint>
#include <list>

#include "host/dialog/dlg_api.h"
#include "platform/gui/mouse.h"

// Only pointers to the list are held, so the declaration is enough.
class cWndList;

// A rectangle as the framework keeps it: position and size.
struct WNDRECT {
  int32_t x = 0;
  int32_t y = 0;
  // cx and cy are sizes, not right and bottom edges.
  int32_t cx = 0;
  int32_t cy = 0;
};

// The window base that the dialogs and windows derive from. It keeps the window's handle, layout
// metrics and mouse state, and MsgProc dispatches messages to the virtual handlers below.
class cWnd {
 public:
  cWnd();
  virtual ~cWnd() = default;

  virtual void NullProc() {}
  // MsgProc calls this under the command lock, so it is never re-entered by a nested WM_COMMAND.
  virtual int OnCommand(WPARAM, LPARAM) { return 0; }
  virtual void OnMouseMove(WPARAM, LPARAM) {}
  virtual void OnLButtonDown(WPARAM, LPARAM) {}
  virtual void OnRButtonDown(WPARAM, LPARAM) {}
  virtual void OnLButtonDblClk(WPARAM, LPARAM) {}
  virtual void OnRButtonDblClk(WPARAM, LPARAM) {}
  virtual void OnLButtonUp(WPARAM, LPARAM) {}
  virtual void OnRButtonUp(WPARAM, LPARAM) {}
  virtual int WindowProc(HWND, UINT, WPARAM, LPARAM) { return 0; }
  virtual int MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
  virtual void Refresh() {}
  virtual void OnPaint() {}

  void Init(int nID, HWND hParent, void* lpOwner);
  void Reset();
  void SetCreateSize(int cx, int cy, int nMinW, int nMinH, int nMaxW, int nMaxH, DWORD dwStyle, int bMenu,
                     int bToolBar, int bStatusBar, int nUnused, int nScroll);
  void CalcFrame();
  void UpdateStyle();
  void GetMinMaxInfo(MINMAXINFO* pInfo);
  void GetPos(POINT& pt);
  void GetClientRect(RECT& rc);
  void Move(int x, int y);
  void SetClientSize(int cx, int cy);
  void SetPosClientSize(int x, int y, int cx, int cy);
  void AddStyle(DWORD dwBits);
  void RemoveStyle(DWORD dwBits);
  int GetToolBarHeight();
  int GetStatusBarHeight();
  void CenterWindow();
  void CenterOnDesktop();
  BOOL UpdateMouse(BOOL bAnywhere, int nFlags);

  // Zero makes SetCreateSize call CalcFrame and take the menu height from the metrics. Nonzero
  // measures the menu from the live window instead.
  int32_t m_nOwnerValue = 0;
  HWND m_hWnd = nullptr;
  HINSTANCE m_hInstance = nullptr;
  int32_t m_nID = 0;
  HWND m_hParent = nullptr;
  int32_t m_nReserved6 = 0;
  WNDPROC m_pProc = nullptr;
  cWnd* m_pSelf = nullptr;
  cWndList* m_pOwnerList = nullptr;
  // The last position, taken from WM_MOVE or Move. It is used to place the window again once the
  // layout is done.
  int32_t m_nPosX = 0, m_nPosY = 0;
  // The view starts below the tool bar and lies inside the reserves, and mouse coordinates are
  // relative to it.
  WNDRECT m_rcView;
  cMouse m_Mouse;
  int32_t m_nMouseScreenX = 0, m_nMouseScreenY = 0;
  cMouse m_MousePrev;
  int32_t m_bPrevRightUp = 0;
  // m_rcRequest holds the size asked for in SetCreateSize, m_rcClient the client size, and
  // m_rcOuter the whole window's size.
  WNDRECT m_rcRequest, m_rcClient, m_rcMin, m_rcMax, m_rcOuter;
  DWORD m_dwStyle = 0;
  // The status bar counts only when m_bStatusBar is exactly 1.
  int32_t m_bMenu = 0, m_bToolBar = 0, m_bStatusBar = 0;
  int32_t m_nCreateArg11 = 0;
  // Bit 1 asks for a horizontal bar and bit 2 for a vertical one.
  int32_t m_nScroll = 0;
  HWND m_hToolBar = nullptr, m_hStatusBar = nullptr;
  // Frame edges (caption and menu included) and the reserves inside the client area.
  int32_t m_nFrameW = 0, m_nFrameH = 0, m_nFrameL = 0, m_nFrameR = 0, m_nFrameT = 0, m_nFrameB = 0;
  int32_t m_nReserveW = 0, m_nReserveH = 0, m_nReserveL = 0, m_nReserveR = 0, m_nReserveT = 0, m_nReserveB = 0;
  int32_t m_nReserved21 = 0;
  std::list<cWnd*> m_lstWnd;
  int32_t m_bFocusFix = 0;
  // Set once the layout has been applied after the bars exist.
  int32_t m_bLayoutDone = 0;
  // Set while a WM_COMMAND is being handled.
  int32_t m_bCommandLock = 0;
  int32_t m_nReserved26 = 0;
  // The value -1000 means no position is remembered.
  int32_t m_nInitX = -1000, m_nInitY = -1000;
  cWnd* m_pParentWnd = nullptr;
  cWnd* m_pOwnerWnd = nullptr;
  int32_t m_bCenter = 0;
};
