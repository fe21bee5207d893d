// The keyboard hook that copies key strokes to the active dialog window itself, whichever of its
// controls has the focus.
#pragma once
#include <cstdint>

#include "host/dialog/dlg_api.h"

// The message the hook posts for the dialog keys; the dialog turns it back into WM_KEYDOWN.
constexpr UINT WM_DLG_HOOKKEY = 2024;

class cHook {
 public:
  virtual ~cHook() = default;

  BOOL SetHook(HWND hDlg, BOOL bModeless);
  static LRESULT KeyboardProc(int nCode, WPARAM wParam, LPARAM lParam);
  static BOOL IsDlgKey(int nVK);
  static void Unhook();

  HWND m_hDlg = nullptr;
  int32_t m_bModeless = 0;

  static HHOOK s_hHook;
  static HHOOK s_hHook2;  // never set; Unhook looks at it
  static int32_t s_bCtrlHeld;
};
