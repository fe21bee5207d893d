// Direction codes of movement commands: the input's direction, the facing-relative codes, and the
// velocity of a code or of a code turned by an angle.
#include <cmath>

#include "base/play_math.h"
#include "base/record.h"
#include "base/scene.h"
#include "data/cmd.h"
#include "flow/cmd_move.h"
#include "flow/diagonal.h"
#include "flow/flow_run.h"
#include "flow/key_match.h"
#include "platform/input/input.h"
#include "stage/chara.h"

namespace {

constexpr int REPLAY_MODE = 4;

// Front and back follow the horizontal facing. The _Y pair follows it vertically: a right-facing
// front is down. Code 12 reads the input.
enum : int {
  DIR_FRONT = 0, DIR_BACK = 1, DIR_LEFT = 2, DIR_RIGHT = 3, DIR_FRONT_Y = 4, DIR_BACK_Y = 5,
  DIR_UP = 6, DIR_DOWN = 7, DIR_UP_LEFT = 8, DIR_DOWN_LEFT = 9, DIR_UP_RIGHT = 10, DIR_DOWN_RIGHT = 11,
  DIR_INPUT = 12,
};

bool IsFixedDir(const cChara& chara) { return chara.m_Def.m_bFixedDir != 0; }

// The facing asked by a code: 1 left, 2 right, 0 neither (or the direction is fixed).
int FaceOfCode(const cChara& chara, int nCode) {
  if (IsFixedDir(chara)) return 0;
  switch (nCode) {
    case DIR_LEFT: case DIR_UP_LEFT: case DIR_DOWN_LEFT: return 1;
    case DIR_RIGHT: case DIR_UP_RIGHT: case DIR_DOWN_RIGHT: return 2;
    default: return 0;
  }
}

}  // namespace

int GetInputMoveDir(int nNumber, int bSwitch, int bFacingRight) {
  // Input numbers 1..8 map to left, right, up, down and the four diagonals, e.g. 5 gives code 8
  // (up-left). Out-of-range numbers count as 0, the facing.
  static constexpr int kMap[10] = {0, 2, 3, 6, 7, 8, 9, 10, 11, 0};
  // In a replay, files read with version up to 777 force the switch on and 778 to 779 force it
  // off; later ones keep the argument.
  if (g_SceneManager.m_nPlayMode == REPLAY_MODE) {
    if (g_nReadVersion <= 777) bSwitch = 1;
    else if (g_nReadVersion <= 779) bSwitch = 0;
  }
  const int nFace = bFacingRight ? DIR_RIGHT : DIR_LEFT;
  if (nNumber < 0 || nNumber > 9) nNumber = 0;
  if (nNumber == 0 || (nNumber == 9 && !bSwitch)) return nFace;
  return kMap[nNumber];
}

int ResolveMoveDir(const cChara& chara, int nCode, int bUseInputNow, int nFlowInputDir) {
  // A nonzero m_nDir faces right.
  const bool bRight = chara.m_nDir != 0;
  switch (nCode) {
    case DIR_FRONT: return bRight ? DIR_RIGHT : DIR_LEFT;
    case DIR_BACK: return bRight ? DIR_LEFT : DIR_RIGHT;
    case DIR_FRONT_Y: return bRight ? DIR_DOWN : DIR_UP;
    case DIR_BACK_Y: return bRight ? DIR_UP : DIR_DOWN;
    case DIR_INPUT: {
      int nNumber = nFlowInputDir;
      // The direction slot held now (0 none, 1 left .. 8 down-right, 9 another mix), numbered as a
      // trigger captures it for its flow.
      if (bUseInputNow) nNumber = g_Input.empty() ? 0 : GetInputDir(g_Input.front());
      // Live input uses the rule where 9 gives the facing. Captured input makes 9 give code 0,
      // which DirToVelocity and DirToAngle turn into no movement.
      int n = GetInputMoveDir(nNumber, bUseInputNow ? 0 : 1, bRight);
      // A character on the ground folds diagonals into plain left or right.
      if (!chara.m_bFlying) {
        if (n == DIR_UP_LEFT || n == DIR_DOWN_LEFT) n = DIR_LEFT;
        else if (n == DIR_UP_RIGHT || n == DIR_DOWN_RIGHT) n = DIR_RIGHT;
      }
      return n;
    }
    default: return nCode;
  }
}

