/*
 * Polls F1 and F2 each frame while replay recording is on and outside play mode 4. A held key
 * picks this attempt's record or the previous one. A record with directions plays the decide sound
 * and asks the main window for the save dialog through RequestFileDialog. An empty record sounds
 * the buzzer, throttled by g_nReplayKeyWait. RequestReplayOpen turns the open dialog's result into
 * 1 or 0.
 */
#include "stage/replay_keys.h"

#include "base/dialog_request.h"
#include "base/scene.h"
#include "base/user_messages.h"
#include "data/system_data.h"
#include "host/input/key_state.h"
#include "host/input/vk_codes.h"
#include "stage/replay.h"
#include "stage/stage_sound.h"

int g_nReplayKeyWait = 0;

namespace {
constexpr int BUZZER_WAIT = 60;
bool Held(int nVK) { return (GetAsyncKeyState(nVK) & 0x8000) != 0; }
}  // namespace

int CheckReplayKeys() {
  if (g_SceneManager.m_nPlayMode == 4 || !g_SystemData.m_bReplay) return 0;
  // The wait counts down on every call that gets this far, even with no key held, so the buzzer
  // can sound again 60 such calls later.
  if (g_nReplayKeyWait > 0) --g_nReplayKeyWait;
  WPARAM wWhich = 0;
  const cReplay* pRecord = nullptr;
  if (Held(VK_F1)) {
    pRecord = &g_Replay;
  } else if (Held(VK_F2)) {
    pRecord = &g_ReplayLast;
    wWhich = 1;
  } else {
    return 0;
  }
  if (pRecord->m_vecDir.empty()) {
    if (g_nReplayKeyWait <= 0) {
      StageSE(SE_BUZZER);
      g_nReplayKeyWait = BUZZER_WAIT;
    }
    return 0;
  }
  StageSE(SE_DECIDE);
  RequestFileDialog(WM_GAME_SAVEREPLAY, wWhich);
  return 1;
}

int RequestReplayOpen() { return RequestFileDialog(WM_GAME_OPENREPLAY) != 0 ? 1 : 0; }
