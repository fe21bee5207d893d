// One running copy of the game per user. A second start asks whether to close the running copy
// and take its place; with no screen to ask on, it leaves that copy running and ends.
#pragma once

enum eSINGLECOPY {
  SINGLECOPY_TAKEN,     // this copy runs
  SINGLECOPY_DECLINED,  // the player answered No: the program ends with status 0
  SINGLECOPY_REFUSED,   // another copy runs and stays (no one to ask, or it could not be ended): status 1
};

// Takes the lock of the game, asking as above when another copy holds it.
int TakeSingleInstance();
