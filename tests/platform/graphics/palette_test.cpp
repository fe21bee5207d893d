#include "gfx_fixture.h"

namespace {

TEST_F(GfxTest, Palette16BitDirectDrawHoldsPixelPrecision) {
  ASSERT_TRUE(Init(false, 16, 0));
  WriteBmp24("bmp\\plt\\Palette.bmp", 16, 24, [](int x, int y) { return (y == 8 && x == 5) ? 0xFF0000 : 0x000000; });
  ASSERT_TRUE(DDLoadPaletteFromFile(g_Palette, "bmp\\plt\\Palette.bmp", 0));
  EXPECT_EQ(g_Palette[5].peRed, 31);
  EXPECT_EQ(g_Palette[5].peGreen, 0);
  EXPECT_EQ(PalNumToRGB(5), 0xF800u);
}

TEST_F(GfxTest, PaletteIndexPastTheTableReadsZeroOnBothBackEnds) {
  ASSERT_TRUE(Init(false, 32, 0));
  EXPECT_EQ(PalNumToRGB(256), 0u);
  EXPECT_EQ(PalNumToRGB(0xFFFFFFFF), 0u);
  DDRelease();
  ASSERT_TRUE(Init(true, 32, 0));
  EXPECT_EQ(PalNumToRGB(256), 0u);
  EXPECT_EQ(PalNumToRGB(0), 0u);
}

TEST_F(GfxTest, TransmitFromColourAndPicture) {
  ASSERT_TRUE(Init(false, 32, 0));
  DDSetTransmit(255, 0, 128);
  EXPECT_EQ(g_dwTransmit, 0x00FF0080u);
  EXPECT_EQ(g_lpDDrawCon->rgbTransmit.rgbtBlue, 128);
  EXPECT_EQ(g_lpDDrawCon->rgbTransmit.rgbtRed, 255);
  DDRelease();
  ASSERT_TRUE(Init(true, 16, 0));
  WriteBmp24("bmp\\plt\\Palette.bmp", 16, 24, [](int x, int y) { return (x == 0 && y == 0) ? 0xFF00FF : 0x102030; });
  ASSERT_EQ(DDSetTransmit("bmp\\plt\\Palette.bmp"), 1);
  EXPECT_EQ(g_lpDTCon->rgbTransmit.rgbtRed, 255);
  EXPECT_EQ(g_lpDTCon->rgbTransmit.rgbtGreen, 0);
  EXPECT_EQ(g_lpDTCon->rgbTransmit.rgbtBlue, 255);
  EXPECT_EQ(g_lpDTCon->dwTransmitARGB, 0xFFFF00FFu);
  EXPECT_EQ(DDSetTransmit("bmp\\missing.bmp"), 0);
}

// DirectDraw takes the transparent colour as Direct3D does: colour 0 is the key whatever palette
// entry 0 holds, and at 16 bits a true-colour picture's pixels of the palette picture's colour 0 are
// transparent.
TEST_F(GfxTest, DirectDrawColourZeroAndTrueColourKeyFollowThePalettePicture) {
  for (int nBpp : {32, 16}) {
    SCOPED_TRACE(nBpp);
    ASSERT_TRUE(Init(false, nBpp, 0));
    g_Palette[0] = PALETTEENTRY{255, 0, 255, 0};  // magenta: the key
    WriteBmp8("bmp\\plt\\Palette.bmp", 16, 24, [](int x, int y) { return x == 0 && y == 0 ? 0 : 5; });
    ASSERT_EQ(DDSetTransmit("bmp\\plt\\Palette.bmp"), 1);
    g_Palette[0] = PALETTEENTRY{0, 177, 0, 0};  // entry 0 now another colour than the key
    EXPECT_EQ(PalNumToRGB(0), g_dwTransmit);
    EXPECT_NE(PalNumToRGB(1), g_dwTransmit);
    if (nBpp == 16) {
      EXPECT_EQ(g_lpDDrawCon->rgbTransmit16.rgbtRed, 255);
      EXPECT_EQ(g_lpDDrawCon->rgbTransmit16.rgbtGreen, 0);
      EXPECT_EQ(g_lpDDrawCon->rgbTransmit16.rgbtBlue, 255);
      WriteBmp24("bmp\\b.bmp", 2, 1, [](int x, int) { return x == 0 ? 0xFF00FF : 0x000000; });
      DDSURFACEDATA sd;
      ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "bmp\\b.bmp", 1, 16, 1, 0, 0, 0, 0, 0, 0), 0);
      EXPECT_EQ(RawAt(&sd, 0, 0), g_dwTransmit);  // magenta: transparent
      EXPECT_NE(RawAt(&sd, 1, 0), g_dwTransmit);  // black: drawn
      DDReleaseSurface(&sd);
    }
    DDRelease();
  }
}

