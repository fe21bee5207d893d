// The hero's block effects, block items and the pull to ground, one sub-step a call, at two
// sub-steps per frame.
#include <gtest/gtest.h>

#include "block_stage.h"
#include "stage/item_apply.h"

using namespace qmtest;

namespace {

constexpr int S = 2;  // sub-steps per frame

class BlockEffect : public testing::Test {
 protected:
  BlockEffect() : m_Stage(12, 12, S) {
    cPlayer& hero = g_vPlayer.emplace_back();
    PlaceChara(hero, 5 * 32, 5 * 32, 0, 1);
    hero.m_bAirborne = 0;
    AppliedItems().clear();
  }
  ~BlockEffect() override {
    AppliedItems().clear();
  }

  cStageScene& Scene() { return m_Stage.m_Scene; }
  cPlayer& Hero() { return g_vPlayer.front(); }
  // A solid block with an effect at a map cell, the hero standing on it.
  cBlockCell& StandOn(int nColumn, int nAction, int nAmount) {
    cBlockCell& cell = m_Stage.Put(nColumn, 6, 1);
    cell.m_nAction = static_cast<int8_t>(nAction);
    cell.m_nActionValue = nAmount;
    Hero().m_pFootCell = &cell;
    Hero().m_nFootCellPrev = Hero().m_nFootCellNow = m_Stage.Index(nColumn, 6);
    return cell;
  }
  // One sub-step of the item rule: the cell under the feet is noted first, as the hero's update does.
  int ItemStep() {
    Hero().m_nFootCellNow = Hero().m_nFootCellPrev;
    return Scene().ApplyBlockItem(Hero());
  }

  BlockStage m_Stage;
};

// The amount is a height in half-cells read from its low byte, as a signed byte.
TEST_F(BlockEffect, JumpBlockLaunchesAtItsHeightEveryTouch) {
  for (auto [nAmount, nHbl] : {std::pair{4, 4}, {260, 4}, {-4, -4}, {252, -4}, {0, 0}}) {
    StandOn(5, 1, nAmount);
    cPlayer& hero = Hero();
    for (int nTouch = 0; nTouch < 2; ++nTouch) {
      hero.m_dVY = 0;
      hero.m_bJumpUp = hero.m_bJumping = 0;
      hero.m_bJumpReady = hero.m_bNoJump = 1;
      EXPECT_EQ(Scene().ApplyBlockEffect(hero), 0);
      EXPECT_EQ(hero.m_dVY, hero.JumpSpeedHbl(static_cast<int8_t>(nHbl))) << nAmount;
      EXPECT_EQ(hero.m_nJumpRise, hero.JumpRiseSteps(hero.m_dVY)) << nAmount;
      EXPECT_EQ(hero.m_bJumpUp + hero.m_bJumping, 2);
      EXPECT_EQ(hero.m_bJumpReady + hero.m_bNoJump + hero.m_nBlockEffectTime, 0);
    }
  }
  EXPECT_LT(Hero().JumpSpeedHbl(4), 0);
}

// One touch, then the speed of each sub-step with the hero off the block.
TEST_F(BlockEffect, EffectsOfOneTouchLastOneFrame) {
  struct Case {
    int nAction, nAmount;
    double dInertia;
    double dVX[S + 1];  // after each sub-step from a speed of 1
    double dInertiaAfter;
  } cases[] = {
      {5, 10, -3, {1.5, 2.0, 2.0}, 0},     // push right 10: 0.5 a sub-step
      {5, 10, 3, {1.5, 2.0, 2.0}, 3},
      {4, 10, 3, {0.5, 0.0, 0.0}, 0},      // push left
      {4, 10, -3, {0.5, 0.0, 0.0}, -3},
      {3, 150, 3, {1.5, 2.25, 2.25}, 3},   // speed factor 1.5
      {3, 0, 3, {0, 0, 0}, 3},
      {0, 10, 3, {1, 1, 1}, 3},            // no effect
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << k.nAction << " amount " << k.nAmount);
    cPlayer& hero = Hero();
    hero.m_nBlockEffectTime = 0;
    hero.m_dVX = 1;
    hero.m_dInertiaX = k.dInertia;
    StandOn(5, k.nAction, k.nAmount);
    for (int i = 0; i <= S; ++i) {
      EXPECT_EQ(Scene().ApplyBlockEffect(hero), 0);
      EXPECT_DOUBLE_EQ(hero.m_dVX, k.dVX[i]) << i;
      hero.m_pFootCell = nullptr;
    }
    EXPECT_EQ(hero.m_dInertiaX, k.dInertiaAfter);
    EXPECT_EQ(hero.m_nBlockEffectTime, 0);
  }
}

