#include "stage/player.h"

std::vector<cPlayer> g_vPlayer;
