#include "host/fs/files.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "host/dialog/file_browser.h"
#include "host/fs/scoped_temp_folder.h"
#include "host/text/cp932.h"

namespace fs = std::filesystem;

namespace {

void Touch(const std::string& strNative, const std::string& strText = "x") {
  std::ofstream(strNative, std::ios::binary) << strText;
}

std::string Slurp(const std::string& strNative) {
  std::vector<uint8_t> bytes;
  ReadFileWhole(strNative, bytes);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

TEST(Files, NativePathKeepsDoubleByteTrailBackslashAndConvertsToUtf8) {
  cScopedTempFolder temp;
  // "表" is 0x95 0x5C in CP932: its second byte is not a separator.
  std::string strWin = std::string("bmp\\") + SJ("表") + "\\a.bmp";
  EXPECT_EQ(NativePath(strWin), "bmp/表/a.bmp");
  EXPECT_EQ(NativePath("data\\"), "data/");
  EXPECT_EQ(NativePath(""), "");
  EXPECT_EQ(WindowsPath("bmp/表/a.bmp"), strWin);
  EXPECT_EQ(NativePath(temp.Path() + "\\x"), temp.Path() + "/x");
}

// A file is read whole whether or not its size is known beforehand: a plain file, one larger than a
// read at a time, an empty one, and a pipe (no size) that holds more than one read's worth.
TEST(Files, ReadFileWholeReadsEveryByteOfFilesWithAndWithoutASize) {
  cScopedTempFolder temp;
  std::string strBig(200001, '\0');
  for (size_t i = 0; i < strBig.size(); ++i) strBig[i] = static_cast<char>(i * 7 + i / 256);
  for (const std::string& strText : {std::string("x"), strBig, std::string()}) {
    const std::string strFile = temp.Path() + "/f.bin";
    Touch(strFile, strText);
    std::vector<uint8_t> bytes(5, 1);  // what was there before goes
    ASSERT_TRUE(ReadFileWhole(strFile, bytes)) << strText.size();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), strText);
  }
  const std::string strFifo = temp.Path() + "/pipe";
  ASSERT_EQ(mkfifo(strFifo.c_str(), 0600), 0);
  std::thread writer([&] { Touch(strFifo, strBig); });
  EXPECT_EQ(Slurp(strFifo), strBig);
  writer.join();
  std::vector<uint8_t> bytes;
  EXPECT_FALSE(ReadFileWhole(temp.Path() + "/missing", bytes));
  EXPECT_FALSE(ReadFileWhole(temp.Path(), bytes));  // a folder
}

TEST(Files, ComponentsMatchWithoutRegardToCaseAndNewNamesKeepTheirSpelling) {
  cScopedTempFolder temp;
  fs::create_directories("Data/DataBase");
  Touch("Data/DataBase/sound.DAT");
  fs::create_directories(std::string("Data/") + "キャラ");
  EXPECT_EQ(NativePath("data\\database\\Sound.dat"), "Data/DataBase/sound.DAT");
  EXPECT_EQ(NativePath("DATA\\database\\"), "Data/DataBase/");
  EXPECT_EQ(NativePath(std::string("data\\") + SJ("キャラ")), "Data/キャラ");
  // Missing names are spelled as given, and so is everything below them.
  EXPECT_EQ(NativePath("data\\New\\Sub.dat"), "Data/New/Sub.dat");
  EXPECT_TRUE(PathExists("DATA\\DATABASE\\SOUND.DAT"));
  EXPECT_TRUE(PathIsDirectory("data\\database"));
  EXPECT_FALSE(PathIsDirectory("data\\database\\sound.dat"));
  EXPECT_FALSE(PathExists("data\\database\\bgm.dat"));
}

TEST(Files, LookupSeesFoldersMadeAfterAnEarlierMiss) {
  cScopedTempFolder temp;
  EXPECT_FALSE(PathIsDirectory("user_data"));
  ASSERT_EQ(::mkdir("User_Data", 0755), 0);  // made behind host/fs's back
  EXPECT_TRUE(PathIsDirectory("user_data"));
  EXPECT_FALSE(PathExists("user_data\\Option.dat"));
  ASSERT_TRUE(CreateFolder("user_data\\Story"));
  EXPECT_TRUE(fs::is_directory("User_Data/Story"));
  EXPECT_FALSE(CreateFolder("USER_DATA\\story"));  // exists already
  std::vector<uint8_t> bytes = {1, 2, 3};
  ASSERT_TRUE(WriteFileWhole(NativePath("user_data\\Option.dat"), bytes));
  EXPECT_TRUE(fs::exists("User_Data/Option.dat"));
  EXPECT_TRUE(PathExists("USER_DATA\\option.dat"));
}

