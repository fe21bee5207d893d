/*
 * Tests the main window procedure on a host window handle. The tests cover close and Escape before
 * and after the game starts, whether the first close was the player's or a failure's, reporting a
 * failure once, saving and clamping the window position, activation and the full-screen restore,
 * sound requests past the table, and the replay save and open requests. The replay tests use the
 * scripted file dialog. The fixtures reset the thread queue, the shutdown state and the globals
 * the procedure reads, before and after each test.
 */
#include "program/main_wnd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "data/save_data.h"
#include "data/stage.h"
#include "host/dialog/dialog_fixture.h"
#include "host/dialog/dlg_input.h"
#include "platform/graphics/device.h"
#include "platform/sound/sound_table.h"
#include "stage/replay.h"
#include "stage/replay_link.h"
#include "test_support.h"

#include "base/dialog_request.h"
#include "base/failure_close.h"
#include "base/globals.h"
#include "base/guarded.h"
#include "base/path_table.h"
#include "base/record.h"
#include "base/report_log.h"
#include "base/sys_ini.h"
#include "base/thread.h"
#include "base/user_messages.h"
#include "base/util.h"
#include "host/dialog/message_box.h"
#include "host/fs/files.h"
#include "host/fs/scoped_temp_folder.h"
#include "host/input/vk_codes.h"
#include "host/msg/messages.h"
#include "host/present/window_place.h"
#include "host/text/cp932.h"
#include "program/game_loop.h"
#include "program/main_loop_pass.h"
#include "program/window_pos.h"

namespace {

class MainWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 807 matches the _807 ending of the stage and replay file names used below.
    g_nDataVersion = 807;
    HostResetThreadQueue();
    HostResetShutdown();
    m_hWnd = HostCreateWindowHandle(&cMainWnd::StaticWndProc);
    g_hWnd = m_hWnd;
    g_bGameStarted = 0;
    g_bCloseRequested = 0;
    // g_MainWnd is shared by all tests, and only the first close sets the reason, so a leftover
    // reason would decide the next test.
    g_MainWnd.m_nCloseReason = cMainWnd::CLOSEREASON_NONE;
  }
  void TearDown() override {
    g_MainWnd.m_nCloseReason = cMainWnd::CLOSEREASON_NONE;
    // Tests that close after the game started have already destroyed the window.
    if (IsWindow(m_hWnd)) HostDestroyWindowHandle(m_hWnd);
    g_hWnd = nullptr;
    g_bGameStarted = 0;
    g_bCloseRequested = 0;
    // The position test sets window mode 1, so it is reset to 0 here.
    g_SysIni.m_nWindowMode = 0;
    HostResetShutdown();
    HostResetThreadQueue();
  }
  HWND m_hWnd = nullptr;
};

}  // namespace

// Before the game starts, WM_CLOSE only sets g_bCloseRequested: the window stays and shutdown does
// not begin.
TEST_F(MainWndTest, CloseBeforeTheGameStartedOnlyMarksTheRequest) {
  SendMessage(m_hWnd, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(m_hWnd));
  EXPECT_EQ(g_bCloseRequested.load(), 1);
  EXPECT_FALSE(HostShutdownBegun());
  // Escape posts the close the same way.
  g_bCloseRequested = 0;
  // Escape posts the close rather than sending it, so the close is taken from the queue and
  // dispatched here.
  SendMessage(m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
  MSG msg{};
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_CLOSE);
  DispatchMessage(&msg);
  EXPECT_TRUE(IsWindow(m_hWnd));
  EXPECT_EQ(g_bCloseRequested.load(), 1);
}

