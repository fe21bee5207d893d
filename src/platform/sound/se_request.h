// Sound effects played by the main window on the UI thread. Both requests wait until the sound
// has started, so sounds start in the order they were asked for.
#pragma once
#include <cstdint>

constexpr int SYSTEM_SOUNDS = 17;  // sound-table indices 0..16; Sound-database entry k follows at 16 + k

// Plays system sound n (0 to 16).
void RequestSE(int n);
// Plays Sound-database sound n (it sits at index 16 + n of the sound table). Nothing is played
// for 0; a negative n reaches the system sounds below 16 (-1 plays 15), and one below -16 lies
// outside the table, which the main window reports.
void RequestDbSE(int16_t n);
