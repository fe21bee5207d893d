// The shot object: set-up from a definition and launch arguments, its boxes, the per-sub-step
// motion along each axis, the block test, and the shot list with its per-faction index.
#include "stage/shot.h"

#include <algorithm>
#include <cmath>

#include "base/guarded.h"
#include "data/database.h"
#include "data/stage.h"
#include "stage/block_cell.h"
#include "stage/chara.h"
#include "stage/shot_args.h"
#include "stage/stage_scene.h"
#include "stage/trunc.h"

namespace {

// The default box of a shot, also passed as the base size for swords.
constexpr int SHOT_SIZE = 16;

cScroll& ScrollX() { return g_lpStageScene->m_ScrollX; }

}  // namespace

// A fresh shot carries the default definition until Init copies one in.
cShot::cShot() { m_Def.SetDefault(); }

// Each side is asked to drop its reference to this shot (argument 0 for the target, 4 for the
// owner) before the pointers are cleared.
void cShot::DropRefs() {
  if (m_pTarget != nullptr) m_pTarget->RemoveObjRef(this, 0);
  if (m_pOwner != nullptr) m_pOwner->RemoveObjRef(this, 4);
  m_pTarget = nullptr;
  m_pOwner = nullptr;
}

void cShot::Init(int nId, cChara* pOwner, int nKind, const cEdShot& def, const SHOTARGS& args) {
  m_Def = def;
  // Sizes below 1 become 1 before SetScale uses them.
  if (m_Def.m_nSize <= 0) m_Def.m_nSize = 1;
  const int nOwnerDir = pOwner != nullptr ? pOwner->m_nDir : 0;
  // Facing follows the horizontal launch speed; a vertical or still launch takes the owner's
  // direction, or 0 with no owner.
  const int nDir = args.dVX > 0 ? 1 : args.dVX < 0 ? 0 : nOwnerDir;
  m_bShot = nKind == KIND_SHOT ? 1 : 0;
  int nWidth = SHOT_SIZE, nHeight = SHOT_SIZE;
  if (!m_bShot) {
    // Swords take the size of their first sword frame; with no frames they stay 16×16.
    const auto frames = g_Database.SwordFrames(m_Def.m_nMoveType);
    if (!frames.empty()) {
      nWidth = frames[0].m_nWidth;
      nHeight = frames[0].m_nHeight;
    }
  }
  m_nOwnerId = pOwner != nullptr ? pOwner->m_nId : 0;
  const int nControl = pOwner != nullptr ? pOwner->m_nControl : 0;
  cGameObject::Init(nId, nControl, pOwner != nullptr ? pOwner->m_nPlayerNo : 0, m_Def.m_nFaction, m_Def.m_nGraphic,
                    g_apnShotAnime, m_bShot ? 1 : 0, 0, 0, nWidth, nHeight, SHOT_SIZE, SHOT_SIZE, nDir, 1, args.nClone);
  // With the owner-faction switch, the shot takes the owner's faction after the base init, in both
  // the copied definition and the object.
  if (m_Def.m_bOwnerFaction && pOwner != nullptr) {
    m_Def.m_nFaction = static_cast<int8_t>(pOwner->m_nFaction);
    m_nFaction = pOwner->m_nFaction;
  }
  if (!m_bShot) {
    m_nBaseHitX = m_nBaseHitY = 0;
    m_nBaseHitW = nWidth;
    m_nBaseHitH = nHeight;
  } else {
    m_nBaseHitW = nControl == 0 ? g_EdStage.m_nShotHitW : g_EdStage.m_nShotHitWCom;
    m_nBaseHitH = nControl == 0 ? g_EdStage.m_nShotHitH : g_EdStage.m_nShotHitHCom;
    // Shots centre the configured hit box in the 16-pixel square, so a width of 10 gives an x
    // offset of 3. Control 0 uses the first pair of sizes, any other control the Com pair.
    m_nBaseHitX = 8 - m_nBaseHitW / 2;
    m_nBaseHitY = 8 - m_nBaseHitH / 2;
  }
  // The live box starts as the base box; ScaleExtra later rescales it from the base values.
  m_nHitX = m_nBaseHitX;
  m_nHitY = m_nBaseHitY;
  m_nHitW = m_nBaseHitW;
  m_nHitH = m_nBaseHitH;
  SetScale(m_Def.m_nSize, 1);
  m_dX = args.nX;
  ClampX();
  m_dY = args.nY;
  LimitY(2);
  const double s = g_EdStage.m_dHitFactor;
  // Launch speeds are divided by s, giving the per-sub-step speeds.
  m_dShotVX = args.dVX / s;
  m_dShotVY = args.dVY / s;
  if (m_Def.m_nShotOpt7) {
    m_bAccelOn = 1;
    // The acceleration grows by the step for each clone: base 5, step 2 and clone 3 give 11
    // tenths, then divided by s.
    m_dAccel = (m_Def.m_nAccel + args.nClone * m_Def.m_nAccelStep) * 0.1 / s;
    // SplitAccel reads m_dAccel, so it must be set on the line before.
    SplitAccel(m_dInertiaX, m_dInertiaY, args.dVX, args.dVY);
  } else {
    m_bAccelOn = 0;
    m_dAccel = m_dInertiaX = m_dInertiaY = 0;
  }
  m_dVX = m_dVY = 0;
  m_bAutoScroll = m_Def.m_bScrollSync;
  // Life counted as nLife × m_nHitFactor × 6, so 10 with factor 2 gives 120.
  if (m_Def.m_bLimitLife) m_nLifeLeft = args.nLife * g_EdStage.m_nHitFactor * 6;
  if (m_Def.m_bLimitRange) {
    // The range is in 16-pixel units, less the shot's own width: range 10 on a 32-wide shot leaves
    // 128 pixels.
    const double D = std::max(0.0, static_cast<double>(args.nRange) * 16 - m_nWidth);
    const double dStep = std::fabs(args.dSpeed / s);
    if (D > 0 && dStep > 0) {
      // The number of sub-steps that cover D at the launch speed: 128 at 4 per sub-step gives 32.
      m_nRangeLeft = TruncPos(D / dStep);
    } else {
      // With no distance or no speed the range is s sub-steps; it is cut to width / speed when s
      // sub-steps would move farther than the width.
      m_nRangeLeft = TruncPos(s);
      if (TruncPos(s * dStep) > m_nWidth) m_nRangeLeft = TruncPos(m_nWidth / dStep);
    }
    if (m_nRangeLeft < s) {
      // One frame covers the whole distance; a launch without velocity stays put.
      const double dSum = std::fabs(args.dVX) + std::fabs(args.dVY);
      if (dSum != 0) {
        // Rescaled so that s sub-steps cover D in total, shared between the axes as |dVX| to
        // |dVY|.
        m_dShotVX = D / s * args.dVX / dSum;
        m_dShotVY = D / s * args.dVY / dSum;
      }
      m_nRangeLeft = TruncPos(s);
    }
  }
  m_nStep = m_nFrame = m_nTurnStep = m_nHomingEnd = m_bMoveDone = 0;
  // Swords never home, so they keep no target (nothing would tell them when it goes).
  m_pTarget = m_bShot && pOwner != nullptr ? VecAt(pOwner->m_vecTarget, m_Def.m_nTargetSlot2) : nullptr;
  m_pOwner = pOwner;
  m_bVanish = 0;
  m_bHitFlow = m_Def.m_bAttack;
  m_nHitFlowArg = static_cast<uint8_t>(m_Def.m_nAttack);
}

