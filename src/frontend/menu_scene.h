// The pattern every menu scene follows: a table of state handlers (state 0 the fade-in, the last
// state the fade-out), player 1's input read once per frame, the set-up on the first frame, the
// scene music, and the hand-over to the next scene when the fade-out ends.
#pragma once
#include <initializer_list>
#include <vector>

#include "base/scene.h"

class cMenuScene : public cScene {
 public:
  // nKind: the scene's own kind; nButtonMask: the buttons the scene reads (one-shot); nBgmSlot:
  // the element of the system music list that plays in the scene; bResetCursor: the hand-over
  // resets the menu cursor.
  cMenuScene(int nKind, int nButtonMask, int nBgmSlot, int bResetCursor);

  // Reads the input, sets the scene up on its first frame, then runs the current state.
  void Update() override;
  // One step of the fade from black over the scene as its menu shows it; state 1 when it ends.
  void FadeIn() override;
  // One step of the fade to black; at its end the back buffer is cleared and the scene manager
  // is told to change to m_nNextScene.
  void FadeOut() override;

  int m_nState = -1;  // -1 until Enter has run

 protected:
  using STATEPROC = void (cMenuScene::*)();
  // The handlers by state number.
  template <class T>
  void SetStates(std::initializer_list<void (T::*)()> handlers) {
    m_vecStateProc.clear();
    for (auto p : handlers) m_vecStateProc.push_back(static_cast<STATEPROC>(p));
  }
  // Draws the scene as its menu state shows it (under the fade-in).
  virtual void DrawScene() {}
  // Starts the scene's music unless the same music already plays; a number of 0 always asks.
  void PlaySceneBgm();

  std::vector<STATEPROC> m_vecStateProc;
  int m_nKind;
  int m_nButtonMask;
  int m_nBgmSlot;
  int m_bResetCursor;
};
