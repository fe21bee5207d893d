/*
 * Passes sound requests to the main window with SendMessage, which returns only after the window
 * has handled them.
 */
#include "platform/sound/se_request.h"

#include "base/globals.h"
#include "base/user_messages.h"
#include "host/msg/messages.h"

void RequestSE(int n) { SendMessage(g_hWnd, WM_GAME_PLAYSE, static_cast<WPARAM>(n), 0); }

void RequestDbSE(int16_t n) {
  if (n == 0) return;
  // Database sound n sits at index n + 16; for example, 3 goes to 19.
  RequestSE(n + SYSTEM_SOUNDS - 1);
}
