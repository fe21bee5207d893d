#include "stage/palette_anim.h"

#include <gtest/gtest.h>

#include <string>

#include "../platform/graphics/gfx_fixture.h"
#include "data/system_data.h"
#include "platform/graphics/effects.h"

namespace {

class PaletteAnim : public GfxTest {
 protected:
  void SetUp() override {
    GfxTest::SetUp();
    ResetColourAnim();
    m_nStep = g_SystemData.m_nColourAnimStep;
    m_bCycle = g_SystemData.m_bColourAnim8;
    std::filesystem::create_directories(m_dir / "bmp" / "hbt");
  }
  void TearDown() override {
    g_SystemData.m_nColourAnimStep = m_nStep;
    g_SystemData.m_bColourAnim8 = m_bCycle;
    ResetColourAnim();
    GfxTest::TearDown();
  }
  // The palette picture: its colour table gives colour i the values (i, i ^ 0x55, 7).
  void WritePalettePicture() {
    cBitmap bmp;
    bmp.m_nWidth = bmp.m_nHeight = 4;
    bmp.m_nBitCount = 8;
    for (int i = 0; i < 256; ++i)
      bmp.m_vecColorTable.push_back(RGBTRIPLE{7, static_cast<BYTE>(i ^ 0x55), static_cast<BYTE>(i)});
    bmp.m_vecIndex.assign(16, 0);
    WriteFileWhole(NativePath(g_SystemSDInfo[0].szFileName), EncodeBmp(bmp));
  }
  void WriteHbt(int n, BYTE bFill) {
    char sz[32];
    std::snprintf(sz, sizeof sz, "bmp/hbt/hbt%02d.dat", n);
    std::vector<uint8_t> vec(HBT_TABLE_SIZE, bFill);
    WriteFileWhole(sz, vec);
  }
  // The original colour number that entry e of the game palette now shows.
  static int Source(int e) { return g_Palette[e].peRed; }

  int32_t m_nStep = 0;
  int32_t m_bCycle = 0;
};

}  // namespace

TEST_F(PaletteAnim, PingPongBouncesInsideItsBoundsAndReportsTheBottomTurn) {
  int v = 0, d = 0;
  std::string strTrace;
  for (int i = 0; i < 12; ++i) {
    BOOL b = PingPong(&v, &d, 100, 0, 255);
    strTrace += std::to_string(v) + (b ? "*" : "") + " ";
  }
  // Up to 200 (300 would pass 255), back down to 100 (0 would reach the bottom), and again.
  EXPECT_EQ(strTrace, "100 200 200 100 100* 200 200 100 100* 200 200 100 ");
  v = 2147483600;
  d = 0;
  EXPECT_FALSE(PingPong(&v, &d, 1000, 0, 2147483647));  // no overflow at the top of int
  EXPECT_EQ(v, 2147483600);
  EXPECT_EQ(d, 1);
}

TEST_F(PaletteAnim, Direct3DTintsFollowTheChannels) {
  ASSERT_TRUE(Init(true, 32, 1));
  g_SystemData.m_nColourAnimStep = 100;
  AnimatePalette();  // built from 0, then each channel rises to 100
  EXPECT_EQ(g_aColourAnim[1].dwColor, 0xFF000000u);
  EXPECT_EQ(g_aColourAnim[2].nColorOp, static_cast<int>(D3DTOP_SUBTRACT));
  AnimatePalette();
  EXPECT_EQ(g_aColourAnim[1].dwColor, 0xFF646464u);
  EXPECT_EQ(g_aColourAnim[1].nColorOp, static_cast<int>(D3DTOP_ADD));
  EXPECT_EQ(g_aColourAnim[2].dwColor, 0xFF646464u);
  EXPECT_EQ(g_aColourAnim[3].dwColor, 0xFF640000u);
  EXPECT_EQ(g_aColourAnim[4].dwColor, 0xFF006400u);
  EXPECT_EQ(g_aColourAnim[5].dwColor, 0xFF000064u);
  EXPECT_EQ(g_aColourAnim[6].dwColor, 0xFF646400u);
  EXPECT_EQ(g_aColourAnim[7].dwColor, 0xFF640019u);
  EXPECT_EQ(g_aColourAnim[8].dwColor, 0xFF190064u);
  EXPECT_EQ(g_aColourAnim[9].dwColor, 0xFF640000u);  // phase 0: red
  // Channel 9 runs 200, 200 (top), 100, 100 (bottom turn), then shows green.
  for (int i = 0; i < 3; ++i) AnimatePalette();
  EXPECT_EQ(g_aColourAnim[9].dwColor, 0xFF640000u);
  AnimatePalette();
  EXPECT_EQ(g_aColourAnim[9].dwColor, 0xFF006400u);
  // A step from the file outside the colour range keeps every channel within it.
  ResetColourAnim();
  g_SystemData.m_nColourAnimStep = -40;
  for (int i = 0; i < 50; ++i) AnimatePalette();
  EXPECT_EQ(g_aColourAnim[1].dwColor, 0xFF000000u);
}

