// The hero's jump command as the flows run it: the command's values go through a JUMPRUN, and the
// jump key is the last key-input condition of the flow that runs the command.
#include "data/cmd.h"
#include "flow/flow_run.h"
#include "flow/key_match.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

namespace {

int FlowJumpKey(const cPlayer& hero) {
  const cStageScene* pScene = g_lpStageScene;
  const cFlowRun* pFlow = pScene != nullptr ? pScene->m_pCurFlowRun : nullptr;
  if (pFlow == nullptr || pFlow->m_vecKeyCond.empty() || pFlow->m_vecKeyCond.back() == nullptr ||
      hero.m_pInput == nullptr)
    return JUMPKEY_NO_COND;
  return KeyStepNow(*hero.m_pInput, *pFlow->m_vecKeyCond.back()) ? JUMPKEY_HELD : JUMPKEY_RELEASED;
}

}  // namespace

void cPlayer::Jump(cFlowRunCmd* pRun) {
  if (pRun == nullptr || pRun->m_pCmd == nullptr) return;
  cFlowRunCmd& run = *pRun;
  const cEdCmd& cmd = *run.m_pCmd;
  JUMPRUN jr;
  for (size_t i = 0; i < 5 && i < cmd.m_vecParam.size(); ++i) jr.anParam[i] = cmd.m_vecParam[i];
  jr.dSpeed = run.m_dSpeed;
  jr.nTime = run.m_nTime;
  jr.bStarted = run.m_bStarted;
  jr.nRest = run.m_nRest;
  jr.nSound = cmd.m_nSound;
  // A key the tests gave stays; else the flow's own key condition answers, for this call only.
  const bool bFlowKey = !m_fnJumpKey;
  if (bFlowKey) m_fnJumpKey = [this] { return FlowJumpKey(*this); };
  Jump(jr);
  if (bFlowKey) m_fnJumpKey = nullptr;
  run.m_dSpeed = jr.dSpeed;
  run.m_bStarted = jr.bStarted;
  run.m_nRest = jr.nRest;
}
