/*
 * Checks the fixed path and extension tables and CreateDataFromDefault. When no data folder
 * exists, that function asks a yes/no question and copies the default tree into data. Each case
 * builds its folders inside a scoped temporary folder. A responder stands in for the message box,
 * and TearDown clears it.
 */
#include "base/path_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/dialog/message_box.h"
#include "host/fs/scoped_temp_folder.h"
#include "host/text/cp932.h"

namespace fs = std::filesystem;

TEST(PathTable, EntriesAndExtensions) {
  EXPECT_EQ(g_astrPath[0], "data\\");
  EXPECT_EQ(g_astrPath[1], "default\\");
  EXPECT_EQ(g_astrPath[11], "data\\stg4\\Default.stg4_***");
  EXPECT_EQ(g_astrPath[35], "data\\System.dat");
  EXPECT_EQ(g_astrPath[37], "data\\stg4\\c");
  EXPECT_EQ(g_astrPath[41], "user_data\\story\\Story");
  EXPECT_EQ(g_astrPath[47], "user_data\\Window.dat");
  // Odd entries 5 to 35 lie in data\; the entry after each names the same file in default\.
  for (int i = 5; i <= 35; i += 2) {
    // substr(5) drops the five characters of "data\\". Entry 35, "data\\System.dat", must
    // therefore be followed by "default\\System.dat".
    ASSERT_EQ(g_astrPath[i].rfind("data\\", 0), 0u) << i;
    EXPECT_EQ("default\\" + g_astrPath[i].substr(5), g_astrPath[i + 1]) << i;
  }
  EXPECT_EQ(g_astrExt[1], "stg4");
  EXPECT_EQ(g_astrExt[3], "rkg");
}

namespace {

// One scenario: which folders exist beforehand, the answer given to the question, the return value
// expected and whether a data folder exists afterwards.
struct DataFolderCase {
  bool bData;
  bool bDefault;
  int nAnswer;  // 0: no question expected
  int nResult;
  bool bDataAfter;
};

class CreateData : public ::testing::TestWithParam<DataFolderCase> {
 protected:
  void TearDown() override { SetMessageBoxResponder({}); }
};

}  // namespace

TEST_P(CreateData, AsksOnlyWhenNeededAndCopiesTheWholeTree) {
  const DataFolderCase& c = GetParam();
  cScopedTempFolder temp;
  if (c.bData) fs::create_directories("Data");
  if (c.bDefault) {
    fs::create_directories("default/database");
    fs::create_directories("default/stg4");
    std::ofstream("default/System.dat") << "s";
    std::ofstream("default/database/Sound.dat") << "d";
    std::ofstream("default/stg4/c001.stg4_807") << "c";
  }
  int nAsked = 0;
  std::string strText, strCaption;
  SetMessageBoxResponder([&](const std::string& t, const std::string& cap, UINT uType) {
    ++nAsked;
    strText = t;
    strCaption = cap;
    // Only the low four bits hold the button set, so icon or default-button flags may be combined
    // with MB_YESNO.
    EXPECT_EQ(uType & 0x0F, MB_YESNO);
    return c.nAnswer;
  });
  EXPECT_EQ(CreateDataFromDefault(nullptr), c.nResult);
  EXPECT_EQ(nAsked, c.nAnswer ? 1 : 0);
  if (c.nAnswer) {
    EXPECT_EQ(strText, SJ("データが存在しません！デフォルトデータを作成しますか？\n"));
    EXPECT_EQ(strCaption, SJ("デフォルトデータ作成の確認"));
  }
  // Either case of the name counts, because the scenarios with existing data create "Data" while a
  // copy creates "data".
  EXPECT_EQ(fs::is_directory("data") || fs::is_directory("Data"), c.bDataAfter);
  if (c.bDataAfter && !c.bData) {
    EXPECT_TRUE(fs::exists("data/System.dat"));
    EXPECT_TRUE(fs::exists("data/database/Sound.dat"));
    EXPECT_TRUE(fs::exists("data/stg4/c001.stg4_807"));
  }
}

// Existing data returns 1 without asking. With neither folder there is nothing to copy, so the
// result is 0 with no question. With only default, IDYES copies and returns 1, while IDNO returns
// 0 and creates nothing.
INSTANTIATE_TEST_SUITE_P(Folders, CreateData,
                         ::testing::Values(DataFolderCase{true, false, 0, 1, true},   // data present, no question
                                           DataFolderCase{true, true, 0, 1, true},
                                           DataFolderCase{false, false, 0, 0, false},  // neither: no question
                                           DataFolderCase{false, true, IDYES, 1, true},
                                           DataFolderCase{false, true, IDNO, 0, false}));

TEST(CreateDataFailure, FailedCopyLeavesNoDataFolder) {
  cScopedTempFolder temp;
  fs::create_directories("default/database");
  std::ofstream("default/System.dat") << "s";
  // A symlink whose target is missing cannot be copied, so the copy fails partway.
  fs::create_symlink("gone", "default/database/Sound.dat");
  SetMessageBoxResponder([](const std::string&, const std::string&, UINT) { return IDYES; });
  EXPECT_EQ(CreateDataFromDefault(nullptr), 0);
  SetMessageBoxResponder({});
  EXPECT_FALSE(fs::exists("data"));
  // The partly copied data folder is removed, so default is the only entry left.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);  // only default
}
