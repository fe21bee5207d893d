// Drawing helpers shared by the menus: command windows, boxes of system texts and the list of
// story save slots. Texts are drawn in the 16-pixel font and shown as they are written.
#pragma once
#include <vector>

#include "data/menu_cmd.h"
#include "data/save_slots.h"
#include "platform/graphics/dd_types.h"

// The enabled entries of a command list as a window at (x, y), one 16-pixel row each, the first
// column left free for the cursor. Nothing when no enabled entry has a text.
void DrawCmdWindow(DDSURFACEDATA* dst, int x, int y, const std::vector<cCmd>& list);
// The left edge that centres DrawCmdWindow's window on x; x when nothing would be drawn.
int GetCmdWindowX(int x, const std::vector<cCmd>& list);
// The left edge that centres a box of system texts nStart .. nStart + n - 1 on x; bCursor adds a
// column for the cursor.
int GetSysTextBoxX(int x, int nStart, int n, int bCursor);
// System texts nStart .. nStart + n - 1 as one box on the back buffer, one per line.
void DrawSysTextBox(int x, int y, int nStart, int n, int bCursor);
// nRows rows of the story save-slot list from slot nStart: the slot number and, for a saved
// slot, its time stamp. The box keeps nRows rows where the list ends earlier.
void DrawSaveSlots(DDSURFACEDATA* dst, int x, int y, const std::vector<cSaveSlot>& slots, int nStart, int nRows);
