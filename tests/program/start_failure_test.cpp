// A start that fails says why: the real program, headless, on a damaged demo project; its exit
// status, what it wrote on stderr and what it wrote in the report log.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <grp.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../tools/demo/demo_project.h"
#include "host/fs/scoped_temp_folder.h"
#include "host/text/cp932.h"

#ifdef QM_PROGRAM
namespace {

namespace fs = std::filesystem;

std::string ReadText(const std::string& strPath) {
  std::ifstream in(strPath, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct LAUNCH {
  std::vector<std::pair<const char*, const char*>> vecEnv;  // a null value unsets the name
  const char* szArg = nullptr;   // a file to play at once
  bool bReadOnlyFolder = false;  // the working folder cannot be written, whoever runs the test
  bool bNoFolder = false;        // the working folder is removed under the program
  bool bRunsUntilTerminated = false;  // the game starts: end it with SIGTERM once it runs
};

struct RESULT {
  int nStatus = -1;  // the exit status; -1 on a signal or when it did not end within a minute
  std::string strErr;
};

// Runs the program in the current folder with the dummy drivers, changed as asked. Its lock lies
// in that folder too, so that no copy of the game that runs on the machine meets it.
RESULT RunProgram(const LAUNCH& launch) {
  char szErr[] = "/tmp/qm_stderr_XXXXXX";
  int fdErr = mkstemp(szErr);
  pid_t pid = fork();
  if (pid == 0) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("XDG_RUNTIME_DIR", ".", 1);
    for (const auto& [szName, szValue] : launch.vecEnv) {
      if (szValue) setenv(szName, szValue, 1);
      else unsetenv(szName);
    }
    dup2(fdErr, 2);
    if (launch.bNoFolder) {
      fs::create_directory("gone");
      if (chdir("gone") != 0 || rmdir("../gone") != 0) _exit(126);
    }
    // Root writes anywhere: the program then runs without that power (or else as nobody), so the
    // folder's permissions hold for it.
    if (launch.bReadOnlyFolder && geteuid() == 0 &&
        (prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE) != 0 || prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH) != 0) &&
        (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
      _exit(125);
    execl(QM_PROGRAM, QM_PROGRAM, launch.szArg, static_cast<char*>(nullptr));
    _exit(127);
  }
  RESULT r;
  int nStatus = 0;
  bool bEnded = false;
  for (int i = 0; i < 1200 && !bEnded; ++i) {
    if (waitpid(pid, &nStatus, WNOHANG) == pid) {
      bEnded = true;
      break;
    }
    if (launch.bRunsUntilTerminated && ReadText("Report_Game.txt").find("Mode : Window") != std::string::npos) {
      kill(pid, SIGTERM);
      for (int j = 0; j < 1200 && !bEnded; ++j) {
        bEnded = waitpid(pid, &nStatus, WNOHANG) == pid;
        if (!bEnded) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!bEnded) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  } else if (WIFEXITED(nStatus)) {
    r.nStatus = WEXITSTATUS(nStatus);
  }
  r.strErr = ReadText(szErr);
  close(fdErr);
  unlink(szErr);
  return r;
}

void WriteRandomBytes(const std::string& strPath, size_t nBytes) {
  std::mt19937 rng(1234);
  std::string s(nBytes, '\0');
  for (char& c : s) c = static_cast<char>(rng() & 0xFF);
  std::ofstream(strPath, std::ios::binary) << s;
}

// A start that fails says why on stderr (UTF-8) and, where it can be written, in the report log
// (CP932); without a sound device the game runs, and says so.
TEST(StartFailure, EachCaseEndsWithItsStatusAndSaysWhy) {
  struct Case {
    const char* szName;
    std::function<void()> fnDamage;
    LAUNCH launch;
    int nStatus;
    std::string strErr;     // UTF-8, a part of stderr
    std::string strReport;  // CP932, a part of the report log; "" when there is none
  };
  const std::string strPalette = "パレット bmp\\plt\\Palette.bmp の読み込みに失敗…";
  const std::string strNoDisplay = "no display: no video device can be opened";
  const Case cases[] = {
      {"no sound device", [] {}, {{{"SDL_AUDIODRIVER", "nosuchdriver"}}, nullptr, false, false, true}, 0,
       "no sound device: playing without sound", "no sound device: playing without sound"},
      {"read-only folder", [] { fs::permissions(".", fs::perms(0555)); }, {{}, nullptr, true, false, false}, 1,
       "cannot write the report log", ""},
      {"bad palette picture", [] { WriteRandomBytes("bmp/plt/Palette.bmp", 4096); }, {}, 1, strPalette,
       Utf8ToCp932(strPalette)},
      {"no display", [] {}, {{{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}}}, 1,
       strNoDisplay, strNoDisplay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szName);
    cScopedTempFolder tmp;
    ASSERT_TRUE(demo::MakeDemoProject("."));
    c.fnDamage();
    RESULT r = RunProgram(c.launch);
    fs::permissions(".", fs::perms(0755));
    EXPECT_EQ(r.nStatus, c.nStatus) << r.strErr;
    EXPECT_NE(r.strErr.find(c.strErr), std::string::npos) << r.strErr;
    const std::string strReport = ReadText("Report_Game.txt");
    if (c.strReport.empty()) {
      EXPECT_FALSE(fs::exists("Report_Game.txt"));
    } else {
      EXPECT_NE(strReport.find(c.strReport), std::string::npos) << Cp932ToUtf8(strReport);
    }
  }
}

// A damaged or missing project file, at start-up or when the game first needs it: the reason in a
// box (headless: stderr and the report log, the box's text in both), and status 1, whatever path
// closed the program. A script cannot take any of them for a normal end.
TEST(StartFailure, EveryDamagedProjectFileEndsWithStatusOneAndSaysWhy) {
  struct Case {
    const char* szName;
    std::function<void()> fnDamage;
    const char* szArg;
    std::string strWhy;  // UTF-8; on stderr, and in CP932 in the report log
  };
  const char* szStage = "data/stg4/c01-1.stg4_807";
  const std::string strNoDialog = "the start dialog that chooses the drawing mode cannot be shown without a screen";
  const Case cases[] = {
      {"no title picture", [] { fs::remove("bmp/Title.bmp"); }, nullptr, "bmp\\Title.bmp の読み込みに失敗！"},
      {"damaged block picture", [] { WriteRandomBytes("bmp/Block.bmp", 4096); }, szStage,
       "bmp\\Block.bmp の読み込みに失敗！"},
      {"damaged character picture", [] { WriteRandomBytes("bmp/Character1.bmp", 300); }, szStage,
       "bmp\\Character1.bmp の読み込みに失敗！"},
      {"damaged System data", [] { WriteRandomBytes("data/System.dat", 300); }, nullptr,
       "data\\System.dat の読み込みに失敗…"},
      {"damaged world map", [] { WriteRandomBytes("data/WorldMap.dat", 768); }, nullptr,
       "data\\WorldMap.dat のロードに失敗！"},
      // Read with the defaults after its box: "Direct3D" 2 asks with the start dialog, which
      // nobody can see here.
      {"unreadable System.ini", [] { fs::remove("System.ini"); fs::create_directory("System.ini"); }, nullptr,
       "System.ini の読み込みに失敗しました！"},
      {"unreadable System.ini, then", [] { fs::remove("System.ini"); fs::create_directory("System.ini"); }, nullptr,
       strNoDialog},
      {"a Direct3D line that no longer parses",
       [] { std::ofstream("System.ini", std::ios::binary) << "Direct3D 1\nWindowMode=1\nBpp=32\nExit\n"; },
       nullptr, strNoDialog + " (Direct3D=2 in System.ini; set 0 or 1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szName);
    cScopedTempFolder tmp;
    ASSERT_TRUE(demo::MakeDemoProject("."));
    c.fnDamage();
    LAUNCH launch;
    launch.szArg = c.szArg;
    RESULT r = RunProgram(launch);
    EXPECT_EQ(r.nStatus, 1) << r.strErr;
    EXPECT_NE(r.strErr.find(c.strWhy), std::string::npos) << r.strErr;
    const std::string strReport = ReadText("Report_Game.txt");
    EXPECT_NE(strReport.find(Utf8ToCp932(c.strWhy)), std::string::npos) << Cp932ToUtf8(strReport);
  }
}

TEST(StartFailure, AWorkingFolderThatIsGoneIsNamedAsTheReason) {
  cScopedTempFolder tmp;
  LAUNCH launch;
  launch.bNoFolder = true;
  RESULT r = RunProgram(launch);
  EXPECT_EQ(r.nStatus, 1);
  EXPECT_NE(r.strErr.find("cannot read the working folder: "), std::string::npos) << r.strErr;
}

}  // namespace
#endif
