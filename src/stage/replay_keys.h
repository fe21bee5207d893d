// The replay requests of the game thread: F1/F2 during stage play save a replay, and the title's
// replay mode chooses one to play. Both wait while the main window runs the file dialog.
#pragma once

// Frames left before F1/F2 on an empty record may sound the buzzer again.
extern int g_nReplayKeyWait;

// F1 (this attempt) or F2 (the previous one) held: asks the main window to save that record
// through the replay-save dialog and returns 1 once it has finished (the frame then draws
// nothing). An empty record sounds the buzzer, at most once per 60 frames. 0 in replay
// playback, with recording off, or with neither key held.
int CheckReplayKeys();
// Asks the main window to choose a replay file and load it for play; 1 when one was loaded.
int RequestReplayOpen();