// The first close decides how the program ends: the player's own request, or a close posted after a
// failure (status 1), whatever closes follow it.
TEST_F(MainWndTest, TheFirstCloseSaysWhetherThePlayerAskedOrAFailureClosed) {
  // A plain first close counts as a failure, and a later CLOSE_ASKED does not change that. After
  // the reason is reset, the close posted by Escape comes first and counts as the player's.
  SendMessage(m_hWnd, WM_CLOSE, 0, 0);
  SendMessage(m_hWnd, WM_CLOSE, CLOSE_ASKED, 0);
  EXPECT_TRUE(g_MainWnd.ClosedOnFailure());
  EXPECT_FALSE(g_MainWnd.ClosedByPlayer());

  g_MainWnd.m_nCloseReason = cMainWnd::CLOSEREASON_NONE;
  SendMessage(m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
  MSG msg{};
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  DispatchMessage(&msg);
  SendMessage(m_hWnd, WM_CLOSE, 0, 0);
  EXPECT_TRUE(g_MainWnd.ClosedByPlayer());
  EXPECT_FALSE(g_MainWnd.ClosedOnFailure());
}

// A failure that closes the game says why once: the reason goes to the report log and stderr when it
// happens, and the first close shows it in one box (headless: on stderr), unless a box has shown it
// already or the player asked for the close first.
TEST_F(MainWndTest, AFailureThatClosesTheGameIsShownInOneBox) {
  struct FAILCASE {
    const char* szWhat;
    std::function<void()> fnFail;  // on the game's side of the window: it posts the close
    std::string strBox;            // the box of the close ("" none); the reason starts with it
    int nBoxesBefore = 0;          // boxes fnFail shows itself
  } cases[] = {
      {"two bad indices in one frame",
       [] {
         std::vector<int> v{1, 2, 3};
         // Two out-of-range reads in one frame give a single box, which starts with the first
         // read's reason.
         VecAt(v, 7);
         VecAt(v, -1);
       },
       "err V[7] ( 3 , 4 )"},
      {"a scene's set-up that throws", [] { ECLogFatal(g_hWnd, "%s", "set-up failed"); }, "set-up failed"},
      {"an exception that leaves a thread",
       [] {
         cThread th;
         th.Start([](void*) -> unsigned { throw std::runtime_error("broken"); }, nullptr);
         th.Wait();
       },
       "thread "},
      {"an exception that leaves a message",
       [] {
         // The window procedure throws while MainLoopPass dispatches, which is the path the main
         // loop test covers.
         HWND hThrows = HostCreateWindowHandle([](HWND, UINT uMsg, WPARAM, LPARAM) -> LRESULT {
           if (uMsg == WM_USER) throw std::out_of_range("invalid vector<T> subscript");
           return 0;
         });
         PostMessage(hThrows, WM_USER, 0, 0);
         MSG msg{};
         MainLoopPass(&msg);
         HostDestroyWindowHandle(hThrows);
       },
       "invalid vector<T> subscript"},
      {"a frame step that fails",
       [] {
         g_bAppActive = 1;
         // A frame step that returns 0 after the game has started is reported as a failure.
         GameLoop([] { return 0; });
       },
       "a frame of the game could not be run"},
      {"a box shown for it already",
       [] {
         // ErrorBox has already shown the reason, so the close adds no second box. That is why
         // nBoxesBefore is 1.
         ErrorBox("unreadable");
         ReportFailureAndClose("unreadable", g_hWnd);
       },
       "", 1},
      {"the player's close first",
       [] {
         // The player's close is queued first, so the later failure shows no box.
         PostMessage(g_hWnd, WM_CLOSE, CLOSE_ASKED, 0);
         ReportFailureAndClose("late", g_hWnd);
       },
       ""},
  };
  qmtest::TempDir dir;
  std::vector<std::string> vecBox;
  SetMessageBoxResponder([&](const std::string& strText, const std::string&, UINT) {
    vecBox.push_back(strText);
    return IDOK;
  });
  for (const FAILCASE& c : cases) {
    SCOPED_TRACE(c.szWhat);
    // A fresh window and fresh globals for each case. The test framework still calls TearDown once
    // more after the test.
    TearDown();
    SetUp();
    // This clears the reason kept from the previous case, which would otherwise stop this case's
    // box.
    ResetFailureReason();
    vecBox.clear();
    g_bGameStarted = 1;
    const size_t nLog = qmtest::ReportText().size();
    testing::internal::CaptureStderr();
    c.fnFail();
    MSG msg{};
    // Dispatching what fnFail queued runs the posted closes. WM_QUIT is skipped, since it only
    // ends a loop.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
      if (msg.message != WM_QUIT) DispatchMessage(&msg);
    const std::string strErr = testing::internal::GetCapturedStderr();
    // The expected count is the boxes fnFail showed itself, plus one for the close when strBox is
    // set.
    const size_t nWant = static_cast<size_t>(c.nBoxesBefore) + (c.strBox.empty() ? 0 : 1);
    EXPECT_EQ(vecBox.size(), nWant);
    EXPECT_FALSE(IsWindow(m_hWnd));
    // When no close box is expected, or the count is already wrong, vecBox.back() is not the
    // close's box, so the text checks are skipped.
    if (c.strBox.empty() || vecBox.size() != nWant) continue;
    EXPECT_EQ(vecBox.back().rfind(c.strBox, 0), 0u) << vecBox.back();
    // The reason once in the log and once on stderr; the box is the headless one's stderr line.
    const std::string strLog = qmtest::ReportText().substr(nLog);
    EXPECT_EQ(strLog.find(vecBox.back() + "\r\n"), 0u) << strLog;
    // The log line has no [エラー] tag. That prefix appears only on the headless box's stderr line
    // checked below.
    EXPECT_EQ(strLog.find(SJ("[エラー]")), std::string::npos) << strLog;
    EXPECT_EQ(strErr.rfind(vecBox.back() + "\n", 0), 0u) << strErr;
    EXPECT_NE(strErr.find("[エラー] " + vecBox.back() + "\n"), std::string::npos) << strErr;
    EXPECT_TRUE(g_MainWnd.ClosedOnFailure());
  }
  // Clears the responder so that later tests get the default box behaviour.
  SetMessageBoxResponder({});
}

TEST_F(MainWndTest, CloseAfterStartSavesThePositionInAWindowAndDestroys) {
  cScopedTempFolder tmp;
  CreateFolder("user_data");
  g_bGameStarted = 1;
  g_SysIni.m_nWindowMode = 1;
  HostMoveWindow(12, 34);
  // Once the game has started in a window, closing it writes the position, destroys the window,
  // begins shutdown, clears g_hWnd and posts WM_QUIT.
  SendMessage(m_hWnd, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(m_hWnd));
  EXPECT_TRUE(HostShutdownBegun());
  EXPECT_EQ(g_hWnd, nullptr);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadFileWhole(NativePath(g_astrPath[47]), bytes));
  ASSERT_EQ(bytes.size(), 32u);
  // The saved x is read back from byte 8 and y from byte 12 of the 32-byte file.
  EXPECT_EQ(bytes[8], 12);
  EXPECT_EQ(bytes[12], 34);
  MSG msg{};
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
}

