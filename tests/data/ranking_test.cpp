#include "data/ranking.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "data/record_fixture.h"
#include "host/text/cp932.h"

namespace {

class RankingFile : public ::testing::Test {
 protected:
  void SetUp() override { SetSystemVersions(); }
  void TearDown() override { SetSystemVersions(); }
};

std::vector<uint8_t> EmptyEntry() { return U32s({2, 0, 0, 1, 1}); }

// A table body: order, then entries given as (used, value) with empty names.
std::vector<uint8_t> TableBytes(int32_t nOrder, std::initializer_list<std::pair<int, int>> entries) {
  std::vector<uint8_t> b = U32s({1, static_cast<uint32_t>(nOrder), 0, static_cast<uint32_t>(entries.size())});
  for (auto [u, v] : entries) {
    auto e = U32s({2, static_cast<uint32_t>(u), static_cast<uint32_t>(v), 1, 1});
    b.insert(b.end(), e.begin(), e.end());
  }
  return b;
}

std::vector<uint8_t> RankingBytes(std::initializer_list<std::vector<uint8_t>> tables) {
  std::vector<uint8_t> b = U32s({0, 0, static_cast<uint32_t>(tables.size())});
  for (auto& t : tables) b.insert(b.end(), t.begin(), t.end());
  return b;
}

std::vector<int32_t> Orders(const cRanking& r) {
  std::vector<int32_t> v;
  for (auto& t : r.m_vecTable) v.push_back(t.m_bOrder);
  return v;
}

void ExpectFiveByTwenty(const cRanking& r) {
  ASSERT_EQ(r.m_vecTable.size(), 5u);
  for (auto& t : r.m_vecTable) EXPECT_EQ(t.m_vecEntry.size(), 20u);
}

TEST_F(RankingFile, DefaultFileLayoutAndRoundTrip) {
  cRanking r;
  auto body = BytesOf([&](cRecFile& fp) { r.Write(fp); });
  EXPECT_EQ(body.size() + 4, 2096u);  // with the version header
  auto first = std::vector<uint8_t>(body.begin() + 12 + 16, body.begin() + 12 + 16 + 20);
  EXPECT_EQ(first, EmptyEntry());
  EXPECT_EQ(std::vector<uint8_t>(body.begin(), body.begin() + 28), U32s({0, 0, 5, 1, 1, 0, 20}));

  r.m_vecTable[2].Insert(SJC("あいう"), 4500);
  r.m_vecTable[0].Insert("", 12);
  auto written = BytesOf([&](cRecFile& fp) { r.Write(fp); });
  EXPECT_EQ(written.size(), body.size() + 7);  // one name of 6 bytes and its NUL
  cRanking back;
  ASSERT_TRUE(ReadAs(back, written, 807));
  ExpectFiveByTwenty(back);
  EXPECT_EQ(back.m_vecTable[2].m_vecEntry[0].m_strName, SJ("あいう"));
  EXPECT_EQ(back.m_vecTable[2].m_vecEntry[0].m_nValue, 4500);
  EXPECT_EQ(back.m_vecTable[0].m_vecEntry[0].m_bUsed, 1);
  EXPECT_EQ(Orders(back), (std::vector<int32_t>{1, 1, 0, 1, 1}));
  EXPECT_EQ(BytesOf([&](cRecFile& fp) { back.Write(fp); }), written);
}

TEST_F(RankingFile, TablesAndEntriesAreNormalised) {
  struct Case {
    const char* what;
    uint32_t version;
    std::vector<uint8_t> bytes;
    std::vector<int32_t> orders;
  };
  std::initializer_list<std::pair<int, int>> one = {{1, 77}};
  std::vector<Case> cases = {
      {"old three tables", 180, RankingBytes({TableBytes(1, one), TableBytes(1, one), TableBytes(0, one)}),
       {1, 1, 0, 1, 1}},
      {"old five tables keep 3 and 4 ranked upwards", 180,
       RankingBytes({TableBytes(0, one), TableBytes(0, one), TableBytes(0, one), TableBytes(0, one), TableBytes(0, one)}),
       {0, 0, 0, 1, 1}},
      {"current three tables", 807, RankingBytes({TableBytes(0, one), TableBytes(0, one), TableBytes(1, one)}),
       {0, 0, 1, 1, 1}},
      {"current no table", 807, RankingBytes({}), {1, 1, 0, 1, 1}},
      {"current seven tables", 807,
       RankingBytes({TableBytes(0, one), TableBytes(0, one), TableBytes(0, one), TableBytes(0, one), TableBytes(0, one),
                     TableBytes(1, one), TableBytes(1, one)}),
       {0, 0, 0, 0, 0}},
  };
  for (auto& c : cases) {
    cRanking r;
    ASSERT_TRUE(ReadAs(r, c.bytes, c.version)) << c.what;
    ExpectFiveByTwenty(r);
    EXPECT_EQ(Orders(r), c.orders) << c.what;
    if (c.bytes.size() > 12) EXPECT_EQ(r.m_vecTable[0].m_vecEntry[0].m_nValue, 77) << c.what;
    EXPECT_EQ(r.m_vecTable[0].m_vecEntry[1].m_bUsed, 0) << c.what;
  }

  // 25 entries are cut to the first 20, and inserting keeps 20.
  std::vector<uint8_t> t = U32s({1, 1, 0, 25});
  for (int i = 0; i < 25; ++i) {
    auto e = U32s({2, 1, static_cast<uint32_t>(100 - i), 1, 1});
    t.insert(t.end(), e.begin(), e.end());
  }
  cRanking r;
  ASSERT_TRUE(ReadAs(r, RankingBytes({t}), 807));
  ExpectFiveByTwenty(r);
  EXPECT_EQ(r.m_vecTable[0].m_vecEntry[19].m_nValue, 81);
  r.m_vecTable[0].Insert("x", 1000);
  EXPECT_EQ(r.m_vecTable[0].m_vecEntry.size(), 20u);
  EXPECT_EQ(r.m_vecTable[0].m_vecEntry[19].m_nValue, 82);
}

TEST_F(RankingFile, DamagedBodiesFailWithoutCrashing) {
  auto good = BytesOf([](cRecFile& fp) {
    cRanking r;
    r.m_vecTable[0].Insert("abc", 5);
    r.Write(fp);
  });
  // Every cut of the body fails.
  for (size_t n = 0; n < good.size(); n += 7) {
    cRanking r;
    EXPECT_FALSE(ReadAs(r, std::vector<uint8_t>(good.begin(), good.begin() + n), 807)) << n;
  }
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  for (const Case& c : {Case{"huge table count", U32s({0, 0, 0xFFFFFFFF})},
                        Case{"huge entry count", U32s({0, 0, 1, 1, 1, 0, 0x7FFFFFFF, 2, 1, 1, 1, 1})},
                        Case{"three raw fields in an entry", U32s({0, 0, 1, 1, 1, 0, 1, 3, 1, 1, 1, 1, 1})},
                        Case{"name longer than the file", U32s({0, 0, 1, 1, 1, 0, 1, 2, 1, 1, 1, 1000})},
                        Case{"name length 0", U32s({0, 0, 1, 1, 1, 0, 1, 2, 1, 1, 1, 0})}}) {
    cRanking r;
    EXPECT_FALSE(ReadAs(r, c.bytes, 807)) << c.what;
  }
}

TEST_F(RankingFile, GetRankAndInsert) {
  auto table = [](int32_t nOrder, std::initializer_list<int> values) {
    cRankingTable t;
    t.m_bOrder = nOrder;
    for (int v : values) t.Insert("", v);
    return t;
  };
  auto values = [](const cRankingTable& t) {
    std::vector<int> v;
    for (auto& e : t.m_vecEntry)
      if (e.m_bUsed) v.push_back(e.m_nValue);
    return v;
  };
  std::vector<int> full;
  for (int i = 0; i < 20; ++i) full.push_back(1000 - 10 * i);  // last place 810
  struct Case {
    const char* what;
    int32_t order;
    std::vector<int> held;
    int value;
    int rank;
  };
  for (const Case& c : {Case{"empty table", 1, {}, 5, 0}, Case{"equal stays below the older", 1, {500, 300, 300, 100}, 300, 3},
                        Case{"below all", 1, {500, 300, 300, 100}, 50, 4}, Case{"above all", 1, {500, 300}, 501, 0},
                        Case{"smaller ranks higher", 0, {4500, 6000}, 4600, 1}, Case{"order 0 top", 0, {4500, 6000}, 4499, 0},
                        Case{"full, not good enough", 1, full, 810, -1}, Case{"full, last place", 1, full, 811, 19},
                        Case{"other order only fills empty places", 2, {5, 6}, 100, 2},
                        Case{"negative values", 1, {-5}, -6, 1}}) {
    cRankingTable t;
    t.m_bOrder = c.order;
    for (size_t i = 0; i < c.held.size(); ++i) {
      t.m_vecEntry[i].m_bUsed = 1;
      t.m_vecEntry[i].m_nValue = c.held[i];
    }
    EXPECT_EQ(t.GetRank(c.value), c.rank) << c.what;
    std::vector<int> expect = c.held;
    if (c.rank >= 0) expect.insert(expect.begin() + c.rank, c.value);
    if (expect.size() > 20) expect.pop_back();
    t.Insert("nm", c.value);
    EXPECT_EQ(values(t), expect) << c.what;
    EXPECT_EQ(t.m_vecEntry.size(), 20u) << c.what;
    if (c.rank >= 0) EXPECT_EQ(t.m_vecEntry[static_cast<size_t>(c.rank)].m_strName, "nm") << c.what;
  }
  // The newer of two equal results goes below the older one.
  cRankingTable t = table(1, {300});
  t.Insert("new", 300);
  EXPECT_EQ(t.m_vecEntry[0].m_strName, "");
  EXPECT_EQ(t.m_vecEntry[1].m_strName, "new");
  t.Insert(nullptr, 1);
  EXPECT_EQ(t.m_vecEntry[2].m_strName, "");
  EXPECT_EQ(values(table(0, {6000, 4500})), (std::vector<int>{4500, 6000}));
}

class RankingFiles : public RankingFile {
 protected:
  void SetUp() override {
    RankingFile::SetUp();
    for (const char* d : {"user_data/story", "user_data/challenge", "user_data/free"})
      std::filesystem::create_directories(d);
  }
  static void WriteFile(const std::string& strNative, uint32_t nVersion, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> b = U32s({nVersion});
    b.insert(b.end(), body.begin(), body.end());
    WriteFileWhole(strNative, b);
  }
  // The ranking of a stage as play has it: loaded from its file (or from the file still missing).
  static cRanking Loaded(int nType, const char* szName, int bNumbered = 0, int nNumber1 = 0, int nNumber2 = 0) {
    cRanking r;
    LoadRanking(&r, nType, szName, bNumbered, nNumber1, nNumber2);
    return r;
  }
  // Where the report log holds a text of more than one line (its lines end in CR LF there).
  size_t Logged(const std::string& strText, size_t nFrom = 0) const {
    std::string strLines;
    for (char c : strText) strLines += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return m_folder.Report().find(strLines, nFrom);
  }
  TempFolder m_folder;
};

TEST_F(RankingFiles, LoadAndSave) {
  cRanking r = Loaded(1, "data\\stg4\\c03.");
  r.m_vecTable[1].Insert("me", 42);
  ASSERT_EQ(SaveRanking(&r, 1, "data\\stg4\\c03.", 0, 0, 0), 1);
  auto bytes = TempFolder::FileBytes("user_data/challenge/c03.rkg");
  EXPECT_EQ(bytes.size(), 2096u + 3);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), U32s({807}));

  cRanking loaded;
  loaded.m_vecTable.clear();
  ASSERT_EQ(LoadRanking(&loaded, 1, "data\\stg4\\c03.", 0, 0, 0), 1);
  EXPECT_EQ(loaded.m_vecTable[1].m_vecEntry[0].m_strName, "me");

  // Story files carry the numbered-stage suffix.
  cRanking story = Loaded(0, "abc.", 1, 1, 2);
  ASSERT_EQ(SaveRanking(&story, 0, "abc.", 1, 1, 2), 1);
  EXPECT_TRUE(std::filesystem::exists("user_data/story/abc_c001_2.rkg"));

  // No file, no category, a newer file: defaults and 0, without a report line.
  for (int nType : {2, 3, -1}) {
    cRanking x = r;
    EXPECT_EQ(LoadRanking(&x, nType, "data\\stg4\\none.", 0, 0, 0), 0) << nType;
    ExpectFiveByTwenty(x);
    EXPECT_EQ(x.m_vecTable[1].m_vecEntry[0].m_bUsed, 0) << nType;
  }
  WriteFile("user_data/free/new.rkg", 808, BytesOf([&](cRecFile& fp) { r.Write(fp); }));
  cRanking x = r;
  EXPECT_EQ(LoadRanking(&x, 2, "new.", 0, 0, 0), 0);
  EXPECT_EQ(x.m_vecTable[1].m_vecEntry[0].m_bUsed, 0);
  EXPECT_EQ(m_folder.Report().find("rkg"), std::string::npos);
  EXPECT_EQ(SaveRanking(&r, 3, "a.", 0, 0, 0), 0);
}

