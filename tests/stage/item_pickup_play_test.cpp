// Pickups in play on the stage harness: items taken once, once per touch or never, the item
// trigger of the hero, and an item whose commands lose the hero.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "data/save_data.h"
#include "demo/records.h"
#include "stage/harness/expect_same_play.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/holding_stage.h"
#include "stage/item.h"
#include "stage/item_apply.h"
#include "stage/item_cmd_workers.h"
#include "stage/player.h"
#include "stage/stage_scene.h"
#include "test_support.h"

using namespace qmstage;

namespace {

constexpr int TRIGGER_ITEM = 8;

// A 20 x 15 stage with its floor at row 13, the hero at (2, 12) and the items at (5, 12).
cEdStage PickupStage(const std::vector<cEdItem>& vecItem) {
  StageBuilder b(20, 15);
  b.Row(13, std::string(20, '#')).Hero(2, 12);
  for (const cEdItem& item : vecItem) b.Item(item, 5, 12);
  b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  return b.Build();
}

cEdItem ItemOf(int nTakeMode, int nCell) {
  cEdItem item = StageBuilder::PlainItem(nCell);
  item.m_nTakeMode = static_cast<int8_t>(nTakeMode);
  cEdCmd cmd;
  cmd.SetDefault();
  cmd.m_nFamily = 1;
  cmd.m_nKind = 7;
  item.m_vecCmd = {cmd};
  return item;
}

// Plays the pickup stage with the item: the hero walks right onto it.
void WalkOnto(StageHarness& h, const cEdItem& item) {
  AppliedItems().clear();
  h.SetFadeTime(1);
  h.Load(PickupStage({item}));
  h.Start(eSTART::TEST_PLAY);
  h.Run("5, 60 R");
}

int HeroTriggers(int nTrigger) {
  const auto& v = g_lpStageScene->m_vecFiredTrigger;
  return static_cast<int>(std::count_if(v.begin(), v.end(), [&](const std::pair<int, int>& p) {
    return p.first == g_lpStageScene->FirstPlayer()->m_nId && p.second == nTrigger;
  }));
}

TEST(PickupPlay, EachPickupKindOverATouchALeaveAndATouch) {
  struct CASE {
    int nTakeMode, nCell;
    size_t nApplied;
    int nItemsLeft;
  };
  const CASE aCase[] = {
      {0, 1, 1, 0},  // taken on the first touch and gone
      {1, 1, 2, 1},  // taken again at the second touch
      {2, 1, 0, 1},  // never taken, and no item trigger
      {0, 0, 0, 0},  // graphic 0: touched and gone, nothing given
  };
  for (const CASE& c : aCase) {
    SCOPED_TRACE(testing::Message() << "kind " << c.nTakeMode << " graphic " << c.nCell);
    AppliedItems().clear();
    StageHarness h;
    h.SetFadeTime(1);
    h.Load(PickupStage({ItemOf(c.nTakeMode, c.nCell)}));
    h.Start(eSTART::TEST_PLAY);
    h.Run("5, 60 R, 70 L");
    const std::vector<TRACE> v = h.PlayFrames();
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(AppliedItems().size(), c.nApplied);
    EXPECT_EQ(v.back().nItems, c.nItemsLeft);
    const int nTouches = HeroTriggers(TRIGGER_ITEM);
    if (c.nTakeMode == 2) EXPECT_EQ(nTouches, 0);
    else if (c.nTakeMode == 0) EXPECT_EQ(nTouches, 1);
    else EXPECT_GT(nTouches, 2);  // every sub-step of both touches
  }
}

TEST(PickupPlay, AnItemThatLosesTheHeroIsStillTakenAndTheNextStays) {
  ITEMCMDWORKERS saved = ItemCmdWorkers();
  ItemCmdWorkers().apfnWorker[7] = [](cChara& c, cEdCmd&) {
    c.m_nHp = 0;
    return 0;
  };
  AppliedItems().clear();
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(PickupStage({ItemOf(0, 1), ItemOf(0, 1)}));
  h.Start(eSTART::TEST_PLAY);
  h.Run("5, 40 R");
  ItemCmdWorkers() = saved;
  const std::vector<TRACE> v = h.PlayFrames();
  const auto it = std::find_if(v.begin(), v.end(), [](const TRACE& t) { return t.bDead != 0; });
  ASSERT_NE(it, v.end());
  EXPECT_EQ(it->nItems, 1);
  EXPECT_EQ(AppliedItems().size(), 1u);
}

// A goal under the hero with a coin after it: the clear ends the walk, the goal is gone and the
// coin stays untaken.
TEST(PickupPlay, AClearingItemEndsTheWalkAndTheNextStays) {
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(PickupStage({demo::Goal(), demo::Coin()}));
  h.Start(eSTART::TEST_PLAY);
  h.Run("5, 40 R");
  ASSERT_NE(g_lpStageScene, nullptr);
  EXPECT_EQ(g_lpStageScene->m_nState, cStageScene::STATE_CLEAR);
  const TRACE& t = h.Trace().back();
  EXPECT_EQ(t.nItems, 1);
  EXPECT_EQ(t.nScore, 0);
  ASSERT_EQ(g_lstItem.size(), 1u);
  EXPECT_EQ(g_lstItem.front().m_Def.m_strName, "Coin");
}

// A loop in an item's commands repeats its block when the item is taken: the counting code
// stands three times.
TEST(PickupPlay, AnItemsLoopRepeatsItsBlock) {
  constexpr int ITEM_LOOP = 24, ITEM_CODE = 22;
  cEdItem item = ItemOf(0, 1);
  item.m_vecCmd = {StageBuilder::ItemCmd(ITEM_LOOP, {3, 1}), StageBuilder::ItemCmd(ITEM_CODE, {}, "C1 = C1 + 1"),
                   StageBuilder::ItemCmd(ITEM_CODE, {}, "C2 = 7")};
  StageHarness h;
  WalkOnto(h, item);
  ASSERT_EQ(AppliedItems().size(), 1u);
  EXPECT_EQ(g_SaveData.m_vecCommonVar.at(1), 3);
  EXPECT_EQ(g_SaveData.m_vecCommonVar.at(2), 7) << "the command after the block runs once";
}

TEST(PickupPlay, RecordAndReplayAgree) {
  const std::string strReplay = qmtest::TempFile("pickup.rpl4_807").string();
  std::vector<TRACE> vecPlay;
  {
    StageHarness h;
    h.SetFadeTime(1);
    h.Load(PickupStage({ItemOf(0, 1), ItemOf(1, 2)}));
    h.Start(eSTART::FREE);
    h.Run("5, 60 R, 70 L");
    vecPlay = h.PlayFrames();
    ASSERT_TRUE(h.SaveReplay(strReplay));
  }
  ExpectReplayPlaysSame(vecPlay, strReplay);
  std::filesystem::remove(strReplay);
}

// A sound number below 0 names a system sound (entry n + 16) and survives the stage file: the
// "効果音の再生" command of a character, an item's pickup sound and its item command of kind 20.
TEST(PickupPlay, SoundsBelowZeroReadFromTheStageFileAreSystemSounds) {
  auto requested = [](const std::vector<TRACE>& v, int n) {
    return std::any_of(v.begin(), v.end(), [n](const TRACE& t) {
      return std::find(t.vecSound.begin(), t.vecSound.end(), n) != t.vecSound.end();
    });
  };
  {
    cEdCmd cmd = demo::TimedCmd(35, 0);
    cmd.m_vecParam = {-1};
    StageHarness h;
    h.SetFadeTime(1);
    h.Load(HoldingStage(cmd, 2, 8).Build());
    h.Start(eSTART::TEST_PLAY);
    h.Run("40");
    EXPECT_TRUE(requested(h.Trace(), 15)) << "system sound 15";
    EXPECT_FALSE(requested(h.Trace(), 17)) << "not Sound row 1";
  }
  {
    cEdItem item = ItemOf(0, 1);
    item.m_nSound = -1;
    item.m_vecCmd = {StageBuilder::ItemCmd(20, {-2})};
    StageHarness h;
    WalkOnto(h, item);
    EXPECT_EQ(AppliedItems().size(), 1u);
    EXPECT_TRUE(requested(h.Trace(), 15)) << "the pickup sound";
    EXPECT_TRUE(requested(h.Trace(), 14)) << "the item command's sound";
    EXPECT_FALSE(requested(h.Trace(), 17));
    EXPECT_FALSE(requested(h.Trace(), 18));
  }
}

}  // namespace
