/*
 * Checks device setup and presentation for both back ends, with the GfxTest fixture configured
 * through SoftD3D9Config, SoftDDraw7Config and the Host functions. Tests start with Init, draw or
 * create surfaces, then read the screen through HostLastFrame or pixel reads. A parameterised test
 * runs one keyed draw through eight combinations of back end, depth and window mode. Others cover
 * init failures, vertical sync timing, pixel masks, texture sizes, memory fallback, device and
 * surface loss, the virtual back buffer and the display report.
 */
#include "base/user_messages.h"
#include "gfx_fixture.h"
#include "platform/graphics/display_report.h"
#include "program/main_wnd.h"

namespace {

// One parameter set: the back-end flag, depth and window mode passed to Init.
struct cMode {
  bool bD3D;
  int nBpp;
  int bWindow;
};

class GfxModeTest : public GfxTest, public ::testing::WithParamInterface<cMode> {};

// Every back end, depth and window mode draws a keyed picture over a fill and shows it.
TEST_P(GfxModeTest, DrawsKeyedPictureAndPresents) {
  cMode m = GetParam();
  // A windowed device runs at the desktop's depth, so the host desktop is set to match.
  if (m.bWindow) HostDesktop().nBpp = m.nBpp == 8 ? 32 : m.nBpp;
  ASSERT_TRUE(Init(m.bD3D, m.nBpp, m.bWindow));
  // Exactly one context exists: the one for the chosen back end.
  EXPECT_EQ(g_lpDTCon != nullptr, m.bD3D);
  EXPECT_EQ(g_lpDDrawCon != nullptr, !m.bD3D);
  // A 4x4 sprite: index 0 (transparent) except a 2x2 block of index 200.
  WriteBmp8("bmp\\Debug.bmp", 4, 4, [](int x, int y) { return (x >= 1 && x <= 2 && y >= 1 && y <= 2) ? 200 : 0; });
  // Palette picture: top-left pixel (index 0) is the key colour.
  WriteBmp8("bmp\\plt\\Palette.bmp", 16, 24, [](int x, int y) { return y >= 8 ? (y - 8) * 16 + x : 0; });
  // The palette comes from the picture file, and the screen palette copies it.
  ASSERT_TRUE(DDLoadPaletteFromFile(g_Palette, "bmp\\plt\\Palette.bmp", 0));
  std::copy(g_Palette, g_Palette + 256, g_ScreenPalette);
  ASSERT_EQ(DDSetTransmit("bmp\\plt\\Palette.bmp"), 1);
  static const char kIdx[] = "\x01";
  ASSERT_TRUE(DDLoadSurfaceTable(g_SystemSD, kIdx, 1));
  DDSURFACEDATA* back = &g_BackBuffer;
  DDFillRect(back, 0, 0, 640, 480, 100);
  DDBlt(back, 10, 10, 4, 4, &g_SystemSD[1], 0, 0, 1);
  // Direct3D presents, windowed DirectDraw blits the back buffer onto the primary surface, and
  // full-screen DirectDraw flips.
  if (m.bD3D) {
    DDPresent(60, 0, 0);
  } else if (m.bWindow) {
    RECT rc{0, 0, 640, 480};
    g_PrimarySD.lpDDraw->lpDDS->Blt(&rc, g_BackBuffer.lpDDraw->lpDDS.get(), nullptr, DDBLT_WAIT, nullptr);
  } else {
    g_PrimarySD.lpDDraw->lpDDS->Flip(nullptr, DDFLIP_WAIT);
  }
  const cFrame& f = HostLastFrame();
  ASSERT_EQ(f.nWidth, 640);
  ASSERT_EQ(f.nHeight, 480);
  // Gives the expected 24-bit colour of palette index k. Outside 16 bits this is the entry itself;
  // at 16 bits it is the entry after a round trip through the 16-bit format, which drops low bits.
  auto expect = [&](int k) {
    uint32_t c = (uint32_t{g_Palette[k].peRed} << 16) | (uint32_t{g_Palette[k].peGreen} << 8) | g_Palette[k].peBlue;
    if (m.nBpp == 16 && !m.bD3D) {  // palette holds 5/6-bit values here
      pix::Fmt ff = g_lpDD->Format16();
      c = pix::ToU32(pix::Decode(ff, PalNumToRGB(static_cast<DWORD>(k)))) & 0xFFFFFF;
    } else if (m.nBpp == 16) {
      pix::Fmt ff = g_lpDTCon->fmtBackBuffer == D3DFMT_R5G6B5 ? pix::Fmt::R5G6B5 : pix::Fmt::A1R5G5B5;
      c = pix::ToU32(pix::Decode(ff, pix::Encode(ff, pix::FromU32(0xFF000000u | c)))) & 0xFFFFFF;
    }
    return c;
  };
  // The sprite covers 10 to 13, so (10,10) and (13,13) are its transparent corners, and (11,11)
  // and (12,12) lie in its index-200 block.
  EXPECT_EQ(f.vecPixels[10 * 640 + 10], expect(100)) << "transparent corner shows the fill";
  EXPECT_EQ(f.vecPixels[11 * 640 + 11], expect(200));
  EXPECT_EQ(f.vecPixels[12 * 640 + 12], expect(200));
  EXPECT_EQ(f.vecPixels[13 * 640 + 13], expect(100));
}

// Direct3D never runs at 8 bits, and windowed DirectDraw only runs at 32.
INSTANTIATE_TEST_SUITE_P(AllModes, GfxModeTest,
                         ::testing::Values(cMode{true, 16, 0}, cMode{true, 16, 1}, cMode{true, 32, 0},
                                           cMode{true, 32, 1}, cMode{false, 8, 0}, cMode{false, 16, 0},
                                           cMode{false, 32, 0}, cMode{false, 32, 1}));

// Window mode 2 fails before any device object exists.
TEST_F(GfxTest, WindowModeOtherThanZeroOrOneFailsWithoutDevice) {
  EXPECT_FALSE(Init(false, 32, 2));
  EXPECT_EQ(g_bDDInit, 0);
  EXPECT_EQ(g_lpDD, nullptr);
}

TEST_F(GfxTest, SecondFullScreenInitKeepsItsContext) {
  ASSERT_TRUE(Init(false, 32, 0));
  ASSERT_TRUE(Init(false, 32, 0));
  ASSERT_NE(g_lpDDrawCon, nullptr);
  // The key packs as red << 16 | green << 8 | blue, so 255, 0, 128 gives 0xFF0080.
  DDSetTransmit(255, 0, 128);
  EXPECT_EQ(g_dwTransmit, 0xFF0080u);
}

TEST_F(GfxTest, OldDriverFailsDirect3DAndDirectDrawTakesOver) {
  // A driver interface version of 8 makes Direct3D init fail. After DDRelease, clearing
  // g_bUseDirect3D lets DirectDraw start.
  SoftD3D9Config().nDDIVersion = 8;
  EXPECT_FALSE(Init(true, 32, 0));
  DDRelease();
  EXPECT_EQ(g_lpDTCon, nullptr);
  g_bUseDirect3D = 0;
  ASSERT_TRUE(Init(false, 32, 0));
  EXPECT_EQ(g_lpDTCon, nullptr);
  EXPECT_NE(g_lpDDrawCon, nullptr);
}

TEST_F(GfxTest, Direct3DRefusesDepthsOtherThan16And32) {
  EXPECT_FALSE(Init(true, 24, 0));
  DDRelease();
  EXPECT_FALSE(Init(true, 8, 0));
}

TEST_F(GfxTest, VSyncOffWhenDesktopRefusesSixtyHertz) {
  // A 75 Hz desktop that refuses 60 Hz leaves vertical sync off and presents immediately.
  HostDesktop().nRefresh = 75;
  HostDesktop().bAccepts60 = false;
  ASSERT_TRUE(Init(true, 32, 1, 1));
  EXPECT_EQ(g_bVSync, 0);
  EXPECT_EQ(g_lpDTCon->d3dpp.PresentationInterval, D3DPRESENT_INTERVAL_IMMEDIATE);
}

TEST_F(GfxTest, VSyncPresentAndFlipWaitForTheNextBlank) {
  ASSERT_TRUE(Init(true, 32, 1, 1));
  m_nNow = 20000;  // between the blanks at 16666 and 33333 us
  EXPECT_EQ(DDPresent(60, 0, 0), 1);
  EXPECT_EQ(m_nNow, 20000u);  // the device's first frame has none on the screen to tear: at once
  // At 60 Hz the blanks fall about every 16667 us, so the second present waits until 33333.
  EXPECT_EQ(DDPresent(60, 0, 0), 1);
  EXPECT_EQ(m_nNow, 33333u);
  DDRelease();
  ASSERT_TRUE(Init(false, 32, 0));
  m_nNow = 40000;
  // A flip at 40000 waits until 50000, and a blank wait begun at 50001 runs until 66666.
  g_PrimarySD.lpDDraw->lpDDS->Flip(nullptr, DDFLIP_WAIT);
  EXPECT_EQ(m_nNow, 50000u);
  m_nNow = 50001;
  g_lpDD->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr);
  EXPECT_EQ(m_nNow, 66666u);
  DWORD dwFreq = 0;
  g_lpDD->GetMonitorFrequency(&dwFreq);
  EXPECT_EQ(dwFreq, 60u);
}

