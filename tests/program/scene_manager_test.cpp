/*
 * Tests the game's own scene manager through FrameStep, ChangeScene and DeleteAllScenes, with
 * FakeMaker installed by SetSceneMaker so that each scene it makes records its construction,
 * updates and deletion in s_log. Tests then compare those logs to check the order of building,
 * updating and deleting. The SceneFrame fixture resets the fake clock, the frame timers and the
 * manager's fields before each test, and removes every hook, font, surface and window afterwards,
 * because all of these are globals shared between tests. The cases cover scene changes, deletion
 * orders, frame counting, exceptions and memory failures, lost devices and surfaces, the three
 * ways of presenting a frame, and the frame rate text.
 */
#include "program/scene_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "../platform/graphics/effects_fixture.h"
#include "../test_support.h"
#include "base/globals.h"
#include "base/sys_ini.h"
#include "base/user_messages.h"
#include "frontend/option_scene.h"
#include "frontend/stage_select_scene.h"
#include "frontend/title_scene.h"
#include "frontend/world_map_scene.h"
#include "frontend/world_menu_scene.h"
#include "host/msg/clock.h"
#include "platform/graphics/font.h"
#include "platform/graphics/frame_steps.h"
#include "platform/graphics/frame_timer.h"
#include "platform/graphics/surface_lists.h"
#include "program/main_wnd.h"
#include "stage/stage_scene.h"

namespace {

// What the stand-in scenes did, in order: "new 1", "update 1", "delete 1".
std::vector<std::string> s_log;
// -1 matches no scene kind, since the valid kinds run from 0 to 5, so by default the maker never
// throws.
int s_nThrowKind = -1;      // the maker throws a text for this kind
int s_nNoMemoryKind = -1;   // the maker runs out of memory for this kind
// Each fake update calls this with its own kind, so a test can switch m_nScene or throw from
// inside an update.
std::function<void(int)> s_onUpdate;

// Log("new", 2) records "new 2", which is the form every expected log in these tests is written
// in.
void Log(const char* szWhat, int nKind) { s_log.push_back(std::string(szWhat) + " " + std::to_string(nKind)); }

class cFakeScene : public cScene {
 public:
  explicit cFakeScene(int nKind) : m_nKind(nKind) { Log("new", nKind); }
  ~cFakeScene() override { Log("delete", m_nKind); }
  void Update() override {
    Log("update", m_nKind);
    if (s_onUpdate) s_onUpdate(m_nKind);
  }
  int m_nKind;
};

// The stage needs a cStageScene-derived object so that GetStageScene and g_lpStageScene have
// something to point at. It logs as kind 4, the stage's kind.
class cFakeStage : public cStageScene {
 public:
  cFakeStage() { Log("new", 4); }
  ~cFakeStage() override { Log("delete", 4); }
  void Update() override {
    Log("update", 4);
    if (s_onUpdate) s_onUpdate(4);
  }
};

// The text throw is checked before bad_alloc, so a kind set in both variables throws the text.
std::unique_ptr<cScene> FakeMaker(int nKind) {
  if (nKind == s_nThrowKind) throw SJC("ステージの準備に失敗");
  if (nKind == s_nNoMemoryKind) throw std::bad_alloc();
  if (nKind == SCENE_STAGE) return std::make_unique<cFakeStage>();
  return std::make_unique<cFakeScene>(nKind);
}

std::vector<UINT> s_vecWndMsg;
// Stands in for the main window's procedure and records every message sent to it, so a test can
// see whether a frame step asked for WM_GAME_RESTORE.
LRESULT RecordingProc(HWND, UINT uMsg, WPARAM, LPARAM) {
  s_vecWndMsg.push_back(uMsg);
  return 0;
}

class SceneFrame : public EffectsTest {
 protected:
  // The fake clock starts at 5000 ms and the frame timers are reset so that timing is the same on
  // every run. Scenes left by an earlier test are deleted before the manager's kinds are zeroed.
  void SetUp() override {
    EffectsTest::SetUp();
    HostUseFakeClock(5000);
    ResetFrameTimers();
    s_log.clear();
    s_nThrowKind = s_nNoMemoryKind = -1;
    s_onUpdate = nullptr;
    s_vecWndMsg.clear();
    SetSceneMaker(FakeMaker);
    g_SysIni.m_nShowFps = 0;
    g_bDDBltPresent = 0;
    g_FrameTimeRing = FRAMETIMERING{};
    DeleteAllScenes();
    m_mgr.m_nScene = m_mgr.m_nNextScene = m_mgr.m_nPrevScene = 0;
    m_mgr.m_bKeepScenes = 0;
    m_mgr.m_nFps = 60;
    m_mgr.m_nFadeTime = 10;
    g_nFrameCount = 0;
  }
  // Scenes go first, while the maker that built them is still known. The pacer, sleep and D3D
  // hooks are cleared so that a later test is not driven by this test's lambdas.
  void TearDown() override {
    DeleteAllScenes();
    SetSceneMaker(nullptr);
    DDSetFramePacer(nullptr);
    DDSetSleep(nullptr);
    SetFrameTimerD3DHooks(nullptr, nullptr);
    for (Font& f : g_Font) f.Release();
    g_vecMenuSD.clear();
    Off_Msg.clear();
    if (g_hWnd) HostDestroyWindowHandle(g_hWnd);
    g_hWnd = nullptr;
    g_lpStageScene = nullptr;
    qmtest::TakeCloseRequests();
    ResetFrameTimers();
    HostUseRealClock();
    EffectsTest::TearDown();
  }
  // Frames of the step; each must go on.
  void Frames(int n) {
    // FrameStep returns 1 while the game loop goes on and 0 when it must end. The ASSERT only
    // leaves this helper, not the test.
    for (int i = 0; i < n; ++i) ASSERT_EQ(FrameStep(), 1);
  }
  // The rectangle is half-open, covering x0 to x1-1 and y0 to y1-1. Any non-zero raw pixel in the
  // back buffer counts as drawn.
  static bool AnyPixelIn(int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (RawAt(&g_BackBuffer, x, y) != 0) return true;
    return false;
  }

