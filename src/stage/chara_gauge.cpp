// The gauges of characters and the warning line of the status panel's bars. Their animations and
// warnings come with the damage rules; until then nothing is drawn and no bar warns.
#include "stage/chara.h"
#include "stage/status_warn.h"

void cChara::DrawHpGauge(DDSURFACEDATA*) {}
void cChara::DrawSpGauge(DDSURFACEDATA*) {}

int IsStatusInWarn(int, int, int) { return 0; }
