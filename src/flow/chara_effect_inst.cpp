/*
 * Runs character effects from database rows. Prepare turns a row into a start state made of start,
 * end, current value and step per frame. Start, Restart and CopyFrom pass the work to the shared
 * effect-run helpers along with the two global prepared lists. Step advances the effect one frame
 * until its end is passed, and InitCharaEffectWork fills both lists for every row.
 */
#include "flow/chara_effect_inst.h"

#include <utility>

#include "base/guarded.h"
#include "data/database.h"
#include "flow/effect_run.h"
#include "flow/effect_step.h"

std::vector<cCharaEffectInst> g_vecCharaEffectFwd;
std::vector<cCharaEffectInst> g_vecCharaEffectRev;

void cCharaEffectInst::Prepare(int nRow, BOOL bReverse) {
  cEdCharaEffect& row =
      bReverse ? VecAt(g_Database.m_vecCharaEffectRev, nRow) : VecAt(g_Database.m_vecCharaEffect, nRow);
  m_pRow = &row;
  int32_t* p = row.m_anParam;
  switch (row.m_nKind) {
    case 1: case 2: case 3: case 4: case 5: case 7: case 8: case 9:
    case 10: case 11: case 12: case 13: case 15: case 16:
      m_nDuration = p[0];
      // Swaps the parameters inside the reversed row itself, so preparing the same reversed row a
      // second time swaps them back.
      if (bReverse) std::swap(p[1], p[2]);
      m_nStart = p[1];
      m_nEnd = p[2];
      m_dCurrent = p[1];
      m_dStep = EffectStepPerFrame(m_nStart, m_nEnd, p[0]);
      if (row.m_nKind == 4 || row.m_nKind == 5) m_nWorkCounter = 0;
      break;
    case 6:   // blink
    case 14:  // translucency: both count their run time; reversing changes nothing
      m_nDuration = p[0];
      m_nStart = 0;
      m_nEnd = p[0];
      m_dCurrent = 0;
      m_dStep = EFFECT_TIME_STEP;
      m_nWorkCounter = 0;
      m_bWorkFlag = 0;
      break;
    default:
      break;
  }
  // When start equals end no value moves, so the run is timed by m_dElapsed instead of m_dCurrent.
  if (row.m_nKind != 0 && m_nStart == m_nEnd) {
    m_dStep = EFFECT_TIME_STEP;
    m_dElapsed = 0;
  }
}

void cCharaEffectInst::CopyFrom(const cCharaEffectInst& prepared) { CopyPreparedState(*this, prepared); }

void cCharaEffectInst::Start(int nEffect, int nMode, BOOL bLoop) {
  StartEffectRun(*this, nEffect, nMode, bLoop, g_vecCharaEffectFwd, g_vecCharaEffectRev);
}

void cCharaEffectInst::Restart() { RestartEffectRun(*this, g_vecCharaEffectFwd, g_vecCharaEffectRev); }

int cCharaEffectInst::Step() {
  // The end test comes after moving, so reaching the end exactly still returns 0. The frame that
  // passes the end, or for a timed run exceeds the duration, hands over to EndOfEffectRun.
  if (m_nStart == m_nEnd) {
    m_dElapsed += m_dStep;
    if (m_dElapsed <= m_nDuration) return 0;
  } else if (m_nStart < m_nEnd) {
    m_dCurrent += m_dStep;
    if (m_dCurrent <= m_nEnd) return 0;
  } else {
    m_dCurrent -= m_dStep;
    if (m_dCurrent >= m_nEnd) return 0;
  }
  return EndOfEffectRun(*this);
}

void InitCharaEffectWork(std::vector<cCharaEffectInst>& vFwd, std::vector<cCharaEffectInst>& vRev) {
  PrepareEffectRows(vFwd, vRev, g_Database.m_vecCharaEffect.size());
}
