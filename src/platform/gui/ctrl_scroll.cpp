/*
 * Sets up a scroll-bar control and replaces its window procedure. Create copies the block's range
 * and page into the fields and sets range and page on the target window's bar nBar, or on the
 * control itself when no target is given. It stores this object under a window property, which
 * SubclassProc reads to find the previous procedure. SubclassProc drops right-button-up and, on
 * WM_DESTROY, puts the old procedure back and removes the property before passing the message on.
 */
#include "platform/gui/ctrl_scroll.h"

void cCtrlScroll::Create(cDlg* pDlg, const SCROLLBLOCK* pBlock) {
  if (!pBlock) return;
  Attach(pDlg, pBlock->nID);
  m_phTarget = pBlock->phTarget;
  m_nBar = pBlock->nBar;
  m_nReserved2 = pBlock->nReserved;
  m_nMin = pBlock->nMin;
  m_nMax = pBlock->nMax;
  m_nPage = pBlock->nPage;
  m_bRedraw = pBlock->bRedraw;
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_RANGE | SIF_PAGE;
  si.nMin = m_nMin;
  si.nMax = m_nMax;
  si.nPage = static_cast<UINT>(m_nPage);
  if (m_phTarget)
    SetScrollInfo(*m_phTarget, m_nBar, &si, m_bRedraw);
  else
    SetScrollInfo(m_hWnd, SB_CTL, &si, m_bRedraw);
  // The property is stored before the procedure is replaced, so the first message the new
  // procedure sees can find the object.
  SetPropA(m_hWnd, "CTRL_SCROLL_CLASS", this);
  m_pPrevProc = SetWindowProcedure(m_hWnd, SubclassProc);
}

LRESULT cCtrlScroll::SubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  auto* p = static_cast<cCtrlScroll*>(GetPropA(hWnd, "CTRL_SCROLL_CLASS"));
  WNDPROC pPrev = p ? p->m_pPrevProc : nullptr;
  if (uMsg == WM_DESTROY) {
    if (pPrev) SetWindowProcedure(hWnd, pPrev);
    RemovePropA(hWnd, "CTRL_SCROLL_CLASS");
    // pPrev is read before the property is removed, so the destroy message still reaches the
    // original procedure.
    return CallWindowProc(pPrev, hWnd, uMsg, wParam, lParam);
  }
  // The bar's own right-click menu never opens.
  if (uMsg == WM_RBUTTONUP) return 0;
  return CallWindowProc(pPrev, hWnd, uMsg, wParam, lParam);
}
