// The launch arguments of one volley: handed from the firing code to the formations, to the
// spawn of each unit and to the set-up of a shot.
#pragma once

struct SHOTARGS {
  int nClone = 0;     // clone step of this volley
  double dSpeed = 0;  // pixels per frame
  double dAngle = 0;  // degrees added to the base angle (a fan may need halves)
  int nRange = 0;     // flight distance in half blocks
  int nLife = 0;      // lifetime in tenths of a second
  double dVX = 0, dVY = 0;  // launch velocity, pixels per frame
  int nX = 0, nY = 0;       // the unit being placed
  int nFirstX = 0, nFirstY = 0;
  int nStepX = 0, nStepY = 0;
  int nRowStepX = 0, nRowStepY = 0;
  int nUnitW = 0, nUnitH = 0;
  int nOffsetX = 0, nOffsetY = 0;
  int nDirCode = 0;
};
