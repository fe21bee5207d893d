// What the save data needs to know of the play in progress and of the stage being played.
#pragma once
#include <cstdint>

#include "host/wintypes.h"

// The play category of the play in progress: 0 story, 1 challenge, 2 free, 3 replay.
int GetPlayCategory();
// Whether the play is a stage file named at start.
BOOL IsTestPlay();
// Carried values restored into the stage being played: its time limit and its music.
void SetStageTimeLimit(int32_t nTime);
void SetStageBgm(int32_t nBgm);