  // The frame wait reads the game's own manager, so the tests drive that one.
  cSceneManager& m_mgr = g_SceneManager;
};

}  // namespace

TEST_F(SceneFrame, ChangingSceneDeletesTheOtherAndBuildsTheNewInTheSameStep) {
  ASSERT_TRUE(Start(false, 32, 1));
  m_mgr.m_nScene = SCENE_WORLDMAP;
  Frames(1);
  EXPECT_EQ(s_log, (std::vector<std::string>{"new 1", "update 1"}));
  // The world map hands over to its menu: the next step deletes it and runs the menu.
  s_onUpdate = [this](int nKind) {
    if (nKind == SCENE_WORLDMAP) m_mgr.m_nScene = SCENE_WORLDMENU;
    if (nKind == SCENE_WORLDMENU) m_mgr.m_nScene = SCENE_WORLDMAP;
  };
  s_log.clear();
  Frames(1);
  EXPECT_EQ(s_log, (std::vector<std::string>{"update 1"}));
  s_log.clear();
  Frames(2);
  EXPECT_EQ(s_log, (std::vector<std::string>{"delete 1", "new 2", "update 2", "delete 2", "new 1", "update 1"}));
  EXPECT_EQ(GetScene(SCENE_WORLDMENU), nullptr);
  EXPECT_NE(GetScene(SCENE_WORLDMAP), nullptr);
}

TEST_F(SceneFrame, DeletionOrdersOfSceneChangeAndShutdown) {
  // With m_bKeepScenes set, each ChangeScene adds its kind without deleting the others, so all six
  // exist at once.
  m_mgr.m_bKeepScenes = 1;
  for (int k = 0; k < SCENE_KIND_COUNT; ++k) ChangeScene(k);
  s_log.clear();
  m_mgr.m_bKeepScenes = 0;
  ChangeScene(7);  // no such kind: everything goes, nothing comes
  // A scene change deletes in the order 0, 2, 1, 3, 4, 5.
  EXPECT_EQ(s_log, (std::vector<std::string>{"delete 0", "delete 2", "delete 1", "delete 3", "delete 4", "delete 5"}));
  for (int k = 0; k < SCENE_KIND_COUNT; ++k) EXPECT_EQ(GetScene(k), nullptr);
  m_mgr.m_bKeepScenes = 1;
  for (int k = 0; k < SCENE_KIND_COUNT; ++k) ChangeScene(k);
  s_log.clear();
  DeleteAllScenes();
  // DeleteAllScenes deletes in the order 0, 1, 2, 3, 5, 4, so the stage goes last.
  EXPECT_EQ(s_log, (std::vector<std::string>{"delete 0", "delete 1", "delete 2", "delete 3", "delete 5", "delete 4"}));
}

