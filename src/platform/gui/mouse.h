// The mouse state of a window: position, buttons held, just pressed and just released.
#pragma once
#include <cstdint>

class cMouse {
 public:
  // Bit 1 reads the buttons, bit 2 the presses, bit 4 the releases. Returns 1.
  int Update(int nFlags);

  int32_t m_nX = 0;
  int32_t m_nY = 0;
  int32_t m_nFlags = 7;
  int32_t m_bLeft = 0;
  int32_t m_bRight = 0;
  int32_t m_bLeftPressed = 0;
  int32_t m_bRightPressed = 0;
  int32_t m_bLeftReleased = 0;
  int32_t m_bRightReleased = 0;

  // Shared by every window: the buttons before the last update and one press latch per button,
  // so a press is reported to the first window that updates after it.
  static int32_t s_bPrevLeft;
  static int32_t s_bPrevRight;
  static int32_t s_bLatchLeft;
  static int32_t s_bLatchRight;
};
