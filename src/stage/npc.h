// The stage's other characters.
#pragma once
#include <list>

#include "stage/chara.h"
#include "stage/item.h"

class cNpc : public cChara {
 public:
  // A character of serial nId from its definition: body and hit boxes from the stage's sizes for
  // its kind, its size, the item it carries (or none), its activity range.
  void Setup(int nId, const cEdChara& def, const cItem* pItem, double dHomeX, double dHomeY, int nClone,
             cChara* pSummoner);
  // Puts the character on a stage cell (column and row inside the margin); the vertical limit code.
  int PlaceAtCell(int nColumn, int nRow);
  void ScaleExtra(int n) override;
  void UpdateHitX() override;
  void UpdateHitY() override;
  // Held inside the whole map.
  int ClampX() override { return LimitX(2); }
  int ClampY() override { return LimitY(2); }
  // One sub-step of motion: 4 when the character reached a side of the map (it goes); vertically
  // 8 when a flying one reached the top or bottom of the map (it goes), 7 when a walking one fell
  // into the bottom margin (defeated).
  int MoveX() override;
  int MoveY() override;
  // The icon of the carried item over the character, now and then.
  void DrawItemIcon(DDSURFACEDATA* lpDstSD);

  int32_t m_nExtra = 0;  // lies within its activity range this frame
  cItem m_Item;          // the carried item; graphic number 0 in its definition means none
  int32_t m_nItemIconCount = 0;
  int32_t m_bRangeAnyX = 0, m_bRangeAnyY = 0;
  int32_t m_bWasActive = 0;
};

extern std::list<cNpc> g_lstNpc;
