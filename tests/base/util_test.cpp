#include "base/util.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "base/report_log.h"
#include "base/report_stderr.h"
#include "host/dialog/dlg_screen.h"
#include "host/dialog/message_box.h"
#include "host/text/cp932.h"
#include "test_support.h"

TEST(UtilTest, CompareByOp) {
  struct Case {
    int a, b, code;
    BOOL want;
  } cases[] = {
      {3, 3, 0, 1},  {3, 4, 1, 1},  {4, 4, 2, 1},  {5, 4, 3, 0},         {5, 4, 4, 1},
      {4, 5, 5, 1},  {7, 0, 6, 1},  {7, 0, 7, 0},  {-9, 3, 6, 1},        {-9, 3, 7, 0},
      {7, 3, 7, 1},  {9, -3, 6, 1}, {1, 1, 8, 0},  {1, 1, -1, 0},        {INT_MIN, -1, 6, 1},
      {INT_MIN, -1, 7, 0},          {INT_MIN, 2, 6, 1},                  {INT_MAX, INT_MIN, 4, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(CompareByOp(c.a, c.b, c.code), c.want) << c.a << " " << c.b << " " << c.code;
}

TEST(UtilTest, PercentOfRoundsHalfAwayAndKeepsTheWrap) {
  EXPECT_EQ(PercentOf(5, 50), 3);
  EXPECT_EQ(PercentOf(-5, 50), -3);
  EXPECT_EQ(PercentOf(1, 49), 0);
  EXPECT_EQ(PercentOf(200, 100), 200);
  // 65536 * 65536 wraps to 0 in 32 bits, as it always did.
  EXPECT_EQ(PercentOf(65536, 65536), 0);
  EXPECT_EQ(PercentOf(100000, 100000), PercentOf(1410065408, 1));
}

TEST(UtilTest, RandRangeFollowsTheGeneratorPerThread) {
  SeedRand(1);
  // The first values of the classic generator from state 1: 41, 18467, 6334.
  EXPECT_EQ(RandRange(0, 32767), 41);
  EXPECT_EQ(RandRange(0, 32767), 18467);
  SeedRand(1);
  for (int i = 0; i < 200; ++i) {
    int r = RandRange(5, 2);
    EXPECT_GE(r, 2);
    EXPECT_LE(r, 5);
  }
  EXPECT_EQ(RandRange(4, 4), 4);
  int r = RandRange(INT_MIN, INT_MAX);  // the full range no longer traps
  EXPECT_LE(r, INT_MIN + 32767);

  int nOther = 0;
  std::thread([&] { nOther = RandRange(0, 32767); }).join();
  EXPECT_EQ(nOther, 41);  // a new thread starts from state 1, untouched by this one
}

TEST(UtilTest, PathHelpers) {
  std::string s;
  EXPECT_TRUE(ChangeExtension(s, "data\\stg4\\a.stg4", "rpl4"));
  EXPECT_EQ(s, "data\\stg4\\a.rpl4");
  EXPECT_TRUE(ChangeExtension(s, "my.dir\\file", "x"));  // the last '.' may be in a folder name
  EXPECT_EQ(s, "my.x");
  EXPECT_TRUE(ChangeExtension(s, "a.b.c", nullptr));
  EXPECT_EQ(s, "a.b");
  EXPECT_FALSE(ChangeExtension(s, "plain", "x"));
  EXPECT_EQ(s, "plain");

  std::string p = "a.txt";
  EXPECT_TRUE(StripExtension(p));
  EXPECT_EQ(p, "a");
  EXPECT_FALSE(StripExtensionStr(p));
  EXPECT_EQ(p, "a");
  EXPECT_TRUE(GetExtension(s, "x\\y.stg4_807"));
  EXPECT_EQ(s, "stg4_807");

  EXPECT_TRUE(MakeNumberedName(s, "rpl\\save.rpl4", 2));
  EXPECT_EQ(s, "rpl\\save (2).rpl4");
  EXPECT_TRUE(MakeNumberedName(s, "a." + std::string(40, 'e'), 10));  // extensions have no length limit
  EXPECT_EQ(s, "a (10)." + std::string(40, 'e'));
  EXPECT_FALSE(MakeNumberedName(s, "noext", 2));
  EXPECT_EQ(s, "noext");

  std::string d = "data\\stg4\\stage.stg4";
  StripDirectory(d);
  EXPECT_EQ(d, "stage.stg4");
  // "表" is 0x95 0x5C in Shift-JIS: its second byte is the byte of '\'.
  std::string j = "dir\\" + Utf8ToCp932("表") + ".txt";
  StripDirectory(j);
  EXPECT_EQ(j, Utf8ToCp932("表.txt"));
}

TEST(UtilTest, FullAndRelativePaths) {
  qmtest::TempDir dir;
  std::string s = "data\\a.dat";
  EXPECT_TRUE(MakeRelativePath(s));
  EXPECT_EQ(s, "data\\a.dat");
  EXPECT_TRUE(MakeFullPath(s));
  EXPECT_EQ(s[0], '\\');
  EXPECT_NE(s.find("\\data\\a.dat"), std::string::npos);
  EXPECT_TRUE(MakeRelativePath(s));
  EXPECT_EQ(s, "data\\a.dat");
}

TEST(UtilTest, FindLatestVersionFile) {
  qmtest::TempDir dir;
  std::string out = "unchanged";
  EXPECT_FALSE(FindLatestVersionFile(out, "stage.stg4", "stg4"));
  EXPECT_EQ(out, "unchanged");
  qmtest::WriteAll("stage.stg4_806", "x");
  qmtest::WriteAll("stage.stg4_807", "x");
  EXPECT_TRUE(FindLatestVersionFile(out, "stage.stg4", "stg4"));
  EXPECT_EQ(out, "stage.stg4_807");
  qmtest::WriteAll("stage_012", "x");  // no '.': the path itself is the base
  EXPECT_TRUE(FindLatestVersionFileStr(out, "stage", "stg4"));
  EXPECT_EQ(out, "stage_012");
  EXPECT_FALSE(FindLatestVersionFile(out, std::string(300, 'a'), "stg4"));
}

TEST(UtilTest, ShiftJisText) {
  std::string hyo = Utf8ToCp932("表");
  EXPECT_TRUE(IsDBCSPair(hyo.c_str()));
  EXPECT_FALSE(IsDBCSPair("ab"));
  EXPECT_FALSE(IsDBCSPair("\x81"));  // a lead byte at the end of the text
  EXPECT_EQ(CountChars(""), 0);
  EXPECT_EQ(CountChars("ab\ncd"), 4);
  EXPECT_EQ(CountChars((Utf8ToCp932("日本語") + "x").c_str()), 4);
  // Half-width katakana are single bytes.
  EXPECT_EQ(CountChars(Utf8ToCp932("ｱｲ").c_str()), 2);
}

TEST(UtilTest, MessageBoxesAndOutOfMemory) {
  qmtest::TempDir dir;
  qmtest::TakeCloseRequests();
  std::string strText, strCaption;
  SetMessageBoxResponder([&](const std::string& t, const std::string& c, UINT) {
    strText = t;
    strCaption = c;
    return IDOK;
  });
  EXPECT_EQ(ErrorBoxf("%s %d", "n", 3), IDOK);
  EXPECT_EQ(strText, "n 3");
  EXPECT_EQ(strCaption, Utf8ToCp932("エラー"));
  EXPECT_EQ(DebugErrorBoxf("hidden"), 0);  // the debug log is off, so these never show
  EXPECT_EQ(strText, "n 3");

  EXPECT_TRUE(OutOfMemory());
  EXPECT_EQ(strText, Utf8ToCp932("メモリが不足しています！"));
  EXPECT_EQ(qmtest::TakeCloseRequests(), 1);
  // Without a window to show them in, boxes are written to the report log too.
  EXPECT_NE(qmtest::ReportText().find("[" + Utf8ToCp932("エラー") + "] n 3\r\n"), std::string::npos);
  SetMessageBoxResponder(nullptr);
}

// An error box that someone sees is written to stderr and the report log as well, so that the
// reason of a stop is there for a script and for a later look, each once; a question is not.
TEST(UtilTest, ErrorBoxesSomeoneSeesAreWrittenToStderrAndTheLogToo) {
  qmtest::TempDir dir;
  HostForceDialogHeadless(0);
  std::vector<std::string> vecShown;
  SetMessageBoxPresenter([&](const std::string& t, const std::string&, UINT) {
    vecShown.push_back(t);
    return IDNO;
  });
  testing::internal::CaptureStderr();
  ErrorBox("e1");
  ReportPrintfBox("e2");
  EXPECT_EQ(MesBox("q", "c", MB_YESNO), IDNO);
  ReportLineAndBox("e3");
  ErrorBoxSaid("e4");  // the log and stderr have it already
  const std::string strErr = testing::internal::GetCapturedStderr();
  SetMessageBoxPresenter(nullptr);
  HostForceDialogHeadless(-1);
  EXPECT_EQ(vecShown, (std::vector<std::string>{"e1", "e2", "q", "e3", "e4"}));
  EXPECT_EQ(strErr, "[エラー] e1\n[エラー] e2\n[エラー] e3\n");
  EXPECT_EQ(qmtest::ReportText(), "[" + Utf8ToCp932("エラー") + "] e1\r\ne2\r\ne3\r\n");
}

