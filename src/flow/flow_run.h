// A flow of a character while it runs. The flow engine fills it in; the character keeps one per
// flow definition.
#pragma once
#include <cstdint>
#include <list>
#include <utility>

class cEdCmd;

class cFlowRun {
 public:
  int32_t m_nId = 0;  // unique within the character
};

// The running state of one command of a flow. The working fields of movement commands are
// filled by the movement executors.
class cFlowRunCmd {
 public:
  cEdCmd* m_pCmd = nullptr;   // the definition, inside the character's copy of the flow
  int32_t m_bDone = 0;        // finished in the current run of the flow
  int32_t m_nTime = 0;        // duration in sub-steps
  int32_t m_nRest = 0;        // sub-steps left; 0 when not started in this run or finished
  int8_t m_nDir = 0;          // direction code of a movement
  int32_t m_nOffsetX = 0;     // target offset of a movement, pixels
  int32_t m_nOffsetY = 0;
  double m_dSpeed = 0;        // pixels per sub-step
  int32_t m_nAngle = 0;       // degrees
  int32_t m_nRadius = 0;      // circle radius (pixels x sub-steps per frame) or homing delay in steps
  int32_t m_nAngleFrom = 0;   // circle span, degrees x sub-steps per frame
  int32_t m_nAngleTo = 0;
  std::list<std::pair<double, double>> m_lstPath;  // goal points remembered by the homing movement
  double m_dVx = 0;           // velocity of the current step, pixels per sub-step
  double m_dVy = 0;
  int32_t m_nFace = 0;        // facing asked: 0 none, 1 left, 2 right
  int32_t m_nCount = 0;       // steps since the command started
  int32_t m_bStarted = 0;     // the first step (movement set-up) has run
  double m_dPhaseX = 0;       // circle phase accumulators
  double m_dPhaseY = 0;
  double m_dMaxSpeed = 0;     // speed limit of an inertial movement, pixels per sub-step
  int32_t m_nLastFace = 0;    // the character's direction after the previous step of a straight move
};
