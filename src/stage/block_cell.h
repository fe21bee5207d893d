// A cell of the block map: a whole copy of a block definition and the latch of its appearance
// conditions.
#pragma once
#include <cstdint>
#include <vector>

#include "base/guarded.h"
#include "data/block_def.h"

class cBlockCell : public cEdBlock {
 public:
  cBlockCell() = default;
  cBlockCell(const cBlockCell&) = default;
  cBlockCell& operator=(const cBlockCell&) = default;
  explicit cBlockCell(const cEdBlock& block) : cEdBlock(block) {}

  uint8_t* CondLatch() override { return &m_byCondLatch; }

  uint8_t m_byCondLatch = 0;  // the conditions have held once
};

// The block map of the stage being played; empty outside play.
extern std::vector<cBlockCell> g_vBlockCell;

// A cell of the map; an index outside it goes through the guarded access, which reports it.
inline cBlockCell& MapCell(int nIndex) {
  std::vector<cBlockCell>& v = g_vBlockCell;
  return static_cast<unsigned>(nIndex) < v.size() ? v[static_cast<size_t>(nIndex)] : VecAt(v, nIndex);
}