TEST(Files, CopyTreeCopiesEverythingOrLeavesNothing) {
  cScopedTempFolder temp;
  fs::create_directories("default/database");
  fs::create_directories("default/stg4/old_ver");
  Touch("default/System.dat", "sys");
  Touch("default/database/Bgm.dat", "bgm");
  Touch(std::string("default/stg4/") + "ステージ.stg4_807", "stage");
  ASSERT_TRUE(CopyTree("default\\", "data\\"));
  EXPECT_EQ(Slurp("data/System.dat"), "sys");
  EXPECT_EQ(Slurp("data/database/Bgm.dat"), "bgm");
  EXPECT_EQ(Slurp("data/stg4/ステージ.stg4_807"), "stage");
  EXPECT_TRUE(fs::is_directory("data/stg4/old_ver"));
  EXPECT_FALSE(CopyTree("default", "data"));  // the destination exists

  // A file that cannot be read half way: nothing of the copy remains.
  fs::create_symlink("missing_target", "default/database/broken.dat");
  EXPECT_FALSE(CopyTree("default", "data2"));
  EXPECT_FALSE(fs::exists("data2"));
  EXPECT_FALSE(fs::exists("data2.copying"));
  EXPECT_FALSE(CopyTree("nothing", "data3"));
  EXPECT_FALSE(fs::exists("data3"));

  EXPECT_TRUE(RemoveTree("DATA"));
  EXPECT_FALSE(fs::exists("data"));
}

TEST(Files, ListFolderGivesWindowsFormNamesSorted) {
  cScopedTempFolder temp;
  fs::create_directories("user_data/story/sub");
  Touch("user_data/story/Story02.dat");
  Touch("user_data/story/Story01.dat");
  Touch("user_data/story/名前.dat");
  std::vector<FOLDERENTRY> vec = ListFolder("USER_DATA\\Story\\");
  ASSERT_EQ(vec.size(), 4u);
  EXPECT_EQ(vec[0].strName, "Story01.dat");
  EXPECT_EQ(vec[1].strName, "Story02.dat");
  EXPECT_EQ(vec[2].strName, "sub");
  EXPECT_TRUE(vec[2].bDirectory);
  EXPECT_FALSE(vec[0].bDirectory);
  EXPECT_EQ(vec[3].strName, SJ("名前") + ".dat");
  EXPECT_TRUE(ListFolder("missing\\").empty());
}

TEST(Files, TwoThreadsSavingOneFileLeaveOneWholeVersion) {
  cScopedTempFolder temp;
  const std::string strFile = temp.Path() + "/save.dat";
  const std::vector<uint8_t> a(64 * 1024, 'a'), b(48 * 1024, 'b');
  auto save = [&](const std::vector<uint8_t>& bytes) {
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(WriteFileWhole(strFile, bytes));
  };
  std::thread t1(save, std::cref(a)), t2(save, std::cref(b));
  t1.join();
  t2.join();
  std::string strText = Slurp(strFile);
  EXPECT_TRUE(strText == std::string(a.begin(), a.end()) || strText == std::string(b.begin(), b.end()));
  size_t nFiles = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(temp.Path())) ++nFiles;
  EXPECT_EQ(nFiles, 1u);  // no temp file left behind
}

// A write that fails (a full disk, a temp name that cannot be made) leaves the old file whole and
// nothing beside it, and says why in errno.
TEST(Files, FailedWriteKeepsTheOldFileAndSaysWhy) {
  cScopedTempFolder temp;
  const std::string strFile = temp.Path() + "/save.dat";
  ASSERT_TRUE(WriteFileWhole(strFile, std::vector<uint8_t>(100, 'o')));
  HostFailFileWrites(ENOSPC);
  errno = 0;
  EXPECT_FALSE(WriteFileWhole(strFile, std::vector<uint8_t>(200, 'n')));
  EXPECT_EQ(errno, ENOSPC);
  HostFailFileWrites(0);
  EXPECT_EQ(Slurp(strFile), std::string(100, 'o'));
  // A folder in place of the temp file: the open fails, and says so.
  fs::create_directory(WholeFileTempPath(strFile));
  errno = 0;
  EXPECT_FALSE(WriteFileWhole(strFile, std::vector<uint8_t>(200, 'n')));
  EXPECT_EQ(errno, EISDIR);
  fs::remove(WholeFileTempPath(strFile));
  EXPECT_EQ(Slurp(strFile), std::string(100, 'o'));
  size_t nFiles = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(temp.Path())) ++nFiles;
  EXPECT_EQ(nFiles, 1u);
}

