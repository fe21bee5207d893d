/*
 * Tests FindChara's lookup order: players are searched before characters, the first match in list
 * order wins, and null comes back when no id matches.
 */
#include "stage/find_chara.h"

#include <gtest/gtest.h>

#include "stage/block_stage.h"

namespace {

TEST(FindChara, PlayersFirstThenCharactersInListOrder) {
  qmtest::BlockStage st;
  g_vPlayer.resize(2);
  g_vPlayer[0].m_nId = 1;
  g_vPlayer[1].m_nId = 5;
  for (int nId : {5, 7, 7}) g_lstNpc.emplace_back().m_nId = nId;
  const cNpc& firstSeven = *std::next(g_lstNpc.begin());
  // Id 5 belongs to both a player and the first character, and the player wins.
  EXPECT_EQ(FindChara(5), &g_vPlayer[1]);
  EXPECT_EQ(FindChara(7), &firstSeven);
  EXPECT_EQ(FindChara(1), &g_vPlayer[0]);
  EXPECT_EQ(FindChara(9), nullptr);
}

}  // namespace
