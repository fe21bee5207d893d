// The time stamp of a save slot drawn in the 16-pixel font.
#pragma once
#include "data/save_slots.h"
#include "platform/graphics/dd_types.h"

// Draws "%04d/%02d/%02d %02d:%02d" of the slot's save time at (x, y); nothing for an empty slot.
void FormatSaveTime(const cSaveSlot* pSlot, DDSURFACEDATA* pDst, int x, int y);
