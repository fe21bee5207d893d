// The hero's touched items, item commands and the application of an item.
#include <gtest/gtest.h>

#include "player_stage.h"
#include "stage/item_apply.h"

namespace {

using qmtest::BlockStage;

TEST(PlayerItems, TouchedItemsAreNewUntilForgotten) {
  cPlayer hero;
  EXPECT_TRUE(hero.IsNewItem(7));
  hero.m_lstTouchedItem = {7, 3, 7};
  EXPECT_FALSE(hero.IsNewItem(7));
  EXPECT_TRUE(hero.IsNewItem(4));
  // The list holds 7 twice; ForgetItem drops every copy, leaving only 3, so 7 counts as new again.
  hero.ForgetItem(7);
  EXPECT_TRUE(hero.IsNewItem(7));
  EXPECT_EQ(hero.m_lstTouchedItem, (std::list<int32_t>{3}));
}

TEST(PlayerItems, ItemCommandsStopWhenHpIsGone) {
  BlockStage st;
  qmtest::SetNewStageBoxes(g_EdStage);
  cPlayer& hero = qmtest::PlaceHero(qmtest::HeroDef(), 400, 400);
  std::vector<cEdCmd> vecCmd(3);
  st.m_Scene.m_bItemMsgOpen = 1;
  // While the hero has HP, the three default commands run, give 0 and close the open item message.
  EXPECT_EQ(hero.RunItemCmds(vecCmd), 0);
  EXPECT_EQ(st.m_Scene.m_bItemMsgOpen, 0);
  std::vector<cEdCmd> vecNone;
  // With HP at 0, RunItemCmds gives 2 whatever the list holds, even an empty one.
  hero.m_nHp = 0;
  EXPECT_EQ(hero.RunItemCmds(vecCmd), 2);
  EXPECT_EQ(hero.RunItemCmds(vecNone), 2);
}

TEST(PlayerItems, OnlyAPresentTakableItemWithAGraphicTakesEffect) {
  BlockStage st;
  qmtest::SetNewStageBoxes(g_EdStage);
  cPlayer& hero = qmtest::PlaceHero(qmtest::HeroDef(), 400, 400);
  cEdItem def;
  def.m_nCell = 5;
  def.m_bShowTaken = 0;
  cItem item;
  item.Init(9, def, 1);
  // The record's nSubStep is taken from this count, as the check below shows with 77.
  st.m_Scene.m_nSubStepCount = 77;
  AppliedItems().clear();
  // Only the first two cases, with graphic 5, take mode 0 or 1 and the item appeared, make a
  // record; graphic 0, take mode 2 or an unshown item make none.
  const struct {
    int nGraphic, nTake, bAppeared;
    bool bTaken;
  } aCase[] = {{5, 0, 1, true}, {5, 1, 1, true}, {0, 0, 1, false}, {5, 2, 1, false}, {5, 0, 0, false}};
  for (const auto& c : aCase) {
    item.m_nGraphic = c.nGraphic;
    item.m_Def.m_nTakeMode = static_cast<int8_t>(c.nTake);
    item.m_bAppeared = c.bAppeared;
    EXPECT_EQ(ApplyItem(&item, &hero), 0);
  }
  // A null item gives 0 and adds no record, so the count stays at two.
  EXPECT_EQ(ApplyItem(nullptr, &hero), 0);
  ASSERT_EQ(AppliedItems().size(), 2u);
  EXPECT_EQ(AppliedItems()[0].nItemId, 9);
  EXPECT_EQ(AppliedItems()[0].nGraphic, 5);
  EXPECT_EQ(AppliedItems()[0].nCharaId, hero.m_nId);
  EXPECT_EQ(AppliedItems()[0].nSubStep, 77);
  // Commands that leave the hero without HP give 2.
  item.m_Def.m_nTakeMode = 0;
  item.m_bAppeared = 1;
  item.m_Def.m_vecCmd.resize(1);
  hero.m_nHp = 0;
  EXPECT_EQ(ApplyItem(&item, &hero), 2);
  // The record list outlives this test, so it is emptied here.
  AppliedItems().clear();
}

}  // namespace
