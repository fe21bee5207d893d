// The characters' addresses in list order, for walks over the list to ask the cache for the
// characters a few places on.
#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <vector>

class cNpc;

// A walk that follows the list's links waits for each character's links in turn: a crowd lies
// scattered over memory, and the next link is known only once the character before is read. The
// addresses are noted again after every edit of the list and are hints only: one of a character
// removed since asks the cache for a line that nobody reads.
struct NPCADDRESSES {
  std::vector<uintptr_t> vecAddr;
  uint64_t nEdits = UINT64_MAX;
  size_t nCount = 0;
  void Note(const std::list<cNpc>& lst, uint64_t nListEdits);
};

// Asks for the first line (with the list's links) of the character AHEAD places on, at each step
// of a walk from the start of the list.
class cNpcLookahead {
 public:
  static constexpr size_t AHEAD = 6;
  explicit cNpcLookahead(const NPCADDRESSES& addr) : m_pAddr(addr.vecAddr.data()), m_nCount(addr.vecAddr.size()) {
    for (size_t i = 0; i < AHEAD; ++i) Step();
  }
  void Step() {
    if (m_nNext < m_nCount) __builtin_prefetch(reinterpret_cast<const void*>(m_pAddr[m_nNext] - 16));
    ++m_nNext;
  }

 private:
  const uintptr_t* m_pAddr;
  size_t m_nCount;
  size_t m_nNext = 0;
};
