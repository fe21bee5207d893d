// Non-player characters on small stages: the turn-back walker over gaps and off block characters,
// the activity range, the update and the carried item's icon.
#include <gtest/gtest.h>

#include <utility>

#include "block_stage.h"
#include "data/cmd.h"
#include "data/system_data.h"
#include "flow/cmd_move.h"
#include "flow/flow_run.h"

namespace {

using qmtest::BlockStage;
using qmtest::PlaceChara;

// A 12 x 12 stage with a floor on row 8 of the stage, a gap at columns 5 and 6.
class WalkerStage : public BlockStage {
 public:
  WalkerStage() {
    for (int c = 0; c < 12; ++c)
      if (c != 5 && c != 6) Put(c + 10, 18, 1);
    m_Cmd.m_nKind = 3;
    m_Cmd.m_holdMove.Create().SetDefault();
    m_Run.m_pCmd = &m_Cmd;
    g_lstNpc.emplace_back();
    m_pWalker = &g_lstNpc.back();
    m_pWalker->m_nId = 1;
  }
  // The walker standing on the floor with its body's left edge at stage pixel x, facing nDir.
  cNpc& Walker(double x, int nDir, int nSpeed) {
    PlaceChara(*m_pWalker, 10 * 32 + x, 18 * 32 - 32, 1, 1, 0);  // its bottom just above the floor
    m_pWalker->m_nDir = nDir;
    m_Cmd.m_holdMove->m_nSpeed = static_cast<int16_t>(nSpeed);
    PrepareFlowCmd(*m_pWalker, m_Run);
    return *m_pWalker;
  }

