// A flow of a character while it runs (cFlowRun) and the running state of each of its commands
// (cFlowRunCmd). The character keeps one cFlowRun per flow definition, in the same order. Time is
// counted in steps: one step is one sub-step of the stage.
#pragma once
#include <cstdint>
#include <list>
#include <utility>
#include <vector>

class cChara;
class cEdCmd;
class cEdFlow;
class cEdKeyCond;

// An animation that a flow starts on its own at a flow frame, so that it ends when its command
// starts (or starts with the flow, its first part cut off).
struct ANIMECUE {
  int32_t nStart;      // compared with cFlowRun::m_nFrame
  int32_t nStartCopy;
  int16_t nAnime;      // Anime row
  int16_t nSkip;       // frames cut off at the start
  int16_t nFrames;     // frames to play
  int16_t nHold;       // frames the command lasts
  int32_t bStretch;    // the locked step holds for the command's length
};

// A queued "アレンジ": the five parameters of the arranging command, applied to the next command
// the flow prepares.
struct ARRANGE {
  int32_t nKind;   // target command kind
  int32_t nParam;  // arrangeable parameter index of that kind
  int32_t nOp;     // 0 set, 1 add, 2 subtract, 3 multiply, 4 divide, 5 remainder, 6 percent
  int32_t nScope;  // 0 common, 1 stage, 2 character variable
  int32_t nVar;
};

class cFlowRunCmd {
 public:
  // Prepares the command for a new run: its whole time, working counters cleared, and the arranges
  // queued on the current flow run applied (unless it is an arrange itself).
  void Reset();
  // One step: the executor runs once; 1 when the command's time is over.
  int Exec();

  cEdCmd* m_pCmd = nullptr;
  int32_t m_bDone = 0;
  int32_t m_nTime = 0;   // steps
  int32_t m_nRest = 0;   // steps left; 0 before the start and after the end
  int8_t m_nDir = 0;
  int32_t m_nOffsetX = 0, m_nOffsetY = 0;
  double m_dSpeed = 0;   // dots per step
  int32_t m_nAngle = 0;  // degrees
  int32_t m_nRadius = 0;
  int32_t m_nAngleFrom = 0, m_nAngleTo = 0;
  std::list<std::pair<double, double>> m_lstPath;  // goal points remembered by the homing movement
  double m_dVx = 0, m_dVy = 0;
  int32_t m_nFace = 0;   // 0 none, 1 left, 2 right
  int32_t m_nCount = 0;
  int32_t m_bStarted = 0;
  double m_dPhaseX = 0, m_dPhaseY = 0;
  double m_dMaxSpeed = 0;
  int32_t m_nLastFace = 0;
};

class cFlowRun {
 public:
  // Starts (or restarts) the flow for the scene's current character. A flow that runs before the
  // stage starts carries out its instant commands at once and stops again.
  void Start();
  // One step of the flow: 1 when its last command finished.
  int Step();
  void Stop(cChara* pOwner);
  void StopPermanently(cChara* pOwner);
  void Pause() { m_bPaused = 1; }
  void Resume() { m_bPaused = 0; }

  int32_t m_nIndex = 0;
  int32_t m_nId = 0;  // unique within the character
  cEdFlow* m_pFlow = nullptr;
  std::vector<cEdKeyCond*> m_vecKeyCond;
  int32_t m_bKeyHeld = 0;
  int32_t m_bKeyPrev = 0;
  std::vector<cFlowRunCmd> m_vecCmd;
  std::vector<ANIMECUE> m_vecAnimeCue;
  int32_t m_bActive = 0;
  int32_t m_bPaused = 0;
  int32_t m_bDisabled = 0;
  int32_t m_bDeleteReq = 0;
  int32_t m_nCmdIndex = 0;
  int32_t m_nFrame = 0;
  int32_t m_nInputDir = 0;
  int32_t m_bTriedThisFrame = 0;
  int32_t m_bStartedThisFrame = 0;
  int32_t m_bMsgContinue = 0;
  int32_t m_bBreak = 0;
  std::list<ARRANGE> m_lstArrange;
  // The latch of the flow's condition list: once it held, it holds for good.
  uint8_t m_byCondLatch = 0;

 private:
  void RunInstantCmds();
  // Flag-number bookkeeping of a stop: the owner clears the running flag after its update.
  void NoteFlagToClear(cChara* pOwner) const;
};

