#include <gtest/gtest.h>

#include "stage/block_cell.h"
#include "stage/stage_scene.h"

namespace {

// Conditions hold by their kind: kind 1 holds, anything else does not.
struct KindScene : cStageScene {
  BOOL TestCond(cEdCond& cond, cChara*) override { return cond.m_nKind == 1; }
};

std::vector<cEdCond> Conds(std::initializer_list<int> kinds) {
  std::vector<cEdCond> v;
  for (int k : kinds) {
    v.emplace_back();
    v.back().m_nKind = static_cast<int8_t>(k);
  }
  return v;
}

TEST(BlockCond, ListModes) {
  KindScene scene;
  struct Case {
    std::vector<cEdCond> vec;
    int nMode;
    BOOL bHolds;
  } cases[] = {
      {{}, 0, 1}, {{}, 1, 0},  // an empty list holds only when all must hold
      {Conds({1, 1}), 0, 1}, {Conds({1, 2}), 0, 0}, {Conds({2, 1}), 1, 1}, {Conds({2, 2}), 1, 0},
      // any other mode never holds, not even over an empty list or conditions that all hold
      {{}, 2, 0}, {Conds({1}), 2, 0}, {Conds({1}), -1, 0}, {{}, 127, 0},
  };
  for (Case& k : cases) EXPECT_EQ(scene.CheckCondList(k.vec, k.nMode, nullptr), k.bHolds);
}

TEST(BlockCond, CellsLatchOnceTheirConditionsHeld) {
  KindScene scene;
  cBlockCell cell;
  EXPECT_EQ(scene.CheckBlockCond(cell), 1);  // no conditions
  cell.m_vecCond = Conds({2});
  EXPECT_EQ(scene.CheckBlockCond(cell), 0);
  EXPECT_EQ(cell.m_byCondLatch, 0);
  cell.m_vecCond = Conds({1});
  EXPECT_EQ(scene.CheckBlockCond(cell), 1);
  EXPECT_EQ(cell.m_byCondLatch, 1);
  cell.m_vecCond = Conds({2});
  EXPECT_EQ(scene.CheckBlockCond(cell), 0);  // latch switch off: tested again
  cell.m_bCondLatch = 1;
  EXPECT_EQ(scene.CheckBlockCond(cell), 1);
  // A copy of a cell takes its latch along.
  cBlockCell copy = cell;
  EXPECT_EQ(scene.CheckBlockCond(copy), 1);
}

// The stage scene of the moment answers the appearance of blocks with conditions; with none,
// every block shows.
TEST(BlockCond, HitTypeAsksTheStageScene) {
  KindScene scene;
  cBlockCell cell;
  cell.m_nCell = 1;
  cell.m_nHitType = 1;
  cell.m_vecCond = Conds({2});
  g_lpStageScene = nullptr;
  EXPECT_EQ(cell.GetHitType(0), 1);
  g_lpStageScene = &scene;
  EXPECT_EQ(cell.GetHitType(0), 0);
  cell.m_vecCond = Conds({1});
  EXPECT_EQ(cell.GetHitType(0), 1);
  EXPECT_EQ(cell.m_byCondLatch, 1);
  // Without the latch switch the conditions are tested each time; with it, never again.
  cell.m_vecCond = Conds({2});
  EXPECT_EQ(cell.GetHitType(0), 0);
  cell.m_bCondLatch = 1;
  EXPECT_EQ(cell.GetHitType(0), 1);
  g_lpStageScene = nullptr;
}

}  // namespace
