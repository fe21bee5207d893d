// Block characters in play on the stage harness: the landing and the carry start the platform's
// riding triggers, the hero goes where the platform goes, a rider whose platform is removed over
// another one is handed over to it, and a descending block character crushes the hero.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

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

constexpr int SUB_STEPS = 2;
constexpr int RIDDEN_BY_HERO = 16, RIDDEN = 17;

// A still block character: flying, unharmed, without flows.
cEdChara StillBlock(const char* szName) {
  cEdChara c = demo::Platform();
  c.m_strName = szName;
  c.m_vecFlow.clear();
  return c;
}

// 20 x 15 cells with a floor on row 13 left and right of a gap over columns 5..11, the hero
// dropped from row 8 over column 6, and the block characters given at row 11.
StageBuilder GapStage(const std::vector<std::pair<cEdChara, int>>& vecBlock) {
  StageBuilder b(20, 15);
  b.Row(13, "#####.......########").Hero(6, 8).HitLevel(SUB_STEPS);
  for (const auto& [def, nColumn] : vecBlock) b.Npc(def, nColumn, 11);
  b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  return b;
}

const cNpc* NpcNamed(const std::string& strName) {
  for (const cNpc& npc : g_lstNpc)
    if (npc.m_Def.m_strName == strName) return &npc;
  return nullptr;
}

// What one play frame showed of the hero, a platform and the riding triggers it fired.
struct RIDE {
  int nFrame = 0;
  double dHeroX = 0, dHeroY = 0, dPlatformX = 0;
  int bOnPlatform = 0, nPlatformId = 0;
  int nScore = 0;
  std::vector<std::pair<int, int>> vecFired;  // (character id, trigger 16 or 17)
};

// Runs play frames one by one up to frame nLast; fn (if any) runs before play frame nAt.
std::vector<RIDE> RideFrames(StageHarness& h, const char* szPlatform, int nLast, int nAt = 0,
                             const std::function<void()>& fn = {}) {
  std::vector<RIDE> out;
  for (int i = 0; i < 4 * nLast + 100; ++i) {
    cStageScene* pScene = g_lpStageScene;
    const int nFrame = pScene != nullptr ? pScene->m_nFrame : 0;
    if (nFrame >= nLast) break;
    if (pScene != nullptr) pScene->m_vecFiredTrigger.clear();
    if (fn && nFrame + 1 == nAt && pScene != nullptr && pScene->m_nState == cStageScene::STATE_PLAY) fn();
    h.Run("1");
    pScene = g_lpStageScene;
    if (pScene == nullptr || pScene->m_nFrame == nFrame || g_vPlayer.empty()) continue;
    RIDE r;
    r.nScore = h.Trace().back().nScore;
    r.nFrame = pScene->m_nFrame;
    const cPlayer& hero = g_vPlayer.front();
    r.dHeroX = hero.m_dX;
    r.dHeroY = hero.m_dY;
    r.bOnPlatform = hero.m_bOnPlatform;
    r.nPlatformId = hero.m_nPlatformId;
    if (const cNpc* p = NpcNamed(szPlatform)) r.dPlatformX = p->m_dX;
    for (const auto& f : pScene->m_vecFiredTrigger)
      if (f.second == RIDDEN_BY_HERO || f.second == RIDDEN) r.vecFired.push_back(f);
    out.push_back(r);
  }
  return out;
}

int Count(const RIDE& r, int nId, int nTrigger) {
  return static_cast<int>(std::count(r.vecFired.begin(), r.vecFired.end(), std::make_pair(nId, nTrigger)));
}

// A riding flow of the platform: a status operation adding points to the score.
cEdFlow ScoreFlow(int nTrigger, int nPoints) {
  cEdFlow f;
  f.m_nTrigger = nTrigger;
  f.m_vecCmd = {demo::StatusOpCmd({{3, 5}, {4, 3}, {5, 1}, {7, nPoints}})};
  return f;
}

