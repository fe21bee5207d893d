// The screen-effect handlers on the 32-bit software device: what each kind makes of a synthetic
// frame, how its work values run over frames, pauses, and rows with bad values.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>

#include "../flow/effect_rows.h"
#include "data/database.h"
#include "stage/graphic.h"
#include "stage/scr_effect.h"
#include "stage/stage_draw_fixture.h"

namespace {

constexpr uint32_t RED = 0xFF0000, GREEN = 0x00FF00, BLUE = 0x0000FF;

cEdScrEffect ScrRow(int nKind, std::array<int32_t, 5> p) { return EffectRow<cEdScrEffect>(nKind, p); }

}  // namespace

class ScrEffectTest : public StageDrawTest {
 protected:
  void SetUp() override {
    StageDrawTest::SetUp();
    for (int n : {SCR_CAPTURE_SD, SCR_CAPTURE2_SD}) Sheet(n, 640, 480, 0);
    m_pWasWork = g_lpCharaWorkSurface;
    g_lpCharaWorkSurface = &g_SystemSD[SCR_CAPTURE_SD];
  }
  void TearDown() override {
    g_lpCharaWorkSurface = m_pWasWork;
    g_Database.SetDefault();
    g_Database.m_vecScrEffectRev.clear();
    g_vecScrEffectFwd.clear();
    g_vecScrEffectRev.clear();
    StageDrawTest::TearDown();
  }
  // Row 1 of the screen effects, started.
  cScrEffectInst& Start(const cEdScrEffect& row, int nMode = 0, int bLoop = 0) {
    g_Database.m_vecScrEffect = {cEdScrEffect{}, row};
    g_Database.m_vecScrEffectRev = g_Database.m_vecScrEffect;
    InitScrEffectWork(g_vecScrEffectFwd, g_vecScrEffectRev);
    Scene().m_ScrEffect.Start(1, nMode, bLoop);
    return Scene().m_ScrEffect;
  }
  // The frame before the effect: red left of x = 320, blue from there on, a green top row band
  // (y < 8).
  static void Frame() {
    ClearBack(RED);
    DDFillRectColor(&g_BackBuffer, 320, 0, 320, 480, 0xFF000000u | BLUE);
    DDFillRectColor(&g_BackBuffer, 0, 0, 640, 8, 0xFF000000u | GREEN);
  }
  // Draws frames until the effect has ended: the frame that ended it, or 0 within nMax.
  int FramesToEnd(int nMax) {
    for (int n = 1; n <= nMax; ++n) {
      Frame();
      Scene().DrawScrEffect(0);
      if (Scene().m_ScrEffect.m_nEffect == 0) return n;
    }
    return 0;
  }
  DDSURFACEDATA* m_pWasWork = nullptr;
};

TEST_F(ScrEffectTest, MoveShiftsTheFrameAndFillsTheUncoveredPart) {
  cScrEffectInst& e = Start(ScrRow(1, {10, 0, 0, 640, 0}));
  e.m_nWorkA = 100;
  e.m_nWorkB = 20;
  Frame();
  Scene().DrawScrEffect(1);
  EXPECT_EQ(At(99, 100), Pal(16));
  EXPECT_EQ(At(100, 100), RED);
  EXPECT_EQ(At(419, 100), RED);
  EXPECT_EQ(At(420, 100), BLUE);
  EXPECT_EQ(At(200, 19), Pal(16));
  EXPECT_EQ(At(200, 20), GREEN);
  EXPECT_EQ(e.m_nWorkA, 100);  // paused: no update
  // Running: 64 pixels a tenth of a second, each offset drawn one frame late; the end on the 67th.
  e = Start(ScrRow(1, {10, 0, 0, 640, 0}));
  std::vector<int> vecX;
  int nEnd = 0;
  for (int n = 1; n <= 100 && !nEnd; ++n) {
    Frame();
    Scene().DrawScrEffect(0);
    vecX.push_back(e.m_nWorkA);
    if (e.m_nEffect == 0) nEnd = n;
  }
  EXPECT_EQ(nEnd, 67);
  EXPECT_EQ(vecX[0], 0);
  EXPECT_NEAR(vecX[6], 64, 1);
  EXPECT_NEAR(vecX[60], 640, 1);
}

