/*
 * Implements the cWnd base. SetCreateSize records the wanted client size, style and extras.
 * CalcFrame turns the style, menu, tool bar, status bar and own scroll bars into frame and reserve
 * sizes, and from these the outer and view rectangles follow. Moving and resizing go through
 * SetWindowPos followed by CalcFrame. MsgProc finishes the layout once the bars exist, refreshes
 * the mouse on every message and dispatches to the virtual handlers, returning 1 when it handled
 * the message.
 */
#include "platform/gui/wnd.h"

#include "base/globals.h"
#include "base/report_log.h"
#include "host/text/cp932.h"

cWnd::cWnd() { Reset(); }

void cWnd::Init(int nID, HWND hParent, void* lpOwner) {
  m_nID = nID;
  m_hParent = hParent;
  m_pOwnerList = static_cast<cWndList*>(lpOwner);
  // The instance comes from g_hWnd, not from hParent.
  m_hInstance = HostInstanceOf(g_hWnd);
}

void cWnd::Reset() {
  m_hWnd = nullptr;
  m_hInstance = nullptr;
  m_nID = 0;
  m_hParent = nullptr;
  m_rcView = WNDRECT{};
  m_hToolBar = m_hStatusBar = nullptr;
  m_nReserved21 = 0;
  m_lstWnd.clear();
  m_bMenu = m_bToolBar = m_bStatusBar = 0;
  m_nScroll = 0;
  m_bFocusFix = 0;
  m_bLayoutDone = 0;
  m_bCommandLock = 0;
  m_pParentWnd = m_pOwnerWnd = nullptr;
  m_bCenter = 0;
  // The value -1000 means that CenterWindow has no remembered position yet.
  m_nInitX = m_nInitY = -1000;
}

void cWnd::SetCreateSize(int cx, int cy, int nMinW, int nMinH, int nMaxW, int nMaxH, DWORD dwStyle, int bMenu,
                         int bToolBar, int bStatusBar, int nUnused, int nScroll) {
  m_dwStyle = dwStyle;
  m_bMenu = bMenu;
  m_bToolBar = bToolBar;
  m_bStatusBar = bStatusBar;
  m_nCreateArg11 = nUnused;
  m_nScroll = nScroll;
  m_nFrameW = m_nFrameH = m_nFrameL = m_nFrameR = m_nFrameT = m_nFrameB = 0;
  m_nReserveW = m_nReserveH = m_nReserveL = m_nReserveR = m_nReserveT = m_nReserveB = 0;
  // Bit 1 of nScroll reserves a horizontal bar at the bottom and bit 2 a vertical bar at the
  // right. A status bar adds to the bottom reserve and a tool bar to the top one.
  if (m_nScroll & 1) m_nReserveB += GetSystemMetrics(SM_CYHSCROLL);
  if (m_nScroll & 2) m_nReserveR += GetSystemMetrics(SM_CXVSCROLL);
  if (m_bStatusBar == 1) m_nReserveB += GetStatusBarHeight();
  if (m_bToolBar) m_nReserveT += GetToolBarHeight();
  // m_rcRequest is kept so that MsgProc can apply this size again once the bars have been created.
  m_rcClient = m_rcRequest = WNDRECT{0, 0, cx, cy};
  m_rcView.x = 0;
  m_rcView.y = GetToolBarHeight();
  m_rcMin = WNDRECT{0, 0, nMinW, nMinH};
  m_rcMax = WNDRECT{0, 0, nMaxW, nMaxH};
  // With a nonzero m_nOwnerValue the frame is not calculated here.
  if (m_nOwnerValue == 0) CalcFrame();
}

