// The shot half of the contact pass: shots and swords against the characters of other factions.
#include <algorithm>

#include "core/guarded.h"
#include "data/common_palette.h"
#include "data/stage.h"
#include "data/system_data.h"
#include "stage/chara.h"
#include "stage/item.h"
#include "stage/item_apply.h"
#include "stage/player.h"
#include "stage/shot.h"
#include "stage/stage_scene.h"
#include "stage/stage_sound.h"

namespace {

// A shot without power, impact or hit item passes through after its contact trigger.
bool HarmlessShotsPass() { return g_SystemData.m_bHarmlessShotsPass != 0; }

bool InView(const cGameObject& o) { return g_EdStage.m_bContactRule == 0 || o.m_bInView; }

bool CanBeHit(const cChara& c) { return InView(c) && c.m_bAppeared && !c.m_bDead && c.m_Def.m_nInvincible != 2; }

bool IsHarmful(const cShot& s) { return s.m_Def.m_nPower != 0 || s.m_Def.m_nImpact != 0 || s.m_Def.m_nItemPal != 0; }

// The shot's hit item: 1 the common palette's row, 2 the stage palette's; null when there is none.
const cEdItem* HitItemDef(const cShot& s) {
  const std::vector<cEdItem>* pList = s.m_Def.m_nItemPal == 1   ? &g_CommonPalette.m_vecPalItem
                                      : s.m_Def.m_nItemPal == 2 ? &g_EdStage.m_vecPalItem
                                                                : nullptr;
  const int n = s.m_Def.m_nItem;
  if (pList == nullptr || n < 0 || static_cast<size_t>(n) >= pList->size()) return nullptr;
  return &(*pList)[static_cast<size_t>(n)];
}

int ApplyHitItem(const cShot& s) {
  const cEdItem* pDef = HitItemDef(s);
  if (pDef == nullptr || g_vPlayer.empty()) return 0;
  cEdItem def(*pDef);
  cItem item;
  item.Init(0, def, 0);
  item.m_bAppeared = 1;  // given where the shot hit, as present as a block's item
  return ApplyItem(&item, &g_vPlayer.front());
}

bool HasHit(const cShot& s, const cChara& c) {
  return std::find(s.m_lstHitChara.begin(), s.m_lstHitChara.end(), c.m_nId) != s.m_lstHitChara.end();
}

}  // namespace

int cStageScene::ShotContacts() {
  const bool bRun = g_EdStage.m_nSubLevel == 0 || VecAt(m_vecContactStep, m_nSubStep - 1) != 0;
  const int nFactions = static_cast<int>(std::min(m_vecShotByFaction.size(), m_vecCharaByFaction.size()));
  for (int i = 0; bRun && i < nFactions; ++i) {
    std::list<cShot*>& lstShot = m_vecShotByFaction[static_cast<size_t>(i)];
    for (int j = 0; j < nFactions && !lstShot.empty(); ++j) {
      std::list<cChara*>& lstChara = m_vecCharaByFaction[static_cast<size_t>(j)];
      if (j == i || lstChara.empty()) continue;
      for (auto itS = lstShot.begin(); itS != lstShot.end();) {
        cShot& s = **itS;
        ++itS;
        if (s.m_bVanish || !InView(s)) continue;
        bool bGone = false;
        for (cChara* pC : lstChara) {
          cChara& c = *pC;
          if (!CanBeHit(c) || !Intersects(c.m_ShotBox.rc, s.m_HitRect) || HasHit(s, c)) continue;
          const bool bHarmful = IsHarmful(s);
          if (bHarmful && c.m_nInvincible > 0) continue;
          c.StartTriggeredFlows(7, s.m_pOwner, 0);
          if (s.m_pOwner != nullptr && s.m_bHitFlow) s.m_pOwner->StartTriggeredFlows(20, &c, s.m_nHitFlowArg);
          if (!bHarmful && HarmlessShotsPass()) continue;
          c.DamageFromShot(s);
          c.ShotHitTriggers(s);
          if (c.m_nHp <= 0) {
            if (c.m_nControl != 0) StageSE(SE_DEFEAT);
            if (const int r = CheckDeath(c)) return r;
          } else {
            StageSE(SE_HIT);
            if (HarmlessShotsPass() || bHarmful) c.StartInvincible();
          }
          const bool bPierce = c.m_Def.m_bBlockChara ? s.m_Def.m_nHitCharaAlt == 1 : s.m_Def.m_nHitChara == 1;
          if (!s.m_bShot || bPierce) s.m_lstHitChara.push_back(c.m_nId);
          else bGone = true;
          if (const int r = ApplyHitItem(s)) return r;
        }
        if (bGone && !s.m_bVanish) RemoveShotAt(&s);
      }
    }
  }
  for (auto it = m_lstShot.begin(); it != m_lstShot.end();) {
    if (it->m_bVanish) it = RemoveShot(m_lstShot, it);
    else ++it;
  }
  return RESULT_GO;
}
