// The commands that start effects, character effects, screen effects and pictures.
#include <gtest/gtest.h>

#include <array>

#include "base/thread.h"
#include "busy_thread.h"
#include "data/cmd.h"
#include "data/database.h"
#include "flow/cmd_effect.h"
#include "platform/graphics/surface_lists.h"
#include "stage/stage_draw_fixture.h"

namespace {

cEdCmd Cmd(int nKind, std::vector<int32_t> vecParam) {
  cEdCmd cmd;
  cmd.m_nKind = static_cast<int8_t>(nKind);
  cmd.m_vecParam = std::move(vecParam);
  return cmd;
}

// "ピクチャーの表示": picture, position mode 3 at block (bx, 0), size, display mode, time, id.
cEdCmd PictureCmd(int nPicture, int nBx, int nSize, int bHasId, int nId, int nMode = 1, int nTime = 0) {
  return Cmd(32, {nPicture, 3, nBx, 0, 0, 0, 1, nSize, nMode, nTime, 0, 0, bHasId, nId, 0});
}

}  // namespace

class CmdEffectTest : public StageDrawTest {
 protected:
  // The commands' own waits are not run here (the stage harness plays them): the pause thread is
  // kept busy, so a wait is refused and the command goes on at once, as after a wait.
  void SetUp() override {
    ASSERT_TRUE(m_BusyPause.Started());
    StageDrawTest::SetUp();
    Scene().m_ScrollX.m_dPos = 100;
    Scene().m_ScrollY.m_dPos = 50;
    m_Chara.m_Area.nLeft = 200;
    m_Chara.m_Area.nTop = 100;
    m_Chara.m_Area.nCellWidth = m_Chara.m_Area.nCellHeight = 32;
  }
  void TearDown() override {
    Scene().ReleasePictures();
    g_Database.SetDefault();
    g_vecEffectSeq.clear();
    StageDrawTest::TearDown();
  }
  BusyThread m_BusyPause{thPause};
  cNpc m_Chara;
};

TEST_F(CmdEffectTest, ShowPositionsByMode) {
  cPlayer& hero = g_vPlayer.emplace_back();
  hero.m_Area.nLeft = 10;
  hero.m_Area.nTop = 20;
  hero.m_Area.nCellWidth = hero.m_Area.nCellHeight = 64;
  struct CASE {
    int nMode, nBx, nBy, nDx, nDy;
    double dX, dY;
  };
  for (const CASE& c : {CASE{0, 0, 0, 0, 0, 390, 268}, CASE{0, 9, 9, 5, -5, 395, 263},
                        CASE{1, 0, 0, 1, 2, 216 + 100 - 30 + 1, 116 + 50 - 22 + 2},
                        CASE{2, 0, 0, 0, 0, 42 + 100 - 30, 52 + 50 - 22}, CASE{3, 2, 1, 3, 4, 100 + 64 + 3, 50 + 32 + 4},
                        CASE{4, 2, 1, 3, 4, 12 * 32 + 3, 11 * 32 + 4}, CASE{5, 2, 1, 3, 4, 0, 0}}) {
    SCOPED_TRACE(c.nMode);
    double x = -1, y = -1;
    CalcShowPos(x, y, 60, 45, &m_Chara, c.nMode, c.nBx, c.nBy, c.nDx, c.nDy);
    EXPECT_DOUBLE_EQ(x, c.dX);
    EXPECT_DOUBLE_EQ(y, c.dY);
  }
}

TEST_F(CmdEffectTest, EffectSizesRoundHalfAwayFromZero) {
  EXPECT_EQ(ScaleByPercent(40, 150), 60);
  EXPECT_EQ(ScaleByPercent(30, 150), 45);
  EXPECT_EQ(ScaleByPercent(45, 50), 23);
  EXPECT_EQ(ScaleByPercent(31, 50), 16);
  EXPECT_EQ(ScaleByPercent(-3, 50), -2);
  EXPECT_EQ(ScaleByPercent(2000000000, 9999), INT32_MAX);
}

