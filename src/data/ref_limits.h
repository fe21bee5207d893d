// What command and flow validation needs to know about the rest of the project: database row
// counts and sword frames, palette sizes, and whether test-only flows are kept. The areas that
// own those facts fill in the members of RefLimits(); an empty member answers with a default
// that lets every reference through (huge counts, no sword frames known, test flows dropped as
// in a normal start).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "data/db_list.h"

// The three definition lists of a palette.
enum PALLIST { PAL_BLOCK = 0, PAL_CHARA, PAL_ITEM };

struct REFLIMITS {
  // Number of rows of a database.
  std::function<int(DBLIST nDb)> fnDatabaseRows;
  // The frame times (tenths of a second) of every frame of SwordType row nRow, in order;
  // false when there is no such row.
  std::function<bool(int nRow, std::vector<int32_t>& vecTimes)> fnSwordFrameTimes;
  // Size of a palette's list: nPalette 0 the common palette, 1 the stage palette.
  std::function<int(int nPalette, PALLIST nList)> fnPaletteCount;
  // System data's switch that keeps the flows flagged for test plays.
  std::function<bool()> fnKeepFlaggedFlows;
  // The program was started by the editor for a test play.
  std::function<bool()> fnFromEditor;
};

// The one set of answers the program uses.
REFLIMITS& RefLimits();

// The questions, answered through RefLimits() or its defaults.
int RefDatabaseRows(DBLIST nDb);
bool RefSwordFrameTimes(int nRow, std::vector<int32_t>& vecTimes);
int RefPaletteCount(int nPalette, PALLIST nList);
// Flows flagged test-only are dropped on reading unless this is true.
bool RefKeepTestFlows();
