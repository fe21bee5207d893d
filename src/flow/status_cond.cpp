/*
 * Evaluates status conditions. TestStatusCond first reads the comparison value from the
 * condition's value source and stores it back into the condition. It then picks the subject: a
 * common or stage variable, a system status, or a character status reached through StatusOwner.
 * Character statuses are compared in the width they are stored in. Only HP and SP supply a maximum
 * for percentage conditions.
 */
#include "flow/status_cond.h"

#include "base/util.h"
#include "data/cond.h"
#include "data/save_data.h"
#include "data/stage.h"
#include "flow/status_arith.h"
#include "flow/status_value.h"
#include "stage/chara.h"
#include "stage/stage_scene.h"

namespace {

constexpr int32_t VALUE_MAX = 999999;
constexpr int32_t NO_MAX = -1;

// A negative maximum gives 0. Otherwise this is that percentage of the maximum, kept within
// 0..999999; for example, 50 with a maximum HP of 300 gives 150.
int32_t PercentOfMax(int32_t nValue, int32_t nMax) {
  if (nMax < 0) return 0;
  int n = PercentOf(nValue, nMax);
  return ClampInt(n, 0, VALUE_MAX);
}

// The system status as a condition's subject: the time left whatever the limit; false for the
// lives while unlimited.
bool SysSubject(int nStatus, int32_t& nSubject) {
  switch (nStatus) {
    case SYST_TIME:
      if (g_lpStageScene == nullptr) return false;
      nSubject = g_lpStageScene->m_nTime;
      return true;
    case SYST_LIFE:
      if (g_SaveData.m_nLife == LIFE_UNLIMITED) return false;
      nSubject = g_SaveData.m_nLife;
      return true;
    default: return ReadSysStatus(nStatus, nSubject);
  }
}

int TestCharaSubject(const cEdCond& cond, cChara& owner, int32_t nValue) {
  STATUSREF ref;
  if (!CharaStatusRef(owner, cond.m_nStatus, cond.m_nIndex, ref)) return 0;
  // For 8-bit statuses, a percentage condition compares with 0 instead of a percentage, as 16-bit
  // ones do in TestCondValue16.
  if (ref.p8) return CompareValue8(*ref.p8, cond.m_bPercent ? 0 : nValue, cond.m_nOp);
  if (ref.p16) return TestCondValue16(*ref.p16, nValue, cond.m_nOp, cond.m_bPercent);
  // Only HP and SP carry a maximum. Other 32-bit statuses get NO_MAX, so their percentage value
  // becomes 0.
  const int32_t nMax = cond.m_nStatus == CHST_HP ? owner.m_Def.m_nMaxHp
                       : cond.m_nStatus == CHST_SP ? owner.m_Def.m_nMaxSp
                                                   : NO_MAX;
  return TestCondValue32(*ref.p32, nValue, cond.m_nOp, cond.m_bPercent, nMax);
}

}  // namespace

int TestCondValue32(int32_t nSubject, int32_t nValue, int nOp, int bPercent, int32_t nMax) {
  if (bPercent) nValue = PercentOfMax(nValue, nMax);
  return CompareByOp(nSubject, nValue, nOp);
}

int TestCondValue16(int32_t nSubject, int32_t nValue, int nOp, int bPercent) {
  return CompareValue16(nSubject, bPercent ? 0 : nValue, nOp);
}

int TestStatusCond(cEdCond& cond, cChara& chara) {
  VALUESOURCE src;
  src.nSrc = cond.m_nValueSrc;
  src.nConst = cond.m_nValue;
  src.nRandMin = cond.m_nRandMin;
  src.nRandMax = cond.m_nRandMax;
  src.nWhose = cond.m_nValueWhose;
  src.nStatus = cond.m_nValueStatus;
  src.nVarScope = cond.m_nValueVarScope;
  src.nIndex = cond.m_nValueIndex;
  int32_t nValue = 0;
  if (!EvalValueSource(src, chara, nValue)) return 0;
  // The value is written back before the subject is checked, so it is kept even when the test then
  // fails.
  cond.m_nValue = nValue;

  if (cond.m_nSubject == 1) {
    // Only variable scopes 0 and 1 are read; any other scope fails the condition.
    if (cond.m_nVarScope != 0 && cond.m_nVarScope != 1) return 0;
    return TestCondValue32(ReadVarValue(cond.m_nVarScope, cond.m_nIndex), nValue, cond.m_nOp, cond.m_bPercent, NO_MAX);
  }
  if (cond.m_nSubject != 0) return 0;
  if (cond.m_nWhose == WHOSE_SYSTEM) {
    int32_t nSubject = 0;
    if (!SysSubject(cond.m_nStatus, nSubject)) return 0;
    return TestCondValue32(nSubject, nValue, cond.m_nOp, cond.m_bPercent, NO_MAX);
  }
  // A null owner, such as an empty target slot, fails the condition.
  cChara* pOwner = StatusOwner(chara, cond.m_nWhose);
  return pOwner != nullptr ? TestCharaSubject(cond, *pOwner, nValue) : 0;
}
