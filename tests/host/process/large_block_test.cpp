/*
 * Allocates blocks around LARGE_BLOCK_MIN and multiples of a 2 MiB page, writes every byte, and
 * where blocks are mapped checks that each of at least that minimum starts on a page boundary.
 */
#include "host/process/large_block.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(LargeBlock, EveryByteOfABlockCanBeWrittenAndLargeOnesStartOnALargePage) {
  constexpr size_t LARGE_PAGE = size_t{2} << 20;
  for (size_t n : {size_t{1}, LARGE_BLOCK_MIN - 1, LARGE_BLOCK_MIN, size_t{640 * 480 * 4}, LARGE_PAGE,
                   LARGE_PAGE + 1, 2 * LARGE_PAGE + 4096}) {
    LARGEBLOCK p = NewLargeBlock(n);
    ASSERT_NE(p.get(), nullptr) << n;
    std::memset(p.get(), 0xA5, n);
    EXPECT_EQ(p[0], 0xA5) << n;
    EXPECT_EQ(p[n - 1], 0xA5) << n;
    if (LARGE_BLOCKS_MAPPED && n >= LARGE_BLOCK_MIN)
      EXPECT_EQ(reinterpret_cast<uintptr_t>(p.get()) % LARGE_PAGE, 0u) << n;
  }
}
