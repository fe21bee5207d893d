// The scene manager: at most one scene of each kind, the mode values the scenes hand to each
// other, and the frame step the game thread runs once per frame.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/wintypes.h"
#include "program/scene.h"

class cInput;
class cStageScene;

enum eSCENEKIND {
  SCENE_TITLE = 0,
  SCENE_WORLDMAP = 1,
  SCENE_WORLDMENU = 2,
  SCENE_STAGESELECT = 3,
  SCENE_STAGE = 4,
  SCENE_OPTION = 5,
  SCENE_KIND_COUNT = 6,
};

class cSceneManager {
 public:
  cSceneManager() = default;
  ~cSceneManager();
  cSceneManager(const cSceneManager&) = delete;
  cSceneManager& operator=(const cSceneManager&) = delete;

  // One frame step: 1 to go on, 0 when lost DirectDraw surfaces cannot be restored.
  int Frame();
  // Makes nKind the only scene: the others are deleted, nKind's is built when it is missing.
  void ChangeScene(int nKind);
  // Deletes every scene: title, world map, world-map menu, stage select, options, stage play.
  void DeleteAllScenes();
  // Shows the back buffer.
  void Present();
  // Polls player 1's input into element 0 of vecInput.
  void UpdateInput(std::vector<cInput>& vecInput);

  // The scene of a kind, null when it does not exist (or the kind is not 0..5).
  cScene* GetScene(int nKind) const;
  // The stage-play scene the manager holds, null when there is none.
  cStageScene* GetStageScene() const;

  int32_t m_nScene = 0;        // the current kind 0..5
  int32_t m_nNextScene = 0;    // the kind a leaving scene asks for
  int32_t m_nPrevScene = 0;    // the kind of the scene left last
  int32_t m_nPlayMode = 0;     // the mode chosen on the title (3 a stage file named at start)
  int32_t m_nSaveKind = 0;     // play category: 0 story, 1 challenge, 2 free, 3 replay
  int32_t m_bKeepScenes = 0;   // 0: every change deletes the scenes of the other kinds
  int32_t m_nSelectCursor = 0; // stage-select cursor row, kept across scenes
  int32_t m_nSelectTop = 0;    // stage-select top row
  int32_t m_bRanking = 0;      // the current play category uses the ranking
  int32_t m_nFps = 0;          // the frame rate of the frame step (60; a stage sets its own)
  int32_t m_nFadeTime = 0;     // length of every scene fade in frames
  int32_t m_nSceneBgm = 0;     // music-database number of the scene music playing, 0 none

 private:
  void DeleteScene(int nKind);
  void CreateScene(int nKind);

  std::array<std::unique_ptr<cScene>, SCENE_KIND_COUNT> m_apScene;
};

extern cSceneManager g_SceneManager;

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
