#include "frontend/title_scene.h"

cTitleScene::cTitleScene() = default;
