// What the save data needs to know of the play in progress and of the stage being played.
// The scene manager, start-up and the stage record answer these once they are linked in; until
// then a stand-in keeps the values.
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

// The stand-in's values, for the time until the real owners are linked in (and for tests).
struct PLAYLINKSTANDIN {
  int nCategory = 0;
  BOOL bTestPlay = 0;
  int32_t nTimeLimit = 0;
  int32_t nBgm = 0;
};
PLAYLINKSTANDIN& PlayLinkStandIn();