// The DirectDraw pixel layout is read from the primary surface, whichever 16-bit layout the display has.
TEST_F(GfxTest, PixelFormatMasksFollowTheDisplay) {
  // For each case: the red, green and blue shifts in g_SurfaceMask16[0..2], their maxima in
  // [4..6], and full red as PalNumToRGB builds it. That is 31 << 11 = 0xF800 in 5-6-5 and 31 << 10
  // = 0x7C00 in 5-5-5.
  struct {
    int nBpp;
    bool b555;
    int aMask[3], aMax[3];
    DWORD dwRed;
  } cases[] = {{16, false, {11, 5, 0}, {31, 63, 31}, 0xF800},
               {16, true, {10, 5, 0}, {31, 31, 31}, 0x7C00},
               {32, false, {16, 8, 0}, {255, 255, 255}, 0xFF0000}};
  for (auto c : cases) {
    SoftDDraw7Config().b16Bit555 = c.b555;
    ASSERT_TRUE(Init(false, c.nBpp, 0));
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(g_SurfaceMask16[k], c.aMask[k]) << c.nBpp << c.b555 << k;
      EXPECT_EQ(g_SurfaceMask16[4 + k], c.aMax[k]) << c.nBpp << c.b555 << k;
    }
    g_Palette[1] = PALETTEENTRY{static_cast<BYTE>(c.aMax[0]), 0, 0, 0};  // full red at the display's precision
    EXPECT_EQ(PalNumToRGB(1), c.dwRed) << c.nBpp << c.b555;
    DDRelease();
    // The global records are reset so the next Init starts empty.
    g_BackBuffer = g_PrimarySD = g_ScreenCopySD = DDSURFACEDATA{};
  }
}

