/*
 * Tests the surface-record layer over the graphics fixture. It covers the system table's rows and
 * links, loading a table where some pictures may be missing, how error codes are judged, the list
 * and vector helpers, and how failed creations are reported. It also covers placing DirectDraw
 * surfaces when video memory is full, releasing copied records, and checking picture sizes.
 */
#include "gfx_fixture.h"

namespace {

// The test never calls Init, so filling the table and linking it need no device.
TEST_F(GfxTest, SurfaceTableRowsAndLinks) {
  InitSystemSurfaceInfo();  // as start-up leaves it: stage play names the background slots after its pictures
  EXPECT_STREQ(g_SystemSDInfo[0].szFileName, "bmp\\plt\\Palette.bmp");
  EXPECT_EQ(g_SystemSDInfo[0].bTransmit, 0);
  EXPECT_EQ(g_SystemSDInfo[21].nMirrorW, 16);
  EXPECT_EQ(g_SystemSDInfo[69].nDTMemType, 2);
  EXPECT_EQ(g_SystemSDInfo[70].nWidth, 1024);
  EXPECT_STREQ(g_SystemSDInfo[63].szFileName, "E");
  EXPECT_EQ(std::string(g_SystemSDInfo[55].szFileName), SJ("背景その1.bmp"));
  EXPECT_EQ(g_NumberSDInfo[2].bTransmit, 1);
  // Entries 21 and 39 are both linked to entry 20, so several entries can share one partner.
  // Entries without a partner keep nullptr.
  LinkSystemSurfaces();
  EXPECT_EQ(g_SystemSD[21].lpLinkSD, &g_SystemSD[20]);
  EXPECT_EQ(g_SystemSD[39].lpLinkSD, &g_SystemSD[20]);
  EXPECT_EQ(g_SystemSD[68].lpLinkSD, &g_SystemSD[67]);
  EXPECT_EQ(g_SystemSD[2].lpLinkSD, nullptr);
}

TEST_F(GfxTest, LoadSurfaceTableToleratesOnlyOptionalEntries) {
  ASSERT_TRUE(Init(false, 32, 0));
  static const int kOptional[] = {6, 63};
  // Entry 6, which is optional, may be absent: loading still succeeds and its width stays 0. Entry
  // 63 is loaded at width 256.
  EXPECT_TRUE(DDLoadSurfaceTable(g_SystemSD, kOptional, 2));
  EXPECT_EQ(g_SystemSD[6].nWidth, 0);
  EXPECT_EQ(g_SystemSD[63].nWidth, 256);
  static const int kRequired[] = {2};
  // A missing required entry makes the load fail, and the box names its picture.
  EXPECT_FALSE(DDLoadSurfaceTable(g_SystemSD, kRequired, 1));
  EXPECT_NE(m_strLastBox.find("bmp\\Block.bmp"), std::string::npos);
}

TEST_F(GfxTest, CheckErrorCodes) {
  // 0, 1 and the negative code pass. 4, 8 and 9 are refused; 8 is what a true-colour picture
  // yields at 8 bits in palette_test.
  for (int n : {0, 1, -2005530516}) EXPECT_TRUE(DDCheckError(n)) << n;
  for (int n : {4, 8, 9}) EXPECT_FALSE(DDCheckError(n)) << n;
}

TEST_F(GfxTest, SurfaceListsInsertRemoveAndAppend) {
  ASSERT_TRUE(Init(true, 32, 0));
  std::list<DDSURFACEDATA> lst;
  std::list<DDSURFACEINFO> info;
  ASSERT_TRUE(DDAppendSurfaceList(lst, info, 8, 8, 1, 0, 0, 0));
  // Position -1 appends, giving 8, 9. Then 10 goes in at 2 and 7 at 0, giving 7, 8, 9, 10. The
  // info list stays parallel, so its front carries the memory type given for the 7.
  ASSERT_TRUE(DDInsertSurfaceList(lst, info, -1, 9, 9, 1, 0, 0, 0));
  ASSERT_TRUE(DDInsertSurfaceList(lst, info, 2, 10, 10, 1, 0, 0, 0));
  ASSERT_TRUE(DDInsertSurfaceList(lst, info, 0, 7, 7, 0, 1, 0, 0));
  std::vector<int> widths;
  for (auto& sd : lst) widths.push_back(sd.nWidth);
  EXPECT_EQ(widths, (std::vector<int>{7, 8, 9, 10}));
  EXPECT_EQ(info.front().nDDMemType, 1);
  EXPECT_EQ(info.front().szFileName[0], 0);
  DDSURFACEDATA other;
  // A record that is not in the list returns 0 and changes nothing.
  EXPECT_EQ(DDRemoveSurfaceList(lst, info, &other), 0);
  EXPECT_EQ(lst.size(), 4u);
  // Removing the second record also removes its info entry.
  EXPECT_EQ(DDRemoveSurfaceList(lst, info, &*std::next(lst.begin())), 1);
  EXPECT_EQ(lst.size(), 3u);
  EXPECT_EQ(info.size(), 3u);
  EXPECT_EQ(info.front().nDDMemType, 1);
  DDReleaseSurfaceList(lst);
  // A vector entry that cannot be created reports it.
  std::vector<DDSURFACEDATA> vec;
  std::vector<DDSURFACEINFO> vinfo;
  // A 128-wide texture exceeds the limit of 64. The failed append still leaves an entry behind,
  // which has to be released.
  SoftD3D9Config().nMaxTextureWidth = 64;
  EXPECT_FALSE(DDAppendSurfaceVec(vec, vinfo, 128, 8, 1, 0, 0, 0));
  EXPECT_EQ(vec.size(), 1u);
  DDReleaseSurfaceVec(vec);
}

// A texture that cannot be made at all: silent without a text; with one the user sees it and the
// program is asked to close.
TEST_F(GfxTest, TextureFailureShowsTheStartUpTextAndAsksToClose) {
  ASSERT_TRUE(Init(true, 32, 0));
  MSG msg;
  // Drains the queue first, so a stale WM_CLOSE is not counted.
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  SoftD3D9Config().nMaxTextureWidth = 64;
  for (const char* szText : {"", "no texture"}) {
    g_lpDTCon->strTextureErr = szText;
    m_strLastBox.clear();
    DDSURFACEDATA sd;
    // With an empty text no box is shown and no WM_CLOSE is posted. With a text the box shows it
    // and the program is asked to close.
    EXPECT_FALSE(DDCreateSurface(&sd, 128, 8, 1, 1, DTMEMORYTYPE_SYSTEM, 0, 0)) << szText;
    EXPECT_EQ(m_strLastBox, szText);
    bool bClose = false;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) bClose = bClose || msg.message == WM_CLOSE;
    EXPECT_EQ(bClose, szText[0] != 0) << szText;
    DDReleaseSurface(&sd);
  }
}

