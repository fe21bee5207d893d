// The stage-play scene (scene kind 4): what the frame step and the main window touch, and the
// appearance test of blocks that the project records ask it.
#pragma once
#include <atomic>
#include <cstdint>
#include <list>
#include <vector>

#include "core/scene.h"
#include "data/cond.h"
#include "host/wintypes.h"
#include "stage/obj_records.h"
#include "stage/scroll.h"

class cEdBlock;
class cChara;
class cGameObject;

class cStageScene : public cScene {
 public:
  cStageScene();

  // 1 when the block has no conditions, or when it latches and its cell has met them once;
  // otherwise its list is evaluated for the first player, and a list that holds latches the cell.
  BOOL CheckBlockCond(cEdBlock& block);
  // 1 when the list holds under its mode: 0 every condition (an empty list holds), 1 at least one.
  BOOL CheckCondList(const std::vector<cEdCond>& vecCond, int nMode, cChara* pSubject);
  // One condition for a subject; play's condition kinds answer here.
  virtual BOOL TestCond(const cEdCond& cond, cChara* pSubject);
  // The first player, the subject of block conditions (none until play has set it up).
  virtual cChara* FirstPlayer() { return nullptr; }

  int m_nState = -1;  // -1 until the scene's set-up has run
  // Set by the main window (UI thread) when the window is closed while the pause thread runs.
  std::atomic<int> m_bQuit{0};
  int m_nMeasuredFps = 0;  // frames of the last whole second, written by the frame step

  // ---- Scroll axes, object geometry helpers and character searches
  // (stage/scene_geometry.cpp, stage/chara_search.cpp)
  cScroll m_ScrollX;
  cScroll m_ScrollY;

  // Knock-back velocity per sub-step from an impact -20..20 in the direction (dX, dY); an impact
  // of 0 leaves both outputs as they are.
  static void ImpactToVelocity(double& dVX, double& dVY, int nImpact, double dX, double dY);
  // Speed and acceleration of wave motion at the phase, which then advances by dStep.
  static double WaveSpeed(double dAmp, double dSpeed, double& dPhase, double dStep, double dBase);
  static double WaveAccel(double dAmp, double dSpeed, double& dPhase, double dStep, double dBase);
  // A per-second value per sub-step.
  static double PerSecToStep(double dValue);
  // The span [low, high] of a side-span test on one axis.
  static void CalcSideSpan(int& nLow, int& nHigh, int nStart, int nSize, int nBefore, int nAfter, BOOL bOwn);
  // The first living character of the list that passes the filters.
  static cChara* FindCharaInList(std::list<cChara*>& lst, const CHARAFILTER& filter);
  // The newest referrer in slot nSlot (4: a child) of the faction (unless bAnyFaction) that
  // passes the filters.
  static cChara* FindChildChara(std::vector<TARGETREF>& vecRef, int nSlot, int nFaction, BOOL bAnyFaction,
                                const CHARAFILTER& filter);
  // The present living character nearest to (x, y) by drawn centre (sum of axis distances; the
  // earlier one wins a tie). Kind 0 prefers on-screen characters, 1 takes any, 2 on-screen only.
  static cChara* FindNearestChara(int nX, int nY, std::list<cChara*>& lst, int nKind, const CHARAFILTER& filter);
  // Shot homing: kind 2 when only on-screen targets count, else 0; invincible-2 characters left out.
  static cChara* FindNearestCharaDefault(int nX, int nY, std::list<cChara*>& lst, BOOL bOnScreenOnly);
  // The system surface to draw shots from: in DirectDraw mode the mirrored copy 18 further on
  // stands in when the sheet has no surface (or is preferred when it has one).
  static int PickShotSheet(int nIndex, BOOL bPreferAlternative);

  // ---- What the expression language reads and writes (flow/code_eval.cpp)
  static constexpr int STAGE_VAR_COUNT = 1000;
  std::vector<int32_t> m_vecStageVar = std::vector<int32_t>(STAGE_VAR_COUNT, 0);  // "S" variables
  int32_t m_nTime = 0;     // remaining time in seconds, 0..999
  int32_t m_bHpCheck = 0;  // a command changed hit points: the hit-point sweep runs before moves
  // Rebuilds the sight-limit mask after a player's sight changed (nothing to rebuild yet).
  virtual void RebuildSightMask() {}
  // Sets the scroll axis (0 horizontal, 1 vertical) to auto-scroll again from the stage's
  // auto-scroll switch and speed of that axis.
  void RearmAutoScroll(int nAxis);
};

// The stage-play scene while it exists (the scene manager keeps it here too).
extern cStageScene* g_lpStageScene;
