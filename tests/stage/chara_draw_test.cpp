#include <cmath>
#include <vector>

#include "data/database.h"
#include "data/system_data.h"
#include "platform/graphics/effects_fixture.h"
#include "platform/graphics/surface_lists.h"
#include "program/scene_manager.h"
#include "stage/chara.h"
#include "stage/graphic.h"
#include "stage/object_stage.h"
#include "stage/palette_anim.h"

namespace {

constexpr uint32_t BG = 0x333333;
constexpr int X0 = 100, Y0 = 50;  // where the character's cell is drawn

// The test cell: a distinct colour per pixel, its top-left 4 x 4 corner transparent.
uint32_t CellColour(int x, int y) { return 0x400080u + (static_cast<uint32_t>(x) << 16) + (static_cast<uint32_t>(y) << 8); }

class CharaDraw : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    m_vecSavedEffects = g_Database.m_vecCharaEffect;
    m_vecSavedSets = g_Database.m_vecAnimeSet;
    m_vecSavedRows = g_Database.m_vecBmpCharaExc;
    m_nSavedFps = g_SceneManager.m_nFps;
    g_SceneManager.m_nFps = 60;
    g_Database.m_vecCharaEffect.resize(2);
    g_Database.m_vecCharaEffect[0].m_nKind = 0;
    g_Database.m_vecAnimeSet.assign(1, cEdAnimeSet{});
    for (cEdAnime& state : g_Database.m_vecAnimeSet[0].m_vecState) state.m_vecFrame.assign(1, cEdAnimeFrame{});
    for (cEdAnime& state : g_Database.m_vecAnimeSet[0].m_vecState) state.m_vecFrame[0].m_nCell = 0;
    m_Chara.m_Def.m_nGraphicKind = 1;
    m_Chara.m_Def.m_nScale = 1;
    m_Chara.m_nControl = 1;
    m_Chara.SetAnimeSet(0, 1);
    SetScale(1);
  }
  void TearDown() override {
    for (DDSURFACEDATA& sd : g_vCharaSpSD) DDReleaseSurface(&sd);
    g_vCharaSpSD.clear();
    g_Database.m_vecCharaEffect = m_vecSavedEffects;
    g_Database.m_vecAnimeSet = m_vecSavedSets;
    g_Database.m_vecBmpCharaExc = m_vecSavedRows;
    g_SceneManager.m_nFps = m_nSavedFps;
    EffectsTest::TearDown();
  }

  // Raw value of a sheet pixel in the mode: opaque colours carry alpha in Direct3D textures.
  static uint32_t Texel(uint32_t rgb) { return rgb == 0 ? 0u : (g_lpDTCon ? 0xFF000000u | rgb : rgb); }
  static void Sheet(DDSURFACEDATA* sd, int w, int h, std::function<uint32_t(int, int)> f) {
    // Direct3D sheets are textures drawn by the device, as the game loads them.
    ASSERT_TRUE(DDCreateSurface(sd, w, h, 1, 1, g_lpDTCon ? DTMEMORYTYPE_VIDEO_NORT : DTMEMORYTYPE_SYSTEM, 0, 0));
    Fill(sd, 0, 0, w, h, [&](int x, int y) { return Texel(f(x, y)); });
  }
  static uint32_t CellTexel(int x, int y) { return (x < 4 && y < 4) ? 0u : CellColour(x & 31, y & 31); }
  // Character1 (both copies, 64 x 32) and the work surfaces.
  void Begin(bool bD3D, int nBpp = 32) {
    ASSERT_TRUE(Start(bD3D, nBpp));
    for (int i : {4, 22}) Sheet(&g_SystemSD[i], 64, 32, CellTexel);
    for (int i : {67, 68}) ASSERT_TRUE(DDCreateSurface(&g_SystemSD[i], 640, 480, 1, 1, DTMEMORYTYPE_SYSTEM, 0, 0));
    for (int i : {69, 70}) ASSERT_TRUE(DDCreateSurface(&g_SystemSD[i], 1024, 1024, 1, 1, DTMEMORYTYPE_SYSTEM, 0, 0));
    SelectCharaSurfaces();
    DDClearColor(&g_BackBuffer, 0xFF000000u | BG);
  }
  void SetScale(int s) {
    m_Chara.m_Def.m_nScale = static_cast<int8_t>(s);
    m_Chara.m_Area.nCellWidth = m_Chara.m_Area.nCellHeight = 32 * s;
    m_Chara.m_Area.nBaseCellWidth = m_Chara.m_Area.nBaseCellHeight = 32;
    m_Chara.m_dX = X0;
    m_Chara.m_dY = Y0;
  }
  void UseEffect(int nKind, std::vector<int> params, double dValue) {
    cEdCharaEffect& row = g_Database.m_vecCharaEffect[1];
    row.m_nKind = nKind;
    for (size_t i = 0; i < 5; ++i) row.m_anParam[i] = i < params.size() ? params[i] : 0;
    m_Chara.m_CharaEffect = cCharaEffectInst{};
    m_Chara.m_CharaEffect.m_nEffect = 1;
    m_Chara.m_CharaEffect.m_dCurrent = dValue;
  }
  bool Shows(int x, int y, int cx, int cy) { return ColorAt(&g_BackBuffer, x, y) == CellColour(cx, cy); }
  uint32_t At(int x, int y) { return ColorAt(&g_BackBuffer, x, y); }

  qmtest::ObjectStage m_Stage;
  cChara m_Chara;
  std::vector<cEdCharaEffect> m_vecSavedEffects;
  std::vector<cEdAnimeSet> m_vecSavedSets;
  std::vector<cEdBmpCharaExc> m_vecSavedRows;
  int m_nSavedFps = 0;
};

