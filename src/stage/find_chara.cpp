/*
 * Looks up a character by id: players first, then computer characters, else null.
 */
#include "stage/find_chara.h"

#include "stage/npc.h"
#include "stage/player.h"

cChara* FindChara(int32_t nId) {
  for (cPlayer& p : g_vPlayer)
    if (p.m_nId == nId) return &p;
  for (cNpc& npc : g_lstNpc)
    if (npc.m_nId == nId) return &npc;
  return nullptr;
}