TEST(PlatformRide, TheLandingAndEverySubStepOfTheCarryStartTheRidingTriggers) {
  cEdChara platform = demo::Platform();
  platform.m_vecFlow.push_back(ScoreFlow(RIDDEN_BY_HERO, 1));
  platform.m_vecFlow.push_back(ScoreFlow(RIDDEN, 100));
  const std::string strReplay = qmtest::TempFile("ride.rpl4_807").string();
  std::vector<RIDE> v;
  std::vector<TRACE> vecPlay;
  int nId = 0;
  {
    StageHarness h;
    h.SetFadeTime(1);
    h.Load(GapStage({{platform, 6}}).Build());
    h.Start(eSTART::FREE);
    v = RideFrames(h, "Platform", 150);
    ASSERT_NE(NpcNamed("Platform"), nullptr);
    nId = NpcNamed("Platform")->m_nId;
    vecPlay = FirstAttempt(h.PlayFrames());
    ASSERT_TRUE(h.SaveReplay(strReplay));
  }
  const auto itLand = std::find_if(v.begin(), v.end(), [](const RIDE& r) { return r.bOnPlatform != 0; });
  ASSERT_NE(itLand, v.end());
  ASSERT_GT(itLand - v.begin(), 1);
  EXPECT_EQ(itLand->nPlatformId, nId);
  for (auto it = v.begin(); it != itLand; ++it) {
    EXPECT_TRUE(it->vecFired.empty()) << it->nFrame;
    EXPECT_EQ(it->nScore, 0) << it->nFrame;
  }
  // The landing starts both, for the hero as the partner; the carry starts both in each sub-step.
  EXPECT_GE(Count(*itLand, nId, RIDDEN_BY_HERO), 1);
  EXPECT_GE(Count(*itLand, nId, RIDDEN), 1);
  // The started flows run from the platform's next update on, and a flow is tried once a frame:
  // 1 point from trigger 16's, 100 from 17's, once for the landing and once a frame for the carry.
  EXPECT_EQ(itLand->nScore, 0);
  int nTurns = 0;
  for (auto it = itLand + 1; it != v.end(); ++it) {
    SCOPED_TRACE(it->nFrame);
    const RIDE& a = *(it - 1);
    EXPECT_EQ(it->bOnPlatform, 1);
    EXPECT_EQ(Count(*it, nId, RIDDEN_BY_HERO), SUB_STEPS);
    EXPECT_EQ(Count(*it, nId, RIDDEN), SUB_STEPS);
    EXPECT_EQ(it->nScore - a.nScore, it == itLand + 1 ? 202 : 101);
    // The hero, standing still, goes where the platform goes, there and back, at the same height.
    EXPECT_EQ(it->dHeroX - a.dHeroX, it->dPlatformX - a.dPlatformX);
    EXPECT_EQ(it->dHeroY, a.dHeroY);
    if (a.nFrame > itLand->nFrame && (it->dPlatformX - a.dPlatformX) * (a.dPlatformX - (it - 2)->dPlatformX) < 0)
      ++nTurns;
  }
  EXPECT_GE(nTurns, 2);
  // The replay rides the same.
  ExpectReplayPlaysSame(vecPlay, strReplay);
  std::filesystem::remove(strReplay);
}

cNpc& NpcRef(const char* sz) { return *const_cast<cNpc*>(NpcNamed(sz)); }

