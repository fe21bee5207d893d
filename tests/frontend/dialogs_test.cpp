#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/scene_manager.h"
#include "data/option_data.h"
#include "frontend/boot_data.h"
#include "frontend/boot_dlg.h"
#include "frontend/file_dlg.h"
#include "frontend/name_input_dlg.h"
#include "frontend/name_input_target.h"
#include "host/dialog/dialog_fixture.h"
#include "host/fs/files.h"
#include "host/input/vk_codes.h"
#include "host/text/cp932.h"
#include "test_support.h"

namespace {

class GameDialogsTest : public qmtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    std::filesystem::create_directories("user_data/rpl4");
    std::filesystem::create_directories("data/stg4");
    g_BootData.m_nDrawMode = 1;
    g_BootData.m_bNoAsk = 0;
    SetNameInputTarget(nullptr);
  }
  void TearDown() override {
    SetNameInputTarget(nullptr);
    DialogTest::TearDown();
  }
  qmtest::TempDir m_dir;
};

std::string BootFile(int32_t nMode, int32_t bNoAsk) {
  return qmtest::Bytes().U32(807).U32(2).I32(nMode).I32(bNoAsk).U32(0).str();
}

TEST_F(GameDialogsTest, BootStartSavesTheChoiceAndCancelSavesNothing) {
  int nRadio = -1, nCheck = -1;
  HostQueueCall([&] {
    nRadio = static_cast<int>(SendMessage(GetDlgItem(GetActiveWindow(), 1002), BM_GETCHECK, 0, 0));
    nCheck = static_cast<int>(SendMessage(GetDlgItem(GetActiveWindow(), 1004), BM_GETCHECK, 0, 0));
  });
  qmtest::QueueClickOn(1001);
  EXPECT_EQ(cBootDlg().DoModal(0), 0);
  EXPECT_EQ(nRadio, 1);
  EXPECT_EQ(nCheck, 0);
  EXPECT_FALSE(std::filesystem::exists("user_data/Boot.dat"));

  HostQueueKey(VK_RETURN);  // the focus starts on Start
  EXPECT_EQ(cBootDlg().DoModal(0), 1);
  EXPECT_EQ(qmtest::ReadAll("user_data/Boot.dat"), BootFile(1, 0));

  qmtest::QueueClickOn(1003);
  qmtest::QueueClickOn(1004);
  qmtest::QueueClickOn(1000);
  EXPECT_EQ(cBootDlg().DoModal(0), 1);
  EXPECT_EQ(qmtest::ReadAll("user_data/Boot.dat"), BootFile(0, 1));
  EXPECT_EQ(g_BootData.m_nDrawMode, 0);

  // Closing is a cancel: the values loaded before stay.
  EXPECT_EQ(cBootDlg().DoModal(0), 0);
  EXPECT_EQ(g_BootData.m_bNoAsk, 1);

  // A choice that cannot be saved still starts the game; the old file stays and the log says so.
  std::filesystem::create_directories(WholeFileTempPath(NativePath("user_data\\Boot.dat")));
  qmtest::QueueClickOn(1002);
  qmtest::QueueClickOn(1000);
  EXPECT_EQ(cBootDlg().DoModal(0), 1);
  EXPECT_EQ(qmtest::ReadAll("user_data/Boot.dat"), BootFile(0, 1));
  EXPECT_NE(qmtest::ReportText().find(SJ("の保存に失敗しました！")), std::string::npos);
}

TEST_F(GameDialogsTest, BootDialogAnswersTheKeysWindowsUsersExpect) {
  struct CASE {
    const char* szWhat;
    std::vector<int> keys;  // VK_LMENU: Alt held with the next key
    int nResult;
    int nDrawMode;  // the choice afterwards
  } cases[] = {
      {"Escape cancels", {VK_ESCAPE}, 0, 1},
      {"Y, N and Alt+Y name no button: Escape then cancels", {'Y', 'N', VK_LMENU, 'Y', VK_ESCAPE}, 0, 1},
      {"Enter starts", {VK_RETURN}, 1, 1},
      {"Down moves from Start to Stop", {VK_DOWN, VK_RETURN}, 0, 1},
      {"Tab moves from Start to Stop", {VK_TAB, VK_RETURN}, 0, 1},
      {"Tab to the radios, Right checks DirectDraw, Enter starts", {VK_TAB, VK_TAB, VK_RIGHT, VK_RETURN}, 1, 0},
  };
  for (const CASE& c : cases) {
    g_BootData.m_nDrawMode = 1;
    qmtest::QueueKeys(c.keys);
    bool bOpenAfterTheKeys = false;
    HostQueueCall([&] { bOpenAfterTheKeys = true; });
    EXPECT_EQ(cBootDlg().DoModal(0), c.nResult) << c.szWhat;
    EXPECT_FALSE(bOpenAfterTheKeys) << c.szWhat;  // the keys answered, not the headless close
    EXPECT_EQ(g_BootData.m_nDrawMode, c.nDrawMode) << c.szWhat;
    HostClearDialogInput();
    HostClearKeys();
  }
}

TEST_F(GameDialogsTest, NameEntryEditsTheBoundNameUpToThreeCharacters) {
  std::string strName = "aaa";
  SetNameInputTarget(&strName);
  for (const char* sz : {"x", "y", "z", "w"}) HostQueueText(sz);  // the old name is selected: typing replaces it
  HostQueueKey(VK_RETURN);
  EXPECT_EQ(cNameInputDlg().DoModal(0), 1);
  EXPECT_EQ(strName, "xyz");

  HostQueueKey(VK_BACK);
  for (const char* sz : {"あ", "い", "う", "え"}) HostQueueText(sz);
  HostQueueKey(VK_RETURN);
  cNameInputDlg().DoModal(0);
  EXPECT_EQ(strName, Utf8ToCp932("あいう"));

  HostQueueText("q");
  EXPECT_EQ(cNameInputDlg().DoModal(0), 0);  // closed: the name stays
  EXPECT_EQ(strName, Utf8ToCp932("あいう"));

  SetNameInputTarget(nullptr);
  HostQueueText("q");
  HostQueueKey(VK_RETURN);
  EXPECT_EQ(cNameInputDlg().DoModal(0), 1);
}

