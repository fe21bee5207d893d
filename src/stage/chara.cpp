/*
 * Keeps a character's links matched in both directions. Each target slot and the parent pointer
 * has a TARGETREF entry in the pointed-at character's m_vecReferrer, and shots pointing at the
 * character are listed in m_vecObjRef. UnlinkAll walks all three lists and clears every pointer
 * into and out of the character. Assignment, Setup and the destructor call it before anything
 * else, so no stale pointer survives. The file also resets run-time state, converts the stop rate,
 * and moves the character by its centre or by a change of size, clamping each move.
 */
#include "stage/chara.h"

#include <algorithm>

#include "base/guarded.h"
#include "data/stage.h"
#include "data/system_data.h"
#include "flow/flow_run.h"
#include "stage/player.h"
#include "stage/shot.h"

namespace {

// Keeps referrer lists free of duplicates, so a repeated link adds nothing.
template <class T>
void AddOnce(std::vector<T>& vec, const T& ref) {
  if (std::find(vec.begin(), vec.end(), ref) == vec.end()) vec.push_back(ref);
}

template <class T>
void RemoveAll(std::vector<T>& vec, const T& ref) {
  vec.erase(std::remove(vec.begin(), vec.end(), ref), vec.end());
}

}  // namespace

// Example: a stop of 50 with a hit factor of 2 gives 50 * 0.01 / 4 = 0.125.
double StopRateToDecel(int nStop) {
  const double b = g_EdStage.m_dHitFactor;
  return nStop * 0.01 / (b * b);
}

cChara::cChara() = default;

// The base is copy-constructed, then assignment fills the rest. Its UnlinkAll finds only empty
// lists and null slots on the fresh object.
cChara::cChara(const cChara& src) : cGameObject(src) {
  *this = src;
}

cChara& cChara::operator=(const cChara& src) {
  // Without this guard, UnlinkAll would clear the source's own links before they are copied.
  if (this == &src) return *this;
  // Drops the old targets and parent, and clears whoever points here. Referrer and shot lists are
  // not copied, so afterwards nothing refers to this object.
  UnlinkAll();
  cGameObject::operator=(src);
  m_bRelayToParent = src.m_bRelayToParent;
  m_byRelayGroup = src.m_byRelayGroup;
  m_Def = src.m_Def;
  m_nNextFlowId = src.m_nNextFlowId;
  CopyFlowRuns(src.m_vecFlowRun);
  m_vecFlagRunning = src.m_vecFlagRunning;
  m_vecFlagToClear = src.m_vecFlagToClear;
  m_vecFlagStarted = src.m_vecFlagStarted;
  m_bFlagToClear = src.m_bFlagToClear;
  m_bDeletePending = src.m_bDeletePending;
  m_dHomeX = src.m_dHomeX;
  m_dHomeY = src.m_dHomeY;
  m_bMovedByCmd = src.m_bMovedByCmd;
  m_dImpactVX = src.m_dImpactVX;
  m_dImpactVY = src.m_dImpactVY;
  m_bImpact = src.m_bImpact;
  m_dPrevImpactVY = src.m_dPrevImpactVY;
  m_bNoGravity = src.m_bNoGravity;
  m_nWallSide = src.m_nWallSide;
  m_bAirborne = src.m_bAirborne;
  m_bJumpUp = src.m_bJumpUp;
  m_bJumping = src.m_bJumping;
  m_bHeadBlocked = src.m_bHeadBlocked;
  m_bFallBlocked = src.m_bFallBlocked;
  m_pFootCell = src.m_pFootCell;
  m_nFootCellPrev = src.m_nFootCellPrev;
  m_nFootCellNow = src.m_nFootCellNow;
  m_nOverlapGrace = src.m_nOverlapGrace;
  m_bPinScreenX = src.m_bPinScreenX;
  m_bPinScreenY = src.m_bPinScreenY;
  m_nPinScreenX = src.m_nPinScreenX;
  m_nPinScreenY = src.m_nPinScreenY;
  m_bDead = src.m_bDead;
  m_nDeadFrames = src.m_nDeadFrames;
  m_bHitLeft = src.m_bHitLeft;
  m_bHitRight = src.m_bHitRight;
  m_bHitTop = src.m_bHitTop;
  m_bHitBottom = src.m_bHitBottom;
  m_bLeftPlatform = src.m_bLeftPlatform;
  m_bOnPlatform = src.m_bOnPlatform;
  m_nPlatformId = src.m_nPlatformId;
  m_rcPrevStep = src.m_rcPrevStep;
  m_rcFrameStart = src.m_rcFrameStart;
  m_nHp = src.m_nHp;
  m_HpGauge = src.m_HpGauge;
  m_nSp = src.m_nSp;
  m_SpGauge = src.m_SpGauge;
  m_vecVar = src.m_vecVar;
  m_nInvincible = src.m_nInvincible;
  m_lstHitGuard = src.m_lstHitGuard;
  m_lstAnimeRun = src.m_lstAnimeRun;
  m_CharaEffect = src.m_CharaEffect;
  m_bVanish = src.m_bVanish;
  m_nSight = src.m_nSight;
  m_BodyBox = src.m_BodyBox;
  m_ShotBox = src.m_ShotBox;
  m_nJumpRise = src.m_nJumpRise;
  // Runs last, once the copied fields are in place, and enters this object as a referrer of the
  // source's targets and parent.
  CopyLinksFrom(src);
  return *this;
}

