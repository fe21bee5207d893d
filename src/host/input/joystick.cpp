/*
 * Serves joyGetPosEx from one of two sources: a test source installed with HostSetJoySource, or
 * the process-wide snapshot that the UI thread fills with HostJoySetState and empties with
 * HostJoyUnplug. The snapshot's mutex lets any thread read while the UI thread writes. Every entry
 * point checks the joystick number before the snapshot's arrays are indexed.
 */
#include "host/input/joystick.h"

#include <array>
#include <atomic>
#include <mutex>

namespace {

// The attached joysticks as the UI thread last saw them.
class cJoySnapshot : public cJoySource {
 public:
  UINT Read(UINT uJoyID, JOYSTATE& state) override {
    std::lock_guard lock(m_mutex);
    if (!m_abAttached[uJoyID]) return JOYERR_UNPLUGGED;
    state = m_aState[uJoyID];
    return JOYERR_NOERROR;
  }
  void Set(UINT uJoyID, const JOYSTATE& state) {
    std::lock_guard lock(m_mutex);
    m_abAttached[uJoyID] = true;
    m_aState[uJoyID] = state;
  }
  void Unplug(UINT uJoyID) {
    std::lock_guard lock(m_mutex);
    m_abAttached[uJoyID] = false;
    // Unplugging also puts the stored position back to centre with no buttons.
    m_aState[uJoyID] = {};
  }

 private:
  std::mutex m_mutex;
  std::array<bool, HOST_MAX_JOYSTICKS> m_abAttached{};
  std::array<JOYSTATE, HOST_MAX_JOYSTICKS> m_aState{};
};

cJoySnapshot& Snapshot() {
  static cJoySnapshot s_snapshot;
  return s_snapshot;
}

// Atomic so that a test can install or remove its source while another thread reads; null selects
// the snapshot.
std::atomic<cJoySource*> s_pSource{nullptr};

}  // namespace

void HostSetJoySource(cJoySource* pSource) { s_pSource.store(pSource); }

void HostJoySetState(UINT uJoyID, const JOYSTATE& state) {
  if (uJoyID < HOST_MAX_JOYSTICKS) Snapshot().Set(uJoyID, state);
}

void HostJoyUnplug(UINT uJoyID) {
  if (uJoyID < HOST_MAX_JOYSTICKS) Snapshot().Unplug(uJoyID);
}

void HostJoyUnplugAll() {
  for (UINT i = 0; i < HOST_MAX_JOYSTICKS; ++i) Snapshot().Unplug(i);
}

UINT joyGetPosEx(UINT uJoyID, JOYINFOEX* pji) {
  // dwSize must match the 52-byte record exactly.
  if (!pji || pji->dwSize != sizeof(JOYINFOEX) || uJoyID >= HOST_MAX_JOYSTICKS) return JOYERR_PARMS;
  cJoySource* pSource = s_pSource.load();
  JOYSTATE state;
  UINT uResult = pSource ? pSource->Read(uJoyID, state) : Snapshot().Read(uJoyID, state);
  if (uResult != JOYERR_NOERROR) return uResult;
  // Only the fields the flags ask for are written; the rest of the record is left as the caller
  // had it.
  if (pji->dwFlags & JOY_RETURNX) pji->dwXpos = state.dwXpos;
  if (pji->dwFlags & JOY_RETURNY) pji->dwYpos = state.dwYpos;
  if (pji->dwFlags & JOY_RETURNBUTTONS) {
    pji->dwButtons = state.dwButtons;
    DWORD n = 0;
    // b &= b - 1 clears the lowest set bit, so buttons 0b1011 give a count of 3.
    for (DWORD b = state.dwButtons; b; b &= b - 1) ++n;
    pji->dwButtonNumber = n;
  }
  return JOYERR_NOERROR;
}
