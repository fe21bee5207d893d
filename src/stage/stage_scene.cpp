#include "stage/stage_scene.h"

cStageScene* g_lpStageScene = nullptr;

cStageScene::cStageScene() = default;
