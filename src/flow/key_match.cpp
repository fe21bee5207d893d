/*
 * Matches flows' key-input steps against each slot's log of runs, with run 0 as the newest. A
 * KEYCURSOR marks a moment in one slot's log, and shifting walks it from run to run. MatchKeySteps
 * tests the newest step at now. It then tests each older step just before the run the later step
 * matched began, moving all cursors back by that length and allowing nTolerance frames of slack.
 * KeyStepNow and GetInputDir read only the current runs.
 */
#include "flow/key_match.h"

#include <algorithm>

#include "data/flow.h"
#include "platform/input/input.h"

namespace {

// Slots 0 to 9 index the direction log and slots 10 to 18 index the button log from 0. An index
// outside its log gives null, which callers read as an empty slot.
const std::vector<KEYHOLD>* SlotLog(const cInput& in, int nSlot) {
  const auto& vec = nSlot < KEY_DIR_SLOTS ? in.m_vecDirLog : in.m_vecButtonLog;
  const int i = nSlot < KEY_DIR_SLOTS ? nSlot : nSlot - KEY_DIR_SLOTS;
  return i >= 0 && static_cast<size_t>(i) < vec.size() ? &vec[static_cast<size_t>(i)] : nullptr;
}

int LogSize(const cInput& in, int nSlot) {
  const std::vector<KEYHOLD>* p = SlotLog(in, nSlot);
  return p != nullptr ? static_cast<int>(p->size()) : 0;
}

// A step's requirement for a slot is 0 for none, 1 for pressed and 2 for released; slots beyond
// the step's key list count as 0.
int Req(const cEdKeyCond& step, int nSlot) {
  return static_cast<size_t>(nSlot) < step.m_vecKey.size() ? step.m_vecKey[static_cast<size_t>(nSlot)] : 0;
}

// The history slot a requirement slot reads: left and right trade places for relative directions.
int HistorySlot(int nSlot, bool bSwap) {
  if (!bSwap) return nSlot;
  switch (nSlot) {
    case 1: return 2;
    case 2: return 1;
    case 5: return 7;
    case 7: return 5;
    case 6: return 8;
    case 8: return 6;
    default: return nSlot;
  }
}

// Moving back, a cursor that lands on a run's start goes to the older run's end. With runs of 5
// and 3 frames, {0, 5} shifted by -5 gives {1, 3}, and shifted by -7 gives {1, 1}. Past the oldest
// run, r stays at that run and d turns negative. Moving forward, d spills into newer runs down to
// run 0, where it may pass the run's end.
void ShiftOne(KEYCURSOR& c, const cInput& in, int nSlot, int n) {
  const int nSize = LogSize(in, nSlot);
  c.d += n;
  if (n <= 0) {
    while (c.d < 0) {
      if (c.r + 1 >= nSize) {
        c.r = nSize > 0 ? nSize - 1 : 0;
        break;
      }
      ++c.r;
      c.d += KeyRun(in, nSlot, c.r).nLength;
    }
    if (c.d == 0 && c.r + 1 < nSize) {
      ++c.r;
      c.d = KeyRun(in, nSlot, c.r).nLength;
    }
    return;
  }
  while (c.d > KeyRun(in, nSlot, c.r).nLength && c.r > 0) {
    c.d -= KeyRun(in, nSlot, c.r).nLength;
    --c.r;
  }
}

// The cursors of the slots one step reads, at their newest runs: enough to test that step alone.
void InitStepCursors(KEYCURSORS& cur, const cInput& in, const cEdKeyCond& step, bool bFacingLeft);

// The mode's verdict over the matched and failed slots.
bool ModeHolds(int nMode, int nMatched, bool bAnyFailed) {
  // Mode 1 wants any match and mode 2 exactly one. Other modes want no failure, so only they
  // accept a step that requires no slot.
  if (nMode == 1) return nMatched > 0;
  if (nMode == 2) return nMatched == 1;
  return !bAnyFailed;
}

}  // namespace

KEYHOLD KeyRun(const cInput& in, int nSlot, int r) {
  const std::vector<KEYHOLD>* p = SlotLog(in, nSlot);
  if (p == nullptr || r < 0 || static_cast<size_t>(r) >= p->size()) return KEYHOLD{0, 0};
  return (*p)[static_cast<size_t>(r)];
}

void InitKeyCursors(KEYCURSORS& cur, const cInput& in) {
  // d is the newest run's whole length, so each cursor sits at now.
  for (int s = 0; s < KEY_SLOTS; ++s) cur[static_cast<size_t>(s)] = KEYCURSOR{0, KeyRun(in, s, 0).nLength};
}

namespace {

void InitStepCursors(KEYCURSORS& cur, const cInput& in, const cEdKeyCond& step, bool bFacingLeft) {
  const bool bSwap = bFacingLeft && step.m_bRelDir == 1;
  for (int s = 0; s < KEY_SLOTS; ++s) {
    if (Req(step, s) == 0) continue;
    const int h = s < KEY_DIR_SLOTS ? HistorySlot(s, bSwap) : s;
    cur[static_cast<size_t>(h)] = KEYCURSOR{0, KeyRun(in, h, 0).nLength};
  }
}

}  // namespace