namespace {

// A process that began to save strFile (its temp file is there) and was killed: the pid it had.
pid_t SaveCutOffByKill(const std::string& strFile) {
  pid_t pid = fork();
  if (pid == 0) {
    int fd = ::open(WholeFileTempPath(strFile).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) (void)!::write(fd, "half", 4);
    ::raise(SIGKILL);
    _exit(1);
  }
  int nStatus = 0;
  waitpid(pid, &nStatus, 0);
  return pid;
}

// The temp files of saves in a folder (not below it).
size_t TempFilesIn(const std::string& strDir) {
  size_t n = 0;
  for (const auto& e : fs::directory_iterator(strDir)) n += IsWholeFileTempName(e.path().filename().string(), nullptr);
  return n;
}

}  // namespace

// A save cut off by kill -9 leaves its temp file; no listing or replay filter takes it for a
// file, and the next start removes it unless its writer still runs.
TEST(Files, TempFilesOfCutOffSavesAreHiddenAndRemovedWhenTheirWriterIsGone) {
  cScopedTempFolder temp;
  fs::create_directories("user_data/rpl4");
  const std::string strReplay = "user_data/rpl4/Play01.rpl4_807";
  Touch(strReplay, "old");
  SaveCutOffByKill(strReplay);
  SaveCutOffByKill("user_data/Option.dat");
  ASSERT_EQ(TempFilesIn("user_data/rpl4"), 1u);
  ASSERT_EQ(TempFilesIn("user_data"), 1u);
  const std::string strTemp = fs::path(WholeFileTempPath(strReplay)).filename().string();
  EXPECT_EQ(strTemp[0], '.');
  EXPECT_EQ(strTemp.find("rpl4"), std::string::npos);
  for (const char* szPattern : {"*.rpl4_*", "*.rpl4_807", "*.stg4_*;*.rpl4_*", "*.dat", "Play01*"}) {
    for (const auto& e : fs::directory_iterator("user_data/rpl4")) {
      const std::string strName = e.path().filename().string();
      if (IsWholeFileTempName(strName, nullptr)) {
        EXPECT_FALSE(FileNameMatches(szPattern, strName)) << szPattern;
      }
    }
  }
  std::vector<FOLDERENTRY> vec = ListFolder("user_data\\rpl4");
  ASSERT_EQ(vec.size(), 1u);
  EXPECT_EQ(vec[0].strName, "Play01.rpl4_807");

  // A copy that is saving now keeps its temp file.
  pid_t pidLive = fork();
  if (pidLive == 0) {
    int fd = ::open(WholeFileTempPath("user_data/Boot.dat").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) ::close(fd);
    ::pause();
    _exit(0);
  }
  for (int i = 0; i < 2000 && TempFilesIn("user_data") < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(TempFilesIn("user_data"), 2u);
  EXPECT_EQ(RemoveStaleTempFiles("user_data"), 2);  // the replay's and Option.dat's
  EXPECT_EQ(TempFilesIn("user_data/rpl4"), 0u);
  EXPECT_EQ(TempFilesIn("user_data"), 1u);  // the live writer's
  EXPECT_EQ(Slurp(strReplay), "old");
  kill(pidLive, SIGKILL);
  waitpid(pidLive, nullptr, 0);
  EXPECT_EQ(RemoveStaleTempFiles("user_data"), 1);
}

TEST(Files, TempNamesAreKnownByTheirShapeOnly) {
  int nPid = 0;
  EXPECT_TRUE(IsWholeFileTempName(fs::path(WholeFileTempPath("a/Story01.dat")).filename().string(), &nPid));
  EXPECT_EQ(nPid, getpid());
  EXPECT_NE(WholeFileTempPath("a/Story01.dat"), WholeFileTempPath("a/Story02.dat"));
  EXPECT_EQ(WholeFileTempPath("a/Story01.dat").rfind("a/.", 0), 0u);
  EXPECT_TRUE(IsWholeFileTempName(".0123456789abcdef-12-34.qmtmp", nullptr));
  for (const char* sz : {"0123456789abcdef-12-34.qmtmp", ".0123456789abcdef-12-34.qmtm", ".0123456789abcdeg-12-34.qmtmp",
                         ".0123456789abcdef-12.qmtmp", ".0123456789abcdef--34.qmtmp", ".0123456789abcdef-12-.qmtmp",
                         ".0123456789abcde-12-34.qmtmp", ".0123456789abcdef-1234567890-1.qmtmp", "Play01.rpl4_807",
                         ".qmtmp", ""})
    EXPECT_FALSE(IsWholeFileTempName(sz, nullptr)) << sz;
}
