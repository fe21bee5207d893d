// The hero's body, boxes and hit-box display list, and its camera.
#include <gtest/gtest.h>

#include "player_stage.h"

namespace {

using qmtest::BlockStage;

struct BOXVALUES {
  int x, y, w, h;
  bool operator==(const BOXVALUES&) const = default;
};
BOXVALUES Of(const HITBOX& b) { return {b.nOffsetX, b.nOffsetY, b.nWidth, b.nHeight}; }
BOXVALUES BaseOf(const HITBOX& b) { return {b.nBaseOffsetX, b.nBaseOffsetY, b.nBaseWidth, b.nBaseHeight}; }

std::vector<int> TypesOf(const cPlayer& hero) {
  std::vector<int> v;
  for (const HITVIEW& e : hero.m_vecHitView) v.push_back(e.nType);
  return v;
}

TEST(PlayerBody, BodyAndBoxesFollowTheFlyOption) {
  BlockStage st;
  qmtest::SetNewStageBoxes(g_EdStage);
  cPlayer& hero = qmtest::PlaceHero(qmtest::HeroDef(), 400, 400);
  // Walking: body 16 x 24 on the cell's bottom; the character box on the bottom too; the shot and
  // item boxes centred in the cell.
  EXPECT_EQ(hero.m_nWidth, 16);
  EXPECT_EQ(hero.m_nHeight, 24);
  EXPECT_EQ(hero.m_Area.nHitOffsetX, 8);
  EXPECT_EQ(hero.m_Area.nHitOffsetY, 8);
  EXPECT_EQ(Of(hero.m_BodyBox), (BOXVALUES{0, 0, 16, 24}));
  EXPECT_EQ(Of(hero.m_ShotBox), (BOXVALUES{2, 4, 12, 8}));
  EXPECT_EQ(Of(hero.m_ItemBox), (BOXVALUES{0, 0, 16, 16}));
  EXPECT_EQ(hero.m_nOverlapGrace, 0);

  hero.m_dVX = hero.m_dVY = hero.m_dInertiaX = hero.m_dInertiaY = 1;
  hero.SetFlyMode(2, 0);
  EXPECT_EQ(hero.m_bFlying, 1);
  EXPECT_EQ(hero.m_byBlockHit, 1);
  EXPECT_EQ(hero.m_Def.m_nFlyMode, 2);
  EXPECT_EQ(hero.m_nOverlapGrace, 2);
  EXPECT_EQ(hero.m_dVX, 1);  // taking off keeps the speeds
  EXPECT_EQ(hero.m_nHeight, 16);
  EXPECT_EQ(hero.m_Area.nHitOffsetY, 8);  // the flying body is centred
  EXPECT_EQ(Of(hero.m_BodyBox), (BOXVALUES{0, 0, 16, 16}));
  EXPECT_EQ(Of(hero.m_ShotBox), (BOXVALUES{2, 4, 12, 8}));

  hero.m_nOverlapGrace = 0;
  hero.SetFlyMode(1, 0);  // still flying: no grace
  EXPECT_EQ(hero.m_nOverlapGrace, 0);
  hero.SetFlyMode(0, 0);  // landing from flight stops it
  EXPECT_EQ(hero.m_nOverlapGrace, 2);
  EXPECT_EQ(hero.m_dVX, 0);
  EXPECT_EQ(hero.m_dVY, 0);
  EXPECT_EQ(hero.m_dInertiaX, 0);
  EXPECT_EQ(hero.m_dInertiaY, 0);
  EXPECT_EQ(hero.m_nHeight, 24);
}

TEST(PlayerBody, HitRangeSourceChoosesTheCharacterBox) {
  const struct {
    int nSource;
    BOXVALUES box;
  } aCase[] = {{0, {0, 0, 16, 24}},  {1, {2, 4, 12, 8}}, {2, {0, 0, 16, 16}},
               {3, {-8, -8, 32, 32}}, {4, {0, 0, 0, 0}}};  // other sources leave the box as it was
  for (const auto& c : aCase) {
    BlockStage st;
    qmtest::SetNewStageBoxes(g_EdStage);
    g_EdStage.m_nPlayerExtraW = 10;  // shot against characters: 10 x 12
    g_EdStage.m_nPlayerExtraH = 12;
    cEdChara def = qmtest::HeroDef();
    def.m_nHitRange = static_cast<int8_t>(c.nSource);
    cPlayer& hero = qmtest::PlaceHero(def, 400, 400);
    BOXVALUES want = c.box;
    if (c.nSource == 2) want = {3, 2, 10, 12};
    EXPECT_EQ(Of(hero.m_BodyBox), want) << c.nSource;
  }
}

TEST(PlayerBody, GiantFlyModeAndScaleMultiplyTheBoxes) {
  BlockStage st;
  qmtest::SetNewStageBoxes(g_EdStage);
  cEdChara def = qmtest::HeroDef();
  def.m_nScale = 0;  // counts as 1
  cPlayer& hero = qmtest::PlaceHero(def, 400, 400);
  EXPECT_EQ(hero.m_Def.m_nScale, 1);
  hero.m_Def.m_nScale = 2;
  hero.SetFlyMode(0, 1);
  EXPECT_EQ(hero.m_nWidth, 32);
  EXPECT_EQ(hero.m_nBaseWidth, 16);
  EXPECT_EQ(hero.m_Area.nCellWidth, 64);
  EXPECT_EQ(hero.m_Area.nHitOffsetY, 16);
  EXPECT_EQ(Of(hero.m_ShotBox), (BOXVALUES{4, 8, 24, 16}));
  EXPECT_EQ(BaseOf(hero.m_ShotBox), (BOXVALUES{2, 4, 12, 8}));
  hero.ScaleExtra(3);
  EXPECT_EQ(Of(hero.m_ItemBox), (BOXVALUES{0, 0, 48, 48}));
  EXPECT_EQ(Of(hero.m_ShotBox), (BOXVALUES{6, 12, 36, 24}));
  // The boxes' rectangles follow the body's whole-pixel position.
  hero.m_dX = 100.75;
  hero.m_dY = 200.5;
  hero.UpdateHitX();
  hero.UpdateHitY();
  EXPECT_EQ(hero.m_ShotBox.rc.dLeft, 106);
  EXPECT_EQ(hero.m_ShotBox.rc.dRight, 141);
  EXPECT_EQ(hero.m_ShotBox.rc.dTop, 212);
  EXPECT_EQ(hero.m_ShotBox.rc.dBottom, 235);
}

TEST(PlayerBody, DisplayListIsLargestFirstAndEqualAreasKeepTheirOrder) {
  BlockStage st;
  qmtest::SetNewStageBoxes(g_EdStage);
  g_EdStage.m_nHitBoxShow1 = 1;
  g_EdStage.m_nHitBoxShow4 = 2;
  g_EdStage.m_nHitBoxColor2 = 3;
  g_EdStage.m_nHitBoxColor3 = 99;  // outside the eight colours: held at the last
  cPlayer& hero = qmtest::PlaceHero(qmtest::HeroDef(), 400, 400);
  // Body 16 x 24 = character box 16 x 24 > item box 16 x 16 > shot box 12 x 8.
  EXPECT_EQ(TypesOf(hero), (std::vector<int>{HITVIEW_BODY, HITVIEW_CHARA, HITVIEW_ITEM, HITVIEW_SHOT}));
  // All four of one area: body, item, character, shot.
  for (auto* p : {&g_EdStage.m_nPlayerBodyH, &g_EdStage.m_nPlayerAttackH, &g_EdStage.m_nShotHitH2}) *p = 8;
  for (auto* p : {&g_EdStage.m_nPlayerBodyW, &g_EdStage.m_nPlayerAttackW, &g_EdStage.m_nShotHitW2}) *p = 12;
  hero.SetFlyMode(0, 0);
  EXPECT_EQ(TypesOf(hero), (std::vector<int>{HITVIEW_BODY, HITVIEW_ITEM, HITVIEW_CHARA, HITVIEW_SHOT}));
  const std::vector<HITVIEW>& v = hero.m_vecHitView;
  EXPECT_EQ(v[0].nKind, 1);
  EXPECT_EQ(v[0].nColour, 208);
  EXPECT_EQ(v[1].nKind, 2);
  EXPECT_EQ(v[2].nKind, 0);
  EXPECT_EQ(v[2].nColour, 220);
  EXPECT_EQ(v[3].nColour, 236);
}

TEST(PlayerBody, CameraCentresTheBodyWithinTheScrollLimits) {
  BlockStage st(60, 40);
  qmtest::SetNewStageBoxes(g_EdStage);
  cScroll& sx = st.m_Scene.m_ScrollX;
  cScroll& sy = st.m_Scene.m_ScrollY;
  sx.m_nLimitMin = 640;
  sx.m_nLimitMax = 1600;
  cPlayer& hero = qmtest::PlaceHero(qmtest::HeroDef(), 1000, 900);
  EXPECT_EQ(sx.m_dPos, 1000 - 312);
  EXPECT_EQ(sy.m_dPos, 900 - 228);
  const struct {
    double x;
    double dScroll;
    int nCode;  // 1: beyond the scroll-limit area
  } aCase[] = {{700, 640, 0}, {1000.5, 688.5, 0}, {1400, 960, 0}, {1599, 960, 1}};
  for (const auto& c : aCase) {
    hero.m_dX = c.x;
    EXPECT_EQ(hero.ClampX(), c.nCode) << c.x;
    EXPECT_EQ(sx.m_dPos, c.dScroll) << c.x;
  }
  // Walking, the hero is held in the stage only; flying, in the scroll-limit area.
  hero.m_dX = 1700;
  EXPECT_EQ(hero.ClampX(), 1);
  EXPECT_EQ(hero.m_dX, 1700);
  EXPECT_EQ(hero.m_dRight, 1715);
  hero.SetFlyMode(1, 0);
  hero.ClampX();
  EXPECT_EQ(hero.m_dX, 1600 - 16);
  // An auto-scrolling axis is left alone.
  sx.m_bAutoScroll = 1;
  sx.m_dPos = 700;
  hero.m_dX = 1000;
  hero.ClampX();
  EXPECT_EQ(sx.m_dPos, 700);
}

}  // namespace

