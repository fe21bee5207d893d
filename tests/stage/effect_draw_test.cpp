// Effects and pictures on the stage: hit-effect placement, the animation's end and pause, and the
// pixels they draw from their sheets.
#include <gtest/gtest.h>

#include "base/util.h"
#include "data/database.h"
#include "flow/effect_inst.h"
#include "flow/picture_inst.h"
#include "platform/graphics/surface_lists.h"
#include "stage/stage_draw_fixture.h"

namespace {

// Plain 24-bit colours; the fills add an opaque alpha byte, and At reads back the 24-bit value.
constexpr uint32_t RED = 0xFF0000, GREEN = 0x00FF00, BLUE = 0x0000FF, YELLOW = 0xFFFF00;

// Builds a w x h effect row whose frames show the listed cells in order, each frame with time 1.
cEdEffect EffectRow(int w, int h, int bScale, std::vector<int> vecCells) {
  cEdEffect row;
  row.m_nWidth = w;
  row.m_nHeight = h;
  row.m_bScale = bScale;
  row.m_vecFrame.clear();
  for (int n : vecCells) {
    cEdEffectPart part;
    part.m_nCell = n;
    part.m_nTime = 1;
    row.m_vecFrame.push_back(part);
  }
  return row;
}

// A two-cell sheet of w x h cells, each cell one colour.
void TwoCellSheet(DDSURFACEDATA& sd, int w, int h, uint32_t dwLeft, uint32_t dwRight) {
  ASSERT_TRUE(DDCreateSurface(&sd, 2 * w, h, 1, 0, 0, 0, 0));
  DDFillRectColor(&sd, 0, 0, w, h, 0xFF000000u | dwLeft);
  DDFillRectColor(&sd, w, 0, w, h, 0xFF000000u | dwRight);
}

}  // namespace

class EffectDrawTest : public StageDrawTest {
 protected:
  void SetUp() override {
    StageDrawTest::SetUp();
    // Row 1 scales with hits and has two frames; row 2 does not scale; row 3 has no frames.
    g_Database.m_vecEffect = {cEdEffect{}, EffectRow(32, 32, 1, {0, 1}), EffectRow(32, 16, 0, {0}),
                              EffectRow(32, 32, 0, {})};
    // The sequence is built from the rows just assigned, so it must follow that assignment.
    BuildEffectSeq(g_vecEffectSeq);
    // Six sheet slots with only the first two filled: sheet 0 holds the row's own cells (red,
    // green) and sheet 1 is the stretched source (blue, yellow), as the drawing test shows.
    g_vEffectSD.assign(6, DDSURFACEDATA{});
    TwoCellSheet(g_vEffectSD[0], 32, 32, RED, GREEN);
    TwoCellSheet(g_vEffectSD[1], 32, 32, BLUE, YELLOW);
  }
  void TearDown() override {
    DDReleaseSurfaceVec(g_vEffectSD);
    g_vEffectSD.clear();
    g_Database.SetDefault();
    g_vecEffectSeq.clear();
    StageDrawTest::TearDown();
  }
  // Draws until the effect ends: the call that reported it, or 0 within nMax.
  static int DrawsToEnd(cEffectInst& e, int bPaused, int nMax) {
    for (int n = 1; n <= nMax; ++n)
      if (e.Draw(&g_BackBuffer, bPaused)) return n;
    return 0;
  }
};