TEST_F(SceneFrame, KindOutsideTheSixOnlyWaitsAndPresents) {
  ASSERT_TRUE(Start(false, 32, 0));
  g_bDDBltPresent = 0;
  // -1 is no scene kind, so no scene is made, but each step still counts and presents a frame.
  m_mgr.m_nScene = -1;
  int nFlips = g_lpDD->FlipCount();
  uint64_t t0 = timeGetTime();
  Frames(3);
  EXPECT_TRUE(s_log.empty());
  EXPECT_EQ(g_lpDD->FlipCount(), nFlips + 3);
  EXPECT_EQ(g_nFrameCount, 3);
  // DirectDraw paces the steps on the frame clock: at least 16 ms apart at 60 per second.
  EXPECT_GE(timeGetTime() - t0, 32u);
  // The frame count wraps round instead of overflowing.
  g_nFrameCount = INT_MAX;
  // INT_MAX plus one step gives INT_MIN.
  Frames(1);
  EXPECT_EQ(g_nFrameCount, INT_MIN);
}

TEST_F(SceneFrame, TextThrownBySetUpClosesTheGameAndTheStepGoesOn) {
  ASSERT_TRUE(Start(false, 32, 1));
  s_nThrowKind = SCENE_OPTION;
  m_mgr.m_nScene = SCENE_OPTION;
  uint64_t nFrames = HostFrameCount();
  Frames(1);
  EXPECT_EQ(GetScene(SCENE_OPTION), nullptr);
  EXPECT_EQ(qmtest::TakeCloseRequests(), 1);
  EXPECT_NE(qmtest::ReportText().find(SJ("ステージの準備に失敗")), std::string::npos);
  EXPECT_EQ(HostFrameCount(), nFrames + 1);  // still presented
  // A failure inside an update is answered the same way.
  s_nThrowKind = -1;
  s_onUpdate = [](int) { throw std::out_of_range("invalid vector<T> subscript"); };
  Frames(1);
  EXPECT_EQ(qmtest::TakeCloseRequests(), 1);
  EXPECT_NE(qmtest::ReportText().find("invalid vector<T> subscript"), std::string::npos);
}

TEST_F(SceneFrame, SceneWithoutMemoryReportsAndStaysMissing) {
  s_nNoMemoryKind = SCENE_STAGE;
  // The fixture's own address serves as a non-null pointer that no stage scene owns.
  g_lpStageScene = reinterpret_cast<cStageScene*>(this);  // a stale value must not survive
  ChangeScene(SCENE_STAGE);
  EXPECT_EQ(GetScene(SCENE_STAGE), nullptr);
  EXPECT_EQ(g_lpStageScene, nullptr);
  EXPECT_EQ(m_strLastBox, SJ("メモリが不足しています！"));
  EXPECT_EQ(qmtest::TakeCloseRequests(), 1);
}

TEST_F(SceneFrame, StagePointerFollowsTheStageSceneAndTakesTheMeasuredRate) {
  ASSERT_TRUE(Start(false, 32, 1));
  m_mgr.m_nScene = SCENE_STAGE;
  // 70 frames at 60 per second add up to more than one second, so a measured rate exists by the
  // time the stage is read.
  Frames(70);  // more than a second of the fake clock
  cStageScene* pStage = GetStageScene();
  ASSERT_NE(pStage, nullptr);
  EXPECT_EQ(g_lpStageScene, pStage);
  EXPECT_EQ(pStage->m_nMeasuredFps, g_nFps);
  EXPECT_GT(g_nFps, 0);
  // Leaving the stage deletes it, and the global pointer goes with it.
  m_mgr.m_nScene = SCENE_TITLE;
  Frames(1);
  EXPECT_EQ(GetScene(SCENE_STAGE), nullptr);
  EXPECT_EQ(g_lpStageScene, nullptr);
  ChangeScene(SCENE_STAGE);
  EXPECT_NE(g_lpStageScene, nullptr);
  DeleteAllScenes();
  EXPECT_EQ(g_lpStageScene, nullptr);
}