  cEdCmd m_Cmd;
  cFlowRunCmd m_Run;
  cNpc* m_pWalker = nullptr;
};

TEST(GroundTurn, TurnsAtAGapAsTable) {
  struct Case {
    double x;
    int nDir, nSpeed, bIgnoreSign;
    int nDirAfter;
    double vx;
  } cases[] = {
      {64, 1, 10, 0, 1, 1},     // flat ground: walks on
      {64, 0, 10, 0, 0, -1},
      {140, 1, 10, 0, 0, 1},    // right foot over the gap (column 5 starts at 160): turns left
      {200, 0, 10, 0, 1, -1},   // left foot over the gap (column 6 ends at 223): turns right
      {140, 1, -10, 0, 1, -1},  // a negative speed turns the other way
      {140, 1, -10, 1, 0, -1},  // unless the sign is ignored
  };
  for (const Case& k : cases) {
    WalkerStage st;
    g_SystemData.m_bGroundTurnIgnoresSign = k.bIgnoreSign;
    cNpc& w = st.Walker(k.x, k.nDir, k.nSpeed);
    CmdGroundTurnMove(w, st.m_Run);
    EXPECT_EQ(w.m_nDir, k.nDirAfter) << k.x << " " << k.nSpeed;
    EXPECT_DOUBLE_EQ(w.m_dVX, k.vx) << k.x << " " << k.nSpeed;
  }
}

TEST(GroundTurn, LeavingABlockCharacterTurnsBackAndAddsItsTravel) {
  struct Case {
    int nDir;
    double p;
    double vx;
    int nDirAfter;
  } cases[] = {
      {1, -3, -1 - 6, 0},  // faced right, the platform went left: twice
      {1, 3, -1 + 3, 0},
      {0, 3, 1 + 6, 1},    // faced left, the platform went right: twice
      {0, -3, 1 - 3, 1},
  };
  for (const Case& k : cases) {
    WalkerStage st;
    g_lstNpc.emplace_back();
    cNpc& block = g_lstNpc.back();
    block.m_nId = 7;
    block.m_dX = 500;
    cNpc& w = st.Walker(64, k.nDir, 10);
    w.m_Def.m_bFixedDir = 1;  // the turn applies even to a fixed direction
    w.m_bLeftPlatform = 1;
    w.m_nPlatformId = 7;
    w.m_rcPrevStep.dLeft = 500 - k.p;
    CmdGroundTurnMove(w, st.m_Run);
    EXPECT_DOUBLE_EQ(w.m_dVX, k.vx) << k.nDir << " " << k.p;
    EXPECT_EQ(w.m_nDir, k.nDirAfter);
    EXPECT_EQ(w.m_bLeftPlatform, 0);
  }
  // The block character gone: only the turn.
  WalkerStage st;
  cNpc& w = st.Walker(64, 1, 10);
  w.m_bLeftPlatform = 1;
  w.m_nPlatformId = 99;
  CmdGroundTurnMove(w, st.m_Run);
  EXPECT_DOUBLE_EQ(w.m_dVX, -1);
  EXPECT_EQ(w.m_bLeftPlatform, 0);
}

TEST(GroundTurn, FlyersAndKnockedBackWalkers) {
  WalkerStage st;
  cNpc& w = st.Walker(140, 1, 10);
  w.m_bFlying = 1;
  CmdGroundTurnMove(w, st.m_Run);
  EXPECT_EQ(w.m_dVX, 0);
  w.m_bFlying = 0;
  w.m_dImpactVX = 2;
  CmdGroundTurnMove(w, st.m_Run);
  EXPECT_EQ(w.m_nDir, 1);  // no turn while knocked back
  EXPECT_DOUBLE_EQ(w.m_dVX, 1);
}

// ---- Activity

enum ePOS { IN_VIEW, RIGHT, BELOW, DIAGONAL };

void PlaceAt(cNpc& npc, ePOS pos, bool bFly) {
  const double x = pos == RIGHT || pos == DIAGONAL ? 1000 : 100;
  const double y = pos == BELOW || pos == DIAGONAL ? 800 : 100;
  PlaceChara(npc, x, y, 1, 1, bFly ? 1 : 0);
  npc.m_bAppeared = 1;  // present, as the appearance pass leaves it before the activity test
  npc.UpdateScreenRect();
}

cNpc& AddNpc(ePOS pos, int nArea, bool bFly = true) {
  g_lstNpc.emplace_back();
  cNpc& npc = g_lstNpc.back();
  npc.m_Def.m_nActArea = static_cast<int8_t>(nArea);
  npc.m_bRangeAnyX = nArea == 2 || nArea == 3;
  npc.m_bRangeAnyY = nArea == 1 || nArea == 3;
  PlaceAt(npc, pos, bFly);
  return npc;
}

TEST(NpcActivity, RangeOptionByBodyPosition) {
  const int aActive[4][4] = {
      // in view, right, below, diagonal
      {1, 0, 0, 0},  // 画面内
      {1, 0, 1, 0},  // X座標のみ画面内
      {1, 1, 0, 0},  // Y座標のみ画面内
      {1, 1, 1, 1},  // 全範囲
  };
  for (int nArea = 0; nArea < 4; ++nArea) {
    for (int p = 0; p < 4; ++p) {
      BlockStage st(40, 30);
      std::vector<uint8_t> vecFlag(60, 0);
      cNpc& npc = AddNpc(static_cast<ePOS>(p), nArea);
      UpdateNpcActivity(g_lstNpc, vecFlag);
      EXPECT_EQ(npc.m_nJumpRise, aActive[nArea][p]) << nArea << " " << p;
      EXPECT_EQ(npc.m_nExtra, aActive[nArea][p]);
    }
  }
}

TEST(NpcActivity, ConditionOneLatchesWhileZeroAndTwoDoNot) {
  for (int nMode = 0; nMode < 3; ++nMode) {
    BlockStage st(40, 30);
    std::vector<uint8_t> vecFlag(60, 0);
    cNpc& npc = AddNpc(IN_VIEW, 0);
    npc.m_Def.m_nActMode = static_cast<int8_t>(nMode);
    UpdateNpcActivity(g_lstNpc, vecFlag);
    EXPECT_EQ(npc.m_nJumpRise, 1);
    PlaceAt(npc, DIAGONAL, true);
    UpdateNpcActivity(g_lstNpc, vecFlag);
    EXPECT_EQ(npc.m_nJumpRise, nMode == 1 ? 1 : 0) << nMode;
  }
}

TEST(NpcActivity, AWalkerOutOfRangeRunsUntilItLands) {
  BlockStage st(40, 30);
  std::vector<uint8_t> vecFlag(60, 0);
  cNpc& walker = AddNpc(RIGHT, 0, false);
  cNpc& flyer = AddNpc(RIGHT, 0, true);
  walker.m_bAirborne = flyer.m_bAirborne = 0;
  walker.m_bJumping = flyer.m_bJumping = 1;  // jumped, then left the range
  UpdateNpcActivity(g_lstNpc, vecFlag);
  EXPECT_EQ(walker.m_nJumpRise, 1);
  EXPECT_EQ(flyer.m_nJumpRise, 0);
  walker.m_bJumping = 0;
  walker.m_bAirborne = 1;  // falling after having been active
  UpdateNpcActivity(g_lstNpc, vecFlag);
  EXPECT_EQ(walker.m_nJumpRise, 1);
  walker.m_bAirborne = 0;  // landed
  UpdateNpcActivity(g_lstNpc, vecFlag);
  EXPECT_EQ(walker.m_nJumpRise, 0);
  // Never active before: falling out of range does not count.
  cNpc& faller = AddNpc(RIGHT, 0, false);
  faller.m_bAirborne = 1;
  UpdateNpcActivity(g_lstNpc, vecFlag);
  EXPECT_EQ(faller.m_nJumpRise, 0);
}

TEST(NpcActivity, AnActivationGroupWakesItsMembersWhereverTheyAre) {
  struct Case {
    bool bSwitchB;
    int nGroupB;
    int nActiveB;
  } cases[] = {{true, 5, 1}, {false, 5, 0}, {true, 6, 0}};
  for (const Case& k : cases) {
    BlockStage st(40, 30);
    std::vector<uint8_t> vecFlag(60, 0);
    cNpc& b = AddNpc(DIAGONAL, 0);  // out of range, before the one in range
    cNpc& a = AddNpc(IN_VIEW, 0);
    a.m_Def.m_bGroup = 1;
    a.m_Def.m_nGroup = 5;
    b.m_Def.m_bGroup = k.bSwitchB;
    b.m_Def.m_nGroup = static_cast<int16_t>(k.nGroupB);
    UpdateNpcActivity(g_lstNpc, vecFlag);
    EXPECT_EQ(a.m_nJumpRise, 1);
    EXPECT_EQ(b.m_nJumpRise, k.nActiveB) << k.bSwitchB << " " << k.nGroupB;
    EXPECT_EQ(b.m_nExtra, 0);
    EXPECT_EQ(vecFlag[5], 1);
  }
  // A group number outside the flags is left alone.
  BlockStage st(40, 30);
  std::vector<uint8_t> vecFlag(60, 0);
  cNpc& a = AddNpc(IN_VIEW, 0);
  a.m_Def.m_bGroup = 1;
  a.m_Def.m_nGroup = 300;
  UpdateNpcActivity(g_lstNpc, vecFlag);
  EXPECT_EQ(a.m_nJumpRise, 1);
}

// ---- The move

// A step holds the body inside the map: a body past an edge comes back to it, one larger than the
// map lies at its left or top edge. The character's step holds it once where the general step
// holds it twice; both leave the same position, edges, boxes, cells and codes.
TEST(NpcMove, TheStepHoldsTheBodyInTheMapAsTheGeneralStep) {
  struct Case {
    double x, y, vx, vy;
    int w, h;
  } cases[] = {
      {100, 100, 3, -2, 32, 32},     // inside
      {2, 3, -5, -5, 32, 32},        // over the left and top edges
      {1000, 1100, 9, 9, 32, 32},    // over the right and bottom edges (1024 and 1600 wide)
      {0, 0, 2, 2, 2000, 1800},      // larger than the map: at its left and top edges
      {10, 10, -3, 4, 1024, 1600},   // exactly the map
  };
  struct STATE {
    int nCodeX, nCodeY;
    double dX, dY, dRight, dBottom;
    DRECT rcBody, rcShot;
    int nCells[4];
  };
  auto step = [](const Case& k, int bGeneral) {
    BlockStage st(12, 30);
    st.m_Scene.m_bGeneralSteps = bGeneral;
    g_lstNpc.emplace_back();
    cNpc& npc = g_lstNpc.back();
    PlaceChara(npc, 400, 400, 1, 1, 1, k.w, k.h);
    npc.m_BodyBox.nWidth = npc.m_ShotBox.nWidth = 20;
    npc.m_BodyBox.nHeight = npc.m_ShotBox.nHeight = 10;
    npc.m_dX = k.x;
    npc.m_dY = k.y;
    npc.m_dVX = k.vx;
    npc.m_dVY = k.vy;
    STATE s{};
    s.nCodeX = npc.MoveX();
    s.nCodeY = npc.MoveY();
    s = STATE{s.nCodeX,        s.nCodeY,       npc.m_dX,
              npc.m_dY,        npc.m_dRight,   npc.m_dBottom,
              npc.m_BodyBox.rc, npc.m_ShotBox.rc,
              {npc.m_nCellLeft, npc.m_nCellTop, npc.m_nCellRight, npc.m_nCellBottom}};
    return s;
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.x << "," << k.y << " " << k.w << "x" << k.h);
    const STATE g = step(k, 1), f = step(k, 0);
    EXPECT_EQ(f.nCodeX, g.nCodeX);
    EXPECT_EQ(f.nCodeY, g.nCodeY);
    EXPECT_EQ(f.dX, g.dX);
    EXPECT_EQ(f.dY, g.dY);
    EXPECT_EQ(f.dRight, g.dRight);
    EXPECT_EQ(f.dBottom, g.dBottom);
    for (auto [a, b] : {std::pair{f.rcBody, g.rcBody}, std::pair{f.rcShot, g.rcShot}}) {
      EXPECT_EQ(a.dLeft, b.dLeft);
      EXPECT_EQ(a.dTop, b.dTop);
      EXPECT_EQ(a.dRight, b.dRight);
      EXPECT_EQ(a.dBottom, b.dBottom);
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.nCells[i], g.nCells[i]) << i;
    if (k.w > 1024) {
      EXPECT_EQ(f.dX, 0);
    }
    if (k.h > 1600) {
      EXPECT_EQ(f.dY, 0);
    }
  }
}

