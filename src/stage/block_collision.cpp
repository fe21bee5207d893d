// Block collision of characters: the side, ceiling and floor tests with their corrections, the
// horizontal and vertical passes, the re-tests after the block characters, and the screen limits
// that hold the hero inside an auto-scrolling view.
#include "base/guarded.h"
#include "data/stage.h"
#include "data/system_data.h"
#include "stage/block_cell.h"
#include "stage/chara.h"
#include "stage/player.h"
#include "stage/stage_scene.h"
#include "stage/trunc.h"

namespace {

// Trigger numbers fired on a side hit; the left or right one is fired after the two shared ones.
constexpr int TRIGGER_BLOCK = 9;
constexpr int TRIGGER_BLOCK_SIDE = 10;
constexpr int TRIGGER_BLOCK_LEFT = 11;
constexpr int TRIGGER_BLOCK_RIGHT = 12;

// m_byBlockHit 0 passes through blocks only when flying; 2 dies on any solid block.
bool PassesBlocks(const cChara& c) { return c.m_bFlying && c.m_byBlockHit == 0; }
bool DiesOnBlocks(const cChara& c) { return c.m_byBlockHit == 2; }
// Every control value except 1 is handled as player-operated.
bool IsPlayerOp(const cChara& c) { return c.m_nControl != 1; }
bool RightFirst(const cChara& c) { return (c.m_bFlying && c.m_byBlockHit == 1) || c.m_dVX > 0; }
bool FloorFirst(const cChara& c) { return (c.m_bFlying && c.m_byBlockHit == 1) || c.m_dVY > 0; }
// A floor cell stops a character moving up only with the switch on, or when it flies.
bool MayLand(const cChara& c) { return g_SystemData.m_bLandWhileRising || c.m_bFlying || c.m_dVY >= 0; }

cBlockCell& Cell(int nIndex) { return MapCell(nIndex); }
// Hit types compare as signed bytes. 1 stops every character; 2 kills a player-operated one.
int HitOf(int nIndex, const cChara& c) { return static_cast<int8_t>(Cell(nIndex).GetHitType(c.m_nFaction)); }

// A side test's verdict: die, stop at the wall, or go on.
enum eSIDE { SIDE_NONE, SIDE_SOLID, SIDE_DIE };

// Hit 2 kills a player-operated character and is a plain wall for others; hit 1 is a wall; any
// other value is no wall.
eSIDE JudgeSide(int h, const cChara& c) {
  if (h == 2) {
    if (IsPlayerOp(c)) return SIDE_DIE;
  } else if (h != 1) {
    return SIDE_NONE;
  }
  return DiesOnBlocks(c) ? SIDE_DIE : SIDE_SOLID;
}

}  // namespace

int cStageScene::HitBlockLeft(cChara& c) {
  if (PassesBlocks(c)) return 0;
  const int x = TruncPos(c.m_dX);
  const eSIDE e = JudgeSide(HitOf(FindEdgeCell(c, x, TruncPos(c.m_dY), x, TruncPos(c.m_dBottom)), c), c);
  if (e != SIDE_SOLID) return e == SIDE_DIE ? 2 : 0;
  c.m_bHitLeft = 1;
  c.m_dInertiaX = 0;
  // Moves right to the next 32-pixel column: x 70 gives 70 & 31 = 6, so the character moves 26 to
  // 96.
  c.m_dX += 32 - (x & 31);
  c.ClampX();
  c.m_nWallSide = 0;
  FireTrigger(c, TRIGGER_BLOCK);
  FireTrigger(c, TRIGGER_BLOCK_SIDE);
  FireTrigger(c, TRIGGER_BLOCK_LEFT);
  return 0;
}

int cStageScene::HitBlockRight(cChara& c) {
  if (PassesBlocks(c)) return 0;
  const int x = TruncPos(c.m_dRight);
  const eSIDE e = JudgeSide(HitOf(FindEdgeCell(c, x, TruncPos(c.m_dY), x, TruncPos(c.m_dBottom)), c), c);
  if (e != SIDE_SOLID) return e == SIDE_DIE ? 2 : 0;
  c.m_bHitRight = 1;
  c.m_dInertiaX = 0;
  // A right edge of 100 has 100 & 31 = 4, so the character moves back 5 to 95, the last pixel of
  // the cell before.
  c.m_dX -= (x & 31) + 1;
  c.ClampX();
  c.m_nWallSide = 1;
  FireTrigger(c, TRIGGER_BLOCK);
  FireTrigger(c, TRIGGER_BLOCK_SIDE);
  FireTrigger(c, TRIGGER_BLOCK_RIGHT);
  return 0;
}

// A player-operated character dies on hit 2; any other character treats hit 2 like hit 1.
int cStageScene::HitBlockCeiling(cChara& c) {
  if (PassesBlocks(c)) return 0;
  const int y = TruncPos(c.m_dY);
  const int h = HitOf(FindEdgeCell(c, TruncPos(c.m_dX), y, TruncPos(c.m_dRight), y), c);
  if (h == 1 || (h == 2 && !IsPlayerOp(c))) {
    if (DiesOnBlocks(c)) return 2;
    c.HitCeiling();
    return 0;
  }
  return h == 2 ? 2 : 0;
}

