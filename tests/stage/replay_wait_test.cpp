// A message window that holds the game until the confirm button reads the live keys in a replay
// too: however long the player takes to confirm it, the replay plays on as it was recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/harness/expect_same_play.h"
#include "stage/harness/stage_harness.h"
#include "stage/replay_fixture.h"

using namespace qmstage;
using namespace qmstage::replayfix;

namespace {

// The index of the first held record, or the size of the trace.
size_t FirstHeld(const std::vector<TRACE>& v) {
  size_t i = 0;
  while (i < v.size() && !v[i].bHeld) ++i;
  return i;
}

size_t HeldRun(const std::vector<TRACE>& v, size_t nFirst) {
  size_t n = nFirst;
  while (n < v.size() && v[n].bHeld) ++n;
  return n - nFirst;
}

// The player's keys: quiet up to the wait, which starts with record nFirst; the confirm button on
// its held frame nPress; then the rest.
std::string ConfirmOn(size_t nFirst, int nPress, const std::string& strRest) {
  return std::to_string(nFirst + static_cast<size_t>(nPress) - 1) + ", 1 Z, " + strRest;
}

// Where the wait starts when it is played without keys (a press at frame 200 ends it).
size_t ProbeFirstHeld(const cEdStage* pStage, const std::string& strReplay) {
  StageHarness h;
  h.SetFadeTime(1);
  if (pStage) {
    h.Load(*pStage);
    h.Start(eSTART::FREE);
  } else {
    h.Start(eSTART::REPLAY, 0, strReplay);
  }
  h.Run("200, 1 Z, 10");
  return FirstHeld(h.Trace());
}

}  // namespace

// Recorded with a confirm after 20 held frames; played once confirming after 10 frames (the first
// it can end), once after 50: every play frame hashes as recorded in both.
TEST(ReplayWait, AButtonWaitReadsLiveKeysInPlaybackAndThePlayStaysTheSame) {
  const cEdStage stage = WaitingStage(KeyWaitMessage()).Build();
  const std::string strReplay = TempFile("replay_wait.rpl4_807").string();
  const std::string strAfter = "20 R, 6 R Z, 10 L, 4 Z, 30";
  const size_t nRecFirst = ProbeFirstHeld(&stage, "");
  ASSERT_LT(nRecFirst, 150u);
  std::vector<TRACE> vecPlay;
  {
    StageHarness h;
    h.SetFadeTime(1);
    StartFree(h, stage);
    h.Run(ConfirmOn(nRecFirst, 21, strAfter));
    ASSERT_EQ(HeldRun(h.Trace(), nRecFirst), 20u);
    vecPlay = h.PlayFrames();
    ASSERT_TRUE(h.SaveReplay(strReplay));
  }
  const size_t nFirst = ProbeFirstHeld(nullptr, strReplay);
  ASSERT_LT(nFirst, 150u);
  for (int nHeld : {10, 50}) {
    SCOPED_TRACE(nHeld);
    StageHarness h;
    h.SetFadeTime(1);
    h.Start(eSTART::REPLAY, 0, strReplay);
    h.Run(ConfirmOn(nFirst, nHeld + 1, "100"));
    EXPECT_EQ(HeldRun(h.Trace(), nFirst), static_cast<size_t>(nHeld));
    std::vector<TRACE> vecReplay;
    for (const TRACE& t : FirstAttempt(h.PlayFrames()))
      if (t.nFrame <= vecPlay.back().nFrame) vecReplay.push_back(t);
    ExpectSamePlay(vecPlay, vecReplay);
  }
  std::filesystem::remove(strReplay);
}
