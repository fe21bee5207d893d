// The stage's other characters.
#pragma once
#include <list>

#include "stage/chara.h"

class cNpc : public cChara {
 public:
  int32_t m_nExtra = 0;  // lies within its activity range this frame
};

extern std::list<cNpc> g_lstNpc;
