/*
 * These tests check cWorldMapData: its default contents, how SetSize re-lays the cell grid on a
 * power-of-two pitch, and event lookups. They also cover reading a stored map, which clamps the
 * start, drops events off the map, refuses broken geometry or truncated data, and keeps a short
 * grid as stored. Bytes are built with BytesOf or BytesOfVersion and read back with ReadAs at a
 * given version. Some tests write the record parts one by one so that the reader meets data Write
 * would never produce.
 */
#include "data/world_map.h"

#include <gtest/gtest.h>

#include "data/record_fixture.h"
#include "host/text/cp932.h"

namespace {

class WorldMap : public ::testing::Test {
 protected:
  // SetSystemVersions runs before every test, so each one starts from the same state it sets.
  void SetUp() override { SetSystemVersions(); }
};

// The event's stage list is left at its default.
cWorldEvent EventAt(int x, int y, const char* szName = "") {
  cWorldEvent e;
  e.m_nX = x;
  e.m_nY = y;
  e.m_strName = szName;
  return e;
}

// n1 defaults to 1, the same value the old-entry reads below produce.
cWorldEventStage Entry(int nKind, const char* szStage, int bNumbered = 0, int n1 = 1, int n2 = 0) {
  cWorldEventStage s;
  s.m_nKind = nKind;
  s.m_strStage = szStage;
  s.m_bNumbered = bNumbered;
  s.m_nNumber1 = n1;
  s.m_nNumber2 = n2;
  return s;
}

}  // namespace

TEST_F(WorldMap, DefaultMap) {
  cWorldMapData map;
  EXPECT_EQ(map.m_nWidth, 20);
  EXPECT_EQ(map.m_nHeight, 15);
  EXPECT_EQ(map.m_nPitch, 32);
  EXPECT_EQ(map.m_nPitch_Shift, 5);
  // 480 = pitch 32 × height 15. Width 20 rounds up to pitch 32, which is 1 << 5.
  EXPECT_EQ(map.m_vecCell.size(), 480u);
  EXPECT_EQ(map.m_nStartX, 9);
  EXPECT_EQ(map.m_nStartY, 7);
  EXPECT_EQ(map.m_nBackColor, 16);
  EXPECT_EQ(map.m_strName, SJ("ワールド"));
  ASSERT_EQ(map.m_vecChip.size(), 10u);
  EXPECT_EQ(map.m_vecChip[4].m_bBlocked, 1);
  EXPECT_EQ(map.m_vecChip[4].m_strName, SJ("通行不可"));
  EXPECT_EQ(map.m_vecChip[5].m_bBlocked, 0);
  EXPECT_EQ(map.m_vecChip[9].m_nPicture, 9);
  EXPECT_TRUE(map.m_vecEvent.empty());
  ASSERT_EQ(map.m_vecEventSub.size(), 1u);
  EXPECT_EQ(map.m_vecEventSub[0].m_strName, SJ("デフォルト"));
  ASSERT_EQ(map.m_vecEventSub[0].m_vecStage.size(), 1u);
  EXPECT_EQ(map.m_vecEventSub[0].m_vecStage[0].m_nNumber1, 1);
}

