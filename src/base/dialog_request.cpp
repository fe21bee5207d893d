/*
 * Sends name-input and file-dialog requests to the main window and returns after its handler sets
 * the matching done flag; the file dialog's result is read only after that.
 */
#include "base/dialog_request.h"

#include "base/globals.h"
#include "base/user_messages.h"
#include "host/msg/messages.h"

std::atomic<int32_t> g_bNameInputDone{0};
std::atomic<int32_t> g_bFileDlgDone{0};
std::atomic<int32_t> g_bFileDlgResult{0};

int RequestNameInput() {
  if (HostShutdownBegun()) return 0;
  g_bNameInputDone = 0;
  return SendDialogRequest(g_hWnd, WM_GAME_NAMEINPUT, 0, 0, g_bNameInputDone) ? 1 : 0;
}

int RequestFileDialog(UINT uMsg, WPARAM wParam) {
  if (HostShutdownBegun()) return 0;
  g_bFileDlgDone = 0;
  g_bFileDlgResult = 0;
  if (!SendDialogRequest(g_hWnd, uMsg, wParam, 0, g_bFileDlgDone)) return 0;
  return g_bFileDlgResult.load();
}