void cChara::CopyLinksFrom(const cChara& src) {
  // Starting from four null slots makes SetTarget add each back-reference. Source slots past the
  // fourth are ignored, and missing ones stay null.
  m_vecTarget.assign(TARGET_SLOTS, nullptr);
  for (int j = 0; j < TARGET_SLOTS && static_cast<size_t>(j) < src.m_vecTarget.size(); ++j) {
    SetTarget(j, src.m_vecTarget[static_cast<size_t>(j)]);
  }
  m_pParent = src.m_pParent;
  // The parent link is recorded under PARENT_SLOT (4), apart from slots 0..3, so UnlinkAll can
  // tell which pointer to clear.
  if (m_pParent != nullptr) AddOnce(m_pParent->m_vecReferrer, TARGETREF{this, PARENT_SLOT});
}

cChara::~cChara() { UnlinkAll(); }

void cChara::Setup(const cEdChara* pDef, double dHomeX, double dHomeY, int nClone) {
  m_sClone = static_cast<int16_t>(nClone);
  // Must run before the slots are reassigned, or the old targets would keep back-references to
  // this character.
  UnlinkAll();
  m_vecTarget.assign(TARGET_SLOTS, nullptr);
  m_nNextFlowId = 0;
  m_vecFlagRunning.assign(FLAG_COUNT, 0);
  m_vecFlagToClear.assign(FLAG_COUNT, 0);
  m_vecFlagStarted.assign(FLAG_COUNT, 0);
  m_bFlagToClear = 0;
  m_bDeletePending = 0;
  m_dHomeX = dHomeX;
  m_dHomeY = dHomeY;
  m_dImpactVX = m_dImpactVY = 0;
  m_bImpact = 0;
  m_dPrevImpactVY = 0;
  m_bNoGravity = 0;
  m_nWallSide = -1;
  m_bAirborne = 1;
  m_bJumpUp = m_bJumping = 0;
  m_bHeadBlocked = 0;
  m_bFallBlocked = 0;
  m_pFootCell = nullptr;
  m_nFootCellPrev = m_nFootCellNow = 0;
  m_nOverlapGrace = 0;
  m_bPinScreenX = m_bPinScreenY = 0;
  m_nPinScreenX = m_nPinScreenY = 0;
  m_bDead = 0;
  m_nDeadFrames = 0;
  m_bHitLeft = m_bHitRight = m_bHitTop = m_bHitBottom = 0;
  m_bLeftPlatform = 0;
  m_bOnPlatform = 0;
  m_nPlatformId = 0;
  m_nHp = m_nSp = 0;
  m_HpGauge = GAUGEANIM{};
  m_SpGauge = GAUGEANIM{};
  m_vecVar.assign(VAR_COUNT, 0);
  // With no definition, the previous m_Def stays and HP and SP remain 0.
  if (pDef != nullptr) {
    m_Def = *pDef;
    m_nHp = m_Def.m_nMaxHp;
    m_nSp = m_Def.m_nMaxSp;
  }
  m_bVanish = 0;
  // These read m_Def, so they must follow its copy. A sight of 5 becomes 80 pixels.
  m_bAutoScroll = m_Def.m_bScrollSync;
  m_nSight = m_Def.m_nSight * 16;
  m_dStopDecel = StopRateToDecel(m_Def.m_nStop);
  m_CharaEffect = cCharaEffectInst{};
  if (m_Def.m_nStartEffect != 0) {
    m_CharaEffect.Start(m_Def.m_nStartEffect, m_Def.m_nStartEffectMode, m_Def.m_bStartEffectLoop);
  }
  m_nInvincible = 0;
  m_lstHitGuard.clear();
  // Forced because m_Def already holds this set number; unforced, the call would return without
  // building the base animation.
  SetAnimeSet(m_Def.m_nAnimeSet, 1);
  m_lstAnimeRun.clear();
  m_bRelayToParent = 0;
  m_byRelayGroup = 0;
}

