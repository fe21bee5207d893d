// Polling the keyboard and the joysticks into the input words.
#include <algorithm>
#include <climits>

#include "base/guarded.h"
#include "host/input/key_state.h"
#include "host/input/vk_codes.h"
#include "platform/input/input.h"
#include "platform/input/key_config.h"

namespace {

constexpr DWORD AXIS_LOW = 10000;   // at or below: left / up
constexpr DWORD AXIS_HIGH = 55535;  // at or above: right / down

// The high bit of GetAsyncKeyState is set while the key is down at the moment of the call.
bool KeyHeld(int nVK) { return (GetAsyncKeyState(nVK) & 0x8000) != 0; }

}  // namespace

// A joystick is tried only when its last read succeeded or its retry countdown has run out;
// each joystick keeps its own state, so a missing one never holds back a working one.
bool cInput::ReadJoystick(int nJoy, int nRetry, JOYINFOEX& ji) {
  if (nJoy < 0 || nJoy >= INPUT_MAX_JOYSTICKS) return false;
  const size_t i = static_cast<size_t>(nJoy);
  if (!m_abJoyPresent[i] && m_anJoyRetry[i] >= 1) {
    --m_anJoyRetry[i];
    return false;
  }
  // The structure is cleared and its size set before the call; the flags ask for the two axes and
  // the buttons only.
  ji = {};
  ji.dwSize = sizeof(JOYINFOEX);
  ji.dwFlags = JOY_RETURNX | JOY_RETURNY | JOY_RETURNBUTTONS;
  if (joyGetPosEx(static_cast<UINT>(nJoy), &ji) != JOYERR_NOERROR) {
    m_abJoyPresent[i] = 0;
    // A failed read skips the joystick for twice nRetry calls, clamped to the int32 range. For
    // example, nRetry 60 skips the next 120 calls and reads again on the one after.
    m_anJoyRetry[i] = static_cast<int32_t>(std::clamp<int64_t>(int64_t{nRetry} * 2, 0, INT32_MAX));
    return false;
  }
  m_abJoyPresent[i] = 1;
  return true;
}

bool cInput::TestJoyAxis(const JOYINFOEX* p, int nCode) {
  if (!p) return false;
  switch (nCode) {
    case JOYAXIS_LEFT: return p->dwXpos <= AXIS_LOW;
    case JOYAXIS_RIGHT: return p->dwXpos >= AXIS_HIGH;
    case JOYAXIS_UP: return p->dwYpos <= AXIS_LOW;
    case JOYAXIS_DOWN: return p->dwYpos >= AXIS_HIGH;
    default: return false;
  }
}

// Returns 0 without touching the words while a key configuration is active. nFlags bit 1 lets the
// joystick in and bit 2 the keyboard. m_nDirNum starts at 5 and moves by 1 for left and right and
// by 3 for up and down, so left with up gives 5 - 1 - 3 = 1.
int cInput::Poll(int nJoyID, int nFlags, int nRetry) {
  if (g_KeyConfig.nKeyConfigMode != 0) return 0;
  // Every source starts from nothing, so a source that is off or missing leaves nothing behind.
  m_wDir = 0;
  m_nDirNum = 5;
  m_wButton = 0;
  bool bJoyDir = false;
  bool bJoyButton = false;

  JOYINFOEX ji;
  if (ReadJoystick(nJoyID, nRetry, ji) && (nFlags & 1)) {
    if (ji.dwXpos <= AXIS_LOW) {
      m_wDir = 1;
      m_nDirNum = 4;
    } else if (ji.dwXpos >= AXIS_HIGH) {
      m_wDir = 2;
      m_nDirNum = 6;
    }
    if (ji.dwYpos <= AXIS_LOW) {
      m_wDir |= 4;
      m_nDirNum -= 3;
    } else if (ji.dwYpos >= AXIS_HIGH) {
      m_wDir |= 8;
      m_nDirNum += 3;
    }
    // Joystick button i, picked by the mask in m_awJoyButton[i], sets bit i of the button word.
    for (int i = 0; i < INPUT_JOY_BUTTONS; ++i)
      if (ji.dwButtons & m_awJoyButton[i]) m_wButton |= static_cast<WORD>(1u << i);
    // What the joystick filled is kept; the keyboard fills only what the joystick left empty.
    bJoyDir = m_nDirNum != 5;
    bJoyButton = m_wButton != 0;
  }
  if (!(nFlags & 2)) return 1;

  // Both keys of one axis set both bits while their steps cancel in m_nDirNum: left and right held
  // alone give word 3 and number 5.
  if (!bJoyDir) {
    m_wDir = 0;
    m_nDirNum = 5;
    if (KeyHeld(VK_LEFT)) {
      m_wDir |= 1;
      m_nDirNum -= 1;
    }
    if (KeyHeld(VK_RIGHT)) {
      m_wDir |= 2;
      m_nDirNum += 1;
    }
    if (KeyHeld(VK_UP)) {
      m_wDir |= 4;
      m_nDirNum -= 3;
    }
    if (KeyHeld(VK_DOWN)) {
      m_wDir |= 8;
      m_nDirNum += 3;
    }
  }
  // Joystick buttons replace the keyboard's buttons entirely; the two are never merged.
  if (bJoyButton) return 1;
  static constexpr int s_anKey[INPUT_JOY_BUTTONS] = {'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'};
  m_wButton = 0;
  for (int i = 0; i < INPUT_JOY_BUTTONS; ++i)
    if (KeyHeld(s_anKey[i])) m_wButton |= static_cast<WORD>(1u << i);
  return 1;
}

