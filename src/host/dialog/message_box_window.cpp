/*
 * Shows message boxes as modal toolkit dialogs. Each call builds a template sized to the text
 * lines and the style's buttons, registers it under one fixed resource id, and runs it with
 * BoxProc. The running box's style is kept in g_uBoxType, which BoxProc reads; it is saved and
 * restored around each run so a nested box hands the outer one back its own style.
 * HostInstallMessageBoxPresenter installs a presenter that shows the box directly on the router
 * window's thread. From any other thread, it sends the request to a hidden router window whose
 * RouterProc shows the box on that window's thread.
 */
#include "host/dialog/message_box_window.h"

#include <algorithm>
#include <vector>

#include "host/dialog/dlg_api.h"
#include "host/dialog/dlg_font.h"
#include "host/dialog/dlg_template.h"
#include "host/dialog/message_box.h"
#include "host/text/cp932.h"

namespace {

constexpr int BOX_RES_ID = 0x7F02;
constexpr UINT WM_HOST_MESSAGEBOX = 0xBE10;

struct BOXREQUEST {
  std::string strText, strCaption;
  UINT uType = 0;
};

// The answer for Escape or closing without a button: IDOK for a lone OK, IDCANCEL for the sets
// that have Cancel, and otherwise IDNO (MB_YESNO gives IDNO).
int CloseAnswer(UINT uType) {
  switch (uType & 0x0F) {
    case MB_OK: return IDOK;
    case MB_OKCANCEL:
    case MB_YESNOCANCEL: return IDCANCEL;
    default: return IDNO;
  }
}

// A single global is enough because a nested box saves and restores it.
UINT g_uBoxType = 0;  // the style of the box that runs (boxes nest one at a time per level)

LRESULT BoxProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM) {
  if (uMsg == WM_INITDIALOG) {
    // The focus starts on the default button, so Enter answers with it.
    if (HWND hDefault = GetDlgItem(hDlg, HostBoxDefaultButton(g_uBoxType))) SetFocus(hDefault);
    return 1;
  }
  if (uMsg == WM_COMMAND) {
    int nID = LOWORD(wParam);
    // Escape arrives as IDCANCEL even when the box has no Cancel button. Only a lone-OK box ends
    // then, with IDOK; a Yes/No box ignores Escape.
    if (nID == IDCANCEL && GetDlgItem(hDlg, IDCANCEL) == nullptr) {
      if ((g_uBoxType & 0x0F) == MB_OK) EndDialog(hDlg, IDOK);
      return 1;
    }
    // Any other command id leaves the box open.
    if (nID == IDOK || nID == IDCANCEL || nID == IDYES || nID == IDNO) EndDialog(hDlg, nID);
    return 1;
  }
  if (uMsg == WM_CLOSE) {
    EndDialog(hDlg, CloseAnswer(g_uBoxType));
    return 1;
  }
  return 0;
}

LRESULT RouterProc(HWND, UINT uMsg, WPARAM, LPARAM lParam) {
  // The request travels as a pointer in lParam, so other messages and a null pointer are ignored.
  if (uMsg != WM_HOST_MESSAGEBOX || !lParam) return 0;
  auto* p = reinterpret_cast<BOXREQUEST*>(lParam);
  // The pointed-to request lives on the sending thread's stack while SendMessage waits, so it is
  // read directly here without copying.
  return HostShowMessageBoxInWindow(p->strText, p->strCaption, p->uType);
}

}  // namespace