TEST_F(CharaDraw, PlainCellIsKeyedAndAScaledOneStretched) {
  for (bool bD3D : {true, false}) {
    Begin(bD3D);
    m_Chara.Draw(&g_BackBuffer, 0);
    EXPECT_TRUE(Shows(X0 + 5, Y0 + 6, 5, 6)) << bD3D;
    EXPECT_TRUE(Shows(X0 + 31, Y0 + 31, 31, 31)) << bD3D;
    EXPECT_EQ(At(X0 + 1, Y0 + 1), BG) << bD3D;  // transparent corner
    EXPECT_EQ(At(X0 + 32, Y0 + 10), BG) << bD3D;
    EXPECT_EQ(At(X0 - 1, Y0 + 10), BG) << bD3D;
    SetScale(2);
    DDClearColor(&g_BackBuffer, 0xFF000000u | BG);
    m_Chara.Draw(&g_BackBuffer, 0);
    EXPECT_TRUE(Shows(X0 + 10, Y0 + 12, 5, 6)) << bD3D;
    EXPECT_TRUE(Shows(X0 + 63, Y0 + 63, 31, 31)) << bD3D;
    EXPECT_EQ(At(X0 + 64, Y0 + 10), BG) << bD3D;
    SetScale(1);
    TearDown();
    SetUp();
  }
}

TEST_F(CharaDraw, ZoomDrawsAtOwnSizeAt32AndCentredDoubleAt64) {
  Begin(true);
  UseEffect(11, {10, 0, 0}, 32);
  m_Chara.Draw(&g_BackBuffer, 0);
  EXPECT_TRUE(Shows(X0 + 5, Y0 + 6, 5, 6));
  EXPECT_EQ(At(X0 - 1, Y0 + 10), BG);
  DDClearColor(&g_BackBuffer, 0xFF000000u | BG);
  UseEffect(11, {10, 0, 0}, 64);
  m_Chara.Draw(&g_BackBuffer, 0);
  EXPECT_TRUE(Shows(X0 - 16 + 10, Y0 - 16 + 12, 5, 6));
  EXPECT_TRUE(Shows(X0 + 47, Y0 + 47, 31, 31));
  EXPECT_EQ(At(X0 - 17, Y0 + 10), BG);
  EXPECT_EQ(At(X0 + 48, Y0 + 10), BG);
  EXPECT_EQ(m_Chara.m_CharaEffect.m_nEffect, 1);  // still running
}

