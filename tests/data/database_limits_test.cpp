/*
 * Checks that ConnectDatabaseLimits points validation's queries at g_Database. Row counts come
 * from the loaded vectors, and sword frame times from a sword type's frames, with a failure for
 * rows outside the list. Both the limits and the database are saved and restored around the test.
 */
#include "data/database_limits.h"

#include <gtest/gtest.h>

#include "data/database.h"
#include "data/ref_limits.h"

TEST(DatabaseLimitsTest, ValidationSeesTheLoadedDatabases) {
  REFLIMITS saved = RefLimits();
  cDatabase savedDb = g_Database;
  g_Database.m_vecSound.resize(3);
  g_Database.m_vecSwordType.resize(2);
  g_Database.m_vecSwordType[1].m_vecFrame.resize(2);
  g_Database.m_vecSwordType[1].m_vecFrame[0].m_nTime = 4;
  g_Database.m_vecSwordType[1].m_vecFrame[1].m_nTime = 6;

  // After connecting, the queries read whatever g_Database holds at the time of the call.
  ConnectDatabaseLimits();
  EXPECT_EQ(RefDatabaseRows(DB_SOUND), 3);
  std::vector<int32_t> times;
  ASSERT_TRUE(RefSwordFrameTimes(1, times));
  EXPECT_EQ(times, (std::vector<int32_t>{4, 6}));
  // Row 2 is one past the two sword types, and -1 is before the first, so both fail.
  EXPECT_FALSE(RefSwordFrameTimes(2, times));
  EXPECT_FALSE(RefSwordFrameTimes(-1, times));

  RefLimits() = saved;
  g_Database = savedDb;
}
