// The stage-play scene (scene kind 4).
#pragma once
#include <atomic>

#include "core/scene.h"
#include "host/wintypes.h"

class cStageScene : public cScene {
 public:
  cStageScene();

  int m_nState = -1;        // -1 until the scene's set-up has run
  // Set by the main window (UI thread) when the window is closed while the pause thread runs.
  std::atomic<int> m_bQuit{0};
  int m_nMeasuredFps = 0;   // frames of the last whole second, written by the frame step
};

// The stage-play scene while it exists (the scene manager keeps it here too).
extern cStageScene* g_lpStageScene;
