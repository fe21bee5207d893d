// Body contacts in play on the stage harness: the hero walks into an enemy, both are hurt, the
// hero is protected for its invincibility time, and the enemy, hit again once its guard ends,
// dies, scores and leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "base/report_log.h"
#include "data/save_data.h"
#include "stage/harness/expect_same_play.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/npc.h"
#include "stage/stage_scene.h"
#include "test_support.h"

using namespace qmstage;

namespace {

bool Sounded(const TRACE& t, int n) { return std::find(t.vecSound.begin(), t.vecSound.end(), n) != t.vecSound.end(); }

// A 20 x 15 stage with its floor at row 13; the hero (power 1, HP 3, 60 frames of invincibility)
// at (2, 12) and an enemy (power 1, HP 2, score 100) at (4, 12).
StageBuilder Duel() {
  cEdChara hero = StageBuilder::DemoHero();
  hero.m_nPower = 1;
  hero.m_nMaxHp = 3;
  cEdChara enemy = StageBuilder::PlainNpc(2);
  enemy.m_nPower = 1;
  enemy.m_nMaxHp = 2;
  enemy.m_nScore = 100;
  StageBuilder b(20, 15);
  b.Row(13, std::string(20, '#')).Hero(2, 12, hero).Npc(enemy, 4, 12);
  b.Set([](cEdStage& s) {
    s.m_bIntroStart = 0;
    s.m_nInvinciblePlayer = 60;
  });
  return b;
}

// The first play frame at or after index nFrom that passes the test.
template <class F>
size_t FindFrame(const std::vector<TRACE>& v, size_t nFrom, F f) {
  for (size_t i = nFrom; i < v.size(); ++i)
    if (f(v[i])) return i;
  return v.size();
}

TEST(ContactPlay, TheHeroAndAnEnemyHurtEachOtherUntilTheEnemyDies) {
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(Duel().Build());
  h.Start(eSTART::TEST_PLAY);
  h.Run("5, 16 R, 100");  // walks into the enemy and stays there
  const std::vector<TRACE> v = h.PlayFrames();
  ASSERT_FALSE(v.empty());
  const int nHp = v.front().nHp;
  ASSERT_EQ(nHp, 3);
  const int nScore = v.front().nScore;
  const size_t nHit = FindFrame(v, 0, [&](const TRACE& t) { return t.nHp < nHp; });
  ASSERT_LT(nHit, v.size());
  EXPECT_EQ(v[nHit].nHp, 2);
  EXPECT_TRUE(Sounded(v[nHit], 7));
  EXPECT_EQ(v[nHit].nCharas, 1);
  // Invincible for 60 frames: no further loss although the bodies still touch.
  for (size_t i = nHit; i < v.size() && i < nHit + 60; ++i) ASSERT_EQ(v[i].nHp, 2) << i;
  // The enemy's guard against the hero ends after 30 frames: the second hit defeats it.
  const size_t nDefeat = FindFrame(v, nHit + 1, [](const TRACE& t) { return Sounded(t, 9); });
  ASSERT_LT(nDefeat, v.size());
  EXPECT_EQ(v[nDefeat].nFrame - v[nHit].nFrame, 30);
  EXPECT_TRUE(Sounded(v[nDefeat], 7));
  EXPECT_EQ(v[nDefeat].nScore, nScore + 100);
  EXPECT_EQ(v[nDefeat].nHp, 2);
  // Sound 9 once per death; the dead enemy leaves once its display is over.
  EXPECT_EQ(std::count_if(v.begin(), v.end(), [](const TRACE& t) { return Sounded(t, 9); }), 1);
  EXPECT_EQ(v.back().nCharas, 0);
}

TEST(ContactPlay, AHeroOutOfHpIsLostAndItsPlayReplays) {
  const std::string strReplay = qmtest::TempFile("contact.rpl4_807").string();
  StageBuilder b = Duel();
  b.Set([](cEdStage& s) { s.m_nInvinciblePlayer = 0; });
  b.Stage().m_vecPlacedChara.back().m_nPower = 5;  // one touch takes all the hero's HP
  std::vector<TRACE> vecPlay;
  {
    StageHarness h;
    h.SetFadeTime(1);
    h.Load(b.Build());
    h.Start(eSTART::FREE);
    h.Run("5, 16 R, 20");
    vecPlay = h.PlayFrames();
    const size_t nLost = FindFrame(vecPlay, 0, [](const TRACE& t) { return t.bDead != 0; });
    ASSERT_LT(nLost, vecPlay.size());
    EXPECT_EQ(vecPlay[nLost].nHp, 0);
    // The pass that lost the hero ended the frame, and does not stay marked as running.
    ASSERT_NE(g_lpStageScene, nullptr);
    EXPECT_EQ(g_lpStageScene->m_bContactRunning, 0);
    ASSERT_TRUE(h.SaveReplay(strReplay));
    std::vector<int> vecSound;
    for (const TRACE& t : vecPlay) vecSound.insert(vecSound.end(), t.vecSound.begin(), t.vecSound.end());
    // The hit, then the lost hero.
    const auto it7 = std::find(vecSound.begin(), vecSound.end(), 7);
    EXPECT_LT(it7, std::find(it7, vecSound.end(), 8));
    EXPECT_NE(std::find(vecSound.begin(), vecSound.end(), 8), vecSound.end());
  }
  ExpectReplayPlaysSame(vecPlay, strReplay);
  std::filesystem::remove(strReplay);
}

}  // namespace
