// The picture of an object graphic: which sheet copies it is drawn from, and where its cell lies.
#pragma once
#include <cstdint>

struct DDSURFACEDATA;
class cGameObject;

class cGraphic {
 public:
  // Fills the record for a graphic kind (0 block, 1 character, 2 item, 3 shot, 4 dedicated
  // bitmap) and number a. Object type 1 is a character (b the column offset, c the frame, the
  // object's facing used), 2 an item (b the variant, c the frame), anything else a plain cell (b
  // the variant). A kind outside 0..4 leaves every surface unset.
  void Select(int nType, int nKind, int a, int b, const cGameObject* pObj, int c);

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
  int32_t m_nSrcX = 0;
  int32_t m_nSrcY = 0;
};
