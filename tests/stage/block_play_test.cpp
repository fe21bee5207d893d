// Block collision, physics and spawning in play, on the stage harness.
#include <gtest/gtest.h>

#include "data/edshot.h"
#include "demo/records.h"
#include "stage/block_cell.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/npc.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

using namespace qmstage;

namespace {

cStageScene& Scene() { return *g_lpStageScene; }

// A 20 x 15 stage with its floor at row 13 and the hero at (2, 12).
StageBuilder Floor() {
  StageBuilder b(20, 15);
  b.Row(13, std::string(20, '#')).Hero(2, 12);
  b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  return b;
}

// Runs play frames until the frame counter reaches n.
void RunToFrame(StageHarness& h, int n) {
  for (int i = 0; i < 1000 && (g_lpStageScene == nullptr || Scene().m_nFrame < n); ++i) h.Run("1");
}

std::vector<int> TriggersOf(int nId) {
  std::vector<int> v;
  for (const auto& [nWho, nTrigger] : Scene().m_vecFiredTrigger)
    if (nWho == nId && nTrigger != 21) v.push_back(nTrigger);
  return v;
}

TEST(BlockPlay, ADroppedCharacterFallsAndLandsOnTheFramePredicted) {
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(Floor().HitLevel(1).Npc(StageBuilder::PlainNpc(2), 8, 2).Build());
  h.Start(eSTART::TEST_PLAY);
  RunToFrame(h, 1);
  ASSERT_EQ(g_lstNpc.size(), 1u);
  const cNpc& npc = g_lstNpc.front();
  const double g = g_EdStage.m_dGravityStep;
  const double dLimit = g_EdStage.m_dSpeedLimitStep;
  const double y0 = (2 + 10) * 32 + npc.m_Area.nBaseHitOffsetY;
  const int h0 = npc.m_nHeight;
  // The frame on which y0 + g k (k + 1) / 2, the speed capped at the limit, first reaches the floor.
  int nLand = 0;
  for (int k = 1; k < 200 && nLand == 0; ++k) {
    double dFall = 0;
    for (int j = 1; j <= k; ++j) dFall += std::min(j * g, dLimit);
    if (y0 + dFall + h0 - 1 >= (13 + 10) * 32) nLand = k;
  }
  ASSERT_GT(nLand, 1);
  double y = y0, v = 0;
  for (int k = 1; k <= nLand + 2; ++k) {
    RunToFrame(h, k);
    ASSERT_EQ(g_lstNpc.size(), 1u);
    if (k < nLand) {
      v = std::min(v + g, dLimit);
      y += v;
      EXPECT_EQ(npc.m_dY, y) << k;
      EXPECT_EQ(npc.m_dVY, v) << k;
      EXPECT_FALSE(npc.m_bHitBottom) << k;
      EXPECT_TRUE(TriggersOf(npc.m_nId).empty()) << k;
    } else if (k == nLand) {
      EXPECT_EQ(npc.m_dBottom - static_cast<int>(npc.m_dBottom) + (13 + 10) * 32 - 1, npc.m_dBottom);
      EXPECT_EQ(static_cast<int>(npc.m_dBottom), (13 + 10) * 32 - 1);
      EXPECT_EQ(npc.m_dVY, 0);
      EXPECT_TRUE(npc.m_bHitBottom);
      EXPECT_FALSE(npc.m_bAirborne);
      EXPECT_EQ(TriggersOf(npc.m_nId), (std::vector<int>{9, 13, 15}));
    }
  }
  // Standing: it lands again every sub-step on the same row.
  EXPECT_EQ(static_cast<int>(npc.m_dBottom), (13 + 10) * 32 - 1);
}

TEST(BlockPlay, AKnockedCharacterStopsAtTheWall) {
  StageHarness h;
  h.SetFadeTime(1);
  StageBuilder b = Floor();
  b.Row(12, "....#");
  h.Load(b.Npc(StageBuilder::PlainNpc(2), 7, 12).Build());
  h.Start(eSTART::TEST_PLAY);
  h.Before(5, [] { g_lstNpc.front().ApplyImpact(20, -200, 0); });
  RunToFrame(h, 60);
  ASSERT_EQ(g_lstNpc.size(), 1u);
  const cNpc& npc = g_lstNpc.front();
  // The left edge on the first pixel of the cell right of the wall at column 4.
  EXPECT_EQ(static_cast<int>(npc.m_dX), (5 + 10) * 32);
  EXPECT_EQ(npc.m_dImpactVX, 0);
  const std::vector<int> v = TriggersOf(npc.m_nId);
  const std::vector<int> vLeft = {9, 10, 11};
  EXPECT_NE(std::search(v.begin(), v.end(), vLeft.begin(), vLeft.end()), v.end());
}

TEST(BlockPlay, AFlyerThatDiesOnBlocksIsRemovedAtItsFirstSolidCell) {
  StageHarness h;
  h.SetFadeTime(1);
  StageBuilder b = Floor();
  b.Row(5, "..........#");
  cEdChara flyer = StageBuilder::PlainNpc(2);
  flyer.m_nFlyMode = 3;
  h.Load(b.Npc(flyer, 6, 5).Build());
  h.Start(eSTART::TEST_PLAY);
  RunToFrame(h, 3);
  ASSERT_EQ(g_lstNpc.size(), 1u);
  EXPECT_EQ(g_lstNpc.front().m_dY, g_lstNpc.front().m_rcFrameStart.dTop);  // no gravity
  // The update sets the velocity afresh every sub-step; a momentum without stop ease keeps it going.
  g_lstNpc.front().m_dInertiaX = 4;
  g_lstNpc.front().m_dStopDecel = 0;
  int nFrame = 0;
  double dRight = 0;
  for (int k = 4; k < 60 && !g_lstNpc.empty(); ++k) {
    dRight = g_lstNpc.front().m_dRight;
    RunToFrame(h, k);
    nFrame = k;
  }
  EXPECT_TRUE(g_lstNpc.empty());
  // Removed in the frame whose sub-steps took its right edge into column 10.
  EXPECT_LT(static_cast<int>(dRight), (10 + 10) * 32);
  EXPECT_GE(static_cast<int>(dRight + 4 * g_EdStage.m_nHitFactor), (10 + 10) * 32);
  EXPECT_GT(nFrame, 4);
}

TEST(BlockPlay, PlacedCopiesTakeSerialsAndOneOutsideTheStageNone) {
  StageHarness h;
  h.SetFadeTime(1);
  cEdChara def = StageBuilder::PlainNpc(2);
  def.m_nCloneStepX = 32 * 12;
  h.Load(Floor().Npc(def, 10, 12, 3).Build());  // the third copy lies past the map's right edge
  h.Start(eSTART::TEST_PLAY);
  RunToFrame(h, 1);
  ASSERT_EQ(g_lstNpc.size(), 2u);
  EXPECT_EQ(g_lstNpc.front().m_nId, 1);
  EXPECT_EQ(g_lstNpc.back().m_nId, 2);
  EXPECT_EQ(Scene().m_nNextCharaId, 3);
  EXPECT_EQ(g_lstNpc.back().m_dX - g_lstNpc.front().m_dX, 384);
}

TEST(BlockPlay, SummonedBlocksAndCharactersInPlay) {
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(Floor().Build());
  h.Start(eSTART::TEST_PLAY);
  RunToFrame(h, 2);
  const int nShift = Scene().m_ScrollX.m_nShift;
  auto cell = [&](int c, int r) -> cBlockCell& {
    return g_vBlockCell[static_cast<size_t>(c + 10 + ((r + 10) << nShift))];
  };
  cEdBlock brick = StageBuilder::Solid(2);
  cEdShot shot;
  const double x = (8 + 10) * 32, y = (10 + 10) * 32;
  shot.m_nBlockMode = 2;
  Scene().SummonBlock(x, y, shot, brick);
  EXPECT_EQ(cell(8, 10).m_nCell, 2);
  shot.m_nBlockMode = 1;
  Scene().SummonBlock(x, y, shot, brick);
  EXPECT_EQ(cell(8, 10).m_nCell, 0);
  // The once-only list outlives a retry of the stage: the cell stays alone.
  Scene().SetStage(1, 0);
  shot.m_nBlockMode = 2;
  Scene().SummonBlock(x, y, shot, brick);
  EXPECT_EQ(cell(8, 10).m_nCell, 0);
  // A character summoned into the floor is dropped; one in the air stays and falls.
  const int nNext = Scene().m_nNextCharaId;
  const size_t nBefore = g_lstNpc.size();
  Scene().SpawnSummonedChara(g_lstNpc, (5 + 10) * 32, (13 + 10) * 32, 2, 0, shot, StageBuilder::PlainNpc(2),
                             Scene().m_nNextCharaId, nullptr);
  EXPECT_EQ(g_lstNpc.size(), nBefore);
  EXPECT_EQ(Scene().m_nNextCharaId, nNext);
  Scene().SpawnSummonedChara(g_lstNpc, (5 + 10) * 32, (8 + 10) * 32, 2, 0, shot, StageBuilder::PlainNpc(2),
                             Scene().m_nNextCharaId, nullptr);
  ASSERT_EQ(g_lstNpc.size(), nBefore + 1);
  EXPECT_EQ(Scene().m_nNextCharaId, nNext + 1);
  const double y0 = g_lstNpc.back().m_dY;
  RunToFrame(h, Scene().m_nFrame + 5);
  EXPECT_GT(g_lstNpc.back().m_dY, y0);
}

}  // namespace