int cStageScene::HitBlockFloor(cChara& c) {
  if (PassesBlocks(c)) return 0;
  const int y = TruncPos(c.m_dBottom);
  const int nCell = FindEdgeCell(c, TruncPos(c.m_dX), y, TruncPos(c.m_dRight), y);
  // The foot cell is dropped only over an empty cell; it stays set even when the landing is
  // refused.
  c.m_pFootCell = &Cell(nCell);
  const int h = HitOf(nCell, c);
  if (h == 0) {
    c.m_pFootCell = nullptr;
    // Counts empty sub-steps. After m_nHitStep8 of them the character becomes airborne, except a
    // player-operated one on a platform.
    if (++c.m_bFallBlocked >= g_EdStage.m_nHitStep8) {
      if (!IsPlayerOp(c)) {
        c.m_bAirborne = 1;
      } else if (!c.m_bOnPlatform) {
        c.m_bAirborne = 1;
        for (cPlayer& player : g_vPlayer)
          if (&player == &c) player.m_bJumpReady = 1;
      }
    }
    return 0;
  }
  if (h == 1) {
    if (DiesOnBlocks(c)) return 2;
    if (MayLand(c)) {
      int nFoot = nCell;
      // A player-operated character takes its foot cell from FindFootCell's samples instead.
      if (IsPlayerOp(c)) {
        nFoot = FindFootCell(c);
        c.m_pFootCell = &Cell(nFoot);
      }
      c.m_nFootCellPrev = nFoot;
      c.Land();
    }
    return 0;
  }
  // Hit 2 under the feet kills a player-operated character; any other character may land on it.
  if (h == 2) {
    c.m_nFootCellPrev = nCell;
    if (IsPlayerOp(c) || DiesOnBlocks(c)) return 2;
    if (MayLand(c)) c.Land();
  }
  return 0;
}

int cStageScene::CollideBlocksX(cChara& c) {
  if (PassesBlocks(c)) return 0;
  // The side the character moves toward is tested first, and a loss there skips the other side.
  if (RightFirst(c)) {
    if (HitBlockRight(c) == 2) return 2;
    return HitBlockLeft(c);
  }
  if (HitBlockLeft(c) == 2) return 2;
  return HitBlockRight(c);
}

int cStageScene::CollideBlocksY(cChara& c) {
  if (PassesBlocks(c)) return 0;
  c.m_pFootCell = nullptr;
  // Falling characters test the floor first; the foot cell is cleared first so that only this pass
  // sets it.
  if (FloorFirst(c)) {
    if (HitBlockFloor(c) == 2) return 2;
    return HitBlockCeiling(c);
  }
  if (HitBlockCeiling(c) == 2) return 2;
  return HitBlockFloor(c);
}

int cStageScene::RecheckBlocksX(cChara& c) {
  if (PassesBlocks(c)) return 0;
  if (HitBlockRight(c) == 2) return 2;
  return HitBlockLeft(c);
}

// Unlike HitBlockFloor, this keeps no fall count and sets the foot cell before hit 2 can kill. A
// rising character over hit 1 returns without the ceiling test.
int cStageScene::CheckFloorAndCeiling(cChara& c) {
  if (PassesBlocks(c)) return 0;
  const int y = TruncPos(c.m_dBottom);
  const int nCell = FindEdgeCell(c, TruncPos(c.m_dX), y, TruncPos(c.m_dRight), y);
  const int h = HitOf(nCell, c);
  if (h == 1 || h == 2) {
    if (h == 1 && DiesOnBlocks(c)) return 2;
    if (h == 1 && !MayLand(c)) return 0;
    const int nFoot = IsPlayerOp(c) ? FindFootCell(c) : nCell;
    c.m_pFootCell = &Cell(nFoot);
    c.m_nFootCellPrev = nFoot;
    if (h == 2) {
      if (IsPlayerOp(c) || DiesOnBlocks(c)) return 2;
      if (!MayLand(c)) return 0;
    }
    c.Land();
  }
  return HitBlockCeiling(c);
}

void cStageScene::LimitToScreenX(cPlayer& hero) {
  // Acts only with auto-scroll on this axis or while flying; the limits are those of the 640 by
  // 480 view.
  if (!m_ScrollX.m_bAutoScroll && !hero.m_bFlying) return;
  hero.UpdateScreenRect();
  const OBJAREA& a = hero.m_Area;
  if (a.nLeft + a.nHitOffsetX < 0) {
    hero.m_bHitLeft = 1;
    hero.m_dX = m_ScrollX.m_dPos;
    hero.ClampX();
  } else if (a.nRight - a.nHitOffsetX + 1 >= 640) {
    hero.m_bHitRight = 1;
    hero.m_dX = m_ScrollX.m_dPos + 640 - hero.m_nWidth - 1;
    hero.ClampX();
  }
}

int cStageScene::LimitToScreenY(cPlayer& hero) {
  if (!m_ScrollY.m_bAutoScroll && !hero.m_bFlying) return 0;
  hero.UpdateScreenRect();
  const OBJAREA& a = hero.m_Area;
  if (a.nTop + a.nHitOffsetY < 0) {
    hero.m_bHitTop = 1;
    hero.m_dY = m_ScrollY.m_dPos;
    hero.ClampY();
    return 0;
  }
  if (a.nBottom - a.nHitOffsetY + 1 >= 480) {
    hero.m_bHitBottom = 1;
    hero.m_dY = m_ScrollY.m_dPos + 480 - hero.m_nHeight - 1;
    hero.ClampY();
    // When pushed up from the bottom of the view, only a flyer survives.
    return hero.m_bFlying ? 0 : 2;
  }
  return 0;
}
