// The colour tone over the stage: its levels over time, the restore, and the 8-bit palette form.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/graphics/palette.h"
#include "stage/stage_draw_fixture.h"

namespace {

constexpr uint32_t WHITE = 0xFFFFFF;

class ScreenColorTest : public StageDrawTest {
 protected:
  // One frame over a white picture: the green left of a red tone is the level the picture keeps.
  int Frame(int bPaused = 0) {
    ClearBack(WHITE);
    Scene().DrawScreenColor(bPaused);
    return static_cast<int>((At(5, 5) >> 8) & 0xFF);
  }
  cScreenColor& Tone() { return Scene().m_ScreenColor; }
};

TEST_F(ScreenColorTest, AToneComesInOverItsTimeAndStaysUntilRestored) {
  Tone().Set({255, 0, 0, 100, 0, 1, 0, 0});  // 6 frames
  EXPECT_EQ(Frame(), 255);
  EXPECT_EQ(Frame(1), 212);  // paused: the counter stands at 1
  EXPECT_EQ(Frame(1), 212);
  Frame();
  Frame();
  EXPECT_EQ(Frame(), 127);  // half the time
  Frame();
  Frame();
  EXPECT_EQ(Frame(), 0);    // the whole time: the plain colour
  EXPECT_EQ(Frame(), 0);
  EXPECT_EQ(Tone().m_bRunning, 1);
  Tone().Set({0, 0, 0, 0, 1, 1, 0, 0});  // a restore fades out from the level on show
  EXPECT_EQ(Frame(), 0);
  Frame();
  Frame();
  EXPECT_EQ(Frame(), 127);
  Frame();
  Frame();
  EXPECT_EQ(Frame(), 255);
  EXPECT_EQ(Tone().m_bRunning, 0);
}

TEST_F(ScreenColorTest, StrengthZeroTimeZeroAndIgnoredRestores) {
  Tone().Set({0, 0, 0, 0, 1, 1, 0, 0});  // nothing to restore
  EXPECT_EQ(Tone().m_bRunning, 0);
  Tone().Set({255, 0, 0, 0, 0, 0, 0, 0});  // strength 0, time 0: over on its first frame
  EXPECT_EQ(Frame(), 255);
  EXPECT_EQ(Tone().m_bRunning, 0);
  Tone().Set({255, 0, 0, 50, 0, 0, 0, 0});
  EXPECT_EQ(Frame(), 127);
  Tone().Set({0, 0, 0, 0, 1, 1, 0, 0});  // the restore starts from the half tone on show
  EXPECT_EQ(Frame(), 127);
  EXPECT_EQ(Frame(), 148);
  Tone().Set({0, 0, 0, 0, 1, 0, 0, 0});  // a restore of time 0 takes the tone away at once
  EXPECT_EQ(Frame(), 255);
  EXPECT_EQ(Tone().m_bRunning, 0);
}

TEST_F(ScreenColorTest, AFlashRisesOverItsTimeThenShowsThePictureAgain) {
  Tone().Set({255, 0, 0, 100, 0, 1, 1, 2});  // 6 frames, two flashes
  for (int nFlash = 0; nFlash < 2; ++nFlash) {
    EXPECT_EQ(Frame(), 255);
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(Frame(), 42);
    EXPECT_EQ(Tone().m_bRunning, 1);
    EXPECT_EQ(Frame(), 255);
  }
  EXPECT_EQ(Tone().m_bRunning, 0);
}

TEST_F(ScreenColorTest, EightBitDirectDrawTonesThePalette) {
  DDRelease();
  g_BackBuffer = g_VirBackBuffer = g_WorkSD = DDSURFACEDATA{};
  ASSERT_TRUE(Init(false, 8, 0));
  std::memcpy(g_ScreenPalette, g_Palette, sizeof g_Palette);
  Tone().Set({0, 0, 255, 100, 0, 0, 0, 0});
  Scene().DrawScreenColor(1);  // paused: nothing
  EXPECT_EQ(g_ScreenPalette[40].peBlue, g_Palette[40].peBlue);
  Scene().DrawScreenColor(0);
  for (int i : {0, 40, 255}) {
    EXPECT_EQ(g_ScreenPalette[i].peRed, 0) << i;
    EXPECT_EQ(g_ScreenPalette[i].peBlue, 255) << i;
  }
  EXPECT_EQ(Tone().m_bRunning, 0);  // its time is over; the palette keeps the tone
  Tone().Set({0, 0, 255, 50, 0, 0, 0, 0});
  Scene().DrawScreenColor(0);
  // Half strength: (255 x 129 + 0 x 127) >> 8 for blue over a colour without blue.
  EXPECT_EQ(g_ScreenPalette[0].peBlue, (255 * (256 - 127) + g_Palette[0].peBlue * 127) >> 8);
}

TEST_F(ScreenColorTest, DirectDrawAboveEightBitsStopsTheTone) {
  DDRelease();
  g_BackBuffer = g_VirBackBuffer = g_WorkSD = DDSURFACEDATA{};
  ASSERT_TRUE(Init(false, 16, 0));
  Tone().Set({0, 0, 255, 100, 0, 0, 0, 0});
  Scene().DrawScreenColor(0);
  EXPECT_EQ(Tone().m_bRunning, 0);
}

}  // namespace
