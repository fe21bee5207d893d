#include "stage/stage_scene.h"

#include "data/block_def.h"
#include "data/stage.h"

cStageScene* g_lpStageScene = nullptr;

// Blocks with appearance conditions ask the stage scene of the moment.
cStageScene::cStageScene() {
  SetBlockCondTest([](cEdBlock& block) -> BOOL { return g_lpStageScene ? g_lpStageScene->CheckBlockCond(block) : 1; });
}

// Auto-scroll of one axis from the stage's switch and speed (tenths of a pixel per frame),
// moved in pixels per sub-step.
void cStageScene::RearmAutoScroll(int nAxis) {
  cScroll& axis = nAxis == 0 ? m_ScrollX : m_ScrollY;
  const int bOn = (nAxis == 0 ? g_EdStage.m_nScrollKindX : g_EdStage.m_nScrollKindY) != 0;
  const int nSpeed = nAxis == 0 ? g_EdStage.m_nScrollX : g_EdStage.m_nScrollY;
  const double dSubSteps = g_EdStage.m_dHitFactor > 0 ? g_EdStage.m_dHitFactor : 1.0;
  axis.m_bAutoScroll = bOn;
  axis.m_dAutoSpeed = bOn ? nSpeed * 0.1 / dSubSteps : 0.0;
}
