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
  // The list may be noted again during the walk: the lookahead reads it as it is at each step.
  explicit cNpcLookahead(const NPCADDRESSES& addr) : m_vecAddr(addr.vecAddr) {
    for (size_t i = 0; i < AHEAD; ++i) Step();
  }
  void Step() {
    if (m_nNext < m_vecAddr.size()) __builtin_prefetch(reinterpret_cast<const void*>(m_vecAddr[m_nNext] - 16));
    ++m_nNext;
  }

 private:
  const std::vector<uintptr_t>& m_vecAddr;
  size_t m_nNext = 0;
};