TEST_F(SceneFrame, LostDirect3DDeviceInAWindowAsksTheMainWindowToRestore) {
  // The third Start argument is 1 here and 0 in the full-screen test below. Only the windowed case
  // posts the restore.
  ASSERT_TRUE(Start(true, 32, 1));
  g_hWnd = HostCreateWindowHandle(RecordingProc);
  m_mgr.m_nScene = -1;
  Frames(1);
  EXPECT_TRUE(s_vecWndMsg.empty());
  g_lpDevice->SimulateDeviceLost();
  Frames(1);
  EXPECT_EQ(s_vecWndMsg, (std::vector<UINT>{WM_GAME_RESTORE}));
}

TEST_F(SceneFrame, LostDirect3DDeviceInFullScreenWaitsForReactivation) {
  ASSERT_TRUE(Start(true, 32, 0));
  g_hWnd = HostCreateWindowHandle(RecordingProc);
  m_mgr.m_nScene = -1;
  g_lpDevice->SimulateDeviceLost();
  Frames(1);
  EXPECT_TRUE(s_vecWndMsg.empty());
}

TEST_F(SceneFrame, FastStagePresentsWithoutBlankWaitOrFlip) {
  struct CASE {
    int bWindow;
    int nSceneFps;
    int bStage;
    BOOL bBltPresent;
    bool bExpectBlankWait;  // window: waits for the blank before its blit
    bool bExpectFlip;       // full screen: flips instead of blitting
  };
  // Case 2 against case 3: at 120 per second the blank wait is skipped only when a stage runs.
  // Case 6: with bBltPresent set, full screen blits instead of flipping even at 60.
  const CASE aCase[] = {
      {1, 60, 1, 0, true, false},  {1, 120, 1, 0, false, false}, {1, 120, 0, 0, true, false},
      {0, 60, 1, 0, false, true},  {0, 120, 1, 0, false, false}, {0, 60, 0, 1, false, false},
  };
  for (const CASE& c : aCase) {
    ASSERT_TRUE(Start(false, 32, c.bWindow));
    int nBlankWaits = 0;
    // A fake blank clock: each wait counts itself and moves m_nNow forward to the awaited time, so
    // no real time passes.
    HostVBlank().SetClock([this] { return m_nNow; }, [this, &nBlankWaits](uint64_t t) {
      ++nBlankWaits;
      if (t > m_nNow) m_nNow = t;
    });
    g_bDDBltPresent = c.bBltPresent;
    if (c.bStage) ChangeScene(SCENE_STAGE);
    m_mgr.m_nFps = c.nSceneFps;
    DDClear(&g_BackBuffer, 0);
    DDFillRect(&g_BackBuffer, 10, 10, 4, 4, 255);
    uint32_t dwShown = ColorAt(&g_BackBuffer, 10, 10);
    ASSERT_NE(dwShown, 0u);
    int nFlips = g_lpDD->FlipCount();
    uint64_t nShown = HostFrameCount();
    Present();
    bool bFlipped = g_lpDD->FlipCount() == nFlips + 1;
    EXPECT_EQ(bFlipped, c.bExpectFlip) << c.bWindow << " " << c.nSceneFps << " " << c.bBltPresent;
    EXPECT_EQ(HostFrameCount(), nShown + 1);
    if (c.bWindow) {
      EXPECT_EQ(nBlankWaits > 0, c.bExpectBlankWait) << c.nSceneFps << " " << c.bStage;
    }
    // The shown frame is 640 pixels wide, so the pixel at (10, 10) has index 6410. Only the low 24
    // bits are compared with the colour read from the back buffer.
    EXPECT_EQ(HostLastFrame().vecPixels[10 * 640 + 10] & 0xFFFFFF, dwShown);
    DeleteAllScenes();
    m_mgr.m_nFps = 60;
    // Releasing and zeroing the surfaces, and clearing g_bDDInit, makes the next case's Start
    // build everything anew.
    DDRelease();
    g_BackBuffer = g_VirBackBuffer = g_WorkSD = g_PrimarySD = g_ScreenCopySD = DDSURFACEDATA{};
    g_bDDInit = 0;
  }
}

