/*
 * Sets the scene's pause wait, then enters the scene's modal wait.
 */
#include "flow/effect_wait.h"

#include "stage/stage_scene.h"

void WaitForPresentation(cStageScene& scene, int nKind, int bWaitButton, int nFrames) {
  scene.m_PauseWait.Set(nKind, bWaitButton, nFrames, 0);
  scene.RunModalWait(0);
}
