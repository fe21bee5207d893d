// "フローの操作": starts, ends, pauses, resumes, deletes or stops for good the current flow, the
// character's other flows, or the flows of an ID of the character or of one of its targets.
#include "base/guarded.h"
#include "flow/cmd_action.h"
#include "flow/flow_run.h"
#include "stage/chara.h"
#include "stage/stage_scene.h"

namespace {

enum : int { OP_START = 0, OP_END = 1, OP_PAUSE = 2, OP_RESUME = 3, OP_DELETE = 4, OP_DISABLE = 5 };
enum : int { SEL_THIS = 0, SEL_OTHERS = 1, SEL_BY_ID = 2 };

// A restart runs for the flow's own character: its flag numbers and the instant commands of a
// flow that runs before the stage starts belong to it, not to the character whose command acts.
void Restart(cStageScene& scene, cFlowRun& flow, cChara& owner) {
  flow.Stop(&owner);
  owner.RemoveFlowAnime(flow.m_nId);
  cChara* pOld = scene.m_pCurChara;
  scene.m_pCurChara = &owner;
  flow.Start();
  scene.m_pCurChara = pOld;
  flow.m_bBreak = 1;
}

// One operation on a flow of owner. Deleting is left to the owner's update when the flow is the
// acting character's own: the flow being stepped may be among those deleted.
void Operate(cStageScene& scene, int nOp, cFlowRun& flow, cChara& owner) {
  switch (nOp) {
    case OP_START:
      Restart(scene, flow, owner);
      break;
    case OP_END:
      flow.Stop(&owner);
      owner.RemoveFlowAnime(flow.m_nId);
      flow.m_bBreak = 1;
      break;
    case OP_PAUSE:
      flow.Pause();
      owner.PauseFlowAnime(flow.m_nId);
      flow.m_bBreak = 1;
      break;
    case OP_RESUME:
      flow.Resume();
      owner.ResumeFlowAnime(flow.m_nId);
      break;
    case OP_DELETE:
      owner.m_bDeletePending = 1;
      flow.m_bDeleteReq = 1;
      flow.m_bBreak = 1;
      break;
    case OP_DISABLE:
      flow.StopPermanently(&owner);
      owner.RemoveFlowAnime(flow.m_nId);
      flow.m_bBreak = 1;
      break;
    default:
      break;
  }
}

int FlowIdOf(const cFlowRun& flow) { return flow.m_pFlow != nullptr ? flow.m_pFlow->m_nId : 0; }

}  // namespace

int CmdFlowOperation(cChara& chara, cFlowRunCmd& run) {
  cStageScene* pScene = g_lpStageScene;
  if (pScene == nullptr || run.m_pCmd == nullptr) return 0;
  const cEdCmd& cmd = *run.m_pCmd;
  if (cCondList* pCond = cmd.m_holdCond.Get(); pCond != nullptr && pCond->m_bUse) {
    if (!pScene->CheckCondList(pCond->m_vecCond, pCond->m_nMode, &chara)) return 0;
  }
  const int nOp = cmd.Param(0);
  const int nSelect = cmd.Param(1);
  const int nId = cmd.Param(2);
  const int nWhose = cmd.Param(3);
  cChara* pOwner = nWhose == 0 ? &chara : VecAt(chara.m_vecTarget, nWhose - 1);
  if (pOwner == nullptr) return 0;
  cFlowRun* pCur = pScene->m_pCurFlowRun;
  switch (nSelect) {
    case SEL_THIS:
      // The current flow is always the acting character's own, whoever parameter 3 names.
      if (pCur != nullptr) Operate(*pScene, nOp, *pCur, chara);
      break;
    case SEL_OTHERS:
      // By index: a restarted flow's instant commands may add flows.
      for (size_t i = 0; i < chara.m_vecFlowRun.size(); ++i) {
        cFlowRun& flow = chara.m_vecFlowRun[i];
        if (&flow != pCur) Operate(*pScene, nOp, flow, chara);
      }
      break;
    case SEL_BY_ID:
      if (nId == 0) break;
      if (nOp == OP_DELETE && pOwner != &chara) {
        pOwner->DeleteFlowsById(nId);
        break;
      }
      for (size_t i = 0; i < pOwner->m_vecFlowRun.size(); ++i) {
        cFlowRun& flow = pOwner->m_vecFlowRun[i];
        if (FlowIdOf(flow) == nId) Operate(*pScene, nOp, flow, *pOwner);
      }
      break;
    default:
      break;
  }
  return 0;
}
