// What the movement commands share: the velocity toward target coordinates, the goal movement,
// the application of a velocity to the character, and the timing of a movement.
#include <cmath>
#include <cstdlib>

#include "data/cmd.h"
#include "data/stage.h"
#include "data/system_data.h"
#include "flow/cmd_move.h"
#include "flow/flow_run.h"
#include "stage/chara.h"
#include "stage/stage_scene.h"
#include "stage/trunc.h"

namespace {

// Threshold below which a horizontal velocity counts as zero when the facing is chosen, so a tiny
// leftover velocity does not turn the character.
constexpr double TINY = 1e-8;

// The scroll position on axis 0 (x) or any other axis (y), or 0 without a stage scene; adding it
// turns a screen coordinate into a stage coordinate.
double ScrollPos(int nAxis) {
  if (g_lpStageScene == nullptr) return 0;
  return nAxis == 0 ? g_lpStageScene->m_ScrollX.m_dPos : g_lpStageScene->m_ScrollY.m_dPos;
}

// The scroll margin of an axis in pixels, its block count times 32; 320 when no stage scene
// exists.
double MarginPixels(int nAxis) {
  if (g_lpStageScene == nullptr) return 320;
  return (nAxis == 0 ? g_lpStageScene->m_ScrollX.m_nMargin : g_lpStageScene->m_ScrollY.m_nMargin) * 32.0;
}

// Accelerates one axis of the momentum toward dValue, within the limit.
void Accelerate(double& dMomentum, int32_t& bCoast, double dValue, double dTurnRate, double dLimit) {
  // dValue is a per-second figure turned into a per-step amount; the momentum is then clamped to
  // plus or minus dLimit.
  double dAccel = cStageScene::PerSecToStep(dValue);
  // Pushing against the current momentum scales the step by dTurnRate and keeps bCoast. Any other
  // case clears bCoast, including zero momentum or zero value. Example: momentum 2 with a negative
  // value gets the reduced step.
  if ((dMomentum < 0 && dValue > 0) || (dMomentum > 0 && dValue < 0)) dAccel *= dTurnRate;
  else bCoast = 0;
  dMomentum += dAccel;
  if (dMomentum > dLimit) dMomentum = dLimit;
  if (dMomentum < -dLimit) dMomentum = -dLimit;
}

}  // namespace

void CalcMoveToCoord(const cChara& chara, cFlowRunCmd& run, double dSpeed) {
  const cEdMove* pMove = MoveOf(run);
  if (pMove == nullptr) return;
  // The character's centre in stage coordinates: screen area corner plus half the cell size plus
  // the scroll.
  const double cx = chara.m_Area.nLeft + chara.m_Area.nCellWidth / 2.0 + ScrollPos(0);
  const double cy = chara.m_Area.nTop + chara.m_Area.nCellHeight / 2.0 + ScrollPos(1);
  double dx = 0, dy = 0;
  // Displacement by coordinate mode. Mode 0 is the offset from the home point, mode 1 is the
  // offset itself, mode 2 is measured from the scroll margin plus 16, and mode 3 from the scroll
  // position plus 16. Any other mode leaves zero, so no velocity.
  switch (pMove->m_nCoord) {
    case 0: dx = run.m_nOffsetX + chara.m_dHomeX - cx; dy = run.m_nOffsetY + chara.m_dHomeY - cy; break;
    case 1: dx = run.m_nOffsetX; dy = run.m_nOffsetY; break;
    case 2: dx = MarginPixels(0) + 16 + run.m_nOffsetX - cx; dy = MarginPixels(1) + 16 + run.m_nOffsetY - cy; break;
    case 3: dx = run.m_nOffsetX + ScrollPos(0) + 16 - cx; dy = run.m_nOffsetY + ScrollPos(1) + 16 - cy; break;
    default: break;
  }
  // Unused axes drop out before the distance, so the whole speed goes to the other axis. A locked
  // axis still counts in d but gets no velocity. Example: dx 30, dy 40, speed 5 gives d 50, vx 3
  // and vy 4; with y locked only vx 3.
  if (!pMove->m_bUseX) dx = 0;
  if (!pMove->m_bUseY) dy = 0;
  const double d = std::sqrt(dx * dx + dy * dy);
  run.m_dVx = run.m_dVy = 0;
  if (d != 0) {
    if (!pMove->m_bLockX) run.m_dVx = dx / d * dSpeed;
    if (!pMove->m_bLockY) run.m_dVy = dy / d * dSpeed;
  }
  run.m_nFace = 0;
  if (!chara.m_Def.m_bFixedDir) run.m_nFace = run.m_dVx < -TINY ? 1 : (run.m_dVx > TINY ? 2 : 0);
  // With time by distance the rest becomes d over the speed, e.g. 50 / 5 = 10 steps. When that is
  // under one step and snapping is on, the used, unlocked axes stop so the goal is not overshot.
  if (pMove->m_bTimeByMove && dSpeed != 0) {
    run.m_nRest = TruncPos(std::fabs(d) / std::fabs(dSpeed));
    if (pMove->m_bSnap && run.m_nRest < 1) {
      if (pMove->m_bUseX && !pMove->m_bLockX) run.m_dVx = 0;
      if (pMove->m_bUseY && !pMove->m_bLockY) run.m_dVy = 0;
      run.m_nFace = 0;
    }
  }
}

