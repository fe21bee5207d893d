// The preparation, start, restart and end of a character or screen effect run: both copy their
// prepared state of the row from the forward or the reversed vector.
#pragma once
#include <vector>

#include "base/guarded.h"
#include "host/wintypes.h"

// Prepares both directions of rows 0 .. nRows - 1: the forward and the reversed start states.
template <class T>
void PrepareEffectRows(std::vector<T>& vecFwd, std::vector<T>& vecRev, size_t nRows) {
  vecFwd.resize(nRows);
  vecRev.resize(nRows);
  for (int i = 0; static_cast<size_t>(i) < nRows; ++i) {
    VecAt(vecFwd, i).Prepare(i, FALSE);
    VecAt(vecRev, i).Prepare(i, TRUE);
  }
}

// Copies a prepared state into the instance, keeping its number, mode, loop and direction.
template <class T>
void CopyPreparedState(T& inst, const T& prepared) {
  const auto nEffect = inst.m_nEffect;
  const auto nMode = inst.m_nMode, bLoop = inst.m_bLoop, bReversed = inst.m_bReversed;
  inst = prepared;
  inst.m_nEffect = nEffect;
  inst.m_nMode = nMode;
  inst.m_bLoop = bLoop;
  inst.m_bReversed = bReversed;
}

// The prepared state of the instance's row in its direction. Without prepared states (no database
// loaded) nothing is copied.
template <class T>
void CopyPreparedRow(T& inst, std::vector<T>& vecFwd, std::vector<T>& vecRev) {
  std::vector<T>& vec = inst.m_bReversed ? vecRev : vecFwd;
  if (!vec.empty()) inst.CopyFrom(VecAt(vec, inst.m_nEffect));
}

template <class T>
void StartEffectRun(T& inst, int nEffect, int nMode, BOOL bLoop, std::vector<T>& vecFwd, std::vector<T>& vecRev) {
  inst.m_nEffect = static_cast<decltype(inst.m_nEffect)>(nEffect);
  inst.m_nMode = nMode;
  inst.m_bLoop = bLoop ? 1 : 0;
  inst.m_bReversed = nMode == 1 ? 1 : 0;
  CopyPreparedRow(inst, vecFwd, vecRev);
}

// There and back turns round first.
template <class T>
void RestartEffectRun(T& inst, std::vector<T>& vecFwd, std::vector<T>& vecRev) {
  if (inst.m_nMode == 2) inst.m_bReversed ^= 1;
  CopyPreparedRow(inst, vecFwd, vecRev);
}

// The end of a run has been reached: a looping run, or the first half of a there-and-back run,
// starts again (0); otherwise the effect has ended (1).
template <class T>
int EndOfEffectRun(T& inst) {
  if (inst.m_bLoop || (inst.m_nMode == 2 && !inst.m_bReversed)) {
    inst.Restart();
    return 0;
  }
  return 1;
}
