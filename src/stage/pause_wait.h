// What a modal wait of stage play waits for: a number of frames or the confirm button.
#pragma once

struct PAUSEWAIT {
  enum eKIND { KIND_GAME_WAIT = 0, KIND_MESSAGE = 1, KIND_EFFECT = 2, KIND_PICTURE = 3, KIND_TALLY = 4 };

  int nKind = 0;
  int nDelay = 0;       // frames during which the confirm button is ignored
  int bWaitButton = 0;  // end on a new press of the confirm button
  int nFrames = 0;      // frames to wait without the button
  int nReserved = 0;

  // A button wait of a message window ignores the button for 10 frames, unless bNoDelay.
  void Set(int nKind_, int bWaitButton_, int nFrames_, int bNoDelay) {
    nKind = nKind_;
    bWaitButton = bWaitButton_;
    nFrames = nFrames_;
    nReserved = 0;
    nDelay = (bWaitButton_ != 0 && nKind_ == KIND_MESSAGE && bNoDelay == 0) ? 10 : 0;
  }
};