TEST_F(PaletteAnim, EightBitCyclingRotatesEveryGroupOnEverySixthCall) {
  ASSERT_TRUE(Init(false, 8, 1));
  for (int i = 0; i < 256; ++i) g_ScreenPalette[i] = PALETTEENTRY{static_cast<BYTE>(i), 0, 0, 0};
  g_SystemData.m_bColourAnim8 = 1;
  for (int i = 0; i < 5; ++i) AnimatePalette();
  EXPECT_EQ(g_ScreenPalette[208].peRed, 208);
  AnimatePalette();
  EXPECT_EQ(g_ScreenPalette[208].peRed, 209);
  EXPECT_EQ(g_ScreenPalette[211].peRed, 208);
  EXPECT_EQ(g_ScreenPalette[236].peRed, 237);
  EXPECT_EQ(g_ScreenPalette[240].peRed, 240);
  EXPECT_EQ(g_lpDDPalette->Entries()[208].peRed, 209);  // shown at once
  g_SystemData.m_bColourAnim8 = 0;
  for (int i = 0; i < 12; ++i) AnimatePalette();
  EXPECT_EQ(g_ScreenPalette[208].peRed, 209);
}

TEST_F(PaletteAnim, PaletteChoiceArrangesTheColourRows) {
  ASSERT_TRUE(Init(false, 8, 1));
  WritePalettePicture();
  for (int n : {0, 2, 14, 23}) WriteHbt(n, static_cast<BYTE>(n));
  struct CASE {
    int nPal;
    int nTable;         // the blend table read
    int nFirstSource;   // what entry 16 shows
    int nLastSource;    // what entry 207 shows
  };
  // 2: rows move down by two; 14: every row is a copy of 48..63; out of range: clamped to 0..23.
  const CASE aCase[] = {{0, 0, 16, 207}, {2, 2, 48, 47}, {14, 14, 48, 63}, {30, 23, 192, 207}, {-5, 0, 16, 207}};
  for (const CASE& c : aCase) {
    ASSERT_EQ(LoadHbtPalette(c.nPal), 1) << c.nPal;
    EXPECT_EQ(g_abHbtTable[12345], c.nTable) << c.nPal;
    EXPECT_EQ(Source(16), c.nFirstSource) << c.nPal;
    EXPECT_EQ(Source(207), c.nLastSource) << c.nPal;
    EXPECT_EQ(Source(15), 15);
    EXPECT_EQ(Source(208), 208);
    EXPECT_EQ(g_ScreenPalette[16].peRed, g_Palette[16].peRed);
    EXPECT_EQ(g_lpDDPalette->Entries()[207].peRed, g_Palette[207].peRed);
  }
}

TEST_F(PaletteAnim, PaletteChoiceFailuresAndOtherModes) {
  ASSERT_TRUE(Init(false, 8, 1));
  WritePalettePicture();
  EXPECT_EQ(LoadHbtPalette(5), 0);
  EXPECT_EQ(m_strLastBox, SJ("bmp\\hbt\\hbt05.dat の読み込みに失敗！"));
  // A table one byte short is read as far as it goes: the last entry keeps what it held.
  g_abHbtTable[HBT_TABLE_SIZE - 1] = 9;
  WriteFileWhole("bmp/hbt/hbt05.dat", std::vector<uint8_t>(HBT_TABLE_SIZE - 1, 1));
  m_strLastBox.clear();
  EXPECT_EQ(LoadHbtPalette(5), 1);
  EXPECT_TRUE(m_strLastBox.empty());
  EXPECT_EQ(g_abHbtTable[0], 1);
  EXPECT_EQ(g_abHbtTable[HBT_TABLE_SIZE - 1], 9);
  WriteHbt(5, 1);
  std::filesystem::remove(NativePath(g_SystemSDInfo[0].szFileName));
  EXPECT_EQ(LoadHbtPalette(5), 0);  // the palette picture is missing
  DDRelease();
  g_BackBuffer = g_VirBackBuffer = g_WorkSD = g_PrimarySD = g_ScreenCopySD = DDSURFACEDATA{};
  g_bDDInit = 0;
  ASSERT_TRUE(Init(false, 16, 1));
  m_strLastBox.clear();
  EXPECT_EQ(LoadHbtPalette(7), 1);  // no palette choice outside 8-bit colour
  EXPECT_TRUE(m_strLastBox.empty());
}
