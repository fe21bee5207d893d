#include "frontend/option_scene.h"

cOptionScene::cOptionScene() = default;