// A file that cannot be read (cut short, bits gone wrong, no whole version, a folder in its place)
// leaves the defaults; the file is moved to a name beside it, with its bytes, and the report says
// where, once: the stage's ranking then starts afresh and is saved again at the next result.
TEST_F(RankingFiles, UnreadableFilesAreMovedAsideAndTheRankingStartsAfresh) {
  cRanking r;
  r.m_vecTable[0].Insert("me", 42);
  auto body = BytesOf([&](cRecFile& fp) { r.Write(fp); });
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;  // the whole file; none: a folder
    bool bFolder;
  };
  auto withVersion = [](std::vector<uint8_t> b) {
    std::vector<uint8_t> v = U32s({807});
    v.insert(v.end(), b.begin(), b.end());
    return v;
  };
  const Case aCase[] = {
      {"cut", withVersion(std::vector<uint8_t>(body.begin(), body.end() - 3)), false},
      {"half", withVersion(std::vector<uint8_t>(body.begin(), body.begin() + body.size() / 2)), false},
      {"huge", withVersion(U32s({0, 0, 0x10000000})), false},
      {"empty", withVersion({}), false},
      {"tiny", {1, 2, 3}, false},
      {"folder", {}, true},
  };
  for (const Case& c : aCase) {
    SCOPED_TRACE(c.name);
    const std::string strFile = std::string("user_data/free/") + c.name + ".rkg";
    const std::string strStage = std::string(c.name) + ".";
    if (c.bFolder)
      std::filesystem::create_directories(strFile + "/inside");
    else
      WriteFileWhole(strFile, c.bytes);
    cRanking x = r;
    EXPECT_EQ(LoadRanking(&x, 2, strStage.c_str(), 0, 0, 0), 0);
    ExpectFiveByTwenty(x);
    EXPECT_EQ(x.m_vecTable[0].m_vecEntry[0].m_bUsed, 0);
    // Kept beside it, as it was.
    EXPECT_FALSE(std::filesystem::exists(strFile));
    if (c.bFolder)
      EXPECT_TRUE(std::filesystem::is_directory(strFile + ".damaged/inside"));
    else
      EXPECT_EQ(TempFolder::FileBytes(strFile + ".damaged"), c.bytes);
    const std::string strSaid = SJ("user_data\\free\\") + c.name +
                                SJ(".rkg の読み込みに失敗しました！\nこのファイルを user_data\\free\\") + c.name +
                                SJ(".rkg.damaged に移して、ランキングを新しく作ります。");
    const size_t nAt = Logged(strSaid);
    EXPECT_NE(nAt, std::string::npos);
    // Said once: the next load finds no file, and the result is saved as to a stage without one.
    cRanking again = Loaded(2, strStage.c_str());
    EXPECT_EQ(Logged(strSaid, nAt + 1), std::string::npos);
    x.m_vecTable[0].Insert("NEW", 7);
    ASSERT_EQ(SaveRanking(&x, 2, strStage.c_str(), 0, 0, 0), 1);
    EXPECT_EQ(Loaded(2, strStage.c_str()).m_vecTable[0].m_vecEntry[0].m_strName, "NEW");
  }
  // A second damaged file at the same place does not take the first one's name.
  WriteFileWhole("user_data/free/cut.rkg", std::vector<uint8_t>{9, 9});
  Loaded(2, "cut.");
  EXPECT_EQ(TempFolder::FileBytes("user_data/free/cut.rkg.damaged2"), (std::vector<uint8_t>{9, 9}));
  EXPECT_EQ(TempFolder::FileBytes("user_data/free/cut.rkg.damaged"), aCase[0].bytes);
}

