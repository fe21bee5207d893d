// The item icon and the extra-life icon over the hero, drawn on the 32-bit software device: they
// rise a pixel every four frames of their thirty, counting paused frames only when they may.
#include <gtest/gtest.h>

#include "flow/msg_window.h"
#include "stage/stage_draw_fixture.h"

namespace {

constexpr uint32_t BLACK = 0x000000, RED = 0xFF0000, GREEN = 0x00FF00;
constexpr int ITEM_MINI_SD = 42, ACCESSORY_SD = 49;
constexpr int HERO_ID = 7;

class MsgIconDraw : public StageDrawTest {
 protected:
  void SetUp() override {
    StageDrawTest::SetUp();
    Sheet(ITEM_MINI_SD, 64, 240, 0);
    Fill(ITEM_MINI_SD, 0, 16, 16, 16, GREEN);  // item graphic 1
    Sheet(ACCESSORY_SD, 64, 64, 0);
    Fill(ACCESSORY_SD, 0, 48, 16, 16, RED);  // the extra-life icon
    cPlayer& hero = g_vPlayer.emplace_back();
    hero.m_nId = HERO_ID;
    hero.m_dX = 320 + 100;  // on the screen at (100, 200), the view at (320, 320)
    hero.m_dY = 320 + 200;
    hero.m_Area.nCellWidth = hero.m_Area.nCellHeight = 32;
  }
};

// The icon is centred over the hero's cell and stands on its top: x from 108, bottom at 199.
constexpr int ICON_X = 100 + 16 - 8, ICON_Y = 200 - 16;

TEST_F(MsgIconDraw, IconsRiseAPixelEveryFourFramesOfTheirThirty) {
  struct CASE {
    int nKind, bCountPaused, bPaused;
    uint32_t dwColour;
    bool bCounts;
  };
  const CASE aCase[] = {
      {cMsgWindow::KIND_ICON, 0, 0, GREEN, true},   // an item's icon in play
      {cMsgWindow::KIND_ICON, 0, 1, GREEN, false},  // ... stands still while the game is held
      {cMsgWindow::KIND_LIFE, 1, 1, RED, true},     // the tally's icon rises during its hold
  };
  for (const CASE& c : aCase) {
    SCOPED_TRACE(testing::Message() << "kind " << c.nKind << " paused " << c.bPaused);
    cMsgWindow w;
    w.Init(c.nKind, nullptr, 2, 1, 0, 4, 0, 0, 0, 0, 0, 1, cMsgWindow::DURATION_TIMED, 30, c.bCountPaused, HERO_ID, 0, 0,
           0, 0, 0, 0, 0, 0);
    for (int n = 1; n <= 31; ++n) {
      SCOPED_TRACE(n);
      ClearBack(BLACK);
      const int r = w.Draw(&g_BackBuffer, c.bPaused);
      if (n == 31) {
        EXPECT_EQ(r, c.bCounts ? 1 : 0);  // the thirty frames are over
        break;
      }
      ASSERT_EQ(r, 0);
      const int y = ICON_Y - (c.bCounts ? n >> 2 : 0);
      for (int x : {ICON_X, ICON_X + 15}) {
        EXPECT_EQ(At(x, y), c.dwColour);
        EXPECT_EQ(At(x, y + 15), c.dwColour);
        EXPECT_EQ(At(x, y - 1), BLACK);
        EXPECT_EQ(At(x, y + 16), BLACK);
      }
      EXPECT_EQ(At(ICON_X - 1, y + 8), BLACK);
      EXPECT_EQ(At(ICON_X + 16, y + 8), BLACK);
    }
  }
}

}  // namespace
