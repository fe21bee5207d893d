// Finding a character of the stage by its object id.
#pragma once
#include <cstdint>

class cChara;

// The first player character with the id, else the first computer character with it in list
// order, else null.
cChara* FindChara(int32_t nId);
