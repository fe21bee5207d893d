// The message window: its text expansion, size, timing, placement, opening zoom, refresh and
// surface handling, on the stage harness's device and scene.
#include "flow/msg_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "data/save_data.h"
#include "host/d3d9/soft_d3d9.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/font.h"
#include "platform/graphics/surface_lists.h"
#include "platform/graphics/surface_lock.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/player.h"
#include "stage/stage_scene.h"
#include "test_support.h"

using namespace qmstage;

namespace {

class MsgWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StageBuilder b(40, 15);
    b.Row(13, std::string(40, '#')).Hero(4, 12);
    b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
    m_h.SetFadeTime(1);
    m_h.Load(b.Build());
    m_h.Start(eSTART::TEST_PLAY);
    m_h.Run("30");
    ASSERT_NE(g_lpStageScene, nullptr);
    ASSERT_FALSE(g_vPlayer.empty());
    g_SaveData.m_vecCommonVar.resize(1001, 0);
    Scene().m_ScrollX.m_dPos = 100;
    Scene().m_ScrollY.m_dPos = 40;
  }
  void TearDown() override { Scene().ClearMsgWindows(); }
  static cStageScene& Scene() { return *g_lpStageScene; }

  // A text window: position mode, blocks, offsets, clamp, fixed, duration mode and frames.
  static void Text(cMsgWindow& w, const char* sz, int nMode, int bx, int by, int ox, int oy, int bClamp, int bFixed,
                   int nDuration = 1, int nRest = 0, int bHasVars = 0, int bRefresh = 0, int nInterval = 0) {
    w.Init(cMsgWindow::KIND_TEXT, sz, 0, 0, 0, nMode, bx, by, ox, oy, bClamp, bFixed, nDuration, nRest, 0,
           g_vPlayer[0].m_nId, 0, bHasVars, bRefresh, nInterval, 0, 0, 0, 0);
  }

  StageHarness m_h;
};

TEST_F(MsgWindowTest, ExpandsVariableReferences) {
  struct CASE {
    const char* szIn;
    int nValue;
    const char* szOut;
  };
  const CASE aCase[] = {
      {"#C5_3Z", 7, "007"},         {"#C5_3", 7, "  7"},       {"#C5_3P", 7, "+  7"},
      {"#C5_3", -7, "-  7"},        {"a#C5.b", -12, "a-12b"},  {"#C0 #C1001 #X5", 7, "#C0 #C1001 #X5"},
      {"#C5_12", 7, " 7"},          {"#SC5", 7, "7"},          {"##C5", 7, "#7"},
      {"#C5", INT_MIN, "-2147483648"}, {"#C99999999999999999999", 7, "#C99999999999999999999"},
      {"#c5_z2!", 3, "03!"},        {"#C5#C5", 1, "11"},       {"#S3=#s3", 0, "42=42"},
  };
  Scene().m_vecStageVar[3] = 42;
  for (const CASE& c : aCase) {
    g_SaveData.m_vecCommonVar[5] = c.nValue;
    std::string s = c.szIn;
    ExpandMsgVars(s);
    EXPECT_EQ(s, c.szOut) << c.szIn;
  }
  // A double-byte character whose second byte is '#'-free passes as a pair, even before '#'.
  std::string s = "\x82\xa0#C5";
  g_SaveData.m_vecCommonVar[5] = 9;
  ExpandMsgVars(s);
  EXPECT_EQ(s, "\x82\xa0" "9");
}

TEST_F(MsgWindowTest, SizeIsTheTextBlockWithABorder) {
  const int nPitchX = Font16.nPitchX, nPitchY = Font16.nPitchY;
  Font16.nPitchX = Font16.nPitchY = 16;
  int w = 0, h = 0;
  GetMsgTextSize("ABC\nDE", w, h);
  EXPECT_EQ(w, 50);
  EXPECT_EQ(h, 34);
  GetMsgTextSize("", w, h);
  EXPECT_EQ(h, 18);
  Font16.nPitchX = nPitchX;
  Font16.nPitchY = nPitchY;
}