namespace {

TEST(BlockPlay, CellsAndCharactersShowTheirPictures) {
  StageHarness h;
  h.SetFadeTime(1);
  h.SetPixels(true);
  StageBuilder b = Floor();
  b.Legend('x', [] {
    cEdBlock deadly = StageBuilder::Solid(2);
    deadly.m_nHitType = 2;
    return deadly;
  }());
  b.Row(11, "......x");
  h.Load(b.Npc(StageBuilder::PlainNpc(2), 8, 12).Build());
  h.Start(eSTART::TEST_PLAY);
  RunToFrame(h, 3);
  h.Run("1");
  const int sx = static_cast<int>(Scene().m_ScrollX.m_dPos);
  const int sy = static_cast<int>(Scene().m_ScrollY.m_dPos);
  const int xFloor = (3 + 10) * 32 - sx, yFloor = (13 + 10) * 32 - sy;
  const uint32_t dwBack = h.Pixel(xFloor + 10, yFloor - 40);  // an empty cell: the backdrop
  // Each cell shows its own picture: the floor's, and cell 2's for the deadly one.
  for (int i = 0; i < 32; i += 4) {
    SCOPED_TRACE(i);
    EXPECT_EQ(h.Pixel(xFloor + i, yFloor + i), h.Pixel(xFloor + 32 + i, yFloor + i));
  }
  bool bDiffers = false, bDrawn = false;
  for (int i = 0; i < 32; ++i)
    for (int j = 0; j < 32; ++j) {
      const uint32_t dwDeadly = h.Pixel((6 + 10) * 32 - sx + i, (11 + 10) * 32 - sy + j);
      bDiffers |= dwDeadly != h.Pixel(xFloor + i, yFloor + j);
      bDrawn |= h.Pixel(xFloor + i, yFloor + j) != dwBack;
    }
  EXPECT_TRUE(bDiffers);
  EXPECT_TRUE(bDrawn);
  const cNpc& npc = g_lstNpc.front();
  const int xBody = static_cast<int>(npc.m_dX) - sx, yBody = static_cast<int>(npc.m_dY) - sy;
  bool bCharaDrawn = false;  // the character shows its picture
  for (int i = 0; i < 32; ++i)
    for (int j = 0; j < 32; ++j) bCharaDrawn |= h.Pixel(xBody + i, yBody + j) != dwBack;
  EXPECT_TRUE(bCharaDrawn);
}

}  // namespace

