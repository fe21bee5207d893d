// The stage-play scene, as far as the project records ask it: the appearance test of blocks.
#pragma once
#include <vector>

#include "data/cond.h"
#include "host/wintypes.h"

class cEdBlock;
class cChara;

class cStageScene {
 public:
  cStageScene() = default;
  virtual ~cStageScene() = default;

  // 1 when the block has no conditions, or when it latches and its cell has met them once;
  // otherwise its list is evaluated for the first player, and a list that holds latches the cell.
  BOOL CheckBlockCond(cEdBlock& block);
  // 1 when the list holds under its mode: 0 every condition (an empty list holds), 1 at least one.
  BOOL CheckCondList(const std::vector<cEdCond>& vecCond, int nMode, cChara* pSubject);
  // One condition for a subject; play's condition kinds answer here.
  virtual BOOL TestCond(const cEdCond& cond, cChara* pSubject);
  // The first player, the subject of block conditions (none until play has set it up).
  virtual cChara* FirstPlayer() { return nullptr; }
};

// The stage-play scene while it exists (the scene manager keeps it here too).
extern cStageScene* g_lpStageScene;
