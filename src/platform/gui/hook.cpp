/*
 * Installs a thread keyboard hook that reposts keystrokes to the active dialog window. SetHook
 * tags the dialog with a "cHook" window property that points at the object, and installs one hook
 * per thread. KeyboardProc finds the object through the active window's property and posts
 * WM_KEYDOWN, WM_KEYUP or WM_DLG_HOOKKEY to it. Every path then passes the key down the hook
 * chain. s_bCtrlHeld is shared by all dialogs and keeps keys from modeless dialogs while Ctrl is
 * down.
 */
#include "platform/gui/hook.h"

#include "base/util.h"
#include "host/input/vk_codes.h"

HHOOK cHook::s_hHook = nullptr;
HHOOK cHook::s_hHook2 = nullptr;
int32_t cHook::s_bCtrlHeld = 0;

namespace {

bool IsCtrlKey(WPARAM vk) { return vk == VK_CONTROL || vk == VK_LCONTROL || vk == VK_RCONTROL; }

// Whether the window's input method holds a composition; an absent context counts as none.
bool Composing(HWND hWnd) {
  // A null context is reported and treated as no composition, so Enter is posted as usual.
  HIMC hIMC = ImmGetContext(hWnd);
  if (!hIMC) {
    DebugErrorBoxf("Err ImmGetContext");
    return false;
  }
  bool b = ImmGetCompositionStringA(hIMC, GCS_COMPSTR, nullptr, 0) != 0;
  ImmReleaseContext(hWnd, hIMC);
  return b;
}

}  // namespace

BOOL cHook::SetHook(HWND hDlg, BOOL bModeless) {
  m_hDlg = hDlg;
  m_bModeless = bModeless;
  // The property is set on every call, but the hook is installed only once. Later dialogs reuse
  // it, and the lookup picks whichever tagged dialog is active.
  SetPropA(hDlg, "cHook", this);
  if (s_hHook) return 1;
  s_hHook = SetWindowsHookExA(WH_KEYBOARD, KeyboardProc, nullptr, GetCurrentThreadId());
  return s_hHook ? 1 : 0;
}

BOOL cHook::IsDlgKey(int nVK) {
  switch (nVK) {
    // The dialog keys are Space, the four arrows, Delete and F1 to F8.
    case VK_SPACE: case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN: case VK_DELETE:
      return 1;
    default:
      return nVK >= VK_F1 && nVK <= VK_F8 ? 1 : 0;
  }
}

// Removes the one shared hook, so no dialog on the thread receives hooked keys afterwards.
void cHook::Unhook() {
  if (s_hHook) UnhookWindowsHookEx(s_hHook);
  if (s_hHook2) UnhookWindowsHookEx(s_hHook2);
  s_hHook = s_hHook2 = nullptr;
}

LRESULT cHook::KeyboardProc(int nCode, WPARAM wParam, LPARAM lParam) {
  // Negative codes must be passed on untouched. HC_NOREMOVE means the message was only peeked, so
  // handling it would post the same key twice.
  if (nCode < 0 || nCode == HC_NOREMOVE) return CallNextHookEx(s_hHook, nCode, wParam, lParam);
  HWND hActive = GetActiveWindow();
  auto* p = static_cast<cHook*>(GetPropA(hActive, "cHook"));
  // The property may still point at an object that SetHook has since tied to another dialog.
  // Comparing m_hDlg ignores such a window.
  if (!p || p->m_hDlg != hActive) return CallNextHookEx(s_hHook, nCode, wParam, lParam);
  bool bBlocked = p->m_bModeless && s_bCtrlHeld;
  // Bit 31 of lParam is set for a key release.
  if (static_cast<uint64_t>(lParam) & 0x80000000u) {
    // The Ctrl flag is cleared before the test, so the release of Ctrl itself is still posted.
    if (IsCtrlKey(wParam)) s_bCtrlHeld = 0;
    if (!(p->m_bModeless && s_bCtrlHeld)) PostMessage(p->m_hDlg, WM_KEYUP, wParam, lParam);
    return CallNextHookEx(s_hHook, nCode, wParam, lParam);
  }
  // While the input method is composing, Enter is left to it and not posted. Otherwise Enter falls
  // through to the WM_KEYDOWN post.
  if (wParam == VK_RETURN) {
    if (Composing(hActive)) return CallNextHookEx(s_hHook, nCode, wParam, lParam);
  } else if (wParam == VK_TAB) {
    return CallNextHookEx(s_hHook, nCode, wParam, lParam);
  } else {
    HIMC hIMC = ImmGetContext(hActive);
    if (!hIMC) DebugErrorBoxf("Err ImmGetContext");
    // A dialog key typed without a composition goes out as WM_DLG_HOOKKEY instead of WM_KEYDOWN.
    // The early return keeps it from being posted twice.
    if (hIMC && ImmGetCompositionStringA(hIMC, GCS_COMPSTR, nullptr, 0) == 0 && IsDlgKey(static_cast<int>(wParam))) {
      PostMessage(p->m_hDlg, WM_DLG_HOOKKEY, wParam, lParam);
      ImmReleaseContext(hActive, hIMC);
      return CallNextHookEx(s_hHook, nCode, wParam, lParam);
    }
    if (hIMC) ImmReleaseContext(hActive, hIMC);
    // The flag is set before bBlocked is recomputed, so in a modeless dialog the Ctrl press itself
    // is not posted.
    if (IsCtrlKey(wParam)) s_bCtrlHeld = 1;
    bBlocked = p->m_bModeless && s_bCtrlHeld;
  }
  if (!bBlocked) PostMessage(p->m_hDlg, WM_KEYDOWN, wParam, lParam);
  return CallNextHookEx(s_hHook, nCode, wParam, lParam);
}
