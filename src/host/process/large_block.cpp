#include "host/process/large_block.h"

#include <sys/mman.h>

#include <new>

namespace {

constexpr size_t LARGE_PAGE = size_t{2} << 20;

size_t RoundUp(size_t n, size_t nTo) { return (n + nTo - 1) / nTo * nTo; }

}  // namespace

void cLargeBlockFree::operator()(uint8_t* p) const {
  if (!p) return;
  if (nMapped == 0)
    delete[] p;
  else
    ::munmap(p, nMapped);
}

LARGEBLOCK NewLargeBlock(size_t nBytes) {
  if (!LARGE_BLOCKS_MAPPED || nBytes < LARGE_BLOCK_MIN)
    return LARGEBLOCK(new uint8_t[nBytes], cLargeBlockFree{});
  if (nBytes > SIZE_MAX - 2 * LARGE_PAGE) throw std::bad_alloc();
  // A mapping one large page longer than needed, cut down to the part that starts on a large page.
  const size_t nMapped = RoundUp(nBytes, LARGE_PAGE);
  const size_t nReserve = nMapped + LARGE_PAGE;
  void* pRaw = ::mmap(nullptr, nReserve, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pRaw == MAP_FAILED) throw std::bad_alloc();
  const auto nRaw = reinterpret_cast<uintptr_t>(pRaw);
  const uintptr_t nStart = RoundUp(nRaw, LARGE_PAGE);
  const size_t nHead = nStart - nRaw;
  if (nHead > 0) ::munmap(pRaw, nHead);
  if (nReserve - nHead > nMapped) ::munmap(reinterpret_cast<void*>(nStart + nMapped), nReserve - nHead - nMapped);
  auto* p = reinterpret_cast<uint8_t*>(nStart);
  ::madvise(p, nMapped, MADV_HUGEPAGE);  // a kernel that cannot gives ordinary pages
  return LARGEBLOCK(p, cLargeBlockFree{nMapped});
}
