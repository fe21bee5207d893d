/*
 * Tests character animation on a two-row table of animation sets that SetUp swaps into the
 * database and TearDown puts back. SetAnimeSet turns a row's states into looping patterns timed in
 * sixtieths of a second. SelectAnimeFrame steps the base pattern, or chooses among the queued
 * animation runs and counts them down. The flow calls pause, resume and remove the runs of one
 * flow id. GetAnimeColumn adds the row's cell offsets and, on the Direct3D path only, sets an
 * invincibility tint on the graphic.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/database.h"
#include "data/system_data.h"
#include "platform/graphics/device.h"
#include "stage/chara.h"
#include "stage/graphic.h"
#include "stage/palette_anim.h"
#include "test_support.h"

namespace {

// Clears the frame list before appending, so the state holds exactly the given (cell, time) pairs.
cEdAnime State(std::vector<std::pair<int, int>> frames) {
  cEdAnime state;
  state.m_vecFrame.clear();
  for (auto [nCell, nTime] : frames) {
    cEdAnimeFrame& f = state.m_vecFrame.emplace_back();
    f.m_nCell = nCell;
    f.m_nFrameTime = nTime;
  }
  return state;
}

// A run showing one frame for a long time.
ANIMERUN AnimeRun(int bCue, int nFramesLeft, int nFrame, int bPaused = 0, int nFlow = -1, int nHold = 0) {
  ANIMERUN run;
  // One locked entry lasting 100000 counts, then a loop entry, so the run keeps showing nFrame for
  // the whole test.
  run.m_Anime.m_vecPattern = {{{nFrame, 100000, 1}, {ANIM_LOOP, 0, 1}}};
  run.m_bCue = bCue;
  run.m_nFramesLeft = nFramesLeft;
  run.m_bPaused = bPaused;
  run.m_nFlowId = nFlow;
  run.m_nHold = nHold;
  return run;
}

class CharaAnime : public ::testing::Test {
 protected:
  void SetUp() override {
    m_vecSaved = g_Database.m_vecAnimeSet;
    cEdAnimeSet row0, row1;
    // Row 0's single cell 7 is what a bad set number falls back to in the second test.
    row0.m_vecState = {State({{7, 1}})};
    row1.m_vecState = {State({{0, 5}, {1, 5}, {2, 5}}), State({{3, 1}})};
    row1.m_nFlyCell = 10;
    // The offsets 10, 100 and 1000 each sit in their own decimal place, so a column sum shows
    // which of them were added.
    row1.m_nAltCell = 100;
    row1.m_nInvincibleCell = 1000;
    g_Database.m_vecAnimeSet = {row0, row1};
  }
  void TearDown() override { g_Database.m_vecAnimeSet = m_vecSaved; }

  qmtest::TempDir m_dir;
  std::vector<cEdAnimeSet> m_vecSaved;
  cChara m_Chara;
};

TEST_F(CharaAnime, SetBuildsOneLoopingPatternPerStateInSixtiethsOfASecond) {
  m_Chara.m_Anime.m_nPattern = 1;
  m_Chara.m_Anime.m_nStep = 2;
  m_Chara.SetAnimeSet(1, 1);
  const std::vector<ANIMPATTERN>& pat = m_Chara.m_Anime.m_vecPattern;
  ASSERT_EQ(pat.size(), 2u);
  // Three frames plus the closing loop entry.
  ASSERT_EQ(pat[0].size(), 4u);
  ASSERT_EQ(pat[1].size(), 2u);
  EXPECT_EQ(pat[0][1].nFrame, 1);
  // 5 tenths of a second become 30 frames; state 1's single tenth becomes 6.
  EXPECT_EQ(pat[0][1].nDuration, 30);
  EXPECT_EQ(pat[1][0].nDuration, 6);
  for (const ANIMPATTERN& p : pat) {
    EXPECT_EQ(p.back().nFrame, ANIM_LOOP);
    EXPECT_EQ(p.back().nDuration, 0);
    EXPECT_EQ(p.back().bLock, 1);
    EXPECT_EQ(p.front().bLock, 1);
  }
  EXPECT_EQ(m_Chara.m_Anime.m_nPattern, 1);  // the state is the updates' choice
  EXPECT_EQ(m_Chara.m_Anime.m_nStep, 0);
  EXPECT_EQ(m_Chara.m_Def.m_nAnimeSet, 1);

  // 5 tenths last 30 frames, and the last frame goes back to the first.
  m_Chara.m_Anime.m_nPattern = 0;
  std::vector<int> shown;
  // Cell 1 first appears at call 29, cell 2 at call 59 and cell 0 again at call 89: thirty calls
  // apart, with the last frame looping back to the first.
  for (int i = 0; i < 91; ++i) shown.push_back(m_Chara.SelectAnimeFrame(0));
  EXPECT_EQ(shown[28], 0);
  EXPECT_EQ(shown[29], 1);
  EXPECT_EQ(shown[59], 2);
  EXPECT_EQ(shown[89], 0);
  // Held, nothing advances.
  EXPECT_EQ(m_Chara.SelectAnimeFrame(1), m_Chara.SelectAnimeFrame(1));
}

TEST_F(CharaAnime, UnforcedSameSetKeepsThePatternsAndABadSetTakesRowZero) {
  m_Chara.SetAnimeSet(1, 1);
  m_Chara.m_Anime.m_vecPattern.pop_back();
  m_Chara.SetAnimeSet(1, 0);
  EXPECT_EQ(m_Chara.m_Anime.m_vecPattern.size(), 1u);
  // Both numbers lie outside the two rows. The patterns come from row 0, yet the set number keeps
  // the bad value. Exactly one error report is written, and it starts the new report text.
  for (int16_t nBad : {int16_t{2}, int16_t{-1}}) {
    const size_t nBefore = qmtest::ReportText().size();
    m_Chara.SetAnimeSet(nBad, 0);
    ASSERT_EQ(m_Chara.m_Anime.m_vecPattern.size(), 1u) << nBad;
    EXPECT_EQ(m_Chara.m_Anime.m_vecPattern[0][0].nFrame, 7);
    EXPECT_EQ(m_Chara.m_Def.m_nAnimeSet, nBad);
    const std::string strNew = qmtest::ReportText().substr(nBefore);
    EXPECT_EQ(strNew.find("err V[" + std::to_string(nBad) + "] ( 2 , 80 )"), 0u) << strNew;
    EXPECT_EQ(strNew.find("err V[", 1), std::string::npos);
  }
}

TEST_F(CharaAnime, RunChoice) {
  struct {
    const char* name;
    std::vector<ANIMERUN> runs;
    int want;
  } cases[] = {
      {"no runs: the base animation", {}, 7},
      {"fewer frames left wins", {AnimeRun(1, 10, 1), AnimeRun(1, 5, 2)}, 2},
      {"a tie keeps the earlier", {AnimeRun(1, 5, 1), AnimeRun(1, 5, 2)}, 1},
      {"paused runs are passed over", {AnimeRun(1, 1, 3, 1), AnimeRun(1, 9, 4)}, 4},
      {"a cue run beats the command run before it", {AnimeRun(0, 0, 5), AnimeRun(1, 9, 6)}, 6},
      {"the command run without a cue run", {AnimeRun(0, 0, 5), AnimeRun(1, 1, 3, 1)}, 5},
      {"the first command run only", {AnimeRun(0, 0, 5), AnimeRun(0, 0, 6)}, 5},
      {"a cue run that still plays beats one holding its end", {AnimeRun(1, 3, 1), AnimeRun(1, 0, 2)}, 2},
      {"holding runs: the later once two hold", {AnimeRun(1, -3, 1), AnimeRun(1, -1, 2), AnimeRun(1, -2, 3)}, 2},
  };
  // Row 0 makes the base frame cell 7 when no run is queued.
  m_Chara.SetAnimeSet(0, 1);
  for (auto& c : cases) {
    m_Chara.m_lstAnimeRun.assign(c.runs.begin(), c.runs.end());
    // Argument 1 holds the counters, so no frames-left value changes between cases.
    EXPECT_EQ(m_Chara.SelectAnimeFrame(1), c.want) << c.name;
  }
}

TEST_F(CharaAnime, RunsCountDownAndEndAtTheirEndEntry) {
  ANIMERUN once = AnimeRun(1, 4, 9);
  // Lasts two counts, then reaches its end entry. The first call shows 9 and takes frames left
  // from 4 to 3; the second removes the run.
  once.m_Anime.m_vecPattern = {{{9, 2, 0}, {ANIM_END, 0, 0}}};
  m_Chara.m_lstAnimeRun = {once, AnimeRun(1, 4, 8, 1)};
  EXPECT_EQ(m_Chara.SelectAnimeFrame(0), 9);
  EXPECT_EQ(m_Chara.m_lstAnimeRun.front().m_nFramesLeft, 3);
  EXPECT_EQ(m_Chara.m_lstAnimeRun.back().m_nFramesLeft, 4);  // paused: not counted
  EXPECT_EQ(m_Chara.SelectAnimeFrame(0), 0);                 // ended; the paused run is not shown
  EXPECT_EQ(m_Chara.m_lstAnimeRun.size(), 1u);
}

TEST_F(CharaAnime, PauseDropsRunsPastTheirHoldAndResumeNeverRevivesThem) {
  // Three flow-1 runs and one flow-2 run. Pausing flow 1 drops one of its runs and pauses the two
  // it keeps, leaving the flow-2 run running.
  m_Chara.m_lstAnimeRun = {AnimeRun(1, 5, 1, 0, 1), AnimeRun(1, 0, 2, 0, 1), AnimeRun(1, -2, 3, 0, 1, 3), AnimeRun(1, -9, 4, 0, 2)};
  m_Chara.PauseFlowAnime(1);
  ASSERT_EQ(m_Chara.m_lstAnimeRun.size(), 3u);
  std::vector<int> paused;
  for (const ANIMERUN& r : m_Chara.m_lstAnimeRun) paused.push_back(r.m_bPaused);
  EXPECT_EQ(paused, (std::vector<int>{1, 1, 0}));
  m_Chara.ResumeFlowAnime(1);
  EXPECT_EQ(m_Chara.m_lstAnimeRun.size(), 3u);
  for (const ANIMERUN& r : m_Chara.m_lstAnimeRun) EXPECT_EQ(r.m_bPaused, 0);
  m_Chara.RemoveFlowAnime(1);
  ASSERT_EQ(m_Chara.m_lstAnimeRun.size(), 1u);
  EXPECT_EQ(m_Chara.m_lstAnimeRun.front().m_nFlowId, 2);
}

TEST_F(CharaAnime, ColumnAddsTheStateOffsetsAndTintsOnlyInvincibleOnes) {
  m_Chara.SetAnimeSet(1, 1);
  m_Chara.m_Def.m_nGraphicOffset = 2;
  cGraphic g;
  g.m_bTint = 1;
  EXPECT_EQ(m_Chara.GetAnimeColumn(g), 2);
  EXPECT_EQ(g.m_bTint, 0);
  m_Chara.m_Def.m_nFlyMode = 1;
  m_Chara.m_Def.m_bBlockChara = 1;
  m_Chara.m_Def.m_nInvincible = 1;
  m_Chara.m_Def.m_nColourChange = 3;
  // 1112 is the graphic offset 2 plus all three row offsets 10, 100 and 1000.
  EXPECT_EQ(m_Chara.GetAnimeColumn(g), 1112);
  EXPECT_EQ(g.m_bTint, 0);  // DirectDraw has no tint

  const cSystemData saved = g_SystemData;
  DTCONDATA con;
  // With a device context and the tint switch on, colour entry 3 supplies the tint colour and
  // operation. Colour changes 0, 10 and -1 set no tint.
  g_lpDTCon = &con;
  g_aColourAnim[3] = COLOURANIM{0xFF123456, 7};
  g_SystemData.m_bInvincibleTint = 1;
  EXPECT_EQ(m_Chara.GetAnimeColumn(g), 1112);
  EXPECT_EQ(g.m_bTint, 1);
  EXPECT_EQ(static_cast<uint32_t>(g.m_nTintColour), 0xFF123456u);
  EXPECT_EQ(g.m_nTintOp, 7);
  for (int nColour : {0, 10, -1}) {
    m_Chara.m_Def.m_nColourChange = static_cast<int8_t>(nColour);
    m_Chara.GetAnimeColumn(g);
    EXPECT_EQ(g.m_bTint, 0) << nColour;
  }
  // Globals are restored by hand, so a failed expectation above still reaches this cleanup.
  g_lpDTCon = nullptr;
  g_SystemData = saved;
  ResetColourAnim();
}

}  // namespace
