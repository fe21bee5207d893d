#include "program/startup.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../tools/demo/demo_project.h"
#include "base/path_table.h"
#include "base/sys_ini.h"
#include "base/thread.h"
#include "data/database.h"
#include "data/play_start.h"
#include "data/ref_limits.h"
#include "data/system_data.h"
#include "host/d3d9/soft_d3d9.h"
#include "host/dialog/message_box.h"
#include "host/fs/files.h"
#include "host/msg/messages.h"
#include "host/present/window_place.h"
#include "host/text/cp932.h"
#include "platform/graphics/device.h"
#include "platform/sound/sound_table.h"
#include "program/main_wnd.h"
#include "program/scene_manager.h"
#include "program/window_pos.h"
#include "stage/replay_link.h"
#include "test_support.h"

TEST(StartUpTest, DepthChoiceAndCheck) {
  // nBpp, D3D, window, desktop, d3dDepth, ddDepth, fullColour -> depth
  EXPECT_EQ(ChooseDepth(16, 1, 1, 32, 0, 0, 0), 16);
  EXPECT_EQ(ChooseDepth(0, 1, 1, 24, 0, 0, 0), 24);
  EXPECT_EQ(ChooseDepth(0, 1, 0, 32, 1, 0, 0), 16);
  EXPECT_EQ(ChooseDepth(0, 0, 0, 32, 0, 2, 0), 8);
  EXPECT_EQ(ChooseDepth(0, 0, 0, 32, 0, 2, 1), 32);
  EXPECT_EQ(ChooseDepth(0, 0, 0, 32, 0, 7, 0), 32);
  EXPECT_EQ(DepthAllowed(16, 1, 1, 32, 0), 0);  // window depth must match the desktop
  EXPECT_EQ(DepthAllowed(24, 1, 0, 32, 0), 0);
  EXPECT_EQ(DepthAllowed(8, 1, 0, 32, 0), 0);
  EXPECT_EQ(DepthAllowed(8, 0, 0, 32, 0), 1);
  EXPECT_EQ(DepthAllowed(8, 0, 0, 32, 1), 0);
  EXPECT_EQ(DepthAllowed(8, 0, 1, 8, 0), 0);
  EXPECT_EQ(DepthAllowed(32, 0, 1, 32, 0), 1);
}

TEST(StartUpTest, CommandLineFileReplacesFreeStageUnlessNoFileCouldHaveItsName) {
  qmtest::TempDir dir;
  std::strcpy(g_SysIni.m_szFreeStage, "from_ini.stg4");
  TakeCommandLineFile("");
  EXPECT_STREQ(g_SysIni.m_szFreeStage, "from_ini.stg4");
  TakeCommandLineFile("data\\stg4\\a.stg4_807");
  EXPECT_STREQ(g_SysIni.m_szFreeStage, "data\\stg4\\a.stg4_807");

  // A cut name could be another file: too long a path is not found, and the title comes first.
  std::string strLong = std::string(300, 'a') + ".stg4";
  TakeCommandLineFile(strLong.c_str());
  EXPECT_STREQ(g_SysIni.m_szFreeStage, "");
  EXPECT_NE(qmtest::ReportText().find(strLong), std::string::npos);
  std::string strEdge(259, 'b');
  TakeCommandLineFile(strEdge.c_str());
  EXPECT_EQ(g_SysIni.m_szFreeStage, strEdge);
}

namespace {

class StartUpFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HostResetThreadQueue();
    HostResetShutdown();
    g_bCloseRequested = 0;
    g_MainWnd.m_nCloseReason = cMainWnd::CLOSEREASON_NONE;
    SetMessageBoxResponder([this](const std::string& strText, const std::string&, UINT) {
      m_vecBox.push_back(strText);
      return IDOK;
    });
  }
  void TearDown() override {
    // Start-up connects the project's answers; the other tests run without them.
    RefLimits() = m_savedLimits;
    ReplayLink() = REPLAYLINK{};
    SetStageFileLoader(nullptr);
    g_Database = m_savedDatabase;
    SetMessageBoxResponder(nullptr);
    g_bCloseRequested = 0;
    g_MainWnd.m_nCloseReason = cMainWnd::CLOSEREASON_NONE;
    HostResetShutdown();
    HostResetThreadQueue();
  }
  qmtest::TempDir m_dir;
  std::vector<std::string> m_vecBox;
  REFLIMITS m_savedLimits = RefLimits();
  cDatabase m_savedDatabase = g_Database;
};

unsigned WaitForQuit(void*) {
  MSG msg{};
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
  }
  return 1;
}

}  // namespace

