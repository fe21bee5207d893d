// The stage's other characters.
#pragma once
#include <list>

#include "stage/game_object.h"

class cNpc : public cChara {};

extern std::list<cNpc> g_lstNpc;
