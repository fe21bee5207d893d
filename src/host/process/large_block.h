// Blocks for large buffers (pictures, frames). The kernel backs a large block with 2 MB pages where
// it can, so the first write to it takes one page fault per 2 MB instead of one per 4 KB: a
// full-screen picture is reached in one fault instead of three hundred. Small blocks come from the
// ordinary heap. The bytes of a new block are not set.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

struct cLargeBlockFree {
  size_t nMapped = 0;  // bytes mapped for a large block; 0 for a block from the heap
  void operator()(uint8_t* p) const;
};
using LARGEBLOCK = std::unique_ptr<uint8_t[], cLargeBlockFree>;

// Blocks of this many bytes and more are large ones.
constexpr size_t LARGE_BLOCK_MIN = size_t{1} << 20;

// Under AddressSanitizer every block comes from the heap, where each access to it is checked.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool LARGE_BLOCKS_MAPPED = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool LARGE_BLOCKS_MAPPED = false;
#else
constexpr bool LARGE_BLOCKS_MAPPED = true;
#endif
#else
constexpr bool LARGE_BLOCKS_MAPPED = true;
#endif

// A block of nBytes; throws std::bad_alloc when there is no memory for it.
LARGEBLOCK NewLargeBlock(size_t nBytes);
