#include "frontend/world_map_scene.h"

cWorldMapScene::cWorldMapScene() = default;