// A file that cannot be read and cannot be moved either stays, and so do the results it may hold:
// the save is refused with a box that says why.
TEST_F(RankingFiles, AnUnreadableFileThatCannotBeMovedIsNotWrittenOver) {
  WriteFileWhole("user_data/free/stuck.rkg", std::vector<uint8_t>{1, 2, 3});
  for (int n = 1; n <= 99; ++n)
    std::filesystem::create_directories("user_data/free/stuck.rkg.damaged" + (n == 1 ? std::string() : std::to_string(n)) + "/x");
  cRanking r = Loaded(2, "stuck.");
  r.m_vecTable[0].Insert("NEW", 1);
  EXPECT_EQ(SaveRanking(&r, 2, "stuck.", 0, 0, 0), 0);
  EXPECT_EQ(TempFolder::FileBytes("user_data/free/stuck.rkg"), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_NE(Logged(SJ("user_data\\free\\stuck.rkg の保存に失敗しました！\n"
                                      "読み込めないファイルがあり、移すこともできませんでした。")),
            std::string::npos);
}

TEST_F(RankingFiles, FailedSaveKeepsTheOldFileAndReports) {
  cRanking r = Loaded(2, "abc.");
  r.m_vecTable[0].Insert("old", 1);
  ASSERT_EQ(SaveRanking(&r, 2, "abc.", 0, 0, 0), 1);
  auto before = TempFolder::FileBytes("user_data/free/abc.rkg");
  TempFolder::BlockWrite("user_data/free/abc.rkg");
  r.m_vecTable[0].Insert("new", 2);
  EXPECT_EQ(SaveRanking(&r, 2, "abc.", 0, 0, 0), 0);
  EXPECT_EQ(TempFolder::FileBytes("user_data/free/abc.rkg"), before);
  EXPECT_NE(m_folder.Report().find(SJ("user_data\\free\\abc.rkg の保存に失敗しました！")), std::string::npos);

  // A path too long to use is a failed save as well.
  EXPECT_EQ(SaveRanking(&r, 2, std::string(300, 'x').c_str(), 0, 0, 0), 0);
  EXPECT_NE(Logged(std::string(250, 'x') + SJ("rkg の保存に失敗しました！\nパスが長すぎます。")),
            std::string::npos);
}

// A stage's ranking file holds every result ever entered for it: it is written only from tables
// read from that very file, or from the file still missing. Tables of another stage, category or
// numbered part, tables read from nothing, and the defaults a newer file left behind are refused
// with a report line that says why, and the file keeps what it held.
TEST_F(RankingFiles, ARankingIsWrittenOnlyFromTablesReadFromItsOwnFile) {
  cRanking held = Loaded(2, "abc.");
  held.m_vecTable[0].Insert("AAA", 900);
  ASSERT_EQ(SaveRanking(&held, 2, "abc.", 0, 0, 0), 1);
  cRanking numbered = Loaded(0, "abc.", 1, 1, 2);
  ASSERT_EQ(SaveRanking(&numbered, 0, "abc.", 1, 1, 2), 1);
  struct Case {
    const char* name;
    std::function<cRanking()> fnTables;
    int nType;
    int nNumber2;
    const char* szFile;
  };
  const Case aCase[] = {
      {"another stage's", [] { return Loaded(2, "other."); }, 2, 0, "user_data/free/abc.rkg"},
      {"another category's", [] { return Loaded(1, "abc."); }, 2, 0, "user_data/free/abc.rkg"},
      {"another numbered part's", [] { return Loaded(0, "abc.", 1, 1, 3); }, 0, 2, "user_data/story/abc_c001_2.rkg"},
      {"never loaded", [] { return cRanking(); }, 2, 0, "user_data/free/abc.rkg"},
      {"loaded, then reset", [] {
         cRanking r = Loaded(2, "abc.");
         r.SetDefault();
         return r;
       }, 2, 0, "user_data/free/abc.rkg"},
      {"a category without files", [] { return Loaded(3, "abc."); }, 2, 0, "user_data/free/abc.rkg"},
  };
  for (const Case& c : aCase) {
    SCOPED_TRACE(c.name);
    const auto before = TempFolder::FileBytes(c.szFile);
    cRanking r = c.fnTables();
    r.m_vecTable[0].Insert("NEW", 1000);
    EXPECT_EQ(SaveRanking(&r, c.nType, "abc.", c.nType == 0, 1, c.nNumber2), 0);
    EXPECT_EQ(TempFolder::FileBytes(c.szFile), before);
  }
  EXPECT_NE(m_folder.Report().find(SJ("user_data\\free\\abc.rkg の保存に失敗しました！")), std::string::npos);
  EXPECT_EQ(Loaded(2, "abc.").m_vecTable[0].m_vecEntry[0].m_strName, "AAA");

  EXPECT_NE(Logged(SJ("user_data\\free\\abc.rkg の保存に失敗しました！\n"
                                      "このファイルのランキングが読み込まれていません。")),
            std::string::npos);

  // A file of a newer version may hold results this version cannot read: it is no file to write
  // over, and the box says why.
  {
    auto body = BytesOf([&](cRecFile& fp) { held.Write(fp); });
    WriteFile("user_data/free/newer.rkg", 808, body);
    const auto before = TempFolder::FileBytes("user_data/free/newer.rkg");
    cRanking r = Loaded(2, "newer.");
    r.m_vecTable[0].Insert("NEW", 1000);
    EXPECT_EQ(SaveRanking(&r, 2, "newer.", 0, 0, 0), 0);
    EXPECT_EQ(TempFolder::FileBytes("user_data/free/newer.rkg"), before);
    EXPECT_FALSE(std::filesystem::exists("user_data/free/newer.rkg.damaged"));
    EXPECT_NE(Logged(SJ("user_data\\free\\newer.rkg の保存に失敗しました！\n"
                                        "ソフトより上位のバージョンのファイルは使用できません。")),
              std::string::npos);
  }

  // Tables read from the file itself take the new result in beside the old ones.
  cRanking r = Loaded(2, "abc.");
  r.m_vecTable[0].Insert("NEW", 1000);
  ASSERT_EQ(SaveRanking(&r, 2, "abc.", 0, 0, 0), 1);
  const cRanking after = Loaded(2, "abc.");
  EXPECT_EQ(after.m_vecTable[0].m_vecEntry[0].m_strName, "NEW");
  EXPECT_EQ(after.m_vecTable[0].m_vecEntry[1].m_strName, "AAA");
}

}  // namespace
