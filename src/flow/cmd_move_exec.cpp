// The executors of the moving commands: straight, turn-back on the ground, circle, charge,
// homing and off-screen avoidance.
#include <algorithm>
#include <cmath>

#include "base/guarded.h"
#include "base/play_math.h"
#include "data/cmd.h"
#include "data/stage.h"
#include "data/system_data.h"
#include "flow/cmd_move.h"
#include "flow/flow_run.h"
#include "stage/block_cell.h"
#include "stage/chara.h"
#include "stage/npc.h"
#include "stage/stage_scene.h"
#include "stage/trunc.h"

namespace {

// Clears both screen-pin flags. Each executor calls it just before ApplyMoveVelocity, so a moving
// character never stays pinned to the screen.
void Unpin(cChara& chara) { chara.m_bPinScreenX = chara.m_bPinScreenY = 0; }

// A slot outside 0 to TARGET_SLOTS - 1 gives null; otherwise the pointer stored in the slot is
// returned, and it may itself be null.
cChara* TargetOf(const cChara& chara, const cEdMove& move) {
  const int nSlot = move.m_nTargetSlot;
  if (nSlot < 0 || nSlot >= cChara::TARGET_SLOTS) return nullptr;
  return chara.m_vecTarget[static_cast<size_t>(nSlot)];
}

// The block cell at a map pixel is solid for the character.
bool SolidAt(const cChara& chara, int x, int nRow) {
  // With no scene or an empty cell map, every probe reads as not solid, so the ground turn finds
  // neither wall nor gap.
  if (g_lpStageScene == nullptr || g_vBlockCell.empty()) return false;
  const int nShift = g_lpStageScene->m_ScrollX.m_nShift;
  // The cell index is the column x / 32 plus the row shifted by the scene's X shift; for example x
  // = 100, nRow = 3 and nShift = 8 give 3 + 768 = 771. The arithmetic is unsigned, so the shift
  // and the sum wrap instead of overflowing.
  const int n = static_cast<int>(static_cast<unsigned>(x >> 5) + (static_cast<unsigned>(nRow) << nShift));
  // Any nonzero hit type for the character's faction counts as solid.
  return static_cast<int8_t>(MapCell(n).GetHitType(chara.m_nFaction)) != 0;
}

// The turn-back of a walker: back from a block character it has just left, or at a gap or wall
// under one foot.
void GroundTurnInit(cChara& chara, const cFlowRunCmd& run, double& dVx, int& nFace) {
  // By default the walker keeps going the way it faces at the run speed, and nFace 0 asks for no
  // turn.
  dVx = chara.GetDirSign() * run.m_dSpeed;
  nFace = 0;
  // The character has just left a block character. Its velocity is reversed, and it faces 1 when
  // m_nDir is nonzero and 2 otherwise. The velocity is then adjusted by p, the distance from the
  // platform's X to the previous step's left edge. That distance counts twice when the platform
  // lies behind the old facing, so with bRight, p = -3 adds -6. Only the first NPC with a matching
  // id is used; if none matches, there is no adjustment. Clearing the flag makes this turn happen
  // once.
  if (chara.m_bLeftPlatform) {
    const bool bRight = chara.m_nDir != 0;
    nFace = bRight ? 1 : 2;
    dVx = -dVx;
    for (const cNpc& npc : g_lstNpc) {
      if (npc.m_nId != chara.m_nPlatformId) continue;
      const double p = npc.m_dX - chara.m_rcPrevStep.dLeft;
      dVx += ((bRight && p < 0) || (!bRight && p > 0)) ? 2 * p : p;
      break;
    }
    chara.m_bLeftPlatform = 0;
    return;
  }
  // The row of the cell just under the feet: a bottom of 95.5 gives 96.6, which truncates to 96,
  // and 96 / 32 = 3. The row is clamped to the scene's last row so the probe stays inside the map.
  int nRow = TruncPos(chara.m_dBottom + 1.1) / 32;
  if (g_lpStageScene != nullptr) nRow = std::min(nRow, g_lpStageScene->m_ScrollY.m_nCells - 1);
  // The probes sit at the left edge m_dX and the right edge m_dRight, one per foot.
  const bool bLeft = SolidAt(chara, TruncPos(chara.m_dX), nRow);
  const bool bRightFoot = SolidAt(chara, TruncPos(chara.m_dRight), nRow);
  // A negative speed swaps the two faces chosen below, unless the system setting turns this off.
  const bool bSigned = run.m_dSpeed < 0 && !g_SystemData.m_bGroundTurnIgnoresSign;
  // Only a solid cell under exactly one edge picks a face. With both edges solid or both empty,
  // nFace stays 0 and the walker goes straight on.
  if (bLeft && !bRightFoot) nFace = bSigned ? 2 : 1;
  else if (!bLeft && bRightFoot) nFace = bSigned ? 1 : 2;
}

// One step of a homing scheme: the delay n re-aims every n steps at the point of the previous aim.
void HomingAim(cChara& chara, cFlowRunCmd& run, const cChara& target, bool bFirst, double dGx, double dGy,
               bool bXOnly) {
  auto aim = [&](double x, double y) {
    if (bXOnly) MoveTowardAxes(chara, run, &target, x, y, true, false);
    else MoveTowardGoal(chara, run, &target, x, y);
  };
  // The delay comes from m_nRadius, which SetupHomingMove fills. A delay of 0 or less aims at the
  // live goal every step. The first step seeds the path with the goal. After that, aiming happens
  // only when m_nCount is a multiple of n: it aims at the queued point, then queues the current
  // goal and trims the queue to one entry. So with n = 3, the aim at count 6 uses the goal
  // recorded at count 3. On other steps the previous velocity in run is kept.
  const int n = run.m_nRadius;
  if (n <= 0) {
    aim(dGx, dGy);
  } else if (bFirst) {
    run.m_lstPath.clear();
    run.m_lstPath.emplace_back(dGx, dGy);
    aim(dGx, dGy);
  } else if (run.m_nCount % n == 0) {
    const std::pair<double, double> p = run.m_lstPath.empty() ? std::make_pair(dGx, dGy) : run.m_lstPath.front();
    aim(p.first, p.second);
    run.m_lstPath.emplace_back(dGx, dGy);
    if (run.m_lstPath.size() > 1) run.m_lstPath.pop_front();
  }
}

}  // namespace

