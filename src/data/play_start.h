// Starting a single play of a stage file outside the story.
#pragma once
#include <string>

#include "host/wintypes.h"

// Reads a stage file into the stage being played; with bSearchNumbered the newest numbered
// version of the file. On success strPath holds the path actually read. A file that cannot be
// played is reported and FALSE returned; the program is not closed (StartFreePlay's callers
// decide). The stage-file area installs the loader; without one every load fails.
using STAGEFILELOADER = BOOL (*)(std::string& strPath, BOOL bSearchNumbered);
void SetStageFileLoader(STAGEFILELOADER pLoader);

// The save data of a new story: the new-game state, the world map's start point, no playthrough
// yet, and the story's start lives.
void ResetNewStory();

// Resets the save data for one play outside the story and loads the stage file; 1 when the stage
// is ready to play, 0 when it could not be loaded (the loader has shown its message and the log
// has its line; the caller goes back to its menu or ends the program).
int StartFreePlay(const char* szFile, BOOL bSearchNumbered);
