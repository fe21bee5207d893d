// What the program's entry, its main window and start-up ask of the scene manager and stage
// play. The scene area fills in the members of SceneLink(); an empty member does nothing (the
// frame step then only waits a frame's time).
#pragma once
#include <functional>

struct SCENELINK {
  // One frame step; 0 ends the game loop.
  std::function<int()> fnFrame;
  // The scene manager's frame rate and fade length.
  std::function<void(int nFps, int nFadeTime)> fnSetRates;
  std::function<void()> fnDeleteAllScenes;
  // The 8-bit palette choice with its blend table; 0 when it cannot be loaded (reported).
  std::function<int(int nPalette)> fnLoadHbtPalette;
  // The scene values for a stage file named at start: free play of it in stage play.
  std::function<void()> fnStartNamedStage;
  // Stage play's quit request, while its pause thread runs.
  std::function<void()> fnRequestStageQuit;
};

SCENELINK& SceneLink();

int SceneFrameStep();