// A proportional message font (no horizontal pitch) is measured line by line through GDI: the
// widest line, and the lines (empty ones too) times the vertical pitch, each plus 2.
TEST_F(MsgWindowTest, AProportionalFontIsMeasuredThroughGdi) {
  const int nPitchX = Font16.nPitchX, nPitchY = Font16.nPitchY;
  const HFONT hOld = Font16.hFont;
  // Box glyphs of this font advance 10 pixels per single-byte character.
  HFONT hFont = CreateFontA(16, 10, 0, 0, 400, 0, 0, 0, 128, 0, 0, 0, 0, "");
  ASSERT_NE(hFont, nullptr);
  Font16.hFont = hFont;
  Font16.nPitchX = 0;
  Font16.nPitchY = 16;
  struct CASE {
    const char* szText;
    int w, h;
  };
  for (CASE c : {CASE{"ABCDEFGHIJ\nabcdef", 102, 34}, CASE{"abc\n\nABCDEFGHIJKL", 122, 50}, CASE{"", 2, 18}}) {
    int w = 0, h = 0;
    GetMsgTextSize(c.szText, w, h);
    EXPECT_EQ(w, c.w) << c.szText;
    EXPECT_EQ(h, c.h) << c.szText;
  }
  Font16.hFont = hOld;
  Font16.nPitchX = nPitchX;
  Font16.nPitchY = nPitchY;
  DeleteObject(hFont);
}