// Blink is hidden first for P1 + 1 frames, translucency shown first; held frames keep the rhythm.
TEST_F(CharaDraw, BlinkAndTranslucencyOverEightFrames) {
  Begin(true);
  struct {
    int kind;
    std::vector<int> shown;
  } cases[] = {{6, {0, 0, 0, 1, 1, 0, 0, 1}}, {14, {1, 1, 1, 0, 0, 1, 1, 0}}};
  for (auto& c : cases) {
    UseEffect(c.kind, {100, 2}, 0);
    std::vector<int> shown;
    for (int i = 0; i < 8; ++i) {
      DDClearColor(&g_BackBuffer, 0xFF000000u | BG);
      m_Chara.Draw(&g_BackBuffer, 0);
      shown.push_back(At(X0 + 5, Y0 + 6) != BG);
    }
    EXPECT_EQ(shown, c.shown) << c.kind;
    // Held, the counter stands (below P1 nothing flips).
    m_Chara.m_CharaEffect.m_nWorkCounter = 1;
    m_Chara.Draw(&g_BackBuffer, 1);
    EXPECT_EQ(m_Chara.m_CharaEffect.m_nWorkCounter, 1) << c.kind;
    EXPECT_EQ(m_Chara.m_CharaEffect.m_bWorkFlag, c.shown.back() == (c.kind == 6)) << c.kind;
  }
}

// A transparent character only steps its effect.
TEST_F(CharaDraw, TransparentCharacterDrawsNothing) {
  Begin(true);
  m_Chara.m_Def.m_bTransparent = 1;
  UseEffect(6, {100, 1}, 0);
  for (int i = 0; i < 4; ++i) m_Chara.Draw(&g_BackBuffer, 0);
  EXPECT_EQ(At(X0 + 5, Y0 + 6), BG);
  EXPECT_EQ(m_Chara.m_CharaEffect.m_nWorkCounter, 1);  // flipped on frames 2, 3 and 4
  EXPECT_EQ(m_Chara.m_CharaEffect.m_bWorkFlag, 1);
}

TEST_F(CharaDraw, MarkOnlyWithItsSwitchExactlyOne) {
  Begin(false);
  // Mark sheets: 43 for the plain copy, 44 the stretch source, a colour per 32-pixel cell.
  Sheet(&g_SystemSD[43], 128, 480, [](int x, int y) { return 0x100000u | (x / 32) << 8 | (y / 32); });
  Sheet(&g_SystemSD[44], 128, 480, [](int x, int y) { return 0x200000u | (x / 32) << 8 | (y / 32); });
  SelectCharaSurfaces();
  m_Chara.m_Def.m_nGraphicKind = 5;  // no picture: only the mark shows
  m_Chara.m_Def.m_nMark = 16;        // column 1, row 1
  for (int nSwitch : {0, 2, -1}) {
    m_Chara.m_Def.m_bShowMark = static_cast<int8_t>(nSwitch);
    m_Chara.Draw(&g_BackBuffer, 0);
    EXPECT_EQ(At(X0 + 5, Y0 + 6), BG) << nSwitch;
  }
  m_Chara.m_Def.m_bShowMark = 1;
  m_Chara.Draw(&g_BackBuffer, 0);
  EXPECT_EQ(At(X0, Y0), 0x100101u);
  EXPECT_EQ(At(X0 + 31, Y0 + 31), 0x100101u);
  EXPECT_EQ(At(X0 + 32, Y0 + 31), BG);
  SetScale(3);
  m_Chara.m_bPinScreenX = 1;
  m_Chara.m_nPinScreenX = 300;
  m_Chara.Draw(&g_BackBuffer, 0);
  EXPECT_EQ(At(300, Y0), 0x200101u);
  EXPECT_EQ(At(300 + 95, Y0 + 95), 0x200101u);
  EXPECT_EQ(At(300 + 96, Y0 + 95), BG);
}

