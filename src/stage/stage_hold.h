// Holding the game for a number of presented frames while the stage keeps being drawn (the
// extra-life holds of the stage-end tally).
#pragma once

class cStageScene;

// Holds the game thread for nFrames presented frames; returns at once when the window closes.
void HoldGameFrames(cStageScene& scene, int nFrames);

// The hold the tally uses, HoldGameFrames unless replaced.
using HOLDFN = void (*)(cStageScene&, int);
HOLDFN& TallyHold();
