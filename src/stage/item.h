// The stage's items.
#pragma once
#include <list>

#include "stage/game_object.h"

class cItem : public cGameObject {};

extern std::list<cItem> g_lstItem;
