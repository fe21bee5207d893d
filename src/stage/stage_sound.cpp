#include "stage/stage_sound.h"

#include "core/globals.h"
#include "core/user_messages.h"
#include "data/save_data.h"
#include "host/msg/messages.h"

namespace {
constexpr int SYSTEM_SOUNDS = 17;
constexpr WPARAM STAGE_BGM_SLOT = 4;
}  // namespace

void StageSE(int nSound) { SendMessage(g_hWnd, WM_GAME_PLAYSE, static_cast<WPARAM>(nSound), 0); }

void StageDbSE(int nSound) { StageSE(SYSTEM_SOUNDS - 1 + nSound); }

void RequestStageBgm(int nBgm, int bLoop) {
  g_SaveData.m_bStageBgmLoop = bLoop;
  SendMessage(g_hWnd, WM_GAME_PLAYBGM, STAGE_BGM_SLOT, static_cast<LPARAM>(nBgm));
}