void ShiftKeyCursor(KEYCURSORS& cur, const cInput& in, int n) {
  for (int s = 0; s < KEY_SLOTS; ++s) ShiftOne(cur[static_cast<size_t>(s)], in, s, n);
}

bool KeyRunOk(const KEYHOLD& run, int64_t d, const cEdKeyCond& step, int nReq) {
  if (nReq == 1) {
    if (!run.bPressed) return false;
    if (step.m_bAnyDuration) return d >= 1;
    return step.m_nMinFrames <= d && d <= step.m_nMaxFrames;
  }
  if (nReq == 2) return !run.bPressed && d >= 1;
  return false;
}

bool MatchKeyStep(const cEdKeyCond& step, const KEYCURSORS& cur, const cInput& in, bool bFacingLeft,
                  int64_t& nLength) {
  nLength = 0;
  const bool bSwap = bFacingLeft && step.m_bRelDir == 1;
  int nMatched = 0;
  bool bAnyFailed = false;
  for (int s = 0; s < KEY_SLOTS; ++s) {
    const int nReq = Req(step, s);
    if (nReq == 0) continue;
    const int h = s < KEY_DIR_SLOTS ? HistorySlot(s, bSwap) : s;
    const KEYCURSOR& c = cur[static_cast<size_t>(h)];
    if (!KeyRunOk(KeyRun(in, h, c.r), c.d, step, nReq)) {
      bAnyFailed = true;
      continue;
    }
    // This is the length to shift back before the next older step. Mode 1 takes the longest
    // matched run, mode 2 the single match, and other modes the shortest. Left held 5 frames with
    // a button held 3 gives 3, the moment both were down.
    if (step.m_nMatch == 1) nLength = nMatched == 0 ? c.d : std::max(nLength, c.d);
    else if (step.m_nMatch == 2) nLength = c.d;
    else nLength = nMatched == 0 ? c.d : std::min(nLength, c.d);
    ++nMatched;
  }
  return ModeHolds(step.m_nMatch, nMatched, bAnyFailed);
}

bool MatchKeySteps(const cInput& in, const std::vector<cEdKeyCond*>& vecStep, int nTolerance, bool bFacingLeft,
                   bool bHeldAlready, bool bNoRecheck) {
  const int n = static_cast<int>(vecStep.size());
  if (n == 0) return false;
  for (const cEdKeyCond* p : vecStep)
    if (p == nullptr) return false;
  // Most calls fail on the newest step: only its own slots are looked at before that is known.
  KEYCURSORS cur{};
  const cEdKeyCond& last = *vecStep[static_cast<size_t>(n - 1)];
  InitStepCursors(cur, in, last, bFacingLeft);
  int64_t nLength = 0;
  if (!MatchKeyStep(last, cur, in, bFacingLeft, nLength)) return false;
  if (bHeldAlready || n == 1) return true;
  InitKeyCursors(cur, in);
  for (int i = n - 1;; --i) {
    if (i == 0) return true;
    // The earlier step has to hold right before the run the later one matched began.
    ShiftKeyCursor(cur, in, static_cast<int>(-std::min<int64_t>(nLength, INT32_MAX)));
    const cEdKeyCond& step = *vecStep[static_cast<size_t>(i - 1)];
    if (MatchKeyStep(step, cur, in, bFacingLeft, nLength)) continue;
    if (nTolerance <= 0) return false;
    bool bFound = false;
    // The step is tried up to nTolerance frames further back. When none matches, the forward shift
    // by nTolerance puts the cursors back where the step first failed.
    for (int k = 1; k <= nTolerance && !bFound; ++k) {
      ShiftKeyCursor(cur, in, -1);
      bFound = MatchKeyStep(step, cur, in, bFacingLeft, nLength);
      if (!bFound && k == nTolerance) ShiftKeyCursor(cur, in, nTolerance);
    }
    if (bFound) continue;
    // A last try is made one frame later. Unless bNoRecheck is set, the later step must also still
    // hold at these same cursors.
    ShiftKeyCursor(cur, in, 1);
    if (!MatchKeyStep(step, cur, in, bFacingLeft, nLength)) return false;
    int64_t nLaterLength = 0;
    if (!bNoRecheck && !MatchKeyStep(*vecStep[static_cast<size_t>(i)], cur, in, bFacingLeft, nLaterLength))
      return false;
  }
}

int KeyStepNow(const cInput& in, const cEdKeyCond& step) {
  int nMatched = 0;
  bool bAnyFailed = false;
  for (int s = 0; s < KEY_SLOTS; ++s) {
    const int nReq = Req(step, s);
    if (nReq == 0) continue;
    // There is no left-right swap and no duration test here, only whether the newest run is
    // pressed; mode 1 stops at its first match.
    const bool bPressed = KeyRun(in, s, 0).bPressed != 0;
    if ((nReq == 1 && bPressed) || (nReq == 2 && !bPressed)) {
      ++nMatched;
      if (step.m_nMatch == 1) break;
    } else {
      bAnyFailed = true;
    }
  }
  return ModeHolds(step.m_nMatch, nMatched, bAnyFailed) ? 1 : 0;
}

int GetInputDir(const cInput& in) {
  // The lowest pressed slot number wins, so left (1) is returned before up (3).
  for (int s = 0; s < KEY_DIR_SLOTS; ++s)
    if (KeyRun(in, s, 0).bPressed) return s;
  return 0;
}
