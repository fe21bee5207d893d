/*
 * Resolves the statuses that flows read and change, and the operands they use. CharaStatusRef
 * points a STATUSREF at the character field of the matching width and attaches the range a status
 * operation keeps it in. ReadStatusValue sends system statuses to ReadSysStatus; for any other
 * status it picks the owner with StatusOwner and reads through that reference. EvalValueSource
 * chooses an operand by its source kind, using ReadStatusValue for a status and ReadVarValue for a
 * variable. These functions read the play's shared globals: the stage scene, the save data and the
 * edited stage.
 */
#include "flow/status_value.h"

#include "base/guarded.h"
#include "base/util.h"
#include "data/save_data.h"
#include "data/stage.h"
#include "stage/chara.h"
#include "stage/stage_scene.h"

namespace {

// The bound of the wide statuses: -999999..999999, or 0..999999 for those that cannot go negative.
constexpr int32_t VALUE_MAX = 999999;

// The field's size picks the pointer member to set. The caller must first reset the reference, so
// that Get finds only this pointer.
template <class T>
void Bind(STATUSREF& ref, T& field, int32_t nMin, int32_t nMax) {
  if constexpr (sizeof(T) == 1)
    ref.p8 = &field;
  else if constexpr (sizeof(T) == 2)
    ref.p16 = &field;
  else
    ref.p32 = &field;
  ref.nMin = nMin;
  ref.nMax = nMax;
}

// Element n through the guarded access; 0 (after the report) from an empty list.
int32_t GuardedRead(std::vector<int32_t>& vec, int n) {
  // An empty list is reported and read as 0 rather than indexed.
  if (vec.empty()) {
    ReportBadIndex("err V[%d] ( %d , %d )", n, 0, static_cast<int>(sizeof(int32_t)));
    return 0;
  }
  return VecAt(vec, n);
}

}  // namespace

bool ReadSysStatus(int nStatus, int32_t& nValue) {
  const cStageScene* pScene = g_lpStageScene;
  switch (nStatus) {
    // The time reads 0 when no stage scene exists or the stage has no time limit.
    case SYST_TIME: nValue = pScene == nullptr || pScene->m_bNoTimeLimit ? 0 : pScene->m_nTime; return true;
    case SYST_SCROLLX: nValue = g_EdStage.m_nScrollX; return true;
    case SYST_SCROLLY: nValue = g_EdStage.m_nScrollY; return true;
    case SYST_SCORE: nValue = g_SaveData.m_nScore; return true;
    case SYST_LIFE: nValue = g_SaveData.m_nLife == LIFE_UNLIMITED ? 0 : g_SaveData.m_nLife; return true;
    default: return false;
  }
}

bool CharaStatusRef(cChara& chara, int nStatus, int nVar, STATUSREF& ref) {
  cEdChara& d = chara.m_Def;
  // After the reset, a false return leaves every pointer null, so Get returns 0.
  ref = STATUSREF{};
  switch (nStatus) {
    case CHST_VAR: Bind(ref, VecAt(chara.m_vecVar, nVar), -VALUE_MAX, VALUE_MAX); return true;
    case CHST_HP: Bind(ref, chara.m_nHp, 0, VALUE_MAX); return true;
    case CHST_SP: Bind(ref, chara.m_nSp, 0, VALUE_MAX); return true;
    case CHST_MAXHP: Bind(ref, d.m_nMaxHp, 0, VALUE_MAX); return true;
    case CHST_MAXSP: Bind(ref, d.m_nMaxSp, 0, VALUE_MAX); return true;
    case CHST_ID: Bind(ref, d.m_nCharaId, 0, 99); return true;
    case CHST_Z: Bind(ref, d.m_nZ, 0, 7); return true;
    case CHST_MARK: Bind(ref, d.m_nMark, 0, 119); return true;
    case CHST_SIGHT:
      // Sight binds only when m_nControl is 0; any other value returns false.
      if (chara.m_nControl != 0) return false;
      Bind(ref, d.m_nSight, 0, 40);
      return true;
    case CHST_POWER: Bind(ref, d.m_nPower, -VALUE_MAX, VALUE_MAX); return true;
    case CHST_IMPACT: Bind(ref, d.m_nImpact, -20, 20); return true;
    case CHST_DEFENCE: Bind(ref, d.m_nDefence, 0, VALUE_MAX); return true;
    case CHST_RESIST: Bind(ref, d.m_nImpactResist, 0, 20); return true;
    case CHST_STOP: Bind(ref, d.m_nStop, 0, 200); return true;
    case CHST_SCORE: Bind(ref, d.m_nScore, -VALUE_MAX, VALUE_MAX); return true;
    default: return false;
  }
}

cChara* StatusOwner(cChara& acting, int nWhose) {
  // Whose values 1..TARGET_SLOTS pick element whose-1 of m_vecTarget; for example, 2 picks element
  // 1, which may be null. Every other value, including WHOSE_SELF, picks the acting character.
  if (nWhose >= 1 && nWhose <= cChara::TARGET_SLOTS) return acting.m_vecTarget[static_cast<size_t>(nWhose - 1)];
  return &acting;
}

bool ReadStatusValue(cChara& acting, int nWhose, int nStatus, int nVar, int32_t& nValue) {
  // System is checked before StatusOwner, so whose 5 never reaches the character lookup.
  if (nWhose == WHOSE_SYSTEM) return ReadSysStatus(nStatus, nValue);
  cChara* pOwner = StatusOwner(acting, nWhose);
  STATUSREF ref;
  if (pOwner == nullptr || !CharaStatusRef(*pOwner, nStatus, nVar, ref)) return false;
  nValue = ref.Get();
  return true;
}

int32_t ReadVarValue(int nScope, int n) {
  if (nScope == 0) return GuardedRead(g_SaveData.m_vecCommonVar, n);
  // The stage scope needs a live stage scene; without one the value is 0.
  if (nScope == 1 && g_lpStageScene != nullptr) return GuardedRead(g_lpStageScene->m_vecStageVar, n);
  return 0;
}

bool EvalValueSource(const VALUESOURCE& src, cChara& acting, int32_t& nValue) {
  switch (src.nSrc) {
    case VALSRC_CONST: nValue = src.nConst; return true;
    case VALSRC_RAND: nValue = RandRange(src.nRandMin, src.nRandMax); return true;
    case VALSRC_STATUS: return ReadStatusValue(acting, src.nWhose, src.nStatus, src.nIndex, nValue);
    case VALSRC_VAR: nValue = ReadVarValue(src.nVarScope, src.nIndex); return true;
    // An unknown source kind reads 0 and still succeeds; only a status source can fail.
    default: nValue = 0; return true;
  }
}
