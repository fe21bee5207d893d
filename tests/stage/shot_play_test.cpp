// Shots in play on the stage harness: a turret fires aimed fans at the hero, the shots fly and hit
// the hero through the contact pass, and a recorded play replays the same, random spread included;
// summons read from the stage file place a palette row, or nothing for a negative row.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "data/common_palette.h"
#include "data/database.h"
#include "demo/records.h"
#include "stage/block_cell.h"
#include "stage/harness/expect_same_play.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/item.h"
#include "stage/npc.h"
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

// A stage where a computer character facing right, standing at (10, 12), runs the command once a
// fifth of a second into play and then waits.
StageBuilder FiresOnce(const cEdCmd& cmd) {
  cEdChara npc = StageBuilder::PlainNpc(2);
  npc.m_nDirection = 1;
  cEdFlow f;
  f.m_nTrigger = TRIGGER_ALWAYS;
  f.m_vecCmd = {demo::TimedCmd(1, 2), cmd, demo::TimedCmd(1, 1000)};
  npc.m_vecFlow = {f};
  StageBuilder b(20, 15);
  b.Row(13, std::string(20, '#')).Hero(2, 12).Npc(npc, 10, 12);
  b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  return b;
}

int Sign(double d, double dSlack) { return d > dSlack ? 1 : d < -dSlack ? -1 : 0; }

// Direction choice "入力方向" (12) goes the way player 1 holds, diagonals included; with nothing
// held it goes the way the shooter faces. A shot flies that way; a summoned item appears on that
// side of the summoner.
TEST(ShotPlay, TheInputDirectionChoiceFollowsTheHeldDirection) {
  struct CASE {
    const char* szKeys;
    int nSignX, nSignY;
  };
  const CASE aCase[] = {
      {"", 1, 0},     {"L", -1, 0},    {"R", 1, 0},     {"U", 0, -1},   {"D", 0, 1},
      {"L U", -1, -1}, {"L D", -1, 1}, {"R U", 1, -1}, {"R D", 1, 1},
  };
  for (int nKind : {11, 15}) {
    cEdShot* pShot = nullptr;
    cEdCmd cmd = demo::ShotCmd(nKind, 0, pShot);
    pShot->m_nDir = 12;
    pShot->m_nCount = 1;
    pShot->m_nGraphic = 1;
    pShot->m_nSpeed = 40;
    pShot->m_nSummonPal = 0;
    pShot->m_nSummonIndex = 1;
    pShot->m_nBlockHit = 1;  // a shot down from the floor lives through its first frame
    const cEdStage stage = FiresOnce(cmd).Build();
    for (const CASE& c : aCase) {
      SCOPED_TRACE(std::string(nKind == 11 ? "shot, " : "item, ") + "held: " + c.szKeys);
      StageHarness h;
      h.SetFadeTime(1);
      h.Load(stage);
      h.Start(eSTART::TEST_PLAY);
      int nSignX = 2, nSignY = 2;
      for (int i = 0; i < 60 && nSignX == 2; ++i) {
        h.Run(std::string("1 ") + c.szKeys);
        if (g_lpStageScene == nullptr || g_lstNpc.empty()) continue;
        const cNpc& npc = g_lstNpc.front();
        if (nKind == 11 && !g_lpStageScene->m_lstShot.empty()) {
          const cShot& s = g_lpStageScene->m_lstShot.front();
          nSignX = Sign(s.m_dShotVX, 0.01);
          nSignY = Sign(s.m_dShotVY, 0.01);
        } else if (nKind == 15 && !g_lstItem.empty()) {
          const cItem& it = g_lstItem.back();
          nSignX = Sign((it.m_dX + it.m_dRight - npc.m_dX - npc.m_dRight) / 2, 8);
          nSignY = Sign((it.m_dY + it.m_dBottom - npc.m_dY - npc.m_dBottom) / 2, 8);
        }
        if (nSignX != 2) EXPECT_EQ(npc.m_nDir, 1) << "the shooter faces right";
      }
      ASSERT_NE(nSignX, 2) << "nothing was fired";
      EXPECT_EQ(nSignX, c.nSignX);
      EXPECT_EQ(nSignY, c.nSignY);
    }
  }
}

constexpr int SUMMON_CELL = 5;  // the block cell of every palette block, found nowhere else

// Three rows in each list: computer-controlled characters, items and blocks.
template <class PALETTE>
void FillPalette(PALETTE& pal) {
  pal.m_vecPalChara.assign(3, StageBuilder::PlainNpc(2));
  pal.m_vecPalItem.assign(3, StageBuilder::PlainItem(1));
  pal.m_vecPalBlock.assign(3, StageBuilder::Solid(SUMMON_CELL));
}

// What one summon of a row, read from the stage file, placed in the first second: characters
// beside the summoner, items, block cells; and whether the game was told to close or reported.
struct PLACED {
  size_t nCharas = 0, nItems = 0;
  long nBlocks = 0;
  int nCloses = 0;
  bool bReported = false;
};

PLACED PlaySummon(int nKind, int nPalette, int nRow) {
  cEdShot* pShot = nullptr;
  cEdCmd cmd = demo::ShotCmd(nKind, 0, pShot);
  pShot->m_nCount = 1;
  pShot->m_nSummonPal = static_cast<int8_t>(nPalette);
  pShot->m_nSummonIndex = static_cast<int16_t>(nRow);
  StageHarness h;
  FillPalette(g_CommonPalette);
  h.SetFadeTime(1);
  h.Load(FiresOnce(cmd).Set([](cEdStage& s) { FillPalette(s); }).Build());
  const size_t nReport = qmtest::ReportText().size();
  h.Start(eSTART::TEST_PLAY);
  h.Run("60");
  PLACED r;
  EXPECT_NE(g_lpStageScene, nullptr);
  r.nCharas = g_lstNpc.size() - 1;
  r.nItems = g_lstItem.size();
  r.nBlocks = std::count_if(g_vBlockCell.begin(), g_vBlockCell.end(),
                            [](const cBlockCell& c) { return c.m_nCell == SUMMON_CELL; });
  for (const TRACE& t : h.Trace()) r.nCloses += t.nCloses;
  r.bReported = qmtest::ReportText().size() != nReport || !h.Boxes().empty();
  return r;
}

// Block, character and item summons of the common and the stage palette: row 1 places one unit; a
// negative row places nothing, without a report and without closing the game.
TEST(ShotPlay, ASummonedRowIsPlacedAndANegativeRowPlacesNothing) {
  for (int nPalette : {0, 1}) {
    for (int nKind : {13, 14, 15}) {
      SCOPED_TRACE("kind " + std::to_string(nKind) + ", palette " + std::to_string(nPalette));
      const PLACED row1 = PlaySummon(nKind, nPalette, 1);
      EXPECT_EQ(row1.nCharas + row1.nItems + static_cast<size_t>(row1.nBlocks), 1u) << "row 1 places one unit";
      for (int nRow : {-1, -4}) {
        const PLACED neg = PlaySummon(nKind, nPalette, nRow);
        EXPECT_EQ(neg.nCharas, 0u) << "row " << nRow;
        EXPECT_EQ(neg.nItems, 0u) << "row " << nRow;
        EXPECT_EQ(neg.nBlocks, 0) << "row " << nRow;
        EXPECT_EQ(neg.nCloses, 0) << "row " << nRow;
        EXPECT_FALSE(neg.bReported) << "row " << nRow;
      }
    }
  }
}

}  // namespace