TEST_F(MainWndTest, FullScreenCloseWritesNoPosition) {
  cScopedTempFolder tmp;
  CreateFolder("user_data");
  g_bGameStarted = 1;
  g_SysIni.m_nWindowMode = 0;
  SendMessage(m_hWnd, WM_CLOSE, 0, 0);
  // In full screen no position file is written.
  EXPECT_FALSE(PathExists(g_astrPath[47]));
}

TEST_F(MainWndTest, WindowPositionIsPulledOntoTheScreen) {
  cScopedTempFolder tmp;
  CreateFolder("user_data");
  HostSetFullScreenSizeForTest(800, 600);
  // On an 800x600 screen, -50 becomes 0 and (900, 700) becomes (800, 600): each coordinate is
  // clamped to the screen size, not to the screen size minus the window size. Size and maximized
  // state come back unchanged.
  for (auto [x, y, ex, ey] : {std::tuple{-50, 10, 0, 10}, {900, 700, 800, 600}, {20, 30, 20, 30}}) {
    cWindowPos pos;
    pos.Set(x, y, 640, 480, 1);
    ASSERT_TRUE(pos.Save(g_astrPath[47]));
    cWindowPos back;
    ASSERT_TRUE(back.Load(g_astrPath[47]));
    EXPECT_EQ(back.m_nX, ex);
    EXPECT_EQ(back.m_nY, ey);
    EXPECT_EQ(back.m_nWidth, 640);
    EXPECT_EQ(back.m_bMaximized, 1);
  }
  // A size of 0 by 0 clears the test screen size set above.
  HostSetFullScreenSizeForTest(0, 0);
}

