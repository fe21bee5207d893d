// Single conditions, the latched lists of characters and items, and the appearance pass.
#include <gtest/gtest.h>

#include "block_stage.h"
#include "data/save_data.h"
#include "stage/shot.h"

using namespace qmtest;

namespace {

cEdCond Cond(int nKind, int nIndex, int nOp, int nValue) {
  cEdCond c;
  c.m_nKind = static_cast<int8_t>(nKind);
  c.m_nIndex = static_cast<int16_t>(nIndex);
  c.m_nOp = static_cast<int8_t>(nOp);
  c.m_nValue = nValue;
  return c;
}

class PlayCond : public testing::Test {
 protected:
  PlayCond() : m_SavedSave(g_SaveData) {
    g_SaveData.m_vecCommonVar.assign(1000, 0);
    m_Stage.m_Scene.m_vecStageVar.assign(cStageScene::STAGE_VARS, 0);
    g_vPlayer.emplace_back();
  }
  ~PlayCond() override { g_SaveData = m_SavedSave; }

  cStageScene& Scene() { return m_Stage.m_Scene; }
  cPlayer& Hero() { return g_vPlayer.front(); }
  BOOL Test(cEdCond cond, cChara* pSubject) { return Scene().TestCond(cond, pSubject); }

  cSaveData m_SavedSave;
  BlockStage m_Stage;
};

// Kinds 1-3 read a common, stage or character variable b and compare it with the value a.
TEST_F(PlayCond, VariableKindsCompareByTheOperator) {
  struct Case {
    int nOp, b, a;
    BOOL bHolds;
  } cases[] = {
      {0, 3, 3, 1},  {0, 2, 3, 0},  {1, 2, 3, 1},  {1, 3, 3, 0},  {2, 3, 3, 1},  {2, 2, 3, 0}, {3, 3, 3, 1},
      {3, 4, 3, 0},  {4, 4, 3, 1},  {4, 3, 3, 0},  {5, 2, 3, 1},  {5, 3, 3, 0},
      {6, -6, 3, 1}, {6, -7, 3, 0}, {6, 5, 0, 1},  {6, 0, 0, 1},  // a = 0 always divides
      {7, -6, 3, 0}, {7, -7, 3, 1}, {7, 5, 0, 0},  // a = 0 never fails to divide
      {6, INT32_MIN, -1, 1}, {8, 3, 3, 0}, {-1, 3, 3, 0},  // no operator past 7
  };
  cChara npc;
  for (int nKind = 1; nKind <= 3; ++nKind) {
    for (const Case& k : cases) {
      g_SaveData.m_vecCommonVar[7] = nKind == 1 ? k.b : 0;
      Scene().m_vecStageVar[7] = nKind == 2 ? k.b : 0;
      npc.m_vecVar[7 % cChara::VAR_COUNT] = nKind == 3 ? k.b : 0;
      const int nIndex = nKind == 3 ? 7 % cChara::VAR_COUNT : 7;
      EXPECT_EQ(Test(Cond(nKind, nIndex, k.nOp, k.a), &npc), k.bHolds)
          << "kind " << nKind << " op " << k.nOp << " b " << k.b << " a " << k.a;
    }
  }
  // Without a subject a character variable or a status holds nothing, nor does a kind outside the
  // list (kinds 4 to 7 have their own tests).
  EXPECT_EQ(Test(Cond(3, 1, 0, 0), nullptr), 0);
  EXPECT_EQ(Test(Cond(4, 1, 0, 0), nullptr), 0);
  for (int nKind : {0, 8, -1}) EXPECT_EQ(Test(Cond(nKind, 1, 0, 0), &npc), 0) << nKind;
}

// A character tests its own variables; an item tests the hero's. Once held, a list that latches
// keeps holding; one that does not is tested again.
TEST_F(PlayCond, CharactersAndItemsLatchTheirLists) {
  cNpc npc;
  cItem item;
  npc.m_Def.m_vecCond = {Cond(3, 1, 0, 1)};
  item.m_Def.m_vecCond = npc.m_Def.m_vecCond;
  for (int bLatch : {0, 1}) {
    npc.m_Def.m_bCondLatch = item.m_Def.m_bCondLatch = static_cast<int8_t>(bLatch);
    npc.m_byCondLatch = item.m_byCondLatch = 0;
    Hero().m_vecVar[1] = 1;  // the hero's variable does not reach the character
    EXPECT_EQ(Scene().CheckCharaCond(npc), 0);
    npc.m_vecVar[1] = 1;
    EXPECT_EQ(Scene().CheckCharaCond(npc), 1);
    EXPECT_EQ(Scene().CheckItemCond(item), 1);
    EXPECT_EQ(npc.m_byCondLatch, 1);
    EXPECT_EQ(item.m_byCondLatch, 1);
    npc.m_vecVar[1] = Hero().m_vecVar[1] = 0;
    EXPECT_EQ(Scene().CheckCharaCond(npc), bLatch) << bLatch;
    EXPECT_EQ(Scene().CheckItemCond(item), bLatch) << bLatch;
  }
  // An empty list holds; with no hero an item's hero condition does not.
  EXPECT_EQ(Scene().CheckCharaCond(Hero()), 1);
  item.m_byCondLatch = 0;
  g_vPlayer.clear();
  EXPECT_EQ(Scene().CheckItemCond(item), 0);
}

TEST_F(PlayCond, AppearancePassFlags) {
  Scene().m_vecSubStepFlag.assign(60, 1);
  const cEdCond unmet = Cond(2, 0, 0, 1);
  PlaceBody(Hero(), 5000, 5000);  // far out of view, and still present
  // Characters and items: (conditions met, in view) in each combination.
  for (int i = 0; i < 4; ++i) {
    cNpc& npc = g_lstNpc.emplace_back();
    cItem& item = g_lstItem.emplace_back();
    const double x = i & 2 ? 400 : 5000;
    PlaceBody(npc, x, 400);
    PlaceBody(item, x, 400);
    if (!(i & 1)) npc.m_Def.m_vecCond = item.m_Def.m_vecCond = {unmet};
  }
  PlaceBody(m_Stage.m_Scene.m_lstShot.emplace_back(), 5000, 400);
  Scene().UpdateAppearance();
  EXPECT_EQ(Hero().m_bAppeared, 1);
  EXPECT_EQ(Hero().m_bInView, 1);
  for (uint8_t b : Scene().m_vecSubStepFlag) EXPECT_EQ(b, 0);
  const int aAppeared[] = {0, 1, 0, 1};
  const int aInView[] = {0, 0, 0, 1};
  auto npc = g_lstNpc.begin();
  auto item = g_lstItem.begin();
  for (int i = 0; i < 4; ++i, ++npc, ++item) {
    EXPECT_EQ(npc->m_bAppeared, aAppeared[i]) << i;
    EXPECT_EQ(npc->m_bInView, aInView[i]) << i;
    EXPECT_EQ(item->m_bAppeared, aAppeared[i]) << i;
    EXPECT_EQ(item->m_bInView, aInView[i]) << i;
  }
  EXPECT_EQ(Scene().m_lstShot.front().m_bAppeared, 1);
  EXPECT_EQ(Scene().m_lstShot.front().m_bInView, 0);
  // The stage variable changes: the unmet lists hold from the next pass on.
  Scene().m_vecStageVar[0] = 1;
  Scene().UpdateAppearance();
  EXPECT_EQ(g_lstNpc.front().m_bAppeared, 1);
  EXPECT_EQ(g_lstItem.front().m_bAppeared, 1);
}

}  // namespace
