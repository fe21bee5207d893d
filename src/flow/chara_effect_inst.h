// The running state of a character effect, and its prepared start state per database row.
#pragma once
#include <cstdint>
#include <vector>

#include "host/wintypes.h"

class cEdCharaEffect;

class cCharaEffectInst {
 public:
  // Fills this prepared state from row nRow of the character effects, or of their reversed
  // copy when bReverse is set (whose start and end it swaps, once).
  void Prepare(int nRow, BOOL bReverse);
  // Copies a prepared state, keeping this instance's number, mode, loop and direction.
  void CopyFrom(const cCharaEffectInst& prepared);
  // Starts effect nEffect (a CharaEffect row) in a mode (0 normal, 1 reverse, 2 there and back),
  // looping or once.
  void Start(int nEffect, int nMode, BOOL bLoop);
  // Runs the effect again from its prepared state; there and back turns round first.
  void Restart();
  // One frame of the effect: 1 when it has ended.
  int Step();
  // No effect: the state a character starts from.
  void Clear() { m_nEffect = 0; m_pRow = nullptr; m_bLoop = 0; m_bReversed = 0; }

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

// The prepared start states of every character effect row, forward and reversed.
extern std::vector<cCharaEffectInst> g_vecCharaEffectFwd;
extern std::vector<cCharaEffectInst> g_vecCharaEffectRev;
// Prepares both directions of every row of the loaded database (start-up, after the databases).
void InitCharaEffectWork(std::vector<cCharaEffectInst>& vFwd, std::vector<cCharaEffectInst>& vRev);