// A and B are still block characters at the same cell, B lowered by 4 pixels: the hero lands on
// the higher A. When A runs out of life, B, 4 pixels under the hero's feet, takes the rider over
// without a landing; a knock upward then ends the riding in the sub-step that sees it.
TEST(PlatformRide, ARemovedPlatformHandsTheRiderOverAndAKnockUpwardEndsTheRiding) {
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(GapStage({{StillBlock("A"), 6}, {StillBlock("B"), 6}}).Build());
  h.Start(eSTART::TEST_PLAY);
  RideFrames(h, "B", 1, 1, [] {
    cNpc& b = NpcRef("B");
    b.m_dY += 4;
    b.ClampY();
  });
  ASSERT_NE(NpcNamed("A"), nullptr);
  ASSERT_EQ(NpcNamed("B")->m_dY, NpcNamed("A")->m_dY + 4);
  const int nA = NpcNamed("A")->m_nId, nB = NpcNamed("B")->m_nId;
  std::vector<RIDE> v = RideFrames(h, "B", 40, 31, [] { NpcRef("A").m_nLife = 0; });
  ASSERT_FALSE(v.empty());
  EXPECT_EQ(NpcNamed("A"), nullptr);
  const auto itOver = std::find_if(v.begin(), v.end(), [&](const RIDE& r) { return r.nFrame == 31; });
  ASSERT_NE(itOver, v.end());
  const RIDE& before = *(itOver - 1);
  EXPECT_EQ(before.bOnPlatform, 1);
  EXPECT_EQ(before.nPlatformId, nA);
  EXPECT_EQ(Count(before, nB, RIDDEN), 0);
  // The riding never stopped: B's triggers come only from the carry of the sub-steps after the
  // hand-over, none from a landing.
  EXPECT_EQ(itOver->bOnPlatform, 1);
  EXPECT_EQ(itOver->nPlatformId, nB);
  EXPECT_EQ(Count(*itOver, nA, RIDDEN_BY_HERO) + Count(*itOver, nA, RIDDEN), 0);
  EXPECT_EQ(Count(*itOver, nB, RIDDEN_BY_HERO), SUB_STEPS - 1);
  EXPECT_EQ(Count(*itOver, nB, RIDDEN), SUB_STEPS - 1);
  EXPECT_EQ(Count(v.back(), nB, RIDDEN), SUB_STEPS);
  // An upward knock that has worn off after one sub-step: only that sub-step can end the riding.
  v = RideFrames(h, "B", 45, 45, [] { g_vPlayer.front().m_dImpactVY = -1.0 / SUB_STEPS; });
  ASSERT_EQ(v.back().nFrame, 45);
  EXPECT_EQ(v.back().bOnPlatform, 0);
  EXPECT_EQ(g_vPlayer.front().m_bLeftPlatform, 1);
  EXPECT_EQ(Count(v.back(), nB, RIDDEN), 1);  // the carry of that sub-step came first
  EXPECT_LT(v.back().dHeroY, (v.end() - 2)->dHeroY);
}

// A block character coming down onto the hero standing on the floor crushes it: the hero is lost
// through the block-character pass.
TEST(PlatformRide, ADescendingBlockCharacterCrushesTheHeroAgainstTheFloor) {
  cEdChara crusher = demo::Platform();
  crusher.m_strName = "Crusher";
  crusher.m_vecFlow[0].m_vecCmd.resize(1);
  crusher.m_vecFlow[0].m_vecCmd[0].m_holdMove.Get()->m_nDir = 7;  // down
  StageBuilder b(20, 15);
  b.Row(13, std::string(20, '#')).Hero(4, 12).Npc(crusher, 4, 9).HitLevel(SUB_STEPS);
  b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(b.Build());
  h.Start(eSTART::FREE);
  h.Run("150");
  const std::vector<TRACE>& v = h.Trace();
  const auto it = std::find_if(v.begin(), v.end(), [](const TRACE& t) {
    return std::find(t.vecLog.begin(), t.vecLog.end(), "Dead 6") != t.vecLog.end();
  });
  ASSERT_NE(it, v.end());
  EXPECT_NE(it->bDead, 0);
  // Nothing had harmed the hero before; it stood on the floor under the crusher.
  ASSERT_GT(it - v.begin(), 40);
  for (auto p = v.begin(); p != it; ++p) {
    EXPECT_EQ(p->bDead, 0);
    EXPECT_EQ(p->nHp, v.front().nHp);
  }
  EXPECT_NEAR((it - 1)->dY, (12 + 10) * 32 + 8, 0.5);  // standing on the floor, 24 pixels tall
}

}  // namespace
