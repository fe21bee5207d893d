// The hero's body and boxes from the stage's hit-area settings, its hit-box display list, and the
// camera that follows it.
#include <algorithm>

#include "data/stage.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

namespace {

// A w x h box centred in the 32 x 32 cell, relative to the body; current and scale-1 values.
void CentreBox(HITBOX& box, const HEROBOXSIZE& size, const OBJAREA& area) {
  // For a 20 x 24 box with body offsets 6 and 8: the offsets are 16 - 10 - 6 = 0 and 16 - 12 - 8 =
  // -4. The box is centred in the cell while being measured from the body.
  box.nOffsetX = box.nBaseOffsetX = 16 - (size.nWidth >> 1) - area.nHitOffsetX;
  box.nOffsetY = box.nBaseOffsetY = 16 - (size.nHeight >> 1) - area.nHitOffsetY;
  box.nWidth = box.nBaseWidth = size.nWidth;
  box.nHeight = box.nBaseHeight = size.nHeight;
}

void ScaleBox(HITBOX& box, int n) {
  // Computed from the scale-1 values, so repeated calls do not compound the way GrowBox does.
  box.nOffsetX = n * box.nBaseOffsetX;
  box.nOffsetY = n * box.nBaseOffsetY;
  box.nWidth = n * box.nBaseWidth;
  box.nHeight = n * box.nBaseHeight;
}

// The current values only: the scale-1 values stay.
void GrowBox(HITBOX& box, int n) {
  box.nOffsetX *= n;
  box.nOffsetY *= n;
  box.nWidth *= n;
  box.nHeight *= n;
}

// The camera on one axis: the view centred on the body, kept inside the scroll-limit area.
void FollowWith(cScroll& s, double dPos, int nSize) {
  if (s.m_bAutoScroll) return;
  const int nHalfView = s.m_nView >> 1;
  // Centres the body in the view. For example, view 320, size 16 and dPos 500 give 500 - (160 - 8)
  // = 348.
  s.m_dPos = dPos - (nHalfView - (nSize >> 1));
  // Then kept inside the limit area; only one side is corrected per call.
  if (s.m_nLimitMin > s.m_dPos) s.m_dPos = s.m_nLimitMin;
  else if (s.m_nLimitMax <= s.m_dPos + s.m_nView) s.m_dPos = s.m_nLimitMax - s.m_nView;
}

}  // namespace

void cPlayer::GetBodySize(int& nOffsetX, int& nOffsetY, int& nWidth, int& nHeight) const {
  const HEROBOXSIZE body = HeroBodySize(g_EdStage, m_bFlying != 0);
  nWidth = body.nWidth;
  nHeight = body.nHeight;
  // Centred horizontally in the 32-pixel cell. Vertically the body either stands on the cell's
  // bottom or is centred.
  nOffsetX = (32 - body.nWidth) >> 1;
  nOffsetY = body.bBottom ? 32 - body.nHeight : (32 - body.nHeight) >> 1;
}