void cWnd::CalcFrame() {
  m_rcOuter = m_rcClient;
  m_nFrameW = m_nFrameH = m_nFrameL = m_nFrameR = m_nFrameT = m_nFrameB = 0;
  m_nReserveW = m_nReserveH = m_nReserveL = m_nReserveR = m_nReserveT = m_nReserveB = 0;
  // WS_CAPTION is two style bits, so a caption is counted only when both are set.
  if ((m_dwStyle & WS_CAPTION) == WS_CAPTION) m_nFrameT += GetSystemMetrics(SM_CYCAPTION);
  // A thick frame takes precedence over a dialog frame, so only one kind of edge is added.
  if (m_dwStyle & WS_THICKFRAME) {
    m_nFrameL += GetSystemMetrics(SM_CXFRAME);
    m_nFrameR += GetSystemMetrics(SM_CXFRAME);
    m_nFrameT += GetSystemMetrics(SM_CYFRAME);
    m_nFrameB += GetSystemMetrics(SM_CYFRAME);
  } else if (m_dwStyle & WS_DLGFRAME) {
    m_nFrameL += GetSystemMetrics(SM_CXDLGFRAME);
    m_nFrameR += GetSystemMetrics(SM_CXDLGFRAME);
    m_nFrameT += GetSystemMetrics(SM_CYDLGFRAME);
    m_nFrameB += GetSystemMetrics(SM_CYDLGFRAME);
  }
  if (m_dwStyle & WS_HSCROLL) m_nFrameB += GetSystemMetrics(SM_CYHSCROLL);
  if (m_nScroll & 1) m_nReserveB += GetSystemMetrics(SM_CYHSCROLL);
  if (m_dwStyle & WS_VSCROLL) m_nFrameR += GetSystemMetrics(SM_CXVSCROLL);
  if (m_nScroll & 2) m_nReserveR += GetSystemMetrics(SM_CXVSCROLL);
  if (m_bStatusBar == 1) m_nReserveB += GetStatusBarHeight();
  if (m_bToolBar) m_nReserveT += GetToolBarHeight();
  if (m_bMenu) {
    // Without an owner value the menu is one row high, as the system metrics give it. Otherwise
    // its height is measured from the live window: outer height minus client height minus caption
    // and both edges. For example, 300 - 240 - 19 - 6 gives 35.
    if (m_nOwnerValue == 0) {
      m_nFrameT += GetSystemMetrics(SM_CYMENU);
    } else {
      RECT rw{}, rc{};
      ::GetWindowRect(m_hWnd, &rw);
      ::GetClientRect(m_hWnd, &rc);
      int nEdge = (m_dwStyle & WS_THICKFRAME) ? 2 * GetSystemMetrics(SM_CXFRAME) : 2 * GetSystemMetrics(SM_CXDLGFRAME);
      m_nFrameT += (rw.bottom - rw.top) - (rc.bottom - rc.top) - GetSystemMetrics(SM_CYCAPTION) - nEdge;
    }
  }
  m_nFrameW = m_nFrameL + m_nFrameR;
  m_nFrameH = m_nFrameT + m_nFrameB;
  m_nReserveW = m_nReserveL + m_nReserveR;
  m_nReserveH = m_nReserveT + m_nReserveB;
  // For example, a 640x480 client with 4-pixel side edges, a 23-pixel caption and 4-pixel top and
  // bottom edges gives 648 by 480+31 = 511.
  m_rcOuter = WNDRECT{0, 0, m_rcClient.cx + m_nFrameW, m_rcClient.cy + m_nFrameH};
  // The view starts below the tool bar and leaves out all reserves.
  m_rcView = WNDRECT{0, GetToolBarHeight(), m_rcClient.cx - m_nReserveW, m_rcClient.cy - m_nReserveH};
}

void cWnd::UpdateStyle() {
  // Reading the actual style and client size keeps the metrics in step with the window as it
  // really is.
  m_dwStyle = static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE));
  RECT rc{};
  ::GetClientRect(m_hWnd, &rc);
  m_rcClient = WNDRECT{0, 0, rc.right - rc.left, rc.bottom - rc.top};
  CalcFrame();
}

void cWnd::AddStyle(DWORD dwBits) {
  SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE)) | dwBits));
  UpdateStyle();
}

void cWnd::RemoveStyle(DWORD dwBits) {
  SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE)) & ~dwBits));
  UpdateStyle();
}

void cWnd::GetMinMaxInfo(MINMAXINFO* pInfo) {
  if (!pInfo) return;
  // The tracking limits are the view-size limits plus the frame and reserves, so the limits apply
  // to the view area.
  pInfo->ptMinTrackSize = {m_rcMin.cx + m_nFrameW + m_nReserveW, m_rcMin.cy + m_nFrameH + m_nReserveH};
  pInfo->ptMaxTrackSize = {m_rcMax.cx + m_nFrameW + m_nReserveW, m_rcMax.cy + m_nFrameH + m_nReserveH};
}

