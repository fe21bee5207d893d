// The world-map scene (scene kind 1).
#pragma once
#include "core/scene.h"

class cWorldMapScene : public cScene {
 public:
  cWorldMapScene();

  int m_nState = -1;  // -1 until the scene's set-up has run
};
