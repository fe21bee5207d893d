/*
 * Reads animation frames, single animations and animation sets through the DataVersionTest
 * fixture. Local builders hand-assemble the bodies as each file version lays them out. Old sets
 * are fitted to four states when read, version-55 and version-119 layout breaks are covered, and a
 * set read at DATA_VERSION writes back byte for byte. Truncated bodies and absurd counts must fail
 * the read.
 */
#include "data/anime.h"

#include "db_fixture.h"
#include "host/text/cp932.h"

namespace {

// A frame body: field count 3, then cell, time and lock, then a trailing zero word.
Bytes Frame(int32_t nCell, int32_t nTime, int32_t bLock) {
  Bytes b;
  b.U32(3).I32(nCell).I32(nTime).I32(bLock).U32(0);
  return b;
}

// An animation body; files before version 55 store no fields.
Bytes Anime(unsigned nVersion, const std::string& strName, std::initializer_list<Bytes> frames) {
  Bytes b;
  // From version 55 on, the three fields are an I16, an I8 and an I16, which arrive as edit values
  // 7, 9 and 11.
  if (nVersion >= 55)
    b.U32(3).I16(7).I8(9).I16(11);
  else
    b.U32(0);
  b.U32(1).Str(strName).U32(static_cast<uint32_t>(frames.size()));
  for (const Bytes& f : frames) b.Add(f);
  return b;
}

// Before version 119 a set stores two cells, and from then on it stores three. Each state gets one
// frame of cell 5 and time 2.
Bytes AnimeSet(unsigned nVersion, const std::string& strName, const std::vector<std::string>& vecState) {
  Bytes b;
  if (nVersion >= 119)
    b.U32(3).I32(1).I32(2).I32(3);
  else
    b.U32(2).I32(1).I32(2);
  b.U32(1).Str(strName).U32(static_cast<uint32_t>(vecState.size()));
  for (const std::string& s : vecState) b.Add(Anime(nVersion, s, {Frame(5, 2, 0)}));
  return b;
}

std::vector<std::string> Names(const cEdAnimeSet& set) {
  std::vector<std::string> v;
  for (const auto& a : set.m_vecState) v.push_back(a.m_strName);
  return v;
}

}  // namespace

class AnimeRecordTest : public DataVersionTest {};

TEST_F(AnimeRecordTest, NewSetHasFourNamedStatesAndDefaultCells) {
  cEdAnimeSet set;
  EXPECT_EQ(set.m_nInvincibleCell, 4);
  EXPECT_EQ(set.m_nAltCell, 8);
  EXPECT_EQ(set.m_nFlyCell, 0);
  EXPECT_EQ(Names(set), (std::vector<std::string>{SJ("立ち"), SJ("立ち移動"), SJ("飛行"), SJ("飛行移動")}));
  for (const auto& a : set.m_vecState) {
    ASSERT_EQ(a.m_vecFrame.size(), 1u);
    EXPECT_EQ(a.m_vecFrame[0].m_nFrameTime, 1);
    EXPECT_EQ(a.m_nEditValue2, 1);
  }
}

TEST_F(AnimeRecordTest, OldSetsAreFittedToFourStates) {
  // Version 118: two states padded with defaults; the fly cell keeps the new record's value.
  cEdAnimeSet set;
  // Clearing first shows that the two missing states are filled with defaults rather than taken
  // from the new record.
  set.m_vecState.clear();
  ASSERT_TRUE(ReadBody(set, 118, AnimeSet(118, "s", {"a", "b"})));
  EXPECT_EQ(Names(set), (std::vector<std::string>{"a", "b", SJ("飛行"), SJ("飛行移動")}));
  EXPECT_EQ(set.m_vecState[2].m_vecFrame.size(), 1u);
  EXPECT_EQ(set.m_vecState[3].m_vecFrame[0].m_nFrameTime, 1);
  EXPECT_EQ(set.m_nFlyCell, 0);
  // The second stored cell, 2, lands in the alt cell, while the fly cell keeps the new record's 0.
  EXPECT_EQ(set.m_nAltCell, 2);

  // Version 127: six states cut to four, states 2 and 3 renamed.
  cEdAnimeSet set127;
  ASSERT_TRUE(ReadBody(set127, 127, AnimeSet(127, "s", {"a", "b", "c", "d", "e", "f"})));
  EXPECT_EQ(Names(set127), (std::vector<std::string>{"a", "b", SJ("飛行"), SJ("飛行移動")}));
  // At 127 the third stored cell, 3, fills the fly cell.
  EXPECT_EQ(set127.m_nFlyCell, 3);

  // Version 128 keeps whatever it holds.
  cEdAnimeSet set128;
  ASSERT_TRUE(ReadBody(set128, 128, AnimeSet(128, "s", {"a", "b", "c", "d", "e", "f"})));
  EXPECT_EQ(Names(set128), (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
}

TEST_F(AnimeRecordTest, AnimationBeforeVersion55HasNoFields) {
  cEdAnime a;
  ASSERT_TRUE(ReadBody(a, 54, Anime(54, "walk", {Frame(3, 4, 1), Frame(6, 1, 0)})));
  // With no fields stored, the edit values stay at the defaults 0, 1 and 0.
  EXPECT_EQ(a.m_nEditValue1, 0);
  EXPECT_EQ(a.m_nEditValue2, 1);
  EXPECT_EQ(a.m_nEditValue3, 0);
  EXPECT_EQ(a.m_strName, "walk");
  ASSERT_EQ(a.m_vecFrame.size(), 2u);
  EXPECT_EQ(a.m_vecFrame[0].m_nCell, 3);
  EXPECT_EQ(a.m_vecFrame[0].m_nFrameTime, 4);
  EXPECT_EQ(a.m_vecFrame[0].m_bLock, 1);
}

TEST_F(AnimeRecordTest, SetWritesWhatItReads) {
  Bytes src = AnimeSet(DATA_VERSION, "set", {"a", "b", "c", "d", "e"});
  cEdAnimeSet set;
  ASSERT_TRUE(ReadBody(set, DATA_VERSION, src));
  EXPECT_EQ(set.m_vecState[0].m_nEditValue1, 7);
  EXPECT_EQ(set.m_vecState[0].m_nEditValue2, 9);
  EXPECT_EQ(set.m_vecState[0].m_nEditValue3, 11);
  EXPECT_EQ(WriteBody(set), src.v);
}

TEST_F(AnimeRecordTest, ShortOrOversizedListsFailTheRead) {
  Bytes full = AnimeSet(DATA_VERSION, "set", {"a", "b", "c", "d"});
  // The body is cut after 3 bytes, at half its size, and one byte short of the end.
  for (size_t nCut : {size_t{3}, full.v.size() / 2, full.v.size() - 1}) {
    Bytes cut;
    cut.Raw(full.v.data(), nCut);
    cEdAnimeSet set;
    EXPECT_FALSE(ReadBody(set, DATA_VERSION, cut)) << nCut;
  }
  // A frame count far beyond the bytes is refused before anything is allocated.
  Bytes huge;
  // The body holds no fields, a one-character name, and a frame count of 0xFFFFFFF0.
  huge.U32(0).U32(1).Str("x").U32(0xFFFFFFF0u);
  cEdAnime a;
  EXPECT_FALSE(ReadBody(a, 54, huge));
}