// The first step works out the velocity and stores it in run. Later steps reuse run.m_dVx and
// run.m_dVy, reversing them when the character has turned.
int CmdLinearMove(cChara& chara, cFlowRunCmd& run) {
  const cEdMove* pMove = MoveOf(run);
  if (pMove == nullptr) return 0;
  if (!run.m_bStarted) {
    run.m_bStarted = 1;
    CalcMoveAngle(chara, run);
    // Mode 1 aims at a goal coordinate. Any other mode turns run's direction, resolved against the
    // flow's captured input direction, into a velocity: a plain one when the angle is 0, otherwise
    // one rotated by that angle.
    if (pMove->m_nMoveMode == 1) {
      CalcMoveOffset(chara, run);
      CalcMoveToCoord(chara, run, run.m_dSpeed);
    } else {
      const int nCode = ResolveMoveDir(chara, run.m_nDir, 0, CurFlowInputDir());
      if (run.m_nAngle == 0) DirToVelocity(chara, run, run.m_dSpeed, nCode);
      else DirToAngle(chara, run, run.m_dSpeed, nCode, run.m_nAngle);
    }
    // A character that is not flying never keeps vertical velocity, on the first step or on any
    // later one.
    if (!chara.m_bFlying) run.m_dVy = 0;
  } else {
    if (!chara.m_bFlying) run.m_dVy = 0;
    // Both components reverse when turn-reverse is set, the character's direction is fixed, and
    // its facing differs from the one stored last step. Outside mode 0 this needs the system
    // setting as well. Since m_nLastFace is refreshed every call, each change of facing reverses
    // the velocity once.
    if (pMove->m_bTurnReverse && chara.m_Def.m_bFixedDir &&
        (pMove->m_nMoveMode == 0 || g_SystemData.m_bTurnWithCharaAnyMode) && chara.m_nDir != run.m_nLastFace) {
      run.m_dVx = -run.m_dVx;
      run.m_dVy = -run.m_dVy;
    }
  }
  // The locks are applied after any reversal and zero the locked axis every step, unless the
  // system setting makes linear moves ignore them.
  if (!g_SystemData.m_bLinearIgnoresLocks) {
    if (pMove->m_bLockX) run.m_dVx = 0;
    if (pMove->m_bLockY) run.m_dVy = 0;
  }
  Unpin(chara);
  ApplyMoveVelocity(chara, run, run.m_dVx, run.m_dVy, run.m_nFace, 0);
  // Stores the facing so the next step can tell whether the character turned.
  run.m_nLastFace = chara.m_nDir;
  return 0;
}

