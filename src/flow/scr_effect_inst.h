// The running state of a screen effect, and its prepared start state per database row.
#pragma once
#include <cstdint>
#include <vector>

#include "host/wintypes.h"

class cEdScrEffect;

class cScrEffectInst {
 public:
  // Fills this prepared state from row nRow of the screen effects, or of their reversed copy
  // when bReverse is set (whose start and end values it swaps, once).
  void Prepare(int nRow, BOOL bReverse);
  // Copies a prepared state, keeping this instance's number, mode, loop and direction.
  void CopyFrom(const cScrEffectInst& prepared);
  // Starts effect nEffect (a ScrEffect row) in a mode (0 normal, 1 reverse, 2 there and back),
  // looping or once.
  void Start(int nEffect, int nMode, BOOL bLoop);
  // Runs the effect again from its prepared state; there and back turns round first.
  void Restart();
  // One frame of the effect over the range nStart..nEnd by dStep (time-only effects count their
  // time instead): 1 when it has ended.
  int Step(int nStart, int nEnd, double dStep);
  // No effect: the state a stage starts from (the mode is left).
  void Clear() { m_nEffect = 0; m_pRow = nullptr; m_bLoop = 0; m_bReversed = 0; m_bTimeOnly = 0; }

  int16_t m_nEffect = 0;                  // the ScrEffect row, 0 none
  const cEdScrEffect* m_pRow = nullptr;   // the row in use (forward or reversed copy)
  int32_t m_nMode = 0;                    // 0 normal, 1 reverse, 2 there and back
  int32_t m_bLoop = 0;
  int32_t m_bReversed = 0;
  double m_dCurrent = 0;
  double m_dWork2 = 0;  // second work value of the shakes
  double m_dStep = 0;
  int32_t m_nWorkA = 0;  // move: start X; waves: phase; blink: counter
  int32_t m_nWorkB = 0;  // move: start Y; blink: flag
  int32_t m_bTimeOnly = 0;  // the row's range is empty: the effect only counts its time
  double m_dElapsed = 0;
  int32_t m_nDuration = 0;
};

// The prepared start states of every screen effect row, forward and reversed.
extern std::vector<cScrEffectInst> g_vecScrEffectFwd;
extern std::vector<cScrEffectInst> g_vecScrEffectRev;
// Prepares both directions of every row of the loaded database (start-up, after the databases).
void InitScrEffectWork(std::vector<cScrEffectInst>& vFwd, std::vector<cScrEffectInst>& vRev);
