// A picture on show: an image of the Picture database placed on the stage or fixed on the screen,
// shown until it is removed or, when timed, until its time is over.
#pragma once
#include <cstdint>

struct DDSURFACEDATA;

class cPictureInst {
 public:
  // A timed picture counts its frames down (display mode 2); others stay until removed.
  static constexpr int MODE_TIMED = 2;

  // Stores the picture; a screen-fixed one keeps its screen position from now on.
  void Set(int nPicture, double dX, double dY, int nWidth, int nHeight, int bScreenFixed, int nLayer, int nSize,
           int nMode, int nFrames, int bCountWhilePaused, int bHasId, int nId);
  // Draws the picture from its image: 1 (nothing drawn) when a timed picture's time is over.
  int Draw(DDSURFACEDATA* lpDstSD, DDSURFACEDATA* lpImageSD, int bPaused);

  int16_t m_nPicture = 0;
  double m_dX = 0;
  double m_dY = 0;
  int32_t m_nWidth = 0;
  int32_t m_nHeight = 0;
  int32_t m_bScaled = 0;
  int32_t m_nLayer = 0;
  int32_t m_nMode = 0;
  int32_t m_nFrames = 0;  // left, in timed mode
  int32_t m_bCountWhilePaused = 0;
  int32_t m_bScreenFixed = 0;
  int32_t m_nScreenX = 0;
  int32_t m_nScreenY = 0;
  int32_t m_bHasId = 0;
  int32_t m_nId = 0;
};
