// The stage-select scene (scene kind 3).
#pragma once
#include "core/scene.h"

class cStageSelectScene : public cScene {
 public:
  cStageSelectScene();

  int m_nState = -1;  // -1 until the scene's set-up has run
};