TEST_F(WorldMap, SetSizeKeepsCellsInPlace) {
  cWorldMapData map;
  // Each cell holds x + 100·y, so a cell that moves to the wrong place shows up with the wrong
  // value.
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 20; ++x) map.m_vecCell[static_cast<size_t>((y << 5) + x)] = x + 100 * y;
  // Width 40 needs pitch 64. Old cell (19, 14) moves from (14 << 5) + 19 to (14 << 6) + 19 and
  // keeps 1419. New cells such as (30, 3) and (2, 17) read 0.
  ASSERT_EQ(map.SetSize(40, 20), 1);
  EXPECT_EQ(map.m_nPitch, 64);
  EXPECT_EQ(map.m_vecCell.size(), 64u * 20u);
  EXPECT_EQ(map.m_vecCell[(14 << 6) + 19], 19 + 1400);
  EXPECT_EQ(map.m_vecCell[(3 << 6) + 30], 0);
  EXPECT_EQ(map.m_vecCell[(17 << 6) + 2], 0);
  // Shrinking to width 10 gives pitch 16. Cell (9, 4) sits at (4 << 4) + 9 and still holds 409.
  ASSERT_EQ(map.SetSize(10, 5), 1);
  EXPECT_EQ(map.m_nPitch, 16);
  EXPECT_EQ(map.m_vecCell[(4 << 4) + 9], 9 + 400);

  // Widths map to pitches 1, 32, 32, 64; a size of 0 (or less) changes nothing.
  for (auto [w, p] : {std::pair{1, 1}, {20, 32}, {32, 32}, {33, 64}}) {
    ASSERT_EQ(map.SetSize(w, 2), 1);
    EXPECT_EQ(map.m_nPitch, p) << w;
  }
  // This copy lets the test show that a refused SetSize leaves both the width and the grid
  // untouched.
  cWorldMapData before = map;
  EXPECT_EQ(map.SetSize(0, 15), 0);
  EXPECT_EQ(map.SetSize(-3, 15), 0);
  EXPECT_EQ(map.m_nWidth, before.m_nWidth);
  EXPECT_EQ(map.m_vecCell, before.m_vecCell);
}

TEST_F(WorldMap, ReadClampsStartAndDropsEventsOffTheMap) {
  cWorldMapData src;
  src.m_nStartX = 25;
  src.m_nStartY = 3;
  // Events "b" (x 25) and "d" (y 15) lie outside the 20 × 15 map. The two kept events stay in
  // their stored order.
  src.m_vecEvent = {EventAt(5, 1, "a"), EventAt(25, 1, "b"), EventAt(7, 14, "c"), EventAt(7, 15, "d")};
  // Written without its Validate, as another writer could have stored it.
  auto bytes = BytesOf([&](cRecFile& fp) {
    src.cRecord::Write(fp);
    WriteVector(fp, src.m_vecChip);
    WriteValueVector(fp, src.m_vecCell);
    WriteVector(fp, src.m_vecEvent);
    WriteVector(fp, src.m_vecEventSub);
  });
  cWorldMapData map;
  ASSERT_TRUE(ReadAs(map, bytes, 807));
  // The start x of 25 is clamped to width − 1 = 19, while the in-range y of 3 is kept.
  EXPECT_EQ(map.m_nStartX, 19);
  EXPECT_EQ(map.m_nStartY, 3);
  ASSERT_EQ(map.m_vecEvent.size(), 2u);
  EXPECT_EQ(map.m_vecEvent[0].m_strName, "a");
  EXPECT_EQ(map.m_vecEvent[1].m_strName, "c");
}

TEST_F(WorldMap, WriteReadRoundTrip) {
  cWorldMapData src;
  src.m_strBackPicture = "bmp\\Back.bmp";
  src.m_vecCell[(2 << 5) + 3] = 7;
  src.m_vecEvent = {EventAt(3, 2, "ev")};
  src.m_vecEvent[0].m_vecStage = {Entry(0, "data\\stg4\\a-1.stg4", 1, 4, 5)};
  src.m_vecEvent[0].m_vecStage[0].m_nTotal = 300;
  auto bytes = BytesOf([&](cRecFile& fp) { src.Write(fp); });
  cWorldMapData map;
  map.m_vecEvent.clear();
  ASSERT_TRUE(ReadAs(map, bytes, 807));
  EXPECT_EQ(map.m_strBackPicture, src.m_strBackPicture);
  EXPECT_EQ(map.m_vecCell, src.m_vecCell);
  ASSERT_EQ(map.m_vecEvent.size(), 1u);
  const cWorldEventStage& s = map.m_vecEvent[0].m_vecStage.at(0);
  EXPECT_EQ(s.m_strStage, "data\\stg4\\a-1.stg4");
  EXPECT_EQ(s.m_nTotal, 300);
  EXPECT_EQ(s.m_nNumber1, 4);
  EXPECT_EQ(s.m_nNumber2, 5);
}

