// An item placed on a stage that takes its graphic and commands from the common palette, in play
// on the stage harness.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "demo/records.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/item_apply.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

using namespace qmstage;

namespace {

// Of itself the item has no graphic and no commands, so it would give nothing; the project's
// common palette holds the heart (one HP back) in the row it inherits from. The hero, down to 1
// HP, walks over it.
TEST(InheritedItemPlay, AnItemWithoutGraphicOrCommandsTakesTheCommonHearts) {
  for (const bool bInherit : {true, false}) {
    SCOPED_TRACE(bInherit);
    cEdItem item = demo::ItemDef("Borrowed", 0);
    if (bInherit) {
      item.m_nInheritKind = 1;
      item.m_nInheritIndex = demo::COMMON_HEART;
      item.m_vecInheritFlag.assign(cEdItem::INHERIT_GROUPS, 0);
      item.m_vecInheritFlag[4] = item.m_vecInheritFlag[12] = 1;  // the graphic and the commands
    }
    StageBuilder b(20, 15);
    b.Row(13, std::string(20, '#')).Hero(2, 12).Item(item, 5, 12);
    b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
    AppliedItems().clear();
    StageHarness h;
    h.SetFadeTime(1);
    h.Load(b.Build());
    h.Start(eSTART::TEST_PLAY);
    h.Before(3, [] { g_vPlayer.front().m_nHp = 1; });
    h.Run("3, 60 R");
    const std::vector<TRACE> v = h.PlayFrames();
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v.back().nItems, 0);  // touched and taken either way
    EXPECT_EQ(v.back().nHp, bInherit ? 2 : 1);
    ASSERT_EQ(AppliedItems().size(), bInherit ? 1u : 0u);
    if (bInherit) EXPECT_EQ(AppliedItems()[0].nGraphic, demo::Heart().m_nCell);
  }
  AppliedItems().clear();
}

}  // namespace
