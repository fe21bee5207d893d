// The drawn stage in play on the harness: the passes together, and a replay that shows the same
// pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "data/cmd_kinds.h"
#include "data/system_data.h"
#include "demo/records.h"
#include "flow/cmd_param_table.h"
#include "flow/status_arith.h"
#include "flow/status_value.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/surface_lock.h"
#include "platform/graphics/surface_table.h"
#include "stage/harness/expect_same_play.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/player.h"
#include "stage/stage_scene.h"
#include "test_support.h"

using namespace qmstage;

namespace {

StageBuilder DrawnStage(const cEdChara& hero = StageBuilder::DemoHero()) {
  StageBuilder b(30, 15);
  b.Row(13, std::string(30, '#')).Row(10, ".........###").Hero(2, 12, hero);
  cEdBackground sky;
  sky.m_strPicture = "bmp\\back\\Sky.bmp";
  sky.m_dScrollRateX = 0.5;
  b.Background(sky).Item(StageBuilder::PlainItem(1), 6, 12).Item(StageBuilder::PlainItem(2), 7, 12);
  b.Npc(StageBuilder::PlainNpc(2), 12, 12);
  b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  return b;
}

TEST(StageDrawPlay, ADrawnStageReplaysWithTheSamePictures) {
  const std::string strReplay = qmtest::TempFile("stage_draw.rpl4_807").string();
  std::vector<TRACE> vecPlay;
  {
    StageHarness h;
    h.SetFadeTime(1);
    h.SetPixels(true);
    h.Load(DrawnStage().TimeLimit(30).Build());
    h.Start(eSTART::FREE);
    h.Run("10, 30 R, 10 R Z, 10");
    vecPlay = h.PlayFrames();
    ASSERT_GT(vecPlay.size(), 50u);
    ASSERT_TRUE(h.SaveReplay(strReplay));
  }
  StageHarness h;
  h.SetFadeTime(1);
  h.SetPixels(true);
  h.Start(eSTART::REPLAY, 0, strReplay);
  h.Run("150");
  std::vector<TRACE> vecReplay;
  for (const TRACE& t : h.PlayFrames())
    if (t.nFrame <= vecPlay.back().nFrame) vecReplay.push_back(t);
  ExpectSamePlay(vecPlay, vecReplay);
  std::filesystem::remove(strReplay);
}

// Unlimited lives show "-" after the lives icon: a single character.
TEST(StageDrawPlay, UnlimitedLivesShowADash) {
  StageHarness h;
  h.SetFadeTime(1);
  h.SetPixels(true);
  h.Load(DrawnStage().Build());
  h.Start(eSTART::TEST_PLAY);
  constexpr int DIGITS = 6;
  h.Before(3, [] {
    DDFillRectColor(&g_SystemSD[46], 0, 0, 640, 20, 0xFF000000u);  // a plain black panel
    DDFillRectColor(&g_SystemSD[49], 64, 32, 16, 16, 0xFFFFFFFFu);  // a white lives icon
    g_SystemData.m_vecStatusRow.assign(5, cSysStatusRow{});
    cSysStatusRow& row = g_SystemData.m_vecStatusRow[4];
    row.m_bShow = row.m_bIcon = 1;
    row.m_nWidth = DIGITS;
  });
  h.Run("5");
  const int g = (638 - (16 + DIGITS * 16)) / 2;
  auto drawnIn = [&h](int x0, int x1) {
    int n = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = x0; x < x1; ++x) n += h.Pixel(x, y) != 0;
    return n;
  };
  EXPECT_EQ(drawnIn(0, g), 0);
  EXPECT_GT(drawnIn(g, g + 16), 0);       // the icon
  EXPECT_GT(drawnIn(g + 16, g + 32), 0);  // the dash
  EXPECT_EQ(drawnIn(g + 32, 640), 0);
}

}  // namespace

namespace {

// The hint line at the bottom of the view: a test play's text, none in other plays.
TEST(StageDrawPlay, TheHintShowsInATestPlayOnly) {
  for (eSTART mode : {eSTART::TEST_PLAY, eSTART::FREE}) {
    StageHarness h;
    h.SetFadeTime(1);
    h.SetPixels(true);
    h.Load(DrawnStage().Build());
    h.Start(mode);
    h.Run("5");
    int n = 0;
    for (int y = 456; y < 472; ++y)
      for (int x = 0; x < 640; ++x) n += h.Pixel(x, y) != h.Pixel(0, 475);
    EXPECT_EQ(n > 0, mode == eSTART::TEST_PLAY);
  }
}

}  // namespace

