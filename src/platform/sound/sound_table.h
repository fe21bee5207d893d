// The sound-effect table: 17 system sounds (entries 0 to 16), then sound-database row n at
// entry n + 16; and the rows of what to load into it.
#pragma once
#include <vector>

#include "platform/sound/sound_effect.h"

extern std::vector<SOUNDDATA> g_SoundData;
extern std::vector<SOUNDINFO> g_SoundInfo;

// The sound-effect volume of an option value, clamped to 0..10 (hundredths of a decibel).
int SeVolumeOf(int nOption);
