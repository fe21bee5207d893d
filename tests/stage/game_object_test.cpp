/*
 * Unit tests for the stage's object classes: cGameObject's Init, Assign, fly modes and facing
 * sign; cChara's footing, scaling, body box, setup and centring; and cPlayer's setup from a
 * definition plus the stage's player body settings. Tests that set or read stage globals such as
 * g_SystemData or g_EdStage create an ObjectStage first. Each case checks numbers worked out from
 * its arguments, so the numbers in a case must change together.
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "stage/chara.h"
#include "stage/item.h"
#include "stage/npc.h"
#include "stage/object_stage.h"
#include "stage/player.h"

using qmtest::ObjectStage;

namespace {

TEST(GameObject, InitStoresCurrentAndScaleOneValues) {
  cGameObject obj;
  // Nonzero velocity, inertia and flags set beforehand show that Init clears them.
  obj.m_dVX = 3;
  obj.m_dInertiaY = 2;
  obj.m_bAppeared = obj.m_bInView = 1;
  obj.m_byCondLatch = 1;
  // The expectations line the last three arguments up as direction 1, fly mode 2 (flying with
  // block hit 1, as in FlyModeTable) and clone 6, and the hit offset, size and cell values as
  // current and base values alike.
  obj.Init(7, 1, 2, 3, 44, g_apnItemAnime, 0, 4, 5, 24, 27, 32, 33, 1, 2, 6);
  EXPECT_EQ(obj.m_nId, 7);
  EXPECT_EQ(obj.m_nControl, 1);
  EXPECT_EQ(obj.m_nPlayerNo, 2);
  EXPECT_EQ(obj.m_nFaction, 3);
  EXPECT_EQ(obj.m_nGraphic, 44);
  EXPECT_EQ(obj.m_nLife, 2147483647);  // nobody gave it a lifetime: it never expires
  EXPECT_FALSE(obj.m_Anime.m_vecPattern.empty());
  EXPECT_EQ(obj.m_Area.nHitOffsetX, 4);
  EXPECT_EQ(obj.m_Area.nBaseHitOffsetX, 4);
  EXPECT_EQ(obj.m_Area.nHitOffsetY, 5);
  EXPECT_EQ(obj.m_Area.nBaseHitOffsetY, 5);
  EXPECT_EQ(obj.m_nWidth, 24);
  EXPECT_EQ(obj.m_nBaseWidth, 24);
  EXPECT_EQ(obj.m_nHeight, 27);
  EXPECT_EQ(obj.m_nBaseHeight, 27);
  EXPECT_EQ(obj.m_Area.nCellWidth, 32);
  EXPECT_EQ(obj.m_Area.nBaseCellWidth, 32);
  EXPECT_EQ(obj.m_Area.nCellHeight, 33);
  EXPECT_EQ(obj.m_Area.nBaseCellHeight, 33);
  EXPECT_EQ(obj.m_dVX, 0);
  EXPECT_EQ(obj.m_dInertiaY, 0);
  EXPECT_EQ(obj.m_nDir, 1);
  EXPECT_EQ(obj.m_bFlying, 1);
  EXPECT_EQ(obj.m_byBlockHit, 1);
  EXPECT_EQ(obj.m_sClone, 6);
  EXPECT_EQ(obj.m_bAppeared, 0);
  EXPECT_EQ(obj.m_bInView, 0);
  EXPECT_EQ(obj.m_byCondLatch, 0);

  cGameObject copy;
  // Assign carries the graphic and the animation's patterns over to the copy.
  copy.Assign(obj);
  EXPECT_EQ(copy.m_nGraphic, 44);
  EXPECT_EQ(copy.m_Anime.m_vecPattern.size(), obj.m_Anime.m_vecPattern.size());
}

TEST(GameObject, FlyModeTable) {
  struct Case {
    int nMode;
    int bFlying;
    int nBlockHit;
  } cases[] = {{0, 0, 1}, {1, 1, 0}, {2, 1, 1}, {3, 1, 2}};
  // Mode 0 walks with block hit 1, and modes 1 to 3 fly with block hit 0, 1 and 2; the 7s prove
  // that both fields are written.
  for (const Case& k : cases) {
    cGameObject obj;
    obj.m_bFlying = 7;
    obj.m_byBlockHit = 7;
    obj.ApplyFlyMode(k.nMode);
    EXPECT_EQ(obj.m_bFlying, k.bFlying) << k.nMode;
    EXPECT_EQ(obj.m_byBlockHit, k.nBlockHit) << k.nMode;
  }
  for (int nMode : {4, -1, 99}) {
    cGameObject obj;
    obj.ApplyFlyMode(3);
    // An unknown mode changes nothing: the values of mode 3, flying with block hit 2, remain.
    obj.ApplyFlyMode(nMode);
    EXPECT_EQ(obj.m_bFlying, 1) << nMode;
    EXPECT_EQ(obj.m_byBlockHit, 2) << nMode;
  }
}

TEST(GameObject, DirectionSign) {
  cGameObject obj;
  // A fresh object faces direction 0, which gives sign -1.
  EXPECT_EQ(obj.GetDirSign(), -1);
  obj.m_nDir = 1;
  EXPECT_EQ(obj.GetDirSign(), 1);
}

// A character that records its vertical clamps.
struct ClampCounter : cChara {
  // Counts its calls so the test can see KeepFooting clamp once when the scale changes and not at
  // all when it does not.
  int ClampY() override { return ++m_nClampY; }
  int m_nClampY = 0;
};

TEST(Chara, KeepFootingMovesTheFeetBackDown) {
  ObjectStage stage;
  struct Case {
    int bScaleByBody;
    int nNew, nOld;
    double dY;
  } cases[] = {
      {1, 1, 1, 500},           // equal scales change nothing
      {0, 2, 2, 500},
      {1, 2, 1, 500 - 20},      // up by the scale-1 body height
      {0, 2, 1, 500 - 32 + 12}, // up by the cell height, down by the body's offset in it
      {1, 1, 2, 500 + 20},
      {0, 3, 1, 500 - 64 + 24},
  };
  for (const Case& k : cases) {
    g_SystemData.m_bScaleByBody = k.bScaleByBody;
    ClampCounter c;
    c.Init(1, 1, 0, 0, 0, nullptr, 0, 6, 12, 20, 20, 32, 32, 1, 0, 0);
    c.m_dY = 500;
    // The body is 20 x 20 with Y offset 12 in a 32 cell. Going from scale 1 to 3 without body
    // scaling, the top rises two cells and drops two offsets: 500 - 64 + 24 = 460.
    c.KeepFooting(k.nNew, k.nOld);
    EXPECT_EQ(c.m_dY, k.dY) << k.bScaleByBody << " " << k.nNew << " " << k.nOld;
    EXPECT_EQ(c.m_nClampY, k.nNew == k.nOld ? 0 : 1);
  }
}

TEST(Chara, SetScaleOnACharacterKeepsItsFooting) {
  ObjectStage stage;
  g_SystemData.m_bScaleByBody = 1;
  cChara c;
  c.Init(1, 1, 0, 0, 0, nullptr, 0, 4, 8, 24, 24, 32, 32, 1, 0, 0);
  c.m_dX = 500;
  c.m_dY = 500;
  // Doubling the 24 x 24 body moves x left by half the growth, 12, and y up by the whole growth,
  // 24, so the centre column and the feet stay put.
  c.SetScale(2, 1);
  EXPECT_EQ(c.m_dX, 488);
  EXPECT_EQ(c.m_dY, 476);
  EXPECT_EQ(c.m_dY + c.m_nHeight, 500 + 24);  // the feet stay where they were
}

TEST(Chara, SetBodyBox) {
  struct Case {
    int nOffX, nOffY;
    BOOL bBottom;
    int w, h;
    int nBoxX, nBoxY;
  } cases[] = {
      {0, 0, 0, 20, 10, 6, 11},
      {0, 0, 1, 20, 10, 6, 22},
      {4, 8, 1, 24, 24, 0, 0},
      {4, 8, 0, 21, 13, 2, 2},  // 16 - 4 - 10, 16 - 8 - 6
      {0, 0, 0, 32, 32, 0, 0},
  };
  for (const Case& k : cases) {
    cChara c;
    c.Init(1, 1, 0, 0, 0, nullptr, 0, k.nOffX, k.nOffY, 24, 24, 32, 32, 1, 0, 0);
    // Box offsets are measured from the hit area. When centred they are 16 - offset - size / 2 in
    // integers, e.g. 16 - 4 - 10 = 2. At the bottom Y is 32 - offset Y - height, e.g. 32 - 8 - 24
    // = 0.
    c.SetBodyBox(k.bBottom, k.w, k.h);
    const HITBOX& b = c.m_BodyBox;
    EXPECT_EQ(b.nOffsetX, k.nBoxX) << k.w << "x" << k.h;
    EXPECT_EQ(b.nOffsetY, k.nBoxY) << k.w << "x" << k.h;
    EXPECT_EQ(b.nWidth, k.w);
    EXPECT_EQ(b.nHeight, k.h);
    EXPECT_EQ(b.nBaseOffsetX, b.nOffsetX);
    EXPECT_EQ(b.nBaseOffsetY, b.nOffsetY);
    EXPECT_EQ(b.nBaseWidth, k.w);
    EXPECT_EQ(b.nBaseHeight, k.h);
  }
}

TEST(Chara, SetupFromADefinitionAndWithout) {
  ObjectStage stage(40, 30, 2);
  cChara c;
  c.m_nHp = 5;
  c.m_bDead = 1;
  c.m_vecVar[3] = 9;
  c.m_lstHitGuard.push_back({1, 2});
  // With no definition Setup uses a default one and resets the HP, death, variables, targets,
  // flags and hit guards left over from before.
  c.Setup(nullptr, 100, 200, 2);
  EXPECT_EQ(c.m_sClone, 2);
  EXPECT_EQ(c.m_dHomeX, 100);
  EXPECT_EQ(c.m_dHomeY, 200);
  EXPECT_EQ(c.m_nHp, 0);  // the default definition, with HP and SP 0
  EXPECT_EQ(c.m_nSp, 0);
  EXPECT_EQ(c.m_Def.m_nMaxHp, cEdChara().m_nMaxHp);
  EXPECT_EQ(c.m_bDead, 0);
  EXPECT_EQ(c.m_nWallSide, -1);
  EXPECT_EQ(c.m_bAirborne, 1);
  EXPECT_EQ(c.m_vecVar, std::vector<int32_t>(9, 0));
  EXPECT_EQ(c.m_vecTarget.size(), 4u);
  EXPECT_EQ(c.m_vecFlagRunning.size(), 27u);
  EXPECT_TRUE(c.m_lstHitGuard.empty());

  cEdChara def;
  def.m_nMaxHp = 30;
  def.m_nMaxSp = 12;
  def.m_nSight = 3;
  def.m_nStop = 40;
  def.m_bScrollSync = 1;
  def.m_nStartEffect = 2;
  def.m_nStartEffectMode = 1;
  // Sight 3 becomes 48, stop 40 becomes a deceleration of 40 * 0.01 / 4, and scroll sync turns on
  // auto-scroll.
  c.Setup(&def, 0, 0, 0);
  EXPECT_EQ(c.m_nHp, 30);
  EXPECT_EQ(c.m_nSp, 12);
  EXPECT_EQ(c.m_nSight, 48);
  EXPECT_EQ(c.m_dStopDecel, 40 * 0.01 / 4);
  EXPECT_EQ(c.m_bAutoScroll, 1);
  EXPECT_EQ(c.m_CharaEffect.m_nEffect, 2);
  EXPECT_EQ(c.m_CharaEffect.m_nMode, 1);
}

TEST(Player, SetupTakesTheWalkingBodyInputAndFacing) {
  ObjectStage stage;
  g_EdStage.m_nPlayerBodyW = 20;
  g_EdStage.m_nPlayerBodyH = 28;
  g_EdStage.m_bPlayerBodyBottom = 1;
  cEdChara def;
  def.m_nControl = 0;
  def.m_nPassGroup = 5;
  def.m_nGraphicNo = 3;
  def.m_nDirection = 0;
  def.m_nMaxHp = 8;
  cPlayer hero;
  // The 20 x 28 player body is centred across the 32 cell, (32 - 20) / 2 = 6. At the bottom its Y
  // offset is 32 - 28 = 4, and centred it is 2.
  hero.Setup(11, def, 400, 500, 0);
  EXPECT_EQ(hero.m_nId, 11);
  EXPECT_EQ(hero.m_nControl, 0);
  EXPECT_EQ(hero.m_nFaction, 5);
  EXPECT_EQ(hero.m_nGraphic, 3);
  EXPECT_EQ(hero.m_nWidth, 20);
  EXPECT_EQ(hero.m_nHeight, 28);
  EXPECT_EQ(hero.m_Area.nHitOffsetX, 6);
  EXPECT_EQ(hero.m_Area.nHitOffsetY, 4);
  EXPECT_EQ(hero.m_Area.nCellWidth, 32);
  EXPECT_EQ(hero.m_nDir, 0);
  EXPECT_EQ(hero.m_pInput, &g_Input[0]);
  EXPECT_EQ(hero.m_nHp, 8);
  EXPECT_EQ(hero.m_bFlying, 0);
  EXPECT_EQ(hero.m_byBlockHit, 1);
  g_EdStage.m_bPlayerBodyBottom = 0;
  def.m_nDirection = 1;
  hero.Setup(11, def, 400, 500, 0);
  EXPECT_EQ(hero.m_Area.nHitOffsetY, 2);
  EXPECT_EQ(hero.m_nDir, 1);
}

TEST(Chara, BaseOperationsDoNothing) {
  cChara chara;
  // The base class's item, clamp, move and update all return 0 or null, and cItem's SetCentre
  // leaves the position alone.
  EXPECT_EQ(chara.GetItem(), nullptr);
  EXPECT_EQ(chara.ClampX(), 0);
  EXPECT_EQ(chara.MoveY(), 0);
  EXPECT_EQ(chara.Update(0), 0);
  cItem item;
  item.SetCentre(5, 5);
  EXPECT_EQ(item.m_dX, 0);
}

TEST(Chara, SetCentreMeasuresTheDrawnCell) {
  cChara c;
  c.Init(1, 1, 0, 0, 0, nullptr, 0, 4, 8, 24, 24, 32, 32, 1, 0, 0);
  c.m_dX = 100;
  c.m_dY = 100;
  c.m_Area.nLeft = 50;  // centre 66 on screen
  c.m_Area.nTop = 60;   // centre 76
  // ArriveAt shifts the position by the target minus the drawn cell's on-screen centre: x by 70 -
  // 66 = 4 to 104, y by 70 - 76 = -6 to 94.
  c.ArriveAt(70, 70, nullptr);
  EXPECT_EQ(c.m_dX, 104);
  EXPECT_EQ(c.m_dY, 94);
}

}  // namespace
