#include "core/frame_link.h"

// Keeps one function-local record that both getters read, starting at 0 and 0.
FRAMELINKSTANDIN& FrameLinkStandIn() {
  static FRAMELINKSTANDIN s_standIn;
  return s_standIn;
}

int GetShowFps() { return FrameLinkStandIn().nShowFps; }
BOOL GetDDBltPresent() { return FrameLinkStandIn().bDDBltPresent; }
