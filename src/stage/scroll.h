// One scroll axis of the stage view: where the view stands on the block map, the area it may
// scroll over, the map's geometry along the axis and its automatic scroll.
#pragma once
#include <cstdint>

class cScroll {
 public:
  // The position back inside [limit min, limit max - view size], the lower bound winning when the
  // area is narrower than the view; the at-limit flag says whether it had to move. The argument is
  // not used.
  void Clamp(int nUnused = 0);
  // One sub-step of automatic scroll, then the clamp.
  void Advance();
  // nSpeed in tenths of a pixel per frame, spread over the stage's sub-steps.
  void SetAutoScroll(int bOn, int nSpeed);
  // The scroll-limit area from a start and an end cell; a side without its switch is the stage's.
  void SetLimits(int nStartCell, int nEndCell, int bLimitStart, int bLimitEnd);

  double m_dPos = 0;       // map pixel at the left (top) edge of the view
  int32_t m_bAtLimit = 0;  // the last clamp moved the position
  int32_t m_nAxis = 0;     // 0 horizontal, 1 vertical
  int32_t m_nView = 0;     // 640 or 480
  int32_t m_nLimitMin = 0;
  int32_t m_nLimitMax = 0;
  int32_t m_nStageMin = 0;  // the margin's edge, 320
  int32_t m_nStageMax = 0;  // (cells + 10) x 32
  int32_t m_nMargin = 0;    // cells on each side of the stage
  int32_t m_nMapExtent = 0; // stage pixels + 640
  int32_t m_nMapCells = 0;  // stage cells + 20
  int32_t m_nPitch = 0;     // horizontal: cells of one block-map row; vertical: map cells
  int32_t m_nShift = 0;     // horizontal: log2 of the pitch
  double m_dAutoSpeed = 0;  // pixels per sub-step
  int32_t m_bAutoScroll = 0;
  double m_dSubSteps = 1;   // sub-steps per frame of the stage, for the automatic speed
};
