// Applying an item to a character: the one way every item takes effect (pickups, block items, hit
// items, the item a defeated character leaves).
#pragma once
#include <string>
#include <vector>

class cChara;
class cItem;

// 0 go on, 1 the stage was cleared, 2 the hero was lost. Item commands do not run yet: every
// application is noted and gives the answer set for it (0 unless a test sets another).
int ApplyItem(cItem& item, cChara& chara);

// An application noted by ApplyItem.
struct APPLIEDITEM {
  int nItemId = 0;
  int nCharaId = 0;
  std::string strItem;  // the definition's name
};
std::vector<APPLIEDITEM>& AppliedItems();
void SetApplyItemResult(int nResult);