int CmdGroundTurnMove(cChara& chara, cFlowRunCmd& run) {
  // Flying characters are left alone by this command.
  if (MoveOf(run) == nullptr || chara.m_bFlying) return 0;
  double dVx = 0;
  int nFace = 0;
  // While any impact velocity remains, the walker keeps its facing direction and skips the turn
  // checks. This includes consuming m_bLeftPlatform, so that check waits until the impact has
  // ended.
  if (chara.m_dImpactVX != 0 || chara.m_dImpactVY != 0) dVx = chara.GetDirSign() * run.m_dSpeed;
  else GroundTurnInit(chara, run, dVx, nFace);
  run.m_dVx = dVx;
  run.m_dVy = 0;
  run.m_nFace = nFace;
  Unpin(chara);
  ApplyMoveVelocity(chara, run, dVx, 0, nFace, 1);
  return 0;
}

int CmdCircleMove(cChara& chara, cFlowRunCmd& run) {
  const cEdMove* pMove = MoveOf(run);
  // A radius of 0 makes the command do nothing.
  if (pMove == nullptr || run.m_nRadius == 0) return 0;
  if (!run.m_bStarted) {
    run.m_bStarted = 1;
    // Both wave phases start at the same angle, m_nAngleFrom.
    run.m_dPhaseX = run.m_dPhaseY = run.m_nAngleFrom;
  }
  // Direction 1 clears the flag, 2 sets it when m_nDir is 0, 3 sets it when m_nDir is nonzero, and
  // every other value leaves it set. The flag only chooses 270 or 90 as the last WaveSpeed
  // argument of the vertical wave.
  bool bClockwise = true;
  switch (run.m_nDir) {
    case 1: bClockwise = false; break;
    case 2: bClockwise = chara.m_nDir == 0; break;
    case 3: bClockwise = chara.m_nDir != 0; break;
    default: break;
  }
  const double k = g_EdStage.m_dHitFactor * run.m_dSpeed;
  double vx = 0, vy = 0;
  // The horizontal wave runs unless X is locked. The vertical wave runs only for a flying
  // character without a Y lock. Each wave result is negated and scaled by the run speed.
  if (!pMove->m_bLockX) vx = -cStageScene::WaveSpeed(run.m_nRadius, 1, run.m_dPhaseX, k, 0) * run.m_dSpeed;
  if (chara.m_bFlying && !pMove->m_bLockY)
    vy = -cStageScene::WaveSpeed(run.m_nRadius, 1, run.m_dPhaseY, k, bClockwise ? 270 : 90) * run.m_dSpeed;
  run.m_dVx = vx;
  run.m_dVy = vy;
  Unpin(chara);
  ApplyMoveVelocity(chara, run, vx, vy, 0, 0);
  return 0;
}

