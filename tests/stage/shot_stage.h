// A block stage with a shooter, a hero and the shot list emptied around a test, and helpers that
// make a shot or fire a definition.
#pragma once
#include <cmath>
#include <list>
#include <vector>

#include "block_stage.h"
#include "data/edshot.h"
#include "stage/shot.h"
#include "stage/shot_args.h"
#include "stage/shot_fire.h"

namespace qmtest {

class ShotStage : public BlockStage {
 public:
  // The shooter (faction 1, computer) has a 32 x 32 body at stage pixels (x, y); the hero
  // (faction 0) sits at (hx, hy). Scroll 0.
  explicit ShotStage(int nHitLevel = 1, double dX = 600, double dY = 600, double dHX = 900, double dHY = 600)
      : BlockStage(40, 40, nHitLevel) {
    g_EdStage.m_nShotHitW = g_EdStage.m_nShotHitH = 8;
    g_EdStage.m_nShotHitWCom = g_EdStage.m_nShotHitHCom = 12;
    g_EdStage.m_dSpeedLimitStep = 1000;
    m_Scene.m_vecShotByFaction.assign(cStageScene::FACTIONS, {});
    m_Scene.m_lstShot.clear();
    cPlayer& hero = g_vPlayer.emplace_back();
    hero.m_nId = 100;
    PlaceChara(hero, dHX, dHY, 0, 0, 1);
    hero.UpdateScreenRect();
    cNpc& npc = g_lstNpc.emplace_back();
    npc.m_nId = 7;
    PlaceChara(npc, dX, dY, 1, 1, 1);
    npc.m_nDir = 0;
    npc.UpdateScreenRect();
    m_pShooter = &npc;
  }
  ~ShotStage() { m_Scene.m_lstShot.clear(); }

  cNpc& Shooter() { return *m_pShooter; }
  cPlayer& Hero() { return g_vPlayer.front(); }

  // A shot of the definition made by the shooter with a launch at (x, y) and velocity (vx, vy).
  cShot& Make(const cEdShot& def, double dVX, double dVY, double dSpeed, int nX = 600, int nY = 600) {
    SHOTARGS a;
    a.dVX = dVX;
    a.dVY = dVY;
    a.dSpeed = dSpeed;
    a.nX = nX;
    a.nY = nY;
    a.nRange = def.m_nRange;
    a.nLife = def.m_nLife;
    cShot& s = m_Scene.m_lstShot.emplace_back();
    s.Init(m_Scene.m_nNextShotId++, &Shooter(), cShot::KIND_SHOT, def, a);
    s.m_pTarget = s.m_pOwner = nullptr;
    return s;
  }

  void Fire(const cEdShot& def) { FireShot(m_Scene.m_lstShot, Shooter(), def); }

 private:
  cNpc* m_pShooter = nullptr;
};

inline cEdShot ShotDef(int nFormation, int nCount, int nSpeed) {
  cEdShot d;
  d.SetDefault();
  d.m_nFormation = static_cast<int8_t>(nFormation);
  d.m_nCount = static_cast<int8_t>(nCount);
  d.m_nSpeed = static_cast<int16_t>(nSpeed);
  d.m_nSize = 1;
  return d;
}

}  // namespace qmtest