TEST_F(GfxTest, TextureSizeRules) {
  ASSERT_TRUE(Init(true, 32, 0));
  // With bPow2 each side rounds up to a power of two (640 x 480 becomes 1024 x 512), and
  // bSquareOnly then gives both sides the larger value. Without bPow2 sizes stay as they are; a
  // width of 0 comes out as 2.
  struct {
    bool bPow2, bSquare;
    int w, h, ew, eh;
  } cases[] = {{true, false, 640, 480, 1024, 512}, {true, true, 640, 480, 1024, 1024},
               {true, false, 256, 960, 256, 1024}, {true, true, 256, 960, 1024, 1024},
               {false, false, 640, 480, 640, 480}, {true, false, 0, 1, 2, 1}};
  for (auto c : cases) {
    g_lpDTCon->bPow2 = c.bPow2;
    g_lpDTCon->bSquareOnly = c.bSquare;
    int w = c.w, h = c.h;
    DDRoundTextureSize(&w, &h);
    EXPECT_EQ(w, c.ew) << c.w << "x" << c.h;
    EXPECT_EQ(h, c.eh) << c.w << "x" << c.h;
  }
  // With device caps of 2048, 4096 is refused.
  g_lpDTCon->d3dCaps.MaxTextureWidth = g_lpDTCon->d3dCaps.MaxTextureHeight = 2048;
  EXPECT_FALSE(DDCheckTextureSize(4096, 4096));
  EXPECT_TRUE(DDCheckTextureSize(2048, 2048));
}

TEST_F(GfxTest, BlankTextureOnPowerOfTwoDeviceIsRoundedAndClearedToKey) {
  SoftD3D9Config().bPow2 = true;
  ASSERT_TRUE(Init(true, 32, 0));
  DDSetTransmit(255, 0, 255);
  DDSURFACEDATA sd;
  // The record keeps the requested 640 while its texture is rounded to 1024 x 512. The blank
  // texture is filled with the key 255, 0, 255 at full alpha.
  ASSERT_TRUE(DDCreateSurface(&sd, 640, 480, 1, 0, 0, 0, 0));
  EXPECT_EQ(sd.nWidth, 640);
  EXPECT_EQ(sd.nTexWidth, 1024);
  EXPECT_EQ(sd.nTexHeight, 512);
  EXPECT_EQ(RawAt(&sd, 5, 5), 0xFFFF00FFu);
  DDReleaseSurface(&sd);
}

TEST_F(GfxTest, OutOfVideoMemoryFallsBackToSystemTexture) {
  SoftD3D9Config().nVideoMemory = 4u << 20;  // too small for the screen-sized work textures and more
  ASSERT_TRUE(Init(true, 32, 0));
  DDSURFACEDATA sd;
  // A 1024 x 1024 texture at 4 bytes per texel needs 4 MB. It becomes a system-memory texture that
  // is not a render target.
  ASSERT_TRUE(DDCreateSurface(&sd, 1024, 1024, 1, 0, 0, 0, 0));
  EXPECT_EQ(sd.lpDT->nMemType, DTMEMORYTYPE_SYSTEM);
  EXPECT_EQ(sd.lpDT->bRenderTarget, 0);
  DDReleaseSurface(&sd);
}