namespace {

TEST(BlockPlay, TheTriggerRecordKeepsItsNewestPartOnly) {
  cStageScene scene;
  cChara c;
  const size_t nKeep = cStageScene::FIRED_TRIGGER_KEEP;
  for (size_t i = 0; i < 5 * nKeep; ++i) {
    c.m_nId = static_cast<int>(i);
    scene.FireTrigger(c, 9);
  }
  ASSERT_GE(scene.m_vecFiredTrigger.size(), nKeep);
  EXPECT_LE(scene.m_vecFiredTrigger.size(), 2 * nKeep);
  EXPECT_EQ(scene.m_vecFiredTrigger.back().first, static_cast<int>(5 * nKeep - 1));
  EXPECT_EQ(scene.m_vecFiredTrigger.front().first,
            static_cast<int>(5 * nKeep - scene.m_vecFiredTrigger.size()));
}

}  // namespace

namespace {

TEST(BlockPlay, TheDemoWalkersStandOnTheLedgeAndTheGround) {
  StageHarness h;
  h.SetFadeTime(1);
  cEdStage stage = demo::DemoStage();
  stage.m_bIntroStage = stage.m_bIntroStart = 0;
  h.Load(stage);
  h.Start(eSTART::TEST_PLAY);
  RunToFrame(h, 120);
  // Three walkers, the flyer, the charger, the ghost, the hunter, the herald, the turret, the
  // summoner, the platform and the crusher.
  ASSERT_EQ(g_lstNpc.size(), 12u);
  std::vector<int> vecBottom;
  for (const cNpc& npc : g_lstNpc) {
    if (npc.m_Def.m_strName != "Walker") continue;
    vecBottom.push_back(static_cast<int>(npc.m_dBottom));
    EXPECT_FALSE(npc.m_bAirborne);
  }
  EXPECT_EQ(vecBottom, (std::vector<int>{(9 + 10) * 32 - 1, (9 + 10) * 32 - 1, (13 + 10) * 32 - 1}));
}

}  // namespace
