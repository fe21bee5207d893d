// The demo's flows in play on the stage harness: the hero's walk, a patrolling walker, a circling
// flyer and a charger that wakes in view, with a record and its replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "demo/records.h"
#include "stage/harness/expect_same_play.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/npc.h"
#include "stage/player.h"
#include "stage/stage_scene.h"
#include "test_support.h"

using namespace qmstage;

namespace {

constexpr double DEG = 0.017453292519943295;
constexpr int MARGIN = 320;  // the stage's pixels start ten cells into the map
const char* const SCRIPT = "300, 200 R, 200";

// 40 x 15 cells, the floor on row 13; a ledge on row 9 from column 6 to 11 with a wall on its
// right end; the walker on the ledge, the flyer above, the charger beyond the first view.
StageBuilder FlowStage() {
  StageBuilder b(40, 15);
  b.Row(13, std::string(40, '#')).Row(9, "......######").Row(8, "...........#").Hero(2, 12);
  cEdChara walker = demo::Walker(), flyer = demo::Flyer(), charger = demo::Charger();
  walker.m_nDirection = flyer.m_nDirection = charger.m_nDirection = 0;
  b.Npc(walker, 8, 8).Npc(flyer, 16, 4).Npc(charger, 30, 12);
  b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  return b;
}

const cNpc& NpcNamed(const char* szName) {
  for (const cNpc& npc : g_lstNpc)
    if (npc.m_Def.m_strName == szName) return npc;
  ADD_FAILURE() << szName;
  return g_lstNpc.front();
}

struct SHOT {
  double x, right, y;
  int nDir, bActive;
};

struct FRAMES {
  std::vector<SHOT> vecWalker, vecFlyer, vecCharger;
  std::vector<double> vecHeroX;
  void Add() {
    for (auto [p, sz] : {std::pair{&vecWalker, "Walker"}, {&vecFlyer, "Flyer"}, {&vecCharger, "Charger"}}) {
      const cNpc& n = NpcNamed(sz);
      p->push_back({n.m_dX, n.m_dRight, n.m_dY, n.m_nDir, n.m_nJumpRise});
    }
    vecHeroX.push_back(g_vPlayer[0].m_dX);
  }
};

// Frames of the script, one record each, from the first play frame.
FRAMES RunScript(StageHarness& h) {
  for (int i = 0; i < 200 && (g_lpStageScene == nullptr || g_lpStageScene->m_nFrame < 1); ++i) h.Run("1");
  FRAMES f;
  if (g_lstNpc.size() != 3u) {
    ADD_FAILURE() << "the stage did not reach play";
    return f;
  }
  for (const auto& [n, strKeys] : {std::pair{300, "1"}, {200, "1 R"}, {200, "1"}})
    for (int i = 0; i < n; ++i) {
      h.Run(strKeys);
      f.Add();
    }
  return f;
}

TEST(FlowsInPlay, WalkerFlyerChargerAndTheHerosWalk) {
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(FlowStage().Build());
  h.Start(eSTART::TEST_PLAY);
  const FRAMES f = RunScript(h);
  ASSERT_EQ(f.vecHeroX.size(), 700u);
  const int S = g_EdStage.m_nHitFactor;

  // The walker goes left a pixel a frame, turns where its left foot leaves the ledge, walks right
  // to the wall and turns again.
  const std::vector<SHOT>& w = f.vecWalker;
  std::vector<size_t> vecTurn;
  for (size_t i = 1; i < w.size(); ++i)
    if (w[i].nDir != w[i - 1].nDir) vecTurn.push_back(i);
  ASSERT_GE(vecTurn.size(), 2u);
  EXPECT_EQ(w[0].nDir, 0);
  EXPECT_NEAR(w[10].x - w[11].x, 1, 1e-9);
  const double dLedgeLeft = MARGIN + 6 * 32, dWallLeft = MARGIN + 11 * 32;
  EXPECT_NEAR(w[vecTurn[0] - 1].x, dLedgeLeft, 1);  // within the frame's pixel of the ledge's end
  EXPECT_EQ(w[vecTurn[0]].nDir, 1);
  EXPECT_NEAR(w[vecTurn[0] + 11].x - w[vecTurn[0] + 10].x, 1, 1e-9);
  EXPECT_NEAR(w[vecTurn[1] - 1].right, dWallLeft, 1.5);
  EXPECT_EQ(w[vecTurn[1]].nDir, 0);

  // The flyer: a circle of 48 pixels, 3 degrees a frame in S sub-steps of 3/S degrees. Each
  // frame moves it by the sum of S sub-step vectors of length R d, each d further round.
  const std::vector<SHOT>& fl = f.vecFlyer;
  const double R = 3 * 16, d = 3.0 / S * DEG;
  const double dStep = R * d * std::sin(S * d / 2) / std::sin(d / 2);
  for (size_t i = 1; i < 240; ++i)
    ASSERT_NEAR(std::hypot(fl[i].x - fl[i - 1].x, fl[i].y - fl[i - 1].y), dStep, 1e-9) << i;
  for (size_t i = 0; i < 240; i += 37) {  // once round in 120 frames
    EXPECT_NEAR(fl[i + 120].x, fl[i].x, 1e-6);
    EXPECT_NEAR(fl[i + 120].y, fl[i].y, 1e-6);
  }
  // Half a turn apart the points lie a diameter apart: the chord of the sub-steps' polygon.
  double dWidest = 0;
  for (size_t i = 0; i < 60; ++i) dWidest = std::max(dWidest, std::hypot(fl[i + 60].x - fl[i].x, fl[i + 60].y - fl[i].y));
  EXPECT_NEAR(dWidest, R * d / std::sin(d / 2), 1e-6);

  // The hero walks 3 pixels a frame while right is held.
  for (size_t i = 310; i < 500; ++i) ASSERT_NEAR(f.vecHeroX[i] - f.vecHeroX[i - 1], 3, 1e-9) << i;

  // The charger waits out of view; once the view reaches it, it waits its second and dashes at
  // the hero 4 pixels a frame for a second.
  const std::vector<SHOT>& c = f.vecCharger;
  const auto itWake = std::find_if(c.begin(), c.end(), [](const SHOT& s) { return s.bActive == 1; });
  ASSERT_NE(itWake, c.end());
  const size_t nWake = static_cast<size_t>(itWake - c.begin());
  EXPECT_GT(nWake, 300u);  // not while the hero stood at the start
  for (size_t i = 0; i < nWake; ++i) ASSERT_EQ(c[i].x, c[0].x) << i;
  const auto itMove = std::find_if(c.begin(), c.end(), [&](const SHOT& s) { return s.x != c[0].x; });
  ASSERT_NE(itMove, c.end());
  const size_t nMove = static_cast<size_t>(itMove - c.begin());
  EXPECT_NEAR(static_cast<double>(nMove - nWake), 60, 2);
  for (size_t i = nMove + 1; i < nMove + 58; ++i) {
    ASSERT_NEAR(c[i].x - c[i - 1].x, -4, 1e-9) << i;
    ASSERT_EQ(c[i].nDir, 0);
  }
  EXPECT_NEAR(c[nMove + 70].x - c[0].x, -240, 1e-9);  // a second of dash, then the next wait
  EXPECT_EQ(c[nMove + 70].bActive, 1);
}

TEST(FlowsInPlay, TheRecordReplaysAlike) {
  const std::string strReplay = qmtest::TempFile("flows_in_play.rpl4_807").string();
  std::vector<TRACE> vecPlay;
  {
    StageHarness h;
    h.SetFadeTime(1);
    h.Load(FlowStage().TimeLimit(60).Build());
    h.Start(eSTART::FREE);
    h.Run(SCRIPT);
    vecPlay = h.PlayFrames();
    ASSERT_GT(vecPlay.size(), 600u);
    ASSERT_TRUE(h.SaveReplay(strReplay));
  }
  StageHarness h;
  h.SetFadeTime(1);
  h.Start(eSTART::REPLAY, 0, strReplay);
  h.Run("800");
  std::vector<TRACE> vecReplay;
  for (const TRACE& t : h.PlayFrames())
    if (t.nFrame <= vecPlay.back().nFrame) vecReplay.push_back(t);
  ExpectSamePlay(vecPlay, vecReplay);
  std::filesystem::remove(strReplay);
}

}  // namespace