TEST_F(GameDialogsTest, NameEntryInTheOptionsEditsTheOptionsPlayerName) {
  std::string strRanking = "rnk";
  SetNameInputTarget(&strRanking);
  const std::string strOld = g_OptionData.m_strName;
  g_OptionData.m_strName = "aaa";
  g_SceneManager.m_nPlayMode = 5;
  HostQueueText("opt");
  HostQueueKey(VK_RETURN);
  EXPECT_EQ(cNameInputDlg().DoModal(0), 1);
  EXPECT_EQ(g_OptionData.m_strName, "opt");
  EXPECT_EQ(strRanking, "rnk");
  g_SceneManager.m_nPlayMode = 0;
  g_OptionData.m_strName = strOld;
}

TEST_F(GameDialogsTest, FileDialogOpensStageAndReplayFilesOfTheStageFolder) {
  qmtest::WriteAll("data/stg4/a.stg4_807", "x");
  qmtest::WriteAll("data/stg4/r.rpl4_807", "x");
  qmtest::WriteAll("data/stg4/x.txt", "x");
  std::filesystem::create_directories(Cp932ToUtf8(Utf8ToCp932("data/stg4/面")));
  int nCount = 0;
  HostQueueCall([&] { nCount = static_cast<int>(SendMessage(GetDlgItem(GetActiveWindow(), 12), LB_GETCOUNT, 0, 0)); });
  HostQueueText("r.rpl4_807");
  HostQueueKey(VK_RETURN);
  std::string strPath = "junk";
  EXPECT_EQ(cFileDlg(104, nullptr, 1, &g_WndList, &strPath, 0).DoModal(0), 1);
  EXPECT_EQ(nCount, 4);  // "..", the folder 面, a.stg4_807, r.rpl4_807
  EXPECT_EQ(strPath, WindowsPath((m_dir.Path() / "data/stg4/r.rpl4_807").string()));

  HostQueueText("missing.stg4_807");
  HostQueueKey(VK_RETURN);
  std::string strText;
  SetMessageBoxResponder([&](const std::string& t, const std::string&, UINT) {
    strText = t;
    return IDOK;
  });
  EXPECT_EQ(cFileDlg(104, nullptr, 1, &g_WndList, &strPath, 0).DoModal(0), 0);
  EXPECT_NE(strText.find(Utf8ToCp932("ファイルが見つかりません")), std::string::npos);
  EXPECT_EQ(strPath, "");
}

TEST_F(GameDialogsTest, FileDialogEntersAFolderByItsJapaneseName) {
  const std::string strFolder = "data/stg4/" + Cp932ToUtf8(Utf8ToCp932("面"));
  std::filesystem::create_directories(strFolder);
  qmtest::WriteAll(strFolder + "/s.stg4_807", "x");
  std::string strShown;
  HostQueueText("面");
  HostQueueKey(VK_RETURN);
  HostQueueCall([&] {
    char sz[512];
    GetDlgItemTextA(GetActiveWindow(), 11, sz, sizeof(sz));
    strShown = sz;
  });
  HostQueueText("s.stg4_807");
  HostQueueKey(VK_RETURN);
  std::string strPath;
  EXPECT_EQ(cFileDlg(104, nullptr, 1, &g_WndList, &strPath, 0).DoModal(0), 1);
  EXPECT_EQ(strShown, WindowsPath((m_dir.Path() / strFolder).string()));  // CP932, as the project's paths
  EXPECT_EQ(strPath, WindowsPath((m_dir.Path() / strFolder / "s.stg4_807").string()));
}

TEST_F(GameDialogsTest, FileDialogSaveAsksBeforeOverwritingAndKeepsTheProposedName) {
  qmtest::WriteAll("user_data/rpl4/old.rpl4_807", "x");
  int nAsked = 0, nAnswer = IDNO;
  SetMessageBoxResponder([&](const std::string&, const std::string&, UINT) {
    ++nAsked;
    return nAnswer;
  });
  std::string strPath = "user_data\\rpl4\\old.rpl4_807";
  HostQueueKey(VK_RETURN);  // asked, No: the browser stays; then nobody answers and it is closed
  EXPECT_EQ(cFileDlg(104, nullptr, 1, &g_WndList, &strPath, 2).DoModal(0), 0);
  EXPECT_EQ(nAsked, 1);
  EXPECT_EQ(strPath, "user_data\\rpl4\\old.rpl4_807");

  nAnswer = IDYES;
  HostQueueKey(VK_RETURN);
  EXPECT_EQ(cFileDlg(104, nullptr, 1, &g_WndList, &strPath, 2).DoModal(0), 1);
  EXPECT_EQ(strPath, WindowsPath((m_dir.Path() / "user_data/rpl4/old.rpl4_807").string()));

  strPath = "x";
  HostQueueText("new");
  HostQueueKey(VK_RETURN);
  EXPECT_EQ(cFileDlg(104, nullptr, 1, &g_WndList, &strPath, 2).DoModal(0), 1);
  EXPECT_EQ(strPath, WindowsPath((m_dir.Path() / "user_data/rpl4/new.rpl4_807").string()));
  EXPECT_EQ(nAsked, 2);
}

}  // namespace
