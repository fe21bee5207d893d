// The test display of distance conditions on the software device.
#include <gtest/gtest.h>

#include <functional>

#include "base/globals.h"
#include "platform/graphics/palette.h"
#include "program/main_wnd.h"
#include "stage/distance_draw.h"
#include "stage/stage_draw_fixture.h"

namespace {

// Fixture for DrawDistanceConds: one appeared NPC of faction 1, drawn at (400, 300) with a 32 x 32
// box, and a palette whose indexes 200 to 249 are distinct. The palette and the editor flag are
// restored afterwards.
class DistanceDraw : public StageDrawTest {
 protected:
  void SetUp() override {
    StageDrawTest::SetUp();
    // The whole palette is saved because SetUp overwrites part of it and TearDown puts all 256
    // entries back.
    for (int n = 0; n < 256; ++n) m_aSaved[n] = g_Palette[n];
    // Distinct colours for the display's palette range.
    for (int n = 200; n < 250; ++n) g_Palette[n] = PALETTEENTRY{static_cast<BYTE>(n), 10, 20, 0};
    // Every faction list is emptied so that only this fixture's character is drawn.
    Scene().m_vecCharaByFaction.assign(cStageScene::FACTIONS, {});
    m_bSavedEditor = g_bFromEditor;
    cNpc& c = g_lstNpc.emplace_back();
    c.Init(1, 1, 0, 1, 0, nullptr, 0, 0, 0, 32, 32, 32, 32, 1, 1, 0);
    c.m_dX = 320 + 400;  // drawn at (400, 300)
    c.m_dY = 320 + 300;
    c.LimitX(-1);
    c.LimitY(-1);
    c.UpdateScreenRect();
    c.m_bAppeared = 1;
    Scene().m_vecCharaByFaction[1].push_back(&c);
  }
  void TearDown() override {
    for (int n = 0; n < 256; ++n) g_Palette[n] = m_aSaved[n];
    g_bFromEditor = m_bSavedEditor;
    StageDrawTest::TearDown();
  }
  cNpc& Chara() { return g_lstNpc.front(); }
  // A displayed distance condition of D = 32, colour 2.
  static cEdCond Shown(int nRegion, int nMode = 1) {
    cEdCond c;
    c.m_nKind = COND_DISTANCE;
    c.m_nShape = static_cast<int8_t>(nRegion);
    c.m_nValue = 2;
    c.m_nStatus = 2;
    c.m_nSubject = static_cast<int8_t>(nMode);
    return c;
  }
  // Draws one frame with the blink counter at nCounter after its step.
  void Draw(int nCounter) {
    ClearBack(0);
    // The counter is set one step behind so that the draw's own step lands on nCounter; Draw(0)
    // stores 31, which wraps to 0.
    DistanceBlinkCounter() = (nCounter + 31) % 32;
    DrawDistanceConds(&g_BackBuffer);
  }

