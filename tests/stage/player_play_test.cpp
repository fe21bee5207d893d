// The hero in play, on the stage harness: the camera follows it, and it falls out of the stage.
#include <gtest/gtest.h>

#include <algorithm>

#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

using namespace qmstage;

namespace {

// The floor on row 13 has a three-cell hole at columns 4 to 6. The intro is off, so play begins at
// once.
StageBuilder FloorWithGap(int nWidth) {
  StageBuilder b(nWidth, 15);
  std::string strFloor(static_cast<size_t>(nWidth), '#');
  strFloor.replace(4, 3, "...");
  b.Row(13, strFloor);
  b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  return b;
}

// The scroll keeps the hero's left edge at 320 minus half its width, centring the hero in a
// 640-wide view. The vertical scroll stays at 800 − 480 = 320.
TEST(PlayerPlay, TheCameraKeepsTheHeroInTheMiddleOfTheView) {
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(FloorWithGap(60).Hero(40, 12).Build());
  h.Start(eSTART::TEST_PLAY);
  h.Run("40");
  const std::vector<TRACE> v = h.PlayFrames();
  ASSERT_FALSE(v.empty());
  const cPlayer& hero = g_vPlayer.front();
  EXPECT_EQ(hero.m_vecHitView.size(), 4u);
  for (const TRACE& t : v) {
    EXPECT_EQ(t.dScrollX, t.dX - (320 - (hero.m_nWidth >> 1))) << t.nFrame;
    EXPECT_EQ(t.dScrollY, (15 + 10) * 32 - 480) << t.nFrame;  // held at the bottom of the stage
    EXPECT_EQ(t.bDead, 0);
  }
}

// The hero starts at column 5, over the hole, and drops through it. Its death must come after
// frame 10 and be logged as "Dead 2", and every earlier frame may only move it down.
TEST(PlayerPlay, AHeroWalkingIntoTheBottomMarginIsLost) {
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(FloorWithGap(20).Hero(5, 8).Build());
  h.Start(eSTART::TEST_PLAY);
  h.Run("120");
  const std::vector<TRACE> v = h.PlayFrames();
  auto it = std::find_if(v.begin(), v.end(), [](const TRACE& t) { return t.bDead != 0; });
  ASSERT_NE(it, v.end());
  EXPECT_GT(it->nFrame, 10);
  auto itLog = std::find_if(h.Trace().begin(), h.Trace().end(), [](const TRACE& t) {
    return std::find(t.vecLog.begin(), t.vecLog.end(), "Dead 2") != t.vecLog.end();
  });
  EXPECT_NE(itLog, h.Trace().end());
  for (auto p = v.begin(); p + 1 < it; ++p) EXPECT_LE(p->dY, (p + 1)->dY);  // only falling
}

}  // namespace
