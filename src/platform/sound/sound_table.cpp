/*
 * Defines the global sound table and its load rows, and maps a 0 to 10 volume option to hundredths
 * of a decibel.
 */
#include "platform/sound/sound_table.h"

#include <algorithm>

std::vector<SOUNDDATA> g_SoundData;
std::vector<SOUNDINFO> g_SoundInfo;

namespace {
// Option 0 is silent and option 10 is full volume; for example, option 5 gives -500.
constexpr int g_anSeVolume[11] = {-10000, -3000, -2000, -1300, -800, -500, -300, -150, -80, -30, 0};
}  // namespace

int SeVolumeOf(int nOption) { return g_anSeVolume[std::clamp(nOption, 0, 10)]; }
