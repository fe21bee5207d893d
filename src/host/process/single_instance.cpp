#include "host/process/single_instance.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "host/msg/messages.h"

namespace {

int g_fdLock = -1;
pid_t g_pidLock = 0;  // the process that took the lock (a forked child does not hold it)
std::string g_strFolder;
std::atomic<bool> g_bCloseSignal{false};   // not yet taken by the main loop
std::atomic<bool> g_bCloseSignalled{false};  // ever
int g_afdSignal[2] = {-1, -1};               // the handler wakes the watching thread through it
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

std::string LockFolder() {
  if (!g_strFolder.empty()) return g_strFolder;
  const char* p = std::getenv("XDG_RUNTIME_DIR");
  if (p && *p && access(p, W_OK) == 0) return p;
  return HostPrivateLockFolder("/tmp");
}

bool ProcessAlive(int nPid) {
  if (nPid <= 0) return false;
  // A child of ours that ended is reaped here, so it does not linger as alive.
  waitpid(nPid, nullptr, WNOHANG);
  return kill(nPid, 0) == 0 || errno == EPERM;
}

void OnCloseSignal(int) {
  int nErrno = errno;
  g_bCloseSignal = true;
  g_bCloseSignalled = true;
  char c = 1;
  if (g_afdSignal[1] >= 0 && write(g_afdSignal[1], &c, 1) < 0) {
    // Full: a wake-up is already pending.
  }
  errno = nErrno;
}

// Posting is not allowed in a signal handler; this thread does it for the handler.
void WatchCloseSignals(int fdRead, DWORD dwThreadId) {
  for (;;) {
    char c = 0;
    ssize_t n = read(fdRead, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    PostThreadMessage(dwThreadId, WM_HOST_CLOSEREQUEST, 0, 0);
  }
}

}  // namespace

std::string HostPrivateLockFolder(const std::string& strBase) {
  const uid_t uid = getuid();
  std::string strFolder = strBase + "/quillmarsh-" + std::to_string(uid);
  if (mkdir(strFolder.c_str(), 0700) != 0 && errno != EEXIST) return "";
  // Whoever made it: only a real folder of this user is used, and only once no one else can enter it.
  struct stat st {};
  if (lstat(strFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != uid) return "";
  if ((st.st_mode & 077) != 0 && chmod(strFolder.c_str(), 0700) != 0) return "";
  return strFolder;
}

std::string HostInstanceLockPath(const char* szName) {
  std::string strHex;
  char buf[4];
  for (const char* p = szName; p && *p; ++p) {
    std::snprintf(buf, sizeof buf, "%02x", static_cast<unsigned char>(*p));
    strHex += buf;
  }
  std::string strFolder = LockFolder();
  return strFolder.empty() ? std::string() : strFolder + "/quillmarsh-lock-" + strHex;
}

void HostSetInstanceLockFolder(const std::string& strFolder) { g_strFolder = strFolder; }

int HostAcquireInstanceLock(const char* szName) {
  if (g_fdLock >= 0 && g_pidLock != getpid()) {
    close(g_fdLock);  // inherited: closing our copy leaves the parent's lock alone
    g_fdLock = -1;
  }
  HostReleaseInstanceLock();
  const std::string strPath = HostInstanceLockPath(szName);
  if (strPath.empty()) return -1;
  int fd = open(strPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return -1;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return 0;
  }
  char buf[32];
  int n = std::snprintf(buf, sizeof buf, "%d\n", static_cast<int>(getpid()));
  if (ftruncate(fd, 0) != 0 || pwrite(fd, buf, static_cast<size_t>(n), 0) != n) {
    // The lock holds even when the id cannot be written; a second copy then cannot close this one.
  }
  g_fdLock = fd;
  g_pidLock = getpid();
  return 1;
}

void HostReleaseInstanceLock() {
  if (g_fdLock < 0) return;
  flock(g_fdLock, LOCK_UN);
  close(g_fdLock);
  g_fdLock = -1;
}

int HostInstanceOwner(const char* szName) {
  const std::string strPath = HostInstanceLockPath(szName);
  if (strPath.empty()) return 0;
  int fd = open(strPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return 0;
  char buf[32] = {};
  ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
  close(fd);
  if (n <= 0) return 0;
  int nPid = std::atoi(buf);
  if (nPid == static_cast<int>(getpid()) || !ProcessAlive(nPid)) return 0;
  return nPid;
}

BOOL HostEndProcess(int nPid, DWORD dwWaitMs) {
  if (nPid <= 0) return FALSE;
  if (kill(nPid, SIGTERM) != 0) return errno == ESRCH;
  auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(dwWaitMs);
  while (ProcessAlive(nPid) && std::chrono::steady_clock::now() < tEnd)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (ProcessAlive(nPid)) {
    kill(nPid, SIGKILL);
    for (int i = 0; i < 100 && ProcessAlive(nPid); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return TRUE;
}

void HostInstallCloseSignals() {
  if (g_afdSignal[0] < 0) {
    if (pipe2(g_afdSignal, O_CLOEXEC) != 0) {
      g_afdSignal[0] = g_afdSignal[1] = -1;
    } else {
      fcntl(g_afdSignal[1], F_SETFL, O_NONBLOCK);
      // Blocked in its read for the rest of the process; nothing to join.
      std::thread(WatchCloseSignals, g_afdSignal[0], GetCurrentThreadId()).detach();
    }
  }
  struct sigaction sa {};
  sa.sa_handler = OnCloseSignal;
  sa.sa_flags = SA_RESTART;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}

bool HostTakeCloseSignal() { return g_bCloseSignal.exchange(false); }

bool HostCloseSignalled() { return g_bCloseSignalled.load(); }