TEST_F(GfxTest, TrueColourCopyAt16BitsNeverProducesTheKeyByAccident) {
  ASSERT_TRUE(Init(false, 16, 0));
  g_lpDDrawCon->rgbTransmit16 = RGBTRIPLE{0, 0, 255};  // pure red is the key colour
  g_dwTransmit = 0x0020;  // what (8, 8, 8) converts to
  WriteBmp24("bmp\\a.bmp", 3, 1, [](int x, int) { return x == 0 ? 0xFF0000 : x == 1 ? 0x080808 : 0x0000FF; });
  DDSURFACEDATA sd;
  ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "bmp\\a.bmp", 1, 16, 1, 0, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(RawAt(&sd, 0, 0), 0x0020u);
  EXPECT_EQ(RawAt(&sd, 1, 0), 0x0021u);
  EXPECT_EQ(RawAt(&sd, 2, 0), 0x001Fu);
  DDReleaseSurface(&sd);
}

TEST_F(GfxTest, CopyBitmapHonoursRowOrderAndMirrorsCells) {
  ASSERT_TRUE(Init(false, 8, 0));
  // A top-down file (negative height) and the usual bottom-up one must read alike.
  cBitmap bmp;
  bmp.m_nWidth = 64;
  bmp.m_nHeight = 2;
  bmp.m_nBitCount = 8;
  bmp.m_vecColorTable.assign(256, RGBTRIPLE{0, 0, 0});
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 64; ++x) bmp.m_vecIndex.push_back(static_cast<uint8_t>(y * 100 + x));
  std::vector<uint8_t> bytes = EncodeBmp(bmp);
  WriteFileWhole("bmp/up.bmp", bytes);
  // turn it into a top-down file: negative height and rows reversed
  std::vector<uint8_t> down = bytes;
  int32_t h = -2;
  std::memcpy(&down[22], &h, 4);
  size_t off = bytes.size() - 128;
  std::copy(bytes.begin() + off, bytes.begin() + off + 64, down.begin() + off + 64);
  std::copy(bytes.begin() + off + 64, bytes.end(), down.begin() + off);
  WriteFileWhole("bmp/down.bmp", down);
  for (const char* f : {"bmp\\up.bmp", "bmp\\down.bmp"}) {
    DDSURFACEDATA sd;
    ASSERT_EQ(DDCreateSurfaceFromFile(&sd, f, 0, 8, 1, 0, 0, 0, 32, 0, 0), 0) << f;
    EXPECT_EQ(RawAt(&sd, 0, 0), 31u) << f;
    EXPECT_EQ(RawAt(&sd, 31, 0), 0u) << f;
    EXPECT_EQ(RawAt(&sd, 32, 1), 163u) << f;
    DDReleaseSurface(&sd);
  }
}