void cChara::SetTarget(int nSlot, cChara* pTarget) {
  // A slot outside the four is reported and the game told to close; slot 0 stands in, its
  // back-reference naming slot 0 so that the links stay in step.
  if (!VecCheck(m_vecTarget, nSlot)) nSlot = 0;
  cChara*& pSlot = m_vecTarget[static_cast<size_t>(nSlot)];
  // Re-entering the same target only makes sure its back-reference exists; AddOnce keeps that from
  // duplicating.
  if (pSlot == pTarget) {
    if (pTarget != nullptr) AddOnce(pTarget->m_vecReferrer, TARGETREF{this, nSlot});
    return;
  }
  // Only the entry for this slot is removed, so the same target held in another slot keeps its own
  // entry.
  if (pSlot != nullptr) RemoveAll(pSlot->m_vecReferrer, TARGETREF{this, nSlot});
  pSlot = pTarget;
  if (pTarget != nullptr) AddOnce(pTarget->m_vecReferrer, TARGETREF{this, nSlot});
}

void cChara::SetParent(cChara* pParent) {
  // Target slot 0 is pointed at the first player, or cleared when there are no players.
  SetTarget(0, g_vPlayer.empty() ? nullptr : &g_vPlayer[0]);
  // The old parent loses its entry only when the parent changes. A repeated call reaches AddOnce
  // and adds nothing.
  if (m_pParent != nullptr && m_pParent != pParent) RemoveAll(m_pParent->m_vecReferrer, TARGETREF{this, PARENT_SLOT});
  m_pParent = pParent;
  if (pParent != nullptr) AddOnce(pParent->m_vecReferrer, TARGETREF{this, PARENT_SLOT});
}

// No duplicate check here; RemoveObjRef removes every equal entry at once.
void cChara::AddObjRef(cGameObject* pObj, int nKind) { m_vecObjRef.push_back(OBJECTREF{pObj, nKind}); }

void cChara::RemoveObjRef(cGameObject* pObj, int nKind) { RemoveAll(m_vecObjRef, OBJECTREF{pObj, nKind}); }

