// Shots by pixels on both software devices: the cell of the sheet for the shot's facing, copied at
// scale 1 and stretched at scale 2; a hidden shot draws nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "stage/shot.h"
#include "stage/shot_args.h"
#include "stage/stage_draw_fixture.h"

namespace {

constexpr uint32_t RED = 0xFF0000, GREEN = 0x00FF00, WHITE = 0xFFFFFF;
constexpr int LEFT = 50, TOP = 60;

class ShotDrawTest : public StageDrawTest {
 protected:
  // Graphic 1, frame 0: red in the left-facing sheet, and in the right-facing one red, or green
  // where the device keeps the two apart (DirectDraw; Direct3D makes both textures from one file).
  void Sheets(bool bApart) {
    for (int nSlot : {20, 21, 38, 39}) {
      Sheet(nSlot, 128, 480, 0);
      Fill(nSlot, 0, 16, 16, 16, bApart && nSlot % 2 != 0 ? GREEN : RED);
    }
  }
  void UseDirectDraw() {
    DDRelease();
    g_BackBuffer = g_VirBackBuffer = g_WorkSD = DDSURFACEDATA{};
    ASSERT_TRUE(Init(false, 32, 0));
  }
  void Check(int nScale, double dVX, uint32_t dwWant, int bHidden = 0) {
    cEdShot def;
    def.SetDefault();
    def.m_nGraphic = 1;
    def.m_nSize = static_cast<int8_t>(nScale);
    def.m_nShotOpt4 = static_cast<int8_t>(bHidden);
    SHOTARGS a;
    a.dVX = dVX;
    a.nX = a.nY = 400;
    cShot s;
    s.Init(1, nullptr, cShot::KIND_SHOT, def, a);
    s.m_Area.nLeft = LEFT;
    s.m_Area.nTop = TOP;
    ClearBack(WHITE);
    s.Draw(&g_BackBuffer, 1);
    const int n = 16 * nScale;
    EXPECT_EQ(At(LEFT, TOP), dwWant);
    EXPECT_EQ(At(LEFT + n - 1, TOP + n - 1), dwWant);
    EXPECT_EQ(At(LEFT + n, TOP + n - 1), WHITE);
    EXPECT_EQ(At(LEFT + n - 1, TOP + n), WHITE);
  }
};

TEST_F(ShotDrawTest, TheFacingsCellIsCopiedOrStretchedOnBothDevices) {
  for (bool bDirectDraw : {false, true}) {
    SCOPED_TRACE(bDirectDraw);
    if (bDirectDraw) UseDirectDraw();
    Sheets(bDirectDraw);
    for (int nScale : {1, 2}) {
      SCOPED_TRACE(nScale);
      Check(nScale, -1, RED);
      Check(nScale, 1, bDirectDraw ? GREEN : RED);
    }
    ClearBack(WHITE);
    Check(1, -1, WHITE, 1);
  }
}

}  // namespace