TEST_F(WorldMap, OldStageEntries) {
  cWorldEventStage src = Entry(0, "x.stg4");
  src.m_nTotal = 500;
  src.m_nNumber1 = 9;
  auto b208 = BytesOfVersion(208, [&](cRecFile& fp) { src.Write(fp); });
  auto b300 = BytesOfVersion(300, [&](cRecFile& fp) { src.Write(fp); });

  cWorldEventStage e;
  // These fields are preset to other values, so the checks prove the reader sets them rather than
  // leaving them alone.
  e.m_nTotal = 77;
  e.m_nNumber1 = 0;
  ASSERT_TRUE(ReadAs(e, b208, 208));
  // At version 208 the total reads as 0 even though 500 was written. At both versions the written
  // Number1 of 9 comes back as 1.
  EXPECT_EQ(e.m_nTotal, 0);
  EXPECT_EQ(e.m_nNumber1, 1);
  EXPECT_EQ(e.m_strStage, "x.stg4");

  cWorldEventStage f;
  f.m_nNumber1 = 0;
  ASSERT_TRUE(ReadAs(f, b300, 300));
  EXPECT_EQ(f.m_nTotal, 500);
  EXPECT_EQ(f.m_nNumber1, 1);
  EXPECT_EQ(f.m_bNumbered, 0);
}

// A map whose record part says one thing and whose grid another.
std::vector<uint8_t> MapBytes(int nWidth, int nHeight, int nPitch, int nShift, std::vector<int32_t> vecCell,
                              int nChips = 10) {
  // Only the geometry fields and the chip count are changed. The grid is then written from
  // vecCell, whatever the size those fields imply.
  cWorldMapData src;
  src.m_nWidth = nWidth;
  src.m_nHeight = nHeight;
  src.m_nPitch = nPitch;
  src.m_nPitch_Shift = nShift;
  src.m_vecChip.resize(static_cast<size_t>(nChips));
  return BytesOf([&](cRecFile& fp) {
    src.cRecord::Write(fp);
    WriteVector(fp, src.m_vecChip);
    WriteValueVector(fp, vecCell);
    WriteVector(fp, src.m_vecEvent);
    WriteVector(fp, src.m_vecEventSub);
  });
}

TEST_F(WorldMap, DamagedGeometryIsRefused) {
  struct Case {
    int w, h, pitch, shift;
  };
  // Each case breaks the geometry in some way: a zero width or height, a pitch other than 1 <<
  // shift, a pitch below the width, shift 20, shift 40, a negative shift, or a 4000 × 30000 area.
  // All are refused.
  for (Case c : {Case{0, 5, 1, 0}, Case{4, 0, 4, 2}, Case{20, 15, 32, 4}, Case{20, 15, 16, 4}, Case{3, 3, 1 << 20, 20},
                 Case{3, 3, 4, 40}, Case{3, 3, 4, -2}, Case{4000, 30000, 4096, 12}}) {
    cWorldMapData map;
    EXPECT_FALSE(ReadAs(map, MapBytes(c.w, c.h, c.pitch, c.shift, {}), 807))
        << c.w << "x" << c.h << " pitch " << c.pitch << " shift " << c.shift;
  }
}

