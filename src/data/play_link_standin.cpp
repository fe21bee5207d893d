/*
 * Answers the same questions from one function-local static PLAYLINKSTANDIN made on first use; the
 * setters only store into it.
 */
#include "data/play_link.h"

PLAYLINKSTANDIN& PlayLinkStandIn() {
  static PLAYLINKSTANDIN s_standIn;
  return s_standIn;
}

int GetPlayCategory() { return PlayLinkStandIn().nCategory; }
BOOL IsTestPlay() { return PlayLinkStandIn().bTestPlay; }
void SetStageTimeLimit(int32_t nTime) { PlayLinkStandIn().nTimeLimit = nTime; }
void SetStageBgm(int32_t nBgm) { PlayLinkStandIn().nBgm = nBgm; }
