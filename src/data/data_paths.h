// The fixed file and folder names the records of this folder load and save: entries of the
// project path table.
#pragma once

// Path-table entries used by the user and project records.
constexpr int PATH_WORLDMAP = 13;         // data\WorldMap.dat
constexpr int PATH_SYSTEMDATA = 35;       // data\System.dat
constexpr int PATH_RANK_STORY = 38;       // user_data\story\ (ranking folder, category 0)
constexpr int PATH_RANK_CHALLENGE = 39;   // user_data\challenge\ (category 1)
constexpr int PATH_RANK_FREE = 40;        // user_data\free\ (category 2)
constexpr int PATH_STORY_PREFIX = 41;     // user_data\story\Story (save-slot files)
constexpr int PATH_CHALLENGE = 42;        // user_data\challenge\Challenge.dat
constexpr int PATH_OPTION = 43;           // user_data\Option.dat
constexpr int PATH_BOOT = 46;             // user_data\Boot.dat

constexpr int EXT_RANKING = 3;            // rkg

// Entry nIndex of the path table; an empty text outside the table.
const char* PathEntry(int nIndex);
// Entry nIndex of the extension table; empty outside the table.
const char* ExtEntry(int nIndex);
