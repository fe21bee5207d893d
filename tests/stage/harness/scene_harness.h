// The headless scene harness: the stage harness's project folder, device, fake clock, key script,
// trace and Before, with the user folders, the player's options and the world map that start-up
// provides, and the frame step starting on the title as the game does. The main window's
// own file browser answers dialog requests, headless, scripted with the dialog input queue
// (HostQueueKey, HostQueueText, QueueClickOn); sound requests land in the trace.
#pragma once
#include <string>
#include <vector>

#include "stage/harness/stage_harness.h"

class cTitleScene;

namespace qmstage {

class SceneHarness : public StageHarness {
 public:
  explicit SceneHarness(eGlyphMode glyphs = eGlyphMode::Box, eDRAW draw = eDRAW::Direct3D);
  ~SceneHarness();

  // Starts the frame step on the title with nPlayMode as the mode chosen last and fades of
  // nFadeTime degrees per frame (10: ten frames each).
  void StartTitle(int nPlayMode = 0, int nFadeTime = 10);
  // The title scene the manager holds, null when there is none.
  static cTitleScene* Title();
  // The state of the current scene; without one, of the title while it exists, else of the stage
  // scene; -2 without either.
  static int State();
  // Every sound-table entry requested in the frames recorded from record nFrom on.
  std::vector<int> Sounds(size_t nFrom = 0) const;
  // WM_CLOSE posted to the main window in all recorded frames.
  int Closes() const;
};

}  // namespace qmstage
