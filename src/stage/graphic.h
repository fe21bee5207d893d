// The source picture and cell of an object's graphic, the surfaces character drawing works in,
// and the small icon of a graphic.
#pragma once
#include <cstdint>

#include "platform/graphics/dd_types.h"

class cGameObject;

// Graphic kinds: 0 block sheet, 1 character sheets, 2 item sheet, 3 shot cells, 4 the stage's
// dedicated character bitmaps. Any other kind selects no surface and draws nothing.
constexpr int GRAPHIC_KIND_COUNT = 5;

class cGraphic {
 public:
  // Object type 1 is a character (b column offset, c frame; facing and mirror used), 2 an item
  // (b variant, c animation frame), anything else a plain cell (b variant or frame).
  void Select(int nType, int nKind, int nGraphic, int b, const cGameObject* pObj, int c);
  bool HasSurface() const { return m_pFirst != nullptr; }

  DDSURFACEDATA* m_pFirst = nullptr;
  DDSURFACEDATA* m_pSecond = nullptr;
  DDSURFACEDATA* m_pFirstMirror = nullptr;
  DDSURFACEDATA* m_pSecondMirror = nullptr;
  DDSURFACEDATA* m_pChosen = nullptr;
  DDSURFACEDATA* m_pChosenMirror = nullptr;
  int32_t m_bTint = 0;
  int32_t m_nTintColour = 0;
  int32_t m_nTintOp = 0;
  int32_t m_bOwnCell = 0;
  uint8_t m_nCellScale = 1;
  int32_t m_nSrcX = 0, m_nSrcY = 0;
};

// The mark sheet's stretch source and the two work surfaces of scaled character drawing.
extern DDSURFACEDATA* g_lpMarkSurface;
extern DDSURFACEDATA* g_lpCharaWorkSurface;
extern DDSURFACEDATA* g_lpCharaWorkSurface2;
// Chooses the three surfaces above for the back end in use.
void SelectCharaSurfaces();

// A 16 x 16 picture of a graphic at (x, y), colour-keyed.
void DrawGraphicIcon(DDSURFACEDATA* lpTarget, int x, int y, int nKind, int nGraphic, int nFrame);
