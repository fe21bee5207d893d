// The player characters of the stage being played: element 0 of g_vPlayer is the hero.
#pragma once
#include <vector>

#include "stage/chara.h"

class cInput;

class cPlayer : public cChara {
 public:
  // The hero from its definition at its placed position: walking body from the stage's
  // hit-range settings, player number's input record, placed facing.
  void Setup(int nId, const cEdChara& def, double dHomeX, double dHomeY, int nPass);

  cInput* m_pInput = nullptr;  // the input record of its player number
};

extern std::vector<cPlayer> g_vPlayer;
