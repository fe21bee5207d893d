// Stand-in for the modal hold until the wait on the pause thread lands: it draws nothing and
// returns at once.
#include "stage/stage_hold.h"

void HoldGameFrames(cStageScene&, int) {}
