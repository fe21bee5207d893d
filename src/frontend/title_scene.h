// The title and mode-select scene (scene kind 0).
#pragma once
#include "core/scene.h"

class cTitleScene : public cScene {
 public:
  cTitleScene();

  int m_nState = -1;  // -1 until the scene's set-up has run
};