TEST_F(MsgWindowTest, ATimedWindowIsDrawnItsFramesThenEndsAndFreesItsSurface) {
  cMsgWindow& w = Scene().m_lstMsgWindow.emplace_back();
  Text(w, "Hi", 0, 0, 0, 0, 0, 0, 1, cMsgWindow::DURATION_TIMED, 60);
  ASSERT_NE(w.m_pSurface, nullptr);
  ASSERT_EQ(Off_Msg.size(), 1u);
  for (int i = 0; i < 60; ++i) ASSERT_EQ(w.Draw(&g_BackBuffer, 0), 0) << i;
  EXPECT_EQ(w.Draw(&g_BackBuffer, 0), 1);
  EXPECT_TRUE(Off_Msg.empty());
  EXPECT_TRUE(g_lstMsgSurfInfo.empty());
  // Paused frames count only for a window that counts while paused.
  cMsgWindow t;
  t.Init(cMsgWindow::KIND_TIMER, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(t.Draw(&g_BackBuffer, 1), 0);
  EXPECT_EQ(t.Draw(&g_BackBuffer, 0), 0);
  EXPECT_EQ(t.Draw(&g_BackBuffer, 0), 1);
}

TEST_F(MsgWindowTest, PlacesByModeLatchesAndClamps) {
  const cPlayer& hero = g_vPlayer[0];
  const int gx = static_cast<int>(hero.m_dX - 100) - hero.m_Area.nHitOffsetX;
  const int gy = static_cast<int>(hero.m_dY - 40) - hero.m_Area.nHitOffsetY;
  const int gw = hero.m_Area.nCellWidth, gh = hero.m_Area.nCellHeight;
  struct CASE {
    int nMode, bFixed;
    int x, y;  // expected, before the view moves by (+10, +5)
    int x2, y2;
  };
  cMsgWindow probe;
  Text(probe, "ABC", 0, 0, 0, 0, 0, 0, 1);
  const int w = probe.m_nWidth, h = probe.m_nHeight;
  probe.ReleaseSurface();
  const int ax = gx + (gw >> 1) - (w >> 1) + 3;
  const CASE aCase[] = {
      {0, 1, 3 - (w >> 1) + 320, 4 - (h >> 1) + 240, 3 - (w >> 1) + 320, 4 - (h >> 1) + 240},
      {0, 0, 3 - (w >> 1) + 320, 4 - (h >> 1) + 240, 3 - (w >> 1) + 320 - 10, 4 - (h >> 1) + 240 - 5},
      {1, 0, ax, gy - h + 4, ax - 10, gy - h + 4 - 5},
      {4, 1, ax, gy - h + 4, ax, gy - h + 4},
      {2, 0, ax, gy + gh + 1 + 4, ax - 10, gy + gh + 1 + 4 - 5},
      {6, 0, ax, gy + (gh >> 1) - (h >> 1) + 4, ax - 10, gy + (gh >> 1) - (h >> 1) + 4 - 5},
      {7, 1, 2 * 32 + 3, 1 * 32 + 4, 2 * 32 + 3, 1 * 32 + 4},
      {7, 0, 2 * 32 + 3, 1 * 32 + 4, 2 * 32 + 3 - 10, 1 * 32 + 4 - 5},
      {8, 0, (12 * 32 + 3) - 100, (11 * 32 + 4) - 40, (12 * 32 + 3) - 110, (11 * 32 + 4) - 45},
      {8, 1, (12 * 32 + 3) - 100, (11 * 32 + 4) - 40, (12 * 32 + 3) - 100, (11 * 32 + 4) - 40},
  };
  for (const CASE& c : aCase) {
    SCOPED_TRACE(testing::Message() << "mode " << c.nMode << " fixed " << c.bFixed);
    Scene().m_ScrollX.m_dPos = 100;
    Scene().m_ScrollY.m_dPos = 40;
    cMsgWindow win;
    Text(win, "ABC", c.nMode, 2, 1, 3, 4, 0, c.bFixed);
    int x = 0, y = 0;
    ASSERT_TRUE(win.ScreenPos(x, y));
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    Scene().m_ScrollX.m_dPos = 110;
    Scene().m_ScrollY.m_dPos = 45;
    ASSERT_TRUE(win.ScreenPos(x, y));
    EXPECT_EQ(x, c.x2);
    EXPECT_EQ(y, c.y2);
    win.ReleaseSurface();
  }
  // The clamp: 100 wide at x 600 moves to 540; y 5 to 20; a window ending at 638 moves a pixel.
  cMsgWindow win;
  Text(win, "ABC", 7, 0, 0, 600, 5, 1, 1);
  win.m_nWidth = 100;
  int x = 0, y = 0;
  win.ScreenPos(x, y);
  EXPECT_EQ(x, 540);
  EXPECT_EQ(y, 20);
  win.m_bLatched = 0;
  win.m_nOffsetX = 639 - 100;
  win.ScreenPos(x, y);
  EXPECT_EQ(x, 540);
  win.ReleaseSurface();
}

TEST_F(MsgWindowTest, AWindowAtAGoneCharacterEndsAndLeavesOffMsg) {
  cMsgWindow w;
  w.Init(cMsgWindow::KIND_TEXT, "Bye", 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 12345, 0, 0, 0, 0, 0, 0, 0, 0);
  ASSERT_EQ(Off_Msg.size(), 1u);
  EXPECT_EQ(w.Draw(&g_BackBuffer, 0), 1);
  EXPECT_TRUE(Off_Msg.empty());
  cMsgWindow icon;  // an icon alike
  icon.Init(cMsgWindow::KIND_ICON, nullptr, 1, 1, 0, 4, 0, 0, 0, 0, 0, 1, 2, 30, 0, 12345, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(icon.Draw(&g_BackBuffer, 0), 1);
}

TEST_F(MsgWindowTest, AKeyWaitWindowOpensOverTenCallsUnlessItContinues) {
  for (int bContinue : {0, 1}) {
    cMsgWindow w;
    w.Init(cMsgWindow::KIND_TEXT, "Open", 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, cMsgWindow::DURATION_KEY, 0, 0, 0, bContinue, 0,
           0, 0, 1, 0, 0, 0);
    EXPECT_EQ(w.m_bZoom, bContinue ? 0 : 1);
    for (int i = 1; i <= 10; ++i) {
      EXPECT_EQ(w.Draw(&g_BackBuffer, 1), 0);
      EXPECT_EQ(w.m_dZoom, bContinue ? 0 : i);  // the zoom goes on while paused
    }
    w.ReleaseSurface();
  }
}

TEST_F(MsgWindowTest, RefreshRendersOnlyOnChangeAndReplacesASurfaceOfAnotherSize) {
  cMsgWindow first;
  Text(first, "x", 0, 0, 0, 0, 0, 0, 1);
  cMsgWindow w;
  g_SaveData.m_vecCommonVar[1] = 5;
  Text(w, "Coins #C1_3Z", 7, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 30);
  cMsgWindow last;
  Text(last, "y", 0, 0, 0, 0, 0, 0, 1);
  EXPECT_EQ(w.m_strText, "Coins 005");
  EXPECT_EQ(w.m_nRenders, 1);
  ASSERT_EQ(w.SurfaceIndex(), 1);
  Scene().m_nFrame = 30;
  w.Draw(&g_BackBuffer, 0);
  EXPECT_EQ(w.m_nRenders, 1);  // the same text renders nothing
  g_SaveData.m_vecCommonVar[1] = 7;
  Scene().m_nFrame = 31;
  w.Draw(&g_BackBuffer, 0);
  EXPECT_EQ(w.m_strText, "Coins 005");  // not a refresh frame
  Scene().m_nFrame = 60;
  w.Draw(&g_BackBuffer, 0);
  EXPECT_EQ(w.m_strText, "Coins 007");
  EXPECT_EQ(w.m_nRenders, 2);
  const int nWidth = w.m_nWidth;
  g_SaveData.m_vecCommonVar[1] = 12345;
  Scene().m_nFrame = 90;
  w.Draw(&g_BackBuffer, 0);
  EXPECT_EQ(w.m_strText, "Coins 12345");
  EXPECT_GT(w.m_nWidth, nWidth);
  EXPECT_EQ(w.SurfaceIndex(), 1);  // the new surface takes the old one's place
  EXPECT_EQ(Off_Msg.size(), 3u);
  // A lost surface is rendered again.
  w.m_pSurface->bLost = 1;
  w.Draw(&g_BackBuffer, 0);
  EXPECT_EQ(w.m_nRenders, 4);
  EXPECT_EQ(w.m_pSurface->bLost, 0);
  for (cMsgWindow* p : {&first, &w, &last}) p->ReleaseSurface();
  EXPECT_TRUE(Off_Msg.empty());
}

// A surface that cannot be made leaves the window without one: it draws nothing, and the main
// window is told to close.
TEST_F(MsgWindowTest, AFailedSurfaceLeavesTheWindowWithoutOne) {
  cMsgWindow w;
  g_SaveData.m_vecCommonVar[1] = 5;
  Text(w, "#C1", 7, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 30);
  ASSERT_NE(w.m_pSurface, nullptr);
  qmtest::TakeCloseRequests();
  const DWORD nMax = SoftD3D9Config().nMaxTextureWidth;
  SoftD3D9Config().nMaxTextureWidth = 8;
  g_SaveData.m_vecCommonVar[1] = 123456;
  Scene().m_nFrame = 30;
  EXPECT_EQ(w.Draw(&g_BackBuffer, 0), 0);
  SoftD3D9Config().nMaxTextureWidth = nMax;
  EXPECT_EQ(w.m_pSurface, nullptr);
  EXPECT_TRUE(Off_Msg.empty());
  EXPECT_TRUE(g_lstMsgSurfInfo.empty());
  EXPECT_EQ(w.Draw(&g_BackBuffer, 0), 0);
  EXPECT_GE(qmtest::TakeCloseRequests(), 1);
}

// The box of pixels that differ from a colour on the back buffer: left, top, right, bottom (all -1
// when none does).
struct BOX {
  int l = -1, t = -1, r = -1, b = -1;
  bool operator==(const BOX&) const = default;
};
BOX ChangedBox(uint32_t dwBack) {
  BOX box;
  cSDLock lock;
  DDSURFACEDATA* lpSD = &g_BackBuffer;
  if (!lock.Lock(lpSD) || lock.m_nBytesPerPixel != 4) return BOX{-2, -2, -2, -2};
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      uint32_t v = 0;
      std::memcpy(&v, lock.PixelAt(x, y), 4);
      if ((v & 0xFFFFFF) == dwBack) continue;
      if (box.l < 0 || x < box.l) box.l = x;
      if (box.t < 0) box.t = y;
      box.r = std::max(box.r, x);
      box.b = y;
    }
  return box;
}

// A key-wait window at the screen centre opens over ten calls: the first nine draw a box growing
// about the window's centre when it has the window style and nothing without it; the tenth shows
// the window itself.
TEST_F(MsgWindowTest, TheOpeningZoomDrawsAGrowingBoxThenTheWindow) {
  constexpr uint32_t BACK = 0x123456;
  for (int bStyle : {1, 0}) {
    SCOPED_TRACE(bStyle);
    cMsgWindow w;
    w.Init(cMsgWindow::KIND_TEXT, "Open the gate", 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, cMsgWindow::DURATION_KEY, 0, 0, 0, 0,
           0, 0, 0, bStyle, 0, 0, 0);
    const int cw = w.m_nWidth >> 1, ch = w.m_nHeight >> 1;
    const int x = 320 - cw, y = 240 - ch;
    for (int n = 1; n <= 10; ++n) {
      SCOPED_TRACE(n);
      DDClearColor(&g_BackBuffer, 0xFF000000u | BACK);
      ASSERT_EQ(w.Draw(&g_BackBuffer, 0), 0);
      const BOX box = ChangedBox(BACK);
      if (n == 10) {
        EXPECT_GE(box.l, x);
        EXPECT_GE(box.t, y);
        EXPECT_LE(box.r, x + w.m_nWidth - 1);
        EXPECT_LE(box.b, y + w.m_nHeight - 1);
        EXPECT_GT(box.r - box.l, w.m_nWidth / 2);
      } else if (!bStyle) {
        EXPECT_EQ(box, BOX{});
      } else {
        // The box of a tenth of the size per call, and the stock frame's pixel around it.
        const double s = n * 0.1;
        const int l = static_cast<int>(x + cw - cw * s), t = static_cast<int>(y + ch - ch * s);
        EXPECT_EQ(box, (BOX{l - 1, t - 1, l + static_cast<int>(w.m_nWidth * s), t + static_cast<int>(w.m_nHeight * s)}));
      }
    }
    w.ReleaseSurface();
  }
}

}  // namespace
