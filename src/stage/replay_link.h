// What the main window's replay requests ask of stage play's replay records. The replay area
// fills in the members of ReplayLink(); an empty member fails, as a file that cannot be used.
#pragma once
#include <functional>
#include <string>

struct REPLAYLINK {
  // Loads the replay file into the current play's record, the stage and the status; 0 on failure.
  std::function<int(const std::string& strPath)> fnLoad;
  // Writes the current (bLast 0) or the previous attempt's (bLast 1) record; 0 on failure.
  std::function<int(const std::string& strPath, int bLast)> fnSave;
  // The proposed name of a new replay file of the stage being played; empty when none.
  std::function<std::string()> fnMakeName;
  // Keeps the path of the file being played.
  std::function<void(const std::string& strPath)> fnSetPlayFile;
};

REPLAYLINK& ReplayLink();
