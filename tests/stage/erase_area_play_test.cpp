// The erase areas in play on the stage harness: characters, block characters and items that lie
// beyond the view by their area's distance are gone after the first frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/cond.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/item.h"
#include "stage/npc.h"
#include "stage/stage_scene.h"

using namespace qmstage;

namespace {

constexpr int AREA_CHARA = 0, AREA_BLOCK_CHARA = 1, AREA_ITEM = 2;

cEdChara Named(const char* szName) {
  cEdChara c = StageBuilder::PlainNpc(2);
  c.m_strName = szName;
  return c;
}

std::vector<std::string> CharaNames() {
  std::vector<std::string> v;
  for (const cNpc& npc : g_lstNpc) v.push_back(npc.m_Def.m_strName);
  return v;
}

// A stage 60 cells wide viewed from its left end (columns 0..19) with the right side of one erase
// area on at two blocks: an object whose left edge lies at or beyond the view's right edge plus 64
// pixels (column 22 on) goes. "far" stands at column 30, "near" at 21, "hidden" at 30 but has not
// appeared (its condition does not hold), "block" is a block character at 30, and an item lies at
// 30.
TEST(EraseAreaPlay, ObjectsBeyondTheirAreaGoOnTheFirstFrame) {
  struct CASE {
    int nArea;  // -1: none on
    std::vector<std::string> vecLeft;
    size_t nItems;
  };
  const CASE aCase[] = {
      {-1, {"near", "far", "hidden", "block"}, 1},
      {AREA_CHARA, {"near", "hidden", "block"}, 1},
      {AREA_BLOCK_CHARA, {"near", "far", "hidden"}, 1},
      {AREA_ITEM, {"near", "far", "hidden", "block"}, 0},
  };
  for (const CASE& c : aCase) {
    SCOPED_TRACE(c.nArea);
    cEdChara hidden = Named("hidden");
    cEdCond never;
    never.m_nKind = COND_STAGEVAR;
    never.m_nValue = 1;  // stage variable 0 is 1: it stays 0
    hidden.m_vecCond = {never};
    cEdChara block = Named("block");
    block.m_bBlockChara = 1;
    StageBuilder b(60, 15);
    b.Row(13, std::string(60, '#')).Hero(2, 12);
    b.Npc(Named("near"), 21, 12).Npc(Named("far"), 30, 12).Npc(hidden, 30, 12).Npc(block, 30, 12);
    b.Item(StageBuilder::PlainItem(5), 30, 12);
    b.Set([&](cEdStage& s) {
      s.m_bIntroStart = 0;
      if (c.nArea < 0) return;
      cEdEraseArea& a = s.m_aEraseArea[static_cast<size_t>(c.nArea)];
      a.m_bRight = 1;
      a.m_nRight = 2;
    });
    StageHarness h;
    h.SetFadeTime(1);
    h.Load(b.Build());
    h.Start(eSTART::TEST_PLAY);
    h.Run("5");
    ASSERT_EQ(g_lpStageScene->m_nState, cStageScene::STATE_PLAY);
    ASSERT_FALSE(h.PlayFrames().empty());
    EXPECT_EQ(CharaNames(), c.vecLeft);
    EXPECT_EQ(g_lstItem.size(), c.nItems);
  }
}

}  // namespace
