// What the frame step reads of start-up's settings: the "ShowFps" value of System.ini and the
// DirectDraw present mode start-up chooses. Start-up answers these once it is linked in; until
// then a stand-in keeps the values.
#pragma once
#include "host/wintypes.h"

// 0 no frame-rate text, 2 small text, any other value a fitted window box.
int GetShowFps();
// DirectDraw full screen presents by blit instead of flip.
BOOL GetDDBltPresent();

struct FRAMELINKSTANDIN {
  int nShowFps = 0;
  BOOL bDDBltPresent = 0;
};
FRAMELINKSTANDIN& FrameLinkStandIn();
