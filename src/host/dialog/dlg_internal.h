// Inside the dialog toolkit: the record of every toolkit window and the helpers the toolkit's
// files share. Not for the system's code.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/dialog/dlg_api.h"
#include "host/dialog/dlg_canvas.h"
#include "host/dialog/dlg_template.h"

// Messages the toolkit sends its controls.
constexpr UINT DLGM_TEXT = 0xBE00;        // lParam: const std::string* of CP932 text typed
constexpr UINT DLGM_LISTCLICK = 0xBE01;   // internal: a list line was chosen

struct DLGWND {
  HWND hWnd = nullptr;
  HWND hParent = nullptr;  // the dialog of a control; the owner of a dialog
  bool bDialog = false;
  bool bTop = false;  // a registered top-level window that is not a dialog
  int nKind = -1;     // eDLGITEMKIND of a control
  int nID = 0;
  RECT rc{};  // dialogs and top windows: outer rectangle on the screen; controls: in the dialog's client area
  DWORD dwStyle = 0;
  std::string strText;
  WNDPROC pProc = nullptr;
  DLGPROC pDlgProc = nullptr;
  std::map<std::string, void*> mapProp;
  bool bRedraw = true;

  // buttons
  int nCheck = 0;
  bool bPressed = false;
  // edits: anchor and caret as byte offsets
  size_t nAnchor = 0, nCaret = 0;
  int nScrollX = 0;
  // scroll bars (a control's own, or a dialog's SB_HORZ / SB_VERT)
  SCROLLINFO si{};
  SCROLLINFO siHorz{}, siVert{};
  // lists
  std::vector<std::string> vecLine;
  int nCurSel = -1;
  int nTop = 0;

  // dialogs
  bool bEnded = false;
  LRESULT lResult = 0;
  HWND hFocus = nullptr;
  std::vector<HWND> vecChild;
};

DLGWND* DlgFind(HWND hWnd);
DLGWND* DlgFindControl(HWND hDlg, int nID);
// Frame edges of a top-level window of this style: left, top (with the caption), right, bottom.
RECT DlgFrameOf(DWORD dwStyle);
// The dialog's client area on the screen.
RECT DlgClientOnScreen(const DLGWND& dlg);
// A control's rectangle on the screen.
RECT DlgControlOnScreen(const DLGWND& ctrl);

// Creates a dialog window from a template (not yet shown) and its controls.
HWND DlgCreateFromTemplate(const DLGTEMPLATEDATA& tmpl, HWND hParent, DLGPROC pProc);
// Adds one control to a dialog (rectangle in pixels of the client area).
HWND DlgCreateControl(HWND hDlg, int nKind, int nID, const std::string& strText, const RECT& rc, DWORD dwStyle);
// Destroys a dialog and its controls: WM_DESTROY to each, then the records go.
void DlgDestroy(HWND hDlg);

// Dialogs open, bottom first.
std::vector<HWND>& DlgStack();

// The procedure of every control window: the controls' behaviour.
LRESULT CALLBACK_ControlProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Sends a control's notification to its dialog as WM_COMMAND.
void DlgNotify(const DLGWND& ctrl, UINT uCode);
// Draws every open dialog over the background.
void DlgPaintAll(DLGCANVAS& canvas);
// Edits: the selection in order.
void DlgEditSel(const DLGWND& ed, size_t& nStart, size_t& nEnd);
// The keyboard route of one key: the hook, then the dialog manager, then the focused control.
void DlgRouteKey(int nVK, bool bDown);
// Typed (committed) text in CP932 to the focused control.
void DlgRouteText(const std::string& strCp932);
void DlgRouteMouse(int x, int y, int nButton, bool bDown, int nClicks);
// The composition of the input method (UTF-8), empty when none.
std::string& DlgComposition();
// Runs the keyboard hooks of the thread, newest first; non-zero swallows the key.
LRESULT DlgCallHooks(int nCode, WPARAM wParam, LPARAM lParam);