int CmdChargeMove(cChara& chara, cFlowRunCmd& run) {
  const cEdMove* pMove = MoveOf(run);
  if (pMove == nullptr) return 0;
  // The velocity is aimed once, on the first step. Later steps keep it, and only a walker's
  // vertical part is forced to 0.
  if (!run.m_bStarted) {
    run.m_bStarted = 1;
    CalcMoveAngle(chara, run);
    CalcMoveOffset(chara, run);
    cChara* pTarget = TargetOf(chara, *pMove);
    // Without a target the charge stops with zero velocity and returns before moving. A dead
    // target also returns, but the velocity is left as it was, and because m_bStarted is already
    // set, later steps move with whatever run holds.
    if (pTarget == nullptr) {
      run.m_dVx = run.m_dVy = 0;
      return 0;
    }
    if (pTarget->m_bDead) return 0;
    // A flyer aims at a goal point taken from the target. A walker with X locked gets no
    // horizontal speed. Any other walker aims horizontally at the target's centre plus the X
    // offset.
    if (chara.m_bFlying) {
      double gx = 0, gy = 0;
      GetMoveGoal(*pTarget, run, gx, gy);
      MoveTowardGoal(chara, run, pTarget, gx, gy);
    } else if (pMove->m_bLockX) {
      run.m_dVx = 0;
    } else {
      chara.CalcTowardX(run.m_dVx, run.m_dVy, run.m_nFace, pTarget, chara.CentreX(),
                        pTarget->CentreX() + run.m_nOffsetX, run.m_dSpeed, chara.m_bAutoScroll, 0);
    }
    // A nonzero angle rotates the aimed direction and resets the magnitude to the run speed. In
    // the default formula, vx = s and vy = 0 give atan2 = 0, and with m_nAngle 30 that makes a =
    // 210, so vx = 0.866s and a flyer's vy = 0.5s. The older formula swaps the atan2 arguments and
    // uses +90 with positive cosine, so it gives a different result.
    if (run.m_nAngle != 0) {
      double a = 0;
      if (!g_SystemData.m_bOldChargeAngle) {
        a = std::trunc(PlayAtan2(run.m_dVy, run.m_dVx) * RAD_TO_DEG + 180) + run.m_nAngle;
        run.m_dVx = -PlayCos(a * DEG_TO_RAD) * run.m_dSpeed;
      } else {
        a = std::trunc(PlayAtan2(run.m_dVx, run.m_dVy) * RAD_TO_DEG + 90) + run.m_nAngle;
        run.m_dVx = PlayCos(a * DEG_TO_RAD) * run.m_dSpeed;
      }
      run.m_dVy = chara.m_bFlying ? -PlaySin(a * DEG_TO_RAD) * run.m_dSpeed : 0;
    }
  } else if (!chara.m_bFlying) {
    run.m_dVy = 0;
  }
  Unpin(chara);
  ApplyMoveVelocity(chara, run, run.m_dVx, run.m_dVy, run.m_nFace, 0);
  return 0;
}

int CmdHomingMove(cChara& chara, cFlowRunCmd& run) {
  const cEdMove* pMove = MoveOf(run);
  if (pMove == nullptr) return 0;
  const cChara* pTarget = TargetOf(chara, *pMove);
  // With no live target, or a walker whose X is locked, the step does nothing: it does not move,
  // unpin or count.
  if (pTarget == nullptr || pTarget->m_bDead) return 0;
  if (!chara.m_bFlying && pMove->m_bLockX) return 0;
  const bool bFirst = !run.m_bStarted;
  if (bFirst) {
    run.m_bStarted = 1;
    // The goal offset is worked out once, on the first step.
    CalcMoveOffset(chara, run);
  }
  if (chara.m_bFlying) {
    double gx = 0, gy = 0;
    GetMoveGoal(*pTarget, run, gx, gy);
    HomingAim(chara, run, *pTarget, bFirst, gx, gy, false);
  } else {
    // A walker homes only on X, toward the target's centre plus the offset, and its vertical speed
    // is forced to 0.
    HomingAim(chara, run, *pTarget, bFirst, pTarget->CentreX() + run.m_nOffsetX, 0, true);
    run.m_dVy = 0;
  }
  Unpin(chara);
  ApplyMoveVelocity(chara, run, run.m_dVx, run.m_dVy, run.m_nFace, 0);
  // The count sets HomingAim's re-aim period, and it advances only on steps that reach this point.
  ++run.m_nCount;
  return 0;
}

