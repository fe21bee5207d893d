// A shot or sword of the stage, an element of the stage scene's shot list. It knows the
// characters it homes on and belongs to so that their removal can clear those links.
#pragma once
#include "stage/game_object.h"

class cShot : public cGameObject {
 public:
  cChara* m_pTarget = nullptr;  // homing target
  cChara* m_pOwner = nullptr;   // the character that fired it
  int32_t m_bVanish = 0;        // to be removed at the end of the contact pass
};
