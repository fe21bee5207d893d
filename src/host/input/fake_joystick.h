// A joystick source for tests: states set by hand, and a count of the reads of each joystick.
#pragma once
#include <array>

#include "host/input/joystick.h"

// A joystick source that a test installs with HostSetJoySource. Attach and Detach choose which
// numbers answer, State edits a joystick's position in place, and Reads tells how often each
// number was read.
class cFakeJoySource : public cJoySource {
 public:
  UINT Read(UINT uJoyID, JOYSTATE& state) override {
    if (uJoyID >= HOST_MAX_JOYSTICKS) return JOYERR_PARMS;
    // Counted before the attach check, so reads of unplugged numbers count too; numbers out of
    // range do not.
    ++m_anReads[uJoyID];
    if (!m_abAttached[uJoyID]) return JOYERR_UNPLUGGED;
    state = m_aState[uJoyID];
    return JOYERR_NOERROR;
  }
  void Attach(UINT uJoyID, JOYSTATE state = {}) {
    if (uJoyID >= HOST_MAX_JOYSTICKS) return;
    m_abAttached[uJoyID] = true;
    m_aState[uJoyID] = state;
  }
  void Detach(UINT uJoyID) {
    if (uJoyID < HOST_MAX_JOYSTICKS) m_abAttached[uJoyID] = false;
  }
  // at() throws std::out_of_range for numbers of 16 or more.
  JOYSTATE& State(UINT uJoyID) { return m_aState.at(uJoyID); }
  int Reads(UINT uJoyID) const { return uJoyID < HOST_MAX_JOYSTICKS ? m_anReads[uJoyID] : 0; }

 private:
  std::array<bool, HOST_MAX_JOYSTICKS> m_abAttached{};
  std::array<JOYSTATE, HOST_MAX_JOYSTICKS> m_aState{};
  std::array<int, HOST_MAX_JOYSTICKS> m_anReads{};
};