TEST_F(ScrEffectTest, ShakesBounceBetweenTheirAmplitudes) {
  for (int nKind : {2, 3}) {
    SCOPED_TRACE(nKind);
    cScrEffectInst& e = Start(ScrRow(nKind, {10, 4, 4, 0, 0}));
    double dMin = 0, dMax = 0;
    Frame();
    Scene().DrawScrEffect(0);
    EXPECT_DOUBLE_EQ(e.m_dWork2, 64.0 / 60);
    for (int n = 2; n <= 60; ++n) {
      Frame();
      Scene().DrawScrEffect(0);
      dMin = std::min(dMin, e.m_dWork2);
      dMax = std::max(dMax, e.m_dWork2);
    }
    EXPECT_DOUBLE_EQ(dMax, 4);
    EXPECT_DOUBLE_EQ(dMin, -4);
  }
}

TEST_F(ScrEffectTest, HorizontalShakeClearsOnlyTheUncoveredStrip) {
  cScrEffectInst& e = Start(ScrRow(2, {10, 8, 4, 0, 0}));
  e.m_dWork2 = 4.5;
  Frame();
  Scene().DrawScrEffect(1);
  EXPECT_EQ(At(3, 100), Pal(16));
  EXPECT_EQ(At(4, 100), RED);
  EXPECT_EQ(At(324, 100), BLUE);
  e.m_dWork2 = -3;
  Frame();
  Scene().DrawScrEffect(1);
  EXPECT_EQ(At(316, 100), RED);
  EXPECT_EQ(At(317, 100), BLUE);
  EXPECT_EQ(At(636, 100), BLUE);
  EXPECT_EQ(At(637, 100), Pal(16));
}

TEST_F(ScrEffectTest, SplitBandsAlternateAndRoundUp) {
  cScrEffectInst& e = Start(ScrRow(4, {10, 0, 64, 7, 0}));
  e.m_dCurrent = 10.9;
  Frame();
  Scene().DrawScrEffect(1);
  // Bands of 69 rows (480 / 7 rounded up): the first moves right by 10, the second left.
  EXPECT_EQ(At(329, 68), RED);
  EXPECT_EQ(At(330, 68), BLUE);
  EXPECT_EQ(At(309, 69), RED);
  EXPECT_EQ(At(310, 69), BLUE);
  EXPECT_EQ(At(5, 68), Pal(16));
  EXPECT_EQ(At(634, 69), Pal(16));
  // Six whole bands; below them the cleared colour.
  EXPECT_EQ(At(320, 413), BLUE);  // the sixth band moves left
  EXPECT_EQ(At(320, 414), Pal(16));
}

TEST_F(ScrEffectTest, ZoomShowsTheAreaAroundTheHeroInsideTheScreen) {
  struct CASE {
    double dCurrent;
    int nHeroX;  // -1 none: the screen centre
    std::array<std::pair<int, uint32_t>, 3> aPixel;  // (x, colour) on row 240
  };
  const uint32_t C = Pal(16);
  for (const CASE& c : {CASE{640, -1, {{{0, RED}, {319, RED}, {320, BLUE}}}},
                        CASE{1280, -1, {{{0, RED}, {316, RED}, {324, BLUE}}}},
                        CASE{1280, 20, {{{0, RED}, {600, RED}, {320, RED}}}},
                        CASE{1280, 600, {{{0, BLUE}, {639, BLUE}, {320, BLUE}}}},
                        CASE{320, -1, {{{159, C}, {160, RED}, {479, BLUE}}}}}) {
    SCOPED_TRACE(c.dCurrent + c.nHeroX);
    g_vPlayer.clear();
    if (c.nHeroX >= 0) {
      cPlayer& hero = g_vPlayer.emplace_back();
      hero.m_Area.nLeft = c.nHeroX - 16;
      hero.m_Area.nTop = 240 - 16;
      hero.m_Area.nCellWidth = hero.m_Area.nCellHeight = 32;
    }
    cScrEffectInst& e = Start(ScrRow(11, {10, 640, 1280, 0, 0}));
    e.m_dCurrent = c.dCurrent;
    Frame();
    Scene().DrawScrEffect(1);
    for (const auto& [x, dwColour] : c.aPixel) EXPECT_EQ(At(x, 240), dwColour) << x;
  }
  g_vPlayer.clear();
}

TEST_F(ScrEffectTest, BlinkHidesElevenFramesThenTenAndFlipsWhilePaused) {
  cScrEffectInst& e = Start(ScrRow(8, {100, 10, 0, 0, 0}));
  std::string strShown;
  for (int n = 0; n < 31; ++n) {
    Frame();
    Scene().DrawScrEffect(0);
    // Without background layers the hidden phase fills the view with colour 16.
    strShown += At(100, 100) == RED ? 'S' : 'H';
  }
  EXPECT_EQ(strShown, std::string(11, 'H') + std::string(10, 'S') + std::string(10, 'H'));
  // A paused frame does not count, but a count that has reached the interval still turns.
  e.m_nWorkA = 10;
  const int bWas = e.m_nWorkB;
  Scene().DrawScrEffect(1);
  EXPECT_EQ(e.m_nWorkB, bWas ^ 1);
  EXPECT_EQ(e.m_nWorkA, 0);
}

