// Action commands in play on the stage harness: the hero warps toward the held direction, a
// character points a target at the nearest enemy and clears the stage with the next part set;
// the record replays alike.
#include <gtest/gtest.h>

#include <filesystem>

#include "demo/records.h"
#include "stage/harness/expect_same_play.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/npc.h"
#include "stage/player.h"
#include "stage/stage_scene.h"
#include "test_support.h"

using namespace qmstage;

namespace {

// Button 2 warps the hero 3 half-cells the way the direction key points.
cEdFlow WarpFlow() {
  cEdFlow f;
  f.m_nTrigger = TRIGGER_ALWAYS;
  f.m_vecKeyCond = {demo::KeyStep(KEYCOND_KEYS - 9 + 2)};
  cEdCmd cmd = demo::TimedCmd(20, 0);
  cEdMove& mv = CreateEdMove(cmd.m_holdMove);
  mv.m_nMoveMode = 0;
  mv.m_nDir = 12;  // the input's direction
  mv.m_nDist = 3;
  f.m_vecCmd = {cmd};
  return f;
}

// Points target 2 at the nearest character of faction 3, waits two seconds and clears the stage,
// part 3 next.
cEdFlow DirectorFlow() {
  cEdFlow f;
  f.m_nTrigger = TRIGGER_ALWAYS;
  cEdCmd target = demo::TimedCmd(21, 0);
  target.m_vecParam = {1, 2, 3, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  cEdCmd clear = demo::TimedCmd(17, 0);
  clear.m_vecParam = {1, 3, 0, 0, 0, 0, 0, 0, 0};
  f.m_vecCmd = {target, demo::TimedCmd(1, 20), clear};
  return f;
}

// 20 x 15 cells, the floor on row 13; the hero at column 2, enemies of faction 3 at columns 9
// and 13, the director at column 16.
StageBuilder ActionStage() {
  StageBuilder b(20, 15);
  cEdChara hero = StageBuilder::DemoHero();
  hero.m_vecFlow.push_back(WarpFlow());
  cEdChara director = StageBuilder::PlainNpc(2);
  director.m_strName = "Director";
  director.m_nActArea = 3;
  director.m_vecFlow = {DirectorFlow()};
  cEdChara enemy = StageBuilder::PlainNpc(3);
  enemy.m_strName = "Enemy";
  b.Row(13, std::string(20, '#')).Hero(2, 12, hero).Npc(enemy, 9, 12).Npc(enemy, 13, 12).Npc(director, 16, 12);
  b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  return b;
}

void RunToFrame(StageHarness& h, int n) {
  for (int i = 0; i < 1000 && (g_lpStageScene == nullptr || g_lpStageScene->m_nFrame < n); ++i) h.Run("1");
}

const char* const SCRIPT = "30, 1 U X, 30, 1 X, 200";

TEST(ActionPlay, WarpTargetAndStageClear) {
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(ActionStage().Build());
  h.Start(eSTART::TEST_PLAY);
  RunToFrame(h, 1);
  ASSERT_EQ(g_lstNpc.size(), 3u);
  const cNpc* pDirector = nullptr;
  const cNpc* pNearest = nullptr;
  for (const cNpc& npc : g_lstNpc) {
    if (npc.m_Def.m_strName == "Director") pDirector = &npc;
    else if (static_cast<int>(npc.m_dHomeX) / 32 - 10 == 13) pNearest = &npc;
  }
  ASSERT_TRUE(pDirector != nullptr && pNearest != nullptr);
  EXPECT_EQ(pDirector->m_vecTarget[1], pNearest);

  h.Run("30");
  const double x0 = g_vPlayer[0].m_dX, y0 = g_vPlayer[0].m_dY;
  h.Run("1 U X");  // up 48 pixels, then the frame's fall
  EXPECT_EQ(g_vPlayer[0].m_dX, x0);
  EXPECT_NEAR(g_vPlayer[0].m_dY, y0 - 48, 2);
  h.Run("30, 1 X");  // no direction: the way the hero faces
  EXPECT_EQ(g_vPlayer[0].m_dX, x0 + 48);
  EXPECT_EQ(g_lpStageScene->m_nStageEnd, 0);
  for (int i = 0; i < 200 && g_lpStageScene->m_nState == cStageScene::STATE_PLAY; ++i) h.Run("1");
  EXPECT_EQ(g_lpStageScene->m_nState, cStageScene::STATE_CLEAR);
  EXPECT_EQ(g_lpStageScene->m_nNextPart, 3);
  EXPECT_NEAR(g_lpStageScene->m_nFrame, 120, 2);  // two seconds after the start
}

TEST(ActionPlay, TheRecordReplaysAlike) {
  const std::string strReplay = qmtest::TempFile("action_play.rpl4_807").string();
  std::vector<TRACE> vecPlay;
  {
    StageHarness h;
    h.SetFadeTime(1);
    h.Load(ActionStage().TimeLimit(60).Build());
    h.Start(eSTART::FREE);
    h.Run(SCRIPT);
    vecPlay = h.PlayFrames();
    ASSERT_GT(vecPlay.size(), 100u);
    ASSERT_TRUE(h.SaveReplay(strReplay));
  }
  ExpectSamePlay(vecPlay, ReplayFrames(strReplay, "300", vecPlay.back().nFrame));
  std::filesystem::remove(strReplay);
}

}  // namespace

namespace {

TEST(ActionPlay, AClearByTheSetUpsOwnDefeatIsKept) {
  // A character without HP at the start: its defeat runs its death flow, which clears the stage.
  cEdFlow death;
  death.m_nTrigger = 3;
  cEdCmd clear = demo::TimedCmd(17, 0);
  clear.m_vecParam = {1, 2, 0, 0, 0, 0, 0, 0, 0};
  death.m_vecCmd = {clear};
  cEdChara doomed = StageBuilder::PlainNpc(2);
  doomed.m_nMaxHp = 0;
  doomed.m_vecFlow = {death};
  StageBuilder b(20, 15);
  b.Row(13, std::string(20, '#')).Hero(2, 12).Npc(doomed, 10, 12);
  b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(b.Build());
  h.Start(eSTART::TEST_PLAY);
  for (int i = 0; i < 50 && (g_lpStageScene == nullptr || g_lpStageScene->m_nState <= cStageScene::STATE_FADEIN); ++i)
    h.Run("1");
  ASSERT_NE(g_lpStageScene, nullptr);
  EXPECT_EQ(g_lpStageScene->m_nState, cStageScene::STATE_CLEAR);
  EXPECT_EQ(g_lpStageScene->m_nNextPart, 2);
  EXPECT_TRUE(g_lstNpc.empty());
  h.Run("30");
  EXPECT_EQ(g_lpStageScene->m_nFrame, 0);  // never played
  EXPECT_TRUE(h.PlayFrames().empty());
}

}  // namespace