// ---- The update

TEST(NpcUpdate, ClearsTheCurrentPointersOnEveryWayOut) {
  for (int nHp : {5, 0}) {
    BlockStage st(40, 30);
    cNpc& npc = AddNpc(IN_VIEW, 0);
    npc.m_nHp = nHp;
    cFlowRun run;
    cFlowRunCmd cmd;
    st.m_Scene.m_pCurFlowRun = &run;
    st.m_Scene.m_pCurFlowCmd = &cmd;
    st.m_Scene.m_bHpCheck = 1;
    EXPECT_EQ(npc.Update(0), nHp <= 0 ? 1 : 0);
    EXPECT_EQ(st.m_Scene.m_pCurChara, nullptr);
    EXPECT_EQ(st.m_Scene.m_pCurFlowRun, nullptr);
    EXPECT_EQ(st.m_Scene.m_pCurFlowCmd, nullptr);
    EXPECT_EQ(st.m_Scene.m_bHpCheck, 0);
  }
}

TEST(NpcUpdate, VelocityAndAnimationPatternWhenNothingMovedIt) {
  struct Case {
    bool bFly;
    double dInertia;
    int nPattern;
  } cases[] = {{false, 0, 0}, {true, 0, 2}, {false, 1, 7}, {true, 1, 7}};
  for (const Case& k : cases) {
    BlockStage st(40, 30);
    cNpc& npc = AddNpc(IN_VIEW, 0, k.bFly);
    npc.m_nHp = 1;
    npc.m_Anime.m_nPattern = 7;
    npc.m_dInertiaX = k.dInertia;
    npc.m_dVX = npc.m_dVY = 3;
    npc.m_nOverlapGrace = 2;
    npc.Update(0);
    EXPECT_EQ(npc.m_Anime.m_nPattern, k.nPattern) << k.bFly << " " << k.dInertia;
    EXPECT_EQ(npc.m_dVX, 0);
    EXPECT_EQ(npc.m_dVY, k.bFly ? 0 : 3);  // a walker keeps its fall
    EXPECT_EQ(npc.m_nOverlapGrace, 1);
    EXPECT_EQ(npc.m_bCoastX + npc.m_bCoastY, 2);
  }
  // Riding the auto-scroll it moves with the view.
  BlockStage st(40, 30);
  st.m_Scene.m_ScrollX.m_dAutoSpeed = 0.5;
  cNpc& npc = AddNpc(IN_VIEW, 0);
  npc.m_bAutoScroll = 1;
  npc.Update(0);
  EXPECT_EQ(npc.m_dVX, 0.5);
}

TEST(NpcItemIcon, ShowsOnFrames64To95OfEvery96) {
  struct Case {
    bool bCarried, bInView, bTransparent, bHidden;
    int nShown;
  } cases[] = {{true, true, false, false, 64}, {false, true, false, false, 0}, {true, false, false, false, 0},
               {true, true, true, false, 0}, {true, true, false, true, 0}};
  for (const Case& k : cases) {
    cNpc npc;
    npc.m_Item.m_bCarried = k.bCarried;
    npc.m_bInView = k.bInView;
    npc.m_Def.m_bTransparent = k.bTransparent;
    npc.m_Item.m_Def.m_bHidden = k.bHidden;
    int nShown = 0;
    for (int nFrame = 1; nFrame <= 192; ++nFrame) {
      const int bShown = npc.DrawItemIcon(nullptr);
      nShown += bShown;
      const int nInCycle = (nFrame - 1) % 96 + 1;
      if (k.nShown) EXPECT_EQ(bShown, nInCycle >= 64 && nInCycle <= 95 ? 1 : 0) << nFrame;
    }
    EXPECT_EQ(nShown, k.nShown);
  }
}

}  // namespace
