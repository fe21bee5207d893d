/*
 * One function-local REPLAYLINK, shared by every caller and built on first use.
 */
#include "stage/replay_link.h"

REPLAYLINK& ReplayLink() {
  static REPLAYLINK s_Link;
  return s_Link;
}
