// The running state of a character effect, and its prepared start state per database row.
#pragma once
#include <cstdint>

#include "host/wintypes.h"

class cEdCharaEffect;

class cCharaEffectInst {
 public:
  // Fills this prepared state from row nRow of the character effects, or of their reversed
  // copy when bReverse is set (whose start and end it swaps, once).
  void Prepare(int nRow, BOOL bReverse);
  // Starts effect nEffect (a CharaEffect row) in a mode, looping or once.
  void Start(int nEffect, int nMode, BOOL bLoop);
  // One frame of the effect: 1 when it has ended. The effect stays at its value for now.
  int Step() { return 0; }

  int16_t m_nEffect = 0;                    // the CharaEffect row, 0 none
  const cEdCharaEffect* m_pRow = nullptr;   // the row in use (forward or reversed copy)
  int32_t m_nMode = 0;                      // 0 normal, 1 reverse, 2 there and back
  int32_t m_bLoop = 0;
  int32_t m_bReversed = 0;
  int32_t m_nStart = 0;
  int32_t m_nEnd = 0;
  double m_dCurrent = 0;
  double m_dStep = 0;
  double m_dElapsed = 0;    // tenths of a second, when start equals end
  int32_t m_nDuration = 0;  // the run time in tenths of a second
  int32_t m_nWorkCounter = 0;
  int32_t m_bWorkFlag = 0;
};
