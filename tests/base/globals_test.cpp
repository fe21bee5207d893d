// The state the global objects have before start-up fills them.
#include <gtest/gtest.h>

#include <cmath>

#include "data/option_data.h"
#include "data/save_data.h"
#include "data/save_slots.h"
#include "flow/diagonal.h"
#include "platform/graphics/surface_lists.h"
#include "platform/input/input.h"
#include "platform/input/menu_cursor.h"
#include "platform/sound/bgm.h"
#include "stage/block_cell.h"
#include "stage/item.h"
#include "stage/npc.h"
#include "stage/player.h"

TEST(GlobalsTest, ConstructedStateBeforeStartUp) {
  // Fresh objects of the global types, so that what other tests did to the globals does not count.
  cMenuCursor cursor;
  ASSERT_EQ(cursor.m_vecStack.size(), 1u);
  EXPECT_EQ(cursor.m_pCur, &cursor.m_vecStack[0]);
  EXPECT_EQ(cursor.m_pBelow, nullptr);
  EXPECT_EQ(cursor.m_vecStack[0].nCol, 0);
  EXPECT_EQ(cursor.m_vecStack[0].y, 0);

  cOptionData option;
  EXPECT_EQ(option.m_bMusic, 1);
  EXPECT_EQ(option.m_nSeVolume, 7);
  EXPECT_EQ(option.m_strName, "aaa");
  cBgm bgm;
  EXPECT_EQ(bgm.GetCurrentBgm(), -1);
  EXPECT_FALSE(bgm.IsInit());

  EXPECT_EQ(g_Input.size(), 1u);
  EXPECT_EQ(g_SaveSlots.size(), 99u);
  EXPECT_TRUE(g_vPlayer.empty());
  EXPECT_TRUE(g_vBlockCell.empty());
  EXPECT_TRUE(g_lstNpc.empty());
  EXPECT_TRUE(g_lstItem.empty());
  EXPECT_TRUE(g_vCharaSpSD.empty());
  EXPECT_TRUE(Off_Msg.empty());

  EXPECT_NEAR(g_dSqrt2 * g_dRcpSqrt2, 1.0, 1e-15);
  EXPECT_EQ(g_dSqrt2, std::sqrt(2.0));
}
