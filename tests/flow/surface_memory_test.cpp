// Where the picture and message-window commands put their surfaces under DirectDraw: video memory
// while enough of it is free, system memory once less than a fifth of it is.
#include <gtest/gtest.h>

#include <cstdint>

#include "data/cmd.h"
#include "data/database.h"
#include "flow/cmd_effect.h"
#include "flow/msg_window.h"
#include "host/ddraw/soft_ddraw7.h"
#include "platform/graphics/display_report.h"
#include "platform/graphics/surface_lists.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

using namespace qmstage;

namespace {

// Video memory of nTotalMB with nFreeMB free beside what the stage uses.
void SetVideoMemory(uint64_t nFreeMB, uint64_t nTotalMB) {
  SoftDDraw7Config().nVideoMemory = SoftDDraw7Config().nTotalVideoMemory = uint64_t{1024} << 20;
  int nTotal = 0, nFree = 0;
  GetVRAMInfo(&nTotal, &nFree);
  const uint64_t nUsedMB = static_cast<uint64_t>(nTotal - nFree);  // rounded up to a whole MB
  SoftDDraw7Config().nVideoMemory = (nUsedMB + nFreeMB) << 20;
  SoftDDraw7Config().nTotalVideoMemory = nTotalMB << 20;
}

bool InVideoMemory(const DDSURFACEDATA& sd) { return sd.lpDDraw && sd.lpDDraw->lpDDS->InVideoMemory(); }

TEST(SurfaceMemory, PicturesAndMessageWindowsGoToSystemMemoryWhenVideoMemoryRunsLow) {
  StageHarness h;
  h.SetFadeTime(1);
  h.UseDirectDraw(32);
  StageBuilder b(20, 15);
  b.Row(13, std::string(20, '#')).Hero(2, 12);
  b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  h.Load(b.Build());
  h.Start(eSTART::TEST_PLAY);
  h.Run("10");
  ASSERT_NE(g_lpStageScene, nullptr);
  ASSERT_FALSE(g_vPlayer.empty());
  g_Database.m_vecPicture.resize(2);
  g_Database.m_vecPicture[1].m_strFile = "bmp\\Accessory.bmp";
  struct CASE {
    uint64_t nFreeMB, nTotalMB;
    int nMemType;
  };
  // 20 of 100 free is enough; 19 of 100 is not.
  for (CASE c : {CASE{60, 100, 0}, CASE{20, 100, 0}, CASE{19, 100, 1}, CASE{8, 400, 1}}) {
    SCOPED_TRACE(testing::Message() << c.nFreeMB << " of " << c.nTotalMB);
    SetVideoMemory(c.nFreeMB, c.nTotalMB);
    int nTotal = 0, nFree = 0;
    GetVRAMInfo(&nTotal, &nFree);
    ASSERT_EQ(nFree, static_cast<int>(c.nFreeMB));
    ASSERT_EQ(nTotal, static_cast<int>(c.nTotalMB));
    // "ピクチャーの表示" of picture 1 at its own size, no id.
    cEdCmd pic;
    pic.m_nKind = 32;
    pic.m_vecParam = {1, 0, 0, 0, 0, 0, 1, 100, 1, 0, 0, 0, 0, 0, 0};
    ExecShowPicture(g_vPlayer[0], pic);
    ASSERT_FALSE(g_lstPictureSurfInfo.empty());
    EXPECT_EQ(g_lstPictureSurfInfo.back().nDDMemType, c.nMemType);
    EXPECT_EQ(InVideoMemory(g_lstPictureSurface.back()), c.nMemType == 0);
    SetVideoMemory(c.nFreeMB, c.nTotalMB);  // as free again as for the picture
    cMsgWindow w;
    w.Init(cMsgWindow::KIND_TEXT, "Hi", 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_NE(w.m_pSurface, nullptr);
    EXPECT_EQ(g_lstMsgSurfInfo.back().nDDMemType, c.nMemType);
    EXPECT_EQ(InVideoMemory(*w.m_pSurface), c.nMemType == 0);
    w.ReleaseSurface();
  }
  g_lpStageScene->ReleasePictures();
}

}  // namespace