// Every configured joystick is read first, so their retry countdowns run even when no entry uses
// them. Returns 0 while the mode is 0.
int cInput::PollKeyConfig(int nPlayers, int nRetry) {
  const cKeyConfig& kc = g_KeyConfig;
  if (kc.nKeyConfigMode == 0) return 0;

  const int nJoyCount = KeyConfigJoyCount(kc);
  JOYINFOEX aji[INPUT_MAX_JOYSTICKS];
  bool abRead[INPUT_MAX_JOYSTICKS] = {};
  for (int j = 0; j < nJoyCount; ++j) abRead[j] = ReadJoystick(j, nRetry, aji[j]);

  // The configuration holds one player's entries: they fill this record.
  if (nPlayers < 1) return 1;
  // The keyboard device reads its code as a virtual key. A joystick counts only when its number is
  // below the joystick count and its read in this call succeeded.
  auto pressed = [&](const KEYCONFIGENTRY& e) {
    if (e.nDevice == KEYCONFIG_KEYBOARD) return KeyHeld(e.wCode);
    if (e.nDevice < 0 || e.nDevice >= nJoyCount || !abRead[e.nDevice]) return false;
    const JOYINFOEX& ji = aji[e.nDevice];
    return TestJoyAxis(&ji, e.wCode) || (ji.dwButtons & e.wCode) != 0;
  };

  m_wDir = 0;
  m_wButton = 0;
  m_nDirNum = 5;
  // Left wins over right and up wins over down, so opposite entries never cancel here, unlike the
  // fixed keyboard in Poll.
  if (pressed(kc.aEntry[0])) {
    m_wDir |= 1;
    m_nDirNum -= 1;
  } else if (pressed(kc.aEntry[1])) {
    m_wDir |= 2;
    m_nDirNum += 1;
  }
  if (pressed(kc.aEntry[2])) {
    m_wDir |= 4;
    m_nDirNum -= 3;
  } else if (pressed(kc.aEntry[3])) {
    m_wDir |= 8;
    m_nDirNum += 3;
  }
  // The entry count is clamped to 4..12, which gives 0 to 8 buttons; entry 4 + j sets bit j.
  const int nButtons = KeyConfigEntryCount(kc) - 4;
  for (int j = 0; j < nButtons; ++j)
    if (pressed(kc.aEntry[4 + j])) m_wButton |= static_cast<WORD>(1u << j);
  return 1;
}

// Only the first input record is filled; the fixed path uses joystick 0 with both sources on
// (flags 3) and 60 as the retry base.
void UpdateInput(std::vector<cInput>& vecInput) {
  cInput& in = VecAt(vecInput, 0);
  if (g_KeyConfig.nKeyConfigMode != 0) in.PollKeyConfig(1, 60);
  else in.Poll(0, 3, 60);
}
