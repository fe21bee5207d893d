/*
 * Sets a character's target slot, ignoring a null target unless clearing.
 */
#include "flow/set_target.h"

#include "stage/chara.h"

void SetCharaTarget(cChara& chara, int nSlot, cChara* pTarget, int bClear) {
  if (pTarget == nullptr && !bClear) return;
  chara.SetTarget(nSlot, pTarget);
}