// Standing on a push block, the push goes on every sub-step without a gap; stepped onto a plain
// block it ends with the frame, and the pull then holds the hero to the ground.
TEST_F(BlockEffect, PushWhileStandingThenStopsOnPlainGround) {
  cPlayer& hero = Hero();
  StandOn(5, 5, 10);
  for (int i = 1; i <= 3 * S; ++i) {
    hero.m_dVY = 0;
    Scene().ApplyBlockEffect(hero);
    EXPECT_DOUBLE_EQ(hero.m_dVX, 0.5 * i);
  }
  StandOn(6, 0, 0);
  int nPushes = 0;
  for (int i = 0; i < 4 * S; ++i) {
    hero.m_dVY = 0;
    const double dBefore = hero.m_dVX;
    Scene().ApplyBlockEffect(hero);
    nPushes += hero.m_dVX != dBefore;
  }
  EXPECT_EQ(nPushes, 0);  // the effect armed on the last push block had just run out
  // Leaving in the middle of a frame: the rest of that frame still pushes.
  StandOn(5, 5, 10);
  Scene().ApplyBlockEffect(hero);
  StandOn(6, 0, 0);
  hero.m_dVX = 0;
  hero.m_dVY = 0;
  for (int i = 0; i < 4 * S; ++i) Scene().ApplyBlockEffect(hero);
  EXPECT_DOUBLE_EQ(hero.m_dVX, 0.5 * (S - 1));
  EXPECT_DOUBLE_EQ(hero.m_dVY, 1.32 / S);
}

TEST_F(BlockEffect, NoJumpBlockUntilAnotherBlockIsTouched) {
  cPlayer& hero = Hero();
  StandOn(5, 2, 0);
  Scene().ApplyBlockEffect(hero);
  EXPECT_EQ(hero.m_bNoJump, 1);
  Scene().ApplyBlockEffect(hero);
  EXPECT_EQ(hero.m_bNoJump, 1);
  StandOn(6, 0, 0);
  Scene().ApplyBlockEffect(hero);
  EXPECT_EQ(hero.m_bNoJump, 0);
}

// Flying, passing the block, or not standing: nothing is touched.
TEST_F(BlockEffect, NoTouchWithoutSolidFooting) {
  cPlayer& hero = Hero();
  for (int nWay = 0; nWay < 3; ++nWay) {
    cBlockCell& cell = StandOn(5, 5, 10);
    if (nWay == 0) hero.m_bFlying = 1;
    if (nWay == 1) cell.m_nPassGroup = static_cast<int8_t>(hero.m_nFaction);
    if (nWay == 2) hero.m_pFootCell = nullptr;
    hero.m_dVX = 0;
    Scene().ApplyBlockEffect(hero);
    EXPECT_EQ(hero.m_dVX, 0) << nWay;
    EXPECT_EQ(hero.m_nBlockEffectTime, 0) << nWay;
    EXPECT_EQ(Scene().ApplyBlockItem(hero), 0);
    hero.m_bFlying = 0;
  }
}

