// Applying an item to the hero: the one way every item takes effect (picked up, given by a
// block, a shot's hit item, the item of a defeated character).
#pragma once
#include <cstdint>
#include <vector>

class cChara;
class cEdCmd;
class cItem;
class cPlayer;

// One item that took effect.
struct ITEMAPPLIED {
  int32_t nItemId = 0;
  int32_t nGraphic = 0;
  int32_t nCharaId = 0;
  int32_t nSubStep = 0;  // the scene's sub-step count when it was applied
};

// 0 go on, 1 the stage was cleared, 2 the hero was lost. An absent item, one without a graphic,
// one that cannot be taken or one not present does nothing.
int ApplyItem(cItem* pItem, cChara* pChara);
// The items applied since the list was last emptied, oldest first.
std::vector<ITEMAPPLIED>& AppliedItems();
