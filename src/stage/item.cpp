#include "stage/item.h"

std::list<cItem> g_lstItem;
