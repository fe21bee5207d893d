// Items given to the hero by what happens in play, on the stage harness: the item a defeated
// character carries, which never lies on the stage and which the defeat applies (a goal among them
// clearing the stage), and the hit item of a shot.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "demo/records.h"
#include "program/scene_manager.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/item_apply.h"
#include "stage/npc.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

using namespace qmstage;

namespace {

constexpr int SE_COIN = 16 + 1;  // sound 1 of the Sound database

// The hero (power 1) walks into an enemy of 1 HP at column 5 that carries the placed item given
// (none without one).
cEdStage DuelStage(const cEdItem* pCarried) {
  cEdChara hero = StageBuilder::DemoHero();
  hero.m_nPower = 1;
  cEdChara enemy = StageBuilder::PlainNpc(2);
  enemy.m_nMaxHp = 1;
  StageBuilder b(20, 15);
  b.Row(13, std::string(20, '#')).Hero(2, 12, hero);
  if (pCarried != nullptr) b.Item(*pCarried, 5, 12);
  b.Npc(enemy, 5, 12, 1, pCarried != nullptr ? 0 : -1);
  b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  return b.Build();
}

TEST(CarriedItemPlay, TheDefeatAppliesTheCarriedItem) {
  cEdItem bonus = demo::ItemDef("Bonus", 2);
  bonus.m_nSound = 1;
  bonus.m_vecCmd = {demo::ItemStatusOpCmd({{3, 5}, {4, 3}, {5, 1}, {7, 10}})};
  const cEdItem goal = demo::Goal();
  struct CASE {
    const char* szName;
    const cEdItem* pCarried;
    int nScore;
    int nEndState;
    size_t nApplied;
  };
  const CASE aCase[] = {
      {"nothing carried", nullptr, 0, cStageScene::STATE_PLAY, 0},
      {"a bonus: its sound and ten points", &bonus, 10, cStageScene::STATE_PLAY, 1},
      {"the goal: the stage is cleared", &goal, 0, cStageScene::STATE_CLEAR, 1},
  };
  for (const CASE& c : aCase) {
    SCOPED_TRACE(c.szName);
    AppliedItems().clear();
    StageHarness h;
    h.SetFadeTime(1);
    h.Load(DuelStage(c.pCarried));
    h.Start(eSTART::FREE);
    h.Run("3, 60 R, 10");
    std::vector<TRACE> v;
    for (const TRACE& t : h.Trace())
      if (t.nScene == SCENE_STAGE && t.nFrame >= 1) v.push_back(t);
    ASSERT_FALSE(v.empty());
    // The enemy leaves at its defeat; one whose goal clears the stage stays through the clear.
    const auto itGone = std::find_if(v.begin(), v.end(), [](const TRACE& t) {
      return t.nCharas == 0 || t.nState == cStageScene::STATE_CLEAR;
    });
    ASSERT_NE(itGone, v.end());
    for (const TRACE& t : v) {
      EXPECT_EQ(t.nItems, 0) << t.nFrame;  // carried, never on the stage
      if (&t < &*itGone) EXPECT_EQ(t.nScore, 0) << t.nFrame;
    }
    EXPECT_EQ(v.back().nScore, c.nScore);
    EXPECT_EQ(v.back().nState, c.nEndState);
    ASSERT_EQ(AppliedItems().size(), c.nApplied);
    if (c.nApplied != 0) {
      EXPECT_EQ(AppliedItems()[0].nCharaId, g_lpStageScene->FirstPlayer()->m_nId);
      const bool bCoin = std::count(itGone->vecSound.begin(), itGone->vecSound.end(), SE_COIN) == 1;
      EXPECT_EQ(bCoin, c.pCarried == &bonus);
      EXPECT_EQ(itGone->nWindows, 1);  // its icon over the hero
    }
  }
  AppliedItems().clear();
}

// The hero's shot (button 2) carries the stage palette's coin as its hit item: a hit on an enemy
// of 5 HP gives it to the hero, with its sound and ten points, though the enemy lives on.
TEST(HitItemPlay, AShotsHitOnACharacterGivesTheHeroItsHitItem) {
  cEdChara hero = StageBuilder::DemoHero();
  cEdShot& shot = *hero.m_vecFlow[4].m_vecCmd[0].m_holdShot.Get();
  shot.m_nItemPal = 2;
  shot.m_nItem = 2;  // the coin
  StageBuilder b(20, 15);
  b.Row(13, std::string(20, '#')).Hero(2, 12, hero).Npc(StageBuilder::PlainNpc(2), 7, 12);
  b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  AppliedItems().clear();
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(b.Build());
  h.Start(eSTART::FREE);
  h.Run("5, 1 X, 60");
  const std::vector<TRACE> v = h.PlayFrames();
  ASSERT_FALSE(v.empty());
  const auto itHit = std::find_if(v.begin(), v.end(), [](const TRACE& t) { return t.nScore != 0; });
  ASSERT_NE(itHit, v.end());
  EXPECT_EQ(itHit->nScore, 10);
  EXPECT_EQ(std::count(itHit->vecSound.begin(), itHit->vecSound.end(), SE_COIN), 1);
  EXPECT_EQ(v.back().nScore, 10);  // one shot, one hit
  EXPECT_EQ(v.back().nCharas, 1);
  EXPECT_EQ(g_lstNpc.front().m_nHp, 4);
  ASSERT_EQ(AppliedItems().size(), 1u);
  EXPECT_EQ(AppliedItems()[0].nItemId, 0);  // a temporary item
  AppliedItems().clear();
}

}  // namespace
