// The hero's boxes: which of the stage's hit-area settings size each of them, and the record of
// one box in the hero's hit-box display.
#pragma once
#include <algorithm>
#include <cstdint>

#include "data/stage.h"

// A box size within the 32 x 32 cell and whether it sits on the cell's bottom.
struct HEROBOXSIZE {
  int32_t nWidth = 0, nHeight = 0;
  int32_t bBottom = 0;
};

// The body, walking or flying.
inline HEROBOXSIZE HeroBodySize(const cEdStage& st, bool bFlying) {
  if (bFlying) return {st.m_nPlayerFlyBodyW, st.m_nPlayerFlyBodyH, st.m_bPlayerFlyBodyBottom};
  return {st.m_nPlayerBodyW, st.m_nPlayerBodyH, st.m_bPlayerBodyBottom};
}
// The box against characters, walking or flying.
inline HEROBOXSIZE HeroCharaBoxSize(const cEdStage& st, bool bFlying) {
  if (bFlying) return {st.m_nPlayerAttack2W, st.m_nPlayerAttack2H, st.m_bPlayerAttack2Bottom};
  return {st.m_nPlayerAttackW, st.m_nPlayerAttackH, st.m_bPlayerAttackBottom};
}
// The box against shots; centred.
inline HEROBOXSIZE HeroShotBoxSize(const cEdStage& st) { return {st.m_nPlayerShotHitW, st.m_nPlayerShotHitH, 0}; }
// The box of the hero's own shots against characters; centred.
inline HEROBOXSIZE HeroShotCharaBoxSize(const cEdStage& st) { return {st.m_nPlayerExtraW, st.m_nPlayerExtraH, 0}; }
// The box against items; centred.
inline HEROBOXSIZE HeroItemBoxSize(const cEdStage& st) { return {st.m_nShotHitW2, st.m_nShotHitH2, 0}; }

// The boxes of the hit-box display, by what they show.
enum eHITVIEWTYPE { HITVIEW_BODY = 0, HITVIEW_CHARA = 1, HITVIEW_ITEM = 2, HITVIEW_SHOT = 3 };

// One box of the hit-box display.
struct HITVIEW {
  int32_t nType = 0;     // eHITVIEWTYPE
  int32_t nKind = 0;     // 0 not shown, 1 filled, 2 outline of one pixel
  int32_t nColour = 0;   // palette index
  int32_t x = 0, y = 0;  // screen position
  int32_t nWidth = 0, nHeight = 0;
  int32_t nCounter = 0;  // 0..31: the colour steps every 8 draws
};

// The display kind and palette colour the stage sets for a box type: colour n of the eight
// colour groups is palette index 208 + 4n.
inline void HeroBoxDisplay(const cEdStage& st, int nType, int32_t& nKind, int32_t& nColour) {
  int32_t nColourNo = 0;
  switch (nType) {
    case HITVIEW_BODY: nKind = st.m_nHitBoxShow1; nColourNo = st.m_nHitBoxColor1; break;
    case HITVIEW_CHARA: nKind = st.m_nHitBoxShow2; nColourNo = st.m_nHitBoxColor2; break;
    case HITVIEW_SHOT: nKind = st.m_nHitBoxShow3; nColourNo = st.m_nHitBoxColor3; break;
    default: nKind = st.m_nHitBoxShow4; nColourNo = st.m_nHitBoxColor4; break;
  }
  nColour = 208 + 4 * std::clamp(nColourNo, 0, 7);
}