void cWnd::GetPos(POINT& pt) {
  RECT rw{};
  ::GetWindowRect(m_hWnd, &rw);
  pt = {rw.left, rw.top};
}

void cWnd::GetClientRect(RECT& rc) { ::GetClientRect(m_hWnd, &rc); }

void cWnd::Move(int x, int y) {
  // Only the position changes here; the size is taken from m_rcOuter.
  SetWindowPos(m_hWnd, nullptr, x, y, m_rcOuter.cx, m_rcOuter.cy, SWP_NOZORDER);
  m_nPosX = x;
  m_nPosY = y;
  CalcFrame();
}

void cWnd::SetPosClientSize(int x, int y, int cx, int cy) {
  // cx and cy are the view size: the reserves are added to get the client size, and the frame to
  // get the outer size.
  m_rcClient = WNDRECT{0, 0, cx + m_nReserveW, cy + m_nReserveH};
  SetWindowPos(m_hWnd, nullptr, x, y, cx + m_nReserveW + m_nFrameW, cy + m_nReserveH + m_nFrameH, SWP_NOZORDER);
  CalcFrame();
}

void cWnd::SetClientSize(int cx, int cy) {
  POINT pt{};
  GetPos(pt);
  SetPosClientSize(pt.x, pt.y, cx, cy);
}

int cWnd::GetToolBarHeight() {
  // Returns 0 while the bar is not wanted or not yet created.
  if (!m_bToolBar || !m_hToolBar) return 0;
  RECT r{};
  ::GetWindowRect(m_hToolBar, &r);
  return r.bottom - r.top;
}

int cWnd::GetStatusBarHeight() {
  if (m_bStatusBar != 1 || !m_hStatusBar) return 0;
  RECT r{};
  ::GetWindowRect(m_hStatusBar, &r);
  return r.bottom - r.top;
}

void cWnd::CenterOnDesktop() {
  RECT rw{}, rd{};
  ::GetWindowRect(m_hWnd, &rw);
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &rd, 0);
  // This gives the left edge as (work right - width) / 2. For example, a 1920 work area and an
  // 800-wide window give 560.
  Move((rw.left + rd.right - rw.right) / 2, (rw.top + rd.bottom - rw.bottom) / 2);
}

void cWnd::CenterWindow() {
  int x = 0, y = 0;
  // An owner takes precedence over a parent. The window goes to the other window's top-left corner
  // and is centred on its client area only when m_bCenter is set.
  if (m_pOwnerWnd) {
    POINT pt{};
    m_pOwnerWnd->GetPos(pt);
    x = pt.x;
    y = pt.y;
    if (m_bCenter) {
      x += m_pOwnerWnd->m_rcClient.cx / 2 - m_rcClient.cx / 2;
      y += m_pOwnerWnd->m_rcClient.cy / 2 - m_rcClient.cy / 2;
    }
  } else if (m_pParentWnd) {
    POINT pt{};
    m_pParentWnd->GetPos(pt);
    x = pt.x;
    y = pt.y;
    if (m_bCenter) {
      x += (m_pParentWnd->m_rcClient.cx - m_rcClient.cx) / 2;
      y += (m_pParentWnd->m_rcClient.cy - m_rcClient.cy) / 2;
    }
  } else {
    // With neither owner nor parent, the remembered position is used, and nothing moves if none is
    // remembered yet.
    if (m_nInitX == -1000 || m_nInitY == -1000) return;
    x = m_nInitX;
    y = m_nInitY;
  }
  RECT rcWork{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0);
  // Clamp into the work area. For example, x 1500 with an outer width of 600 and a work right of
  // 1920 gives 2100 >= 1920, so x becomes 1320.
  if (x < 0)
    x = 0;
  else if (x + m_rcOuter.cx >= rcWork.right)
    x = rcWork.right - m_rcOuter.cx;
  if (y < 0)
    y = 0;
  else if (y + m_rcOuter.cy >= rcWork.bottom)
    y = rcWork.bottom - m_rcOuter.cy;
  // A free-standing window remembers where it was placed for the next call.
  if (!m_pOwnerWnd && !m_pParentWnd) {
    m_nInitX = x;
    m_nInitY = y;
  }
  Move(x, y);
}

