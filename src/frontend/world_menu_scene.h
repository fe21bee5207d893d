// The world-map menu (scene kind 2).
#pragma once
#include "core/scene.h"

class cWorldMenuScene : public cScene {
 public:
  cWorldMenuScene();

  int m_nState = -1;  // -1 until the scene's set-up has run
};
