// Shots in play on the stage harness: a turret fires aimed fans at the hero, the shots fly and hit
// the hero through the contact pass, and a recorded play replays the same, random spread included.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "data/database.h"
#include "demo/records.h"
#include "stage/harness/expect_same_play.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/player.h"
#include "stage/shot.h"
#include "stage/stage_scene.h"
#include "test_support.h"

using namespace qmstage;

namespace {

// A 20 x 15 stage with its floor at row 13; the hero (HP 5) at (2, 12) and a turret at (12, 12)
// firing every half second.
StageBuilder Turret(int nSpread) {
  cEdChara hero = StageBuilder::DemoHero();
  hero.m_nMaxHp = 5;
  cEdChara turret = StageBuilder::PlainNpc(2);
  turret.m_vecFlow = {demo::TurretFlow(4, nSpread)};
  StageBuilder b(20, 15);
  b.Row(13, std::string(20, '#')).Hero(2, 12, hero).Npc(turret, 12, 12);
  b.Set([](cEdStage& s) {
    s.m_bIntroStart = 0;
    s.m_nInvinciblePlayer = 10;
  });
  return b;
}

TEST(ShotPlay, ATurretFiresAimedFansEveryHalfSecondThatHurtTheHero) {
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(Turret(0).Build());
  h.Start(eSTART::TEST_PLAY);
  std::vector<int> vecFired;  // frames at which the shot count grew by 3
  std::vector<double> vecVY;  // the first volley's vertical velocities
  for (int i = 0; i < 100; ++i) {
    const size_t nBefore = g_lpStageScene != nullptr ? g_lpStageScene->m_lstShot.size() : 0;
    h.Run("1");
    if (g_lpStageScene == nullptr) continue;
    const size_t nAfter = g_lpStageScene->m_lstShot.size();
    if (nAfter >= nBefore + 3) {
      vecFired.push_back(i);
      if (vecVY.empty())
        for (const cShot& s : g_lpStageScene->m_lstShot) vecVY.push_back(s.m_dShotVY);
    }
  }
  ASSERT_GE(vecFired.size(), 3u);
  EXPECT_EQ(vecFired[1] - vecFired[0], 30);
  EXPECT_EQ(vecFired[2] - vecFired[1], 30);
  // A fan: one level with the hero, one above, one below, all flying left toward it.
  ASSERT_EQ(vecVY.size(), 3u);
  EXPECT_LT(vecVY[0] * vecVY[2], 0);
  for (const cShot& s : g_lpStageScene->m_lstShot) EXPECT_LT(s.m_dShotVX, 0);
  const std::vector<TRACE> v = h.PlayFrames();
  const auto it = std::find_if(v.begin(), v.end(), [](const TRACE& t) { return t.nHp < 5; });
  ASSERT_NE(it, v.end());
  EXPECT_NE(std::find(it->vecSound.begin(), it->vecSound.end(), 7), it->vecSound.end());
}

TEST(ShotPlay, ARecordedPlayWithRandomSpreadReplaysTheSame) {
  const std::string strReplay = qmtest::TempFile("shot.rpl4_807").string();
  std::vector<TRACE> vecPlay;
  {
    StageHarness h;
    h.SetFadeTime(1);
    h.Load(Turret(15).Build());
    h.Start(eSTART::FREE);
    h.Run("10, 20 R, 40, 10 L, 40");
    vecPlay = h.PlayFrames();
    ASSERT_TRUE(std::any_of(vecPlay.begin(), vecPlay.end(), [](const TRACE& t) { return t.nShots >= 3; }));
    ASSERT_TRUE(h.SaveReplay(strReplay));
  }
  ExpectReplayPlaysSame(vecPlay, strReplay);
  std::filesystem::remove(strReplay);
}

// The hero's sword (button 3, sword type 1): with its frames it swings; once its row has no frames
// the guarded access reports the missing frame 0, the game is told to close, and no sword is made.
TEST(ShotPlay, ASwordTypeWithoutFramesIsReportedAndClosesTheGame) {
  StageBuilder b(20, 15);
  b.Row(13, std::string(20, '#')).Hero(2, 12);
  b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(b.Build());
  h.Start(eSTART::TEST_PLAY);
  h.Run("20");
  auto closes = [&](size_t nFrom) {
    int n = 0;
    for (size_t i = nFrom; i < h.Trace().size(); ++i) n += h.Trace()[i].nCloses;
    return n;
  };
  size_t nFrom = h.Trace().size();
  h.Run("1 C");
  ASSERT_NE(g_lpStageScene, nullptr);
  EXPECT_EQ(g_lpStageScene->m_lstShot.size(), 1u) << "a sword with frames";
  EXPECT_EQ(closes(nFrom), 0);
  h.Run("20");
  std::vector<cEdSwordFrame>& vecFrame = g_Database.m_vecSwordType.at(1).m_vecFrame;
  const std::vector<cEdSwordFrame> vecSaved = vecFrame;
  vecFrame.clear();
  const size_t nReport = qmtest::ReportText().size();
  nFrom = h.Trace().size();
  h.Run("1 C");
  vecFrame = vecSaved;
  EXPECT_TRUE(g_lpStageScene->m_lstShot.empty());
  EXPECT_GT(closes(nFrom), 0);
  EXPECT_NE(qmtest::ReportText().find("err V[0] ( 0 , ", nReport), std::string::npos);
}

}  // namespace