TEST_F(CmdEffectTest, RunEffectAddsAScaledEffectAndEffectZeroClearsThem) {
  cEdEffect row;
  row.m_nWidth = 40;
  row.m_nHeight = 30;
  row.m_vecFrame.resize(2);
  g_Database.m_vecEffect = {cEdEffect{}, row};
  BuildEffectSeq(g_vecEffectSeq);
  cEdCmd cmd = Cmd(29, {1, 0, 0, 0, 0, 0, 150, 1});
  ExecRunEffect(m_Chara, cmd);
  cmd.m_vecParam[6] = 100;
  cmd.m_vecParam[7] = 0;
  ExecRunEffect(m_Chara, cmd);
  ASSERT_EQ(Scene().m_lstEffect.size(), 2u);
  const cEffectInst& big = Scene().m_lstEffect.front();
  EXPECT_EQ(big.m_nWidth, 60);
  EXPECT_EQ(big.m_nHeight, 45);
  EXPECT_EQ(big.m_bScaled, 1);
  EXPECT_EQ(big.m_bRunWhilePaused, 1);  // the game waits for it
  EXPECT_DOUBLE_EQ(big.m_dX, 390);
  EXPECT_EQ(Scene().m_lstEffect.back().m_bScaled, 0);
  // A closing scene takes no more.
  Scene().m_bQuit = 1;
  ExecRunEffect(m_Chara, cmd);
  EXPECT_EQ(Scene().m_lstEffect.size(), 2u);
  Scene().m_bQuit = 0;
  cmd.m_vecParam[0] = 0;
  ExecRunEffect(m_Chara, cmd);
  EXPECT_TRUE(Scene().m_lstEffect.empty());
  // A number outside the database (a negative 16-bit value too) is reported and makes nothing.
  for (int n : {2, 0xFFFF, -1}) {
    cmd.m_vecParam[0] = n;
    ExecRunEffect(m_Chara, cmd);
    Scene().AddHitEffect(n, DRECT{}, DRECT{}, 1);
  }
  EXPECT_TRUE(Scene().m_lstEffect.empty());
}

TEST_F(CmdEffectTest, CharaAndScreenEffectsStartFromTheirParameters) {
  g_Database.m_vecCharaEffect.resize(3);
  g_Database.m_vecCharaEffectRev = g_Database.m_vecCharaEffect;
  g_Database.m_vecScrEffect.resize(3);
  g_Database.m_vecScrEffectRev = g_Database.m_vecScrEffect;
  InitCharaEffectWork(g_vecCharaEffectFwd, g_vecCharaEffectRev);
  InitScrEffectWork(g_vecScrEffectFwd, g_vecScrEffectRev);
  cEdCmd chara = Cmd(30, {2, 1, 1}), scr = Cmd(31, {2, 2, 0});
  ExecRunCharaEffect(m_Chara, chara);
  ExecRunScrEffect(m_Chara, scr);
  EXPECT_EQ(m_Chara.m_CharaEffect.m_nEffect, 2);
  EXPECT_EQ(m_Chara.m_CharaEffect.m_bReversed, 1);
  EXPECT_EQ(m_Chara.m_CharaEffect.m_bLoop, 1);
  EXPECT_EQ(Scene().m_ScrEffect.m_nEffect, 2);
  EXPECT_EQ(Scene().m_ScrEffect.m_nMode, 2);
  // Screen effect 0 ends the redirected frame at once.
  DDSetVirBackBuffer(1);
  scr.m_vecParam[0] = 0;
  ExecRunScrEffect(m_Chara, scr);
  EXPECT_EQ(Scene().m_ScrEffect.m_nEffect, 0);
  EXPECT_EQ(g_lpDTCon->bVirBackBuffer, 0);
  g_vecCharaEffectFwd.clear();
  g_vecCharaEffectRev.clear();
  g_vecScrEffectFwd.clear();
  g_vecScrEffectRev.clear();
}

