/*
 * Prepares, starts and steps screen effects. Prepare reads a database row, sets the work values
 * for its kind and, for the reversed copy, swaps its start and end values in place. The prepared
 * states live in the two global vectors that InitScrEffectWork fills. Start, Restart and CopyFrom
 * pass the work to the shared effect-run helpers along with those vectors. Step advances the
 * current value or the elapsed time each frame and hands the end to EndOfEffectRun.
 */
#include "flow/scr_effect_inst.h"

#include <cmath>
#include <utility>

#include "base/guarded.h"
#include "data/database.h"
#include "flow/effect_run.h"
#include "flow/effect_step.h"

std::vector<cScrEffectInst> g_vecScrEffectFwd;
std::vector<cScrEffectInst> g_vecScrEffectRev;

void cScrEffectInst::Prepare(int nRow, BOOL bReverse) {
  // The swaps change the database row itself, so each reversed row may be prepared only once, or
  // it swaps back.
  cEdScrEffect& row = bReverse ? VecAt(g_Database.m_vecScrEffectRev, nRow) : VecAt(g_Database.m_vecScrEffect, nRow);
  m_pRow = &row;
  int32_t* p = row.m_anParam;
  m_bTimeOnly = 0;
  switch (row.m_nKind) {
    case 1:  // move: reversed, it runs from the end point to the start point
      if (bReverse) {
        std::swap(p[1], p[3]);
        std::swap(p[2], p[4]);
      }
      m_dCurrent = 0;
      m_dStep = EFFECT_TIME_STEP;
      m_nWorkA = p[1];
      m_nWorkB = p[2];
      break;
    case 2:
    case 3:  // shakes
      m_dCurrent = 0;
      m_dWork2 = 0;
      m_dStep = EFFECT_TIME_STEP;
      m_nWorkA = 0;
      break;
    case 8:  // blink
      m_dCurrent = 0;
      m_dStep = EFFECT_TIME_STEP;
      m_nWorkA = 0;
      m_nWorkB = 0;
      break;
    // For these kinds p[1] is the start value, p[2] the end value and p[0] the duration. The
    // current value starts at p[1] and moves by the per-frame step toward p[2].
    case 4: case 5: case 6: case 7: case 9: case 10: case 11: case 12: case 13:
      if (bReverse) std::swap(p[1], p[2]);
      m_dCurrent = p[1];
      m_dStep = EffectStepPerFrame(p[1], p[2], p[0]);
      if (row.m_nKind == 6 || row.m_nKind == 7) m_nWorkA = 0;  // wave phase
      // An empty range would never reach its end: the effect only counts its time.
      if (p[1] == p[2]) {
        m_bTimeOnly = 1;
        m_dStep = EFFECT_TIME_STEP;
        m_dElapsed = 0;
        // Step then ends the effect once the elapsed time passes p[0].
        m_nDuration = p[0];
      }
      break;
    default:
      break;
  }
}

void cScrEffectInst::CopyFrom(const cScrEffectInst& prepared) { CopyPreparedState(*this, prepared); }

void cScrEffectInst::Start(int nEffect, int nMode, BOOL bLoop) {
  StartEffectRun(*this, nEffect, nMode, bLoop, g_vecScrEffectFwd, g_vecScrEffectRev);
}

void cScrEffectInst::Restart() { RestartEffectRun(*this, g_vecScrEffectFwd, g_vecScrEffectRev); }

int cScrEffectInst::Step(int nStart, int nEnd, double dStep) {
  if (m_bTimeOnly) {
    m_dElapsed += m_dStep;
    if (m_dElapsed <= m_nDuration) return 0;
  } else if (nStart <= nEnd) {
    m_dCurrent += dStep;
    if (std::trunc(m_dCurrent) <= nEnd) return 0;
  } else {
    m_dCurrent -= dStep;
    if (std::trunc(m_dCurrent) >= nEnd) return 0;
  }
  // Whatever EndOfEffectRun returns is the result, so the 1 for an ended effect comes from there.
  return EndOfEffectRun(*this);
}

void InitScrEffectWork(std::vector<cScrEffectInst>& vFwd, std::vector<cScrEffectInst>& vRev) {
  PrepareEffectRows(vFwd, vRev, g_Database.m_vecScrEffect.size());
}
