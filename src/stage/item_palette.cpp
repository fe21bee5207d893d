// Looking up an item definition of a palette.
#include "data/palette_ref.h"
#include "stage/item.h"

cEdItem* FindPaletteItem(int nPalette, int nIndex) {
  if (nPalette != PALKIND_COMMON && nPalette != PALKIND_STAGE) return nullptr;
  std::vector<cEdItem>* pList = PaletteLists(nPalette).pItem;
  if (!pList || !PaletteIndexInside(nIndex, pList->size())) return nullptr;
  return &(*pList)[static_cast<size_t>(nIndex)];
}
