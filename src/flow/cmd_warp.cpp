// "ワープ": moves the character at once, by a direction and distance from itself or from a target,
// or to coordinates; a warp that would leave the stage area or end inside a block does nothing.
#include "base/guarded.h"
#include "data/edmove.h"
#include "data/system_data.h"
#include "flow/cmd_action.h"
#include "flow/cmd_move.h"
#include "flow/diagonal.h"
#include "flow/flow_run.h"
#include "flow/key_match.h"
#include "platform/input/input.h"
#include "stage/chara.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

namespace {

enum : int { WARP_BY_DIR = 0, WARP_FROM_TARGET_4 = 4, WARP_TO_COORD = 5 };
enum : int { COORD_RELATIVE = 0, COORD_MAP = 1, COORD_SCREEN = 2 };
enum : int {
  DIR_LEFT = 2, DIR_RIGHT = 3, DIR_UP = 6, DIR_DOWN = 7,
  DIR_UP_LEFT = 8, DIR_DOWN_LEFT = 9, DIR_UP_RIGHT = 10, DIR_DOWN_RIGHT = 11, DIR_INPUT = 12,
};

// The drawn cell on screen as the character's own kind computes it.
void RefreshScreenRect(cChara& chara) {
  if (auto* pHero = dynamic_cast<cPlayer*>(&chara)) pHero->UpdateScreenRect();
  else chara.UpdateScreenRect();
}

void ShiftX(cChara& chara, double dX) {
  chara.m_dX += dX;
  chara.ClampX();
}

void ShiftY(cChara& chara, double dY) {
  chara.m_dY += dY;
  chara.ClampY();
}

// The movement's direction with player 1's input read now (as a trigger captures it for a flow).
// The warp counts as flying unless the old rule is kept (then bFlying, the real state, decides
// whether diagonal input collapses).
int WarpDir(const cChara& chara, int nCode, bool bFlying) {
  if (nCode != DIR_INPUT) return ResolveMoveDir(chara, nCode, 1, 0);
  const int nNumber = g_Input.empty() ? 0 : GetInputDir(g_Input.front());
  int n = GetInputMoveDir(nNumber, 0, chara.m_nDir != 0);
  if (g_SystemData.m_bWarpOld && !bFlying) {
    if (n == DIR_UP_LEFT || n == DIR_DOWN_LEFT) n = DIR_LEFT;
    else if (n == DIR_UP_RIGHT || n == DIR_DOWN_RIGHT) n = DIR_RIGHT;
  }
  return n;
}

// d pixels in the direction; the diagonals move d x sqrt(1/2) on both axes.
void MoveByDir(cChara& chara, int nCode, double d) {
  const double k = d * g_dRcpSqrt2;
  double dx = 0, dy = 0;
  switch (nCode) {
    case DIR_LEFT: dx = -d; break;
    case DIR_RIGHT: dx = d; break;
    case DIR_UP: dy = -d; break;
    case DIR_DOWN: dy = d; break;
    case DIR_UP_LEFT: dx = -k; dy = -k; break;
    case DIR_DOWN_LEFT: dx = -k; dy = k; break;
    case DIR_UP_RIGHT: dx = k; dy = -k; break;
    case DIR_DOWN_RIGHT: dx = k; dy = k; break;
    default: return;
  }
  if (dx != 0) ShiftX(chara, dx);
  if (dy != 0) ShiftY(chara, dy);
}

// Mode 5: blocks and pixels, mirrored for a character facing right as the record asks; relative,
// on the map, or on the screen (where the character is then pinned).
void MoveToCoord(cStageScene& scene, cChara& chara, const cEdMove& move) {
  int nBlX = move.m_nGoalX, nBlY = move.m_nGoalY;
  int nDotX = move.m_nGoalDotX, nDotY = move.m_nGoalDotY;
  if (chara.m_nDir == 1) {
    if (move.m_bMirrorX) nBlX = -nBlX, nDotX = -nDotX;
    if (move.m_bMirrorY) nBlY = -nBlY, nDotY = -nDotY;
  }
  const double x = nBlX * 32.0 + nDotX;
  const double y = nBlY * 32.0 + nDotY;
  switch (move.m_nCoord) {
    case COORD_RELATIVE:
      ShiftX(chara, x);
      ShiftY(chara, y);
      break;
    case COORD_MAP:
      chara.SetTileX(nBlX);
      ShiftX(chara, nDotX);
      chara.SetTileY(nBlY);
      ShiftY(chara, nDotY);
      break;
    case COORD_SCREEN:
      chara.m_dX = chara.m_Area.nHitOffsetX + scene.m_ScrollX.m_dPos + x;
      chara.ClampX();
      chara.m_dY = chara.m_Area.nHitOffsetY + scene.m_ScrollY.m_dPos + y;
      chara.ClampY();
      break;
    default:
      break;
  }
}

}  // namespace

int ExecWarp(cChara& chara, cEdCmd& cmd) {
  cStageScene* pScene = g_lpStageScene;
  const cEdMove* pMove = cmd.m_holdMove.Get();
  if (pScene == nullptr || pMove == nullptr) return 0;
  const int nMode = pMove->m_nMoveMode;
  if (nMode < WARP_BY_DIR || nMode > WARP_TO_COORD) return 0;
  chara.m_bPinScreenX = chara.m_bPinScreenY = 0;
  const double dOldX = chara.m_dX, dOldY = chara.m_dY;
  const double d = (pMove->m_nDist + pMove->m_nDistStep * chara.m_sClone) * 16.0;
  if (nMode == WARP_BY_DIR) {
    MoveByDir(chara, WarpDir(chara, pMove->m_nDir, chara.m_bFlying != 0), d);
  } else if (nMode <= WARP_FROM_TARGET_4) {
    cChara* pTarget = VecAt(chara.m_vecTarget, nMode - 1);
    if (pTarget == nullptr) return 0;
    RefreshScreenRect(chara);
    RefreshScreenRect(*pTarget);
    chara.SetCentreX(pTarget->CentreX());
    chara.SetCentreY(pTarget->CentreY());
    MoveByDir(chara, WarpDir(chara, pMove->m_nDir, pTarget->m_bFlying != 0), d);
  } else {
    MoveToCoord(*pScene, chara, *pMove);
  }
  RefreshScreenRect(chara);
  if (!chara.IsInStage(0) || pScene->IsInBlock(chara)) {
    chara.m_dX = dOldX;
    chara.ClampX();
    chara.m_dY = dOldY;
    chara.ClampY();
    RefreshScreenRect(chara);
    return 0;
  }
  if (!chara.m_bFlying) chara.m_dVY = 0;
  if (nMode == WARP_TO_COORD && pMove->m_nCoord == COORD_SCREEN) {
    chara.m_bPinScreenX = chara.m_bPinScreenY = 1;
    chara.m_nPinScreenX = chara.m_Area.nLeft;
    chara.m_nPinScreenY = chara.m_Area.nTop;
  }
  return 1;
}

int CmdWarp(cChara& chara, cFlowRunCmd& run) { return run.m_pCmd != nullptr ? ExecWarp(chara, *run.m_pCmd) : 0; }
