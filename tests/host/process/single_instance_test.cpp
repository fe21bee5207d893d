#include "host/process/single_instance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/fs/scoped_temp_folder.h"
#include "host/msg/messages.h"

TEST(SingleInstanceTest, SecondHolderIsRefusedUntilReleased) {
  cScopedTempFolder tmp;
  HostSetInstanceLockFolder(tmp.Path());
  const char* szName = "\x83\x51\x81\x5B\x83\x80";
  ASSERT_EQ(HostAcquireInstanceLock(szName), 1);
  // A child process stands for the second copy.
  pid_t pid = fork();
  if (pid == 0) _exit(HostAcquireInstanceLock(szName) == 0 ? 0 : 1);
  int nStatus = -1;
  waitpid(pid, &nStatus, 0);
  EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0);
  // Our own id in the file is not another copy.
  EXPECT_EQ(HostInstanceOwner(szName), 0);
  HostReleaseInstanceLock();
  HostSetInstanceLockFolder("");
}

TEST(SingleInstanceTest, RunningCopyIsAskedToCloseThenEnded) {
  cScopedTempFolder tmp;
  HostSetInstanceLockFolder(tmp.Path());
  const char* szName = "lock";
  int aPipe[2];
  ASSERT_EQ(pipe(aPipe), 0);
  pid_t pid = fork();
  if (pid == 0) {
    signal(SIGTERM, SIG_IGN);  // a copy that does not close by itself
    HostAcquireInstanceLock(szName);
    char c = 1;
    (void)!write(aPipe[1], &c, 1);
    for (;;) pause();
  }
  char c = 0;
  ASSERT_EQ(read(aPipe[0], &c, 1), 1);
  EXPECT_EQ(HostAcquireInstanceLock(szName), 0);
  EXPECT_EQ(HostInstanceOwner(szName), pid);
  EXPECT_TRUE(HostEndProcess(pid, 50));
  waitpid(pid, nullptr, WNOHANG);
  EXPECT_EQ(HostAcquireInstanceLock(szName), 1);
  HostReleaseInstanceLock();
  HostSetInstanceLockFolder("");
  close(aPipe[0]);
  close(aPipe[1]);
}

TEST(SingleInstanceTest, CloseSignalsArePostedToTheInstallingThread) {
  // In a child process, so that the test runner keeps its own signal handling.
  pid_t pid = fork();
  if (pid == 0) {
    HostResetThreadQueue();
    HostInstallCloseSignals();
    if (HostCloseSignalled() || HostTakeCloseSignal()) _exit(1);
    for (int nSignal : {SIGINT, SIGTERM}) {
      raise(nSignal);
      MSG msg{};
      // The watching thread posts; GetMessage waits for it.
      if (!GetMessage(&msg, nullptr, 0, 0) || msg.message != WM_HOST_CLOSEREQUEST) _exit(2);
      if (!HostCloseSignalled() || !HostTakeCloseSignal() || HostTakeCloseSignal()) _exit(3);
    }
    _exit(0);
  }
  int nStatus = -1;
  waitpid(pid, &nStatus, 0);
  EXPECT_TRUE(WIFEXITED(nStatus)) << nStatus;
  EXPECT_EQ(WEXITSTATUS(nStatus), 0);
}
