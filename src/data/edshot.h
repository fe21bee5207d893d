// cEdShot: the settings of the shot, sword and summon commands; every shot and sword object
// in play carries its own copy. Comments name each field the way the shot code reads it.
#pragma once
#include <cstdint>

#include "base/record.h"
#include "data/holder.h"

class cEdShot : public cRecord {
 public:
  cEdShot() = default;
  cEdShot(const cEdShot&) = default;
  cEdShot& operator=(const cEdShot&) = default;

  void RegisterFields(unsigned nVersion) override;
  bool Read(cRecFile& fp) override;
  bool Write(cRecFile& fp) override;
  // Cleared, then the defaults of a new shot.
  void SetDefault();
  // A size of 0 or less becomes 1; an effect row outside the Effect database becomes 0.
  void Validate();

  // Launch offset of clone step nClone: negated for a shooter facing right (nFacing 1) while
  // the offset's mirror switch is on.
  double GetOffsetX(int nClone, int nFacing) const;
  double GetOffsetY(int nClone, int nFacing) const;

  int8_t m_nCount = 0;             // shots per firing; summons: number of objects (m_nNum)
  int8_t m_nFormation = 0;         // 0..5
  int16_t m_anFormation[3] = {0, 0, 0};  // the formation's own values (m_nFormParam)
  int8_t m_nFormationRef = 0;      // 0 target, 1 hero, 2 self (m_nFormTarget)
  int8_t m_nDir = 0;               // direction code 0..12 (m_nDirection)
  int8_t m_bAim = 0;
  int8_t m_nTargetSlot = 0;        // target slot of the aim (m_nAimTarget)
  int16_t m_nAngle = 0;
  int16_t m_nAngleStep = 0;        // per clone value (m_nAngleClone)
  int8_t m_bMirrorAngle = 1;       // (m_bAngleMirror)
  int16_t m_nSpread = 0;
  int8_t m_nShotOpt1 = 0;          // launch point turns with the angle (m_bRotatePos)
  int8_t m_nClones = 0;            // extra volleys (m_nClone)
  int16_t m_nOffsetX = 0;
  int16_t m_nOffsetXStep = 0;      // (m_nOffsetXClone)
  int16_t m_nOffsetY = 0;
  int16_t m_nOffsetYStep = 0;      // (m_nOffsetYClone)
  int8_t m_nShotOpt2 = 1;          // X offset mirrored (m_bOffsetXMirror)
  int8_t m_nShotOpt3 = 0;          // Y offset mirrored (m_bOffsetYMirror)
  int16_t m_nGraphic = 0;
  int8_t m_nZ = 0;
  int8_t m_nShotOpt4 = 0;          // never drawn (m_bHidden)
  int8_t m_bOwnerFaction = 1;      // (m_bUserFaction)
  int8_t m_nFaction = 0;
  int8_t m_nShotOpt5 = 0;          // stored, unused in play
  int8_t m_nSize = 1;              // size multiplier (m_nScale)
  int8_t m_nShotOpt6 = 0;          // stored, unused in play
  int8_t m_nMoveType = 0;          // shot movement 0..9; sword: SwordType row (m_nMove)
  int16_t m_anMoveType[3] = {0, 0, 0};   // (m_nMoveParam)
  int8_t m_nTargetSlot2 = 0;       // (m_nMoveTarget)
  int8_t m_bScrollSync = 0;
  int16_t m_nSpeed = 0;
  int16_t m_nSpeedStep = 0;        // (m_nSpeedClone)
  int8_t m_nShotOpt7 = 0;          // acceleration on (m_bAccel)
  int16_t m_nAccel = 0;
  int16_t m_nAccelStep = 0;        // (m_nAccelClone)
  int8_t m_bLimitRange = 0;        // (m_bRange)
  int16_t m_nRange = 0;
  int16_t m_nRangeStep = 0;        // (m_nRangeClone)
  int8_t m_bStopAtRange = 0;
  int8_t m_bLimitLife = 0;         // (m_bLife)
  int16_t m_nLife = 0;
  int16_t m_nLifeStep = 0;         // (m_nLifeClone)
  int8_t m_nBlockHit = 0;          // passes through blocks (m_bPassBlock)
  int8_t m_nHitChara = 0;          // goes on after hitting a character (m_bPierceChara)
  int8_t m_nHitCharaAlt = 0;       // the same for block characters (m_bPierceBlockChara)
  int8_t m_bHitShots = 0;          // (m_bHitShot)
  int8_t m_nVanish = 0;
  int32_t m_nPower = 0;
  int16_t m_nShotOpt8 = 0;         // stored, unused in play
  int8_t m_nImpact = 0;
  int16_t m_nEffect = 0;           // Effect row, 0 none
  int8_t m_nItemPal = 0;           // 0 none, 1 common, 2 stage palette (m_nHitItemKind)
  int16_t m_nItem = 0;             // (m_nHitItemNo)
  int8_t m_nBlockMode = 0;
  int8_t m_nSummonPal = 0;         // 0 common, 1 stage palette (m_nPalette)
  int16_t m_nSummonIndex = 0;      // (m_nPaletteNo)
  int8_t m_nShotOpt9 = 0;          // summoned character's faction rule (m_nSummonFaction)
  int8_t m_nShotOpt10 = 0;         // summoned block refused under a player (m_bRefusePlayer)
  int8_t m_nShotOpt11 = 0;         // the same under other characters (m_bRefuseChara)
  int8_t m_nShotOpt12 = 0;         // summoned character gives no score (m_bNoScore)
  int8_t m_nShotOpt13 = 0;         // summoned character faces away (m_bSummonReverse)
  int8_t m_bAttack = 0;            // hits start attack flows (m_bHitFlow)
  int8_t m_nAttack = 0;            // flow ID carried by those hits (m_nHitFlowArg)
};

// Replaces the held shot by a new one with the defaults.
cEdShot& CreateEdShot(cEdHolder<cEdShot>& hold);