TEST_F(StartUpFlowTest, CloseAskedForDuringStartUpEndsItAtTheNextStep) {
  std::filesystem::create_directory("data");  // empty: the database load would fail with a box
  g_bCloseRequested = 1;
  g_MainWnd.m_nCloseReason = cMainWnd::CLOSEREASON_FAILURE;
  EXPECT_EQ(StartUp("", 1), STARTUP_FAILED);
  EXPECT_TRUE(m_vecBox.empty());
  EXPECT_TRUE(std::filesystem::is_directory("user_data/rpl4"));  // the folders came before the check
  // The player's own close (Escape, the window's close button) is a stop, not a failure.
  g_MainWnd.m_nCloseReason = cMainWnd::CLOSEREASON_PLAYER;
  EXPECT_EQ(StartUp("", 1), STARTUP_STOPPED);
  g_MainWnd.m_nCloseReason = cMainWnd::CLOSEREASON_NONE;

  g_bCloseRequested = 0;
  EXPECT_EQ(StartUp("", 1), STARTUP_FAILED);
  ASSERT_FALSE(m_vecBox.empty());
  EXPECT_EQ(m_vecBox.back(), SJC("データベースの読み込みに失敗…"));
  Shutdown();
}

TEST_F(StartUpFlowTest, ShutdownStopsEveryThreadBeforeReleasing) {
  ASSERT_TRUE(thGame.Start(WaitForQuit, nullptr));
  ASSERT_TRUE(thPause.Start(WaitForQuit, nullptr));
  ASSERT_TRUE(thRanking.Start(WaitForQuit, nullptr));
  ASSERT_TRUE(thLoad.Start(WaitForQuit, nullptr));
  Shutdown();
  EXPECT_FALSE(thGame.HasThread());
  EXPECT_FALSE(thPause.HasThread());
  EXPECT_FALSE(thRanking.HasThread());
  EXPECT_FALSE(thLoad.HasThread());
  EXPECT_TRUE(HostShutdownBegun());  // a late request from any thread is cancelled at once
}

TEST(StartUpTest, SoundTableHoldsTheSystemSoundsThenTheDatabaseRows) {
  const cDatabase savedDb = g_Database;
  const std::vector<std::string> savedSys = g_SystemData.m_vecSysSound;
  g_SystemData.m_vecSysSound.assign(17, "");
  for (int i = 0; i < 17; ++i) g_SystemData.m_vecSysSound[static_cast<size_t>(i)] = "wave\\s" + std::to_string(i);
  g_Database.m_vecSound.resize(5);
  for (int n = 1; n < 5; ++n) g_Database.m_vecSound[static_cast<size_t>(n)].m_strFile = "wave\\row" + std::to_string(n);
  FillSoundTable();
  ASSERT_EQ(g_SoundInfo.size(), 21u);
  ASSERT_EQ(g_SoundData.size(), 21u);
  EXPECT_STREQ(g_SoundInfo[0].szName, "wave\\s0");
  EXPECT_STREQ(g_SoundInfo[16].szName, "wave\\s16");
  EXPECT_STREQ(g_SoundInfo[17].szName, "wave\\row1");
  EXPECT_STREQ(g_SoundInfo[20].szName, "wave\\row4");
  for (const SOUNDINFO& info : g_SoundInfo) {
    EXPECT_EQ(info.nCopies, 1);
    EXPECT_EQ(info.nVolume, 0);
    EXPECT_EQ(info.bEnable, 1);
  }
  g_Database = savedDb;
  g_SystemData.m_vecSysSound = savedSys;
  g_SoundData.clear();
  g_SoundInfo.clear();
}

TEST_F(StartUpFlowTest, AMissingSystemPictureStopsWithItsNameAndTheStep) {
  ASSERT_TRUE(demo::MakeDemoProject("."));
  std::filesystem::remove("bmp/Debug.bmp");  // the one system picture start-up loads
  testing::internal::CaptureStderr();
  EXPECT_EQ(StartUp("", 1), STARTUP_FAILED);
  const std::string strErr = testing::internal::GetCapturedStderr();
  Shutdown();
  const std::string strLine = "start-up failed: the system surfaces cannot be made";
  EXPECT_NE(strErr.find(strLine + "\n"), std::string::npos) << strErr;
  EXPECT_NE(qmtest::ReportText().find(strLine + "\r\n"), std::string::npos);
  ASSERT_EQ(m_vecBox.size(), 1u);
  EXPECT_EQ(m_vecBox[0], SJ("bmp\\Debug.bmp の読み込みに失敗！"));
}