BOOL cWnd::UpdateMouse(BOOL bAnywhere, int nFlags) {
  POINT pt{};
  // A failure is only logged, and the point stays at 0,0.
  if (!GetCursorPos(&pt)) ECLogPrintf("%s", SJC("GetCursorPos失敗！"));
  ScreenToClient(m_hWnd, &pt);
  pt.x -= m_rcView.x;
  pt.y -= m_rcView.y;
  // A point outside the view returns 0 and leaves the mouse state untouched, unless bAnywhere is
  // set.
  if (!bAnywhere && (pt.x < 0 || pt.x >= m_rcView.cx || pt.y < 0 || pt.y >= m_rcView.cy)) return 0;
  m_Mouse.m_nX = pt.x;
  m_Mouse.m_nY = pt.y;
  RECT rw{};
  ::GetWindowRect(m_hWnd, &rw);
  m_nMouseScreenX = rw.left + pt.x;
  // The screen y adds the top frame and the top reserve back on. The x adds no left frame.
  m_nMouseScreenY = rw.top + m_nFrameT + m_nReserveT + pt.y;
  m_Mouse.Update(nFlags);
  return 1;
}

int cWnd::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // m_hWnd is taken from every message, so it is set before any handler runs.
  m_hWnd = hWnd;
  // A WM_COMMAND that arrives while another one is being handled returns 0 at once and is dropped.
  if (uMsg == WM_COMMAND) {
    if (m_bCommandLock) return 0;
    m_bCommandLock = 1;
  }
  // The layout runs once, after every wanted bar exists. Setting the flag first ends the loop
  // after one pass.
  while (!m_bLayoutDone && (!m_bToolBar || m_hToolBar) && (!m_bStatusBar || m_hStatusBar)) {
    m_bLayoutDone = 1;
    if (m_bToolBar || m_bStatusBar) {
      CalcFrame();
      Move(m_nPosX, m_nPosY);
      if (m_rcRequest.cx != 0) SetClientSize(m_rcRequest.cx, m_rcRequest.cy);
    }
  }
  // The mouse state is refreshed on every message with all three flags, but only while the cursor
  // is inside the view.
  UpdateMouse(0, 7);
  switch (uMsg) {
    case WM_DESTROY:
      m_hWnd = nullptr;
      return 1;
    case WM_MOVE: {
      POINT pt{};
      GetPos(pt);
      m_nPosX = pt.x;
      m_nPosY = pt.y;
      return 1;
    }
    case WM_SIZE:
      // The size is re-read, then the status bar is placed along the bottom at the view's width.
      UpdateStyle();
      if (m_hToolBar) SendMessage(m_hToolBar, uMsg, wParam, lParam);
      if (m_hStatusBar) {
        int h = GetStatusBarHeight();
        SetWindowPos(m_hStatusBar, nullptr, 0, m_rcClient.cy - h, m_rcView.cx, h, SWP_NOZORDER);
        SendMessage(m_hStatusBar, uMsg, wParam, lParam);
      }
      return 1;
    case WM_ACTIVATEAPP:
      return 1;
    case WM_PAINT:
      OnPaint();
      return 1;
    case WM_GETMINMAXINFO:
      GetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
      return 1;
    case WM_COMMAND: {
      // The lock opens again also when the handler fails, so later commands are not dropped.
      struct UNLOCK {
        int32_t& bLock;
        ~UNLOCK() { bLock = 0; }
      } unlock{m_bCommandLock};
      OnCommand(wParam, lParam);
      return 1;
    }
    case WM_MOUSEMOVE: OnMouseMove(wParam, lParam); return 1;
    case WM_LBUTTONDOWN: OnLButtonDown(wParam, lParam); return 1;
    case WM_LBUTTONUP: OnLButtonUp(wParam, lParam); return 1;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(wParam, lParam); return 1;
    case WM_RBUTTONDOWN: OnRButtonDown(wParam, lParam); return 1;
    case WM_RBUTTONUP: OnRButtonUp(wParam, lParam); return 1;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk(wParam, lParam); return 1;
    default:
      // 0 tells the caller that this method did not handle the message.
      return 0;
  }
}
