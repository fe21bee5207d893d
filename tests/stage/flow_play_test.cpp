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

// A command that starts a flow run before the stage starts leaves the starting flow current: its
// next command, "フローの操作" 終了 on "このフロー", ends the starting flow, so the sound after it
// never plays. The started flow's instant command counts each start.
TEST(FlowPlay, ABeforeStartFlowStartedByACommandLeavesTheStartingFlowCurrent) {
  constexpr int CMD_FLOW_OP = 16, CMD_SOUND = 35, CMD_CODE = 37, OP_START = 0, OP_END = 1, SEL_THIS = 0,
                SEL_BY_ID = 2, TRIGGER_BEFORE_START = 21;
  const auto Parallel = [](int nKind, std::vector<int32_t> vecParam) {
    cEdCmd cmd = demo::TimedCmd(nKind, 0);
    cmd.m_vecParam = std::move(vecParam);
    cmd.m_bParallel = 1;
    return cmd;
  };
  cEdFlow starting;
  starting.m_nId = 1;
  starting.m_nTrigger = TRIGGER_ALWAYS;
  cEdCmd sound = demo::TimedCmd(CMD_SOUND, 0);
  sound.m_vecParam = {3};
  sound.m_bSoundOnScreen = 0;
  starting.m_vecCmd = {Parallel(CMD_FLOW_OP, {OP_START, SEL_BY_ID, 2, 0}),
                       Parallel(CMD_FLOW_OP, {OP_END, SEL_THIS, 0, 0}), sound, demo::TimedCmd(1, 1000)};
  cEdFlow started;
  started.m_nId = 2;
  started.m_nTrigger = TRIGGER_BEFORE_START;
  started.m_vecCmd = {Parallel(CMD_CODE, {})};
  started.m_vecCmd[0].m_strText = "C1 = C1 + 1";
  cEdChara npc = StageBuilder::PlainNpc(2);
  npc.m_vecFlow = {starting, started};
  StageBuilder b(20, 15);
  b.Row(13, std::string(20, '#')).Hero(2, 12).Npc(npc, 8, 12);
  b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(b.Build());
  h.Start(eSTART::TEST_PLAY);
  h.Run("30");
  for (const TRACE& t : h.Trace()) EXPECT_TRUE(t.vecSound.empty()) << "frame " << t.nFrame;
  // Ended by its own command, the starting flow starts again every frame, and the other with it.
  EXPECT_GT(g_SaveData.m_vecCommonVar.at(1), 20);
}

}  // namespace
