// The sound-effect table: 17 system sounds (entries 0 to 16), then sound-database row n at
// entry n + 16; and the rows of what to load into it.
#pragma once
#include <vector>

#include "platform/sound/sound_effect.h"

extern std::vector<SOUNDDATA> g_SoundData;
extern std::vector<SOUNDINFO> g_SoundInfo;
