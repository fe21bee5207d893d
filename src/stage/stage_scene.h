// The stage-play scene (scene kind 4): what the frame step and the main window touch, and the
// appearance test of blocks that the project records ask it.
#pragma once
#include <atomic>
#include <vector>

#include "core/scene.h"
#include "data/cond.h"
#include "host/wintypes.h"

class cEdBlock;
class cChara;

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
};

// The stage-play scene while it exists (the scene manager keeps it here too).
extern cStageScene* g_lpStageScene;
