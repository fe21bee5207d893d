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

  // The axis limits: the scroll-limit area while flying, the stage while walking. The camera
  // that follows the hero comes with the hero's moves.
  int ClampX() override { return LimitX(m_bFlying ? 0 : 1); }
  int ClampY() override { return LimitY(m_bFlying ? 0 : 1); }
  // The drawn cell on screen, rounded as the hero's own: whole pixels of position and scroll
  // while the axis auto-scrolls.
  void UpdateScreenRect();

  cInput* m_pInput = nullptr;  // the input record of its player number
  int32_t m_bJumpReady = 0;

  // Block effects under the hero's feet (set by the play rules, read by the moves).
  int32_t m_bNoJump = 0;            // standing on a no-jump block
  int32_t m_nBlockEffect = 0;       // kind running: 3 speed factor, 4 push left, 5 push right
  double m_dBlockEffectValue = 0;   // the factor, or the push per sub-step
  int32_t m_nBlockEffectTime = 0;   // sub-steps it still lasts; 0 none
  int32_t m_nBlockItemWait = 0;     // sub-steps before a block's item is given again
};

extern std::vector<cPlayer> g_vPlayer;