TEST_F(BlockEffect, PullToGround) {
  struct Case {
    int bSwitch, bOnPlatform;
    double dVY, dAfter;
  } cases[] = {
      {0, 0, -1, -1},  {0, 0, 0, 1.32 / S}, {0, 0, 1.0 / S, 1.32 / S}, {0, 0, 0.6, 0.6}, {0, 1, 0, 0},
      {1, 0, -1, -1},  {1, 0, 0, 1},         {1, 0, 2, 3},               {1, 1, 0, 1},
  };
  for (const Case& k : cases) {
    g_SystemData.m_bGroundPull = k.bSwitch;
    Hero().m_bOnPlatform = k.bOnPlatform;
    Hero().m_dVY = k.dVY;
    Scene().PullToGround(Hero());
    EXPECT_DOUBLE_EQ(Hero().m_dVY, k.dAfter) << k.bSwitch << " " << k.bOnPlatform << " " << k.dVY;
  }
}

class BlockItem : public BlockEffect {
 protected:
  BlockItem() {
    g_EdStage.m_vecPalItem.assign(2, cEdItem());
    g_EdStage.m_vecPalItem[1].m_strName = "coin";
    g_EdStage.m_vecPalItem[1].m_nCell = 5;  // an item without a graphic is never applied
    Hero().m_nHp = 10;
  }
  cBlockCell& ItemBlock(int nColumn, int nPalette = 2, int nIndex = 1) {
    cBlockCell& cell = StandOn(nColumn, 0, 0);
    cell.m_nItemKind = static_cast<int8_t>(nPalette);
    cell.m_nItemIndex = static_cast<int16_t>(nIndex);
    return cell;
  }
  // The sub-steps on which an item was given over n sub-steps.
  std::vector<int> GivenOver(int n) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) {
      const size_t nBefore = AppliedItems().size();
      EXPECT_EQ(ItemStep(), 0);
      if (AppliedItems().size() != nBefore) v.push_back(i);
    }
    return v;
  }
};

TEST_F(BlockItem, GivenOncePerSecondOfStanding) {
  ItemBlock(5);
  EXPECT_EQ(GivenOver(3 * 60 * S), (std::vector<int>{0, 60 * S, 120 * S}));
  ASSERT_EQ(AppliedItems().size(), 3u);
  EXPECT_EQ(AppliedItems()[0].nItemId, 0);  // a temporary item
  EXPECT_EQ(AppliedItems()[0].nCharaId, Hero().m_nId);
  EXPECT_EQ(AppliedItems()[0].nGraphic, 5);
}

TEST_F(BlockItem, GivenAgainAtOnceOnAnotherCellOrAfterLeavingTheGround) {
  ItemBlock(5);
  EXPECT_EQ(GivenOver(10), (std::vector<int>{0}));
  // Stepping onto the next cell: the cell under the feet changes within a sub-step.
  ItemBlock(6);
  Hero().m_nFootCellNow = m_Stage.Index(5, 6);
  Hero().m_dVY = 0;
  EXPECT_EQ(Scene().ApplyBlockItem(Hero()), 0);
  EXPECT_EQ(Hero().m_nBlockItemWait, 0);
  EXPECT_DOUBLE_EQ(Hero().m_dVY, 1.32 / S);
  EXPECT_EQ(GivenOver(10), (std::vector<int>{0}));
  // Airborne for a sub-step.
  Hero().m_bAirborne = 1;
  EXPECT_EQ(GivenOver(1), (std::vector<int>{}));
  Hero().m_bAirborne = 0;
  EXPECT_EQ(GivenOver(10), (std::vector<int>{0}));
}

// A block naming no existing entry gives nothing and looks again each sub-step; a lost hero is
// answered at once.
TEST_F(BlockItem, MissingEntriesAndResults) {
  for (auto [nPalette, nIndex] : {std::pair{2, 2}, {2, -1}, {3, 0}, {0, 1}}) {
    ItemBlock(5, nPalette, nIndex);
    EXPECT_EQ(GivenOver(3), (std::vector<int>{}));
    EXPECT_EQ(Hero().m_nBlockItemWait, 0);
  }
  ItemBlock(5);
  Hero().m_nHp = 0;  // the item's commands find the hero's HP gone
  EXPECT_EQ(ItemStep(), 2);
  EXPECT_EQ(Hero().m_nBlockItemWait, 0);
  EXPECT_EQ(AppliedItems().size(), 1u);
}

}  // namespace
