// Every file the player's play writes: a save that cannot be written leaves the old file whole
// and says so and why, in the report log and on stderr, and in a box for a save of the player's play.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/path_table.h"
#include "base/sys_ini.h"
#include "data/option_data.h"
#include "data/ranking.h"
#include "data/record_save.h"
#include "data/save_data.h"
#include "data/stage.h"
#include "frontend/boot_data.h"
#include "host/dialog/message_box.h"
#include "host/fs/files.h"
#include "host/msg/messages.h"
#include "host/text/cp932.h"
#include "program/main_wnd.h"
#include "stage/replay.h"
#include "test_support.h"

namespace {

// The old bytes of a file, and a folder where its save's temp file would go: the save fails
// whoever runs the test (root writes into read-only folders).
void PlaceOldFileAndBlockItsSave(const std::string& strWinPath) {
  const std::string strNative = NativePath(strWinPath);
  std::filesystem::create_directories(std::filesystem::path(strNative).parent_path());
  ASSERT_TRUE(WriteFileWhole(strNative, std::vector<uint8_t>{'o', 'l', 'd'}));
  std::filesystem::create_directories(WholeFileTempPath(strNative));
}

// The main window's close in a window saves Window.dat.
int CloseTheWindow() {
  HostResetThreadQueue();
  HostResetShutdown();
  HWND hWnd = HostCreateWindowHandle(&cMainWnd::StaticWndProc);
  g_hWnd = hWnd;
  g_bGameStarted = 1;
  g_SysIni.m_nWindowMode = 1;
  SendMessage(hWnd, WM_CLOSE, 0, 0);
  g_bGameStarted = 0;
  g_SysIni.m_nWindowMode = 0;
  g_hWnd = nullptr;
  HostResetShutdown();
  HostResetThreadQueue();
  return 1;  // the close has no result of its own; the file tells
}

}  // namespace

TEST(PlayerFiles, AFailedSaveKeepsTheOldFileAndSaysSo) {
  qmtest::TempDir dir;
  cSaveData status;
  cEdStage stage;
  stage.Normalize();
  cReplay replay;
  struct Case {
    std::string strPath;  // Windows form
    std::function<int()> fnSave;
    bool bResult;  // the save returns its result
    bool bBox;     // a save of the player's play: a box (here on stderr) tells
  };
  const Case cases[] = {
      {g_astrPath[47], CloseTheWindow, false, false},  // Window.dat
      {g_astrPath[46], [] { return SaveRecordReported(g_BootData, g_astrPath[46].c_str()); }, true, false},
      {"user_data\\Option.dat", [] { return SaveOptionData(g_OptionData); }, true, true},
      {"user_data\\story\\Story01.dat", [&] { return status.SaveToSlot(0); }, true, true},
      {"user_data\\challenge\\Challenge.dat", [&] { return status.SaveChallenge(); }, true, true},
      {"user_data\\rpl4\\Play01.rpl4_807", [&] { return replay.SaveFile("user_data\\rpl4\\Play01.rpl4_807", stage, stage, status); },
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.strPath);
    PlaceOldFileAndBlockItsSave(c.strPath);
    testing::internal::CaptureStderr();
    const int nResult = c.fnSave();
    const std::string strErr = testing::internal::GetCapturedStderr();
    if (c.bResult) {
      EXPECT_EQ(nResult, 0);
    }
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadFileWhole(NativePath(c.strPath), bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "old");
    // The line, and why: a folder stands where the save's temp file would go.
    const std::string strLine = c.strPath + SJ(" の保存に失敗しました！");
    EXPECT_NE(qmtest::ReportText().find(strLine + "\r\nIs a directory\r\n"), std::string::npos);
    EXPECT_EQ(strErr, (c.bBox ? "[エラー] " : "") + Cp932ToUtf8(strLine) + "\nIs a directory\n");
  }
}

// The saves that play makes by itself (the challenge after a clear, the options, a ranking) tell the
// player on a full disk: the box of a failed save, once each, and play goes on.
TEST(PlayerFiles, SavesOfPlayOnAFullDiskSayWhyInABoxAndPlayGoesOn) {
  qmtest::TempDir dir;
  for (const char* sz : {"user_data/challenge", "user_data/free"}) std::filesystem::create_directories(sz);
  std::vector<std::string> vecBox;
  SetMessageBoxResponder([&](const std::string& strText, const std::string&, UINT) {
    vecBox.push_back(Cp932ToUtf8(strText));
    return IDOK;
  });
  cSaveData status;
  cRanking ranking;
  LoadRanking(&ranking, 2, "abc.", 0, 0, 0);  // none yet: the save would make it
  const std::pair<const char*, std::function<int()>> cases[] = {
      {"user_data\\challenge\\Challenge.dat", [&] { return status.SaveChallenge(); }},
      {"user_data\\Option.dat", [] { return SaveOptionData(g_OptionData); }},
      {"user_data\\free\\abc.rkg", [&] { return SaveRanking(&ranking, 2, "abc.", 0, 0, 0); }},
  };
  qmtest::FullDisk disk;
  qmtest::TakeCloseRequests();
  for (const auto& [szPath, fnSave] : cases) {
    SCOPED_TRACE(szPath);
    vecBox.clear();
    EXPECT_EQ(fnSave(), 0);
    EXPECT_EQ(vecBox, std::vector<std::string>{std::string(szPath) + " の保存に失敗しました！\nディスクの空き容量が足りません。"});
    EXPECT_NE(qmtest::ReportText().find(SJ(" の保存に失敗しました！")), std::string::npos);
    EXPECT_EQ(qmtest::TakeCloseRequests(), 0);
  }
  SetMessageBoxResponder({});
}
