/*
 * Turns a window's music request into calls on g_Bgm through callbacks that other parts register.
 * A missing callback means no music, an empty file name or looping.
 */
#include "platform/sound/bgm_request.h"

#include <mutex>

#include "platform/sound/bgm.h"

namespace {

std::mutex g_mtxSettings;
BGMSETTINGS g_settings;

BGMSETTINGS Settings() {
  std::lock_guard lock(g_mtxSettings);
  return g_settings;
}

}  // namespace

void SetBgmSettings(BGMSETTINGS settings) {
  std::lock_guard lock(g_mtxSettings);
  g_settings = std::move(settings);
}

void PlayBgmRequest(int nSlot, int nNumber) {
  // A copy taken under the lock, so a SetBgmSettings call on another thread cannot change the
  // callbacks in the middle of a request.
  const BGMSETTINGS s = Settings();
  auto file = [&](int n) { return s.fnFile ? s.fnFile(n) : std::string(); };
  if (nSlot >= 0 && nSlot <= 3) {
    const int n = s.fnScreenBgm ? s.fnScreenBgm(nSlot) : 0;
    if (n == 0) {
      g_Bgm.Stop();
      return;
    }
    g_Bgm.SetFile(nSlot, file(n).c_str());
    // Forced, so the slot restarts even when it is already current.
    g_Bgm.Play(0, nSlot, s.fnScreenLoop ? s.fnScreenLoop(nSlot) : TRUE, 0, 1);
  } else if (nSlot == 4) {
    if (s.fnSetStageBgm) s.fnSetStageBgm(nNumber);
    g_Bgm.SetFile(4, file(nNumber).c_str());
    if (nNumber == 0) {
      g_Bgm.Stop();
      return;
    }
    g_Bgm.Play(0, 4, s.fnStageLoop ? s.fnStageLoop() : TRUE, 0, 1);
  }
}
