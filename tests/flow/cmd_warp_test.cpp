// "ワープ": by direction and distance from the character or from a target, or to coordinates;
// a warp out of the stage area or into a block does nothing.
#include <gtest/gtest.h>

#include "data/edmove.h"
#include "flow/cmd_action.h"
#include "flow/diagonal.h"
#include "flow/flow_run.h"
#include "platform/input/input.h"
#include "stage/block_stage.h"

namespace {

using qmtest::BlockStage;
using qmtest::PlaceChara;

struct WARPCASE {
  const char* szWhat;
  int nMode, nDir, nDist, nDistStep, nCoord;
  int nBlX, nDotX, nBlY, nDotY;
  int nFacing;        // 0 left, 1 right
  WORD wInput;        // player 1's direction word
  int bWarpOld;       // the old rule: diagonal input collapses for a walker
  double dX, dY;      // the position afterwards
  int bMoved;
};

TEST(CmdWarp, ModesDirectionsCoordinatesAndRefusals) {
  const double k = 64 * g_dRcpSqrt2;
  // A 32 x 32 walker of clone value 2 at (640, 640), a block under it at cell (20, 21), target 1
  // at (800, 500), target 2 empty, the view scrolled to (320, 320).
  const WARPCASE aCase[] = {
      {"right", 0, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 672, 640, 1},
      {"up-left, both axes", 0, 8, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 640 - k, 640 - k, 1},
      {"front while facing right", 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 656, 640, 1},
      {"input without a direction: the facing", 0, 12, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 624, 640, 1},
      {"input up-left: a walker warps as a flyer", 0, 12, 4, 0, 0, 0, 0, 0, 0, 0, 5, 0, 640 - k, 640 - k, 1},
      {"input up-left under the old rule", 0, 12, 4, 0, 0, 0, 0, 0, 0, 0, 5, 1, 576, 640, 1},
      {"distance grows with the clone value", 0, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 592, 640, 1},
      {"into a block", 0, 7, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 640, 640, 0},
      {"out of the stage area", 0, 2, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 640, 640, 0},
      {"from target 1, then up", 1, 6, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 800, 484, 1},
      {"from an empty slot", 2, 6, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 640, 640, 0},
      {"relative, mirrored facing right", 5, 0, 0, 0, 0, 1, 4, -1, 0, 1, 0, 0, 604, 608, 1},
      {"relative, facing left", 5, 0, 0, 0, 0, 1, 4, -1, 0, 0, 0, 0, 676, 608, 1},
      {"map cell and pixels", 5, 0, 0, 0, 1, 25, 3, 12, 5, 0, 0, 0, 1123.5, 709, 1},
      {"screen", 5, 0, 0, 0, 2, 2, 1, 3, 0, 0, 0, 0, 385, 416, 1},
  };
  const std::vector<cInput> vecSavedInput = g_Input;
  for (const WARPCASE& c : aCase) {
    SCOPED_TRACE(c.szWhat);
    BlockStage st(40, 30);
    st.m_Scene.m_ScrollX.m_dPos = st.m_Scene.m_ScrollY.m_dPos = 320;
    st.Put(20, 21, 1);
    cNpc npc, target;
    PlaceChara(npc, 640, 640);
    PlaceChara(target, 800, 500, 1, 1, 1);
    npc.m_sClone = 2;
    npc.m_nDir = c.nFacing;
    npc.m_dVY = 3;
    npc.SetTarget(0, &target);
    g_SystemData.m_bWarpOld = c.bWarpOld;
    g_Input.assign(1, cInput());
    g_Input[0].ClearKeyLogs();
    g_Input[0].m_wDir = c.wInput;
    g_Input[0].UpdateKeyLogs();
    cEdCmd cmd;
    cmd.m_nKind = 20;
    cEdMove& move = CreateEdMove(cmd.m_holdMove);
    move.m_nMoveMode = static_cast<int8_t>(c.nMode);
    move.m_nDir = static_cast<int8_t>(c.nDir);
    move.m_nDist = static_cast<int16_t>(c.nDist);
    move.m_nDistStep = static_cast<int16_t>(c.nDistStep);
    move.m_nCoord = static_cast<int8_t>(c.nCoord);
    move.m_nGoalX = static_cast<int16_t>(c.nBlX);
    move.m_nGoalDotX = static_cast<int16_t>(c.nDotX);
    move.m_nGoalY = static_cast<int16_t>(c.nBlY);
    move.m_nGoalDotY = static_cast<int16_t>(c.nDotY);
    move.m_bMirrorX = 1;
    EXPECT_EQ(ExecWarp(npc, cmd), c.bMoved);
    EXPECT_DOUBLE_EQ(npc.m_dX, c.dX);
    EXPECT_DOUBLE_EQ(npc.m_dY, c.dY);
    EXPECT_EQ(npc.m_dVY, c.bMoved ? 0 : 3);
    // Only a warp to screen coordinates pins the character where it landed on the screen.
    const bool bPinned = c.nMode == 5 && c.nCoord == 2;
    EXPECT_EQ(npc.m_bPinScreenX, bPinned);
    EXPECT_EQ(npc.m_bPinScreenY, bPinned);
    if (bPinned) {
      EXPECT_EQ(npc.m_nPinScreenX, 65);
      EXPECT_EQ(npc.m_nPinScreenY, 96);
    }
    npc.UnlinkAll();
  }
  g_Input = vecSavedInput;
}

TEST(CmdWarp, ACommandWithoutItsMovementRecordDoesNothing) {
  BlockStage st(40, 30);
  cNpc npc;
  PlaceChara(npc, 640, 640);
  npc.m_bPinScreenX = 1;
  cEdCmd cmd;
  cmd.m_nKind = 20;
  cFlowRunCmd run;
  run.m_pCmd = &cmd;
  EXPECT_EQ(CmdWarp(npc, run), 0);
  EXPECT_EQ(npc.m_dX, 640);
  EXPECT_EQ(npc.m_bPinScreenX, 1);
}

}  // namespace
