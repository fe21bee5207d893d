// Setting a target slot of a character.
#pragma once

class cChara;

// Points slot nSlot (0..3) of the character at pTarget, keeping the back-references. A null
// target empties the slot only with bClear; otherwise it changes nothing.
void SetCharaTarget(cChara& chara, int nSlot, cChara* pTarget, int bClear);
