/*
 * Turns the asynchronous button state into held, just-pressed and just-released flags. The
 * previous states and the press latches are static and shared by every cMouse.
 */
#include "platform/gui/mouse.h"

#include "host/input/key_state.h"
#include "host/input/vk_codes.h"

int32_t cMouse::s_bPrevLeft = 0;
int32_t cMouse::s_bPrevRight = 0;
int32_t cMouse::s_bLatchLeft = 0;
int32_t cMouse::s_bLatchRight = 0;

namespace {

// For example, held for three updates gives bPressed 1, 0, 0. The first release clears the latch,
// so the next press reports 1 again.
void Press(int32_t bDown, int32_t& bLatch, int32_t& bPressed) {
  if (bDown && !bLatch) {
    bLatch = 1;
    bPressed = 1;
  } else if (bDown) {
    bPressed = 0;
  } else {
    bLatch = 0;
    bPressed = 0;
  }
}

}  // namespace

int cMouse::Update(int nFlags) {
  // The previous states are saved before reading, so the release test compares this update against
  // the last one.
  s_bPrevLeft = m_bLeft;
  s_bPrevRight = m_bRight;
  // Without bit 1 the held flags keep their old values, and presses and releases are worked out
  // from those.
  if (nFlags & 1) {
    m_bLeft = (GetAsyncKeyState(VK_LBUTTON) & 0x8000) ? 1 : 0;
    m_bRight = (GetAsyncKeyState(VK_RBUTTON) & 0x8000) ? 1 : 0;
  }
  if (nFlags & 2) {
    Press(m_bLeft, s_bLatchLeft, m_bLeftPressed);
    Press(m_bRight, s_bLatchRight, m_bRightPressed);
  }
  if (nFlags & 4) {
    m_bLeftReleased = (s_bPrevLeft == 1 && m_bLeft == 0) ? 1 : 0;
    m_bRightReleased = (s_bPrevRight == 1 && m_bRight == 0) ? 1 : 0;
  }
  return 1;
}
