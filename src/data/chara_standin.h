// Stand-in for the character definition: only the members that the carried status copies,
// with their stored widths and new-record values, stored as one plain record body. The
// character records replace it (and this file) once they exist.
#pragma once
#include <cstdint>
#include <vector>

#include "core/record.h"

// A character record holding only the members that the carried status copies. With no Read or
// Write of its own, the base record stores these registered fields as one plain body.
class cEdChara : public cRecord {
 public:
  cEdChara() {
    // Fields are registered before SetDefault, as in the full record's constructor.
    RegisterFields(DATA_VERSION);
    SetDefault();
  }
  // The base is copied first, and then every member is assigned again through the defaulted
  // operator=.
  cEdChara(const cEdChara& src) : cRecord(src) { *this = src; }
  cEdChara& operator=(const cEdChara& src) = default;

  // Reset comes first; the non-zero values after it equal the member initialisers, and the flow
  // list is emptied.
  void SetDefault() {
    Reset();
    m_nGraphicKind = 1;
    m_nZ = 3;
    m_bStartEffectLoop = 1;
    m_bFixedDir = 1;
    m_nScale = 1;
    m_nMaxHp = 10;
    m_nStop = 10;
    m_vecFlow.clear();
  }

  // Every field is registered whatever the version, and this fixed order is the order they are
  // stored in.
  void RegisterFields(unsigned) override {
    ClearFieldList();
    AddShortField(&m_nGraphicNo, 1);
    AddCharField(&m_nGraphicKind, 1);
    AddShortField(&m_nGraphicOffset, 1);
    AddShortField(&m_nAnimeSet, 1);
    AddCharField(&m_nZ, 1);
    AddCharField(&m_bTransparent, 1);
    AddShortField(&m_nStartEffect, 1);
    AddCharField(&m_nStartEffectMode, 1);
    AddCharField(&m_bStartEffectLoop, 1);
    AddCharField(&m_nFlyMode, 1);
    AddCharField(&m_bFixedDir, 1);
    AddCharField(&m_nInvincible, 1);
    AddCharField(&m_nScale, 1);
    AddCharField(&m_bScrollSync, 1);
    AddCharField(&m_nSightShape, 1);
    AddCharField(&m_nSight, 1);
    AddIntField(&m_nMaxHp, 1);
    AddIntField(&m_nMaxSp, 1);
    AddShortField(&m_nStop, 1);
    AddCharField(&m_nHitRange, 1);
    AddIntField(&m_nPower, 1);
    AddCharField(&m_nImpact, 1);
    AddIntField(&m_nDefence, 1);
    AddCharField(&m_nImpactResist, 1);
  }

  int16_t m_nGraphicNo = 0;
  int8_t m_nGraphicKind = 1;
  int16_t m_nGraphicOffset = 0;
  int16_t m_nAnimeSet = 0;
  int8_t m_nZ = 3;
  int8_t m_bTransparent = 0;
  int16_t m_nStartEffect = 0;
  int8_t m_nStartEffectMode = 0;
  int8_t m_bStartEffectLoop = 1;
  int8_t m_nFlyMode = 0;
  int8_t m_bFixedDir = 1;
  int8_t m_nInvincible = 0;
  int8_t m_nScale = 1;
  int8_t m_bScrollSync = 0;
  int8_t m_nSightShape = 0;
  int8_t m_nSight = 0;
  int32_t m_nMaxHp = 10;
  int32_t m_nMaxSp = 0;
  int16_t m_nStop = 10;
  int8_t m_nHitRange = 0;
  int32_t m_nPower = 0;
  int8_t m_nImpact = 0;
  int32_t m_nDefence = 0;
  int8_t m_nImpactResist = 0;
  std::vector<cRecord> m_vecFlow;  // the flows (stand-in element type)
};