namespace {

TEST(PlayerBody, ScreenRectRoundsAsTheHerosOwn) {
  BlockStage st(40, 30);
  qmtest::SetNewStageBoxes(g_EdStage);
  cPlayer& hero = qmtest::PlaceHero(qmtest::HeroDef(), 1000, 900);  // offsets 8, 8
  cScroll& sx = st.m_Scene.m_ScrollX;
  cScroll& sy = st.m_Scene.m_ScrollY;
  hero.m_dX = 300.5;
  hero.m_dY = 200.5;
  sx.m_dPos = 100.7;
  sy.m_dPos = 50.7;
  hero.UpdateScreenRect();
  EXPECT_EQ(hero.m_Area.nLeft, 191);  // trunc(300.5 - 100.7 - 8)
  EXPECT_EQ(hero.m_Area.nRight, 222);
  EXPECT_EQ(hero.m_Area.nTop, 141);
  EXPECT_EQ(hero.m_Area.nBottom, 172);
  // Auto-scrolling axes take whole pixels of each.
  sx.m_dAutoSpeed = sy.m_dAutoSpeed = 1;
  hero.UpdateScreenRect();
  EXPECT_EQ(hero.m_Area.nLeft, 192);  // 300 - 100 - 8
  EXPECT_EQ(hero.m_Area.nTop, 142);
}

}  // namespace
