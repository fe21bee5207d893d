// A whole stage clear on the stage harness: a score item, the goal, the clear sound, the tally's
// extra lives each with its sound, its icon and its 30 held frames, and then the clear state.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/save_data.h"
#include "data/system_data.h"
#include "demo/records.h"
#include "program/scene_manager.h"
#include "stage/harness/expect_same_play.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/stage_scene.h"
#include "test_support.h"

using namespace qmstage;

namespace {

constexpr int SE_CLEAR = 14, SE_EXTRA_LIFE = 15;

// 20 x 15 cells, the floor on row 13, the hero at column 2, a bonus of nBonus points at column 5
// and the goal at column 8.
cEdStage ClearStage(int nBonus) {
  cEdItem bonus = demo::ItemDef("Bonus", 2);
  bonus.m_vecCmd = {demo::ItemStatusOpCmd({{3, 5}, {4, 3}, {5, 1}, {7, nBonus}})};
  StageBuilder b(20, 15);
  b.Row(13, std::string(20, '#')).Hero(2, 12).Item(bonus, 5, 12).Item(demo::Goal(), 8, 12);
  b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  return b.Build();
}

int Sounds(const TRACE& t, int n) { return static_cast<int>(std::count(t.vecSound.begin(), t.vecSound.end(), n)); }

// The stage's records from the first play frame on, held ones included, up to the clear state.
std::vector<TRACE> StageFrames(const std::vector<TRACE>& v) {
  std::vector<TRACE> out;
  for (const TRACE& t : v) {
    if (t.nScene != SCENE_STAGE || t.nFrame < 1) continue;
    out.push_back(t);
    if (t.nState == cStageScene::STATE_CLEAR) break;
  }
  return out;
}

// The demo's System data gives an extra life every 100 points of the game score: a bonus of 300
// on a game score of 0 earns three. Each comes with sound 15 and 30 held frames showing its own
// icon, which rises a pixel every four frames; the lives stop at 99. Then the clear state.
TEST(StageClearPlay, TheTallyHoldsThirtyFramesForEachExtraLifeBeforeTheClearState) {
  struct CASE {
    int nLives;
    std::vector<int> vecLives;  // during each hold
  };
  const std::string strReplay = qmtest::TempFile("clear.rpl4_807").string();
  for (const CASE& c : {CASE{98, {99, 99, 99}}, CASE{5, {6, 7, 8}}}) {
    SCOPED_TRACE(c.nLives);
    std::vector<TRACE> v;
    {
      StageHarness h;
      h.SetFadeTime(1);
      h.SetPixels(true);
      h.Load(ClearStage(300));
      h.Start(eSTART::STORY, c.nLives);
      h.Run("3, 80 R, 100");
      v = StageFrames(h.Trace());
      ASSERT_TRUE(h.SaveReplay(strReplay));
    }
    ASSERT_EQ(v.back().nState, cStageScene::STATE_CLEAR);
    const auto itHold = std::find_if(v.begin(), v.end(), [](const TRACE& t) { return t.bHeld; });
    ASSERT_NE(itHold, v.end());
    const TRACE& before = *(itHold - 1);
    EXPECT_EQ(before.nGameScore, 0);
    EXPECT_EQ(before.nScore, 300);
    EXPECT_EQ(before.nLives, c.nLives);
    // The clear sound, then the first extra life's.
    EXPECT_EQ(itHold->vecSound, (std::vector<int>{SE_CLEAR, SE_EXTRA_LIFE}));
    ASSERT_EQ(v.end() - itHold, 3 * 30 + 1);
    for (int k = 0; k < 3; ++k)
      for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(testing::Message() << "hold " << k << " frame " << i);
        const TRACE& t = *(itHold + 30 * k + i);
        ASSERT_TRUE(t.bHeld);
        EXPECT_EQ(t.nFrame, before.nFrame + 1);
        EXPECT_EQ(t.nGameScore, 300);
        EXPECT_EQ(t.nLives, c.vecLives[static_cast<size_t>(k)]);
        EXPECT_EQ(Sounds(t, SE_EXTRA_LIFE), i == 0 ? 1 : 0);
        // Every hold shows its icon from the start: the pictures repeat hold after hold, and
        // change every fourth frame as the icon rises.
        EXPECT_EQ(t.nCrc, (itHold + i)->nCrc);
        if (i > 0) EXPECT_EQ(t.nCrc != (&t - 1)->nCrc, i % 4 == 3);
      }
    EXPECT_FALSE(v.back().bHeld);
    EXPECT_EQ(v.back().nWindows, (v.end() - 2)->nWindows - 1);  // the last icon has gone

    if (c.nLives != 98) continue;
    // The replay holds and shows the same.
    StageHarness r;
    r.SetFadeTime(1);
    r.SetPixels(true);
    r.Start(eSTART::REPLAY, 0, strReplay);
    r.Run("200");
    const std::vector<TRACE> w = StageFrames(r.Trace());
    ExpectSamePlay(v, w);
  }
  std::filesystem::remove(strReplay);
}

}  // namespace
