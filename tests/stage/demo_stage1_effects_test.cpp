// Stage 1 of the demo in play: the crusher shakes the screen as it lands and crushes what it lands
// on, the heart sends a wave over the screen as the hero takes it, and the "STAGE 1" card shows for
// two seconds from the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "demo/records.h"
#include "stage/harness/stage_harness.h"
#include "stage/item.h"
#include "stage/npc.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

using namespace qmstage;

namespace {

constexpr double kMargin = 10 * 32;  // stage coordinates start ten blocks out

// Demo stage 1 without its banners, the hero at a cell and only the placed characters named (the
// hero always stays); bItems keeps its items.
cEdStage Stage1With(int nHeroX, int nHeroY, std::vector<std::string> vecKeep, bool bItems) {
  cEdStage stage = demo::DemoStage();
  stage.m_bIntroStage = stage.m_bIntroStart = 0;
  std::erase_if(stage.m_vecPlacedChara, [&](const cEdChara& c) {
    return c.m_nControl != 0 && std::find(vecKeep.begin(), vecKeep.end(), c.m_strName) == vecKeep.end();
  });
  if (!bItems) stage.m_vecPlacedItem.clear();
  cEdChara& hero = stage.m_vecPlacedChara[static_cast<size_t>(stage.GetHeroIndex())];
  hero.m_nX = static_cast<int16_t>(nHeroX);
  hero.m_nY = static_cast<int16_t>(nHeroY);
  return stage;
}

const cNpc* FindNpc(const char* szName) {
  for (const cNpc& npc : g_lstNpc)
    if (npc.m_Def.m_strName == szName) return &npc;
  return nullptr;
}

int RunningScrEffect() { return g_lpStageScene ? g_lpStageScene->m_ScrEffect.m_nEffect : -1; }

// The crusher hangs at row 9 and lands on the ground top (row 13): the shake starts as it arrives
// and not before, and ends while the crusher rests.
TEST(DemoStage1, TheCrusherShakesTheScreenAsItLands) {
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(Stage1With(32, 12, {"Crusher"}, false));  // the crusher in view, the hero clear of it
  h.Start(eSTART::TEST_PLAY);
  h.Run("2");
  ASSERT_NE(g_lpStageScene, nullptr);
  ASSERT_NE(FindNpc("Crusher"), nullptr);
  const double dTop = (9 * 32) + kMargin, dLanded = (12 * 32) + kMargin;
  EXPECT_DOUBLE_EQ(FindNpc("Crusher")->m_dY, dTop);
  int nLanded = -1, nShakeFrom = -1, nShakeTo = -1;
  double dLowest = 0;
  for (int i = 0; i < 200 && nShakeTo < 0; ++i) {
    h.Run("1");
    const cNpc* p = FindNpc("Crusher");
    ASSERT_NE(p, nullptr);
    dLowest = std::max(dLowest, p->m_dY);
    if (nLanded < 0 && p->m_dY >= dLanded - 1e-6) nLanded = i;
    if (nShakeFrom < 0 && RunningScrEffect() == demo::SCREFFECT_SHAKE) {
      nShakeFrom = i;
      EXPECT_EQ(g_lpStageScene->m_ScrEffect.m_pRow->m_nKind, 2);  // "振動（横）"
    }
    if (nShakeFrom >= 0 && RunningScrEffect() == 0) nShakeTo = i;
  }
  EXPECT_NEAR(dLowest, dLanded, 1e-6);  // on the ground, not into it
  ASSERT_GE(nLanded, 0);
  EXPECT_EQ(nShakeFrom, nLanded + 1);  // the frame after, as its flow goes on from the drop
  ASSERT_GT(nShakeTo, nShakeFrom);
  EXPECT_LE(nShakeTo - nShakeFrom, 40);  // about half a second
  EXPECT_NEAR(FindNpc("Crusher")->m_dY, dLanded, 1e-6);  // still resting
}

// A hero standing where the crusher lands is crushed against the ground as it comes down on it.
TEST(DemoStage1, TheCrusherCrushesTheHeroUnderIt) {
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(Stage1With(38, 12, {"Crusher"}, false));
  h.Start(eSTART::TEST_PLAY);
  h.Run("2");
  ASSERT_NE(FindNpc("Crusher"), nullptr);
  const double dTop = (9 * 32) + kMargin, dLanded = (12 * 32) + kMargin;
  bool bDead = false;
  for (int i = 0; i < 120 && !bDead; ++i) {
    h.Run("1");
    const TRACE& t = h.Trace().back();
    bDead = std::find(t.vecLog.begin(), t.vecLog.end(), "Dead 6") != t.vecLog.end();
  }
  ASSERT_TRUE(bDead);
  EXPECT_EQ(h.Trace().back().bDead, 1);
  const double dY = FindNpc("Crusher")->m_dY;
  EXPECT_GT(dY, dTop);  // on its way down
  EXPECT_LT(dY, dLanded);
}

// The hero drops onto the heart on the brick ledge: the wave starts on the frame the heart goes.
TEST(DemoStage1, TakingTheHeartWavesTheScreen) {
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(Stage1With(25, 7, {}, true));
  h.Start(eSTART::TEST_PLAY);
  h.Run("1");
  ASSERT_NE(g_lpStageScene, nullptr);
  auto hasHeart = [] {
    return std::any_of(g_lstItem.begin(), g_lstItem.end(), [](const cItem& it) { return it.m_Def.m_strName == "Heart"; });
  };
  ASSERT_TRUE(hasHeart());
  EXPECT_EQ(RunningScrEffect(), 0);
  int nTaken = -1, nWave = -1;
  for (int i = 0; i < 120 && (nTaken < 0 || nWave < 0); ++i) {
    h.Run("1");
    if (nTaken < 0 && !hasHeart()) nTaken = i;
    if (nWave < 0 && RunningScrEffect() == demo::SCREFFECT_WAVE) {
      nWave = i;
      EXPECT_EQ(g_lpStageScene->m_ScrEffect.m_pRow->m_nKind, 6);  // "波（横）"
    }
  }
  ASSERT_GE(nTaken, 0);
  EXPECT_EQ(nWave, nTaken);
  // The wave calms down and ends after its second.
  h.Run("70");
  EXPECT_EQ(RunningScrEffect(), 0);
}

// The card is on show, centred on the screen, for the first two seconds of play.
TEST(DemoStage1, TheStageCardShowsForTwoSeconds) {
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(Stage1With(2, 12, {}, true));
  h.SetPixels(true);
  h.Start(eSTART::TEST_PLAY);
  h.Run("10");
  EXPECT_EQ(h.Pixel(240, 220), 0xFFFFFFu);  // the card's white frame at its top left
  ASSERT_NE(g_lpStageScene, nullptr);
  ASSERT_EQ(g_lpStageScene->m_lstPicture.size(), 1u);
  const cPictureInst& card = g_lpStageScene->m_lstPicture.front();
  EXPECT_EQ(card.m_nPicture, demo::PICTURE_STAGE1);
  EXPECT_EQ(card.m_nScreenX, 320 - 80);
  EXPECT_EQ(card.m_nScreenY, 240 - 20);
  h.Run("140");
  const std::vector<TRACE> vec = h.PlayFrames();
  const long nShown = std::count_if(vec.begin(), vec.end(), [](const TRACE& t) { return t.nPictures == 1; });
  EXPECT_EQ(nShown, 120);
  EXPECT_EQ(vec.back().nPictures, 0);
  EXPECT_NE(h.Pixel(240, 220), 0xFFFFFFu);
}

}  // namespace
