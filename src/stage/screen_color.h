// The colour tone laid over the stage: a colour mixed into the picture at a strength, reached over a
// time, flashed a number of times, or faded out again (the restore).
#pragma once
#include <cstdint>
#include <vector>

class cScreenColor {
 public:
  // Starts a change from the command's values: R, G, B, strength %, restore switch, time in tenths
  // of a second, flash switch, flash count (missing values count as 0). A restore while no tone is
  // on show is ignored.
  void Set(const std::vector<int>& vecParam);
  // The weights the picture keeps (255 all of it, 0 none) this frame: while the tone comes in, and
  // while a restore takes it away.
  int ToneLevel() const;
  int RestoreLevel() const;

  int32_t m_bToneSet = 0;  // 1 once a tone (not a restore) was set
  uint8_t m_byRed = 0, m_byGreen = 0, m_byBlue = 0;
  int32_t m_nStrength = 0;  // percent
  int32_t m_bRestore = 0;
  int32_t m_nTime = 0;      // frames of the change
  int32_t m_bFlash = 0;
  int32_t m_nFlashCount = 0;
  int32_t m_bRunning = 0;
  int32_t m_nCounter = 0;       // frames of the current change
  int32_t m_nFlashCounter = 0;  // flashes done
  int32_t m_nLevel = 0;         // the weight of the picture on show
  uint8_t m_bySavedRed = 0, m_bySavedGreen = 0, m_bySavedBlue = 0;
  int32_t m_nSavedStrength = 0;
  int32_t m_nSavedLevel = 255;
};
