// Character definitions: an entry of a palette, a character placed on the stage, the status a
// player carries between stages.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/record.h"
#include "data/cond.h"
#include "data/flow.h"

class cEdChara : public cRecord {
 public:
  static constexpr int INHERIT_GROUPS = 37;

  cEdChara();
  cEdChara(const cEdChara& src);
  cEdChara& operator=(const cEdChara& src);
  ~cEdChara() override;

  // Cleared, 37 clear inherit flags and the character defaults; position, conditions and flows
  // stay.
  void SetDefault();
  void RegisterFields(unsigned nVersion) override;
  bool Read(cRecFile& fp) override;
  bool Write(cRecFile& fp) override;

  void Inherit();
  // Inheritance and database references in range, player rules, flows checked; empty flows go.
  void Validate();
  // The palette references of the flows' commands.
  void ValidateFlows();

  // Offsets in pixels of copy i of a placement, for a facing (1 left).
  double GetCloneOffsetX(int i, int nDirection) const;
  double GetCloneOffsetY(int i, int nDirection) const;

  int16_t m_nX = 0;
  int16_t m_nY = 0;
  int32_t m_nExtra = 0;
  int8_t m_nInheritKind = 0;
  int16_t m_nInheritIndex = 0;
  std::vector<uint8_t> m_vecInheritFlag;
  std::string m_strName;

  int8_t m_nCondMode = 0;
  int8_t m_bCondLatch = 0;
  int8_t m_nDirection = 0;        // 0 right, 1 left
  int8_t m_nCloneCount = 0;
  int16_t m_nCloneOffsetX = 0;
  int16_t m_nCloneStepX = 0;
  int16_t m_nCloneOffsetY = 0;
  int16_t m_nCloneStepY = 0;
  int8_t m_bCloneMirrorX = 0;
  int8_t m_bCloneMirrorY = 0;
  int16_t m_nGraphicNo = 0;
  int8_t m_nGraphicKind = 1;      // sheet kinds as for blocks
  int16_t m_nGraphicOffset = 0;
  int16_t m_nAnimeSet = 0;
  int8_t m_nZ = 3;
  int8_t m_bTransparent = 0;
  int16_t m_nStartEffect = 0;
  int8_t m_nStartEffectMode = 0;  // 0 normal, 1 reverse, 2 forward then back
  int8_t m_bStartEffectLoop = 1;
  int16_t m_nDeathEffect = 0;
  int8_t m_nDeathEffectMode = 0;
  int8_t m_bShowMark = 0;
  int16_t m_nMark = 0;
  int8_t m_nControl = 1;          // 0 player, 1 computer
  int8_t m_nPlayerNo = 0;
  int8_t m_nPassGroup = 1;
  int8_t m_nCharaId = 0;
  int8_t m_nFlyMode = 0;
  int8_t m_bFixedDir = 1;
  int8_t m_nColourChange = 0;
  int8_t m_nScale = 1;
  int8_t m_bScrollSync = 0;
  int8_t m_nSightShape = 0;
  int8_t m_nSight = 0;
  int32_t m_nMaxHp = 10;
  int32_t m_nMaxSp = 0;
  int16_t m_nStop = 10;
  int8_t m_nHitRange = 0;
  int16_t m_nEffect = 0;
  int32_t m_nDefence = 0;
  int8_t m_nImpactResist = 0;
  int32_t m_nScore = 0;
  int8_t m_nOption = 1;

  std::vector<cEdFlow> m_vecFlow;

  // The fields that a stage reads of every character in every sub-step come last and together,
  // so that a crowd's walks read one line of each character's copy of its definition.
  int32_t m_nPower = 0;
  int8_t m_nInvincible = 0;
  int8_t m_bBlockChara = 0;
  int8_t m_nImpact = 0;
  int8_t m_bGroup = 0;
  int16_t m_nGroup = 0;
  int8_t m_nActArea = 0;
  int8_t m_nActMode = 0;
  std::vector<cEdCond> m_vecCond;
};
