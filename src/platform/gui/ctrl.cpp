/*
 * Links control objects to their dialog's windows and copies bound values in and out. Attach finds
 * the control window by id under the dialog's window and reads its position at once. GetPos keeps
 * both the screen position and a position relative to the dialog's client area. The check box
 * writes its int's value into the check state, and a radio button sets its check when the int
 * equals m_nValue. Both read back only while the dialog is not in its UpdateCtrls pass.
 */
#include "platform/gui/ctrl.h"

#include "platform/gui/dlg.h"

void cCtrl::Attach(cDlg* pDlg, int nID) {
  m_pDlg = pDlg;
  m_hDlg = pDlg ? pDlg->m_hWnd : nullptr;
  m_nID = static_cast<uint16_t>(nID);
  m_strToolTip.clear();
  m_hWnd = GetDlgItem(m_hDlg, nID);
  GetPos();
}

void cCtrl::GetPos() {
  RECT r{}, rd{};
  GetWindowRect(m_hWnd, &r);
  m_nScreenX = r.left;
  m_nScreenY = r.top;
  GetWindowRect(m_hDlg, &rd);
  int nLeft = m_pDlg ? m_pDlg->m_nFrameL : 0, nTop = m_pDlg ? m_pDlg->m_nFrameT : 0;
  // The offset from the dialog's window rectangle, less the frame sizes the dialog holds, is the
  // control's place in client coordinates; with no dialog object the frame counts as 0.
  m_nX = m_nScreenX - rd.left - nLeft;
  m_nY = m_nScreenY - rd.top - nTop;
}

void cCtrl::SetSize(int cx, int cy) {
  if (!m_hWnd) return;
  // Re-reads the position first so that resizing keeps the control where it is.
  GetPos();
  SetWindowPos(m_hWnd, nullptr, m_nX, m_nY, cx, cy, SWP_NOZORDER);
}

void cCtrl::SetText(const char* szText) { SetWindowTextA(m_hWnd, szText); }

void cCtrlCheck::SetData() {
  if (m_pBound) SendMessage(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(*m_pBound), 0);
}

void cCtrlCheck::GetData() {
  // Returns early while the dialog's UpdateCtrls pass writes controls, so that pass never copies
  // half-written window state back into the variable.
  if (!m_pBound || (m_pDlg && m_pDlg->m_bUpdating)) return;
  *m_pBound = static_cast<int32_t>(SendMessage(m_hWnd, BM_GETCHECK, 0, 0));
}

void cCtrlRadio::SetData() {
  if (m_pBound) SendMessage(m_hWnd, BM_SETCHECK, *m_pBound == m_nValue ? 1 : 0, 0);
}

void cCtrlRadio::GetData() {
  if (!m_pBound || (m_pDlg && m_pDlg->m_bUpdating)) return;
  // Only the checked button of a group writes its value; unchecked buttons leave the variable as
  // the checked one set it.
  if (SendMessage(m_hWnd, BM_GETCHECK, 0, 0)) *m_pBound = m_nValue;
}
