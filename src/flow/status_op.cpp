/*
 * Carries out the status operation command. ExecStatusOperation reads the operand from the
 * command's value source. It then routes the operand to a common or stage variable, a system
 * status, or a character status. Each path applies the operator with ApplyStatusOp32, 16 or 8 and
 * clamps the result to that status's own range. HP and SP go through AddHp and AddSp. Changes to
 * maximum HP or SP, stop or sight also update the values derived from them. Dropping another
 * character's HP below 1 flags the stage for an HP check.
 */
#include "flow/status_op.h"

#include "base/guarded.h"
#include "base/util.h"
#include "data/cmd.h"
#include "data/save_data.h"
#include "data/stage.h"
#include "flow/flow_run.h"
#include "flow/status_arith.h"
#include "flow/status_value.h"
#include "stage/chara.h"
#include "stage/stage_scene.h"

namespace {

constexpr int32_t VALUE_MAX = 999999;

// The command's parameters, by number.
enum {
  P_TARGET_KIND = 0,  // 0 a status, 1 a variable
  P_VAR_SCOPE = 1,
  P_VAR_INDEX = 2,  // also the character-variable number of status 0
  P_WHOSE = 3,
  P_STATUS = 4,
  P_OP = 5,
  P_SRC = 6,
  P_CONST = 7,
  P_RAND_MIN = 8,
  P_RAND_MAX = 9,
  P_SRC_SCOPE = 10,
  P_SRC_INDEX = 11,
  P_SRC_WHOSE = 12,
  P_SRC_STATUS = 13,
  P_PERCENT_OF_CURRENT = 14,
  P_HPSP_CALC = 15,  // 0 plain, 1 percent of the maximum, 2 percent of the current value
  P_GAUGE = 16,
  P_SKIP_INVINCIBLE = 17,
};


// True for the definition's invincible value, for IsInvincible, or for any entry in the hit-guard
// list. With P_SKIP_INVINCIBLE set, such a target is left untouched.
bool IsAnyInvincible(const cChara& c) {
  return c.m_Def.m_nInvincible != 0 || c.IsInvincible() || !c.m_lstHitGuard.empty();
}

void OperateVariable(const cEdCmd& cmd, int32_t v) {
  const int nScope = cmd.Param(P_VAR_SCOPE);
  // Scope 0 is the save data's common variables. Scope 1 is the stage variables, which need a
  // stage scene.
  if (nScope != 0 && nScope != 1) return;
  if (nScope == 1 && g_lpStageScene == nullptr) return;
  std::vector<int32_t>& vec = nScope == 0 ? g_SaveData.m_vecCommonVar : g_lpStageScene->m_vecStageVar;
  // An empty list returns before any indexing.
  if (vec.empty()) return;
  int32_t& nVar = VecAt(vec, cmd.Param(P_VAR_INDEX));
  // With the percent flag, the operand becomes that percentage of the current value before the
  // operator runs. For example, 50 on a variable holding 80 gives 40.
  if (cmd.Param(P_PERCENT_OF_CURRENT)) v = PercentOf(v, nVar);
  ApplyStatusOp32(nVar, v, cmd.Param(P_OP), -VALUE_MAX, VALUE_MAX);
}

void OperateSystem(const cEdCmd& cmd, int32_t v) {
  cStageScene* pScene = g_lpStageScene;
  int32_t* pValue = nullptr;
  // The default range 0..999999 serves the score. Time is capped at 999, scroll is held within
  // -480..480, and lives are capped at 99.
  int32_t nMin = 0, nMax = VALUE_MAX;
  int nAxis = -1;
  switch (cmd.Param(P_STATUS)) {
    case SYST_TIME:
      if (pScene == nullptr) return;
      pValue = &pScene->m_nTime;
      nMax = 999;
      break;
    case SYST_SCROLLX:
    case SYST_SCROLLY:
      nAxis = cmd.Param(P_STATUS) == SYST_SCROLLX ? 0 : 1;
      pValue = nAxis == 0 ? &g_EdStage.m_nScrollX : &g_EdStage.m_nScrollY;
      nMin = -480;
      nMax = 480;
      break;
    case SYST_SCORE: pValue = &g_SaveData.m_nScore; break;
    case SYST_LIFE:
      // Unlimited lives are not changed.
      if (g_SaveData.m_nLife == LIFE_UNLIMITED) return;
      pValue = &g_SaveData.m_nLife;
      nMax = 99;
      break;
    default: return;
  }
  if (cmd.Param(P_PERCENT_OF_CURRENT)) v = PercentOf(v, *pValue);
  ApplyStatusOp32(*pValue, v, cmd.Param(P_OP), nMin, nMax);
  // Only scroll changes re-arm an axis's auto-scroll, and only while a stage scene exists.
  if (nAxis >= 0 && pScene != nullptr) pScene->RearmAutoScroll(nAxis);
}

// HP or SP: the operator on the current value, through AddHp / AddSp, which keep it within the
// maximum.
void OperateHpSp(const cEdCmd& cmd, cChara& target, int32_t v, bool bHp) {
  const int32_t nCur = bHp ? target.m_nHp : target.m_nSp;
  const int32_t nMax = bHp ? target.m_Def.m_nMaxHp : target.m_Def.m_nMaxSp;
  // Calculation 1 takes the operand as a percentage of the maximum, and calculation 2 as a
  // percentage of the current value. For example, 10 with a maximum HP of 200 gives 20.
  switch (cmd.Param(P_HPSP_CALC)) {
    case 1: v = PercentOf(v, nMax); break;
    case 2: v = PercentOf(v, nCur); break;
    default: break;
  }
  // The operator runs on a copy clamped to 0..999999. Only the difference reaches AddHp or AddSp,
  // which apply their own limits. For example, current 50 set to 80 passes +30.
  int32_t nNew = nCur;
  ApplyStatusOp32(nNew, v, cmd.Param(P_OP), 0, VALUE_MAX);
  const int nDiff = static_cast<int>(int64_t{nNew} - nCur);
  const int bGauge = cmd.Param(P_GAUGE) != 0;
  if (bHp)
    target.AddHp(nDiff, 1, bGauge);
  else
    target.AddSp(nDiff, bGauge);
}

void OperateChara(const cEdCmd& cmd, cChara& target, int32_t v) {
  const int nStatus = cmd.Param(P_STATUS);
  if (nStatus == CHST_HP || nStatus == CHST_SP) {
    OperateHpSp(cmd, target, v, nStatus == CHST_HP);
    return;
  }
  STATUSREF ref;
  if (!CharaStatusRef(target, nStatus, cmd.Param(P_VAR_INDEX), ref)) return;
  const int nOp = cmd.Param(P_OP);
  const bool bPercent = cmd.Param(P_PERCENT_OF_CURRENT) != 0;
  // The status's width selects the percentage and operator routines. The 8- and 16-bit paths cut
  // the operand to their width before the percentage.
  if (ref.p8) {
    if (bPercent) v = PercentOf8(static_cast<int8_t>(v), *ref.p8);
    ApplyStatusOp8(*ref.p8, v, nOp, ref.nMin, ref.nMax);
  } else if (ref.p16) {
    if (bPercent) v = PercentOf16(static_cast<int16_t>(v), *ref.p16);
    ApplyStatusOp16(*ref.p16, v, nOp, ref.nMin, ref.nMax);
  } else {
    if (bPercent) v = PercentOf(v, *ref.p32);
    ApplyStatusOp32(*ref.p32, v, nOp, ref.nMin, ref.nMax);
  }
  // Keeps derived values in step. Lowering a maximum pulls the current HP or SP down to it. Stop
  // and sight recompute their converted values, and sight also rebuilds the scene's sight mask.
  switch (nStatus) {
    case CHST_MAXHP:
      if (target.m_nHp > target.m_Def.m_nMaxHp) target.m_nHp = target.m_Def.m_nMaxHp;
      break;
    case CHST_MAXSP:
      if (target.m_nSp > target.m_Def.m_nMaxSp) target.m_nSp = target.m_Def.m_nMaxSp;
      break;
    case CHST_STOP: target.m_dStopDecel = StopRateToDecel(target.m_Def.m_nStop); break;
    case CHST_SIGHT:
      target.m_nSight = HblToDot(target.m_Def.m_nSight);
      if (g_lpStageScene != nullptr) g_lpStageScene->RebuildSightMask();
      break;
    default: break;
  }
}

}  // namespace

