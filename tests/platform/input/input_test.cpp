// Direction numbers, key repeat and one-shot buttons.
#include "platform/input/input.h"

#include <climits>
#include <vector>

#include "input_fixture.h"

namespace {

using InputRecord = InputFixture;

TEST_F(InputRecord, DirectionNumbersFollowTheKeypadGrid) {
  struct Case {
    WORD w;
    int n;
  };
  const Case cases[] = {{0, 5}, {1, 4}, {2, 6}, {4, 2}, {8, 8}, {5, 1}, {6, 3}, {9, 7}, {10, 9},
                        {3, 4},  // left wins over right
                        {12, 2}, // up wins over down
                        {15, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(cInput::GetDirNum(c.w), c.n) << c.w;
    m_in.m_wDir = c.w;
    EXPECT_EQ(m_in.GetDirNum(), c.n) << c.w;
  }
}

TEST_F(InputRecord, NewRecordIsClearedWithFullLogs) {
  cInput in;
  EXPECT_EQ(in.m_wDir, 0);
  EXPECT_EQ(in.m_wButton, 0);
  ASSERT_EQ(in.m_vecDirLog.size(), 10u);
  ASSERT_EQ(in.m_vecButtonLog.size(), 9u);
  for (auto& log : in.m_vecDirLog) EXPECT_EQ(log.size(), 32u);
  for (auto& log : in.m_vecButtonLog) EXPECT_EQ(log.size(), 32u);
  EXPECT_EQ(g_Input.size(), 1u);
  in.m_wDir = 5;
  in.m_nDirNum = 1;
  in.m_wButton = 3;
  in.ClearDir();
  in.ClearButtons();
  EXPECT_EQ(in.m_wDir, 0);
  EXPECT_EQ(in.m_nDirNum, 5);
  EXPECT_EQ(in.m_wButton, 0);
}

// The frames of a hold (0 = the first) in which the held direction passes RepeatDir.
std::vector<int> PassingFrames(cInput& in, WORD wDir, int nFrames) {
  std::vector<int> v;
  for (int f = 0; f < nFrames; ++f) {
    in.m_wDir = wDir;
    in.RepeatDir();
    if (in.m_wDir == wDir) v.push_back(f);
  }
  return v;
}

TEST_F(InputRecord, HeldDirectionRepeatsAfterTheDelayAtTheInterval) {
  EXPECT_EQ(PassingFrames(m_in, 1, 31), (std::vector<int>{0, 18, 24, 30}));
}

TEST_F(InputRecord, RepeatTreatsTheTwoPairsApart) {
  PassingFrames(m_in, 8, 5);  // down held for five frames
  m_in.m_wDir = 8 | 2;        // right joins: the horizontal pair changed and passes, down does not
  m_in.RepeatDir();
  EXPECT_EQ(m_in.m_wDir, 2);
  m_in.m_wDir = 8 | 2;
  m_in.RepeatDir();
  EXPECT_EQ(m_in.m_wDir, 0);
  m_in.m_wDir = 8 | 1;  // right to left: a change again
  m_in.RepeatDir();
  EXPECT_EQ(m_in.m_wDir, 1);
}

TEST_F(InputRecord, RepeatIntervalBelowOneRepeatsEveryFrameAfterTheDelay) {
  m_in.SetRepeat(3, 0);
  EXPECT_EQ(PassingFrames(m_in, 4, 6), (std::vector<int>{0, 3, 4, 5}));
  m_in.SetRepeat(2, -5);
  EXPECT_EQ(PassingFrames(m_in, 8, 4), (std::vector<int>{0, 2, 3}));
}

TEST_F(InputRecord, RepeatKeepsItsRhythmOverAnEndlessHold) {
  m_in.m_wDir = 1;
  m_in.RepeatDir();
  m_in.m_nRepeatCountH = INT_MAX - 2;  // a hold of more than a year
  std::vector<int> v = PassingFrames(m_in, 1, 24);
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[1] - v[0], 6);
  EXPECT_EQ(v[3] - v[2], 6);
}

TEST_F(InputRecord, TriggerPassesEachPressForOneFrame) {
  struct Step {
    WORD wHeld;
    WORD wPassed;
  };
  // Two buttons at once both pass once; a second one pressed while the first is held does not;
  // after a frame with nothing held, a press passes again.
  const Step steps[] = {{0, 0}, {3, 3}, {3, 0}, {1, 0}, {1 | 4, 0}, {0, 0}, {4, 4}, {4, 0}};
  for (const Step& s : steps) {
    m_in.m_wButton = s.wHeld;
    m_in.TriggerButtons(0);
    EXPECT_EQ(m_in.m_wButton, s.wPassed) << s.wHeld;
  }
}

TEST_F(InputRecord, TriggerTouchesOnlyTheButtonsOfItsMask) {
  m_in.m_wButton = 1;
  m_in.TriggerButtons(1);
  m_in.m_wButton = 1 | 2;
  m_in.TriggerButtons(1);
  EXPECT_EQ(m_in.m_wButton, 2);  // button 2 is outside the mask and passes as held
  m_in.m_wButton = 2;
  m_in.TriggerButtons(1);  // nothing of the mask held: the latch opens
  m_in.m_wButton = 1;
  m_in.TriggerButtons(1);
  EXPECT_EQ(m_in.m_wButton, 1);
}

}  // namespace
