/*
 * Checks the item command kind table: entry 0 is empty, entry 1 has its own name and a count of 2,
 * and every later entry copies the name and count of a character command kind.
 */
#include "data/item_cmd_kinds.h"

#include <gtest/gtest.h>

#include "host/text/cp932.h"

namespace {

TEST(ItemCmdKindsTest, ItemKindsFollowTheCharacterKindsFrom17) {
  EXPECT_EQ(g_aItemCmdKind[0].nCount, 0);
  EXPECT_EQ(g_aItemCmdKind[0].strName, "");
  EXPECT_EQ(g_aItemCmdKind[1].strName, SJ("フローの変更"));
  EXPECT_EQ(g_aItemCmdKind[1].nCount, 2);
  for (int k = 2; k < ITEM_CMD_KINDS; ++k) {
    // Adding 15 to the index pairs item kind 2 with character kind 17; streaming k names the
    // failing index.
    EXPECT_EQ(g_aItemCmdKind[k].strName, g_aCharaCmdKind[k + 15].strName) << k;
    EXPECT_EQ(g_aItemCmdKind[k].nCount, g_aCharaCmdKind[k + 15].nCount) << k;
  }
  EXPECT_EQ(g_aItemCmdKind[2].strName, SJ("ステージクリア"));
  EXPECT_EQ(g_aItemCmdKind[24].strName, SJ("ループ"));
}

}  // namespace
