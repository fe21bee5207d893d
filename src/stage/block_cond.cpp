// The appearance test of blocks and the condition-list rule it rests on.
#include "data/block_def.h"
#include "stage/stage_scene.h"


BOOL cStageScene::CheckBlockCond(cEdBlock& block) {
  return CheckLatchedList(block.m_vecCond, block.m_nCondMode, block.m_bCondLatch, block.CondLatch(), FirstPlayer());
}

// Mode 0: every condition holds (an empty list holds); mode 1: at least one holds (an empty
// list does not); any other mode never holds.
BOOL cStageScene::CheckCondList(std::vector<cEdCond>& vecCond, int nMode, cChara* pSubject) {
  if (nMode != 0 && nMode != 1) return 0;
  if (nMode == 1) {
    for (cEdCond& cond : vecCond)
      if (TestCond(cond, pSubject)) return 1;
    return 0;
  }
  for (cEdCond& cond : vecCond)
    if (!TestCond(cond, pSubject)) return 0;
  return 1;
}
