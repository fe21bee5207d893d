// The names and speed notes of the character and screen effect kinds (index = kind - 1, each list
// closed by an empty entry). They are not shown during play.
#pragma once
#include <string>
#include <vector>

extern const std::vector<std::string> g_astrCharaEffectName;
extern const std::vector<std::string> g_astrCharaEffectNote;
extern const std::vector<std::string> g_astrScrEffectName;
extern const std::vector<std::string> g_astrScrEffectNote;
