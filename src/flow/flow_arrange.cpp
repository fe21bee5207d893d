#include "flow/flow_arrange.h"

#include "base/guarded.h"
#include "data/cmd.h"
#include "data/cmd_kinds.h"
#include "data/item_cmd_kinds.h"
#include "data/save_data.h"
#include "flow/cmd_param_access.h"
#include "flow/flow_run.h"
#include "flow/shot_vocab.h"
#include "flow/status_arith.h"
#include "stage/chara.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

namespace {

// The variable an entry takes its operand from; null when it is not an operand.
const int32_t* Operand(const ARRANGE& e, cChara* pChara) {
  const std::vector<int32_t>* pVec = nullptr;
  int nFirst = 1;  // common and stage variable 0 is never an operand
  switch (e.nScope) {
    case 0: pVec = &g_SaveData.m_vecCommonVar; break;
    case 1: pVec = g_lpStageScene != nullptr ? &g_lpStageScene->m_vecStageVar : nullptr; break;
    case 2:
      pVec = pChara != nullptr ? &pChara->m_vecVar : nullptr;
      nFirst = 0;
      break;
    default: break;
  }
  if (pVec == nullptr || e.nVar < nFirst || static_cast<size_t>(e.nVar) >= pVec->size()) return nullptr;
  return &(*pVec)[static_cast<size_t>(e.nVar)];
}

// The range of a formation or movement value whose row in the table is a placeholder: the row of
// the record's formation or movement kind in the shot vocabulary; false when that kind is outside
// the vocabulary. Other parameters keep the row's range.
bool PlaceholderRange(int k, int i, const cEdCmd& cmd, int32_t& nMin, int32_t& nMax) {
  int nFormFirst = -1;
  switch (k) {
    case CMD_SHOT: nFormFirst = 2; break;
    case CMD_SUMMON_BLOCK: nFormFirst = 0; break;
    case CMD_SUMMON_CHARA: nFormFirst = 2; break;
    case CMD_SUMMON_ITEM: nFormFirst = 1; break;
    default: return true;
  }
  const cEdShot& shot = *cmd.m_holdShot;
  const PARAMSPEC* pSpec = nullptr;
  if (i >= nFormFirst && i < nFormFirst + SHOT_KIND_PARAMS) {
    if (shot.m_nFormation < 0 || shot.m_nFormation >= SHOT_FORMATION_KINDS) return false;
    pSpec = &g_aShotFormationParamSpec[shot.m_nFormation][i - nFormFirst];
  } else if (k == CMD_SHOT && i >= 15 && i < 15 + SHOT_KIND_PARAMS) {
    if (shot.m_nMoveType < 0 || shot.m_nMoveType >= SHOT_MOVE_TYPES) return false;
    pSpec = &g_aShotMoveParamSpec[shot.m_nMoveType][i - 15];
  } else {
    return true;
  }
  nMin = pSpec->m_nMin;
  nMax = pSpec->m_nMax;
  return true;
}

}  // namespace

void ApplyArrange(cEdCmd& cmd, const ARRANGE& entry, cChara* pChara) {
  const int k = cmd.IsItemCmd() ? cmd.m_nKind + ITEMCMD_CHARA_OFFSET : cmd.m_nKind;
  if (entry.nKind != k || k < 0 || k >= CMD_KIND_COUNT) return;
  const SETCMDPARAMFN fnSet = g_apfnSetCmdParam[static_cast<size_t>(k)];
  if (fnSet == nullptr || !HasCmdParamRecord(k, cmd)) return;
  int32_t nValue = 0;
  g_apfnGetCmdParam[static_cast<size_t>(k)](nValue, entry.nParam, cmd);
  const int32_t* pOperand = Operand(entry, pChara);
  if (pOperand == nullptr) return;
  if (static_cast<size_t>(k) >= g_vecCmdParamDesc.size()) return;
  const std::vector<CMDPARAMDESC>& vecDesc = g_vecCmdParamDesc[static_cast<size_t>(k)];
  if (!VecCheck(vecDesc, entry.nParam)) return;
  int32_t nMin = vecDesc[static_cast<size_t>(entry.nParam)].m_nMin;
  int32_t nMax = vecDesc[static_cast<size_t>(entry.nParam)].m_nMax;
  if (!PlaceholderRange(k, entry.nParam, cmd, nMin, nMax)) return;
  ApplyStatusOp32(nValue, *pOperand, entry.nOp, nMin, nMax);
  fnSet(nValue, entry.nParam, cmd);
}

void ApplyFlowArranges(cEdCmd& cmd, cChara* pChara, cFlowRun* pRun) {
  if (pRun == nullptr) return;
  for (const ARRANGE& e : pRun->m_lstArrange) ApplyArrange(cmd, e, pChara);
}

void ApplyItemArranges(cEdCmd& cmd, cPlayer& hero) {
  for (const ARRANGE& e : hero.m_lstArrange) ApplyArrange(cmd, e, &hero);
}
