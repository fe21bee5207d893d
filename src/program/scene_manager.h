// The scene manager: at most one scene of each kind, and the frame step the game thread runs once
// per frame. The mode values the scenes hand to each other are g_SceneManager's (base/scene.h).
#pragma once
#include <cstdint>
#include <memory>

#include "base/scene.h"
#include "host/wintypes.h"

class cStageScene;

// One frame step: 1 to go on, 0 when lost DirectDraw surfaces cannot be restored.
int FrameStep();
// Makes nKind the only scene: the others are deleted, nKind's is built when it is missing.
void ChangeScene(int nKind);
// Deletes every scene: title, world map, world-map menu, stage select, options, stage play.
void DeleteAllScenes();
// Shows the back buffer.
void Present();

// The scene of a kind, null when it does not exist (or the kind is not 0..5).
cScene* GetScene(int nKind);
// The stage-play scene the manager holds, null when there is none.
cStageScene* GetStageScene();

// Builds a scene of a kind 0..5. The game's own maker builds the game's scenes; tests put in one
// that builds stand-ins. A maker may throw a text (a set-up that cannot go on) or std::bad_alloc.
using SCENEMAKER = std::unique_ptr<cScene> (*)(int nKind);
void SetSceneMaker(SCENEMAKER pfnMaker);  // null: the game's own
std::unique_ptr<cScene> MakeGameScene(int nKind);

// Installs the frame pacing the graphics layer and the frame timers ask for: the Direct3D present's
// pacer, its 1 ms sleep, and the Direct3D context test and sheet text of the pacer's display.
void InstallFrameHooks();

// Process-wide values of the frame step.
extern int g_nFrameCount;     // frames stepped
extern int g_nFps;            // frames of the last whole second
extern DWORD g_dwFrameTime;   // work time of the last frame in ms
// The work times behind the frame-rate text: a ring of 16 and the mean taken at each wrap.
struct FRAMETIMERING {
  DWORD adwTime[16] = {};
  int nPos = 0;
  DWORD dwMean = 0;
};
extern FRAMETIMERING g_FrameTimeRing;
