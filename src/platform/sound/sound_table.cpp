#include "platform/sound/sound_table.h"

std::vector<SOUNDDATA> g_SoundData;
std::vector<SOUNDINFO> g_SoundInfo;
