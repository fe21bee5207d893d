#include "flow/effect_wait.h"

// Stand-in until the modal wait lands: the game goes on at once.
void WaitForPresentation(cStageScene&, int, int, int) {}
