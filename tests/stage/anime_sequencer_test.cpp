#include "stage/anime_sequencer.h"

#include <gtest/gtest.h>

#include "../data/db_fixture.h"

namespace {

// The frames returned by n updates.
std::vector<int> Updates(cAnimeSequencer& seq, int n) {
  std::vector<int> v;
  for (int i = 0; i < n; ++i) v.push_back(seq.Update());
  return v;
}

// Frame f repeated n times, appended.
void Rep(std::vector<int>& v, int f, int n) { v.insert(v.end(), static_cast<size_t>(n), f); }

}  // namespace

class AnimeSequencerTest : public DataVersionTest {};

TEST_F(AnimeSequencerTest, CreateBuildsPatternsFromTriples) {
  cAnimeSequencer seq;
  seq.Create(nullptr);
  EXPECT_TRUE(seq.m_vecPattern.empty());

  const int32_t anA[] = {3, 5, 256, 4, 5, 257, -1, 0, 0};
  const int32_t anB[] = {-4, 0, 0};
  const int32_t* const apn[] = {anA, anB, nullptr};
  seq.m_nPattern = 1;
  seq.m_nStep = 1;
  seq.m_nCounter = 3;
  seq.Create(apn);
  ASSERT_EQ(seq.m_vecPattern.size(), 2u);
  ASSERT_EQ(seq.m_vecPattern[0].size(), 3u);
  EXPECT_EQ(seq.m_vecPattern[0][0].bLock, 0);  // 256 keeps its low byte only
  EXPECT_EQ(seq.m_vecPattern[0][1].bLock, 1);  // 257
  EXPECT_EQ(seq.m_vecPattern[0][2].nFrame, -1);
  ASSERT_EQ(seq.m_vecPattern[1].size(), 1u);
  EXPECT_EQ(seq.m_nPattern, 0);
  EXPECT_EQ(seq.m_nStep, 0);
  EXPECT_EQ(seq.m_nCounter, 0);

  // A null list set keeps everything as it was.
  seq.m_nCounter = 2;
  seq.Create(nullptr);
  EXPECT_EQ(seq.m_vecPattern.size(), 2u);
  EXPECT_EQ(seq.m_nCounter, 2);
}

TEST_F(AnimeSequencerTest, BuiltInListTiming) {
  cAnimeSequencer item;
  item.Create(g_apnItemAnime);
  ASSERT_EQ(item.SetPattern(0, TRUE), 1);
  std::vector<int> expect;
  Rep(expect, 0, 14);
  Rep(expect, 1, 15);
  Rep(expect, 0, 15);
  Rep(expect, 1, 15);
  EXPECT_EQ(Updates(item, 59), expect);

  cAnimeSequencer shot;
  shot.Create(g_apnShotAnime);
  shot.SetPattern(0, TRUE);
  expect.clear();
  Rep(expect, 0, 6);
  Rep(expect, 1, 7);
  Rep(expect, 2, 7);
  expect.push_back(ANIM_END);
  EXPECT_EQ(Updates(shot, 21), expect);

  shot.SetPattern(1, TRUE);
  expect.clear();
  Rep(expect, 0, 7);
  Rep(expect, 1, 8);
  Rep(expect, 0, 8);
  EXPECT_EQ(Updates(shot, 23), expect);
  EXPECT_EQ(CountCloseMessages(), 0);
}

TEST_F(AnimeSequencerTest, LocksRefuseUnforcedChanges) {
  cAnimeSequencer seq;
  seq.Create(g_apnItemAnime);  // every step locked
  seq.Update();
  seq.Update();
  EXPECT_EQ(seq.SetPattern(0, FALSE), 0);
  EXPECT_EQ(seq.m_nCounter, 2);
  EXPECT_EQ(seq.ChangePattern(0, FALSE), 1);  // already current: no lock test, nothing restarts
  EXPECT_EQ(seq.m_nCounter, 2);
  EXPECT_EQ(seq.ChangePattern(1, FALSE), 0);
  EXPECT_EQ(seq.SetPattern(0, TRUE), 1);
  EXPECT_EQ(seq.m_nCounter, 0);

  cAnimeSequencer shot;
  shot.Create(g_apnShotAnime);
  shot.Update();
  EXPECT_EQ(shot.ChangePattern(1, FALSE), 1);
  EXPECT_EQ(shot.m_nPattern, 1);
  EXPECT_EQ(shot.m_nCounter, 0);
}

TEST_F(AnimeSequencerTest, HoldAndJumpCodes) {
  const int32_t anHold[] = {5, 2, 0, 6, 2, 0, ANIM_HOLD, 0, 0};
  const int32_t anJump[] = {1, 1, 0, ANIM_JUMP, 2, 0};
  const int32_t anTarget[] = {9, 3, 0, ANIM_LOOP, 0, 0};
  const int32_t* const apn[] = {anHold, anJump, anTarget, nullptr};
  cAnimeSequencer seq;
  seq.Create(apn);
  seq.SetPattern(0, TRUE);
  EXPECT_EQ(Updates(seq, 8), (std::vector<int>{5, 6, 6, 6, 6, 6, 6, 6}));

  // The update that reaches the jump returns the target's first frame; the next one counts 1.
  seq.SetPattern(1, TRUE);
  EXPECT_EQ(seq.Update(), 9);
  EXPECT_EQ(seq.m_nPattern, 2);
  EXPECT_EQ(seq.m_nCounter, 0);
  EXPECT_EQ(Updates(seq, 4), (std::vector<int>{9, 9, 9, 9}));
  EXPECT_EQ(CountCloseMessages(), 0);
}

TEST_F(AnimeSequencerTest, EmptyTableAndBadIndices) {
  cAnimeSequencer seq;
  EXPECT_EQ(seq.Update(), 0);
  EXPECT_EQ(seq.m_nCounter, 0);
  EXPECT_EQ(seq.GetFrame(), 0);
  EXPECT_EQ(seq.SetPattern(3, FALSE), 1);  // nothing can be locked without patterns
  EXPECT_EQ(CountCloseMessages(), 0);

  // A pattern number outside the table is reported and the first pattern stands in.
  seq.Create(g_apnShotAnime);
  seq.SetPattern(7, TRUE);
  EXPECT_EQ(seq.GetFrame(), 0);
  EXPECT_GE(CountCloseMessages(), 1);
}

TEST_F(AnimeSequencerTest, UpdatesAfterTheClosingStepStayOnIt) {
  // An owner that keeps updating after the end code, and a database row without pictures
  // (its pattern is the closing step alone), keep returning the code without any report.
  cAnimeSequencer shot;
  shot.Create(g_apnShotAnime);
  shot.SetPattern(0, TRUE);
  Updates(shot, 21);
  EXPECT_EQ(Updates(shot, 3), (std::vector<int>{ANIM_END, ANIM_END, ANIM_END}));

  const int32_t anLoopOnly[] = {ANIM_LOOP, 0, 1};
  const int32_t anEndOnly[] = {ANIM_END, 0, 0};
  const int32_t* const apnEmpty[] = {anLoopOnly, anEndOnly, nullptr};
  cAnimeSequencer empty;
  empty.Create(apnEmpty);
  for (int nPattern : {0, 1}) {
    empty.SetPattern(nPattern, TRUE);
    int nCode = nPattern == 0 ? ANIM_LOOP : ANIM_END;
    EXPECT_EQ(Updates(empty, 3), (std::vector<int>{nCode, nCode, nCode}));
  }
  EXPECT_EQ(CountCloseMessages(), 0);
}