void cPlayer::SetFlyMode(int nOption, int bGiant) {
  const cEdStage& st = g_EdStage;
  const int32_t bWasFlying = m_bFlying;
  m_Def.m_nFlyMode = static_cast<int8_t>(nOption);
  ApplyFlyMode(nOption);
  // A change of flying state gives two steps of overlap grace. Leaving flight also stops all speed
  // and inertia.
  if (m_bFlying != bWasFlying) {
    m_nOverlapGrace = 2;
    if (bWasFlying) m_dVX = m_dVY = m_dInertiaX = m_dInertiaY = 0;
  }
  int nOffsetX = 0, nOffsetY = 0, w = 0, h = 0;
  GetBodySize(nOffsetX, nOffsetY, w, h);
  m_nWidth = m_nBaseWidth = w;
  m_nHeight = m_nBaseHeight = h;
  m_Area.nHitOffsetX = m_Area.nBaseHitOffsetX = nOffsetX;
  m_Area.nHitOffsetY = m_Area.nBaseHitOffsetY = nOffsetY;
  m_Area.nCellWidth = m_Area.nBaseCellWidth = 32;
  m_Area.nCellHeight = m_Area.nBaseCellHeight = 32;
  // The hit range chooses the character-contact box. Range 0 builds it from the stage settings
  // through SetBodyBox, and 1 to 3 give centred boxes. Any other value keeps the current box.
  switch (m_Def.m_nHitRange) {
    case 0: {
      const HEROBOXSIZE box = HeroCharaBoxSize(st, m_bFlying != 0);
      SetBodyBox(box.bBottom, box.nWidth, box.nHeight);
      break;
    }
    case 1: CentreBox(m_BodyBox, HeroShotBoxSize(st), m_Area); break;
    case 2: CentreBox(m_BodyBox, HeroShotCharaBoxSize(st), m_Area); break;
    case 3: CentreBox(m_BodyBox, HEROBOXSIZE{32, 32, 0}, m_Area); break;
    default: break;
  }
  CentreBox(m_ShotBox, HeroShotBoxSize(st), m_Area);
  CentreBox(m_ItemBox, HeroItemBoxSize(st), m_Area);
  // Giant mode multiplies only the current sizes. The base values stay at scale 1, so ScaleBox can
  // rebuild from them.
  if (bGiant) {
    const int n = m_Def.m_nScale;
    m_nWidth *= n;
    m_nHeight *= n;
    m_Area.nHitOffsetX *= n;
    m_Area.nHitOffsetY *= n;
    m_Area.nCellWidth *= n;
    m_Area.nCellHeight *= n;
    for (HITBOX* p : {&m_BodyBox, &m_ShotBox, &m_ItemBox}) GrowBox(*p, n);
  }
  RebuildHitBoxes();
}

void cPlayer::RebuildHitBoxes() {
  const cEdStage& st = g_EdStage;
  m_vecHitView.clear();
  auto add = [&](int nType, int w, int h) {
    HITVIEW v;
    v.nType = nType;
    v.nWidth = w;
    v.nHeight = h;
    HeroBoxDisplay(st, nType, v.nKind, v.nColour);
    m_vecHitView.push_back(v);
  };
  add(HITVIEW_BODY, m_nWidth, m_nHeight);
  add(HITVIEW_ITEM, m_ItemBox.nWidth, m_ItemBox.nHeight);
  add(HITVIEW_CHARA, m_BodyBox.nWidth, m_BodyBox.nHeight);
  add(HITVIEW_SHOT, m_ShotBox.nWidth, m_ShotBox.nHeight);
  // Largest area first, with products taken in 64 bits. The sort is stable, so equal areas keep
  // the order they were added in.
  std::stable_sort(m_vecHitView.begin(), m_vecHitView.end(), [](const HITVIEW& a, const HITVIEW& b) {
    return int64_t{a.nWidth} * a.nHeight > int64_t{b.nWidth} * b.nHeight;
  });
}

void cPlayer::ScaleExtra(int n) {
  for (HITBOX* p : {&m_BodyBox, &m_ShotBox, &m_ItemBox}) ScaleBox(*p, n);
}

void cPlayer::UpdateHitX() {
  for (HITBOX* p : {&m_BodyBox, &m_ShotBox, &m_ItemBox}) p->SpanX(m_dX);
}

void cPlayer::UpdateHitY() {
  for (HITBOX* p : {&m_BodyBox, &m_ShotBox, &m_ItemBox}) p->SpanY(m_dY);
}

int cPlayer::ClampX() {
  FollowWith(g_lpStageScene->m_ScrollX, m_dX, m_nWidth);
  // Limits with 1 while walking and 0 while flying. The camera follows before the limit is
  // applied.
  return LimitX(m_bFlying ? 0 : 1);
}

int cPlayer::ClampY() {
  FollowWith(g_lpStageScene->m_ScrollY, m_dY, m_nHeight);
  return LimitY(m_bFlying ? 0 : 1);
}
