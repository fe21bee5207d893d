/*
 * Drives a flow's commands frame by frame. Start arms the run, Step walks the commands up to the
 * current index each frame, resetting and executing them, and Stop or StopPermanently end the run
 * and mark the flow's group flag for clearing on its owner. The scene's current flow run, command
 * and character are shared: Step sets the run, Exec sets the command, and Reset applies the
 * current run's queued arranges.
 */
#include "flow/flow_run.h"

#include <algorithm>
#include <climits>

#include "base/guarded.h"
#include "base/util.h"
#include "data/cmd.h"
#include "data/flow.h"
#include "flow/cmd_exec.h"
#include "flow/flow_arrange.h"
#include "host/text/cp932.h"
#include "stage/chara.h"
#include "stage/stage_scene.h"

namespace {


// A "メッセージ" that neither waits for a key nor closes on a timer: the next one continues it.
bool IsPlainMessage(const cEdCmd& cmd) { return cmd.m_nKind == 19 && cmd.Param(15) == 0 && cmd.Param(6) == 0; }

bool IsParallel(const cFlowRunCmd& c) { return c.m_pCmd != nullptr && c.m_pCmd->m_bParallel == 1; }

}  // namespace

void cFlowRunCmd::Reset() {
  m_nRest = m_nTime;
  m_bDone = m_nCount = m_bStarted = 0;
  m_dPhaseX = m_dPhaseY = 0;
  cStageScene* pScene = g_lpStageScene;
  // An arrange command is not itself arranged, so the queue it fills is kept for the next command.
  if (pScene == nullptr || m_pCmd == nullptr || m_pCmd->m_nKind == CMD_ARRANGE) return;
  if (cFlowRun* pRun = pScene->m_pCurFlowRun) {
    ApplyFlowArranges(*m_pCmd, pScene->m_pCurChara, pRun);
    pRun->m_lstArrange.clear();
  }
}

int cFlowRunCmd::Exec() {
  cStageScene* pScene = g_lpStageScene;
  if (pScene != nullptr) pScene->m_pCurFlowCmd = this;
  DispatchFlowCmd(pScene != nullptr ? pScene->m_pCurChara : nullptr, this);
  // The remaining time counts down once per call and stops at INT32_MIN; a command with a time of
  // 0 or 1 finishes on its first call.
  m_nRest = static_cast<int32_t>(std::max<int64_t>(int64_t{m_nRest} - 1, INT32_MIN));
  if (m_nRest > 0) return 0;
  m_nRest = 0;
  return 1;
}

void cFlowRun::Start() {
  m_bActive = 1;
  m_nCmdIndex = 0;
  m_nFrame = 0;
  m_bMsgContinue = 0;
  for (cFlowRunCmd& c : m_vecCmd) c.m_bDone = 0;
  m_bStartedThisFrame = 1;
  cStageScene* pScene = g_lpStageScene;
  cChara* pChara = pScene != nullptr ? pScene->m_pCurChara : nullptr;
  if (m_pFlow == nullptr) return;
  // An always-running flow that has a group marks that group as running and started on the current
  // character.
  if (m_pFlow->m_nTrigger == TRIGGER_ALWAYS && m_pFlow->m_nGroup != 0 && pChara != nullptr) {
    VecAt(pChara->m_vecFlagRunning, m_pFlow->m_nGroup) = 1;
    VecAt(pChara->m_vecFlagStarted, m_pFlow->m_nGroup) = 1;
  }
  // A before-start flow runs its instant commands at once and stops within the same call.
  if (!m_vecCmd.empty() && m_pFlow->m_nTrigger == TRIGGER_BEFORE_START) {
    RunInstantCmds();
    Stop(pChara);
  }
}

// The parallel commands of kind 16 and above, each at once. The scene's current flow run and
// command are put back afterwards: a flow started from another flow's command finds them as they
// were.
void cFlowRun::RunInstantCmds() {
  cStageScene* pScene = g_lpStageScene;
  cFlowRun* pOldRun = pScene != nullptr ? pScene->m_pCurFlowRun : nullptr;
  cFlowRunCmd* pOldCmd = pScene != nullptr ? pScene->m_pCurFlowCmd : nullptr;
  if (pScene != nullptr) pScene->m_pCurFlowRun = this;
  m_bBreak = 0;
  for (cFlowRunCmd& c : m_vecCmd) {
    if (c.m_pCmd == nullptr || c.m_pCmd->m_nKind < 16 || c.m_pCmd->m_bParallel != 1) continue;
    c.Reset();
    if (!c.Exec()) DebugErrorBoxf("%s", SJC("使用時間0なので、ここにくることはあり得ないはず！"));
    if (m_bBreak) break;
    c.m_bDone = 1;
  }
  if (pScene != nullptr) {
    pScene->m_pCurFlowRun = pOldRun;
    pScene->m_pCurFlowCmd = pOldCmd;
  }
}

int cFlowRun::Step() {
  if (cStageScene* pScene = g_lpStageScene) pScene->m_pCurFlowRun = this;
  m_bBreak = 0;
  if (m_vecCmd.empty()) return 1;
  const int nLast = static_cast<int>(m_vecCmd.size()) - 1;
  // Commands up to the current index are revisited every frame, so parallel commands before it
  // keep running while the index moves on.
  for (int i = 0; i <= m_nCmdIndex && i <= nLast; ++i) {
    cFlowRunCmd& c = m_vecCmd[static_cast<size_t>(i)];
    if (c.m_bDone) continue;
    const bool bParallel = IsParallel(c);
    const bool bPlainMsg = c.m_pCmd != nullptr && IsPlainMessage(*c.m_pCmd);
    if (c.m_nRest == 0) {
      c.Reset();
      // A new command that is neither parallel nor a plain message ends message continuation.
      if (!bParallel && !bPlainMsg) m_bMsgContinue = 0;
    }
    if (bParallel) {
      if (c.Exec()) {
        c.m_bDone = 1;
        if (i == nLast) return 1;
      }
      // A parallel command never holds the index back: the walk reaches the next command in the
      // same frame.
      if (i == m_nCmdIndex) ++m_nCmdIndex;
      if (m_bBreak) return 0;
      continue;
    }
    if (!c.Exec()) {
      if (m_bBreak) return 0;
      continue;
    }
    c.m_bDone = 1;
    if (bPlainMsg) m_bMsgContinue = 1;
    if (i == nLast) return 1;
    ++m_nCmdIndex;
    // A finished sequential command ends this frame's walk; the command after it starts on the
    // next frame.
    break;
  }
  if (m_vecCmd[static_cast<size_t>(nLast)].m_bDone) return 1;
  m_nFrame = static_cast<int32_t>(static_cast<uint32_t>(m_nFrame) + 1u);
  return 0;
}

void cFlowRun::NoteFlagToClear(cChara* pOwner) const {
  if (m_pFlow == nullptr || m_pFlow->m_nGroup == 0 || pOwner == nullptr) return;
  VecAt(pOwner->m_vecFlagToClear, m_pFlow->m_nGroup) = 1;
  pOwner->m_bFlagToClear = 1;
}

void cFlowRun::Stop(cChara* pOwner) {
  if (!m_bActive) return;
  m_bActive = 0;
  m_lstArrange.clear();
  for (cFlowRunCmd& c : m_vecCmd) c.m_nRest = 0;
  NoteFlagToClear(pOwner);
}

void cFlowRun::StopPermanently(cChara* pOwner) {
  m_bDisabled = 1;
  if (!m_bActive) return;
  for (cFlowRunCmd& c : m_vecCmd) c.m_nRest = 0;
  NoteFlagToClear(pOwner);
}