int CmdOffscreenAvoidMove(cChara& chara, cFlowRunCmd& run) {
  if (MoveOf(run) == nullptr || g_lpStageScene == nullptr) return 0;
  const int nCode = ResolveMoveDir(chara, run.m_nDir, 0, CurFlowInputDir());
  // Direction codes 2, 8 and 9 give X side -1, and codes 3, 10 and 11 give +1. Codes 6, 8 and 10
  // give Y side -1, and codes 7, 9 and 11 give +1. Every other code gives 0 on that axis.
  const int nSideX = (nCode == 2 || nCode == 8 || nCode == 9) ? -1 : ((nCode == 3 || nCode == 10 || nCode == 11) ? 1 : 0);
  const int nSideY = (nCode == 6 || nCode == 8 || nCode == 10) ? -1 : ((nCode == 7 || nCode == 9 || nCode == 11) ? 1 : 0);
  const cScroll& sx = g_lpStageScene->m_ScrollX;
  const cScroll& sy = g_lpStageScene->m_ScrollY;
  const OBJAREA& r = chara.m_Area;
  const double s = run.m_dSpeed;
  double vx = 0, vy = 0;
  // Without X auto scroll, the character moves at the run speed only while its area is past a
  // threshold on the chosen side: left edge beyond 608, right edge before 32, top beyond 448 or
  // bottom before 32.
  if (!sx.IsAutoScrolling()) {
    if (nSideX < 0 && r.nLeft > 608) vx = -s;
    if (nSideX > 0 && r.nRight < 32) vx = s;
    if (nSideY < 0 && r.nTop > 448) vy = -s;
    if (nSideY > 0 && r.nBottom < 32) vy = s;
  } else {
    const double a = sx.m_dAutoSpeed, b = sy.IsAutoScrolling() ? sy.m_dAutoSpeed : 0;
    // Positions and sizes within the stage, its margins left out.
    const double px = sx.m_dPos - sx.m_nStageMin, py = sy.m_dPos - sy.m_nStageMin;
    const double dWide = sx.m_nStageMax - sx.m_nStageMin, dHigh = sy.m_nStageMax - sy.m_nStageMin;
    // During auto scroll, the scroll speed is added to ±s, the threshold widens by |a + 1|, and
    // the move happens only while the scroll position stays inside the stage span. For example, a
    // = 2, s = 1, px = 100 and dWide = 2000 move the character once nLeft > 605, and then vx = 1.
    if (nSideX < 0 && 608 - std::fabs(a + 1) < r.nLeft && px > 0 && a + px <= dWide - 640) vx = a - s;
    if (nSideX > 0 && r.nRight < std::fabs(a + 1) + 32 && a + px > 0 && px < dWide - 640) vx = a + s;
    if (nSideY < 0 && 448 - std::fabs(b + 1) < r.nTop && py > 0 && b + py <= dHigh - 480) vy = b - s;
    if (nSideY > 0 && r.nBottom < std::fabs(b + 1) + 32 && b + py > 0 && py < dHigh - 480) vy = b + s;
  }
  // Walkers never move vertically, even when a vertical side was requested.
  if (!chara.m_bFlying) vy = 0;
  run.m_dVx = vx;
  run.m_dVy = vy;
  Unpin(chara);
  ApplyMoveVelocity(chara, run, vx, vy, 0, 0);
  ++run.m_nCount;
  return 0;
}
