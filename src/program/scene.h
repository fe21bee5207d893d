// The base of the game's screens. A scene keeps its own state number (-1 until its set-up has run)
// and calls its own Enter, FadeIn and FadeOut from its Update; the frame step calls only Update.
#pragma once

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