  PALETTEENTRY m_aSaved[256];
  int32_t m_bSavedEditor = 0;
};

TEST_F(DistanceDraw, SpansAreLinesAtTheirEdgesInTheBlinkColour) {
  Chara().m_Def.m_vecCond = {Shown(0)};
  Draw(16);
  // Colour 2 at counter 16 is index 218; at counters 7 and 0 it is 216.
  const uint32_t dwColour = Pal(208 + 2 * 4 + 2);
  for (int y : {0, 240, 479}) {
    // Region 0 draws the columns D outside the box, 400 - 32 = 368 and 432 + 32 = 464, over the
    // full height from 0 to 479, and nothing between them.
    EXPECT_EQ(At(368, y), dwColour) << y;
    EXPECT_EQ(At(464, y), dwColour) << y;
    EXPECT_EQ(At(369, y), 0u) << y;
    EXPECT_EQ(At(463, y), 0u) << y;
  }
  Draw(7);
  EXPECT_EQ(At(368, 10), Pal(208 + 8));
  // The counter wraps from 31 to 0.
  DistanceBlinkCounter() = 31;
  DrawDistanceConds(&g_BackBuffer);
  EXPECT_EQ(DistanceBlinkCounter(), 0);
  // Vertical regions draw rows, facing right region 4 spans from the centre down.
  Chara().m_Def.m_vecCond = {Shown(3)};
  Draw(0);
  // Region 3 draws the rows 300 - 32 = 268 and 332 + 32 = 364 across the whole width.
  EXPECT_EQ(At(0, 268), Pal(216));
  EXPECT_EQ(At(639, 364), Pal(216));
  EXPECT_EQ(At(100, 300), 0u);
  Chara().m_nDir = 1;
  Chara().m_Def.m_vecCond = {Shown(4)};
  Draw(0);
  // Facing right, region 4 runs only from the centre row 316 down to 364, so row 268 stays empty.
  EXPECT_EQ(At(5, 316), Pal(216));
  EXPECT_EQ(At(5, 364), Pal(216));
  EXPECT_EQ(At(5, 268), 0u);
  // A circle of radius D around the drawn cell's centre (416, 316).
  Chara().m_Def.m_vecCond = {Shown(6)};
  Draw(0);
  // Points at distance 32 to the right of and above the centre lie on the ring; the centre itself
  // does not.
  EXPECT_EQ(At(448, 316), Pal(216));
  EXPECT_EQ(At(416, 284), Pal(216));
  EXPECT_EQ(At(416, 316), 0u);
}

TEST_F(DistanceDraw, SwitchesDecideWhetherItShows) {
  struct CASE {
    const char* szCase;
    std::function<void(cNpc&, cEdCond&)> fnSet;
    bool bShown;
  };
  const CASE aCase[] = {
      {"always", [](cNpc&, cEdCond&) {}, true},
      {"off", [](cNpc&, cEdCond& c) { c.m_nSubject = 0; }, false},
      {"editor only, free play", [](cNpc&, cEdCond& c) { c.m_nSubject = 2; }, false},
      {"editor only, test play", [](cNpc&, cEdCond& c) { c.m_nSubject = 2, g_bFromEditor = 1; }, true},
      {"not appeared", [](cNpc& n, cEdCond&) { n.m_bAppeared = 0; }, false},
      {"not appeared, shown before", [](cNpc& n, cEdCond& c) { n.m_bAppeared = 0, c.m_nValueSrc = 1; }, true},
      {"transparent", [](cNpc& n, cEdCond&) { n.m_Def.m_bTransparent = 1; }, false},
      {"transparent, shown anyway", [](cNpc& n, cEdCond& c) { n.m_Def.m_bTransparent = 1, c.m_nValueWhose = 1; }, true},
      {"dead", [](cNpc& n, cEdCond&) { n.m_bDead = 1; }, false},
      {"latched", [](cNpc& n, cEdCond&) { n.m_Def.m_bCondLatch = 1, n.m_byCondLatch = 1; }, false},
  };
  for (const CASE& c : aCase) {
    SCOPED_TRACE(c.szCase);
    cNpc& n = Chara();
    // The character and the editor flag carry over between cases, so each case first puts them
    // back to the shown default.
    n.m_bAppeared = 1;
    n.m_bDead = 0;
    n.m_Def.m_bTransparent = 0;
    n.m_Def.m_bCondLatch = n.m_byCondLatch = 0;
    g_bFromEditor = 0;
    cEdCond cond = Shown(0);
    c.fnSet(n, cond);
    // The same condition in a flow: the second pass.
    n.m_Def.m_vecCond.clear();
    n.m_Def.m_vecFlow.assign(1, cEdFlow());
    n.m_Def.m_vecFlow[0].m_vecCond = {cond};
    Draw(0);
    // At counter 0, column 368 holds the region-0 line in colour 216 when the switches allow it. A
    // character that has not appeared shows only with m_nValueSrc 1, a transparent one only with
    // m_nValueWhose 1, and a latched one stays hidden.
    EXPECT_EQ(At(368, 100) == Pal(216), c.bShown);
    n.m_Def.m_vecFlow.clear();
  }
}

}  // namespace
