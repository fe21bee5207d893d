/*
 * Checks that ReadFileLimited reads a file whole when it is at most the limit and refuses it when
 * it is even one byte over, including sizes spanning several pieces of the read. It also checks a
 * missing file and a folder.
 */
#include "host/fs/read_limited.h"

#include <gtest/gtest.h>

#include <fstream>

#include "host/fs/scoped_temp_folder.h"

namespace {

TEST(ReadFileLimited, ReadsUpToTheLimitAndRefusesMore) {
  cScopedTempFolder dir;
  struct Case {
    size_t nFile, nLimit;
    bool bRead;
  } cases[] = {{0, 0, true}, {1, 0, false}, {10, 10, true}, {11, 10, false},
               // over several pieces of the read
               {200000, 200000, true}, {200001, 200000, false}, {65537, 65536, false}};
  for (const Case& c : cases) {
    {
      std::ofstream f("f.bin", std::ios::binary | std::ios::trunc);
      // Byte i holds i * 7 truncated to a byte, so misplaced or reordered bytes show. For example,
      // byte 37 is 259 & 0xFF = 3.
      for (size_t i = 0; i < c.nFile; ++i) f.put(static_cast<char>(i * 7));
    }
    // The vector is prefilled so leftover bytes would show: after a refusal it must be empty.
    std::vector<uint8_t> out = {1, 2, 3};
    EXPECT_EQ(ReadFileLimited("f.bin", out, c.nLimit), c.bRead) << c.nFile << " " << c.nLimit;
    ASSERT_EQ(out.size(), c.bRead ? c.nFile : 0u);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], static_cast<uint8_t>(i * 7)) << i;
  }
  std::vector<uint8_t> out = {1};
  EXPECT_FALSE(ReadFileLimited("missing.bin", out, 100));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(ReadFileLimited(".", out, 100));  // a folder is not a file
}

}  // namespace
