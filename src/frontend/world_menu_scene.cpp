#include "frontend/world_menu_scene.h"

cWorldMenuScene::cWorldMenuScene() = default;