void cShot::ScaleExtra(int nScale) {
  m_nHitX = m_nBaseHitX * nScale;
  m_nHitY = m_nBaseHitY * nScale;
  m_nHitW = m_nBaseHitW * nScale;
  m_nHitH = m_nBaseHitH * nScale;
}

void cShot::KeepFooting(int nNew, int nOld) {
  if (nNew == nOld) return;
  // Moves the shot up by half the base height (integer division) for each scale step gained, and
  // down when it shrinks, then limits Y.
  m_dY -= (nNew - nOld) * (m_nBaseHeight / 2);
  LimitY(2);
}

void cShot::UpdateHitX() {
  // Whole pixels from the truncated position; right and bottom are inclusive.
  m_HitRect.dLeft = TruncPos(m_dX) + m_nHitX;
  m_HitRect.dRight = m_HitRect.dLeft + m_nHitW - 1;
}

void cShot::UpdateHitY() {
  m_HitRect.dTop = TruncPos(m_dY) + m_nHitY;
  m_HitRect.dBottom = m_HitRect.dTop + m_nHitH - 1;
}

int cShot::StepX() {
  // The acceleration is added before the zero test, so an accelerating shot that starts at rest
  // still moves; the speed is then clamped to ±m_dSpeedLimitStep.
  if (m_dInertiaX != 0) m_dVX += m_dInertiaX;
  if (m_dVX == 0) return 0;
  const double dLimit = g_EdStage.m_dSpeedLimitStep;
  m_dVX = std::clamp(m_dVX, -dLimit, dLimit);
  m_dX += m_dVX;
  ClampX();
  return 0;
}

int cShot::StepY() {
  if (m_dInertiaY != 0) m_dVY += m_dInertiaY;
  if (m_dVY == 0) return 0;
  const double dLimit = g_EdStage.m_dSpeedLimitStep;
  m_dVY = std::clamp(m_dVY, -dLimit, dLimit);
  m_dY += m_dVY;
  LimitY(2);
  return 0;
}

