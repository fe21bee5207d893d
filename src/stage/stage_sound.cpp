/*
 * Forwards the stage's sound effects to the sound requests and asks the main window for music by
 * message.
 */
#include "stage/stage_sound.h"

#include "base/globals.h"
#include "base/user_messages.h"
#include "data/save_data.h"
#include "host/msg/messages.h"
#include "platform/sound/se_request.h"

namespace {
constexpr WPARAM STAGE_BGM_SLOT = 4;
}  // namespace

void StageSE(int nSound) { RequestSE(nSound); }

void StageDbSE(int nSound) { RequestDbSE(static_cast<int16_t>(nSound)); }

void RequestStageBgm(int nBgm, int bLoop) {
  g_SaveData.m_bStageBgmLoop = bLoop;
  // SendMessage waits for the window, so the loop value stored above is in place when the music
  // starts.
  SendMessage(g_hWnd, WM_GAME_PLAYBGM, STAGE_BGM_SLOT, static_cast<LPARAM>(nBgm));
}
