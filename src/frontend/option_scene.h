// The options scene (scene kind 5).
#pragma once
#include "core/scene.h"

class cOptionScene : public cScene {
 public:
  cOptionScene();

  int m_nState = -1;  // -1 until the scene's set-up has run
};
