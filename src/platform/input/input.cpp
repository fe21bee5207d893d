#include "platform/input/input.h"

#include <algorithm>
#include <climits>

std::vector<cInput> g_Input(1);

cInput::cInput()
    : m_vecDirLog(INPUT_DIR_LOGS, std::vector<KEYHOLD>(INPUT_LOG_SIZE, KEYHOLD{0, 0})),
      m_vecButtonLog(INPUT_BUTTON_LOGS, std::vector<KEYHOLD>(INPUT_LOG_SIZE, KEYHOLD{0, 0})) {}

void cInput::InitJoyButtons() {
  for (int i = 0; i < INPUT_JOY_BUTTONS; ++i) m_awJoyButton[i] = static_cast<WORD>(1u << i);
}

int cInput::GetDirNum(WORD wDir) {
  int n = 5;
  if (wDir & 1)
    n -= 1;
  else if (wDir & 2)
    n += 1;
  if (wDir & 4)
    n -= 3;
  else if (wDir & 8)
    n += 3;
  return n;
}

void cInput::ClearDir() {
  m_wDir = 0;
  m_nDirNum = 5;
}

void cInput::ClearButtons() { m_wButton = 0; }

void cInput::SetRepeat(int nDelay, int nInterval) {
  m_nRepeatDelay = nDelay;
  m_nRepeatInterval = nInterval;
}

void cInput::RepeatDir() {
  m_wDirHistory = static_cast<WORD>((m_wDirHistory << 4) | (m_wDir & 0xF));
  const WORD wPrev = static_cast<WORD>((m_wDirHistory >> 4) & 0xF);
  // An interval below 1 repeats every frame once the delay has passed.
  const int64_t nInterval = std::max<int32_t>(m_nRepeatInterval, 1);
  const int64_t nDelay = m_nRepeatDelay;

  auto repeatPair = [&](int32_t& nCount, WORD wPair) {
    if ((m_wDir & wPair) != (wPrev & wPair)) {
      nCount = 0;
      return;
    }
    int64_t n = int64_t{nCount} + 1;
    // Past the delay only the count's place within the interval matters: fold it back, so the
    // same frames pass and the count never runs out of range however long a key is held.
    if (n >= nDelay + nInterval) n = nDelay + (n - nDelay) % nInterval;
    n = std::min<int64_t>(n, INT32_MAX);
    nCount = static_cast<int32_t>(n);
    if (!(n >= nDelay && n % nInterval == 0)) m_wDir = static_cast<WORD>(m_wDir & ~wPair);
  };
  repeatPair(m_nRepeatCountH, 1 | 2);
  repeatPair(m_nRepeatCountV, 4 | 8);
}

void cInput::TriggerButtons(int nMask) {
  const WORD wMask = static_cast<WORD>(nMask == 0 ? 255 : nMask);
  if (!m_bTriggerLatch) {
    if (m_wButton & wMask) m_bTriggerLatch = 1;  // every pressed button passes in this frame
    return;
  }
  const bool bAnyHeld = (m_wButton & wMask) != 0;
  m_wButton = static_cast<WORD>(m_wButton & ~wMask);
  if (!bAnyHeld) m_bTriggerLatch = 0;
}
