/*
 * Tests for LoadStageFile, which loads a stage into g_EdStage and can copy it into a snapshot.
 * Each test runs in a fresh TempDir, and the thread queue is reset before and after. Every message
 * box is answered by a responder that records its text as UTF-8 and answers IDOK, so a test can
 * check which boxes appeared. Stages are written through Save, which switches g_nDataVersion so
 * that older or newer layouts can be produced. The tests check a load that succeeds, the choice
 * among numbered files, loads refused for damage, short reads, huge counts, a newer version or a
 * missing hero, the upgrade of old fields, and quit or close signals during the load.
 */
#include "data/stage_file.h"

#include <gtest/gtest.h>

#include "base/thread.h"
#include "def_fixture.h"
#include "host/dialog/message_box.h"
#include "host/msg/messages.h"
#include "host/text/cp932.h"
#include "playable_stage.h"

using namespace qmtest;

namespace {

struct StageFile : ::testing::Test {
  TempDir dir;
  std::vector<std::string> vecBox;

  StageFile() {
    HostResetThreadQueue();
    // The box text is converted from CP932 so that it can be compared with the UTF-8 literals in
    // the tests.
    SetMessageBoxResponder([this](const std::string& strText, const std::string&, UINT) {
      vecBox.push_back(Cp932ToUtf8(strText));
      return IDOK;
    });
    g_EdStage = cEdStage();
  }
  ~StageFile() override {
    SetMessageBoxResponder({});
    HostResetThreadQueue();
    g_EdStage = cEdStage();
    g_EdStageStart = cEdStage();
  }

