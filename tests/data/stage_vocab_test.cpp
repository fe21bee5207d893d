/*
 * Checks the stage label lists: each holds a set number of labels and then one empty string that
 * ends it, and each hit-level label's speed-limit figure matches what SetHitLevel derives.
 */
#include "data/stage_vocab.h"

#include <gtest/gtest.h>

#include <string>

#include "data/stage.h"
#include "host/text/cp932.h"

namespace {

TEST(StageVocab, ListsEndEmpty) {
  const std::pair<const STRLIST*, size_t> lists[] = {
      {&g_astrScrollKind, 2}, {&g_astrHitLevel, 19}, {&g_astrSubLevel, 6}, {&g_astrExtendX, 2},
      {&g_astrExtendY, 2},    {&g_astrAlignCentre, 2}, {&g_astrAlignMiddle, 2}, {&g_astrFrameShow, 3},
      {&g_astrFrameColour, 8}, {&g_astrAxis, 2},
  };
  for (auto [p, n] : lists) {
    // The size counts the empty terminator, so the 19 hit-level labels make 20 strings.
    ASSERT_EQ(p->size(), n + 1) << (*p)[0];
    EXPECT_TRUE(p->back().empty());
    EXPECT_FALSE((*p)[n - 1].empty());
  }
  EXPECT_EQ(g_astrScrollKind[1], SJ("オートスクロール"));
}

// Each hit level's label shows ten times the speed limit the level derives.
TEST(StageVocab, HitLevelLabelsShowTheDerivedSpeedLimit) {
  const std::string strKey = SJ("速度制限=");
  for (int nLevel = 1; nLevel <= 19; ++nLevel) {
    const std::string& str = g_astrHitLevel[static_cast<size_t>(nLevel - 1)];
    size_t nAt = str.find(strKey);
    ASSERT_NE(nAt, std::string::npos) << nLevel;
    cEdStage s;
    s.SetHitLevel(nLevel);
    // The label shows ten times the limit as an integer; level 1 derives 6, so its label reads 60.
    EXPECT_EQ(std::stoi(str.substr(nAt + strKey.size())), static_cast<int>(s.m_dSpeedLimit * 10)) << nLevel;
  }
}

}  // namespace
