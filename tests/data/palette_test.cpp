#include "data/palette.h"

#include <gtest/gtest.h>

#include "data/cmd_kinds.h"
#include "data/common_palette.h"
#include "data/item_cmd_kinds.h"
#include "data/ref_limits.h"
#include "data/stage.h"
#include "def_fixture.h"

using namespace qmtest;

namespace {

struct Palette : ::testing::Test {
  TempDir dir;
};

// Writes a palette file whose lists are given as they stand (no filling).
std::vector<uint8_t> RawPaletteFile(std::vector<cEdBlock> vecBlock, std::vector<cEdChara> vecChara,
                                    std::vector<cEdItem> vecItem) {
  // Written as their own common palette, so that their references stand as given.
  PALETTELISTS self{&vecBlock, &vecChara, &vecItem};
  cPaletteScope scope(&self, nullptr);
  auto fp = cRecFile::Writer();
  fp->WriteU32(DATA_VERSION);
  fp->WriteU32(0);
  fp->WriteU32(0);
  WriteVector(*fp, vecBlock);
  WriteVector(*fp, vecChara);
  WriteVector(*fp, vecItem);
  return fp->Bytes();
}

bool ReadPaletteFile(cEdPalette& pal, std::vector<uint8_t> bytes) {
  WriteAll("pal.cplt4", std::string(bytes.begin(), bytes.end()));
  return pal.Load("pal.cplt4") == 1;
}

TEST_F(Palette, NewPaletteAndEmptyListsGetTwoDefaultEntries) {
  cEdPalette pal;
  EXPECT_EQ(pal.m_vecPalBlock.size(), 1u);
  ASSERT_TRUE(ReadPaletteFile(pal, RawPaletteFile({}, {cEdChara()}, {cEdItem(), cEdItem(), cEdItem()})));
  EXPECT_EQ(pal.m_vecPalBlock.size(), 2u);
  EXPECT_EQ(pal.m_vecPalChara.size(), 2u);
  EXPECT_EQ(pal.m_vecPalItem.size(), 3u);
  // The whole file: version, two zero counts, three lists.
  auto bytes = WriteBody(pal);
  EXPECT_EQ(bytes[0], 0);
  EXPECT_EQ(bytes[4], 0);
  EXPECT_EQ(bytes[8], 2);
}

TEST_F(Palette, EntryZeroIsAlwaysTheDefaultEntry) {
  cEdChara named;
  named.m_strName = "hero";
  named.m_nMaxHp = 500;
  named.m_vecFlow.resize(1);
  named.m_vecFlow[0].m_nTrigger = 4;
  cEdPalette pal;
  ASSERT_TRUE(ReadPaletteFile(pal, RawPaletteFile({}, {named, named}, {})));
  EXPECT_EQ(pal.m_vecPalChara[0].m_strName, "");
  EXPECT_EQ(pal.m_vecPalChara[0].m_nMaxHp, 10);
  EXPECT_EQ(pal.m_vecPalChara[0].m_vecFlow.size(), 1u);  // attached lists stay as read
  EXPECT_EQ(pal.m_vecPalChara[1].m_strName, "hero");
}

TEST_F(Palette, InheritanceIsResolvedOnceWhileReading) {
  cEdChara base;
  base.m_nMaxHp = 300;
  cEdChara early;  // inherits from entry 1, read before it
  early.m_nInheritKind = 1;
  early.m_nInheritIndex = 1;
  early.m_vecInheritFlag[23] = 1;
  cEdChara late = early;  // inherits from entry 4, not read yet
  late.m_nInheritIndex = 4;
  late.m_nMaxHp = 40;
  cEdChara stageRef = early;  // names the stage palette, which holds one entry at start-up
  stageRef.m_nInheritKind = 2;
  cEdChara baseLater = base;
  cEdPalette pal;
  ASSERT_TRUE(ReadPaletteFile(pal, RawPaletteFile({}, {cEdChara(), base, early, late, baseLater, stageRef}, {})));
  EXPECT_EQ(pal.m_vecPalChara[2].m_nMaxHp, 300);
  EXPECT_EQ(pal.m_vecPalChara[3].m_nMaxHp, 10);  // the later entry's defaults
  EXPECT_EQ(pal.m_vecPalChara[5].m_nInheritKind, 0);
  EXPECT_EQ(pal.m_vecPalChara[5].m_nInheritIndex, 0);
  for (const auto& c : pal.m_vecPalChara)
    EXPECT_EQ(std::count(c.m_vecInheritFlag.begin(), c.m_vecInheritFlag.end(), 0),
              static_cast<long>(c.m_vecInheritFlag.size()));
  // Written back, the flags stay 0.
  cEdPalette again;
  ASSERT_TRUE(ReadPaletteFile(again, [&] {
    auto fp = cRecFile::Writer();
    fp->WriteU32(DATA_VERSION);
    pal.Write(*fp);
    return fp->Bytes();
  }()));
  EXPECT_EQ(again.m_vecPalChara[2].m_nMaxHp, 300);
  EXPECT_EQ(again.m_vecPalChara[2].m_vecInheritFlag[23], 0);
}

TEST_F(Palette, CommonPaletteLoadKeepsTheOldPaletteOnFailure) {
  cEdBlock named;
  named.m_strName = "stone";
  auto bytes = RawPaletteFile({cEdBlock(), named, named}, {}, {});
  WriteAll("CommonPalette.cplt4", std::string(bytes.begin(), bytes.end()));
  ASSERT_EQ(LoadCommonPalette("CommonPalette.cplt4"), 1);
  EXPECT_EQ(g_CommonPalette.m_vecPalBlock.size(), 3u);
  bytes.resize(bytes.size() - 3);
  WriteAll("CommonPalette.cplt4", std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(LoadCommonPalette("CommonPalette.cplt4"), 0);
  ASSERT_EQ(g_CommonPalette.m_vecPalBlock.size(), 3u);
  EXPECT_EQ(g_CommonPalette.m_vecPalBlock[2].m_strName, "stone");
  g_CommonPalette = cEdPalette();
}

// At start-up the stage being played is a new stage with one entry per list: the common palette's
// references to the stage palette are checked against that, as the program always did.
TEST_F(Palette, StagePaletteReferencesAreCheckedAgainstTheNewStage) {
  ASSERT_EQ(g_EdStage.m_vecPalItem.size(), 1u);
  cEdItem item;
  item.m_nInheritKind = 2;
  item.m_nInheritIndex = 1;
  cEdCmd get;
  get.m_nFamily = 1;
  get.m_nKind = ITEMCMD_GET_ITEM;
  get.m_vecParam = {1, 3};  // stage palette item 3
  item.m_vecCmd = {get};
  cEdPalette pal;
  ASSERT_TRUE(ReadPaletteFile(pal, RawPaletteFile({}, {}, {cEdItem(), item})));
  EXPECT_EQ(pal.m_vecPalItem[1].m_nInheritKind, 0);
  ASSERT_EQ(pal.m_vecPalItem[1].m_vecCmd.size(), 1u);
  EXPECT_EQ(pal.m_vecPalItem[1].m_vecCmd[0].m_vecParam, (std::vector<int32_t>{1, 1}));
}

TEST_F(Palette, CommandValidationSeesThePaletteSizes) {
  cEdPalette pal;
  pal.m_vecPalItem.resize(4);
  PALETTELISTS lists = pal.Lists();
  cPaletteScope scope(&lists, nullptr);
  EXPECT_EQ(RefPaletteCount(0, PAL_ITEM), 4);
  EXPECT_EQ(RefPaletteCount(0, PAL_BLOCK), 1);
  EXPECT_EQ(RefPaletteCount(1, PAL_CHARA), static_cast<int>(g_EdStage.m_vecPalChara.size()));
}

}  // namespace