int HostShowMessageBoxInWindow(const std::string& strText, const std::string& strCaption, UINT uType) {
  // Lines of the text; the box is as wide as its longest line (within the screen).
  std::vector<std::string> vecLine;
  size_t i = 0;
  // Using <= yields one line for empty text and a trailing empty line after a final newline; for
  // example, "a\nb\n" gives "a", "b" and "".
  while (i <= strText.size()) {
    size_t j = strText.find('\n', i);
    if (j == std::string::npos) j = strText.size();
    std::string line = strText.substr(i, j - i);
    // Drops the '\r' of a CRLF line ending so it does not count toward the measured width.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    vecLine.push_back(line);
    i = j + 1;
  }
  int nTextW = 0;
  for (const std::string& l : vecLine) nTextW = std::max(nTextW, DlgTextWidth(l));
  std::vector<std::pair<int, std::string>> vecButton;
  switch (uType & 0x0F) {
    case MB_OKCANCEL: vecButton = {{IDOK, "OK"}, {IDCANCEL, Utf8ToCp932("キャンセル")}}; break;
    case MB_YESNO: vecButton = {{IDYES, Utf8ToCp932("はい(Y)")}, {IDNO, Utf8ToCp932("いいえ(N)")}}; break;
    case MB_YESNOCANCEL:
      vecButton = {{IDYES, Utf8ToCp932("はい(Y)")}, {IDNO, Utf8ToCp932("いいえ(N)")}, {IDCANCEL, Utf8ToCp932("キャンセル")}};
      break;
    default: vecButton = {{IDOK, "OK"}}; break;
  }
  // Sizes in dialog units (2 pixels = 3 units, rounded up).
  auto du = [](int px) { return (px * 2 + 2) / 3; };
  // Each button is 50 units wide with a 6-unit gap, and there is no gap after the last. For
  // example, three buttons give 3*56-6 = 162.
  int nButtonsW = static_cast<int>(vecButton.size()) * 56 - 6;
  // Adds a 10-unit margin on each side. For example, 300 px of text gives du(300)=200, so cx=220;
  // the width is kept between 120 and 410.
  int cx = std::clamp(std::max(du(nTextW) + 20, nButtonsW + 20), 120, 410);
  int nTextH = static_cast<int>(vecLine.size()) * 10;
  // Each line takes 10 units, and 44 covers the top margin and the button row. The height stops at
  // 290, so a very long text is cut off at the bottom.
  int cy = std::min(nTextH + 44, 290);
  DLGTEMPLATEDATA t;
  t.nResID = BOX_RES_ID;
  t.dwStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
  t.cx = cx;
  t.cy = cy;
  t.strCaption = strCaption;
  t.vecItem.push_back(DLGITEMDATA{0xFFFF, DIK_STATIC, strText, 10, 8, cx - 20, nTextH, 0});
  // Centers the button row. For example, cx=220 with two buttons (106 units) starts at x=57.
  int x = (cx - nButtonsW) / 2;
  const int nDefault = HostBoxDefaultButton(uType);
  for (size_t k = 0; k < vecButton.size(); ++k) {
    DWORD st = WS_TABSTOP | (vecButton[k].first == nDefault ? BS_DEFPUSHBUTTON : 0);
    // The buttons sit 22 units above the bottom edge and are 14 units tall.
    t.vecItem.push_back(DLGITEMDATA{vecButton[k].first, DIK_BUTTON, vecButton[k].second, x, cy - 22, 50, 14, st});
    x += 56;
  }
  HostRegisterDialogTemplate(t);
  UINT uOuter = g_uBoxType;
  g_uBoxType = uType;
  LRESULT r = DialogBoxParamA(nullptr, BOX_RES_ID, GetActiveWindow(), BoxProc, 0);
  g_uBoxType = uOuter;
  // A non-positive result from the dialog counts as closing the box.
  return r > 0 ? static_cast<int>(r) : CloseAnswer(uType);
}

void HostInstallMessageBoxPresenter() {
  // The router window is created once and reused by every later install.
  static HWND s_hRouter = nullptr;
  if (!s_hRouter) s_hRouter = HostCreateWindowHandle(RouterProc);
  HWND hRouter = s_hRouter;
  SetMessageBoxPresenter([hRouter](const std::string& strText, const std::string& strCaption, UINT uType) -> int {
    // On the router's own thread, the box is shown directly instead of being sent to itself.
    if (HostWindowThread(hRouter) == GetCurrentThreadId()) return HostShowMessageBoxInWindow(strText, strCaption, uType);
    BOXREQUEST req{strText, strCaption, uType};
    LRESULT r = SendMessage(hRouter, WM_HOST_MESSAGEBOX, 0, reinterpret_cast<LPARAM>(&req));
    // A send that yields no positive answer is treated like closing the box.
    return r > 0 ? static_cast<int>(r) : CloseAnswer(uType);
  });
}
