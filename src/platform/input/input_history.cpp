// The run-length history rings of the two input words and the per-key logs.
#include <climits>

#include "base/guarded.h"
#include "platform/input/input.h"

void cInput::ClearHistory() {
  for (auto& r : m_aDirRing) r = {0, 0};
  for (auto& r : m_aButtonRing) r = {0, 0};
  m_nDirRingPos = 0;
  m_nButtonRingPos = 0;
}

// The ring holds runs of equal words, with nPos at the newest run. The same word again lengthens
// that run, stopping at INT32_MAX; a new word moves nPos one step forward, wrapping, and
// overwrites the oldest run with a run of length 1. An nPos outside the ring restarts at 0.
void cInput::RecordRing(INPUTRUN* pRing, int32_t& nPos, WORD wWord) {
  if (nPos < 0 || nPos >= INPUT_RING_SIZE) nPos = 0;
  INPUTRUN& cur = pRing[nPos];
  if (cur.wState == wWord) {
    if (cur.nLength < INT32_MAX) ++cur.nLength;
    return;
  }
  nPos = (nPos + 1) % INPUT_RING_SIZE;
  pRing[nPos] = {wWord, 1};
}

void cInput::RecordHistory() {
  RecordRing(m_aDirRing, m_nDirRingPos, m_wDir);
  RecordRing(m_aButtonRing, m_nButtonRingPos, m_wButton);
}

// nWord 0 reads the direction ring and any other value the button ring. The walk goes back run by
// run, taking off each run's length. Say the newest run is 3 frames of A and the one before is 5
// frames of B. Then 2 frames ago gives a = 3, which lies inside A. And 3 frames ago gives a = 4,
// minus 3 leaves 1, which lies inside B.
WORD cInput::GetPastState(int nWord, int nFramesAgo) const {
  const INPUTRUN* pRing = nWord == 0 ? m_aDirRing : m_aButtonRing;
  int32_t nPos = nWord == 0 ? m_nDirRingPos : m_nButtonRingPos;
  if (nPos < 0 || nPos >= INPUT_RING_SIZE) nPos = 0;
  int64_t a = int64_t{nFramesAgo} + 1;
  // At most back to the oldest run: one step more would come round to the current one.
  for (int i = 0; i < INPUT_RING_SIZE - 1; ++i) {
    if (pRing[nPos].nLength >= a) break;
    a -= pRing[nPos].nLength;
    nPos = (nPos + INPUT_RING_SIZE - 1) % INPUT_RING_SIZE;
  }
  return pRing[nPos].wState;
}

void cInput::ClearKeyLogs() {
  m_vecDirLog.assign(INPUT_DIR_LOGS, std::vector<KEYHOLD>(INPUT_LOG_SIZE, KEYHOLD{0, 0}));
  m_vecButtonLog.assign(INPUT_BUTTON_LOGS, std::vector<KEYHOLD>(INPUT_LOG_SIZE, KEYHOLD{0, 0}));
}

void cInput::LogKey(std::vector<KEYHOLD>& log, WORD wWord, WORD wValue, BOOL bTest) {
  // With bTest 1 the bits of wValue are tested in the word; otherwise the word must equal wValue.
  // Entry 0 is the newest hold: a change inserts a fresh hold at the front and drops the last one,
  // so the log keeps its length.
  const int32_t bPressed = (bTest == 1) ? ((wWord & wValue) != 0) : (wWord == wValue);
  KEYHOLD& first = VecAt(log, 0);
  if (bPressed != first.bPressed) {
    log.insert(log.begin(), KEYHOLD{bPressed, 1});
    log.pop_back();
    return;
  }
  if (first.nLength < INT32_MAX) ++first.nLength;
}

void cInput::UpdateKeyLogs() {
  // Exact direction words built from Poll's bits (1 left, 2 right, 4 up, 8 down): neutral, the
  // four single directions, then the four diagonals.
  static constexpr WORD s_awDirValue[INPUT_DIR_LOGS - 1] = {0, 1, 2, 4, 8, 5, 9, 6, 10};
  for (int i = 0; i < INPUT_DIR_LOGS - 1; ++i) LogKey(VecAt(m_vecDirLog, i), m_wDir, s_awDirValue[i], 0);
  // The last direction log tests all four bits, so it counts as pressed while any direction is
  // held.
  LogKey(VecAt(m_vecDirLog, 9), m_wDir, 15, 1);
  // Button log 0 is pressed only while no button is held; log k follows button bit k - 1.
  LogKey(VecAt(m_vecButtonLog, 0), m_wButton, 0, 0);
  for (int k = 1; k < INPUT_BUTTON_LOGS; ++k)
    LogKey(VecAt(m_vecButtonLog, k), m_wButton, static_cast<WORD>(1u << (k - 1)), 1);
}
