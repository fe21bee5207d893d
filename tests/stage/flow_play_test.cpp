// Characters' flows in play, on the stage harness.
#include <gtest/gtest.h>

#include "demo/records.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

using namespace qmstage;

namespace {

// Down, down-right, right with button 4, three frames of slack between the steps.
cEdFlow DashFlow() {
  cEdFlow f;
  f.m_nTrigger = TRIGGER_ALWAYS;
  f.m_nKeyGap = 3;
  f.m_vecKeyCond = {demo::KeyStep(4), demo::KeyStep(8), demo::KeyStep(2)};
  f.m_vecKeyCond[2].m_vecKey[KEYCOND_KEYS - 9 + 4] = 1;
  cEdCmd cmd;
  cmd.SetDefault();
  cmd.m_nKind = 1;
  cmd.m_nTime = 1;
  f.m_vecCmd = {cmd};
  return f;
}

TEST(FlowPlay, TheHeroWalksWhileADirectionIsHeldAndAKeySequenceStartsItsFlowOnce) {
  StageHarness h;
  cEdChara hero = StageBuilder::DemoHero();
  hero.m_vecFlow.push_back(DashFlow());
  StageBuilder b(20, 15);
  b.Row(13, std::string(20, '#')).Hero(2, 12, hero);
  b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  h.Load(b.Build());
  h.Start(eSTART::TEST_PLAY);
  for (int i = 0; i < 200 && (g_lpStageScene == nullptr || g_lpStageScene->m_nFrame < 3); ++i) h.Run("1");
  ASSERT_EQ(g_vPlayer.size(), 1u);
  ASSERT_EQ(g_vPlayer[0].m_vecFlowRun.size(), 4u);
  const std::vector<std::string> vecScript = {"1 D", "1 D", "1 D R", "1 D R", "1 R V", "1 R V", "1 R V", "1", "1 R V"};
  std::vector<int> vecDashStarts, vecWalkRight;
  for (const std::string& s : vecScript) {
    h.Run(s);
    const cPlayer& p = g_vPlayer[0];
    vecDashStarts.push_back(p.m_vecFlowRun[3].m_bStartedThisFrame);
    vecWalkRight.push_back(p.m_vecFlowRun[1].m_bActive);
  }
  EXPECT_EQ(vecDashStarts, (std::vector<int>{0, 0, 0, 0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(vecWalkRight, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1}));
}

}  // namespace