void ApplyMoveVelocity(cChara& chara, const cFlowRunCmd& run, double dVx, double dVy, int nFace, int bForce) {
  const cEdMove* pMove = MoveOf(run);
  const bool bKeep = pMove != nullptr && pMove->m_bKeepFacing;
  // nFace 1 faces left (m_nDir 0) and 2 faces right. bForce overrides a fixed direction but never
  // the movement's keep-facing flag.
  if ((!chara.m_Def.m_bFixedDir || bForce) && !bKeep) {
    if (nFace == 1) chara.m_nDir = 0;
    else if (nFace == 2) chara.m_nDir = 1;
  }
  // Without inertia the velocity adds to this step's movement. With inertia each axis's momentum
  // is accelerated instead, capped by the command's maximum speed.
  if (pMove == nullptr || !pMove->m_bInertia) {
    chara.m_dVX += dVx;
    chara.m_dVY += dVy;
  } else {
    Accelerate(chara.m_dInertiaX, chara.m_bCoastX, dVx, pMove->m_dTurnFactor, run.m_dMaxSpeed);
    Accelerate(chara.m_dInertiaY, chara.m_bCoastY, dVy, pMove->m_dTurnFactor, run.m_dMaxSpeed);
  }
  // Unless the movement keeps its own animation, the character is marked as moved by a command and
  // shows pattern 3 when flying, else 1.
  if (pMove == nullptr || !pMove->m_bCmdAnime) {
    chara.m_bMovedByCmd = 1;
    chara.m_Anime.ChangePattern(chara.m_bFlying ? 3 : 1, 1);
  }
}

void GetMoveGoal(const cChara& target, const cFlowRunCmd& run, double& dGx, double& dGy) {
  const cEdMove* pMove = MoveOf(run);
  // Locking y means only x is aimed at and locking x means only y. An axis not written keeps the
  // caller's value; with both locked only x is written.
  const bool bOnlyX = pMove != nullptr && pMove->m_bLockY;
  const bool bOnlyY = pMove != nullptr && pMove->m_bLockX;
  if (!bOnlyY || bOnlyX) dGx = target.CentreX() + run.m_nOffsetX;
  if (!bOnlyX) dGy = target.CentreY() + run.m_nOffsetY;
}

void MoveTowardAxes(cChara& chara, cFlowRunCmd& run, const cChara* pTarget, double dGx, double dGy, bool bX, bool bY) {
  const cEdMove* pMove = MoveOf(run);
  if (pMove == nullptr || (!bX && !bY)) return;
  const BOOL bSnap = pMove->m_bSnap;
  const BOOL bSync = chara.m_bAutoScroll;
  const double ax = chara.CentreX(), ay = chara.CentreY();
  int nArrived = 0;
  if (bX && bY)
    nArrived = chara.CalcTowardXY(run.m_dVx, run.m_dVy, run.m_nFace, pTarget, ax, ay, dGx, dGy, run.m_dSpeed, bSync, 0,
                                  bSnap);
  else if (bX)
    nArrived = chara.CalcTowardX(run.m_dVx, run.m_dVy, run.m_nFace, pTarget, ax, dGx, run.m_dSpeed, bSync, bSnap);
  else
    nArrived = chara.CalcTowardY(run.m_dVx, run.m_dVy, run.m_nFace, pTarget, ay, dGy, run.m_dSpeed, bSync, bSnap);
  // Nothing more happens unless the step reached the goal with snapping on. Screen rectangles are
  // refreshed (without inertia) before the character is placed on the truncated goal.
  if (!nArrived || !bSnap) return;
  if (!pMove->m_bInertia) {
    chara.UpdateScreenRect();
    if (pTarget != nullptr) const_cast<cChara*>(pTarget)->UpdateScreenRect();
  }
  if (bX && bY) chara.ArriveAt(TruncPos(dGx), TruncPos(dGy), &run);
  else if (bX) chara.ArriveAtX(TruncPos(dGx), &run);
  else chara.ArriveAtY(TruncPos(dGy), &run);
}

void MoveTowardGoal(cChara& chara, cFlowRunCmd& run, const cChara* pTarget, double dGx, double dGy) {
  const cEdMove* pMove = MoveOf(run);
  if (pMove == nullptr) return;
  MoveTowardAxes(chara, run, pTarget, dGx, dGy, !pMove->m_bLockX, !pMove->m_bLockY);
}

void CalcMoveTiming(cFlowRunCmd& run, int16_t nClone) {
  const cEdMove* pMove = MoveOf(run);
  if (pMove == nullptr) return;
  // Distance plus its per-clone step, times 16 unless the unit is 1. Example: 4 + 2 × clone 1 = 6,
  // times 16 gives 96. Timing 1 with time 12 gives speed 8; timing 2 with speed 8 gives time 12.
  double dDist = pMove->m_nDist + static_cast<double>(pMove->m_nDistStep) * nClone;
  if (pMove->m_nDistUnit != 1) dDist *= 16;
  if (pMove->m_nTiming == 1) {
    run.m_dSpeed = dDist / (run.m_nTime != 0 ? run.m_nTime : 1);
  } else if (pMove->m_nTiming == 2) {
    if (run.m_dSpeed == 0) {
      run.m_nTime = 0;
      return;
    }
    int n = TruncPos(dDist / run.m_dSpeed);
    // A negative time is made positive unless the system data keeps it signed; INT32_MIN, which
    // has no positive int, becomes INT32_MAX.
    if (n < 0 && !g_SystemData.m_bMoveTimeSigned) n = n == INT32_MIN ? INT32_MAX : -n;
    run.m_nTime = n;
  }
}