// 8-bit full-screen DirectDraw starts the demo on its first stage with the blend tables the demo
// writes. A table file shorter than a table still starts; only a missing one stops, with its name.
TEST_F(StartUpFlowTest, EightBitFullScreenStartsTheDemoWithItsBlendTables) {
  struct CASE {
    const char* szWhat;
    long nBytes;  // hbt00.dat's length: -1 removed, -2 as the demo writes it
    bool bStarts;
  } cases[] = {{"as written", -2, true}, {"shorter", 1000, true}, {"empty", 0, true}, {"missing", -1, false}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.szWhat);
    ASSERT_TRUE(demo::MakeDemoProject("."));
    std::string strIni = qmtest::ReadAll("System.ini");
    const std::string strMode = "Direct3D=1\nWindowMode=1\nBpp=32\n";
    ASSERT_EQ(strIni.find(strMode), 0u);
    qmtest::WriteAll("System.ini", strIni.replace(0, strMode.size(), "Direct3D=0\nWindowMode=0\nBpp=8\n"));
    if (c.nBytes == -1) std::filesystem::remove("bmp/hbt/hbt00.dat");
    if (c.nBytes >= 0) std::filesystem::resize_file("bmp/hbt/hbt00.dat", static_cast<uintmax_t>(c.nBytes));
    std::filesystem::remove("boxes.txt");
    // A whole start-up connects the project to every global of the program: it runs in a child.
    pid_t pid = fork();
    if (pid == 0) {
      const int nStart = StartUp(demo::kStageFile, 1);
      const bool bPlays = g_lpDDrawCon && g_nBpp == 8 && !g_bWindowMode && g_SceneManager.m_nScene == 4;
      Shutdown();
      std::ofstream out("boxes.txt", std::ios::binary);
      for (const std::string& strBox : m_vecBox) out << strBox << "\n";
      out.close();
      _exit(nStart == STARTUP_OK && bPlays ? 0 : 1);
    }
    int nStatus = -1;
    waitpid(pid, &nStatus, 0);
    EXPECT_EQ(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0, c.bStarts);
    EXPECT_EQ(qmtest::ReadAll("boxes.txt"), c.bStarts ? "" : SJ("bmp\\hbt\\hbt00.dat の読み込みに失敗！") + "\n");
  }
}

// Direct3D that cannot start: the window is shown once, between the two tries of the device, where
// the player left it and in the state it was left in, so it never shows first somewhere else.
TEST_F(StartUpFlowTest, TheWindowShowsPlacedBetweenTheTwoDeviceTries) {
  ASSERT_TRUE(demo::MakeDemoProject("."));  // Direct3D in a 32-bit window
  std::filesystem::create_directories("user_data");
  cWindowPos pos;
  pos.Set(123, 45, 640, 480, 1);
  ASSERT_TRUE(pos.Save(g_astrPath[47]));
  // A whole start-up connects the project to every global of the program: it runs in a child.
  pid_t pid = fork();
  if (pid == 0) {
    SoftD3D9Config().bAvailable = false;
    HostSetShowWindowHandler([](bool bFullScreen) {
      const WINDOWPLACE place = HostGetWindowPlace();  // without a window: what the window opens with
      std::ofstream("shown.txt", std::ios::app) << "full " << bFullScreen << " at " << place.x << "," << place.y
                                                << " maximised " << place.bMaximized << " device "
                                                << (g_lpDTCon || g_lpDDrawCon) << "\n";
    });
    const int nStart = StartUp("", 1);
    const bool bDirectDraw = g_lpDDrawCon != nullptr;
    Shutdown();
    _exit(nStart == STARTUP_OK && bDirectDraw ? 0 : 1);
  }
  int nStatus = -1;
  waitpid(pid, &nStatus, 0);
  EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0);
  EXPECT_EQ(qmtest::ReadAll("shown.txt"), "full 0 at 123,45 maximised 1 device 0\n");
}

// Saves an earlier run was cut off in leave temp files; the next start removes them.
TEST_F(StartUpFlowTest, StartUpRemovesTheTempFilesOfSavesCutOffBefore) {
  ASSERT_TRUE(demo::MakeDemoProject("."));
  std::filesystem::create_directories("user_data/rpl4");
  pid_t pid = fork();
  if (pid == 0) {
    std::ofstream(WholeFileTempPath("user_data/rpl4/Play01.rpl4_807")) << "half";
    std::ofstream(WholeFileTempPath("user_data/Option.dat")) << "half";
    _exit(0);
  }
  waitpid(pid, nullptr, 0);
  auto countTemp = [] {
    int n = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator("user_data"))
      n += IsWholeFileTempName(e.path().filename().string(), nullptr);
    return n;
  };
  ASSERT_EQ(countTemp(), 2);
  // A whole start-up connects the project to every global of the program: it runs in a child, so
  // the tests after this one find them as they were.
  pid_t pidStart = fork();
  if (pidStart == 0) {
    int nStart = StartUp("", 1);
    Shutdown();
    _exit(nStart == STARTUP_OK ? 0 : 1);
  }
  int nStatus = -1;
  waitpid(pidStart, &nStatus, 0);
  EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0);
  EXPECT_EQ(countTemp(), 0);
}
