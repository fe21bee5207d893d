/*
 * Checks the drawing layer: blit clipping, mirrored cells of linked records, keying and 16-bit
 * conversion, sprite batches and their flush on release, fills, circles, sheet text, locking and
 * message boxes. Each test starts a device with Init, makes surfaces or writes bitmaps, draws, and
 * reads raw values or 24-bit colours back.
 */
#include "gfx_fixture.h"

#include <memory>

namespace {

TEST_F(GfxTest, ClipBltCases) {
  ASSERT_TRUE(Init(false, 32, 0));
  DDSURFACEDATA src;
  ASSERT_TRUE(DDCreateSurface(&src, 64, 64, 0, 1, 0, 0, 0));
  // Each case gives the requested x, width, source x and source width, then the clipped values and
  // the result. On the 640-wide back buffer, x = -10 with width 32 becomes x = 0, width 22, and
  // the source start moves to 10.
  struct {
    int x, w, sx, sw;  // requested
    int ex, ew, esx, esw, eResult;
  } cases[] = {
      {-10, 32, 0, 32, 0, 22, 10, 22, 1},   // left edge: right 22 columns at 0
      {630, 32, 0, 32, 630, 10, 0, 10, 1},  // right edge: 10 columns
      {-8, 32, 0, 64, 0, 24, 16, 48, 1},    // stretched 64 -> 32: start moves by 16
      {700, 32, 0, 32, 0, 0, 0, 0, 0},      // entirely outside
      {0, 0, 0, 32, 0, 0, 0, 0, 0},         // nothing requested
  };
  for (auto c : cases) {
    // sh is 64 in the stretched case, so both axes scale 2 to 1.
    int x = c.x, y = 0, w = c.w, h = 32, sx = c.sx, sy = 0, sw = c.sw, sh = c.sw == 64 ? 64 : 32;
    int n = DDClipBlt(&g_BackBuffer, &x, &y, &w, &h, &src, &sx, &sy, &sw, &sh);
    EXPECT_EQ(n, c.eResult) << c.x;
    // A result of 0 means nothing is left to draw, and the values go unchecked.
    if (!n) continue;
    EXPECT_EQ(x, c.ex);
    EXPECT_EQ(w, c.ew);
    EXPECT_EQ(sx, c.esx);
    EXPECT_EQ(sw, c.esw);
  }
  DDReleaseSurface(&src);
}

TEST_F(GfxTest, MirroredCellOfLinkedRecordReadsBaseFromTheRight) {
  ASSERT_TRUE(Init(true, 32, 0));
  DDSURFACEDATA base, link;
  link.lpLinkSD = &base;
  link.nMirrorW = 32;
  int sx = 32 + 8, sy = 0, sw = 16, sh = 16;
  // In both cases the source start moves to the right end of the request, sx + sw (40 + 16 = 56),
  // and the width turns negative, so the base is read right to left.
  DDMirrorSrcRect(&link, &sx, &sy, &sw, &sh);
  EXPECT_EQ(sx, 32 + 24);
  EXPECT_EQ(sw, -16);
  sx = 0, sw = 32;
  DDMirrorSrcRect(&link, &sx, &sy, &sw, &sh);
  EXPECT_EQ(sx, 32);
  EXPECT_EQ(sw, -32);
}

TEST_F(GfxTest, LinkedRowDrawsMirroredCellsOfItsBase) {
  ASSERT_TRUE(Init(true, 32, 0));
  DDSetTransmit(0, 0, 0);
  // 64x4 sheet: column x has colour index x + 1.
  WriteBmp8("bmp\\Character1.bmp", 64, 4, [](int x, int) { return x + 1; });
  static const int kIdx[] = {4, 5};
  ASSERT_TRUE(DDLoadSurfaceTable(g_SystemSD, kIdx, 2));
  // Record 5 gets no texture of its own and draws from its base.
  EXPECT_EQ(g_SystemSD[5].lpDT->lpTexture, nullptr);
  // Reading from x = 32 over 32 columns puts sheet column 63 (index 64) at x = 0 and column 32 at
  // x = 31.
  DDBlt(&g_BackBuffer, 0, 0, 32, 4, &g_SystemSD[5], 32, 0, 1);
  auto col = [](int k) {
    return (uint32_t{g_Palette[k].peRed} << 16) | (uint32_t{g_Palette[k].peGreen} << 8) | g_Palette[k].peBlue;
  };
  EXPECT_EQ(ColorAt(&g_BackBuffer, 0, 0), col(64));   // column 63
  EXPECT_EQ(ColorAt(&g_BackBuffer, 31, 0), col(33));  // column 32
}

TEST_F(GfxTest, OpaqueCopyOfTransparentSpriteLeavesKeyColourOnBackBuffer) {
  for (int nBpp : {16, 32}) {
    ASSERT_TRUE(Init(true, nBpp, 0));
    DDSetTransmit(255, 0, 255);
    DDSURFACEDATA spr;
    ASSERT_TRUE(DDCreateSurface(&spr, 8, 8, 1, 0, 0, 0, 0));
    DDFillRectColor(&spr, 0, 0, 8, 8, 0);  // transparent texels
    DDFillRectColor(&g_BackBuffer, 0, 0, 16, 16, 0xFF00FF00);
    // An opaque copy writes the key colour 255, 0, 255 where the sprite is clear, over the green
    // fill; the fill beyond the sprite stays.
    DDBlt(&g_BackBuffer, 0, 0, 8, 8, &spr, 0, 0, 0);
    EXPECT_EQ(ColorAt(&g_BackBuffer, 3, 3), 0xFF00FFu) << nBpp;
    EXPECT_EQ(ColorAt(&g_BackBuffer, 9, 9), 0x00FF00u) << nBpp;
    DDReleaseSurface(&spr);
    DDRelease();
    // The globals are reset so the next depth starts fresh.
    g_BackBuffer = g_VirBackBuffer = g_WorkSD = DDSURFACEDATA{};
  }
}

// A system-memory source is drawn through the pixels: a keyed texel is one with neither bit 15 nor
// bit 13, and texels reaching the full-screen R5G6B5 back buffer get their green doubled.
TEST_F(GfxTest, PixelBlitKeysAndConvertsSixteenBitTexels) {
  ASSERT_TRUE(Init(true, 16, 0));
  DDSetTransmit(0, 0, 0);
  DDSURFACEDATA spr;
  ASSERT_TRUE(DDCreateSurface(&spr, 4, 1, 1, 1, DTMEMORYTYPE_SYSTEM, 0, 0));
  {
    DDSURFACEDATA* p = &spr;
    cSDLock lock;
    ASSERT_TRUE(lock.Lock(p));
    // 0x2000 is red 8 in the field at bits 10 to 14. In 5-6-5 red starts at bit 11, so it becomes
    // 8 << 11 = 0x4000, and green 31 doubles to 62 << 5 = 0x07C0.
    const uint16_t texels[4] = {0x0000, 0x801F, 0x2000, 0x83E0};  // key, blue, alpha-less red bit, green
    for (int i = 0; i < 4; ++i) pix::Store(lock.PixelAt(i, 0), 2, texels[i]);
  }
  DDFillRectColor(&g_BackBuffer, 0, 0, 8, 8, 0xFFFFFFFF);
  ASSERT_EQ(RawAt(&g_BackBuffer, 0, 0), 0xFFFFu);
  DDBlt(&g_BackBuffer, 0, 0, 4, 1, &spr, 0, 0, 1);
  EXPECT_EQ(RawAt(&g_BackBuffer, 0, 0), 0xFFFFu);
  EXPECT_EQ(RawAt(&g_BackBuffer, 1, 0), 0x001Fu);
  EXPECT_EQ(RawAt(&g_BackBuffer, 2, 0), 0x4000u);
  EXPECT_EQ(RawAt(&g_BackBuffer, 3, 0), 0x07C0u);
  DDReleaseSurface(&spr);
}

TEST_F(GfxTest, SortedSpriteBatchDrawsTextureByTextureInSubmissionOrder) {
  ASSERT_TRUE(Init(true, 32, 0));
  DDSetTransmit(0, 0, 0);
  DDSURFACEDATA a, b;
  ASSERT_TRUE(DDCreateSurface(&a, 4, 4, 0, 0, 0, 0, 0));
  ASSERT_TRUE(DDCreateSurface(&b, 4, 4, 0, 0, 0, 0, 0));
  DDFillRectColor(&a, 0, 0, 4, 4, 0xFF0000FF);
  DDFillRectColor(&b, 0, 0, 4, 4, 0xFFFF0000);
  // Sorted, quads go texture by texture in the order added (a before b), in submission order
  // within each texture. Unsorted, they go in submission order, so a ends on top at (0,0).
  for (int bSort : {1, 0}) {
    DDBeginSpriteBatch(bSort);
    DDAddSpriteBatchTexture(&a);
    DDAddSpriteBatchTexture(&b);
    DDBlt(&g_BackBuffer, 0, 0, 4, 4, &b, 0, 0, 1);
    DDBlt(&g_BackBuffer, 0, 0, 4, 4, &a, 0, 0, 1);
    DDBlt(&g_BackBuffer, 8, 0, 4, 4, &b, 0, 0, 1);
    EXPECT_EQ(g_vecSpriteBatch.size(), 3u);
    DDEndSpriteBatch();
    // Sorted: A first, then both B quads, so B ends on top at (0,0).
    EXPECT_EQ(ColorAt(&g_BackBuffer, 1, 1), bSort ? 0xFF0000u : 0x0000FFu) << bSort;
    EXPECT_EQ(ColorAt(&g_BackBuffer, 9, 1), 0xFF0000u);
  }
  DDReleaseSurface(&a);
  DDReleaseSurface(&b);
}

// A surface released while quads that name it wait in a batch: they are drawn before it goes, so
// the end of the batch reads nothing freed (the records themselves are gone too).
TEST_F(GfxTest, ReleasingASurfaceDrawsTheBatchedQuadsThatNameIt) {
  ASSERT_TRUE(Init(true, 32, 0));
  DDSetTransmit(0, 0, 0);
  auto pSrc = std::make_unique<DDSURFACEDATA>();
  auto pOther = std::make_unique<DDSURFACEDATA>();
  auto pDst = std::make_unique<DDSURFACEDATA>();
  ASSERT_TRUE(DDCreateSurface(pSrc.get(), 4, 4, 0, 0, 0, 0, 0));
  ASSERT_TRUE(DDCreateSurface(pOther.get(), 4, 4, 0, 0, 0, 0, 0));
  ASSERT_TRUE(DDCreateSurface(pDst.get(), 8, 8, 0, 0, 0, 0, 0));
  DDFillRectColor(pSrc.get(), 0, 0, 4, 4, 0xFF0000FF);
  DDFillRectColor(pOther.get(), 0, 0, 4, 4, 0xFF00FF00);
  DDClearColor(&g_BackBuffer, 0xFF000000);
  DDBeginSpriteBatch(1);
  DDAddSpriteBatchTexture(pSrc.get());
  DDBlt(&g_BackBuffer, 0, 0, 4, 4, pSrc.get(), 0, 0, 1);
  DDBlt(pDst.get(), 0, 0, 4, 4, pOther.get(), 0, 0, 1);
  // Releasing a surface no quad names leaves the batch as it is.
  DDSURFACEDATA unrelated;
  ASSERT_TRUE(DDCreateSurface(&unrelated, 4, 4, 0, 0, 0, 0, 0));
  // Releasing a surface no quad names leaves both quads queued and nothing drawn.
  DDReleaseSurface(&unrelated);
  EXPECT_EQ(g_vecSpriteBatch.size(), 2u);
  EXPECT_EQ(ColorAt(&g_BackBuffer, 1, 1), 0x000000u);
  // Releasing pSrc draws both queued quads, including the one onto pDst, and empties the batch.
  DDReleaseSurface(pSrc.get());
  pSrc.reset();
  EXPECT_TRUE(g_vecSpriteBatch.empty());
  EXPECT_EQ(ColorAt(&g_BackBuffer, 1, 1), 0x0000FFu);
  EXPECT_EQ(ColorAt(pDst.get(), 1, 1), 0x00FF00u);
  // The batch stays open: a target released with a quad queued for it goes the same way.
  DDBlt(pDst.get(), 4, 4, 4, 4, pOther.get(), 0, 0, 1);
  EXPECT_EQ(g_vecSpriteBatch.size(), 1u);
  DDReleaseSurface(pDst.get());
  pDst.reset();
  EXPECT_TRUE(g_vecSpriteBatch.empty());
  // The batch is still open, so this quad waits for DDEndSpriteBatch.
  DDBlt(&g_BackBuffer, 4, 0, 4, 4, pOther.get(), 0, 0, 1);
  DDEndSpriteBatch();
  EXPECT_EQ(ColorAt(&g_BackBuffer, 5, 1), 0x00FF00u);
  DDReleaseSurface(pOther.get());
}

TEST_F(GfxTest, FillRectIsCutToTheSurface) {
  for (bool bD3D : {true, false}) {
    ASSERT_TRUE(Init(bD3D, 32, 0));
    DDSetTransmit(0, 0, 0);
    DDSURFACEDATA sd;
    ASSERT_TRUE(DDCreateSurface(&sd, 32, 4, 0, 1, DTMEMORYTYPE_SYSTEM, 0, 0));
    // x = -5 with width 20 is cut to columns 0 to 14 on both back ends.
    DDFillRect(&sd, -5, 0, 20, 2, 7);
    uint32_t c7 = (uint32_t{g_Palette[7].peRed} << 16) | (uint32_t{g_Palette[7].peGreen} << 8) | g_Palette[7].peBlue;
    EXPECT_EQ(ColorAt(&sd, 0, 0), c7);
    EXPECT_EQ(ColorAt(&sd, 14, 1), c7);
    EXPECT_NE(ColorAt(&sd, 15, 0), c7);
    DDReleaseSurface(&sd);
    DDRelease();
    g_BackBuffer = g_VirBackBuffer = g_WorkSD = g_PrimarySD = g_ScreenCopySD = DDSURFACEDATA{};
  }
}

TEST_F(GfxTest, FillOfTransparentValueClearsRenderTarget) {
  ASSERT_TRUE(Init(true, 32, 0));
  DDSetTransmit(10, 20, 30);
  DDSURFACEDATA sd;
  ASSERT_TRUE(DDCreateSurface(&sd, 8, 8, 1, 0, 0, 0, 0));
  DDFillRectColor(&sd, 0, 0, 8, 8, 0xFF405060);
  // A fill of 0 writes raw 0, the clear texel, even though the key is 10, 20, 30.
  DDFillRectColor(&sd, 2, 2, 2, 2, 0);
  EXPECT_EQ(RawAt(&sd, 2, 2), 0u);
  EXPECT_EQ(RawAt(&sd, 1, 1), 0xFF405060u);
  DDReleaseSurface(&sd);
}

TEST_F(GfxTest, CirclesAndSheetText) {
  ASSERT_TRUE(Init(false, 8, 0));
  DDSURFACEDATA sd, sheet;
  ASSERT_TRUE(DDCreateSurface(&sd, 64, 64, 0, 1, 0, 0, 0));
  DDDrawCircle(&sd, 10, 10, 0, 5);
  EXPECT_EQ(RawAt(&sd, 10, 10), 0u);
  // Radius 1 sets the four pixels one step along each axis but not the diagonals.
  DDDrawCircle(&sd, 10, 10, 1, 5);
  EXPECT_EQ(RawAt(&sd, 11, 10), 5u);
  EXPECT_EQ(RawAt(&sd, 9, 10), 5u);
  EXPECT_EQ(RawAt(&sd, 10, 11), 5u);
  EXPECT_EQ(RawAt(&sd, 10, 9), 5u);
  EXPECT_EQ(RawAt(&sd, 11, 11), 0u);
  // Sheet of 1x1 cells: cell (column, row) holds index row * 16 + column.
  ASSERT_TRUE(DDCreateSurface(&sheet, 16, 16, 0, 1, 0, 0, 0));
  for (int i = 0; i < 256; ++i) DDSetPixel(&sheet, i % 16, i / 16, static_cast<DWORD>(i));
  DDClear(&sd, 0);
  // Each character picks its cell, so 'A' = 0x41 comes from row 4, column 1. A newline moves down
  // one cell to the starting column.
  DDSheetText(&sd, 2, 3, 1, 1, &sheet, "AB\nC\xB1");
  EXPECT_EQ(RawAt(&sd, 2, 3), 0x41u);
  EXPECT_EQ(RawAt(&sd, 3, 3), 0x42u);
  EXPECT_EQ(RawAt(&sd, 2, 4), 0x43u);
  EXPECT_EQ(RawAt(&sd, 3, 4), 0x11u);  // 0xB1 from row 1, column 1
  DDReleaseSurface(&sd);
  DDReleaseSurface(&sheet);
}

TEST_F(GfxTest, LockIsRefusedInDirect3D) {
  ASSERT_TRUE(Init(true, 32, 0));
  DDSURFACEDESC2 desc{};
  void* pBits = reinterpret_cast<void*>(0x1234);
  // Lock fails under Direct3D and leaves the out pointer as it was.
  EXPECT_FALSE(DDLock(&g_BackBuffer, &desc, &pBits, 32));
  EXPECT_EQ(pBits, reinterpret_cast<void*>(0x1234));
}

TEST_F(GfxTest, FullScreenMessageBoxGoesThroughDialogMode) {
  ASSERT_TRUE(Init(true, 32, 0));
  // The box returns success, the device has left dialog mode afterwards, and the cursor count ends
  // below zero.
  EXPECT_TRUE(DDMesBox("text", "caption", MB_OK));
  EXPECT_EQ(m_strLastBox, "text");
  EXPECT_FALSE(g_lpDevice->InDialogMode());
  EXPECT_LT(HostCursorCount(), 0);
}

}  // namespace
