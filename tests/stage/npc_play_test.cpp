// Non-player characters in play on the stage harness: only active ones run, and a direction
// change plays its sound only for a character whose direction is fixed.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/cmd.h"
#include "data/cond.h"
#include "data/system_data.h"
#include "flow/cmd_move.h"
#include "flow/flow_run.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/npc.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

using namespace qmstage;

namespace {

// A 60 x 15 stage with its floor at row 13 and the hero at (2, 12); the view shows columns 0..19.
StageBuilder WideFloor() {
  StageBuilder b(60, 15);
  b.Row(13, std::string(60, '#')).Hero(2, 12);
  b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  return b;
}

void RunToFrame(StageHarness& h, int n) {
  for (int i = 0; i < 1000 && (g_lpStageScene == nullptr || g_lpStageScene->m_nFrame < n); ++i) h.Run("1");
}

cNpc* NpcAt(int nColumn) {
  for (cNpc& npc : g_lstNpc)
    if (static_cast<int>(npc.m_dHomeX) / 32 - 10 == nColumn) return &npc;
  return nullptr;
}

TEST(NpcPlay, OnlyCharactersInTheirRangeRun) {
  StageHarness h;
  h.SetFadeTime(1);
  cEdChara anywhere = StageBuilder::PlainNpc(2);
  anywhere.m_nActArea = 3;
  h.Load(WideFloor().Npc(StageBuilder::PlainNpc(2), 8, 2).Npc(StageBuilder::PlainNpc(2), 40, 2).Npc(anywhere, 50, 2).Build());
  h.Start(eSTART::TEST_PLAY);
  RunToFrame(h, 1);
  ASSERT_EQ(g_lstNpc.size(), 3u);
  const double y8 = NpcAt(8)->m_dY, y40 = NpcAt(40)->m_dY, y50 = NpcAt(50)->m_dY;
  RunToFrame(h, 10);
  EXPECT_GT(NpcAt(8)->m_dY, y8);    // in view: falls
  EXPECT_EQ(NpcAt(40)->m_dY, y40);  // out of view: waits
  EXPECT_GT(NpcAt(50)->m_dY, y50);  // its range is the whole stage
  EXPECT_EQ(NpcAt(40)->m_nJumpRise, 0);
  EXPECT_EQ(NpcAt(8)->m_nJumpRise, 1);
}

// A character that shows only once stage variable 0 is 1.
cEdChara HiddenUntilVar0() {
  cEdChara def = StageBuilder::PlainNpc(2);
  cEdCond cond;
  cond.m_nKind = COND_STAGEVAR;
  cond.m_nIndex = 0;
  cond.m_nValue = 1;
  def.m_vecCond = {cond};
  return def;
}

// A and B share activation group 5. A lies in view but has not appeared; B, in the air out of view
// with the range "画面内", must wait: a hidden character wakes nobody. Once A appears, B falls.
TEST(NpcPlay, AHiddenCharacterInViewWakesNoOneOfItsGroup) {
  cEdChara a = HiddenUntilVar0();
  cEdChara b = StageBuilder::PlainNpc(2);
  for (cEdChara* p : {&a, &b}) {
    p->m_bGroup = 1;
    p->m_nGroup = 5;
  }
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(WideFloor().Npc(a, 8, 12).Npc(b, 40, 2).Build());
  h.Start(eSTART::TEST_PLAY);
  RunToFrame(h, 1);
  ASSERT_EQ(g_lstNpc.size(), 2u);
  const double yB = NpcAt(40)->m_dY;
  RunToFrame(h, 10);
  EXPECT_EQ(NpcAt(8)->m_bAppeared, 0);
  EXPECT_EQ(NpcAt(8)->m_nJumpRise, 0);
  EXPECT_EQ(NpcAt(40)->m_nJumpRise, 0);
  EXPECT_EQ(NpcAt(40)->m_dY, yB);
  g_lpStageScene->m_vecStageVar[0] = 1;
  RunToFrame(h, 20);
  EXPECT_EQ(NpcAt(8)->m_nJumpRise, 1);
  EXPECT_EQ(NpcAt(40)->m_nJumpRise, 1);
  EXPECT_GT(NpcAt(40)->m_dY, yB);
}

// With activity condition 1 a character latches its range once it has been active. Lying in view
// while hidden is not being active: moved out of view and shown there, it waits.
TEST(NpcPlay, PassingThroughTheViewHiddenDoesNotLatchTheRange) {
  cEdChara def = HiddenUntilVar0();
  def.m_nActMode = 1;
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(WideFloor().Npc(def, 8, 2).Build());
  h.Start(eSTART::TEST_PLAY);
  RunToFrame(h, 10);
  ASSERT_EQ(g_lstNpc.size(), 1u);
  cNpc& npc = g_lstNpc.front();
  EXPECT_EQ(npc.m_nJumpRise, 0);
  npc.m_dX += 32 * 32;  // column 40
  npc.LimitX(-1);
  g_lpStageScene->m_vecStageVar[0] = 1;
  const double y = npc.m_dY;
  RunToFrame(h, 20);
  EXPECT_EQ(npc.m_bAppeared, 1);
  EXPECT_EQ(npc.m_nJumpRise, 0);
  EXPECT_EQ(npc.m_dY, y);
}

TEST(NpcPlay, DirectionChangeSoundsOnlyWithAFixedDirection) {
  for (int bFixed : {1, 0}) {
    StageHarness h;
    h.SetFadeTime(1);
    h.Load(WideFloor().Npc(StageBuilder::PlainNpc(2), 8, 12).Build());
    h.Start(eSTART::TEST_PLAY);
    RunToFrame(h, 1);
    ASSERT_EQ(g_lstNpc.size(), 1u);
    cEdCmd cmd;
    cmd.m_nKind = 9;
    cmd.m_nSound = 3;
    cmd.m_vecParam = {1};
    cFlowRunCmd run;
    run.m_pCmd = &cmd;
    cNpc& npc = g_lstNpc.front();
    npc.m_Def.m_bFixedDir = static_cast<int8_t>(bFixed);
    npc.m_nDir = 0;
    const size_t nBefore = h.Trace().size();
    h.Before(static_cast<int>(nBefore) + 1, [&] { CmdChangeDirection(npc, run); });
    h.Run("1");
    ASSERT_GT(h.Trace().size(), nBefore);
    const std::vector<int>& vecSound = h.Trace().back().vecSound;
    const bool bSounded = std::find(vecSound.begin(), vecSound.end(), 16 + 3) != vecSound.end();
    EXPECT_EQ(bSounded, bFixed == 1);
    EXPECT_EQ(npc.m_nDir, bFixed);
  }
}

// A walker homing on the hero, three blocks right of it, at 2 pixels a frame with the stop at the
// goal, one sub-step a frame: once there it stands on the goal instead of stepping past it and back.
TEST(NpcPlay, AHomingWalkerStandsOnItsGoal) {
  constexpr int CMD_SET_TARGET = 21, CMD_HOMING = 6, TRIGGER_ALWAYS = 0;
  cEdCmd target;
  target.SetDefault();
  target.m_nKind = CMD_SET_TARGET;
  target.m_vecParam.assign(16, 0);  // slot 1 := the hero
  target.m_bParallel = 1;
  cEdCmd homing;
  homing.SetDefault();
  homing.m_nKind = CMD_HOMING;
  homing.m_nTime = 100;
  cEdMove& move = CreateEdMove(homing.m_holdMove);
  move.SetDefault();
  move.m_nSpeed = 20;
  move.m_bSnap = 1;
  move.m_nGoalDotX = 96;
  move.m_bMirrorX = 0;
  cEdFlow flow;
  flow.m_nTrigger = TRIGGER_ALWAYS;
  flow.m_vecCmd = {target, homing};
  cEdChara walker = StageBuilder::PlainNpc(2);
  walker.m_vecFlow = {flow};
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(WideFloor().HitLevel(1).Npc(walker, 9, 12).Build());
  h.Start(eSTART::TEST_PLAY);
  RunToFrame(h, 1);
  ASSERT_EQ(g_lstNpc.size(), 1u);
  const cNpc& npc = g_lstNpc.front();
  const int nGoal = g_vPlayer.front().CentreX() + 96;
  EXPECT_GT(npc.CentreX(), nGoal + 64) << "it starts well right of its goal";
  std::vector<double> vecX;
  for (int i = 0; i < 150; ++i) {
    h.Run("1");
    vecX.push_back(npc.m_dX);
  }
  EXPECT_EQ(npc.CentreX(), nGoal);
  for (size_t i = 100; i < vecX.size(); ++i) ASSERT_EQ(vecX[i], vecX.back()) << "frame " << i;
}

// A character that falls out through a gap in the floor is defeated once: one defeat sound (9),
// whether its death display is shown or it is removed at once.
TEST(NpcPlay, ADefeatByAFallSoundsOnce) {
  const int bSaved = g_SystemData.m_bDeathEffect;
  for (int bDeathEffect : {1, 0}) {
    SCOPED_TRACE(bDeathEffect);
    StageBuilder b(20, 15);
    b.Row(13, "#########...########").Hero(2, 12).Npc(StageBuilder::PlainNpc(2), 10, 10);
    b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
    StageHarness h;
    h.SetFadeTime(1);
    h.Load(b.Build());
    h.Start(eSTART::TEST_PLAY);
    g_SystemData.m_bDeathEffect = bDeathEffect;
    h.Run("120");
    g_SystemData.m_bDeathEffect = bSaved;
    int nDefeatSounds = 0;
    for (const TRACE& t : h.Trace()) nDefeatSounds += static_cast<int>(std::count(t.vecSound.begin(), t.vecSound.end(), 9));
    EXPECT_EQ(nDefeatSounds, 1);
  }
}

}  // namespace