TEST_F(MainWndTest, SaveReplayWithoutANameReturnsDoneAndCancelled) {
  // The starting values 0 and 1 make both changes visible. With no name given, the request ends as
  // done and cancelled.
  g_bFileDlgDone = 0;
  g_bFileDlgResult = 1;
  SendMessage(m_hWnd, WM_GAME_SAVEREPLAY, 0, 0);
  EXPECT_EQ(g_bFileDlgDone.load(), 1);
  EXPECT_EQ(g_bFileDlgResult.load(), 0);
}

TEST_F(MainWndTest, SoundRequestBeyondTheTableIsReportedAndCloses) {
  qmtest::TempDir dir;
  // Three entries, so index 2 is the last valid one and index 3 is past the end.
  g_SoundData.assign(3, SOUNDDATA{});
  MSG msg{};
  SendMessage(m_hWnd, WM_GAME_PLAYSE, 2, 0);  // the last entry
  EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_CLOSE, WM_CLOSE, PM_REMOVE));
  SendMessage(m_hWnd, WM_GAME_PLAYSE, 3, 0);
  EXPECT_TRUE(PeekMessage(&msg, nullptr, WM_CLOSE, WM_CLOSE, PM_REMOVE));
  // Besides posting a close, the request past the end adds a line to the report log.
  EXPECT_NE(qmtest::ReportText().find("err V[3] ( 3 , 284 )"), std::string::npos);
  g_SoundData.clear();
}

namespace {

// Counts restore requests and hands every other message to the real procedure.
int g_nRestoreAsked = 0;
LRESULT CountRestoreProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_GAME_RESTORE) {
    ++g_nRestoreAsked;
    return 0;
  }
  return cMainWnd::StaticWndProc(hWnd, uMsg, wParam, lParam);
}

}  // namespace

TEST_F(MainWndTest, ActivationFollowsWParamAndRestoresFullScreenDirect3DOncePerActivation) {
  SendMessage(m_hWnd, WM_ACTIVATEAPP, 1, 0);
  EXPECT_EQ(g_bAppActive.load(), 1);
  SendMessage(m_hWnd, WM_ACTIVATEAPP, 0, 0);
  EXPECT_EQ(g_bAppActive.load(), 0);

  HWND hWnd = HostCreateWindowHandle(&CountRestoreProc);
  DTCONDATA con;
  g_lpDTCon = &con;
  g_bWindowModeCfg = 0;
  g_nRestoreAsked = 0;
  // g_bAppActive is 0 before this sequence, so 1 restores, the repeated 1 does not, 0 deactivates,
  // and 1 restores again, giving 2.
  for (WPARAM w : {1, 1, 0, 1}) SendMessage(hWnd, WM_ACTIVATEAPP, w, 0);
  EXPECT_EQ(g_nRestoreAsked, 2);
  g_bWindowModeCfg = 1;  // in a window nothing is lost
  for (WPARAM w : {0, 1}) SendMessage(hWnd, WM_ACTIVATEAPP, w, 0);
  EXPECT_EQ(g_nRestoreAsked, 2);
  // Puts back the globals this test changed, so later tests see no Direct3D state.
  g_lpDTCon = nullptr;
  g_bWindowModeCfg = 0;
  g_bAppActive = 0;
  HostDestroyWindowHandle(hWnd);
}

namespace {

// The main window's replay requests with the real file dialog, scripted headless.
class MainWndReplayTest : public qmtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    HostResetShutdown();
    // The folder where replays are saved and opened.
    std::filesystem::create_directories("user_data/rpl4");
    m_hWnd = HostCreateWindowHandle(&cMainWnd::StaticWndProc);
    g_hWnd = m_hWnd;
    g_bGameStarted = 1;
    // Connects the replay link that the save and open requests use. TearDown empties it again.
    ConnectReplayLink();
    g_SaveData.SetDefault();
    g_Replay.Clear();
    g_strPlayFile.clear();
  }
  void TearDown() override {
    if (IsWindow(m_hWnd)) HostDestroyWindowHandle(m_hWnd);
    g_hWnd = nullptr;
    g_bGameStarted = 0;
    ReplayLink() = REPLAYLINK{};
    g_Replay.Clear();
    g_strPlayFile.clear();
    g_SaveData.SetDefault();
    g_EdStage = m_savedStage;  // a loaded replay replaced the stage being played
    g_EdStageStart = m_savedStageStart;
    DialogTest::TearDown();
  }
  qmtest::TempDir m_dir;
  HWND m_hWnd = nullptr;
  // Copies are taken when the fixture is built, before any replay load replaces g_EdStage.
  cEdStage m_savedStage = g_EdStage;
  cEdStage m_savedStageStart = g_EdStageStart;
};

}  // namespace