// A picture that grew on disk after its surface was made is read again only as far as the surface
// reaches, however often it is reloaded.
TEST_F(GfxTest, ReloadOfAPictureThatGrewStaysInsideItsSurface) {
  for (int nBpp : {8, 32}) {
    ASSERT_TRUE(Init(false, nBpp, 0));
    WriteBmp8("bmp\\a.bmp", 8, 4, [](int, int) { return 3; });
    DDSURFACEDATA sd;
    ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "bmp\\a.bmp", 0, nBpp, 1, 0, 0, 0, 0, 0, 0), 0);
    WriteBmp8("bmp\\a.bmp", 16, 8, [](int, int) { return 5; });
    for (int k = 0; k < 2; ++k) {
      EXPECT_TRUE(DDReloadSurface(&sd, nBpp));
      EXPECT_EQ(sd.nWidth, 8) << nBpp;
      EXPECT_EQ(sd.nHeight, 4) << nBpp;
    }
    // Palette indices of another size are not copied; colours are, as far as they fit.
    int k = nBpp == 8 ? 3 : 5;
    uint32_t c = (uint32_t{g_Palette[k].peRed} << 16) | (uint32_t{g_Palette[k].peGreen} << 8) | g_Palette[k].peBlue;
    EXPECT_EQ(ColorAt(&sd, 7, 3), c) << nBpp;
    DDReleaseSurface(&sd);
    DDRelease();
    g_BackBuffer = g_PrimarySD = g_ScreenCopySD = DDSURFACEDATA{};
  }
}

TEST_F(GfxTest, TrueColourPictureIsRefusedAtEightBits) {
  ASSERT_TRUE(Init(false, 8, 0));
  WriteBmp24("bmp\\a.bmp", 4, 4, [](int, int) { return 0x123456; });
  DDSURFACEDATA sd;
  int n = DDCreateSurfaceFromFile(&sd, "bmp\\a.bmp", 0, 8, 1, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(n, 8);
  EXPECT_FALSE(DDCheckError(n));
  // The box names the picture and says what 8-bit colour needs.
  EXPECT_EQ(m_strLastBox,
            SJ("bmp\\a.bmp は8ビット(256色)の画像ではありません！\n8ビットカラーでは8ビットの画像が必要です。"));
  DDReleaseSurface(&sd);
}

TEST_F(GfxTest, PaletteIndexMapIsZeroWhereNothingMatches) {
  ASSERT_TRUE(Init(true, 32, 0));
  DDSetTransmit(0, 0, 0);
  g_Palette[9] = PALETTEENTRY{1, 2, 3, 0};
  g_Palette[7] = PALETTEENTRY{0xAB, 0xCD, 0xEF, 0};
  WriteBmp24("bmp\\a.bmp", 2, 1, [](int x, int) { return x == 0 ? 0x010203 : 0xABCDEF; });
  g_Palette[0] = PALETTEENTRY{9, 9, 9, 0};
  DDSURFACEDATA sd;
  ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "bmp\\a.bmp", 0, 32, 1, 0, 0, 1, 0, 0, 0), 0);
  const std::vector<BYTE>& map = DDPalIndexMap(&sd);
  ASSERT_GE(map.size(), 2u);
  EXPECT_EQ(map[0], 9);
  EXPECT_EQ(map[1], 7);
  // Built again once the colour has left the palette: nothing of the old map survives.
  g_Palette[7] = PALETTEENTRY{1, 1, 1, 0};
  ASSERT_TRUE(DDMakePalIndexMap(&sd));
  EXPECT_EQ(map[0], 9);
  EXPECT_EQ(map[1], 0);
  DDReleaseSurface(&sd);
}

TEST_F(GfxTest, CreateMirrorOnlyMirrorsHorizontally) {
  ASSERT_TRUE(Init(true, 32, 0));
  DDSetTransmit(0, 0, 0);
  WriteBmp8("bmp\\a.bmp", 64, 2, [](int x, int) { return x + 1; });
  DDSURFACEDATA sd;
  ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "bmp\\a.bmp", 1, 32, 0, 0, 0, 0, 32, 16, 0), 0);
  auto col = [](int k) {
    return (uint32_t{g_Palette[k].peRed} << 16) | (uint32_t{g_Palette[k].peGreen} << 8) | g_Palette[k].peBlue;
  };
  EXPECT_EQ(ColorAt(&sd, 0, 0), col(1));  // W and H both set: left as loaded
  DDReleaseSurface(&sd);
  ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "bmp\\a.bmp", 1, 32, 0, 0, 0, 0, 32, 0, 0), 0);
  EXPECT_EQ(ColorAt(&sd, 0, 0), col(32));
  EXPECT_EQ(ColorAt(&sd, 32, 1), col(64));
  DDReleaseSurface(&sd);
}

}  // namespace
