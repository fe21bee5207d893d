// Characters' flows in play, on the stage harness.
#include <gtest/gtest.h>

#include "demo/records.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

using namespace qmstage;

namespace {

TEST(FlowPlay, TheHeroWalksWhileADirectionIsHeldAndAKeySequenceStartsItsFlowOnce) {
  StageHarness h;
  // The demo hero's fourth flow dashes on down, down-right, then right with button 4.
  StageBuilder b(20, 15);
  b.Row(13, std::string(20, '#')).Hero(2, 12);
  b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  h.Load(b.Build());
  h.Start(eSTART::TEST_PLAY);
  for (int i = 0; i < 200 && (g_lpStageScene == nullptr || g_lpStageScene->m_nFrame < 3); ++i) h.Run("1");
  ASSERT_EQ(g_vPlayer.size(), 1u);
  ASSERT_EQ(g_vPlayer[0].m_vecFlowRun.size(), 6u);  // walks, jump, dash, shot, sword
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
