// The modal wait the waiting effect and picture commands hold the game in.
#pragma once

class cStageScene;

// Holds the game thread while the stage is drawn paused, for nFrames frames or, with bWaitButton,
// until the confirm button.
void WaitForPresentation(cStageScene& scene, int nKind, int bWaitButton, int nFrames);
