// Runs the real program headless on a project folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include <chrono>
#include <csignal>
#include <thread>

#include "host/fs/scoped_temp_folder.h"
#include "../tools/demo/demo_project.h"

#ifdef QM_PROGRAM
namespace {

pid_t StartProgram(const char* szArg) {
  pid_t pid = fork();
  if (pid == 0) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("XDG_RUNTIME_DIR", ".", 1);
    execl(QM_PROGRAM, QM_PROGRAM, szArg, static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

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

}  // namespace

TEST(SmokeTest, StartWithoutProjectDataFailsWithStatusOneAndALog) {
  cScopedTempFolder tmp;
  EXPECT_EQ(RunProgram(), 1);
  std::string strLog = ReadText("Report_Game.txt");
  EXPECT_EQ(strLog.rfind("App : ver 807\r\n", 0), 0u) << strLog.substr(0, 80);
  EXPECT_EQ(access("data", F_OK), -1);
}

TEST(SmokeTest, DemoProjectRunsAndClosesInOrderOnTerminate) {
  cScopedTempFolder tmp;
  ASSERT_TRUE(demo::MakeDemoProject("."));
  pid_t pid = StartProgram(nullptr);
  // The display report is the last thing start-up writes before the game thread runs.
  bool bStarted = false;
  for (int i = 0; i < 600 && !bStarted; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    bStarted = ReadText("Report_Game.txt").find("Mode : Window") != std::string::npos;
    int nStatus = 0;
    if (waitpid(pid, &nStatus, WNOHANG) == pid) FAIL() << "ended early: " << ReadText("Report_Game.txt");
  }
  ASSERT_TRUE(bStarted) << ReadText("Report_Game.txt");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // let the game thread run frames
  kill(pid, SIGTERM);
  EXPECT_EQ(WaitStatus(pid), 0);
  std::string strLog = ReadText("Report_Game.txt");
  EXPECT_EQ(strLog.rfind("App : ver 807\r\n", 0), 0u);
  EXPECT_EQ(strLog.find("err "), std::string::npos) << strLog;
  EXPECT_EQ(ReadText("user_data/Window.dat").size(), 32u);  // the window position is kept in window mode
}
#endif
