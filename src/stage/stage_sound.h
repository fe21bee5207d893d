// The stage's sound and music requests to the main window.
#pragma once

// System sounds the stage plays.
enum {
  SE_DECIDE = 1,
  SE_CANCEL = 2,
  SE_BUZZER = 3,
  SE_PAUSE = 4,
  SE_HIT = 7,
  SE_MISS = 8,
  SE_DEFEAT = 9,
  SE_ALARM = 13,
  SE_CLEAR = 14,
};

// Plays system sound n (sound-table entry n), returning when it has started.
void StageSE(int nSound);
// Plays Sound-database sound n (sound-table entry 16 + n; below 0 a system sound); nothing for 0.
void StageDbSE(int nSound);
// Keeps the loop value in the save data and asks the main window for stage music n (0 stops it).
void RequestStageBgm(int nBgm, int bLoop);
