// Carrying a player's status from one stage to the next. Each of the 25 carry switches names
// one group of the character definition or of the play; System data enables a group for the
// project, the save data's switch says the group has been stored.
#include "base/guarded.h"
#include "data/play_link.h"
#include "data/save_data.h"
#include "data/system_data.h"

namespace {

// Copies the definition members of carry group k (0..10, 13..21) from src to dst.
void CopyCharaGroup(cEdChara& dst, const cEdChara& src, int k) {
  // Groups 11, 12 and 22 to 24 (HP, SP, time, lives, music) are not definition members; they fall
  // to default and nothing is copied.
  switch (k) {
    case 0:
      dst.m_nGraphicKind = src.m_nGraphicKind;
      dst.m_nGraphicNo = src.m_nGraphicNo;
      dst.m_nGraphicOffset = src.m_nGraphicOffset;
      break;
    case 1: dst.m_nAnimeSet = src.m_nAnimeSet; break;
    case 2: dst.m_nZ = src.m_nZ; break;
    case 3: dst.m_bTransparent = src.m_bTransparent; break;
    case 4:
      dst.m_nStartEffect = src.m_nStartEffect;
      dst.m_nStartEffectMode = src.m_nStartEffectMode;
      dst.m_bStartEffectLoop = src.m_bStartEffectLoop;
      break;
    case 5: dst.m_bFixedDir = src.m_bFixedDir; break;
    case 6: dst.m_nFlyMode = src.m_nFlyMode; break;
    case 7: dst.m_nInvincible = src.m_nInvincible; break;
    case 8: dst.m_nScale = src.m_nScale; break;
    case 9: dst.m_bScrollSync = src.m_bScrollSync; break;
    case 10:
      dst.m_nSightShape = src.m_nSightShape;
      dst.m_nSight = src.m_nSight;
      break;
    case 13: dst.m_nMaxHp = src.m_nMaxHp; break;
    case 14: dst.m_nMaxSp = src.m_nMaxSp; break;
    case 15: dst.m_nHitRange = src.m_nHitRange; break;
    case 16: dst.m_nPower = src.m_nPower; break;
    case 17: dst.m_nImpact = src.m_nImpact; break;
    case 18: dst.m_nDefence = src.m_nDefence; break;
    case 19: dst.m_nImpactResist = src.m_nImpactResist; break;
    case 20: dst.m_nStop = src.m_nStop; break;
    case 21:
      dst.m_vecFlow.clear();
      for (const auto& f : src.m_vecFlow) dst.m_vecFlow.push_back(f);
      break;
    default: break;
  }
}

// Whether System data enables carry group k for the project; every store and restore step asks
// this first.
bool CarryOn(int k) { return VecAt(g_SystemData.m_vecCarryOn, k) != 0; }

}  // namespace

void cSaveData::StoreCarry(int nPlayer, const cEdChara* pChara, int nHp, int nSp, int nV1, int nV2, int nV3,
                           int nTime, int nLife, int nBgm) {
  // Set even when no group is enabled, so RestoreCarry and RestoreCarryHpSp act on the next stage.
  m_bCarried = 1;
  cCarryStatus& c = VecAt(m_vecCarryStatus, nPlayer);
  for (int k = 0; k < SAVE_CARRY_SWITCHES; ++k) {
    if (!CarryOn(k)) continue;
    switch (k) {
      // The start effect comes from the caller's three values, not from pChara, so it is stored
      // even when pChara is null; RestoreCarry copies it back through CopyCharaGroup like the
      // definition groups.
      case 4:
        c.m_Chara.m_nStartEffect = static_cast<int16_t>(nV1);
        c.m_Chara.m_nStartEffectMode = static_cast<int8_t>(nV2);
        c.m_Chara.m_bStartEffectLoop = static_cast<int8_t>(nV3);
        break;
      case 11: c.m_nHp = nHp; break;
      case 12: c.m_nSp = nSp; break;
      case 22: c.m_nTime = nTime; break;
      case 23: c.m_nLife = nLife; break;
      case 24: c.m_nBgm = nBgm; break;
      default:
        // With no definition the group's stored members stay as they were, yet the group's switch
        // below is still set.
        if (pChara) CopyCharaGroup(c.m_Chara, *pChara, k);
        break;
    }
    // The save data's switch records that group k was stored; RestoreCarry and RestoreCarryHpSp
    // skip a group whose switch is 0.
    VecAt(m_vecCarrySwitch, k) = 1;
  }
}

void cSaveData::RestoreCarry(int nPlayer, cEdChara* pChara) {
  // Nothing was stored since the save was reset, so the new stage keeps its own values.
  if (!m_bCarried) return;
  cCarryStatus& c = VecAt(m_vecCarryStatus, nPlayer);
  for (int k = 0; k < SAVE_CARRY_SWITCHES; ++k) {
    if (!CarryOn(k) || !VecAt(m_vecCarrySwitch, k)) continue;
    switch (k) {
      // HP and SP are not put into the definition here; RestoreCarryHpSp hands them to the
      // caller's variables.
      case 11:
      case 12: break;
      case 22: SetStageTimeLimit(c.m_nTime); break;
      case 23: m_nLife = c.m_nLife; break;
      case 24: SetStageBgm(c.m_nBgm); break;
      default:
        if (!pChara) break;
        CopyCharaGroup(*pChara, c.m_Chara, k);
        // A carried graphic number 0 is raised to 1 when restored.
        if (k == 0 && pChara->m_nGraphicNo == 0) pChara->m_nGraphicNo = 1;
        break;
    }
  }
}

void cSaveData::RestoreCarryHpSp(int nPlayer, int* pHp, int* pSp) {
  if (!m_bCarried) return;
  cCarryStatus& c = VecAt(m_vecCarryStatus, nPlayer);
  // Each value is handed over only when its group is enabled for the project and was stored;
  // otherwise the caller's value stays.
  if (pHp && CarryOn(11) && VecAt(m_vecCarrySwitch, 11)) *pHp = c.m_nHp;
  if (pSp && CarryOn(12) && VecAt(m_vecCarrySwitch, 12)) *pSp = c.m_nSp;
}

void cSaveData::ClearCarryOnMiss() {
  // Groups System data marks as lost on a miss get their stored switch cleared, so RestoreCarry
  // skips them while the values stay in the status.
  for (int k = 0; k < SAVE_CARRY_SWITCHES; ++k)
    if (VecAt(g_SystemData.m_vecCarryLoseOnMiss, k)) VecAt(m_vecCarrySwitch, k) = 0;
}