TEST_F(ScrEffectTest, WavePhaseRunsRoundAndPausedFramesStandStill) {
  cScrEffectInst& e = Start(ScrRow(6, {100, 0, 64, 4, 8}));
  for (int n = 0; n < 359; ++n) Scene().DrawScrEffect(0);
  EXPECT_EQ(e.m_nWorkA, 359);
  const double dCurrent = e.m_dCurrent;
  Scene().DrawScrEffect(1);
  EXPECT_EQ(e.m_nWorkA, 359);
  EXPECT_EQ(e.m_dCurrent, dCurrent);
  Scene().DrawScrEffect(0);
  EXPECT_EQ(e.m_nWorkA, 0);
}

// A run time or count of 0 divides as 1, and a kind outside the table is no effect.
TEST_F(ScrEffectTest, BadRowsNeitherDivideByZeroNorLeaveTheTable) {
  cScrEffectInst& e = Start(ScrRow(2, {0, 4, 4, 0, 0}));
  Frame();
  Scene().DrawScrEffect(0);
  EXPECT_DOUBLE_EQ(e.m_dWork2, 4);  // v = 64 / 6, held at the amplitude
  e = Start(ScrRow(1, {0, 0, 0, 640, 0}));
  Scene().DrawScrEffect(0);
  Scene().DrawScrEffect(0);
  EXPECT_EQ(e.m_nWorkA, 106);  // 640 x 1/6
  Start(ScrRow(4, {10, 0, 64, 0, 0})).m_dCurrent = 20;
  Frame();
  Scene().DrawScrEffect(1);
  EXPECT_EQ(At(339, 100), RED);  // one band of 480 rows, moved right
  for (int nKind : {14, -1, 0}) {
    SCOPED_TRACE(nKind);
    Start(ScrRow(nKind, {1, 0, 64, 0, 0}));
    EXPECT_EQ(FramesToEnd(50), 0);
    EXPECT_EQ(At(100, 100), RED);
    EXPECT_EQ(At(400, 100), BLUE);
  }
}

TEST_F(ScrEffectTest, RangedKindsEndAfterTheirRunTime) {
  for (int nKind : {4, 5, 6, 7, 9, 10, 11, 12, 13}) {
    SCOPED_TRACE(nKind);
    Start(ScrRow(nKind, {1, 2, 8, 4, 2}));
    // One per frame from 2 (6 in one tenth of a second): 8 is passed on the seventh frame.
    EXPECT_EQ(FramesToEnd(50), 7);
  }
}

TEST_F(ScrEffectTest, LensClearsItsSquareOfTheCaptureAndCopiesTheScreenOverIt) {
  // A capture of its own, larger than the screen and still holding an older picture.
  DDSURFACEDATA* lpCap = &g_SystemSD[SCR_CAPTURE2_SD];
  DDSURFACEDATA* lpWasLink = std::exchange(lpCap->lpLinkSD, nullptr);
  Sheet(SCR_CAPTURE2_SD, 1024, 1024, GREEN);
  // What a clear to colour 0 leaves in a sheet.
  DDFillRect(&g_SystemSD[SCR_CAPTURE_SD], 0, 0, 1, 1, 0);
  const uint32_t dwCleared = ColorAt(&g_SystemSD[SCR_CAPTURE_SD], 0, 0);
  Start(ScrRow(12, {10, 1500, 5, 0, 0}));
  Frame();
  Scene().DrawScrEffect(1);
  // No hero: the lens sits at the screen centre with a radius of 452, and the cleared square has a
  // side of 904.
  const struct {
    int x, y;
    uint32_t dw;
  } aCase[] = {{0, 0, GREEN},       {100, 100, RED},     {400, 100, BLUE},      {639, 479, BLUE},
               {640, 0, dwCleared}, {0, 480, dwCleared}, {903, 903, dwCleared}, {903, 0, dwCleared},
               {904, 100, GREEN},   {100, 904, GREEN},   {1023, 1023, GREEN}};
  for (const auto& c : aCase) EXPECT_EQ(ColorAt(lpCap, c.x, c.y), c.dw) << c.x << "," << c.y;
  lpCap->lpLinkSD = lpWasLink;
}