TEST_F(GfxTest, DirectDrawSurfaceMovesToSystemMemoryWhenVideoMemoryIsFull) {
  ASSERT_TRUE(Init(false, 32, 0));
  // With no video memory at all, the surface lands in system memory and nDDMemType reads 1.
  SoftDDraw7Config().nVideoMemory = 0;
  DDSURFACEDATA sd;
  ASSERT_TRUE(DDCreateSurface(&sd, 8, 8, 1, 0, 0, 0, 0));
  EXPECT_EQ(sd.nDDMemType, 1);
  EXPECT_FALSE(sd.lpDDraw->lpDDS->InVideoMemory());
  DDReleaseSurface(&sd);
}

TEST_F(GfxTest, ReleasingTwoCopiesOfARecordIsHarmless) {
  ASSERT_TRUE(Init(true, 32, 0));
  DDSURFACEDATA a;
  ASSERT_TRUE(DDCreateSurface(&a, 8, 8, 1, 0, 0, 0, 0));
  // b is a by-value copy that holds the same handles as a. After the second release its lpDT is
  // null.
  DDSURFACEDATA b = a;
  DDReleaseSurface(&a);
  DDReleaseSurface(&b);
  EXPECT_EQ(b.lpDT, nullptr);
}

TEST_F(GfxTest, CheckBitmapSizeInDirectDraw) {
  ASSERT_TRUE(Init(false, 32, 0));
  WriteBmp24("bmp\\a.bmp", 40, 10, [](int, int) { return 0; });
  int bOver = -1;
  // The 40-pixel width exceeds the limit of 32, so bOver is set to 1. A missing file returns 0 and
  // resets bOver to 0.
  EXPECT_EQ(DDCheckBitmapSize(&bOver, "bmp\\a.bmp", 32, 32), 1);
  EXPECT_EQ(bOver, 1);
  EXPECT_EQ(DDCheckBitmapSize(&bOver, "bmp\\missing.bmp", 32, 32), 0);
  EXPECT_EQ(bOver, 0);
}

}  // namespace