int ExecStatusOperation(cChara& chara, cEdCmd& cmd) {
  VALUESOURCE src;
  src.nSrc = cmd.Param(P_SRC);
  src.nConst = cmd.Param(P_CONST);
  src.nRandMin = cmd.Param(P_RAND_MIN);
  src.nRandMax = cmd.Param(P_RAND_MAX);
  src.nVarScope = cmd.Param(P_SRC_SCOPE);
  src.nIndex = cmd.Param(P_SRC_INDEX);
  src.nWhose = cmd.Param(P_SRC_WHOSE);
  src.nStatus = cmd.Param(P_SRC_STATUS);
  int32_t v = 0;
  if (!EvalValueSource(src, chara, v)) return 0;

  // Target kind 1 means a variable, so whose and status are not read.
  if (cmd.Param(P_TARGET_KIND) == 1) {
    OperateVariable(cmd, v);
    return 0;
  }
  const int nWhose = cmd.Param(P_WHOSE);
  if (nWhose == WHOSE_SYSTEM) {
    OperateSystem(cmd, v);
    return 0;
  }
  // Whose values outside WHOSE_SELF..WHOSE_SYSTEM do nothing.
  if (nWhose < WHOSE_SELF || nWhose > WHOSE_SYSTEM) return 0;
  cChara* pTarget = StatusOwner(chara, nWhose);
  if (pTarget == nullptr) return 0;
  if (cmd.Param(P_SKIP_INVINCIBLE) && IsAnyInvincible(*pTarget)) return 0;
  OperateChara(cmd, *pTarget, v);
  const int nStatus = cmd.Param(P_STATUS);
  // The stage's HP check is flagged only when an HP or max-HP change leaves another character's HP
  // below 1. The acting character is not flagged here.
  if (pTarget != &chara && (nStatus == CHST_HP || nStatus == CHST_MAXHP) && pTarget->m_nHp < 1 &&
      g_lpStageScene != nullptr)
    g_lpStageScene->m_bHpCheck = 1;
  return 0;
}

int CmdStatusOperation(cChara& chara, cFlowRunCmd& run) {
  // A run entry without a command does nothing. Every path returns 0.
  return run.m_pCmd != nullptr ? ExecStatusOperation(chara, *run.m_pCmd) : 0;
}