TEST_F(CmdEffectTest, PicturesAreShownReplacedByIdAndErased) {
  WriteBmp24("pic8.bmp", 8, 8, [](int, int) { return 0xFF0000; });
  WriteBmp24("pic4.bmp", 4, 6, [](int, int) { return 0x00FF00; });
  g_Database.m_vecPicture.resize(4);
  g_Database.m_vecPicture[1].m_strFile = "pic8.bmp";
  g_Database.m_vecPicture[2].m_strFile = "pic4.bmp";
  g_Database.m_vecPicture[3].m_strFile = "missing.bmp";
  const auto Show = [&](cEdCmd cmd) { ExecShowPicture(m_Chara, cmd); };
  const auto Widths = [&] {
    std::vector<int> v;
    auto itSurf = g_lstPictureSurface.begin();
    for (const cPictureInst& pic : Scene().m_lstPicture) v.push_back(pic.m_nWidth * 100 + (itSurf++)->nWidth);
    EXPECT_EQ(g_lstPictureSurfInfo.size(), Scene().m_lstPicture.size());
    return v;
  };
  Show(PictureCmd(1, 0, 100, 1, 5));
  Show(PictureCmd(1, 1, 200, 1, 6));
  Show(PictureCmd(2, 2, 100, 0, 0));
  EXPECT_EQ(Widths(), (std::vector<int>{808, 1608, 404}));
  EXPECT_DOUBLE_EQ(Scene().m_lstPicture.front().m_dX, 100);
  // The same id takes the place of the picture it replaces.
  Show(PictureCmd(2, 3, 100, 1, 5));
  EXPECT_EQ(Widths(), (std::vector<int>{404, 1608, 404}));
  EXPECT_DOUBLE_EQ(Scene().m_lstPicture.front().m_dX, 100 + 3 * 32);
  // Erasing an id that is not shown does nothing; one that is removes only it.
  Show(PictureCmd(0, 0, 100, 1, 7));
  EXPECT_EQ(Widths().size(), 3u);
  Show(PictureCmd(0, 0, 100, 1, 6));
  EXPECT_EQ(Widths(), (std::vector<int>{404, 404}));
  // A picture that will not load is reported and adds nothing.
  Show(PictureCmd(3, 0, 100, 0, 0));
  EXPECT_EQ(m_strLastBox, Utf8ToCp932("missing.bmp 読み込み失敗！"));
  EXPECT_EQ(Widths().size(), 2u);
  // A picture number outside the database makes nothing.
  Show(PictureCmd(4, 0, 100, 0, 0));
  EXPECT_EQ(Widths().size(), 2u);
  // Picture 0 without an id clears every picture.
  Show(PictureCmd(0, 0, 100, 0, 0));
  EXPECT_TRUE(Widths().empty());
  EXPECT_TRUE(g_lstPictureSurface.empty());
}

TEST_F(CmdEffectTest, PictureTimeIsInTenthsOrOneFrame) {
  WriteBmp24("pic8.bmp", 8, 8, [](int, int) { return 0xFF0000; });
  g_Database.m_vecPicture.resize(2);
  g_Database.m_vecPicture[1].m_strFile = "pic8.bmp";
  cEdCmd cmd = PictureCmd(1, 0, 100, 0, 0, cPictureInst::MODE_TIMED, 5);
  ExecShowPicture(m_Chara, cmd);
  cmd.m_vecParam[14] = 1;
  cmd.m_vecParam[11] = 1;
  ExecShowPicture(m_Chara, cmd);
  ASSERT_EQ(Scene().m_lstPicture.size(), 2u);
  EXPECT_EQ(Scene().m_lstPicture.front().m_nFrames, 30);
  EXPECT_EQ(Scene().m_lstPicture.back().m_nFrames, 1);
  EXPECT_EQ(Scene().m_lstPicture.back().m_bScreenFixed, 1);
  EXPECT_EQ(Scene().m_lstPicture.back().m_nScreenX, 0);
}
