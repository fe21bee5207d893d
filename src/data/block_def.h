// Block definitions: an entry of a palette or a block placed on the stage grid.
#pragma once
#include <cstdint>

#include "data/placed_def.h"
#include "host/wintypes.h"

class cEdBlock;
struct DDSURFACEDATA;

// Whether a block with appearance conditions shows now. Stage play installs its test; until then
// every block shows. Returns the test it replaces.
using BLOCKCONDTEST = BOOL (*)(cEdBlock& block);
BLOCKCONDTEST SetBlockCondTest(BLOCKCONDTEST pfnTest);

class cEdBlock : public cEdPlaced {
 public:
  static constexpr int INHERIT_GROUPS = 11;

  cEdBlock();
  cEdBlock(const cEdBlock& src) : cEdPlaced() { *this = src; }
  cEdBlock& operator=(const cEdBlock& src) = default;
  ~cEdBlock() override = default;

  // Cleared, solid, in no pass group, 11 clear inherit flags; position and conditions stay.
  void SetDefault();
  void RegisterFields(unsigned nVersion) override;

  // Copies the flagged property groups from the base entry (once, when read).
  void Inherit() override;
  // Drops an inheritance that names no entry; an empty cell neither hits nor is protected.
  void Validate() override;
  // Drops a held item that names no entry.
  void ValidateItemRef();
  // The hit type for an object of the given pass group: 0 while the appearance conditions are
  // unmet or when the group is the block's own.
  uint8_t GetHitType(int nGroup) {
    if (!m_vecCond.empty() && !ShownByConds()) return 0;
    if (m_nPassGroup == nGroup) return 0;
    return static_cast<uint8_t>(m_nHitType);
  }
  // Whether the installed appearance test lets the block show (it shows without one).
  bool ShownByConds();
  // The latch of the cell that holds this block, if it is one (block map cells have it).
  virtual uint8_t* CondLatch() { return nullptr; }
  // The cell's picture at (x, y) of the target, and its overlay icon over it when it has one.
  void Draw(DDSURFACEDATA* lpDstSD, int x, int y);

  // m_nCell 0: no block.
  int8_t m_nLayer = 0;        // 0 behind the objects, 1 in front
  int8_t m_nHitType = 1;      // 0 no hit, 1 solid, 2 kills the hero
  int8_t m_nPassGroup = -1;   // -1: none
  int8_t m_nAction = 0;       // 0 none, 1 jump, 2 no jump, 3 speed, 4 left, 5 right
  int32_t m_nActionValue = 0;
  int8_t m_nItemKind = 0;     // 0 none, 1 common palette, 2 stage palette
  int16_t m_nItemIndex = 0;
  int8_t m_bProtected = 0;
};

// Where overlay icon n sits in the 32-pixel icon sheet (15 icons per column).
inline int IconSheetX(int nIcon) { return 32 * (nIcon / 15); }
inline int IconSheetY(int nIcon) { return 32 * (nIcon % 15); }
