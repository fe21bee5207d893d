// The play rules inside the play frame, on the stage harness: the blocks under the hero's feet.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "stage/block_cell.h"
#include "stage/harness/expect_same_play.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/item_apply.h"
#include "stage/player.h"
#include "stage/stage_scene.h"
#include "test_support.h"

using namespace qmstage;

namespace {

constexpr int FRAMES = 400;

cEdBlock EffectBlock(int nAction, int nAmount) {
  cEdBlock b = StageBuilder::Solid(1);
  b.m_nAction = static_cast<int8_t>(nAction);
  b.m_nActionValue = nAmount;
  return b;
}

// A 24 x 15 stage at two sub-steps per frame: the floor (row 13) from the blocks of a row text
// ('>' push right 10, '^' jump 4, '$' a coin block), the hero at (2, 12).
StageBuilder Floor(const std::string& strRow) {
  StageBuilder b(24, 15);
  cEdBlock coin = StageBuilder::Solid(1);
  coin.m_nItemKind = 2;
  coin.m_nItemIndex = 2;  // the coin of the stage palette
  b.Legend('>', EffectBlock(5, 10)).Legend('^', EffectBlock(1, 4)).Legend('$', coin);
  b.Row(13, strRow).Row(14, std::string(24, '#')).Hero(2, 12).HitLevel(2);
  b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  return b;
}

std::unique_ptr<StageHarness> Play(const cEdStage& stage) {
  auto h = std::make_unique<StageHarness>();
  h->SetFadeTime(1);
  h->Load(stage);
  AppliedItems().clear();
  return h;
}

void RunToPlayFrame(StageHarness& h, int n) {
  for (int i = 0; i < 2 * n + 100 && (g_lpStageScene == nullptr || g_lpStageScene->m_nFrame < n); ++i) h.Run("1");
}

// The hero stands still here: each frame it is given the cell under its feet, as its floor test
// gives it once it falls, so the rule reads the block in the frame's first sub-step.
TEST(PlayRules, TheBlockUnderTheHeroActsInEverySubStep) {
  auto h = Play(Floor(std::string(24, '>')).Build());
  for (int n = 1; n < FRAMES; ++n)
    h->Before(n, [] {
      if (g_vPlayer.empty() || g_lpStageScene == nullptr) return;
      cPlayer& hero = g_vPlayer.front();
      hero.m_dBottom += 1;
      const int nCell = g_lpStageScene->FindFootCell(hero);
      hero.m_dBottom -= 1;
      hero.m_pFootCell = &MapCell(nCell);
      hero.m_bAirborne = hero.m_bFallBlocked = 0;
    });
  h->Start(eSTART::TEST_PLAY);
  RunToPlayFrame(*h, 1);
  const cPlayer& hero = g_vPlayer.front();
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(hero.m_nBlockEffect, 5);
    EXPECT_EQ(hero.m_dBlockEffectValue, 0.5);
    EXPECT_GE(hero.m_dVX, 0.5);
    RunToPlayFrame(*h, n + 1);
  }
}

// Needs the hero's own moves (falling, MoveX, the jump state): from its start a strip of push
// blocks carries the hero 0.5 pixel a sub-step onto a jump block that launches it at each landing;
// a replay plays the same, pixel for pixel.
TEST(PlayRules, CarriedOntoAJumpBlockAndReplayed) {
  const std::string strReplay = qmtest::TempFile("rules_replay.rpl4_807").string();
  std::vector<TRACE> vecPlay;
  double dLaunch = 0, g = 0;
  {
    auto h = Play(Floor("#>>>>>^#################").Build());
    h->SetPixels(true);
    h->Start(eSTART::FREE);
    h->Run("240");
    vecPlay = FirstAttempt(h->PlayFrames());
    ASSERT_TRUE(h->SaveReplay(strReplay));
    dLaunch = g_vPlayer.front().JumpSpeedHbl(4);
    g = g_EdStage.m_dGravityStep;
  }
  ASSERT_GT(vecPlay.size(), 200u);
  int nCarried = 0, nLaunches = 0;
  for (size_t i = 1; i < vecPlay.size(); ++i) {
    const TRACE& a = vecPlay[i - 1];
    const TRACE& t = vecPlay[i];
    const int nColumn = static_cast<int>(a.dX) / 32 - 10;
    // Standing on the strip: carried 0.5 pixel a sub-step.
    if (nColumn >= 1 && nColumn <= 4 && (a.nHitFlags & 8) && (t.nHitFlags & 8)) {
      ++nCarried;
      EXPECT_DOUBLE_EQ(t.dX - a.dX, 1.0) << t.nFrame;
    }
    // Leaving the jump block: the launch speed, then the gravity of the sub-steps left in the frame
    // (the launch comes on the sub-step the hero lands on).
    if (t.dVY < 0 && a.dVY >= 0) {
      ++nLaunches;
      EXPECT_TRUE(t.dVY == dLaunch + g || t.dVY == dLaunch + g + g) << t.nFrame << " " << t.dVY;
    }
  }
  EXPECT_GT(nCarried, 20);
  EXPECT_GE(nLaunches, 2);
  StageHarness h;
  h.SetFadeTime(1);
  h.SetPixels(true);
  h.Start(eSTART::REPLAY, 0, strReplay);
  h.Run("400");
  ExpectSamePlay(vecPlay, FirstAttempt(h.PlayFrames()));
  std::filesystem::remove(strReplay);
}

// Needs the hero's own moves: standing on an item block, the item comes once a second.
TEST(PlayRules, ItemBlockGivesItsItemOncePerSecond) {
  auto h = Play(Floor(std::string(24, '$')).Build());
  h->Start(eSTART::TEST_PLAY);
  std::vector<int> vecFrames;  // play frames that gave the item
  for (int n = 1; n <= 180; ++n) {
    const size_t nBefore = AppliedItems().size();
    RunToPlayFrame(*h, n);
    if (AppliedItems().size() != nBefore) vecFrames.push_back(n);
  }
  // The first as soon as the hero has landed on it, then once a second.
  ASSERT_EQ(vecFrames.size(), 3u);
  EXPECT_LE(vecFrames[0], 2);
  EXPECT_EQ(vecFrames[1] - vecFrames[0], 60);
  EXPECT_EQ(vecFrames[2] - vecFrames[1], 60);
  AppliedItems().clear();
}

}  // namespace
