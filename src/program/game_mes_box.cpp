/*
 * Routes the game's message boxes either through the full-screen graphics layer or through the
 * host's ordinary box.
 */
#include "program/game_mes_box.h"

#include "host/dialog/message_box.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"

int GameMesBox(const char* szText, const char* szCaption, UINT uType) {
  const bool bFullScreen = g_bDDInit && !g_bWindowMode;
  // The ordinary box is also used when full screen is set but neither graphics context exists.
  if (!bFullScreen || (!g_lpDTCon && !g_lpDDrawCon)) return HostMessageBox(szText, szCaption, uType);
  return DDMesBox(szText, szCaption, uType) ? IDOK : IDCANCEL;
}
