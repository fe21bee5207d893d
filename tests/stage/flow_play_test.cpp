// Characters' flows in play, on the stage harness.
#include <gtest/gtest.h>

#include "data/save_data.h"
#include "demo/records.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/holding_stage.h"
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

// "アイテムの取得" runs a stage-palette item as a taken one: its loop repeats the counting code,
// each time it is got, and the palette keeps the item as it was written.
TEST(FlowPlay, GetItemUnrollsTheItemsLoops) {
  constexpr int ITEM_LOOP = 24, ITEM_CODE = 22, CMD_GET_ITEM = 25;
  cEdItem item = StageBuilder::PlainItem(1);
  item.m_vecCmd = {StageBuilder::ItemCmd(ITEM_LOOP, {3, 1}), StageBuilder::ItemCmd(ITEM_CODE, {}, "C1 = C1 + 1")};
  cEdCmd get = demo::TimedCmd(CMD_GET_ITEM, 0);
  get.m_vecParam = {1, 0};
  StageBuilder b = HoldingStage({get, get}, 1, 8);
  b.Set([&](cEdStage& s) { s.m_vecPalItem = {item}; });
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(b.Build());
  h.Start(eSTART::TEST_PLAY);
  h.Run("60");
  ASSERT_NE(g_lpStageScene, nullptr);
  EXPECT_EQ(g_SaveData.m_vecCommonVar.at(1), 6);
  ASSERT_FALSE(g_EdStage.m_vecPalItem.empty());
  EXPECT_EQ(g_EdStage.m_vecPalItem[0].m_vecCmd.size(), 2u);
}

}  // namespace
