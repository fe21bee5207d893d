// The stage's items: an object with its own copy of its item definition.
#pragma once
#include <cstdint>
#include <list>

#include "data/item_def.h"
#include "stage/game_object.h"

struct DDSURFACEDATA;

class cItem : public cGameObject {
 public:
  cItem() = default;
  cItem(const cItem&) = default;
  cItem& operator=(const cItem&) = default;
  ~cItem() override = default;

  // An item of serial nId from the definition (whose size multiplier 0 becomes 1 there): the
  // stage's item body centred in a 32 x 32 cell, floating through blocks. A carried item is
  // present at once and keeps size 1; a lying one takes its size. Its loop commands are unrolled
  // in its copy of the commands.
  void Init(int nId, cEdItem& def, int bCarried);
  void KeepFooting(int nNew, int nOld) override;
  // Puts the item on a stage cell (column and row inside the margin) at its size.
  void PlaceAtCell(int nColumn, int nRow);

  // The item's picture on its screen cell (refreshed by the caller), its frame advancing unless
  // bPaused, then its overlay icon; nothing for a hidden item.
  void Draw(DDSURFACEDATA* lpDstSD, int bPaused);

  cEdItem m_Def;
  int32_t m_bCarried = 0;  // carried by a character: neither drawn nor picked up from the list
};

extern std::list<cItem> g_lstItem;

// The item definition of entry nIndex of palette nPalette (1 common, 2 stage); null for any other
// palette or an index outside the list.
cEdItem* FindPaletteItem(int nPalette, int nIndex);
