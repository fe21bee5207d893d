// The shot half of the contact pass: shots and swords against the characters of other factions.
#include <algorithm>

#include "base/guarded.h"
#include "data/common_palette.h"
#include "data/stage.h"
#include "data/system_data.h"
#include "stage/chara.h"
#include "stage/contact_pairs.h"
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

const DRECT& ShotBox(const cChara& c) { return c.m_ShotBox.rc; }

// Whether a shot takes part in hitting characters now (one to vanish takes no more part).
bool TakesPart(const cShot& s) { return !s.m_bVanish && InView(s); }

const DRECT& HitRect(const cShot& s) { return s.m_HitRect; }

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

bool HasHit(const cShot& s, const cChara& c) {
  return std::find(s.m_lstHitChara.begin(), s.m_lstHitChara.end(), c.m_nId) != s.m_lstHitChara.end();
}

// One shot against one character of another faction: QUIET when nothing happened or only
// triggers, damage and invincibility followed (none of which moves an object or changes a list);
// CHANGED once a death was looked at or an item given (either runs flows, which may do anything);
// STOP with the result when that ends the pass. bGone is set when a shot spends itself on the hit.
ePAIR HitChara(cStageScene& sc, cShot& s, cChara& c, bool& bGone, int& nResult) {
  if (!CanBeHit(c) || !Intersects(c.m_ShotBox.rc, s.m_HitRect) || HasHit(s, c)) return ePAIR::QUIET;
  const bool bHarmful = IsHarmful(s);
  if (bHarmful && c.m_nInvincible > 0) return ePAIR::QUIET;
  c.StartTriggeredFlows(7, s.m_pOwner, 0);
  if (s.m_pOwner != nullptr && s.m_bHitFlow) s.m_pOwner->StartTriggeredFlows(20, &c, s.m_nHitFlowArg);
  if (!bHarmful && HarmlessShotsPass()) return ePAIR::QUIET;
  c.DamageFromShot(s);
  c.ShotHitTriggers(s);
  ePAIR e = ePAIR::QUIET;
  if (c.m_nHp <= 0) {
    if (c.m_nControl != 0) StageSE(SE_DEFEAT);
    e = ePAIR::CHANGED;
    if ((nResult = sc.CheckDeath(c)) != cStageScene::RESULT_GO) return ePAIR::STOP;
  } else {
    StageSE(SE_HIT);
    if (HarmlessShotsPass() || bHarmful) c.StartInvincible();
  }
  const bool bPierce = c.m_Def.m_bBlockChara ? s.m_Def.m_nHitCharaAlt == 1 : s.m_Def.m_nHitChara == 1;
  if (!s.m_bShot || bPierce) s.m_lstHitChara.push_back(c.m_nId);
  else bGone = true;
  const cEdItem* pItem = HitItemDef(s);
  if (pItem == nullptr || g_vPlayer.empty()) return e;
  // The item, given where the shot hit, is as present as a block's item.
  cEdItem def(*pItem);
  cItem item;
  item.Init(0, def, 0);
  item.m_bAppeared = 1;
  if ((nResult = ApplyItem(&item, &g_vPlayer.front())) != cStageScene::RESULT_GO) return ePAIR::STOP;
  return ePAIR::CHANGED;
}

}  // namespace

int cStageScene::ShotContacts() {
  const bool bRun = g_EdStage.m_nSubLevel == 0 || VecAt(m_vecContactStep, m_nSubStep - 1) != 0;
  const size_t nFactions = std::min(m_vecShotByFaction.size(), m_vecCharaByFaction.size());
  int nResult = RESULT_GO;
  if (bRun && (m_bGeneralContacts ? !ShotsHitCharasGeneral(nFactions, nResult) : !ShotsHitCharas(nFactions, nResult)))
    return nResult;
  for (auto it = m_lstShot.begin(); it != m_lstShot.end();) {
    if (it->m_bVanish) it = RemoveShot(m_lstShot, it);
    else ++it;
  }
  return RESULT_GO;
}

bool cStageScene::ShotsHitCharasGeneral(size_t nFactions, int& nResult) {
  for (size_t i = 0; i < nFactions; ++i) {
    std::list<cShot*>& lstShot = m_vecShotByFaction[i];
    for (size_t j = 0; j < nFactions && !lstShot.empty(); ++j) {
      std::list<cChara*>& lstChara = m_vecCharaByFaction[j];
      if (j == i || lstChara.empty()) continue;
      for (auto itS = lstShot.begin(); itS != lstShot.end();) {
        cShot& s = **itS;
        ++itS;
        if (!TakesPart(s)) continue;
        bool bGone = false;
        for (cChara* pC : lstChara)
          if (HitChara(*this, s, *pC, bGone, nResult) == ePAIR::STOP) return false;
        if (bGone && !s.m_bVanish) RemoveShotAt(&s);
      }
    }
  }
  return true;
}

// The same pairs in the same order from flat arrays: the shots of a faction that take part with
// their boxes, and the grids of the characters' shot boxes. After a visit that may have changed
// anything both are read again, and the walk goes on after that shot and character.
bool cStageScene::ShotsHitCharas(size_t nFactions, int& nResult) {
  m_vecShotBoxGrid.resize(nFactions);
  cContactGrid<cShot>& rows = m_ShotRows;
  for (size_t i = 0; i < nFactions; ++i) {
    std::list<cShot*>& lstShot = m_vecShotByFaction[i];
    for (size_t j = 0; j < nFactions && !lstShot.empty(); ++j) {
      std::list<cChara*>& lstChara = m_vecCharaByFaction[j];
      if (j == i || lstChara.empty()) continue;
      cContactGrid<cChara>& grid = m_vecShotBoxGrid[j];
      if (!grid.Current(m_nContactGen)) GatherCharaGrids(j, CanBeHit, ShotBox);
      if (!rows.Current(m_nContactGen) || m_nShotRowsFaction != i) {
        rows.GatherRows(lstShot, TakesPart, HitRect, m_nContactGen);
        m_nShotRowsFaction = i;
      }
      for (size_t r = 0; r < rows.Size();) {
        const std::vector<uint32_t>* pFound = &grid.Meeting(rows.Box(r), 0);
        if (pFound->empty()) {
          ++r;
          continue;
        }
        cShot& s = *rows.Object(r);
        uint32_t nPosS = rows.Pos(r);
        bool bGone = false, bRead = false;
        for (size_t f = 0; f < pFound->size();) {
          cChara* pC = grid.Object((*pFound)[f]);
          const ePAIR e = HitChara(*this, s, *pC, bGone, nResult);
          if (e == ePAIR::STOP) return false;
          if (e == ePAIR::QUIET) {
            ++f;
            continue;
          }
          ++m_nContactGen;
          bRead = true;
          grid.Gather(lstChara, CanBeHit, ShotBox, m_nContactGen, pC);
          rows.GatherRows(lstShot, TakesPart, HitRect, m_nContactGen, &s);
          if (rows.WatchedPos() != cContactGrid<cShot>::NONE) nPosS = rows.WatchedPos();
          if (grid.WatchedPos() == cContactGrid<cChara>::NONE) break;
          pFound = &grid.Meeting(s.m_HitRect, grid.After(grid.WatchedPos()));
          f = 0;
        }
        if (bRead) r = rows.At(nPosS);  // where the shot now stands (Size() when it takes no part)
        if (bGone && !s.m_bVanish) {
          RemoveShotAt(&s);
          if (r < rows.Size()) rows.Forget(r);
        }
        r = bRead ? rows.After(nPosS) : r + 1;
      }
    }
  }
  return true;
}