// Records kept by value in a vector move when it grows; the device reset must still find and
// rebuild every texture, and the moved records learn that their content was lost.
TEST_F(GfxTest, DeviceResetAfterVectorGrewRebuildsEveryTexture) {
  ASSERT_TRUE(Init(true, 16, 1));
  std::vector<DDSURFACEDATA> vec;
  std::vector<DDSURFACEINFO> info;
  // Forty appends make the vector reallocate, moving records whose textures already exist.
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(DDAppendSurfaceVec(vec, info, 32, 16, 1, 0, 0, 0));
  DDFillRect(&vec[0], 0, 0, 32, 16, 50);
  // While the device is lost, presenting returns 0.
  g_lpDevice->SimulateDeviceLost();
  EXPECT_EQ(DDPresent(60, 0, 0), 0);
  EXPECT_EQ(DDRestoreSurface(), 0) << "not resettable while the device is lost";
  g_lpDevice->SimulateDeviceReady();
  // The request reaches the main window, which runs the restore.
  HWND hWnd = HostCreateWindowHandle(&cMainWnd::StaticWndProc);
  SendMessage(hWnd, WM_GAME_RESTORE, 0, 0);
  HostDestroyWindowHandle(hWnd);
  EXPECT_EQ(g_lpDevice->TestCooperativeLevel(), D3D_OK);
  // Every record, moved or not, has a texture again, and bLost stays clear until its next use.
  for (DDSURFACEDATA& sd : vec) {
    ASSERT_NE(sd.lpDT->lpTexture, nullptr);
    EXPECT_EQ(sd.bLost, 0);
  }
  DDFillRect(&vec[0], 0, 0, 4, 4, 50);  // the next use hands the flag on
  EXPECT_EQ(vec[0].bLost, 1);
  EXPECT_EQ(DDPresent(60, 0, 0), 1);
  DDReleaseSurfaceVec(vec);
  EXPECT_EQ(g_RestoreList.size(), 2u);  // the two screen-sized work textures
}

TEST_F(GfxTest, LostDirectDrawSurfacesAreReloadedFromTheirFiles) {
  ASSERT_TRUE(Init(false, 32, 0));
  WriteBmp24("bmp\\Debug.bmp", 8, 8, [](int x, int) { return x < 4 ? 0x102030 : 0x405060; });
  static const int kIdx[] = {1, 66};
  // After the restore, record 1 shows the right half of Debug.bmp again at (6,1).
  ASSERT_TRUE(DDLoadSurfaceTable(g_SystemSD, kIdx, 2));
  g_lpDD->SimulateSurfaceLoss();
  EXPECT_EQ(g_SystemSD[1].lpDDraw->lpDDS->IsLost(), DDERR_SURFACELOST);
  EXPECT_TRUE(DDRestore());
  EXPECT_EQ(g_SystemSD[1].lpDDraw->lpDDS->IsLost(), DD_OK);
  EXPECT_EQ(RawAt(&g_SystemSD[1], 6, 1) & 0xFFFFFF, 0x405060u);
}

TEST_F(GfxTest, VirtualBackBufferCatchesBackBufferDrawingUntilPresent) {
  ASSERT_TRUE(Init(true, 32, 0));
  DDSetTransmit(0, 0, 0);
  // While the virtual back buffer is on, fills aimed at g_BackBuffer leave its texture untouched
  // until DDPresent copies them over.
  DDSetVirBackBuffer(1);
  DDFillRectColor(&g_BackBuffer, 0, 0, 8, 8, 0xFF112233);
  EXPECT_EQ(g_BackBuffer.lpDT->lpSurface->GetPixel(1, 1) & 0xFFFFFF, 0u);
  DDPresent(60, 0, 0);
  EXPECT_EQ(g_BackBuffer.lpDT->lpSurface->GetPixel(1, 1) & 0xFFFFFF, 0x112233u);
}

TEST_F(GfxTest, DisplayReportLines) {
  ASSERT_TRUE(Init(false, 16, 0));
  // The report goes to Report_Game.txt with CRLF line ends and VRAM in megabytes to three
  // decimals. GetVRAMInfo returns the same total in whole megabytes.
  ASSERT_EQ(ReportDisplayInfo(1), 1);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadFileWhole("Report_Game.txt", bytes));
  std::string s(bytes.begin(), bytes.end());
  EXPECT_NE(s.find("Mode : Fullscreen\r\nBpp : 16\r\nVRAM Total : 64.000MB\r\nVRAM Free : "), std::string::npos) << s;
  EXPECT_NE(s.find("RR : 60\r\n"), std::string::npos);
  int nVramTotal = 0, nVramFree = 0;
  GetVRAMInfo(&nVramTotal, &nVramFree);
  EXPECT_EQ(nVramTotal, 64);
}

}  // namespace
