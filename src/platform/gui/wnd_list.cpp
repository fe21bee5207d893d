/*
 * Shows or hides, or enables or disables, every registered window and control. Null entries are
 * skipped, and so are controls that have no window.
 */
#include "platform/gui/wnd_list.h"

#include "platform/gui/ctrl.h"
#include "platform/gui/wnd.h"

cWndList g_WndList;

void cWndList::ShowAll(BOOL bShow) {
  for (cWnd* p : m_lstWnd)
    if (p) ShowWindow(p->m_hWnd, bShow ? SW_SHOW : SW_HIDE);
  for (cCtrl* p : m_lstCtrl)
    if (p && p->m_hWnd) ShowWindow(p->m_hWnd, bShow ? SW_SHOW : SW_HIDE);
}

void cWndList::EnableAll(BOOL bEnable) {
  for (cWnd* p : m_lstWnd) {
    if (!p) continue;
    // Windows go through RemoveStyle and AddStyle so that their frame metrics are recalculated.
    // Controls have the bit set directly.
    if (bEnable)
      p->RemoveStyle(WS_DISABLED);
    else
      p->AddStyle(WS_DISABLED);
  }
  for (cCtrl* p : m_lstCtrl) {
    if (!p || !p->m_hWnd) continue;
    DWORD dw = static_cast<DWORD>(GetWindowLongA(p->m_hWnd, GWL_STYLE));
    SetWindowLongA(p->m_hWnd, GWL_STYLE, static_cast<LONG>(bEnable ? (dw & ~WS_DISABLED) : (dw | WS_DISABLED)));
  }
}