  static cEdStage StageWithHero() { return PlayableStage("field"); }
  static void Save(cEdStage s, const char* szPath, uint32_t nVersion = DATA_VERSION) {
    uint32_t nOld = g_nDataVersion;
    g_nDataVersion = nVersion;
    ASSERT_EQ(s.Save(szPath), 1);
    g_nDataVersion = nOld;
  }
  // g_EdStage as a load that did not happen leaves it.
  static void MarkPlayedStage() {
    // These marks let a test see that a failed load left the played stage as it was.
    g_EdStage.m_strName = "previous";
    g_EdStage.m_vecPlacedItem.resize(3);
  }
  static void ExpectPlayedStageUntouched() {
    EXPECT_EQ(g_EdStage.m_strName, "previous");
    EXPECT_EQ(g_EdStage.m_vecPlacedItem.size(), 3u);
  }
};

TEST_F(StageFile, LoadsTheStageAndFillsTheSnapshot) {
  Save(StageWithHero(), "a.stg4_807");
  g_EdStageStart.m_vecPalBlock.resize(4);
  // The snapshot takes the stage's name, size and backgrounds. Its palette blocks are cleared and
  // its placed characters stay empty, and the read version is left at the file's 807.
  ASSERT_EQ(LoadStageFile("a.stg4_807", 0, &g_EdStageStart), 1);
  EXPECT_TRUE(vecBox.empty());
  EXPECT_EQ(g_EdStage.m_strName, "field");
  EXPECT_EQ(g_EdStage.m_strPath, "a.stg4_807");
  EXPECT_EQ(g_EdStage.m_bLoadOk, 1);
  EXPECT_EQ(g_EdStage.m_vecPlacedChara.size(), 2u);
  EXPECT_EQ(g_EdStageStart.m_strName, "field");
  EXPECT_EQ(g_EdStageStart.m_nWidth, 40);
  EXPECT_EQ(g_EdStageStart.m_vecBackground.size(), 2u);
  EXPECT_TRUE(g_EdStageStart.m_vecPalBlock.empty());
  EXPECT_TRUE(g_EdStageStart.m_vecPlacedChara.empty());
  EXPECT_EQ(g_nReadVersion, 807u);
}

TEST_F(StageFile, NumberedNameTakesTheNewestVersion) {
  cEdStage older = StageWithHero();
  older.m_strName = "older";
  Save(older, "c01-1.stg4_805");
  Save(StageWithHero(), "c01-1.stg4_807");
  // A numbered name loads the suffixed file of the highest version, so _807 wins over _805. A
  // numbered name with no file returns 0 without a box.
  ASSERT_EQ(LoadStageFile("c01-1.stg4", 1, nullptr), 1);
  EXPECT_EQ(g_EdStage.m_strName, "field");
  EXPECT_EQ(g_EdStage.m_bNumberedName, 1);
  EXPECT_EQ(LoadStageFile("c02-1.stg4", 1, nullptr), 0);
  EXPECT_TRUE(vecBox.empty());
}

TEST_F(StageFile, DamagedTrailerIsRefusedBeforeReading) {
  Save(StageWithHero(), "b.stg4_807");
  std::string bytes = ReadAll("b.stg4_807");
  // Flipping one bit of the last byte breaks the trailer. The load is refused with a damage box
  // and one close request, without touching the played stage.
  bytes.back() ^= 1;
  WriteAll("b.stg4_807", bytes);
  MarkPlayedStage();
  EXPECT_EQ(LoadStageFile("b.stg4_807", 0, nullptr), 0);
  ASSERT_EQ(vecBox.size(), 1u);
  EXPECT_EQ(vecBox[0], "ステージファイル b.stg4_807 が破損しています！");
  EXPECT_EQ(TakeCloseRequests(), 1);
  ExpectPlayedStageUntouched();
}

TEST_F(StageFile, ShortFilesFailAndLeaveThePlayedStage) {
  // A version-172 file has no trailer to check: only the read can tell it is cut short.
  Save(StageWithHero(), "old.stg4_172", 172);
  std::string bytes = ReadAll("old.stg4_172");
  MarkPlayedStage();
  // The cuts keep the file size minus 5 bytes, 500 bytes and 3 bytes. Each fails with the
  // read-failure box and leaves the stage as it was, and unlike a damaged trailer, none of them
  // asks for a close.
  for (size_t nKeep : {bytes.size() - 4 - 1, size_t{500}, size_t{3}}) {
    WriteAll("old.stg4_172", bytes.substr(0, nKeep));
    vecBox.clear();
    EXPECT_EQ(LoadStageFile("old.stg4_172", 0, nullptr), 0) << nKeep;
    ASSERT_EQ(vecBox.size(), 1u);
    EXPECT_EQ(vecBox[0], "ステージファイル old.stg4_172 の読み込みに失敗しました！");
    ExpectPlayedStageUntouched();
  }
  EXPECT_EQ(TakeCloseRequests(), 0);
}

TEST_F(StageFile, CountsBeyondTheFileFailTheLoad) {
  // The tally count (after the fields, which end at 424, and the name part) claims far more entries than follow;
  // the trailer is still in place, so only the bounded read can tell.
  cEdStage s = StageWithHero();
  s.m_strName = "";
  Save(s, "d.stg4_807");
  std::string bytes = ReadAll("d.stg4_807");
  // The count starts at 432, and its low byte is 5. Setting its highest byte to 0x40 makes the
  // little-endian count 0x40000005, which is far more entries than the file holds.
  const size_t nTally = 424 + 4 + 4;  // the string count and the empty name's length
  ASSERT_EQ(bytes[nTally], 5);
  bytes[nTally + 3] = 0x40;
  WriteAll("d.stg4_807", bytes);
  MarkPlayedStage();
  EXPECT_EQ(LoadStageFile("d.stg4_807", 0, nullptr), 0);
  ASSERT_EQ(vecBox.size(), 1u);
  EXPECT_EQ(vecBox[0], "ステージファイル d.stg4_807 の読み込みに失敗しました！");
  ExpectPlayedStageUntouched();
}

TEST_F(StageFile, NewerFilesAreNamedAsSuchThenFailLikeEveryLoad) {
  Save(StageWithHero(), "new.stg4_808", 808);
  MarkPlayedStage();
  // A newer file shows two boxes, first the newer-version one and then the generic read failure,
  // and the report log keeps the newer-version text with CRLF line ends.
  EXPECT_EQ(LoadStageFile("new.stg4_808", 0, nullptr), 0);
  const std::string strTooNew =
      "new.stg4_808 の読み込みに失敗しました！\nソフトより上位のバージョンのファイルは使用できません。";
  ASSERT_EQ(vecBox.size(), 2u);
  EXPECT_EQ(vecBox[0], strTooNew);
  EXPECT_EQ(vecBox[1], "ステージファイル new.stg4_808 の読み込みに失敗しました！");
  EXPECT_NE(Cp932ToUtf8(ReportText())
                .find("new.stg4_808 の読み込みに失敗しました！\r\nソフトより上位のバージョンのファイルは使用できません。\r\n"),
            std::string::npos);
  ExpectPlayedStageUntouched();
  EXPECT_EQ(TakeCloseRequests(), 0);
}

TEST_F(StageFile, StageWithoutHeroCannotBePlayed) {
  cEdStage s = StageWithHero();
  // With graphic number 0 on the second placed character, the stage has no hero. The load then
  // shows its box and asks for one close.
  s.m_vecPlacedChara[1].m_nGraphicNo = 0;
  Save(s, "c.stg4_807");
  EXPECT_EQ(LoadStageFile("c.stg4_807", 0, nullptr), 0);
  ASSERT_EQ(vecBox.size(), 1u);
  EXPECT_EQ(vecBox[0], "主人公が配置されていないのでプレイできません！");
  EXPECT_EQ(TakeCloseRequests(), 1);
}

TEST_F(StageFile, FieldsAnOldFileLacksTakeNewStageValues) {
  Save(StageWithHero(), "e.stg4_124", 124);
  g_EdStage.m_aEraseArea[0].m_bRight = 1;
  g_EdStage.m_aEraseArea[3].m_bTop = 0;
  g_EdStage.m_nExtentX = 0;
  // Loading the version-124 file replaces the erase-area values set before the load with those of
  // a new stage, and leaves the read version at 124.
  ASSERT_EQ(LoadStageFile("e.stg4_124", 0, nullptr), 1);
  EXPECT_EQ(g_EdStage.m_aEraseArea[0].m_bRight, 0);
  EXPECT_EQ(g_EdStage.m_aEraseArea[3].m_bTop, 1);
  EXPECT_EQ(g_nReadVersion, 124u);
}

TEST_F(StageFile, QuitOrCloseSignalDuringTheLoadAbandonsItAndStaysQueued) {
  Save(StageWithHero(), "q.stg4_807");
  for (UINT uMsg : {WM_QUIT, WM_HOST_CLOSEREQUEST}) {
    MarkPlayedStage();
    // The signal is posted before the load starts. The load gives up with no box, and the message
    // is still first in the queue for the caller, so the queue is reset before the next kind is
    // tried.
    PostThreadMessage(GetCurrentThreadId(), uMsg, 0, 0);
    EXPECT_EQ(LoadStageFile("q.stg4_807", 0, nullptr), 0) << uMsg;
    EXPECT_FALSE(thLoad.HasThread());  // the reader was stopped and joined, not left
    EXPECT_TRUE(vecBox.empty());
    ExpectPlayedStageUntouched();
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, uMsg);
    HostResetThreadQueue();
  }
}

TEST_F(StageFile, MessagesArriveWhileLoading) {
  Save(StageWithHero(), "m.stg4_807");
  PostMessage(nullptr, WM_USER + 5, 0, 0);
  ASSERT_EQ(LoadStageFile("m.stg4_807", 0, nullptr), 1);
  MSG msg;
  // A message posted before the load is removed by the pump that runs while the stage is loading.
  EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_USER + 5, WM_USER + 5, PM_REMOVE));  // taken by the pump
}

TEST_F(StageFile, RecordLoadFailureReport) {
  // The flag only adds the newer-version line to the box text, and it is set back to 0 so that
  // later tests do not see it.
  g_bVersionTooNew = 0;
  ReportRecordLoadFailure("data\\x.dat");
  g_bVersionTooNew = 1;
  ReportRecordLoadFailure("data\\y.dat");
  g_bVersionTooNew = 0;
  ASSERT_EQ(vecBox.size(), 2u);
  EXPECT_EQ(vecBox[0], "data\\x.dat の読み込みに失敗しました！");
  EXPECT_EQ(vecBox[1], "data\\y.dat の読み込みに失敗しました！\nソフトより上位のバージョンのファイルは使用できません。");
}

}  // namespace