void cChara::UnlinkAll() {
  for (const TARGETREF& ref : m_vecReferrer) {
    if (ref.pChara == nullptr) continue;
    if (ref.nSlot >= 0 && ref.nSlot < TARGET_SLOTS) {
      cChara*& pSlot = ref.pChara->m_vecTarget[static_cast<size_t>(ref.nSlot)];
      // Clears the slot only if it still points here, so an entry left after retargeting cannot
      // null another character's link.
      if (pSlot == this) pSlot = nullptr;
    } else if (ref.nSlot == PARENT_SLOT && ref.pChara->m_pParent == this) {
      ref.pChara->m_pParent = nullptr;
    }
  }
  m_vecReferrer.clear();
  for (int j = 0; j < static_cast<int>(m_vecTarget.size()); ++j) {
    cChara*& pSlot = m_vecTarget[static_cast<size_t>(j)];
    if (pSlot == nullptr) continue;
    RemoveAll(pSlot->m_vecReferrer, TARGETREF{this, j});
    pSlot = nullptr;
  }
  if (m_pParent != nullptr) {
    RemoveAll(m_pParent->m_vecReferrer, TARGETREF{this, PARENT_SLOT});
    m_pParent = nullptr;
  }
  for (const OBJECTREF& ref : m_vecObjRef) {
    // Entries that are not shots are skipped. Kind 0 clears the shot's target and kind 4 its
    // owner; other kinds change nothing.
    auto* pShot = dynamic_cast<cShot*>(ref.pObj);
    if (pShot == nullptr) continue;
    if (ref.nKind == 0 && pShot->m_pTarget == this) pShot->m_pTarget = nullptr;
    if (ref.nKind == 4 && pShot->m_pOwner == this) pShot->m_pOwner = nullptr;
  }
  m_vecObjRef.clear();
}

void cChara::SetBodyBox(BOOL bBottom, int nWidth, int nHeight) {
  HITBOX& box = m_BodyBox;
  // Centres the box in the 32-pixel cell. Width 20 with hit offset 0 gives 16 - 10 = 6, so the box
  // spans 6..26. Bottom-aligned height 24 gives 8, ending at 32.
  box.nOffsetX = 16 - m_Area.nHitOffsetX - (nWidth >> 1);
  box.nOffsetY = bBottom ? 32 - m_Area.nHitOffsetY - nHeight : 16 - m_Area.nHitOffsetY - (nHeight >> 1);
  box.nWidth = nWidth;
  box.nHeight = nHeight;
  box.nBaseOffsetX = box.nOffsetX;
  box.nBaseOffsetY = box.nOffsetY;
  box.nBaseWidth = nWidth;
  box.nBaseHeight = nHeight;
}

void cChara::KeepFooting(int nNew, int nOld) {
  if (nNew == nOld) return;
  // Example: d = 1 with a base height of 32 raises the character by 32 pixels.
  const int d = nNew - nOld;
  if (g_SystemData.m_bScaleByBody) {
    m_dY -= static_cast<double>(d) * m_nBaseHeight;
  } else {
    m_dY -= static_cast<double>(d) * m_Area.nBaseCellHeight;
    m_dY += static_cast<double>(d) * m_Area.nBaseHitOffsetY;
  }
  ClampY();
}

void cChara::SetCentreX(int nX) {
  // Moves by the gap to the current centre. Left 100 and cell width 32 give a centre of 116, so nX
  // 150 adds 34.
  const int c = m_Area.nLeft + (m_Area.nCellWidth >> 1);
  m_dX += nX - c;
  ClampX();
}

void cChara::SetCentreY(int nY) {
  const int c = m_Area.nTop + (m_Area.nCellHeight >> 1);
  m_dY += nY - c;
  ClampY();
}

void cChara::SetCentre(int nX, int nY) {
  SetCentreX(nX);
  SetCentreY(nY);
}

// On the goal: the running command's velocity of this step is spent, so the character stands there.
void cChara::ArriveAt(int nX, int nY, cFlowRunCmd* pCmd) {
  SetCentre(nX, nY);
  if (pCmd != nullptr) pCmd->m_dVx = pCmd->m_dVy = 0;
}

// Only the horizontal velocity is spent. With a null command the character is only moved.
void cChara::ArriveAtX(int nX, cFlowRunCmd* pCmd) {
  SetCentreX(nX);
  if (pCmd != nullptr) pCmd->m_dVx = 0;
}

void cChara::ArriveAtY(int nY, cFlowRunCmd* pCmd) {
  SetCentreY(nY);
  if (pCmd != nullptr) pCmd->m_dVy = 0;
}