TEST_F(MainWndReplayTest, SavedReplayOfTheCurrentStageOpensAgain) {
  // A stage played outside the story as inside it: the name comes from the save data's stage.
  g_SaveData.SetCurrentStage("data\\stg4\\s.stg4_807", 0, 0, 0);
  // Two records of direction 4 are stored as one run, which reads back as {4} with a count of 2.
  g_Replay.Record(4, 0);
  g_Replay.Record(4, 1);
  HostQueueKey(VK_RETURN);  // the proposed name
  g_bFileDlgDone = 0;
  SendMessage(m_hWnd, WM_GAME_SAVEREPLAY, 0, 0);
  EXPECT_EQ(g_bFileDlgDone.load(), 1);
  ASSERT_EQ(g_bFileDlgResult.load(), 1);
  std::string strName;
  // The folder holds only the saved replay, so the last entry is its name.
  for (const auto& e : std::filesystem::directory_iterator("user_data/rpl4")) strName = e.path().filename().string();
  // The proposed name starts with the stage file's base name "s" followed by "__".
  EXPECT_EQ(strName.rfind("s__", 0), 0u) << strName;

  g_Replay.Clear();
  HostQueueText(strName);
  HostQueueKey(VK_RETURN);
  g_bFileDlgDone = 0;
  SendMessage(m_hWnd, WM_GAME_OPENREPLAY, 0, 0);
  EXPECT_EQ(g_bFileDlgDone.load(), 1);
  EXPECT_EQ(g_bFileDlgResult.load(), 1);
  EXPECT_EQ(g_Replay.m_vecDir, (std::vector<uint16_t>{4}));
  EXPECT_EQ(g_Replay.m_vecDirRun, (std::vector<uint32_t>{2}));
  // The played file is kept as the full path in Windows form.
  EXPECT_EQ(g_strPlayFile, WindowsPath((m_dir.Path() / "user_data/rpl4" / strName).string()));
  // Nothing failed, so no close was posted.
  MSG msg{};
  EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_CLOSE, WM_CLOSE, PM_REMOVE));
}

// A replay that cannot be read is refused in a box that says why, as a choice that loaded nothing:
// the game goes on from the title. A cancel loads nothing either.
TEST_F(MainWndReplayTest, UnreadableReplayIsRefusedInABoxAndTheGameGoesOn) {
  std::vector<std::string> vecBox;
  SetMessageBoxResponder([&](const std::string& strText, const std::string&, UINT) {
    // Box text comes in CP932 and is converted so it can be compared with the UTF-8 literal below.
    vecBox.push_back(Cp932ToUtf8(strText));
    return IDOK;
  });
  // A three-byte file that cannot be read as a replay.
  qmtest::WriteAll("user_data/rpl4/bad.rpl4_807", "bad");
  HostQueueText("bad.rpl4_807");
  HostQueueKey(VK_RETURN);
  SendMessage(m_hWnd, WM_GAME_OPENREPLAY, 0, 0);
  EXPECT_EQ(g_bFileDlgDone.load(), 1);
  EXPECT_EQ(g_bFileDlgResult.load(), 0);
  ASSERT_EQ(vecBox.size(), 1u);
  EXPECT_NE(vecBox[0].find("bad.rpl4_807 の読み込みに失敗しました！\nファイルが途中で切れているか、壊れています。"),
            std::string::npos)
      << vecBox[0];
  EXPECT_TRUE(g_strPlayFile.empty());
  MSG msg{};
  EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_CLOSE, WM_CLOSE, PM_REMOVE));

  // With no input queued the dialog closes. Nothing loads and no close is posted.
  SendMessage(m_hWnd, WM_GAME_OPENREPLAY, 0, 0);  // nobody answers: the dialog is closed
  EXPECT_EQ(g_bFileDlgDone.load(), 1);
  EXPECT_EQ(g_bFileDlgResult.load(), 0);
  EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_CLOSE, WM_CLOSE, PM_REMOVE));
}
