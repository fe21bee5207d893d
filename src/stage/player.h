// The player characters of the stage being played.
#pragma once
#include <vector>

#include "stage/game_object.h"

class cPlayer : public cChara {};

extern std::vector<cPlayer> g_vPlayer;