// Effect kinds the drawer table does not have draw plainly; a split into 0 bands is one band; a
// dedicated bitmap with cell factor 0 has cells of 32.
TEST_F(CharaDraw, BadEffectKindsBandsAndCellFactorsDrawSafely) {
  Begin(true);
  for (int nKind : {17, -1, 1000}) {
    DDClearColor(&g_BackBuffer, 0xFF000000u | BG);
    UseEffect(nKind, {10, 0, 0, 0, 0}, 5);
    m_Chara.Draw(&g_BackBuffer, 0);
    EXPECT_TRUE(Shows(X0 + 5, Y0 + 6, 5, 6)) << nKind;
  }
  for (int nBands : {0, -3}) {
    DDClearColor(&g_BackBuffer, 0xFF000000u | BG);
    UseEffect(2, {10, 0, 0, nBands}, 3);
    m_Chara.Draw(&g_BackBuffer, 0);
    EXPECT_TRUE(Shows(X0 + 3 + 5, Y0 + 6, 5, 6)) << nBands;  // the whole cell is the first band
    EXPECT_TRUE(Shows(X0 + 3 + 31, Y0 + 31, 31, 31)) << nBands;
  }
  g_vCharaSpSD.resize(4);
  for (DDSURFACEDATA& sd : g_vCharaSpSD) Sheet(&sd, 64, 64, CellTexel);
  g_Database.m_vecBmpCharaExc.resize(2);
  g_Database.m_vecBmpCharaExc[1].m_bOwnCellSize = 1;
  g_Database.m_vecBmpCharaExc[1].m_nCellSize = 0;
  m_Chara.m_Def.m_nGraphicKind = 4;
  m_Chara.m_nGraphic = 1;
  UseEffect(0, {}, 0);
  m_Chara.m_CharaEffect.m_nEffect = 0;
  DDClearColor(&g_BackBuffer, 0xFF000000u | BG);
  m_Chara.Draw(&g_BackBuffer, 0);
  EXPECT_TRUE(Shows(X0 + 5, Y0 + 6, 5, 6));
  EXPECT_EQ(At(X0 + 32, Y0 + 6), BG);
}

// The tint of an invincible character is put on around the drawing and taken off after it.
TEST_F(CharaDraw, InvincibleTintIsTakenOffAfterTheEffect) {
  Begin(true);
  const cSystemData saved = g_SystemData;
  g_SystemData.m_bInvincibleTint = 1;
  g_aColourAnim[2] = COLOURANIM{0xFF00FF00, 4};  // modulate with green
  m_Chara.m_Def.m_nInvincible = 1;
  m_Chara.m_Def.m_nColourChange = 2;
  g_Database.m_vecAnimeSet[0].m_nInvincibleCell = 0;
  for (int nKind : {0, 11, 8}) {
    DDClearColor(&g_BackBuffer, 0xFF000000u | BG);
    UseEffect(nKind, {10, 0, 0}, nKind == 11 ? 32 : 0);
    m_Chara.Draw(&g_BackBuffer, 0);
    EXPECT_EQ(At(X0 + 5, Y0 + 6), CellColour(5, 6) & 0x00FF00u) << nKind;
    EXPECT_EQ(g_lpDTCon->dwDiffuse, 0xFFFFFFFFu) << nKind;
    EXPECT_EQ(g_lpDTCon->nColorOp, 4) << nKind;
  }
  g_SystemData = saved;
  ResetColourAnim();
}

TEST_F(CharaDraw, DeathDisplay) {
  Begin(true);
  m_Chara.UpdateScreenRect();  // the stage drawing's part
  // A computer character without a death effect is done at once; with one, when it ends.
  EXPECT_EQ(m_Chara.DrawDead(&g_BackBuffer, 0), 1);
  UseEffect(1, {10, 0, 0}, 0);
  EXPECT_EQ(m_Chara.DrawDead(&g_BackBuffer, 0), 0);
  EXPECT_TRUE(Shows(X0 + 5, Y0 + 6, 5, 6));  // the burst at spread 0
  // The hero: the 61st unheld frame at 60 frames a second.
  m_Chara.m_nControl = 0;
  m_Chara.m_CharaEffect.m_nEffect = 0;
  for (int i = 1; i <= 60; ++i) ASSERT_EQ(m_Chara.DrawDead(&g_BackBuffer, 0), 0) << i;
  EXPECT_EQ(m_Chara.DrawDead(&g_BackBuffer, 1), 0);
  EXPECT_EQ(m_Chara.DrawDead(&g_BackBuffer, 0), 1);
  EXPECT_EQ(m_Chara.m_nDeadFrames, 61);
  // With an effect running the hero's display waits for it.
  m_Chara.m_nDeadFrames = 100;
  UseEffect(6, {10, 1}, 0);
  EXPECT_EQ(m_Chara.DrawDead(&g_BackBuffer, 0), 0);
  EXPECT_EQ(m_Chara.m_nDeadFrames, 100);
}

