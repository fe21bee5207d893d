/*
 * Exercises the game's modal dialogs (the boot dialog, the ranking or options name entry and the
 * file browser) with no one at the screen. Each test queues clicks, keys, typed text or calls
 * before DoModal; the queue is served while the dialog is up, and a dialog still open when the
 * queue runs dry is closed and returns 0. The test then checks what DoModal returned, the files
 * written and the globals changed. Queued calls read controls by id from the active window, so
 * they see the dialog as it stands at that moment.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "base/globals.h"
#include "base/sys_ini.h"
#include "data/option_data.h"
#include "data/system_data.h"
#include "frontend/boot_data.h"
#include "frontend/boot_dlg.h"
#include "frontend/file_dlg.h"
#include "frontend/name_input_dlg.h"
#include "frontend/name_input_target.h"
#include "host/dialog/dialog_fixture.h"
#include "host/fs/files.h"
#include "host/input/vk_codes.h"
#include "host/text/cp932.h"
#include "program/main_wnd.h"
#include "program/scene_manager.h"
#include "stage/stage_scene.h"
#include "test_support.h"

namespace {

// Runs every test inside its own temporary folder, as the absolute paths the file browser returns
// show, with the game's replay and stage folders created in it.
class GameDialogsTest : public qmtest::DialogTest {
 protected:
  // Draw mode 1 is the one the boot dialog shows as radio 1002 checked. A null stage scene leaves
  // the name entry without a ranking name to edit.
  void SetUp() override {
    DialogTest::SetUp();
    std::filesystem::create_directories("user_data/rpl4");
    std::filesystem::create_directories("data/stg4");
    g_BootData.m_nDrawMode = 1;
    g_BootData.m_bNoAsk = 0;
    g_lpStageScene = nullptr;
  }
  // Puts back the language, window mode and title that some tests change, so no test depends on
  // the order in which the tests run.
  void TearDown() override {
    g_lpStageScene = nullptr;
    g_SysIni.m_bEnglish = 0;
    g_bWindowModeCfg = 0;
    g_SystemData.m_strTitle.clear();
    DialogTest::TearDown();
  }
  qmtest::TempDir m_dir;
};

// The expected Boot.dat: the unsigned words 807 and 2, then the draw mode and the no-ask flag as
// signed 32-bit values, then a zero word, 20 bytes in all.
std::string BootFile(int32_t nMode, int32_t bNoAsk) {
  return qmtest::Bytes().U32(807).U32(2).I32(nMode).I32(bNoAsk).U32(0).str();
}

TEST_F(GameDialogsTest, BootStartSavesTheChoiceAndCancelSavesNothing) {
  int nRadio = -1, nCheck = -1;
  // Reads radio 1002 and check box 1004 before the click on 1001 closes the dialog with 0. A
  // cancel writes no Boot.dat.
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

  // 1003 is the DirectDraw radio, which gives draw mode 0, and 1004 sets the no-ask flag. Clicking
  // 1000 starts and saves both values.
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
    // This call is served only if the dialog is still open once the keys are used up; false means
    // the keys themselves closed it.
    bool bOpenAfterTheKeys = false;
    HostQueueCall([&] { bOpenAfterTheKeys = true; });
    EXPECT_EQ(cBootDlg().DoModal(0), c.nResult) << c.szWhat;
    EXPECT_FALSE(bOpenAfterTheKeys) << c.szWhat;  // the keys answered, not the headless close
    EXPECT_EQ(g_BootData.m_nDrawMode, c.nDrawMode) << c.szWhat;
    // Drops any input left over, so the next case starts from an empty queue.
    HostClearDialogInput();
    HostClearKeys();
  }
}

TEST_F(GameDialogsTest, NameEntryEditsTheRankingNameOfTheStageUpToThreeCharacters) {
  cStageScene scene;
  g_lpStageScene = &scene;
  std::string& strName = scene.m_strRankName;
  strName = "aaa";
  // The limit is three characters, so "w" is dropped and "xyz" is stored.
  for (const char* sz : {"x", "y", "z", "w"}) HostQueueText(sz);  // the old name is selected: typing replaces it
  HostQueueKey(VK_RETURN);
  EXPECT_EQ(cNameInputDlg().DoModal(0), 1);
  EXPECT_EQ(strName, "xyz");

  // Backspace removes the selected "xyz". Of the four kana typed, three are kept, stored in CP932.
  HostQueueKey(VK_BACK);
  for (const char* sz : {"あ", "い", "う", "え"}) HostQueueText(sz);
  HostQueueKey(VK_RETURN);
  cNameInputDlg().DoModal(0);
  EXPECT_EQ(strName, Utf8ToCp932("あいう"));

  // Text is typed but Enter never comes, so the dialog is closed with 0 and the name is not
  // stored.
  HostQueueText("q");
  EXPECT_EQ(cNameInputDlg().DoModal(0), 0);  // closed: the name stays
  EXPECT_EQ(strName, Utf8ToCp932("あいう"));

  g_lpStageScene = nullptr;  // no stage and not the options: an unbound edit, OK changes nothing
  HostQueueText("q");
  HostQueueKey(VK_RETURN);
  EXPECT_EQ(cNameInputDlg().DoModal(0), 1);
  EXPECT_EQ(NameInputTarget(), nullptr);
}

// With play mode 5, which the test name calls the options, the entry edits the options' player
// name and leaves the ranking name alone.
TEST_F(GameDialogsTest, NameEntryInTheOptionsEditsTheOptionsPlayerName) {
  cStageScene scene;
  g_lpStageScene = &scene;
  std::string& strRanking = scene.m_strRankName;
  strRanking = "rnk";
  const std::string strOld = g_OptionData.m_strName;
  g_OptionData.m_strName = "aaa";
  g_SceneManager.m_nPlayMode = 5;
  HostQueueText("opt");
  HostQueueKey(VK_RETURN);
  EXPECT_EQ(cNameInputDlg().DoModal(0), 1);
  EXPECT_EQ(g_OptionData.m_strName, "opt");
  EXPECT_EQ(strRanking, "rnk");
  // Both values are globals that outlive the test, so they are put back here.
  g_SceneManager.m_nPlayMode = 0;
  g_OptionData.m_strName = strOld;
}

TEST_F(GameDialogsTest, FileDialogOpensStageAndReplayFilesOfTheStageFolder) {
  // The .txt file is left out of the list. The folder name goes through CP932 and back, so it has
  // the same bytes as the game's own paths.
  qmtest::WriteAll("data/stg4/a.stg4_807", "x");
  qmtest::WriteAll("data/stg4/r.rpl4_807", "x");
  qmtest::WriteAll("data/stg4/x.txt", "x");
  std::filesystem::create_directories(Cp932ToUtf8(Utf8ToCp932("data/stg4/面")));
  int nCount = 0;
  HostQueueCall([&] { nCount = static_cast<int>(SendMessage(GetDlgItem(GetActiveWindow(), 12), LB_GETCOUNT, 0, 0)); });
  HostQueueText("r.rpl4_807");
  HostQueueKey(VK_RETURN);
  std::string strPath = "junk";
  // The "junk" already in the string is replaced by the full Windows path of the file chosen.
  EXPECT_EQ(cFileDlg(104, nullptr, 1, &g_WndList, &strPath, 0).DoModal(0), 1);
  EXPECT_EQ(nCount, 4);  // "..", the folder 面, a.stg4_807, r.rpl4_807
  EXPECT_EQ(strPath, WindowsPath((m_dir.Path() / "data/stg4/r.rpl4_807").string()));

  HostQueueText("missing.stg4_807");
  HostQueueKey(VK_RETURN);
  std::string strText;
  // Records the text of the message box the missing file brings up and answers OK. The dialog then
  // returns 0 and empties the path.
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
  // Typing the name of a folder and pressing Enter opens that folder. Edit 11 then shows the full
  // path of the folder, read by the next queued call.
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
  // Last argument 2 is the replay save mode. Because the proposed file already exists, the dialog
  // asks first.
  HostQueueKey(VK_RETURN);  // asked, No: the browser stays; then nobody answers and it is closed
  EXPECT_EQ(cFileDlg(104, nullptr, 1, &g_WndList, &strPath, 2).DoModal(0), 0);
  EXPECT_EQ(nAsked, 1);
  EXPECT_EQ(strPath, "user_data\\rpl4\\old.rpl4_807");

  // Answering Yes accepts the overwrite, and the path comes back in full.
  nAnswer = IDYES;
  HostQueueKey(VK_RETURN);
  EXPECT_EQ(cFileDlg(104, nullptr, 1, &g_WndList, &strPath, 2).DoModal(0), 1);
  EXPECT_EQ(strPath, WindowsPath((m_dir.Path() / "user_data/rpl4/old.rpl4_807").string()));

  strPath = "x";
  // "new" gets the replay extension and the replay folder. No file of that name exists, so nothing
  // is asked and nAsked stays at 2.
  HostQueueText("new");
  HostQueueKey(VK_RETURN);
  EXPECT_EQ(cFileDlg(104, nullptr, 1, &g_WndList, &strPath, 2).DoModal(0), 1);
  EXPECT_EQ(strPath, WindowsPath((m_dir.Path() / "user_data/rpl4/new.rpl4_807").string()));
  EXPECT_EQ(nAsked, 2);
}

// What a dialog shows while it is up: caption, top-left, pointer and the texts of some controls.
struct SHOWN {
  std::string strCaption;
  POINT ptTopLeft{}, ptPointer{};
  std::vector<std::string> vecText;
};

// Holds `shown` by reference, so it must outlive the DoModal that serves the call. The ids are
// copied into the call.
void QueueLookAt(SHOWN& shown, std::vector<int> vecID) {
  HostQueueCall([&shown, vecID] {
    HWND h = GetActiveWindow();
    char sz[512] = {};
    GetWindowTextA(h, sz, sizeof(sz));
    shown.strCaption = sz;
    RECT rc{};
    GetWindowRect(h, &rc);
    shown.ptTopLeft = {rc.left, rc.top};
    GetCursorPos(&shown.ptPointer);
    for (int nID : vecID) {
      GetDlgItemTextA(h, nID, sz, sizeof(sz));
      shown.vecText.emplace_back(sz);
    }
  });
}

TEST_F(GameDialogsTest, BootDialogShowsTheGameTitleItsPlaceAndTheEnglishTexts) {
  // The caption is the game's title in both languages; only the control texts follow the language.
  g_SystemData.m_strTitle = SJ("デモ");
  const std::vector<int> vecID{1006, 1000, 1001, 1005, 1004, 1002, 1003};
  SHOWN jp, en;
  QueueLookAt(jp, vecID);
  EXPECT_EQ(cBootDlg().DoModal(0), 0);
  g_SysIni.m_bEnglish = 1;
  QueueLookAt(en, vecID);
  EXPECT_EQ(cBootDlg().DoModal(0), 0);

  for (const SHOWN* p : {&jp, &en}) {
    EXPECT_EQ(p->strCaption, SJ("デモ"));
    EXPECT_EQ(p->ptTopLeft.x, 133);  // over the middle of the screen, before the main window exists
    EXPECT_EQ(p->ptTopLeft.y, 104);
    EXPECT_EQ(p->ptPointer.x, 314);
    EXPECT_EQ(p->ptPointer.y, 302);
  }
  EXPECT_EQ(jp.vecText, (std::vector<std::string>{SJ("描画モード"), SJ("ゲーム開始"), SJ("ゲーム中止"),
                                                  SJ("詳細な設定は環境設定ファイル「System.ini」で行って下さい。"),
                                                  SJ("次回からこのダイアログを表示しない"), "Direct3D", "DirectDraw"}));
  EXPECT_EQ(en.vecText, (std::vector<std::string>{"Drawing mode", "Start", "Cancel",
                                                  "Configure the detail settings at \"System.ini\".",
                                                  "Do not ask this dialog again", "Direct3D", "DirectDraw"}));

  // FindCtrlCheck matches an entry by the low 16 bits of the id and returns null when no entry has
  // that id.
  cBootDlg dlg;
  EXPECT_EQ(FindCtrlCheck(dlg.m_vecCheck, 1004), &dlg.m_vecCheck[0]);
  EXPECT_EQ(FindCtrlCheck(dlg.m_vecCheck, 0x10000 + 1004), &dlg.m_vecCheck[0]);  // ids compare as 16 bits
  EXPECT_EQ(FindCtrlCheck(dlg.m_vecCheck, 1005), nullptr);
}

TEST_F(GameDialogsTest, NameEntryStandsBelowTheMiddleWithItsLabelInEitherLanguage) {
  SHOWN jp, en;
  QueueLookAt(jp, {1007});
  EXPECT_EQ(cNameInputDlg().DoModal(0), 0);
  g_SysIni.m_bEnglish = 1;
  // The pointer and the top-left corner come out the same in either language and in window mode.
  g_bWindowModeCfg = 1;  // in a window too: the toolkit draws in the game's own screen
  QueueLookAt(en, {1007});
  EXPECT_EQ(cNameInputDlg().DoModal(0), 0);
  for (const SHOWN* p : {&jp, &en}) {
    EXPECT_EQ(p->ptTopLeft.x, 240);
    EXPECT_EQ(p->ptTopLeft.y, 220);
    EXPECT_EQ(p->ptPointer.x, 320);
    EXPECT_EQ(p->ptPointer.y, 285);
  }
  EXPECT_EQ(jp.vecText[0], SJ("登録名(3文字まで)"));
  EXPECT_EQ(en.vecText[0], "     Name");
}

TEST_F(GameDialogsTest, FileDialogTitlesFollowTheModeAndTheLanguage) {
  struct CASE {
    int nMode;
    int bEnglish;
    const char* szTitle;
  } cases[] = {{0, 0, "ステージファイルの読み込み"}, {1, 0, "リプレイファイルの読み込み"},
               {2, 0, "リプレイファイルの保存"},     {0, 1, "load stage file"},
               {1, 1, "load replay file"},            {2, 1, "save replay file"}};
  // Each case closes without an answer. A cancelled load empties the path; a cancelled save keeps
  // the proposed name.
  for (const CASE& c : cases) {
    g_SysIni.m_bEnglish = c.bEnglish;
    SHOWN shown;
    QueueLookAt(shown, {});
    std::string strPath = "proposed";
    EXPECT_EQ(cFileDlg(104, nullptr, 1, &g_WndList, &strPath, c.nMode).DoModal(0), 0);
    EXPECT_EQ(shown.strCaption, Utf8ToCp932(c.szTitle)) << c.nMode << c.bEnglish;
    EXPECT_EQ(strPath, c.nMode == 2 ? "proposed" : "");  // a cancelled save keeps the proposed name
  }
}

}  // namespace
