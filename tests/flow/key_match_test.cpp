/*
 * Builds key logs frame by frame through cInput and checks the key matcher against them. Feed
 * clears the logs and replays runs of direction and button words. Step turns slot requirements, a
 * match mode and a frame range into a cEdKeyCond. Match hands a list of steps to MatchKeySteps as
 * pointers. The tests cover whole sequences with their tolerance, the retry that rechecks a later
 * step, the limit on how far back runs reach, relative directions, single steps with KeyStepNow
 * and GetInputDir, and moving the per-slot cursors.
 */
#include <gtest/gtest.h>

#include "data/flow.h"
#include "flow/key_match.h"
#include "platform/input/input.h"

namespace {

// Direction words: 1 left, 2 right, 4 up, 8 down; button words 1 << (n - 1).
constexpr WORD L = 1, R = 2, D = 8, DR = 10, DL = 9;
// Button 4 is bit 3, so B4 is 1 << 3 = 8, and its key slot in Step is 10 + 4 = 14, as Fireball
// uses.
constexpr WORD B1 = 1, B4 = 8;

// A run of n identical frames that all hold the same direction word and button word.
struct FRAMES {
  WORD wDir;
  WORD wButton;
  int n;
};

// The logs are cleared first, so each input starts from an empty history. Each frame sets both
// words and then calls UpdateKeyLogs once, so {D, 0, 3} logs three frames of down.
cInput Feed(std::initializer_list<FRAMES> frames) {
  cInput in;
  in.ClearKeyLogs();
  for (const FRAMES& f : frames) {
    for (int k = 0; k < f.n; ++k) {
      in.m_wDir = f.wDir;
      in.m_wButton = f.wButton;
      in.UpdateKeyLogs();
    }
  }
  return in;
}

// Key slot of a direction (0..9) or a button slot (10 + button).
cEdKeyCond Step(std::initializer_list<std::pair<int, int>> reqs, int nMode = 0, int nMin = -1, int nMax = 0) {
  cEdKeyCond k;
  // SetDefault runs first, so every slot that reqs does not name keeps its default requirement.
  k.SetDefault();
  for (auto [nSlot, nReq] : reqs) k.m_vecKey[static_cast<size_t>(nSlot)] = static_cast<int8_t>(nReq);
  k.m_nMatch = static_cast<int8_t>(nMode);
  // A negative nMin marks the step as taking any duration. Otherwise the held run must fall in
  // nMin..nMax frames; for example, (4, 4) takes the four frames of right in the single-step test,
  // while (5, 9) and (1, 3) do not.
  if (nMin < 0) {
    k.m_bAnyDuration = 1;
  } else {
    k.m_nMinFrames = static_cast<int16_t>(nMin);
    k.m_nMaxFrames = static_cast<int16_t>(nMax);
  }
  return k;
}

bool Match(const cInput& in, std::vector<cEdKeyCond> vecStep, int nTolerance, bool bFacingLeft = false,
           bool bNoRecheck = false) {
  // MatchKeySteps takes pointers, so they point into this function's own copy of the steps, which
  // lives for the whole call.
  std::vector<cEdKeyCond*> vecPtr;
  for (cEdKeyCond& k : vecStep) vecPtr.push_back(&k);
  return MatchKeySteps(in, vecPtr, nTolerance, bFacingLeft, false, bNoRecheck);
}

// Down, down-right, right with button 4.
std::vector<cEdKeyCond> Fireball() { return {Step({{4, 1}}), Step({{8, 1}}), Step({{2, 1}, {14, 1}})}; }

TEST(KeyMatch, SequencesMatchBackwardWithTheirTolerance) {
  struct CASE {
    const char* szName;
    cInput in;
    int nTolerance;
    bool bMatch;
  };
  // Each input ends at the newest frame. The exact case is down 3, down-right 3, then right with
  // button 4 on the last frame, and each other case changes one thing about it.
  const CASE aCase[] = {
      {"exact, tolerance 0", Feed({{D, 0, 3}, {DR, 0, 3}, {R, B4, 1}}), 0, true},
      {"a neutral frame needs slack", Feed({{D, 0, 3}, {DR, 0, 3}, {0, 0, 1}, {R, B4, 1}}), 0, false},
      {"slack 1 covers one frame", Feed({{D, 0, 3}, {DR, 0, 3}, {0, 0, 1}, {R, B4, 1}}), 1, true},
      {"slack 1 does not cover two", Feed({{D, 0, 3}, {DR, 0, 3}, {0, 0, 2}, {R, B4, 1}}), 1, false},
      {"the last step must hold now", Feed({{D, 0, 3}, {DR, 0, 3}, {R, B4, 1}, {0, 0, 1}}), 3, false},
      {"button pressed a frame late: back one frame", Feed({{D, 0, 3}, {DR, 0, 3}, {R, 0, 1}, {R, B4, 1}}), 1,
       true},
      {"order matters", Feed({{DR, 0, 3}, {D, 0, 3}, {R, B4, 1}}), 3, false},
  };
  for (const CASE& c : aCase) EXPECT_EQ(Match(c.in, Fireball(), c.nTolerance), c.bMatch) << c.szName;
}

TEST(KeyMatch, TheForwardRetryRechecksTheLaterStepUnlessSwitchedOff) {
  // Down for one frame together with the first of three frames of button 1: the earlier step
  // only matches one frame into the later one.
  const cInput in = Feed({{0, 0, 5}, {D, B1, 1}, {0, B1, 2}});
  // The two lists differ only in the button step's 3..99 frame range. So the recheck of the later
  // step is what makes the long list fail, and switching it off lets it pass.
  const std::vector<cEdKeyCond> vecAny = {Step({{4, 1}}), Step({{11, 1}})};
  const std::vector<cEdKeyCond> vecLong = {Step({{4, 1}}), Step({{11, 1}}, 0, 3, 99)};
  EXPECT_TRUE(Match(in, vecAny, 1));
  // Down shares its frame with the button's first frame, so the two steps overlap by one frame and
  // need a tolerance of 1.
  EXPECT_FALSE(Match(in, vecAny, 0));
  EXPECT_FALSE(Match(in, vecLong, 1));
  EXPECT_TRUE(Match(in, vecLong, 1, false, true));
}

TEST(KeyMatch, ASequenceReachingPastTheNewest32RunsFails) {
  // The button run starts with the first toggle, so the down step must be found in the first down
  // run. That run lies behind about two runs of the down slot per toggle: 10 toggles keep it
  // within the newest 32 runs, and 20 do not.
  for (int nToggles : {10, 20}) {
    cInput in = Feed({{D, 0, 2}});
    for (int k = 0; k < nToggles; ++k) {
      in.m_wButton = B1;
      for (WORD w : {WORD{D}, WORD{0}}) {
        in.m_wDir = w;
        in.UpdateKeyLogs();
      }
    }
    EXPECT_EQ(Match(in, {Step({{4, 1}}), Step({{11, 1}})}, 0), nToggles < 16) << nToggles;
  }
}

TEST(KeyMatch, RelativeDirectionsTradeLeftAndRightForACharacterFacingLeft) {
  const cInput in = Feed({{DL, 0, 2}, {L, 0, 2}});
  cEdKeyCond side = Step({{2, 1}});
  side.m_bRelDir = 1;
  // Relative "down-right, right" is "down-left, left" for a character facing left; only the steps
  // marked relative trade.
  EXPECT_FALSE(Match(in, {Step({{8, 1}}), side}, 0, true));
  // Relative down-right becomes down-left for a character facing left, and it matches only when
  // the facing flag is set.
  cEdKeyCond fwdDown = Step({{8, 1}});
  fwdDown.m_bRelDir = 1;
  EXPECT_TRUE(Match(in, {fwdDown, side}, 0, true));
  EXPECT_FALSE(Match(in, {fwdDown, side}, 0, false));
  cEdKeyCond absolute = Step({{2, 1}});
  // An absolute right stays right whatever the facing, so it misses the logged left.
  EXPECT_FALSE(Match(in, {absolute}, 0, true));
}

TEST(KeyMatch, ModesAndRunLengthsOfOneStep) {
  // The input is one neutral frame, then four frames of right with button 1.
  const cInput in = Feed({{0, 0, 1}, {R, B1, 4}});
  struct CASE {
    cEdKeyCond step;
    bool bMatch;
  };
  cEdKeyCond shortKey = Step({});
  shortKey.m_vecKey.assign(3, 0);
  shortKey.m_vecKey[2] = 1;  // right; the missing slots count as 0
  const CASE aCase[] = {
      {Step({{2, 1}, {11, 1}}, 0), true},     {Step({{2, 1}, {12, 1}}, 0), false},
      {Step({{2, 1}, {12, 1}}, 1), true},     {Step({{2, 1}, {11, 1}}, 2), false},
      {Step({{2, 1}, {12, 1}}, 2), true},     {Step({{12, 1}, {13, 1}}, 1), false},
      {Step({{1, 2}}, 0), true},              {Step({{2, 2}}, 0), false},
      {Step({{2, 1}}, 0, 4, 4), true},        {Step({{2, 1}}, 0, 5, 9), false},
      {Step({{2, 1}}, 0, 1, 3), false},       {shortKey, true},
  };
  // Each case gets fresh cursors from InitKeyCursors, so no case sees where another left them.
  for (size_t i = 0; i < std::size(aCase); ++i) {
    KEYCURSORS cur;
    InitKeyCursors(cur, in);
    int64_t nLength = 0;
    EXPECT_EQ(MatchKeyStep(aCase[i].step, cur, in, false, nLength), aCase[i].bMatch) << i;
  }
  // Now only: no lengths, mode 1 stops at the first match.
  EXPECT_EQ(KeyStepNow(in, Step({{2, 1}, {11, 1}}, 0)), 1);
  EXPECT_EQ(KeyStepNow(in, Step({{2, 1}, {12, 1}}, 0)), 0);
  EXPECT_EQ(KeyStepNow(in, Step({{2, 1}, {11, 1}}, 1)), 1);
  EXPECT_EQ(KeyStepNow(in, Step({{2, 1}, {11, 1}}, 2)), 0);
  // The 9-frame range is ignored here: button 1 has been held only four frames, yet the step
  // holds. A requirement of 2 on button 2, which is not held, is met.
  EXPECT_EQ(KeyStepNow(in, Step({{12, 2}, {11, 1}}, 0, 9, 9)), 1);
  // GetInputDir gives the direction slot used by Step: right is 2, neutral 0 and down-right 8.
  EXPECT_EQ(GetInputDir(in), 2);
  EXPECT_EQ(GetInputDir(Feed({{0, 0, 1}})), 0);
  EXPECT_EQ(GetInputDir(Feed({{DR, 0, 1}})), 8);
}

TEST(KeyMatch, CursorsShiftBackAndForth) {
  // The down slot's log holds a 3-frame held run followed by a 2-frame released run.
  const cInput in = Feed({{D, 0, 3}, {0, 0, 2}});
  KEYCURSORS cur;
  InitKeyCursors(cur, in);
  EXPECT_EQ(cur[4].r, 0);
  EXPECT_EQ(cur[4].d, 2);
  ShiftKeyCursor(cur, in, -2);  // exactly at the start of the current run: the end of the older one
  EXPECT_EQ(cur[4].r, 1);
  EXPECT_EQ(cur[4].d, 3);
  ShiftKeyCursor(cur, in, -1);
  EXPECT_EQ(cur[4].d, 2);
  // Shifting back 2, back 1 and forward 3 returns the cursor to where InitKeyCursors put it, so
  // shifts in the two directions cancel.
  ShiftKeyCursor(cur, in, 3);
  EXPECT_EQ(cur[4].r, 0);
  EXPECT_EQ(cur[4].d, 2);
}

}  // namespace