// Every drawer in every back end, plain and scaled: the effect keeps running and nothing is
// drawn outside the reach of the effect.
TEST_F(CharaDraw, EveryKindInEveryModeAndScale) {
  struct {
    bool bD3D;
    int nBpp;
  } modes[] = {{true, 32}, {false, 32}, {false, 16}, {false, 8}};
  for (auto mode : modes) {
    Begin(mode.bD3D, mode.nBpp);
    for (int s : {1, 2}) {
      SetScale(s);
      for (int nKind = 0; nKind < CHARA_EFFECT_KINDS; ++nKind) {
        const uint32_t nFar = RawAt(&g_BackBuffer, 400, 300);
        UseEffect(nKind, {10, 4, 8, 3, 2}, 4);
        m_Chara.Draw(&g_BackBuffer, 0);
        m_Chara.Draw(&g_BackBuffer, 1);
        EXPECT_EQ(m_Chara.m_CharaEffect.m_nEffect, 1) << nKind;
        EXPECT_EQ(RawAt(&g_BackBuffer, 400, 300), nFar) << nKind << " " << mode.nBpp << " " << s;
        // Values far out of any sensible range draw without overflowing anything.
        for (double dValue : {1e300, -1e300, std::nan("")}) {
          UseEffect(nKind, {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN}, dValue);
          m_Chara.Draw(&g_BackBuffer, 0);
        }
      }
    }
    TearDown();
    SetUp();
  }
}

// The DirectDraw branches read the sheet directly: rotation by 0 degrees and a circle wider than
// the cell give the cell back.
TEST_F(CharaDraw, DirectDrawRotationAndCircleOfTheWholeCell) {
  Begin(false);
  UseEffect(7, {10, 0, 0}, 0);
  m_Chara.Draw(&g_BackBuffer, 0);
  EXPECT_TRUE(Shows(X0 + 5, Y0 + 6, 5, 6));
  EXPECT_TRUE(Shows(X0 + 20, Y0 + 25, 20, 25));
  DDClearColor(&g_BackBuffer, 0xFF000000u | BG);
  UseEffect(10, {10, 0, 0, 1}, 100);
  m_Chara.Draw(&g_BackBuffer, 0);
  EXPECT_TRUE(Shows(X0 + 5, Y0 + 6, 5, 6));
  EXPECT_TRUE(Shows(X0 + 30, Y0 + 29, 30, 29));
}

// Through the work surfaces: a mosaic of 1-pixel blocks (Direct3D detours it through the effect
// surface) and a scaled zoom at its own size give the cell back, keyed, where it belongs.
TEST_F(CharaDraw, WorkSurfacePathsGiveTheCellBack) {
  Begin(true);
  for (int s : {1, 2}) {
    SetScale(s);
    for (int nKind : {15, 11}) {
      DDClearColor(&g_BackBuffer, 0xFF000000u | BG);
      UseEffect(nKind, {10, 0, 0}, nKind == 15 ? 1 : 32);
      m_Chara.Draw(&g_BackBuffer, 0);
      EXPECT_TRUE(Shows(X0 + 5 * s, Y0 + 6 * s, 5, 6)) << nKind << " " << s;
      EXPECT_TRUE(Shows(X0 + 32 * s - 1, Y0 + 32 * s - 1, 31, 31)) << nKind << " " << s;
      EXPECT_EQ(At(X0 + 1, Y0 + 1), BG) << nKind << " " << s;
      EXPECT_EQ(At(X0 + 32 * s, Y0 + 10), BG) << nKind << " " << s;
    }
  }
}

TEST_F(CharaDraw, GraphicIconIsSixteenSquare) {
  Begin(true);
  DDClearColor(&g_BackBuffer, 0xFF000000u | BG);
  DrawGraphicIcon(&g_BackBuffer, 10, 10, 1, 0, 0);
  EXPECT_TRUE(Shows(10 + 8, 10 + 8, 17, 17));  // halved: every other pixel
  EXPECT_EQ(At(10 + 16, 10 + 8), BG);
  for (int nKind : {5, -1}) {
    DDClearColor(&g_BackBuffer, 0xFF000000u | BG);
    DrawGraphicIcon(&g_BackBuffer, 10, 10, nKind, 0, 0);
    EXPECT_EQ(At(18, 18), BG);
  }
}

}  // namespace
