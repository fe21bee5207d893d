// The executors of the commands that stop, turn or lift a character: disabling movement, changing
// direction and jumping.
#include "data/cmd.h"
#include "data/stage.h"
#include "flow/cmd_exec.h"
#include "flow/cmd_move.h"
#include "flow/flow_run.h"
#include "stage/chara.h"
#include "stage/stage_sound.h"

namespace {

// Direction (0 left, 1 right) toward target slot nSlot, or -1 when the slot is empty.
int DirToward(const cChara& chara, int nSlot) {
  // The only caller passes slots 0 to 3. Equal centre X values give 0.
  const cChara* pTarget = chara.m_vecTarget[static_cast<size_t>(nSlot)];
  if (pTarget == nullptr) return -1;
  return pTarget->CentreX() > chara.CentreX() ? 1 : 0;
}

}  // namespace

// Stops every velocity source, including inertia and impact, clears the screen pins and turns
// gravity off.
int CmdDisableMove(cChara& chara, cFlowRunCmd&) {
  chara.m_dVX = chara.m_dVY = 0;
  chara.m_dInertiaX = chara.m_dInertiaY = 0;
  chara.m_dImpactVX = chara.m_dImpactVY = 0;
  chara.m_bPinScreenX = chara.m_bPinScreenY = 0;
  chara.m_bNoGravity = 1;
  return 0;
}

int CmdChangeDirection(cChara& chara, cFlowRunCmd& run) {
  if (!chara.m_Def.m_bFixedDir || run.m_pCmd == nullptr) return 0;
  // The turn happens only when the count is 0. The count then cycles through 6 × hit factor
  // values, so with a hit factor of 2 the character turns at most once every 12 calls.
  if (run.m_nCount == 0) {
    if (run.m_pCmd->m_nSound != 0) StageDbSE(run.m_pCmd->m_nSound);
    const int n = run.m_pCmd->Param(0);
    int nDir = -1;
    // Parameters 0 and 1 set the direction directly. Values 2 to 9 face target slot (n - 2) / 2,
    // and odd values face away; n = 5 turns away from slot 1. For 10 and 11, 10 copies the wall
    // side and 11 takes its opposite. Any other case keeps the current direction.
    if (n == 0 || n == 1) {
      nDir = n;
    } else if (n >= 2 && n <= 9) {
      nDir = DirToward(chara, (n - 2) / 2);
      if (nDir >= 0 && (n & 1)) nDir = 1 - nDir;
    } else if ((n == 10 || n == 11) && (chara.m_nWallSide == 0 || chara.m_nWallSide == 1)) {
      nDir = n == 10 ? chara.m_nWallSide : 1 - chara.m_nWallSide;
    }
    if (nDir >= 0) chara.m_nDir = nDir;
  }
  if (++run.m_nCount >= 6 * g_EdStage.m_nHitFactor) run.m_nCount = 0;
  return 0;
}

int CmdJump(cChara& chara, cFlowRunCmd& run) {
  chara.m_bPinScreenX = chara.m_bPinScreenY = 0;
  chara.Jump(&run);
  ++run.m_nCount;
  return 0;
}

void SetupMoveTiming(cChara& chara, cFlowRunCmd& run) {
  const cEdMove* pMove = MoveOf(run);
  if (pMove != nullptr && pMove->m_nTiming != 0) CalcMoveTiming(run, chara.m_sClone);
}

void SetupHomingMove(cChara& chara, cFlowRunCmd& run) {
  const cEdMove* pMove = MoveOf(run);
  if (pMove == nullptr) return;
  // The delay is (homing + step × clone) × hit factor, computed in 64 bits, with negatives clamped
  // to 0. For example, 3, 1, 2 and 2 give 10. It is stored in m_nRadius, where HomingAim reads it.
  const long long n = (pMove->m_nHoming + static_cast<long long>(pMove->m_nHomingStep) * chara.m_sClone) *
                      g_EdStage.m_nHitFactor;
  run.m_nRadius = n < 0 ? 0 : static_cast<int32_t>(n);
  SetupMoveTiming(chara, run);
}

void SetupJump(cChara& chara, cFlowRunCmd& run) {
  if (run.m_pCmd == nullptr) return;
  // Parameter 2 is read as a signed byte. The jump time is written back into the command record,
  // and the run time becomes time × hit factor × 6, so a time of 5 with a hit factor of 2 gives
  // 60.
  const auto nHbl = static_cast<int8_t>(run.m_pCmd->Param(2));
  run.m_dSpeed = chara.JumpSpeedHbl(nHbl);
  const int32_t nTime = chara.JumpTime(nHbl);
  run.m_pCmd->m_nTime = static_cast<int16_t>(nTime);
  run.m_nTime = run.m_pCmd->m_nTime * g_EdStage.m_nHitFactor * 6;
}

void PrepareMoveFields(const cChara& chara, cFlowRunCmd& run) {
  const cEdMove* pMove = MoveOf(run);
  if (pMove == nullptr) return;
  // A hit factor of 0 or less is treated as 1. The speed is (speed + step × clone) × 0.1 / S, so
  // 30, 5, 2 and S = 2 give 2.0.
  const int S = g_EdStage.m_nHitFactor > 0 ? g_EdStage.m_nHitFactor : 1;
  run.m_dSpeed = (pMove->m_nSpeed + static_cast<double>(pMove->m_nSpeedStep) * chara.m_sClone) * 0.1 / S;
  // The maximum speed is set only when inertia is on; otherwise run keeps its previous value.
  if (pMove->m_bInertia) run.m_dMaxSpeed = pMove->m_nInertia * 0.1 / S;
  run.m_nDir = pMove->m_nDir;
}

void PrepareFlowCmd(cChara& chara, cFlowRunCmd& run) { SetupFlowCmd(chara, run); }
