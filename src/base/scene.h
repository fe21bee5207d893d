// The game's screens: the interface every scene implements, the kinds of scene, and the mode values
// the scenes hand to each other through the scene manager (the program keeps the scenes and runs
// the frame step).
#pragma once
#include <cstdint>

// A scene keeps its own state number (-1 until its set-up has run) and calls its own Enter, FadeIn
// and FadeOut from its Update; the frame step calls only Update.
class cScene {
 public:
  cScene() = default;
  virtual ~cScene();
  cScene(const cScene&) = delete;
  cScene& operator=(const cScene&) = delete;

  // One frame of the scene: its logic and its drawing into the back buffer.
  virtual void Update();
  // The scene's set-up.
  virtual void Enter();
  virtual void FadeIn();
  virtual void FadeOut();
};

enum eSCENEKIND {
  SCENE_TITLE = 0,
  SCENE_WORLDMAP = 1,
  SCENE_WORLDMENU = 2,
  SCENE_STAGESELECT = 3,
  SCENE_STAGE = 4,
  SCENE_OPTION = 5,
  SCENE_KIND_COUNT = 6,
};

// The scene manager's mode values; its operations are the program's (program/scene_manager.h).
class cSceneManager {
 public:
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
};

extern cSceneManager g_SceneManager;