TEST_F(EffectDrawTest, HitEffectIsCentredOnTheOverlapAndJittered) {
  // The expected centre counts right and bottom one past the box: ((120 + 132) / 2, (110 + 132) /
  // 2) = (126, 121).
  const DRECT a{100, 100, 131, 131}, b{120, 110, 151, 141};  // overlap 120..131 x 110..131
  const DRECT far{500, 500, 520, 520};
  struct CASE {
    int nEffect, nFactor;
    const DRECT* pB;
    int w, h, nJitter, bScaled;
    double dCentreX, dCentreY;
  };
  // Row 1 scales with the factor (3 gives 96 x 96), row 2 keeps 32 x 16, and with no overlap the
  // centre is (0, 0). In every case here the jitter is an eighth of the width.
  for (const CASE& c : {CASE{1, 3, &b, 96, 96, 12, 1, 126, 121}, CASE{1, 1, &b, 32, 32, 4, 0, 126, 121},
                        CASE{2, 3, &b, 32, 16, 4, 0, 126, 121}, CASE{1, 2, &far, 64, 64, 8, 1, 0, 0}}) {
    SCOPED_TRACE(c.nEffect * 10 + c.nFactor);
    SeedRand(77);
    // Reseeding to 77 before construction makes the constructor draw the same two jitters the test
    // drew, x first and then y.
    const int jx = RandRange(-c.nJitter, c.nJitter), jy = RandRange(-c.nJitter, c.nJitter);
    SeedRand(77);
    cEffectInst e(c.nEffect, a, *c.pB, c.nFactor);
    EXPECT_EQ(e.m_nWidth, c.w);
    EXPECT_EQ(e.m_nHeight, c.h);
    EXPECT_EQ(e.m_bScaled, c.bScaled);
    EXPECT_EQ(e.m_bRunWhilePaused, 0);
    // For the first case this is 126 - 48 + jx.
    EXPECT_DOUBLE_EQ(e.m_dX, c.dCentreX - (c.w >> 1) + jx);
    EXPECT_DOUBLE_EQ(e.m_dY, c.dCentreY - (c.h >> 1) + jy);
  }
}

TEST_F(EffectDrawTest, EffectEndsAfterItsFramesAndStandsStillWhilePaused) {
  // The last constructor argument lets the effect run while paused: under pause, held (0) never
  // ends, while waiting (1) ends on draw 12 like the unpaused one.
  cEffectInst e(1, 400, 400, 32, 32, 0);
  EXPECT_EQ(e.m_bScaled, 0);
  // Two frames of six: the closing step is reached on the twelfth draw.
  EXPECT_EQ(DrawsToEnd(e, 0, 100), 12);
  cEffectInst held(1, 400, 400, 32, 32, 0);
  EXPECT_EQ(DrawsToEnd(held, 1, 100), 0);
  cEffectInst waiting(1, 400, 400, 32, 32, 1);
  EXPECT_EQ(DrawsToEnd(waiting, 1, 100), 12);
  // A row without frames goes on its first draw.
  cEffectInst empty(3, 400, 400, 32, 32, 0);
  EXPECT_EQ(empty.Draw(&g_BackBuffer, 0), 1);
}

TEST_F(EffectDrawTest, EffectDrawsItsFrameCellAndStretchesFromTheSecondEntry) {
  // Stage (420, 370) is screen (100, 50) with the view at 320.
  cEffectInst e(1, 420, 370, 32, 32, 0);
  ClearBack(0x000000);
  e.Draw(&g_BackBuffer, 0);
  // Cell 0 fills 100..131 x 50..81 in red, and column 132 stays untouched.
  EXPECT_EQ(At(100, 50), RED);
  EXPECT_EQ(At(131, 81), RED);
  EXPECT_EQ(At(132, 50), 0u);
  // After six draws in all, the second frame's cell 1 shows in green.
  for (int n = 0; n < 5; ++n) e.Draw(&g_BackBuffer, 0);
  EXPECT_EQ(At(110, 60), GREEN);  // source x = 1 x 32
  // Twice the row size: stretched from entry 2n - 1.
  cEffectInst big(1, 420, 370, 64, 64, 0);
  // A 64 x 64 size against a 32 x 32 row is scaled and drawn from sheet 1, so blue covers
  // 100..163.
  EXPECT_EQ(big.m_bScaled, 1);
  ClearBack(0x000000);
  big.Draw(&g_BackBuffer, 0);
  EXPECT_EQ(At(100, 50), BLUE);
  EXPECT_EQ(At(163, 113), BLUE);
  EXPECT_EQ(At(164, 50), 0u);
}