TEST_F(SceneFrame, LostSurfacesAreRestoredAndDrawnWorkSurfacesAreMarked) {
  ASSERT_TRUE(Start(false, 32, 0));
  std::vector<DDSURFACEINFO> vecInfo;
  // The surface layer goes into video memory and is marked drawn. After the loss, its surface is
  // restored and bLost is set on it and on the list entry.
  ASSERT_TRUE(DDAppendSurfaceVec(g_vecMenuSD, vecInfo, 64, 32, 0, 0, 1, 0));  // a drawn layer in video memory
  std::list<DDSURFACEINFO> lstInfo;
  ASSERT_TRUE(DDAppendSurfaceList(Off_Msg, lstInfo, 32, 16, 0, 0, 1, 0));
  m_mgr.m_nScene = -1;
  g_lpDD->SimulateSurfaceLoss();
  Frames(1);
  EXPECT_EQ(g_vecMenuSD[0].lpDDraw->lpDDS->IsLost(), DD_OK);
  EXPECT_EQ(g_vecMenuSD[0].bLost, 1);
  EXPECT_EQ(Off_Msg.front().bLost, 1);
  EXPECT_EQ(qmtest::TakeCloseRequests(), 0);
  // A picture that cannot be read again ends the game loop.
  std::snprintf(g_vecMenuSD[0].szFileName, sizeof g_vecMenuSD[0].szFileName, "bmp\\gone.bmp");
  // bLost is cleared so that the second loss marks the surface again.
  g_vecMenuSD[0].bLost = 0;
  g_lpDD->SimulateSurfaceLoss();
  EXPECT_EQ(FrameStep(), 0);
  DDReleaseSurfaceVec(g_vecMenuSD);
  DDReleaseSurfaceList(Off_Msg);
}

TEST_F(SceneFrame, FrameRateTextSmallOrInAFittedBox) {
  // A value of 2 draws small text only in the bottom right corner. A value of 1 also draws a box,
  // which reaches up into rows 463 to 468.
  for (int nShow : {2, 1}) {
    ASSERT_TRUE(Start(false, 32, 1));
    g_Font[0].Init(SJC("ＭＳ ゴシック"), 0, 10, 10, 10, 241, nullptr, 1, 240, nullptr, 0);
    g_Font[1].Init(SJC("ＭＳ ゴシック"), 0, 16, 16, 16, 241, nullptr, 1, 240, nullptr, 0);
    g_SysIni.m_nShowFps = nShow;
    g_FrameTimeRing = FRAMETIMERING{};
    s_onUpdate = [](int) {
      DDClear(&g_BackBuffer, 0);
      // Each update costs 3 ms of fake time, so once 16 frames have been measured the mean frame
      // time is exactly 3.
      HostAdvanceClock(3);  // three milliseconds of work in every frame
    };
    m_mgr.m_nScene = SCENE_TITLE;
    Frames(15);
    EXPECT_EQ(g_FrameTimeRing.dwMean, 0u) << nShow;  // 0 until sixteen frames were measured
    Frames(1);
    EXPECT_EQ(g_FrameTimeRing.dwMean, 3u) << nShow;
    EXPECT_EQ(AnyPixelIn(549, 469, 640, 480), true) << nShow;
    EXPECT_EQ(AnyPixelIn(495, 463, 549, 469), nShow != 2) << nShow;
    DeleteAllScenes();
    for (Font& f : g_Font) f.Release();
    DDRelease();
    g_BackBuffer = g_VirBackBuffer = g_WorkSD = g_PrimarySD = g_ScreenCopySD = DDSURFACEDATA{};
    g_bDDInit = 0;
  }
  g_SysIni.m_nShowFps = 0;
}

TEST_F(SceneFrame, GameScenesStartNotInitialised) {
  // A null maker brings back the game's own scenes, each of which must start with m_nState at -1.
  SetSceneMaker(nullptr);
  m_mgr.m_bKeepScenes = 1;
  for (int k = 0; k < SCENE_KIND_COUNT; ++k) ChangeScene(k);
  EXPECT_EQ(dynamic_cast<cTitleScene&>(*GetScene(0)).m_nState, -1);
  EXPECT_EQ(dynamic_cast<cWorldMapScene&>(*GetScene(1)).m_nState, -1);
  EXPECT_EQ(dynamic_cast<cWorldMenuScene&>(*GetScene(2)).m_nState, -1);
  EXPECT_EQ(dynamic_cast<cStageSelectScene&>(*GetScene(3)).m_nState, -1);
  EXPECT_EQ(dynamic_cast<cStageScene&>(*GetScene(4)).m_nState, -1);
  EXPECT_EQ(dynamic_cast<cOptionScene&>(*GetScene(5)).m_nState, -1);
  EXPECT_EQ(g_lpStageScene, GetScene(4));
  EXPECT_EQ(MakeGameScene(6), nullptr);
}
