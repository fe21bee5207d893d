// A second copy of the game meets the running one: it asks whether to close it when someone can
// answer, and leaves it running when no one can (a scripted start must never end a game in play).
#include "program/single_copy.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "host/dialog/dlg_screen.h"
#include "host/dialog/message_box.h"
#include "host/process/single_instance.h"
#include "host/text/cp932.h"
#include "test_support.h"

namespace {

// A process that holds the game's lock, as a running copy does, until it is ended.
pid_t StartHolder() {
  int aPipe[2];
  if (pipe(aPipe) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    HostAcquireInstanceLock(SJC("ゲーム"));
    char c = 1;
    (void)!write(aPipe[1], &c, 1);
    for (;;) pause();
  }
  char c = 0;
  (void)!read(aPipe[0], &c, 1);
  close(aPipe[0]);
  close(aPipe[1]);
  return pid;
}

}  // namespace

TEST(SingleCopyTest, ASecondCopyAsksWhenSomeoneCanAnswerAndElseLeavesTheFirstRunning) {
  struct Case {
    const char* szWhat;
    bool bScreen;
    int nAnswer;
    int nResult;
    bool bFirstRuns;
  } cases[] = {
      {"no screen", false, IDYES, SINGLECOPY_REFUSED, true},
      {"the player says No", true, IDNO, SINGLECOPY_DECLINED, true},
      {"the player says Yes", true, IDYES, SINGLECOPY_TAKEN, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    qmtest::TempDir dir;
    HostSetInstanceLockFolder(dir.Path().string());
    const pid_t pidFirst = StartHolder();
    ASSERT_GT(pidFirst, 0);
    HostForceDialogHeadless(c.bScreen ? 0 : 1);
    std::vector<UINT> vecAsked;
    SetMessageBoxResponder([&](const std::string&, const std::string&, UINT uType) {
      vecAsked.push_back(uType);
      return c.nAnswer;
    });
    testing::internal::CaptureStderr();
    EXPECT_EQ(TakeSingleInstance(), c.nResult);
    const std::string strErr = testing::internal::GetCapturedStderr();
    SetMessageBoxResponder(nullptr);
    HostForceDialogHeadless(-1);

    int nStatus = 0;
    EXPECT_EQ(waitpid(pidFirst, &nStatus, WNOHANG) == 0, c.bFirstRuns);
    if (c.bScreen) {
      // The restart question, its safe answer the default.
      ASSERT_EQ(vecAsked.size(), 1u);
      EXPECT_EQ(vecAsked[0], MB_YESNO | MB_DEFBUTTON2);
    } else {
      EXPECT_TRUE(vecAsked.empty());
      EXPECT_NE(strErr.find("a copy of the game is already running (pid " + std::to_string(pidFirst) + ")"),
                std::string::npos)
          << strErr;
    }
    // Only the copy that took the lock holds it.
    EXPECT_EQ(HostInstanceOwner(SJC("ゲーム")), c.bFirstRuns ? pidFirst : 0);
    HostReleaseInstanceLock();
    if (c.bFirstRuns) kill(pidFirst, SIGKILL);
    waitpid(pidFirst, nullptr, 0);
    HostSetInstanceLockFolder("");
  }
}