TEST_F(EffectDrawTest, SceneDrawLetsFinishedEffectsGo) {
  Scene().m_lstEffect.emplace_back(1, 400, 400, 32, 32, 0);
  Scene().m_lstEffect.emplace_back(3, 400, 400, 32, 32, 0);
  // The frameless row-3 effect ends on the first pass and is removed; the row-1 effect ends on the
  // twelfth, which empties the list.
  Scene().DrawEffects(&g_BackBuffer, 0);
  EXPECT_EQ(Scene().m_lstEffect.size(), 1u);
  for (int n = 0; n < 11; ++n) Scene().DrawEffects(&g_BackBuffer, 0);
  EXPECT_TRUE(Scene().m_lstEffect.empty());
  // Effect 0 makes no hit effect.
  Scene().AddHitEffect(0, DRECT{}, DRECT{}, 1);
  EXPECT_TRUE(Scene().m_lstEffect.empty());
}

class PictureDrawTest : public StageDrawTest {
 protected:
  void SetUp() override {
    StageDrawTest::SetUp();
    // An 8 x 8 image, red in columns 0..3 and green in columns 4..7.
    ASSERT_TRUE(DDCreateSurface(&m_Image, 8, 8, 1, 0, 0, 0, 0));
    DDFillRectColor(&m_Image, 0, 0, 8, 8, 0xFF000000u | RED);
    DDFillRectColor(&m_Image, 4, 0, 4, 8, 0xFF000000u | GREEN);
  }
  void TearDown() override {
    DDReleaseSurface(&m_Image);
    StageDrawTest::TearDown();
  }
  DDSURFACEDATA m_Image;
};

TEST_F(PictureDrawTest, TimedPictureCountsItsFramesUnlessPaused) {
  struct CASE {
    int bPaused, bCountWhilePaused, nEndCall;
  };
  // With 30 frames, a timed picture reports its end on call 31. Paused without the
  // count-while-paused flag, it never ends within 100 calls.
  for (const CASE& c : {CASE{0, 0, 31}, CASE{1, 0, 0}, CASE{1, 1, 31}, CASE{0, 1, 31}}) {
    SCOPED_TRACE(c.bPaused * 10 + c.bCountWhilePaused);
    cPictureInst pic;
    pic.Set(1, 400, 400, 8, 8, 0, 1, 100, cPictureInst::MODE_TIMED, 30, c.bCountWhilePaused, 0, 0);
    int nEnd = 0;
    for (int n = 1; n <= 100 && nEnd == 0; ++n)
      if (pic.Draw(&g_BackBuffer, &m_Image, c.bPaused)) nEnd = n;
    EXPECT_EQ(nEnd, c.nEndCall);
  }
  // Other modes stay; a timed picture of 0 frames ends on its first draw.
  cPictureInst still, none;
  // Mode 1 is not timed, so Draw returns 0.
  still.Set(1, 400, 400, 8, 8, 0, 1, 100, 1, 0, 0, 0, 0);
  none.Set(1, 400, 400, 8, 8, 0, 1, 100, cPictureInst::MODE_TIMED, 0, 0, 0, 0);
  EXPECT_EQ(still.Draw(&g_BackBuffer, &m_Image, 0), 0);
  EXPECT_EQ(none.Draw(&g_BackBuffer, &m_Image, 0), 1);
}

