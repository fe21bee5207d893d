/*
 * Tests three start-up helpers on their own: the sound-effect volume lookup, colour depth choice
 * and its check, and TakeCommandLineFile. TakeCommandLineFile writes into the shared g_SysIni, so
 * the test seeds the free-stage name first.
 */
#include "core/startup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/sys_ini.h"
#include "test_support.h"

TEST(StartUpTest, SoundVolumeIsClampedToTheTable) {
  EXPECT_EQ(SeVolumeOf(0), -10000);
  EXPECT_EQ(SeVolumeOf(7), -150);
  EXPECT_EQ(SeVolumeOf(10), 0);
  EXPECT_EQ(SeVolumeOf(11), 0);
  // Levels below 0 give the quietest entry and levels above 10 give the loudest, even at 1 << 30.
  EXPECT_EQ(SeVolumeOf(-3), -10000);
  EXPECT_EQ(SeVolumeOf(1 << 30), 0);
}

TEST(StartUpTest, DepthChoiceAndCheck) {
  // nBpp, D3D, window, desktop, d3dDepth, ddDepth, fullColour -> depth
  EXPECT_EQ(ChooseDepth(16, 1, 1, 32, 0, 0, 0), 16);
  EXPECT_EQ(ChooseDepth(0, 1, 1, 24, 0, 0, 0), 24);
  EXPECT_EQ(ChooseDepth(0, 1, 0, 32, 1, 0, 0), 16);
  EXPECT_EQ(ChooseDepth(0, 0, 0, 32, 0, 2, 0), 8);
  EXPECT_EQ(ChooseDepth(0, 0, 0, 32, 0, 2, 1), 32);
  EXPECT_EQ(ChooseDepth(0, 0, 0, 32, 0, 7, 0), 32);
  EXPECT_EQ(DepthAllowed(16, 1, 1, 32, 0), 0);  // window depth must match the desktop
  // D3D full screen refuses 24 and 8. Without D3D, 8 passes only in full screen and without full
  // colour, so even an 8-bit window on an 8-bit desktop is refused.
  EXPECT_EQ(DepthAllowed(24, 1, 0, 32, 0), 0);
  EXPECT_EQ(DepthAllowed(8, 1, 0, 32, 0), 0);
  EXPECT_EQ(DepthAllowed(8, 0, 0, 32, 0), 1);
  EXPECT_EQ(DepthAllowed(8, 0, 0, 32, 1), 0);
  EXPECT_EQ(DepthAllowed(8, 0, 1, 8, 0), 0);
  EXPECT_EQ(DepthAllowed(32, 0, 1, 32, 0), 1);
}

TEST(StartUpTest, CommandLineFileReplacesFreeStageUnlessNoFileCouldHaveItsName) {
  qmtest::TempDir dir;
  std::strcpy(g_SysIni.m_szFreeStage, "from_ini.stg4");
  // An empty argument leaves the ini value in place.
  TakeCommandLineFile("");
  EXPECT_STREQ(g_SysIni.m_szFreeStage, "from_ini.stg4");
  TakeCommandLineFile("data\\stg4\\a.stg4_807");
  EXPECT_STREQ(g_SysIni.m_szFreeStage, "data\\stg4\\a.stg4_807");

  // A cut name could be another file: too long a path is not found, and the title comes first.
  std::string strLong = std::string(300, 'a') + ".stg4";
  TakeCommandLineFile(strLong.c_str());
  EXPECT_STREQ(g_SysIni.m_szFreeStage, "");
  EXPECT_NE(qmtest::ReportText().find(strLong), std::string::npos);
  // A 259-character name still passes and is stored whole.
  std::string strEdge(259, 'b');
  TakeCommandLineFile(strEdge.c_str());
  EXPECT_EQ(g_SysIni.m_szFreeStage, strEdge);
}
