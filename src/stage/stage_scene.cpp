#include "stage/stage_scene.h"

#include "data/block_def.h"

cStageScene* g_lpStageScene = nullptr;

// Blocks with appearance conditions ask the stage scene of the moment.
cStageScene::cStageScene() {
  SetBlockCondTest([](cEdBlock& block) -> BOOL { return g_lpStageScene ? g_lpStageScene->CheckBlockCond(block) : 1; });
}
