// The appearance test of blocks and the condition-list rule it rests on.
#include "data/block_def.h"
#include "stage/stage_scene.h"


BOOL cStageScene::CheckBlockCond(cEdBlock& block) {
  if (block.m_vecCond.empty()) return 1;
  uint8_t* pLatch = block.CondLatch();
  if (block.m_bCondLatch && pLatch && *pLatch) return 1;
  if (!CheckCondList(block.m_vecCond, block.m_nCondMode, FirstPlayer())) return 0;
  if (pLatch) *pLatch = 1;
  return 1;
}

// Mode 0: every condition holds (an empty list holds); mode 1: at least one holds (an empty
// list does not); any other mode never holds.
BOOL cStageScene::CheckCondList(const std::vector<cEdCond>& vecCond, int nMode, cChara* pSubject) {
  if (nMode != 0 && nMode != 1) return 0;
  if (nMode == 1) {
    for (const auto& cond : vecCond)
      if (TestCond(cond, pSubject)) return 1;
    return 0;
  }
  for (const auto& cond : vecCond)
    if (!TestCond(cond, pSubject)) return 0;
  return 1;
}

BOOL cStageScene::TestCond(const cEdCond&, cChara*) { return 0; }