// A grid stored short keeps what the file holds, and the cells it lacks read as chip 0: the reader
// never fills in a grid larger than the file, however large a map the file claims.
TEST_F(WorldMap, ShortGridReadsAsChipZeroAndStrayChipsBecomeZero) {
  cWorldMapData map;
  // With 5 chips, 99 and −1 name no chip. Only 5 cells are stored, although 3 rows at pitch 4 span
  // 12.
  ASSERT_TRUE(ReadAs(map, MapBytes(3, 3, 4, 2, {1, 2, 99, -1, 4}, 5), 807));
  ASSERT_EQ(map.m_vecCell.size(), 5u);
  EXPECT_EQ(map.m_vecCell[0], 1);
  EXPECT_EQ(map.m_vecCell[1], 2);
  EXPECT_EQ(map.m_vecCell[2], 0);  // 99: no such chip
  EXPECT_EQ(map.m_vecCell[3], 0);  // -1
  EXPECT_EQ(map.m_vecCell[4], 4);
  // Cell (0, 1) is at index (1 << 2) + 0 = 4, which holds 4. Cell (1, 1) is at index 5, past the
  // stored cells, so it reads 0, as does x 5, which is past the width of 3.
  EXPECT_EQ(map.GetCell(0, 1), 4);
  EXPECT_EQ(map.GetCell(1, 1), 0);
  EXPECT_EQ(map.GetCell(2, 2), 0);
  EXPECT_EQ(map.GetCell(5, 0), 0);

  // 4096 x 4096 cells claimed by a file of a few dozen bytes.
  cWorldMapData huge;
  ASSERT_TRUE(ReadAs(huge, MapBytes(4096, 4096, 4096, 12, {3}, 5), 807));
  EXPECT_EQ(huge.m_vecCell.size(), 1u);
  EXPECT_EQ(huge.GetCell(0, 0), 3);
  EXPECT_EQ(huge.GetCell(4095, 4095), 0);

  cWorldMapData noChips;
  // A file with no chips still reads back with one chip, so cells holding 0 refer to a chip that
  // exists.
  ASSERT_TRUE(ReadAs(noChips, MapBytes(2, 1, 2, 1, {0, 0}, 0), 807));
  EXPECT_EQ(noChips.m_vecChip.size(), 1u);
}

TEST_F(WorldMap, TruncatedFileIsRefused) {
  // All 12 cells are written, then the last 3 bytes are cut off.
  auto bytes = MapBytes(3, 3, 4, 2, std::vector<int32_t>(12, 1));
  bytes.resize(bytes.size() - 3);
  cWorldMapData map;
  EXPECT_FALSE(ReadAs(map, bytes, 807));
}

TEST_F(WorldMap, GetEventGivesTheFirstOnTheCell) {
  cWorldMapData map;
  map.m_vecEvent = {EventAt(1, 1, "x"), EventAt(4, 2, "first"), EventAt(4, 2, "second")};
  ASSERT_NE(map.GetEvent(4, 2), nullptr);
  EXPECT_EQ(map.GetEvent(4, 2)->m_strName, "first");
  EXPECT_EQ(map.GetEvent(2, 4), nullptr);
}

TEST_F(WorldMap, HasStageEntry) {
  cWorldMapData map;
  map.m_vecEvent = {EventAt(0, 0), EventAt(1, 0)};
  // In the checks below, only kind-0 entries match. Names compare case-sensitively. A numbered
  // query must match an entry's numbered flag and both of its numbers.
  map.m_vecEvent[0].m_vecStage = {Entry(2, "data\\stg4\\Wall-1.stg4"), Entry(0, "data\\stg4\\Stage1-1.stg4_807")};
  map.m_vecEvent[1].m_vecStage = {Entry(0, "data\\stg4\\Boss.stg4"), Entry(0, "data\\stg4\\V.stg4", 1, 2, 5)};

  EXPECT_EQ(map.HasStageEntry("data\\stg4\\Stage1.", 0, 0, 0), 1);
  EXPECT_EQ(map.HasStageEntry("data\\stg4\\stage1.", 0, 0, 0), 0);  // case counts
  EXPECT_EQ(map.HasStageEntry("data\\stg4\\Boss.", 0, 0, 0), 1);
  EXPECT_EQ(map.HasStageEntry("data\\stg4\\Wall.", 0, 0, 0), 0);  // kind 2
  EXPECT_EQ(map.HasStageEntry("data\\stg4\\V.", 0, 0, 0), 0);     // entry is a numbered variant
  EXPECT_EQ(map.HasStageEntry("data\\stg4\\V.", 1, 2, 5), 1);
  EXPECT_EQ(map.HasStageEntry("data\\stg4\\V.", 1, 2, 6), 0);
  EXPECT_EQ(map.HasStageEntry("data\\stg4\\Boss.", 1, 1, 0), 0);
}