int cShot::HitsBlock() const {
  // A definition with m_nBlockHit set never reports a block.
  if (m_Def.m_nBlockHit) return 0;
  const int nShift = ScrollX().m_nShift;
  const auto Solid = [&](int nCol, int nRow) {
    // Column plus the row shifted by the pitch's log2, computed unsigned so the shift is defined
    // for any row value.
    const int nIndex = static_cast<int>(static_cast<unsigned>(nCol) + (static_cast<unsigned>(nRow) << nShift));
    return VecAt(g_vBlockCell, nIndex).GetHitType(m_nFaction) != 0;
  };
  // With a width up to 32, only the four corner cells are tested.
  if (m_nWidth <= 32) {
    return Solid(m_nCellLeft, m_nCellTop) || Solid(m_nCellLeft, m_nCellBottom) || Solid(m_nCellRight, m_nCellTop) ||
                   Solid(m_nCellRight, m_nCellBottom)
               ? 1
               : 0;
  }
  const int nLeft = TruncPos(m_dX), nTop = TruncPos(m_dY);
  const int nRight = TruncPos(m_dRight), nBottom = TruncPos(m_dBottom);
  // Wider shots are sampled every 32 pixels, with the last sample clamped to the right or bottom
  // edge: left 0 and right 70 sample x 0, 32, 64 and 70.
  for (int y = nTop;; y += 32) {
    const int yy = std::min(y, nBottom);
    for (int x = nLeft;; x += 32) {
      const int xx = std::min(x, nRight);
      if (Solid(xx >> 5, yy >> 5)) return 1;
      if (xx >= nRight) break;
    }
    if (yy >= nBottom) break;
  }
  return 0;
}

void cShot::SplitAccel(double& dOutX, double& dOutY, double dVX, double dVY) const {
  const double a = m_dAccel;
  // A diagonal launch spreads the acceleration along the unit vector: speed (3, 4) with a 10 gives
  // (6, 8).
  if (dVX != 0 && dVY != 0) {
    const double d = std::sqrt(dVX * dVX + dVY * dVY);
    dOutX = a * dVX / d;
    dOutY = a * dVY / d;
  } else if (dVX != 0) {
    dOutX = dVX > 0 ? a : -a;
    dOutY = 0;
  } else if (dVY != 0) {
    dOutX = 0;
    dOutY = dVY > 0 ? a : -a;
  } else {
    dOutX = dOutY = 0;
  }
}

namespace {
// Counts every add and remove, so callers of ShotListEdits can compare it to spot a change in the
// list.
uint64_t s_nShotListEdits = 0;
}  // namespace

uint64_t ShotListEdits() { return s_nShotListEdits; }

cShot& AddShot(std::list<cShot>& lst, const cShot& shot) {
  ++s_nShotListEdits;
  // A std::list element keeps its address, so the faction list can hold a pointer to the copy.
  cShot& copy = lst.emplace_back(shot);
  std::vector<std::list<cShot*>>& vec = g_lpStageScene->m_vecShotByFaction;
  std::list<cShot*>& lstFaction = VecAt(vec, copy.m_nFaction);
  lstFaction.push_back(&copy);
  // The filing records where the shot sits in both lists, so RemoveShot can erase it from the
  // faction list without searching.
  copy.m_Filing.pList = &lst;
  copy.m_Filing.it = std::prev(lst.end());
  // The faction index is recovered from the position of the list's address in the vector.
  copy.m_Filing.nFaction = static_cast<size_t>(&lstFaction - vec.data());
  copy.m_Filing.itFaction = std::prev(lstFaction.end());
  return copy;
}

std::list<cShot>::iterator RemoveShot(std::list<cShot>& lst, std::list<cShot>::iterator it) {
  ++s_nShotListEdits;
  std::vector<std::list<cShot*>>& vec = g_lpStageScene->m_vecShotByFaction;
  const SHOTFILING& filing = it->m_Filing;
  // The filed iterator is used only when it belongs to this list and its faction is in range;
  // otherwise the list for m_nFaction is searched for the pointer.
  if (filing.pList == &lst && filing.nFaction < vec.size()) {
    vec[filing.nFaction].erase(filing.itFaction);
  } else if (it->m_nFaction >= 0 && static_cast<size_t>(it->m_nFaction) < vec.size()) {
    std::list<cShot*>& lstFaction = vec[static_cast<size_t>(it->m_nFaction)];
    if (auto f = std::find(lstFaction.begin(), lstFaction.end(), &*it); f != lstFaction.end()) lstFaction.erase(f);
  }
  // Returns the iterator after the erased shot, for loops that remove while they walk.
  return lst.erase(it);
}

int HasBackRef(const std::vector<OBJECTREF>& vecRef, const OBJECTREF& ref) {
  // Compares with OBJECTREF's operator== and gives 1 when ref is present.
  return std::find(vecRef.begin(), vecRef.end(), ref) != vecRef.end() ? 1 : 0;
}