TEST_F(PictureDrawTest, ScreenFixedPictureKeepsItsPlaceWhileTheStageScrolls) {
  cPictureInst fixed, staged;
  fixed.Set(1, 330, 340, 8, 8, 1, 1, 100, 1, 0, 0, 0, 0);   // screen (10, 20)
  staged.Set(1, 350, 340, 8, 8, 0, 1, 100, 1, 0, 0, 0, 0);  // screen (30, 20) now
  // Set fixes a screen-fixed picture's position at once, from stage (330, 340) minus 320: (10,
  // 20).
  EXPECT_EQ(fixed.m_nScreenX, 10);
  EXPECT_EQ(fixed.m_nScreenY, 20);
  // Scroll 325.7 draws the stage-placed picture at 350 - 325 = 25, while the fixed one stays at
  // 10.
  Scene().m_ScrollX.m_dPos = 325.7;  // the integer part counts
  ClearBack(0x000000);
  fixed.Draw(&g_BackBuffer, &m_Image, 0);
  staged.Draw(&g_BackBuffer, &m_Image, 0);
  EXPECT_EQ(At(10, 20), RED);
  EXPECT_EQ(At(9, 20), 0u);
  EXPECT_EQ(At(25, 20), RED);
  EXPECT_EQ(At(24, 20), 0u);
}

TEST_F(PictureDrawTest, FullSizeIsCopiedAndOtherSizesStretchTheWholeImage) {
  cPictureInst copy, twice;
  copy.Set(1, 320, 320, 8, 8, 0, 1, 100, 1, 0, 0, 0, 0);
  twice.Set(1, 340, 320, 16, 16, 0, 1, 200, 1, 0, 0, 0, 0);
  EXPECT_EQ(copy.m_bScaled, 0);
  EXPECT_EQ(twice.m_bScaled, 1);
  ClearBack(0x000000);
  copy.Draw(&g_BackBuffer, &m_Image, 0);
  twice.Draw(&g_BackBuffer, &m_Image, 0);
  // With the view at 320, the copy sits at 0..7; the doubled picture at 340 covers 20..35, red in
  // 20..27 and green in 28..35.
  EXPECT_EQ(At(3, 0), RED);
  EXPECT_EQ(At(4, 7), GREEN);
  EXPECT_EQ(At(8, 0), 0u);
  EXPECT_EQ(At(27, 15), RED);
  EXPECT_EQ(At(28, 15), GREEN);
  EXPECT_EQ(At(35, 15), GREEN);
  EXPECT_EQ(At(36, 0), 0u);
}

TEST_F(PictureDrawTest, SceneDrawsOneLayerAndLetsTimedOutPicturesGoWithTheirSurfaces) {
  for (int nLayer : {0, 1}) {
    cPictureInst& pic = Scene().m_lstPicture.emplace_back();
    // With 0 frames, each picture ends on its first draw; nWidth marks which surface info belongs
    // to which layer.
    pic.Set(1, 320, 320, 8, 8, 0, nLayer, 100, cPictureInst::MODE_TIMED, 0, 0, 0, 0);
    DDSURFACEDATA& sd = g_lstPictureSurface.emplace_back();
    ASSERT_TRUE(DDCreateSurface(&sd, 8, 8, 1, 0, 0, 0, 0));
    g_lstPictureSurfInfo.emplace_back().nWidth = nLayer + 1;
  }
  // Only layer 1 is drawn, so only its picture ends and is removed with its surface and info;
  // layer 0 remains.
  Scene().DrawPictures(&g_BackBuffer, 1, 0);
  ASSERT_EQ(Scene().m_lstPicture.size(), 1u);
  EXPECT_EQ(Scene().m_lstPicture.front().m_nLayer, 0);
  ASSERT_EQ(g_lstPictureSurfInfo.size(), 1u);
  EXPECT_EQ(g_lstPictureSurfInfo.front().nWidth, 1);
  EXPECT_EQ(g_lstPictureSurface.size(), 1u);
  // Releasing empties both the picture list and the surface list.
  Scene().ReleasePictures();
  EXPECT_TRUE(Scene().m_lstPicture.empty());
  EXPECT_TRUE(g_lstPictureSurface.empty());
}
