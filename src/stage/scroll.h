// One scroll axis of the stage scene: where the view is, the areas it and the objects are held
// in, the block-map geometry of the axis and its auto-scroll. Map pixels throughout (the stage
// starts after a margin of 10 cells).
#pragma once

class cScroll {
 public:
  // The axis moves by itself this sub-step: it auto-scrolls and the last clamp left it free.
  bool IsAutoScrolling() const { return m_dAutoSpeed != 0 && m_bAtLimit == 0; }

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
  int m_bAtLimit = 0;      // the last clamp moved the position
  int m_nAxis = 0;         // 0 horizontal, 1 vertical
  int m_nView = 640;       // 640 or 480
  int m_nLimitMin = 0;     // scroll-limit area [min, max)
  int m_nLimitMax = 0;
  int m_nStageMin = 320;   // stage area [min, max)
  int m_nStageMax = 0;
  int m_nMargin = 10;      // cells on every side of the stage
  int m_nExtent = 0;       // stage pixels + 640
  int m_nCells = 0;        // stage cells + 20
  int m_nPitch = 0;        // horizontal: cells in one block-map row; vertical: map cells
  int m_nShift = 0;        // horizontal: log2 of the pitch; vertical: 0
  double m_dAutoSpeed = 0; // pixels per sub-step
  int m_bAutoScroll = 0;   // the axis scrolls by itself
};
