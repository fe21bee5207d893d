#include "host/process/single_instance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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

// Without a runtime folder the lock lies in a folder of the user's own, so that copies of different
// users never meet and no one else can reach the lock file.
TEST(SingleInstanceTest, WithoutARuntimeFolderTheLockIsInAFolderOfTheUsersOwn) {
  cScopedTempFolder tmp;
  const std::string strOwn = tmp.Path() + "/quillmarsh-" + std::to_string(getuid());
  auto mode = [&] {
    struct stat st {};
    return lstat(strOwn.c_str(), &st) == 0 ? st.st_mode & 07777 : 0u;
  };
  EXPECT_EQ(HostPrivateLockFolder(tmp.Path()), strOwn);  // made
  EXPECT_EQ(mode(), 0700u);
  ASSERT_EQ(chmod(strOwn.c_str(), 0777), 0);
  EXPECT_EQ(HostPrivateLockFolder(tmp.Path()), strOwn);  // closed again
  EXPECT_EQ(mode(), 0700u);

  // A link in its place, or a folder of another user, is not used.
  std::filesystem::remove(strOwn);
  std::filesystem::create_directory(tmp.Path() + "/elsewhere");
  ASSERT_EQ(symlink((tmp.Path() + "/elsewhere").c_str(), strOwn.c_str()), 0);
  EXPECT_EQ(HostPrivateLockFolder(tmp.Path()), "");
  if (getuid() == 0) {
    std::filesystem::remove(strOwn);
    ASSERT_EQ(mkdir(strOwn.c_str(), 0700), 0);
    ASSERT_EQ(chown(strOwn.c_str(), 65534, 65534), 0);
    EXPECT_EQ(HostPrivateLockFolder(tmp.Path()), "");
  }

  const char* szRuntime = std::getenv("XDG_RUNTIME_DIR");
  const std::string strRuntime = szRuntime ? szRuntime : "";
  unsetenv("XDG_RUNTIME_DIR");
  HostSetInstanceLockFolder("");
  const std::string strPath = HostInstanceLockPath("lock");
  if (szRuntime) setenv("XDG_RUNTIME_DIR", strRuntime.c_str(), 1);
  EXPECT_EQ(strPath, "/tmp/quillmarsh-" + std::to_string(getuid()) + "/quillmarsh-lock-6c6f636b");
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
