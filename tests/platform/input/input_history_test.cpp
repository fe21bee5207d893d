// History rings of the two input words and the per-key logs.
#include <climits>
#include <vector>

#include "input_fixture.h"

namespace {

using InputHistory = InputFixture;

// Each frame sets both words, then calls RecordHistory before UpdateKeyLogs.
void Feed(cInput& in, WORD wDir, WORD wButton, int nFrames) {
  for (int i = 0; i < nFrames; ++i) {
    in.m_wDir = wDir;
    in.m_wButton = wButton;
    in.RecordHistory();
    in.UpdateKeyLogs();
  }
}

// The fed runs are direction 1 for 3 frames, 0 for 2 and 8 for 1. Counting back, nAgo 0 gives 8, 1
// and 2 give 0, 3 to 5 give 1, and 6 or more gives 0. A negative nAgo reads like 0.
TEST_F(InputHistory, PastStatesComeFromTheRuns) {
  Feed(m_in, 1, 0, 3);  // left for 3 frames
  Feed(m_in, 0, 2, 2);  // then nothing, button 2 for 2 frames
  Feed(m_in, 8, 2, 1);  // then down
  struct Case {
    int nAgo;
    WORD wDir, wButton;
  };
  const Case cases[] = {{0, 8, 2}, {1, 0, 2}, {2, 0, 2}, {3, 1, 0}, {5, 1, 0}, {6, 0, 0}, {1000, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(m_in.GetPastState(0, c.nAgo), c.wDir) << c.nAgo;
    EXPECT_EQ(m_in.GetPastState(1, c.nAgo), c.wButton) << c.nAgo;
  }
  EXPECT_EQ(m_in.GetPastState(0, INT_MAX), 0);
  EXPECT_EQ(m_in.GetPastState(0, -5), 8);
}

// There are 40 one-frame runs, with odd i giving 1 and even i giving 2. nAgo 31 reaches i = 8, the
// oldest run kept of 32, which is 2. Any larger nAgo also returns it.
TEST_F(InputHistory, RingKeepsTheLast32RunsAndClears) {
  for (int i = 0; i < 40; ++i) Feed(m_in, static_cast<WORD>(i & 1 ? 1 : 2), 0, 1);
  EXPECT_EQ(m_in.GetPastState(0, 0), 1);
  EXPECT_EQ(m_in.GetPastState(0, 31), 2);
  EXPECT_EQ(m_in.GetPastState(0, 100), 2);  // older than the ring: the oldest run reached
  m_in.ClearHistory();
  EXPECT_EQ(m_in.m_nDirRingPos, 0);
  EXPECT_EQ(m_in.GetPastState(0, 0), 0);
}

// A run already at INT32_MAX stays there instead of wrapping, both in the ring and in LogKey.
TEST_F(InputHistory, RunLengthsStopAtTheLargestInt) {
  m_in.m_aDirRing[0] = {4, INT32_MAX};
  m_in.m_wDir = 4;
  m_in.RecordHistory();
  EXPECT_EQ(m_in.m_aDirRing[0].nLength, INT32_MAX);
  std::vector<KEYHOLD> log(32, KEYHOLD{1, INT32_MAX});
  cInput::LogKey(log, 1, 1, 1);
  EXPECT_EQ(log[0].nLength, INT32_MAX);
}

// Index 9 is any direction and index 0 no direction, so each of them covers all 6 frames as a
// single run.
TEST_F(InputHistory, LogsRecordRunsNewestFirst) {
  Feed(m_in, 5, 0, 4);  // up-left for 4 frames
  Feed(m_in, 1, 1, 2);  // left with button 1 for 2 frames
  const auto& up = m_in.m_vecDirLog[5];  // up-left
  EXPECT_EQ(up[0].bPressed, 0);
  EXPECT_EQ(up[0].nLength, 2);
  EXPECT_EQ(up[1].bPressed, 1);
  EXPECT_EQ(up[1].nLength, 4);
  EXPECT_EQ(m_in.m_vecDirLog[1][0].bPressed, 1);  // left only
  EXPECT_EQ(m_in.m_vecDirLog[1][0].nLength, 2);
  EXPECT_EQ(m_in.m_vecDirLog[9][0].bPressed, 1);  // any direction: one run of 6
  EXPECT_EQ(m_in.m_vecDirLog[9][0].nLength, 6);
  EXPECT_EQ(m_in.m_vecDirLog[0][0].bPressed, 0);  // no direction
  EXPECT_EQ(m_in.m_vecDirLog[0][0].nLength, 6);
  EXPECT_EQ(m_in.m_vecButtonLog[0][0].bPressed, 0);  // no button: released these 2 frames
  EXPECT_EQ(m_in.m_vecButtonLog[0][1].bPressed, 1);
  EXPECT_EQ(m_in.m_vecButtonLog[1][0].bPressed, 1);
  EXPECT_EQ(m_in.m_vecButtonLog[1][0].nLength, 2);
  EXPECT_EQ(m_in.m_vecButtonLog[2][0].bPressed, 0);
  for (const auto& log : m_in.m_vecDirLog) EXPECT_EQ(log.size(), 32u);
}

// awWord[i] is the word for log i, and each word is expected to press its own log only.
TEST_F(InputHistory, EachDirectionLogMatchesItsOwnWord) {
  const WORD awWord[9] = {0, 1, 2, 4, 8, 5, 9, 6, 10};
  for (int i = 0; i < 9; ++i) {
    m_in.ClearKeyLogs();
    Feed(m_in, awWord[i], 0, 1);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(m_in.m_vecDirLog[k][0].bPressed, k == i) << i << " " << k;
  }
}

// After log 3 is emptied and the button logs are cut to 2, ClearKeyLogs is expected to restore 10
// direction and 9 button logs, each holding 32 zeroed runs.
TEST_F(InputHistory, LogsStayThirtyTwoRunsLongAndClearToZero) {
  for (int i = 0; i < 50; ++i) Feed(m_in, static_cast<WORD>(i & 1), static_cast<WORD>(i & 1), 1);
  EXPECT_EQ(m_in.m_vecDirLog[1].size(), 32u);
  EXPECT_EQ(m_in.m_vecButtonLog[1].size(), 32u);
  m_in.m_vecDirLog[3].clear();
  m_in.m_vecButtonLog.resize(2);
  m_in.ClearKeyLogs();
  ASSERT_EQ(m_in.m_vecDirLog.size(), 10u);
  ASSERT_EQ(m_in.m_vecButtonLog.size(), 9u);
  for (const auto& log : m_in.m_vecDirLog) {
    ASSERT_EQ(log.size(), 32u);
    for (const KEYHOLD& k : log) EXPECT_TRUE(k.bPressed == 0 && k.nLength == 0);
  }
}

}  // namespace
