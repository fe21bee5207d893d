// A script that leaves the game in a held wait nothing can end fails the test with the frame and
// the state where the game stood, and returns, instead of hanging the suite.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "stage/harness/stage_harness.h"
#include "stage/replay_fixture.h"

using namespace qmstage;
using namespace qmstage::replayfix;

namespace {

StageHarness* s_pHarness = nullptr;  // the statement of EXPECT_NONFATAL_FAILURE reaches only statics

}  // namespace

TEST(HarnessStuck, AScriptThatEndsOrHoldsF1InsideAButtonWaitFailsAndReturns) {
  struct Case {
    const char* szScript;
    const char* szFailure;
  } cases[] = {
      // The message waits for the confirm button from about frame 100 on; no key comes.
      {"200",
       "the script ends inside a held wait, after 200 of the script's 200 frames, in a message wait for the "
       "confirm button: scene 4, state "},
      // F1 saves from the wait and draws no frame, so the held key is read again and again.
      {"20, 300 F1", "F1 or F2 is held through a held wait, after "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szScript);
    StageHarness h;
    h.SetFadeTime(1);
    h.Load(WaitingStage(KeyWaitMessage()).Build());
    h.Start(eSTART::FREE);
    s_pHarness = &h;
    static std::string s_strScript;
    s_strScript = c.szScript;
    EXPECT_NONFATAL_FAILURE(s_pHarness->Run(s_strScript), c.szFailure);
    s_pHarness = nullptr;
    // The wait was ended, the frame that held it finished, and the harness is done.
    ASSERT_FALSE(h.Trace().empty());
    EXPECT_FALSE(h.Trace().back().bHeld);
    const size_t nTrace = h.Trace().size();
    h.Run("10");
    EXPECT_EQ(h.Trace().size(), nTrace);
  }
}
