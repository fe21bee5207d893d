/*
 * Tests the report log: CRLF line ends, the system-information block, CP932 text echoed in message
 * boxes, a removed log file, whole lines from concurrent writers, and a disabled debug log. That
 * debug log's fatal path still writes to the report and stderr and requests a close.
 */
#include "base/report_log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

#include "host/dialog/message_box.h"
#include "host/text/cp932.h"
#include "test_support.h"

TEST(ReportLogTest, LinesEndInCRLFAndTheVersionLineComesFirst) {
  qmtest::TempDir dir;
  // Clock measurement is switched off, which leaves the clock reading 0, as MachineInformation
  // checks. It is switched back on at the end.
  SetCPUClockMeasurement(false);
  ASSERT_EQ(ReportPrintf("App : ver %s", "807"), 1);
  ASSERT_EQ(ReportSystemInfo(), 1);
  std::string text = qmtest::ReportText();
  EXPECT_EQ(text.rfind("App : ver 807\r\nOS : ", 0), 0u);
  for (const char* key : {"\r\nCPU : ", "\r\nMem Total : ", "MB\r\nMem Free : ", "\r\nVir Total : ",
                          "\r\nVir Free : ", "\r\nHD Free : "})
    EXPECT_NE(text.find(key), std::string::npos) << key;
  // The last entry, HD Free, also ends in MB.
  EXPECT_EQ(text.substr(text.size() - 4), "MB\r\n");
  // "\n\r" would mean a line ended with LF before CR.
  EXPECT_EQ(text.find("\n\r"), std::string::npos);
  SetCPUClockMeasurement(true);
}

TEST(ReportLogTest, JapaneseLinesAreCP932AndPercentSignsPassThrough) {
  qmtest::TempDir dir;
  std::string strLine;
  SetMessageBoxResponder([&](const std::string& t, const std::string&, UINT) {
    strLine = t;
    return IDOK;
  });
  // The argument's "%d" must be printed literally, not expanded a second time. The box text and
  // the log line must be identical.
  ReportPrintfBox(SJC("%s のロードに失敗！"), "50%d.dat");
  EXPECT_EQ(strLine, "50%d.dat" + Utf8ToCp932(" のロードに失敗！"));
  EXPECT_EQ(qmtest::ReportText(), strLine + "\r\n");
  SetMessageBoxResponder(nullptr);
}

TEST(ReportLogTest, DeletedLogTakesNothingAndShowsNoBox) {
  qmtest::TempDir dir;
  int nBoxes = 0;
  SetMessageBoxResponder([&](const std::string&, const std::string&, UINT) { return ++nBoxes, IDOK; });
  // Once the file is gone, both calls return 0 and show no box.
  std::filesystem::remove(ReportPath());
  EXPECT_EQ(ReportPrintf("x"), 0);
  EXPECT_EQ(ReportPrintfBox("x"), 0);
  EXPECT_EQ(nBoxes, 0);
  EXPECT_FALSE(std::filesystem::exists(ReportPath()));  // a report line never creates the file
  SetMessageBoxResponder(nullptr);
  // Creating the log inside a folder that does not exist returns 0.
  EXPECT_EQ(ReportCreate("/nonexistent-folder/Report_Game.txt"), 0);
}

TEST(ReportLogTest, LinesFromManyThreadsStayWhole) {
  qmtest::TempDir dir;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      // Four threads of fifty lines each should give exactly the 200 CRLF endings counted below.
      for (int i = 0; i < 50; ++i) ReportPrintf("thread %d line %d", t, i);
    });
  for (auto& th : threads) th.join();
  std::string text = qmtest::ReportText();
  size_t nLines = 0;
  for (size_t p = 0; (p = text.find("\r\n", p)) != std::string::npos; p += 2) ++nLines;
  EXPECT_EQ(nLines, 200u);
}

// The debug log stays off; a fatal close still says why, in the report log and on stderr.
TEST(ReportLogTest, DebugLogIsOffButFatalStillClosesAndSaysWhy) {
  qmtest::TempDir dir;
  qmtest::TakeCloseRequests();
  // With level 0 ECLogWrite returns 0 and EC_Game.txt is never created.
  ECLogSetup(0, "EC_Game.txt");
  EXPECT_EQ(ECLogWrite("x"), 0);
  testing::internal::CaptureStderr();
  ECLogFatal(nullptr, "fatal %d", 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "fatal 1\n");
  EXPECT_EQ(qmtest::ReportText(), "fatal 1\r\n");
  EXPECT_EQ(qmtest::TakeCloseRequests(), 1);
  EXPECT_FALSE(std::filesystem::exists("EC_Game.txt"));
  // Version 6.0 counts as reached, and 99.0 does not.
  EXPECT_TRUE(IsOSVersionOrLater(6, 0));
  EXPECT_FALSE(IsOSVersionOrLater(99, 0));
}

TEST(ReportLogTest, MachineInformation) {
  CPUINFO ci;
  SetCPUClockMeasurement(false);
  GetCPUInfo(&ci);
  SetCPUClockMeasurement(true);
  // The brand string must end within its 49 bytes.
  EXPECT_LT(std::strlen(ci.szBrand), 49u);
  EXPECT_EQ(ci.dClock, 0.0);
  MEMORYSTATUS ms;
  GetMemoryStatus(&ms);
  // dwLength is expected to hold 32 after the call.
  EXPECT_EQ(ms.dwLength, 32u);
  EXPECT_GT(ms.dwTotalPhys, 0u);
  EXPECT_GE(GetDiskFree(nullptr), 0);
  // A folder that does not exist reports 0 free.
  EXPECT_EQ(GetDiskFree("/nonexistent-folder"), 0);
}
