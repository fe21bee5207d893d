// The test display of a distance circle in play on the stage harness, through either device.
#include <gtest/gtest.h>

#include <string>

#include "data/cond.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/npc.h"

using namespace qmstage;

namespace {

// A character on the floor shows the circle of a distance condition of its (never started) flow:
// radius D around its cell's centre. DirectDraw draws a circle over 64 pixels as one of 64 in a
// 129 x 129 corner of a work surface, stretched to 2D x 2D: its top is two rows thick there (the
// picture's first row makes two of 200), where a circle traced at its size has one.
TEST(DistancePlay, DirectDrawStretchesCirclesOver64Pixels) {
  struct CASE {
    const char* szName;
    bool bDirectDraw;
    int nRadius;
    int nTopRows;
  };
  const CASE aCase[] = {
      {"DirectDraw, 100", true, 100, 2},
      {"DirectDraw, 64", true, 64, 1},
      {"Direct3D, 100", false, 100, 1},
  };
  for (const CASE& c : aCase) {
    SCOPED_TRACE(c.szName);
    cEdCond circle;
    circle.m_nKind = COND_DISTANCE;
    circle.m_nShape = 6;
    circle.m_nValue = c.nRadius / 16;
    circle.m_nValueIndex = static_cast<int16_t>(c.nRadius % 16);
    circle.m_nSubject = 1;  // always shown
    circle.m_nStatus = 2;   // colour
    cEdFlow never;
    never.m_nTrigger = 22;
    never.m_vecCond = {circle};
    cEdChara npc = StageBuilder::PlainNpc(2);
    npc.m_vecFlow = {never};
    StageBuilder b(20, 15);
    b.Row(13, std::string(20, '#')).Hero(2, 12).Npc(npc, 10, 12);
    b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
    StageHarness h;
    if (c.bDirectDraw) h.UseDirectDraw(16);
    h.SetFadeTime(1);
    h.SetPixels(true);
    h.Load(b.Build());
    h.Start(eSTART::FREE);
    h.Run("5");
    ASSERT_EQ(g_lstNpc.size(), 1u);
    const int cx = g_lstNpc.front().CentreX(), cy = g_lstNpc.front().CentreY();
    const int yTop = cy - c.nRadius;
    const uint32_t dwBack = h.Pixel(cx, yTop - 3);
    const uint32_t dwRing = h.Pixel(cx, yTop);
    EXPECT_NE(dwRing, dwBack);
    for (int y = yTop + 1; y < yTop + 6; ++y)
      EXPECT_EQ(h.Pixel(cx, y), y < yTop + c.nTopRows ? dwRing : dwBack) << y;
    // Left and right the circle stays within its 2D x 2D square.
    EXPECT_EQ(h.Pixel(cx - c.nRadius - 1, cy - 8), dwBack);
    EXPECT_EQ(h.Pixel(cx + c.nRadius + 1, cy - 8), dwBack);
  }
}

}  // namespace
