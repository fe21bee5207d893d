/*
 * Holds the scene and replay link records; with no scene frame function, each frame step sleeps 16
 * ms and returns 1.
 */
#include "core/replay_link.h"
#include "core/scene_link.h"
#include "host/msg/clock.h"

SCENELINK& SceneLink() {
  static SCENELINK s_Link;
  return s_Link;
}

int SceneFrameStep() {
  SCENELINK& link = SceneLink();
  if (link.fnFrame) return link.fnFrame();
  Sleep(16);
  return 1;
}

REPLAYLINK& ReplayLink() {
  static REPLAYLINK s_Link;
  return s_Link;
}
