// Runs the real program headless on a project folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "host/fs/scoped_temp_folder.h"

#ifdef QM_PROGRAM
namespace {

// Runs the program in the current folder with the dummy drivers; its exit status, -1 on a signal.
int RunProgram(const char* szArg = nullptr) {
  pid_t pid = fork();
  if (pid == 0) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("XDG_RUNTIME_DIR", ".", 1);
    execl(QM_PROGRAM, QM_PROGRAM, szArg, static_cast<char*>(nullptr));
    _exit(127);
  }
  int nStatus = 0;
  waitpid(pid, &nStatus, 0);
  return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
}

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
#endif
