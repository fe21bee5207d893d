// A character's picture at its drawn cell. The stage shows characters by the outlines of their
// bodies; no picture is drawn here.
#include "stage/chara.h"

void cChara::Draw(DDSURFACEDATA*, int) {}
