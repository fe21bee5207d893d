#include "stage/npc.h"

std::list<cNpc> g_lstNpc;