namespace {

// The set-up makes the hero's sight mask when its sight has a shape, and clears the colour tone.
TEST(StageDrawPlay, TheSetUpMakesTheSightMaskAndClearsTheTone) {
  StageHarness h;
  h.SetFadeTime(1);
  cEdChara hero = StageBuilder::DemoHero();
  hero.m_nSightShape = 1;
  hero.m_nSight = 4;
  h.Load(DrawnStage(hero).Build());
  h.Start(eSTART::TEST_PLAY);
  h.Run("3");
  ASSERT_FALSE(g_vPlayer.empty());
  EXPECT_EQ(g_vPlayer.front().m_Def.m_nSightShape, 1);
  EXPECT_EQ(g_vPlayer.front().m_nSight, 64);
  EXPECT_EQ(g_SystemSD[65].nWidth, 1280 + 2 * 64);
  EXPECT_EQ(g_SystemSD[66].nWidth, 2 * 64);
  g_lpStageScene->m_ScreenColor.Set({255, 0, 0, 50, 0, 10, 0, 0});
  g_lpStageScene->SetStage(1, 0);
  EXPECT_EQ(g_lpStageScene->m_ScreenColor.m_bRunning, 0);
}

}  // namespace

namespace {

// Whether the sight mask lets the view through at (x, y): its colour differs from the corner's,
// which is always covered.
bool SightOpenAt(int x, int y) {
  cSDLock lock;
  DDSURFACEDATA* lpSD = &g_SystemSD[65];
  if (!lock.Lock(lpSD)) return false;
  uint32_t dwAt = 0, dwCorner = 0;
  std::memcpy(&dwAt, lock.PixelAt(x, y), lock.m_nBytesPerPixel);
  std::memcpy(&dwCorner, lock.PixelAt(0, 0), lock.m_nBytesPerPixel);
  return dwAt != dwCorner;
}

// A flow that changes the hero's sight in play rebuilds the mask at once: the status operation
// ("視界範囲(hbl)" = 10) and the code («my.sight = 2», then «my.sight = 0») each give the mask of
// the new radius, and a sight of 0 covers everything.
TEST(StageDrawPlay, ChangingTheSightInPlayRebuildsTheMask) {
  constexpr int CMD_STATUS_OP = 22, CMD_CODE = 37, WAIT = 10;  // a second of the flow between changes
  cEdCmd sightOp = demo::TimedCmd(CMD_STATUS_OP, 0);
  sightOp.m_vecParam.assign(static_cast<size_t>(CmdKindParamCount(0, CMD_STATUS_OP)), 0);
  sightOp.m_vecParam[4] = CHST_SIGHT;
  sightOp.m_vecParam[5] = STATUSOP_SET;
  sightOp.m_vecParam[7] = 10;
  auto code = [](const char* szText) {
    cEdCmd cmd = demo::TimedCmd(CMD_CODE, 0);
    cmd.m_strText = szText;
    return cmd;
  };
  cEdFlow flow;
  flow.m_nTrigger = TRIGGER_ALWAYS;
  flow.m_vecCmd = {demo::TimedCmd(CMD_WAIT, WAIT), sightOp, demo::TimedCmd(CMD_WAIT, WAIT), code("my.sight = 2"),
                   demo::TimedCmd(CMD_WAIT, WAIT), code("my.sight = 0"), demo::TimedCmd(CMD_WAIT, 10000)};
  cEdChara hero = StageBuilder::DemoHero();
  hero.m_nSightShape = 3;  // a square about the hero
  hero.m_nSight = 4;
  hero.m_vecFlow.push_back(flow);
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(DrawnStage(hero).Build());
  h.Start(eSTART::TEST_PLAY);
  struct CASE {
    int nRadius;  // the mask's window
    int dx;       // a pixel left of the centre
    bool bOpen;
  };
  h.Run("30");  // halfway through the first second
  for (CASE c : {CASE{64, 100, false}, CASE{160, 100, true}, CASE{32, 40, false}, CASE{0, 0, false}}) {
    SCOPED_TRACE(c.nRadius);
    ASSERT_FALSE(g_vPlayer.empty());
    EXPECT_EQ(g_vPlayer.front().m_nSight, c.nRadius);
    const DDSURFACEDATA& mask = g_SystemSD[65];
    ASSERT_EQ(mask.nWidth, 1280 + 2 * c.nRadius);
    ASSERT_EQ(mask.nHeight, 960 + 2 * c.nRadius);
    EXPECT_EQ(SightOpenAt(mask.nWidth / 2 - c.dx, mask.nHeight / 2), c.bOpen);
    if (c.nRadius > 0) EXPECT_TRUE(SightOpenAt(mask.nWidth / 2 - c.nRadius + 1, mask.nHeight / 2));
    h.Run("60");
  }
}

}  // namespace
