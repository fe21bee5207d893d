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
  // The hero's drawing, and the sight mask over the view.
  void Draw(DDSURFACEDATA* lpDstSD, int bHold);
  void DrawSight(DDSURFACEDATA* lpDstSD);

  cInput* m_pInput = nullptr;  // the input record of its player number
  int32_t m_bJumpReady = 0;
};

extern std::vector<cPlayer> g_vPlayer;
