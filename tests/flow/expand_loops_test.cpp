/*
 * Checks that ExpandLoops rewrites a command list in place, replacing each loop command with the
 * block of commands after it, repeated its count of times. Commands are built from plain integers
 * through Cmd and read back through Labels, so each case compares two integer lists.
 */
#include <gtest/gtest.h>

#include "data/cmd.h"
#include "flow/expand_loops.h"

namespace {

// Plain commands are labelled by their first parameter; a loop is written as -(n * 1000 + m).
cEdCmd Cmd(int n) {
  cEdCmd cmd;
  if (n >= 0) {
    cmd.m_nKind = 1;
    cmd.m_vecParam = {n};
  } else {
    cmd.m_nKind = 39;
    // For -3002 this gives count 3 over the next 2 commands: (-n) / 1000 is the count and (-n) %
    // 1000 is the block length.
    cmd.m_vecParam = {(-n) / 1000, (-n) % 1000};
  }
  return cmd;
}

std::vector<cEdCmd> List(std::initializer_list<int> labels) {
  std::vector<cEdCmd> v;
  for (int n : labels) v.push_back(Cmd(n));
  return v;
}

std::vector<int> Labels(const std::vector<cEdCmd>& v) {
  std::vector<int> out;
  // A loop command still left after expansion reads as -1, so a stray loop shows up in the
  // compared list.
  for (const cEdCmd& c : v) out.push_back(c.m_nKind == 39 ? -1 : c.m_vecParam.at(0));
  return out;
}

TEST(ExpandLoops, BlocksStandTheirCountOfTimes) {
  struct CASE {
    const char* szName;
    std::vector<int> vecIn;
    std::vector<int> vecOut;
  };
  const CASE aCase[] = {
      {"three times two", {-3002, 1, 2, 3}, {1, 2, 1, 2, 1, 2, 3}},
      {"count 0 leaves the block once", {-2, 1, 2, 3}, {1, 2, 3}},
      {"count 1 leaves the block once", {-1002, 1, 2, 3}, {1, 2, 3}},
      {"m past the end is cut", {1, -2005, 2}, {1, 2, 2}},
      {"m of 0 just goes", {1, -5000, 2}, {1, 2}},
      {"nested", {-2002, -2001, 1, 2}, {1, 1, 1, 1, 2}},
      {"a loop that repeats itself ends", {-2001, -2001, 1}, {1}},
      {"a loop at the end", {1, -3002}, {1}},
  };
  for (const CASE& c : aCase) {
    std::vector<cEdCmd> v;
    for (int n : c.vecIn) v.push_back(Cmd(n));
    ExpandLoops(v);
    EXPECT_EQ(Labels(v), c.vecOut) << c.szName;
  }
}

TEST(ExpandLoops, ItemCommandsLoopWithTheirOwnKind) {
  std::vector<cEdCmd> v = List({1, 2});
  cEdCmd loop;
  loop.m_nFamily = 1;
  loop.m_nKind = 24;
  // Count 2 over the 1 following command turns {1, loop, 2} into {1, 2, 2}; the trailing family-1
  // kind 39 stays, which gives size 4.
  loop.m_vecParam = {2, 1};
  v.insert(v.begin() + 1, loop);
  cEdCmd notLoop = Cmd(-2001);
  notLoop.m_nFamily = 1;  // item kind 39 is no loop
  v.push_back(notLoop);
  ExpandLoops(v);
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[2].m_vecParam.at(0), 2);
  EXPECT_EQ(v[3].m_nKind, 39);
}

TEST(ExpandLoops, AHugeCountStopsAtTheBoundWithItsBlocksLeftOnce) {
  std::vector<cEdCmd> v;
  v.push_back(Cmd(-1));  // a loop of count 0 before it is unrolled as usual
  v.push_back(Cmd(7));
  cEdCmd huge = Cmd(-1);
  huge.m_vecParam = {100000, 100};
  v.push_back(huge);
  for (int i = 0; i < 100; ++i) v.push_back(Cmd(i));
  v.push_back(Cmd(-2001));
  v.push_back(Cmd(5));
  cEdCmd overflow = Cmd(-1);
  overflow.m_vecParam = {INT32_MAX, INT32_MAX};
  v.push_back(overflow);
  v.push_back(Cmd(6));
  ExpandLoops(v);
  // 103 is 7, the hundred commands, 5 and 6, each once: from the huge count on, not even the later
  // -2001 loop is repeated.
  ASSERT_EQ(v.size(), 103u);
  for (const cEdCmd& c : v) EXPECT_NE(c.m_nKind, 39);
  EXPECT_EQ(v.front().m_vecParam.at(0), 7);
  EXPECT_EQ(v.back().m_vecParam.at(0), 6);
}

}  // namespace
