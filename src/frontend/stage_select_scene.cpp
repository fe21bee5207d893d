#include "frontend/stage_select_scene.h"

cStageSelectScene::cStageSelectScene() = default;
