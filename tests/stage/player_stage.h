// A hero on a block stage for tests of the player character: the stage's box sizes as a new
// stage has them, a hero placed by its body's left-top corner, and one sub-step of its update
// and moves as the play frame runs them, with a jump command stepped where its flows run.
#pragma once
#include "block_stage.h"
#include "stage/player.h"

namespace qmtest {

// Body 16 x 24 (flying 16 x 16), character box 16 x 24 (flying 16 x 16), shot box 12 x 8, shot
// against characters 16 x 16, item box 16 x 16; walking body and character box on the bottom.
inline void SetNewStageBoxes(cEdStage& st) {
  st.m_nPlayerBodyW = 16, st.m_nPlayerBodyH = 24, st.m_bPlayerBodyBottom = 1;
  st.m_nPlayerFlyBodyW = 16, st.m_nPlayerFlyBodyH = 16, st.m_bPlayerFlyBodyBottom = 0;
  st.m_nPlayerAttackW = 16, st.m_nPlayerAttackH = 24, st.m_bPlayerAttackBottom = 1;
  st.m_nPlayerAttack2W = 16, st.m_nPlayerAttack2H = 16, st.m_bPlayerAttack2Bottom = 0;
  st.m_nPlayerShotHitW = 12, st.m_nPlayerShotHitH = 8;
  st.m_nPlayerExtraW = 16, st.m_nPlayerExtraH = 16;
  st.m_nShotHitW2 = 16, st.m_nShotHitH2 = 16;
}

inline cEdChara HeroDef() {
  cEdChara def;
  def.m_nControl = 0;
  def.m_nDirection = 1;
  def.m_nMaxHp = 10;
  return def;
}

// The hero set up from def, its body's left-top at (x, y) of the map.
inline cPlayer& PlaceHero(const cEdChara& def, double dX, double dY) {
  g_vPlayer.clear();
  cPlayer& hero = g_vPlayer.emplace_back();
  hero.Setup(1, def, dX, dY, 0);
  hero.m_dX = dX;
  hero.m_dY = dY;
  hero.ClampX();
  hero.ClampY();
  return hero;
}

// Sub-step k of a frame for the hero: update (the jump command, when given, runs inside it),
// moves and block collision. The result of MoveY.
inline int HeroSubStep(cStageScene& sc, cPlayer& hero, int k, JUMPRUN* pJump = nullptr) {
  sc.m_nSubStep = k;
  hero.ClearContacts();
  hero.SavePosition();
  hero.StartUpdate();
  if (pJump != nullptr) hero.Jump(*pJump);
  hero.EndUpdate();
  hero.MoveX();
  sc.CollideBlocksX(hero);
  hero.ApplyGravity();
  const int r = hero.MoveY();
  sc.CollideBlocksY(hero);
  hero.DecayImpactX();
  hero.DecayImpactY();
  return r;
}

}  // namespace qmtest
