// The music request of the main window (slot 0..4 and, for slot 4, the music-database number),
// over a narrow view of the settings it needs. System data, the music database and the save
// data fill the view once they are loaded; until then no slot has music.
#pragma once
#include <functional>
#include <string>

#include "host/wintypes.h"

struct BGMSETTINGS {
  std::function<int(int nSlot)> fnScreenBgm;        // music number of screen slot 0..3, 0 none
  std::function<BOOL(int nSlot)> fnScreenLoop;      // whether that screen's music loops
  std::function<std::string(int nNumber)> fnFile;   // file name of music-database row n
  std::function<void(int nNumber)> fnSetStageBgm;   // keeps the stage music number in the save data
  std::function<BOOL()> fnStageLoop;                // the save data's stage-music loop value
};

void SetBgmSettings(BGMSETTINGS settings);

// Plays or stops the music of a slot on g_Bgm, channel 0.
void PlayBgmRequest(int nSlot, int nNumber);
