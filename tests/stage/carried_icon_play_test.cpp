// The icon of the item a character carries, on the stage harness: shown over the character on
// frames 64 to 95 of every 96.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/records.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/npc.h"
#include "stage/stage_scene.h"

using namespace qmstage;

namespace {

struct PIXEL {
  int x, y;
  uint32_t dwColour;
};

// The pixels of the area over the character (its cell's width and 16 pixels to each side, 24 rows
// above it) of the last frame.
std::vector<PIXEL> AreaOver(const StageHarness& h, const cNpc& npc) {
  std::vector<PIXEL> v;
  const OBJAREA& a = npc.m_Area;
  for (int y = a.nTop - 24; y < a.nTop; ++y)
    for (int x = a.nLeft - 16; x < a.nLeft + a.nCellWidth + 16; ++x) v.push_back({x, y, h.Pixel(x, y)});
  return v;
}

// The carried bonus's 16 x 16 icon stands centred over the character's cell, half a picture above
// it: from its left + 16 - 32 / 4 across, from its top - 32 / 2 down. It shows from the 64th count
// of the character's icon counter to the 95th, and the counter starts over after it.
TEST(CarriedIconPlay, TheCarriedItemShowsOverTheCharacterOnFrames64To95) {
  StageBuilder b(20, 15);
  b.Row(13, std::string(20, '#')).Hero(2, 12);
  b.Item(demo::ItemDef("Bonus", 2), 8, 12);
  b.Npc(StageBuilder::PlainNpc(2), 8, 12, 1, 0);
  b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  StageHarness h;
  h.SetFadeTime(1);
  h.SetPixels(true);
  h.Load(b.Build());
  h.Start(eSTART::TEST_PLAY);
  h.Run("1");
  ASSERT_EQ(g_lstNpc.size(), 1u);
  const cNpc& npc = g_lstNpc.front();
  ASSERT_TRUE(npc.m_Item.m_bCarried);
  auto runTo = [&](int nCount) {
    for (int i = 0; i < 200 && npc.m_nItemIconCount != nCount; ++i) h.Run("1");
    EXPECT_EQ(npc.m_nItemIconCount, nCount);
  };
  runTo(63);
  const std::vector<PIXEL> vecPlain = AreaOver(h, npc);
  h.Run("1");
  ASSERT_EQ(npc.m_nItemIconCount, 64);
  const std::vector<PIXEL> vecIcon = AreaOver(h, npc);
  ASSERT_EQ(vecIcon.size(), vecPlain.size());
  const int x0 = npc.m_Area.nLeft + 8, y0 = npc.m_Area.nTop - 16;
  int nChanged = 0;
  for (size_t i = 0; i < vecIcon.size(); ++i) {
    const PIXEL& p = vecIcon[i];
    if (p.dwColour == vecPlain[i].dwColour) continue;
    ++nChanged;
    EXPECT_TRUE(p.x >= x0 && p.x < x0 + 16 && p.y >= y0 && p.y < y0 + 16) << p.x << "," << p.y;
  }
  EXPECT_GT(nChanged, 16);
  runTo(95);
  EXPECT_EQ(AreaOver(h, npc).size(), vecIcon.size());
  for (size_t i = 0; i < vecIcon.size(); ++i) EXPECT_EQ(h.Pixel(vecIcon[i].x, vecIcon[i].y), vecIcon[i].dwColour);
  h.Run("1");
  ASSERT_EQ(npc.m_nItemIconCount, 0);
  for (size_t i = 0; i < vecPlain.size(); ++i) EXPECT_EQ(h.Pixel(vecPlain[i].x, vecPlain[i].y), vecPlain[i].dwColour);
}

}  // namespace
