// The characters' addresses for the walks' lookahead.
#include "stage/npc_lookahead.h"

#include "stage/npc.h"
#include "stage/play_rules.h"
#include "stage/stage_scene.h"

// Rebuilds the addresses in list order and stamps them with the edit count and size they match.
void NPCADDRESSES::Note(const std::list<cNpc>& lst, uint64_t nListEdits) {
  vecAddr.clear();
  for (const cNpc& npc : lst) vecAddr.push_back(reinterpret_cast<uintptr_t>(&npc));
  nEdits = nListEdits;
  nCount = lst.size();
}

const NPCADDRESSES& cStageScene::NpcAddresses() {
  // Noting again when either stamp differs keeps the addresses in step with the list.
  if (m_NpcAddresses.nEdits != NpcListEdits() || m_NpcAddresses.nCount != g_lstNpc.size())
    m_NpcAddresses.Note(g_lstNpc, NpcListEdits());
  return m_NpcAddresses;
}