void CalcMoveAngle(const cChara& chara, cFlowRunCmd& run) {
  const cEdMove* pMove = MoveOf(run);
  if (pMove == nullptr) return;
  // The angle plus its per-clone step, mirrored for direction 1 (30 becomes 330). It is brought
  // below 360 by subtraction only, so a negative angle stays negative.
  int n = pMove->m_nAngle + pMove->m_nAngleStep * chara.m_sClone;
  if (chara.m_Def.m_nDirection == 1 && pMove->m_bMirrorAngle) n = 360 - n;
  while (n >= 360) n -= 360;
  run.m_nAngle = n;
}

void CalcMoveOffset(const cChara& chara, cFlowRunCmd& run) {
  const cEdMove* pMove = MoveOf(run);
  if (pMove == nullptr) return;
  // Goal offset in pixels: the dot part plus the block count times 32, negated per mirrored axis
  // for direction 1.
  run.m_nOffsetX = pMove->m_nGoalDotX + pMove->m_nGoalX * 32;
  run.m_nOffsetY = pMove->m_nGoalDotY + pMove->m_nGoalY * 32;
  if (chara.m_Def.m_nDirection == 1) {
    if (pMove->m_bMirrorX) run.m_nOffsetX = -run.m_nOffsetX;
    if (pMove->m_bMirrorY) run.m_nOffsetY = -run.m_nOffsetY;
  }
}

void DirToVelocity(const cChara& chara, cFlowRunCmd& run, double dSpeed, int nCode) {
  double vx = 0, vy = 0;
  // Diagonal codes give each axis the speed scaled by g_dRcpSqrt2; codes without a case give zero
  // velocity.
  const double d = dSpeed * g_dRcpSqrt2;
  switch (nCode) {
    case DIR_LEFT: vx = -dSpeed; break;
    case DIR_RIGHT: vx = dSpeed; break;
    case DIR_UP: vy = -dSpeed; break;
    case DIR_DOWN: vy = dSpeed; break;
    case DIR_UP_LEFT: vx = -d; vy = -d; break;
    case DIR_DOWN_LEFT: vx = -d; vy = d; break;
    case DIR_UP_RIGHT: vx = d; vy = -d; break;
    case DIR_DOWN_RIGHT: vx = d; vy = d; break;
    default: break;
  }
  run.m_dVx = vx;
  // A character on the ground gets no vertical velocity.
  run.m_dVy = chara.m_bFlying ? vy : 0;
  run.m_nFace = FaceOfCode(chara, nCode);
}

void DirToAngle(const cChara& chara, cFlowRunCmd& run, double dSpeed, int nCode, int nAngle) {
  int nBase = 0;
  // Base angle per code, with left as 0 and up as 90, turned by nAngle before the velocity is
  // taken from it.
  switch (nCode) {
    case DIR_LEFT: break;
    case DIR_RIGHT: nBase = 180; break;
    case DIR_UP: nBase = 90; break;
    case DIR_DOWN: nBase = 270; break;
    case DIR_UP_LEFT: nBase = 45; break;
    case DIR_DOWN_LEFT: nBase = 315; break;
    case DIR_UP_RIGHT: nBase = 135; break;
    case DIR_DOWN_RIGHT: nBase = 225; break;
    default:  // no direction (an input that matches none): no movement
      run.m_dVx = run.m_dVy = 0;
      run.m_nFace = 0;
      return;
  }
  const double a = (nBase + static_cast<double>(nAngle)) * DEG_TO_RAD;
  run.m_dVx = -PlayCos(a) * dSpeed;
  run.m_dVy = chara.m_bFlying ? -PlaySin(a) * dSpeed : 0;
  run.m_nFace = FaceOfCode(chara, nCode);
}

cEdMove* MoveOf(const cFlowRunCmd& run) { return run.m_pCmd != nullptr ? run.m_pCmd->m_holdMove.Get() : nullptr; }
