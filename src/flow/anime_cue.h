// The animation cues of a running flow: a command with an animation gets it started so that it
// ends when the command starts.
#pragma once
#include <cstdint>

class cFlowRun;

// The length of an Anime row in tenths of a second: its frames before the first locked one. 0 for
// a row outside the database.
int64_t AnimeLeadTime(int nAnime);
// Appends the cues of every command of the flow run (its entries' times filled), nSub being the
// stage's sub-steps per frame.
void BuildAnimeCues(cFlowRun& run, int nSub);
