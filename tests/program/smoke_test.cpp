// Runs the real program headless on a project folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <thread>

#include "../tools/demo/demo_project.h"
#include "host/dialog/dlg_screen.h"
#include "host/dialog/message_box.h"
#include "host/fs/scoped_temp_folder.h"
#include "host/process/single_instance.h"
#include "host/text/cp932.h"
#include "program/single_copy.h"

#ifdef QM_PROGRAM
namespace {

// szVideo "offscreen" gives boxes and dialogs a screen without a display: they wait for a person.
// With szStderr the program's stderr goes to that file.
pid_t StartProgramWith(const char* szArg, const char* szVideo, const char* szStderr = nullptr) {
  pid_t pid = fork();
  if (pid == 0) {
    setenv("SDL_VIDEODRIVER", szVideo, 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("XDG_RUNTIME_DIR", ".", 1);
    if (std::strcmp(szVideo, "dummy") != 0) {
      // The offscreen driver brings the system's EGL library, whose own allocations outlive the
      // program; a sanitizer build would count them as ours.
      const char* szAsan = std::getenv("ASAN_OPTIONS");
      setenv("ASAN_OPTIONS", (std::string(szAsan ? szAsan : "") + ":detect_leaks=0").c_str(), 1);
    }
    if (szStderr && !freopen(szStderr, "w", stderr)) _exit(126);
    execl(QM_PROGRAM, QM_PROGRAM, szArg, static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

pid_t StartProgram(const char* szArg) { return StartProgramWith(szArg, "dummy"); }

// The program's exit status; -1 on a signal, or when it has not ended within a minute (it is
// then killed, so a hanging shutdown fails the test instead of stalling the suite).
int WaitStatus(pid_t pid) {
  int nStatus = 0;
  for (int i = 0; i < 1200; ++i) {
    if (waitpid(pid, &nStatus, WNOHANG) == pid) return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &nStatus, 0);
  return -1;
}

// Runs the program in the current folder with the dummy drivers; its exit status, -1 on a signal.
int RunProgram(const char* szArg = nullptr) { return WaitStatus(StartProgram(szArg)); }

std::string ReadText(const char* szPath) {
  std::ifstream in(szPath, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Waits until the running copy's lock names the process (the lock file lies in the current
// folder, the runtime folder of these runs). False when the process ended first or a minute passed.
bool WaitForLockHolder(pid_t pid) {
  const std::string strPid = std::to_string(pid) + "\n";
  for (int i = 0; i < 1200; ++i) {
    if (ReadText("quillmarsh-lock-8351815b8380") == strPid) return true;
    int nStatus = 0;
    if (waitpid(pid, &nStatus, WNOHANG) == pid) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// Starts the program on the demo project and waits until its game runs (or, with strReady, until
// the report log holds that text). A close signal before then would stop start-up.
pid_t StartDemo(const char* szArg = nullptr, const std::string& strReady = "Mode : Window") {
  std::remove("Report_Game.txt");  // an earlier run's log would say the game runs before it does
  pid_t pid = StartProgram(szArg);
  // The display report is the last thing start-up writes before the game thread runs.
  for (int i = 0; i < 1200; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (ReadText("Report_Game.txt").find(strReady) != std::string::npos) return pid;
    int nStatus = 0;
    if (waitpid(pid, &nStatus, WNOHANG) == pid) return -1;
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

void WriteText(const char* szPath, const std::string& strText) {
  std::ofstream out(szPath, std::ios::binary);
  out << strText;
}

}  // namespace

TEST(SmokeTest, StartWithoutProjectDataFailsWithStatusOneAndALog) {
  cScopedTempFolder tmp;
  EXPECT_EQ(RunProgram(), 1);
  std::string strLog = ReadText("Report_Game.txt");
  EXPECT_EQ(strLog.rfind("App : ver 807\r\n", 0), 0u) << strLog.substr(0, 80);
  EXPECT_EQ(access("data", F_OK), -1);
}

TEST(SmokeTest, StartDialogAsksUnlessTheSavedChoiceSaysNotTo) {
  cScopedTempFolder tmp;
  ASSERT_TRUE(demo::MakeDemoProject("."));
  WriteText("System.ini", "Direct3D=2\nWindowMode=1\nBpp=32\nExit\n");
  // Headless, nobody can see the start dialog, so nobody chose to stop: it is not shown, the start
  // fails and says why.
  EXPECT_EQ(WaitStatus(StartProgramWith(nullptr, "dummy", "stderr.txt")), 1);
  EXPECT_NE(ReadText("stderr.txt").find("the start dialog that chooses the drawing mode cannot be shown"),
            std::string::npos)
      << ReadText("stderr.txt");
  EXPECT_EQ(access("user_data/Boot.dat", F_OK), -1);
  EXPECT_EQ(ReadText("Report_Game.txt").find("Mode : "), std::string::npos);

  // A saved choice of DirectDraw with "do not ask": no dialog, and the game draws with DirectDraw.
  WriteText("user_data/Boot.dat", std::string("\x27\x03\0\0\x02\0\0\0\0\0\0\0\x01\0\0\0\0\0\0\0", 20));
  pid_t pid = StartDemo();
  ASSERT_GT(pid, 0) << ReadText("Report_Game.txt");
  EXPECT_NE(ReadText("Report_Game.txt").find("VRAM Total"), std::string::npos);  // the DirectDraw report
  kill(pid, SIGTERM);
  EXPECT_EQ(WaitStatus(pid), 0);

  // With "Direct3D" 1 in System.ini the saved choice is not read: Direct3D draws.
  WriteText("System.ini", "Direct3D=1\nWindowMode=1\nBpp=32\nExit\n");
  pid = StartDemo();
  ASSERT_GT(pid, 0) << ReadText("Report_Game.txt");
  EXPECT_EQ(ReadText("Report_Game.txt").find("VRAM Total"), std::string::npos);
  kill(pid, SIGTERM);
  EXPECT_EQ(WaitStatus(pid), 0);
}

TEST(SmokeTest, CommandLineStageIsOpenedInItsNewestVersionOrLogged) {
  cScopedTempFolder tmp;
  ASSERT_TRUE(demo::MakeDemoProject("."));
  const std::string strFailed = SJ("」の読み込みに失敗しました！");
  // A native path, relative to the project folder, with an older version suffix: the demo's _807.
  pid_t pid = StartDemo("data/stg4/c01-1.stg4_801");
  ASSERT_GT(pid, 0) << ReadText("Report_Game.txt");
  kill(pid, SIGTERM);
  EXPECT_EQ(WaitStatus(pid), 0);
  EXPECT_EQ(ReadText("Report_Game.txt").find(strFailed), std::string::npos);

  // A stage file named without a version is played as it is named.
  std::filesystem::copy_file("data/stg4/c01-1.stg4_807", "data/stg4/plain.stg4");
  pid = StartDemo("data/stg4/plain.stg4", "First frame : ");  // start-up went the whole way
  ASSERT_GT(pid, 0) << ReadText("Report_Game.txt");
  kill(pid, SIGTERM);
  EXPECT_EQ(WaitStatus(pid), 0);
  EXPECT_EQ(ReadText("Report_Game.txt").find(strFailed), std::string::npos);

  // A path to nothing is logged in the project's form, and the game starts with its title.
  pid = StartDemo("data/stg4/nothing.stg4", SJ("「data\\stg4\\nothing.stg4") + strFailed);
  ASSERT_GT(pid, 0) << Cp932ToUtf8(ReadText("Report_Game.txt"));
  kill(pid, SIGTERM);
  EXPECT_EQ(WaitStatus(pid), 0);
}

// A second start with no screen to ask on never ends the running copy (someone may be playing it):
// it says that a copy runs, with its process id, and ends with status 1, leaving that copy's report
// log as it was.
TEST(SmokeTest, SecondHeadlessStartLeavesTheRunningCopyAndEndsWithStatusOne) {
  cScopedTempFolder tmp;
  ASSERT_TRUE(demo::MakeDemoProject("."));
  pid_t pidFirst = StartDemo(nullptr, "First frame : ");
  ASSERT_GT(pidFirst, 0) << ReadText("Report_Game.txt");
  ASSERT_TRUE(WaitForLockHolder(pidFirst));
  EXPECT_EQ(WaitStatus(StartProgramWith(nullptr, "dummy", "stderr.txt")), 1);
  EXPECT_NE(ReadText("stderr.txt").find("a copy of the game is already running (pid " + std::to_string(pidFirst) + ")"),
            std::string::npos)
      << ReadText("stderr.txt");
  // The second copy made no report log of its own: the running copy's log keeps its lines.
  EXPECT_EQ(ReadText("Report_Game.txt").rfind("App : ver 807\r\n", 0), 0u);
  EXPECT_NE(ReadText("Report_Game.txt").find("\r\nFirst frame : "), std::string::npos) << ReadText("Report_Game.txt");
  int nStatus = 0;
  EXPECT_EQ(waitpid(pidFirst, &nStatus, WNOHANG), 0);  // still running, still the holder
  EXPECT_TRUE(WaitForLockHolder(pidFirst));
  kill(pidFirst, SIGTERM);
  EXPECT_EQ(WaitStatus(pidFirst), 0);
}

// A program that waits in a box or dialog of start-up: running, its lock taken, no device yet.
bool WaitsBeforeTheDevice(pid_t pid) {
  if (!WaitForLockHolder(pid)) return false;
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  int nStatus = 0;
  return waitpid(pid, &nStatus, WNOHANG) == 0 && ReadText("Report_Game.txt").find("Mode : ") == std::string::npos;
}

TEST(SmokeTest, CloseSignalEndsTheOpenBoxOrDialogAndStartUpInOrder) {
  struct SIGNALCASE {
    const char* szWhat;
    int nSignal;
    bool bStartDialog;  // else the box of an unreadable System.ini
  } cases[] = {{"start dialog, SIGTERM", SIGTERM, true}, {"box, SIGINT", SIGINT, false}, {"box, SIGTERM", SIGTERM, false}};
  for (const SIGNALCASE& c : cases) {
    SCOPED_TRACE(c.szWhat);
    cScopedTempFolder tmp;
    ASSERT_TRUE(demo::MakeDemoProject("."));
    if (c.bStartDialog) {
      WriteText("System.ini", "Direct3D=2\nWindowMode=1\nBpp=32\nExit\n");
    } else {
      std::remove("System.ini");
      ASSERT_EQ(mkdir("System.ini", 0700), 0);
    }
    pid_t pid = StartProgramWith(nullptr, "offscreen");
    ASSERT_TRUE(WaitsBeforeTheDevice(pid)) << ReadText("Report_Game.txt");
    auto tSignal = std::chrono::steady_clock::now();
    kill(pid, c.nSignal);
    EXPECT_EQ(WaitStatus(pid), 0);
    // Within a second as a rule; the bound leaves room for a loaded machine.
    EXPECT_LT(std::chrono::steady_clock::now() - tSignal, std::chrono::seconds(10));
    // Start-up stopped at its next step: no device, and the start dialog saved no choice.
    EXPECT_EQ(ReadText("Report_Game.txt").find("Mode : "), std::string::npos);
    EXPECT_EQ(access("user_data/Boot.dat", F_OK), -1);
  }
}

TEST(SmokeTest, SecondStartClosesACopyWaitingInItsStartDialogWithoutKillingIt) {
  cScopedTempFolder tmp;
  ASSERT_TRUE(demo::MakeDemoProject("."));
  WriteText("System.ini", "Direct3D=2\nWindowMode=1\nBpp=32\nExit\n");
  pid_t pidFirst = StartProgramWith(nullptr, "offscreen");
  ASSERT_TRUE(WaitsBeforeTheDevice(pidFirst)) << ReadText("Report_Game.txt");
  // The second copy, with a player who answers its restart question Yes: the first is asked to
  // close and has half a second before it would be killed. It ends by itself, with status 0 (-1
  // would be the kill). The second runs in a process of its own, not a parent of the first.
  pid_t pidSecond = fork();
  if (pidSecond == 0) {
    HostSetInstanceLockFolder(".");
    HostForceDialogHeadless(0);
    SetMessageBoxResponder([](const std::string&, const std::string&, UINT) { return IDYES; });
    _exit(TakeSingleInstance() == SINGLECOPY_TAKEN ? 0 : 1);
  }
  EXPECT_EQ(WaitStatus(pidFirst), 0);
  EXPECT_EQ(WaitStatus(pidSecond), 0);
}

TEST(SmokeTest, HeadlessErrorBoxAfterTheWindowExistsIsWrittenToStderrAndTheLog) {
  cScopedTempFolder tmp;
  ASSERT_TRUE(demo::MakeDemoProject("."));
  // A stage file cut short: its end marker is missing.
  WriteText("data/stg4/bad.stg4_807", ReadText("data/stg4/c01-1.stg4_807").substr(0, 3000));
  EXPECT_EQ(WaitStatus(StartProgramWith("data/stg4/bad.stg4_807", "dummy", "stderr.txt")), 1);
  const std::string strBox = SJ("ステージファイル data\\stg4\\bad.stg4_807 が破損しています！");
  EXPECT_NE(ReadText("stderr.txt").find(Cp932ToUtf8(strBox)), std::string::npos) << ReadText("stderr.txt");
  EXPECT_NE(ReadText("Report_Game.txt").find(SJ("[エラー] ") + strBox + "\r\n"), std::string::npos)
      << Cp932ToUtf8(ReadText("Report_Game.txt"));
}

TEST(SmokeTest, DemoProjectRunsAndClosesInOrderOnTerminate) {
  cScopedTempFolder tmp;
  ASSERT_TRUE(demo::MakeDemoProject("."));
  pid_t pid = StartDemo();
  ASSERT_GT(pid, 0) << ReadText("Report_Game.txt");
  // The game thread runs frames; the first one shown is reported with the time it took to come.
  bool bShown = false;
  for (int i = 0; i < 1200 && !bShown; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    bShown = ReadText("Report_Game.txt").find("\r\nFirst frame : ") != std::string::npos;
  }
  EXPECT_TRUE(bShown);
  kill(pid, SIGTERM);
  EXPECT_EQ(WaitStatus(pid), 0);
  std::string strLog = ReadText("Report_Game.txt");
  EXPECT_EQ(strLog.rfind("App : ver 807\r\n", 0), 0u);
  EXPECT_EQ(strLog.find("err "), std::string::npos) << strLog;
  EXPECT_EQ(ReadText("user_data/Window.dat").size(), 32u);  // the window position is kept in window mode
}
#endif
