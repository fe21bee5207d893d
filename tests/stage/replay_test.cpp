/*
 * Checks the replay recorder and its file format. Record packs each frame's direction and button
 * codes into two run-length streams, and Play unpacks them one frame at a time until either stream
 * runs out. WriteBody and ReadBody turn a replay into counted little-endian arrays and back.
 * SaveFile and LoadFile wrap that body with the data version, the stage, its starting settings and
 * a status record, and a refused load leaves every output as it was. The file tests work in a
 * temporary folder and reset g_SaveData around each test, because MakeReplayFileName reads its
 * numbered-stage fields.
 */
#include "stage/replay.h"

#include <gtest/gtest.h>

#include "../data/def_fixture.h"
#include "base/util.h"
#include "data/save_data.h"
#include "data/stage.h"
#include "host/fs/files.h"

using namespace qmtest;

namespace {

std::vector<uint8_t> ReplayBody(cReplay& r) { return WriteBody(r); }

TEST(Replay, RecordCodesRunsAndPlayGivesThemBack) {
  cReplay r;
  const uint16_t aDir[] = {0, 0, 0, 4, 4};
  const uint16_t aBtn[] = {1, 2, 2, 2, 2};
  // Equal codes on consecutive frames merge into one value with a run count, and each stream
  // merges on its own, so the two streams can have different lengths.
  for (int i = 0; i < 5; ++i) r.Record(aDir[i], aBtn[i]);
  EXPECT_EQ(r.m_vecDir, (std::vector<uint16_t>{0, 4}));
  EXPECT_EQ(r.m_vecDirRun, (std::vector<uint32_t>{3, 2}));
  EXPECT_EQ(r.m_vecButton, (std::vector<uint16_t>{1, 2}));
  EXPECT_EQ(r.m_vecButtonRun, (std::vector<uint32_t>{1, 4}));

  for (int i = 0; i < 5; ++i) {
    uint16_t d = 99, b = 99;
    ASSERT_EQ(r.Play(d, b), 0) << i;
    EXPECT_EQ(d, aDir[i]);
    EXPECT_EQ(b, aBtn[i]);
  }
  // Once the last frame has been played, Play returns 1 and leaves both outputs alone, so the
  // sentinel 77 survives.
  uint16_t d = 77, b = 77;
  EXPECT_EQ(r.Play(d, b), 1);
  EXPECT_EQ(d, 77);
  EXPECT_EQ(b, 77);

  // A copy takes the streams and the seed and plays from the start; Clear empties everything.
  r.m_nSeed = 5;
  cReplay c;
  // The assignment rewinds the play position: c plays its first frame again even though r has
  // already played to its end.
  c = r;
  EXPECT_EQ(c.m_nSeed, 5);
  EXPECT_EQ(c.m_nDirPos, 0);
  ASSERT_EQ(c.Play(d, b), 0);
  EXPECT_EQ(d, 0);
  c.Clear();
  EXPECT_EQ(c.m_nSeed, 0);
  EXPECT_TRUE(c.m_vecDir.empty() && c.m_vecButtonRun.empty());
  EXPECT_EQ(c.Play(d, b), 1);
}

TEST(Replay, PlayEndsWithTheShorterStreamAndRunsOfZeroLastOneFrame) {
  cReplay r;
  r.m_vecDir = {1};
  r.m_vecDirRun = {10};
  r.m_vecButton = {2, 3};
  // The directions cover 10 frames but the buttons only two, because a run of 0 still yields its
  // value for one frame; the third Play ends on the shorter button stream.
  r.m_vecButtonRun = {0, 1};
  uint16_t d = 0, b = 0;
  ASSERT_EQ(r.Play(d, b), 0);
  EXPECT_EQ(b, 2);
  ASSERT_EQ(r.Play(d, b), 0);
  EXPECT_EQ(b, 3);
  EXPECT_EQ(r.Play(d, b), 1);
}

TEST(Replay, BodyLayoutAndBoundedStreams) {
  g_nDataVersion = DATA_VERSION;
  cReplay r;
  r.m_nSeed = -2;
  // Two frames of direction 4 with buttons 1 then 0 give one direction run of 2 and two button
  // runs of 1. So A holds the direction values, B the button values, C the direction runs and D
  // the button runs.
  r.Record(4, 1);
  r.Record(4, 0);
  auto body = ReplayBody(r);
  // u32 1, seed, u32 0, then A=1 x u16, B=2 x u16, C=1 x u32, D=2 x u32.
  std::vector<uint8_t> exp = {1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0,  //
                              1, 0, 0, 0, 4, 0,                                 //
                              2, 0, 0, 0, 1, 0, 0, 0,                           //
                              1, 0, 0, 0, 2, 0, 0, 0,                           //
                              2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  EXPECT_EQ(body, exp);

  cReplay back;
  ASSERT_TRUE(ReadBody(back, body));
  EXPECT_EQ(back.m_vecButtonRun, r.m_vecButtonRun);
  EXPECT_EQ(back.m_nSeed, -2);

  // Cut anywhere, a count beyond the bytes, or runs that do not match their values: refused.
  for (size_t n = 0; n < body.size(); ++n) {
    // Every proper prefix of the body, down to empty, must be rejected.
    cReplay x;
    EXPECT_FALSE(ReadBody(x, std::vector<uint8_t>(body.begin(), body.begin() + n))) << n;
  }
  auto huge = body;
  // Bytes 12 to 15 hold count A; these two writes make it 0x7F0000FF u16 values, far more than the
  // body holds.
  huge[12] = 0xFF;
  huge[15] = 0x7F;
  cReplay x;
  EXPECT_FALSE(ReadBody(x, huge));
  auto mismatch = body;
  mismatch[26] = 0;  // C = 0 while A = 1; the run value drops out
  mismatch.erase(mismatch.begin() + 30, mismatch.begin() + 34);
  EXPECT_FALSE(ReadBody(x, mismatch));
}

struct ReplayFile : ::testing::Test {
  TempDir dir;
  // The tests name files by relative paths, and the ReadAll calls find them under dir.Path(), so
  // the folders are created relative to that temporary directory.
  ReplayFile() {
    CreateFolder("user_data");
    CreateFolder("user_data\\rpl4");
    g_SaveData = cSaveData();
  }
  ~ReplayFile() override { g_SaveData = cSaveData(); }

  static cEdStage PlayedStage() {
    cEdStage s;
    s.m_strName = "field";
    s.m_nWidth = 30;
    s.m_nHeight = 20;
    cEdChara hero;
    hero.m_nControl = 0;
    hero.m_nX = 3;
    // Element 0 of each placed list is a default entry; the values the tests check sit at index 1.
    s.m_vecPlacedChara = {cEdChara(), hero};
    cEdBlock block;
    block.m_nX = 5;
    block.m_nCell = 2;
    s.m_vecPlacedBlock = {cEdBlock(), block};
    s.m_vecBackground.resize(1);
    s.m_vecBackground[0].m_strPicture = "bmp\\sky.bmp";
    return s;
  }
  static cReplay SomeReplay() {
    cReplay r;
    r.m_nSeed = 12345;
    // Fifty frames: directions i / 10 give five runs of ten, while the button is 1 on every third
    // frame, giving short alternating runs.
    for (int i = 0; i < 50; ++i) r.Record(static_cast<uint16_t>(i / 10), static_cast<uint16_t>(i % 3 == 0));
    return r;
  }
};

TEST_F(ReplayFile, SaveAndLoadRoundTrip) {
  cEdStage stage = PlayedStage();
  cEdStage start = stage;
  start.m_nWidth = 31;  // the settings come from the start of play
  start.m_vecBackground[0].m_strPicture = "bmp\\start.bmp";
  start.Normalize();  // its derived values as a loaded stage has them
  stage.m_vecPlacedChara[1].m_nX = 9;  // the placed objects from the stage as played
  cSaveData status;
  status.m_nScore = 777;
  status.m_nLife = 4;
  cReplay r = SomeReplay();
  ASSERT_EQ(r.SaveFile("user_data\\rpl4\\a.rpl4_807", stage, start, status), 1);

  cEdStage stageIn, startIn;
  // A pre-sized palette and a nonzero play position show that LoadFile clears the start stage's
  // lists and rewinds the replay.
  startIn.m_vecPalChara.resize(3);
  cSaveData statusIn;
  cReplay in;
  in.m_nDirPos = 3;
  ASSERT_EQ(in.LoadFile("user_data\\rpl4\\a.rpl4_807", stageIn, startIn, statusIn), 1);
  EXPECT_EQ(g_nReadVersion, DATA_VERSION);
  EXPECT_EQ(in.m_nSeed, 12345);
  EXPECT_EQ(in.m_vecDir, r.m_vecDir);
  EXPECT_EQ(in.m_vecButtonRun, r.m_vecButtonRun);
  EXPECT_EQ(in.m_nDirPos, 0);
  EXPECT_EQ(stageIn.m_nWidth, 31);
  EXPECT_EQ(stageIn.m_strName, "field");
  ASSERT_EQ(stageIn.m_vecPlacedChara.size(), 2u);
  EXPECT_EQ(stageIn.m_vecPlacedChara[1].m_nX, 9);
  EXPECT_EQ(stageIn.m_vecBackground[0].m_strPicture, "bmp\\start.bmp");
  EXPECT_EQ(startIn.m_nWidth, 31);
  EXPECT_EQ(startIn.m_vecBackground[0].m_strPicture, "bmp\\start.bmp");
  EXPECT_TRUE(startIn.m_vecPalChara.empty() && startIn.m_vecPlacedChara.empty() && startIn.m_vecPlacedBlock.empty());
  EXPECT_EQ(statusIn.m_nScore, 777);
  EXPECT_EQ(statusIn.m_nLife, 4);

  // The same objects written again give the same file.
  ASSERT_EQ(in.SaveFile("user_data\\rpl4\\b.rpl4_807", stageIn, startIn, statusIn), 1);
  // Writing is deterministic: the loaded objects reproduce the first file byte for byte.
  EXPECT_TRUE(ReadAll(dir.Path() / "user_data/rpl4/a.rpl4_807") == ReadAll(dir.Path() / "user_data/rpl4/b.rpl4_807"));
}

TEST_F(ReplayFile, MissingNewerAndDamagedFilesChangeNothing) {
  cEdStage stage = PlayedStage(), start = stage;
  cSaveData status;
  cReplay r = SomeReplay();
  ASSERT_EQ(r.SaveFile("user_data\\rpl4\\a.rpl4_807", stage, start, status), 1);
  std::string bytes = ReadAll(dir.Path() / "user_data/rpl4/a.rpl4_807");

  // Each output is filled with a sentinel first, so a load that returns 0 can be seen to have
  // written nothing.
  auto expectUntouched = [](const char* szPath) {
    cEdStage s, st;
    s.m_strName = "kept";
    st.m_vecPalItem.resize(3);
    cSaveData sd;
    sd.m_nScore = 5;
    cReplay in;
    in.m_nSeed = 1;
    EXPECT_EQ(in.LoadFile(szPath, s, st, sd), 0) << szPath;
    EXPECT_EQ(s.m_strName, "kept");
    EXPECT_EQ(st.m_vecPalItem.size(), 3u);
    EXPECT_EQ(sd.m_nScore, 5);
    EXPECT_EQ(in.m_nSeed, 1);
  };
  expectUntouched("user_data\\rpl4\\none.rpl4_807");

  std::string newer = bytes;
  // The leading u32 is the data version; little-endian 0x28, 0x03 is 0x0328, a version newer than
  // the one written.
  newer[0] = static_cast<char>(0x28);
  newer[1] = static_cast<char>(0x03);  // 808
  WriteAll(dir.Path() / "user_data/rpl4/newer", newer);
  expectUntouched("user_data\\rpl4\\newer");

  // Cuts inside the version, inside the stage, mid-file and one byte short of the end.
  for (size_t n : {size_t{4}, size_t{40}, bytes.size() / 2, bytes.size() - 1}) {
    WriteAll(dir.Path() / "user_data/rpl4/cut", bytes.substr(0, n));
    expectUntouched("user_data\\rpl4\\cut");
  }
}

TEST_F(ReplayFile, Version172HasNoStatusRecord) {
  cEdStage stage = PlayedStage();
  cReplay r = SomeReplay();
  // Builds a file of that version by hand: the u32 version, the stage body without its last four
  // bytes, and the replay body, with no status record after it.
  auto stageBody = WriteBody(stage, 172);
  stageBody.resize(stageBody.size() - 4);  // files of that time ended without the trailer
  auto replayBody = WriteBody(r, 172);
  Bytes file;
  file.U32(172);
  std::string s = file.str();
  s.append(stageBody.begin(), stageBody.end());
  s.append(replayBody.begin(), replayBody.end());
  WriteAll(dir.Path() / "user_data/rpl4/old", s);

  cEdStage stageIn, startIn;
  cSaveData sd;
  sd.m_nScore = 31;
  cReplay in;
  ASSERT_EQ(in.LoadFile("user_data\\rpl4\\old", stageIn, startIn, sd), 1);
  EXPECT_EQ(g_nReadVersion, 172u);
  // With no status record to read, the status passed in keeps its score.
  EXPECT_EQ(sd.m_nScore, 31);
  EXPECT_EQ(in.m_vecDir, r.m_vecDir);
  EXPECT_EQ(stageIn.m_vecPlacedChara.size(), 2u);
}

TEST_F(ReplayFile, FileNames) {
  SYSTEMTIME st{};
  st.wYear = 2024;
  st.wMonth = 3;
  st.wDay = 7;
  st.wHour = 9;
  st.wMinute = 5;
  std::string strCwd = WindowsPath(CurrentDirectory());

  std::string out = "x";
  // An empty stage path still succeeds but yields an empty name.
  ASSERT_EQ(MakeReplayFileName(out, "", st), 1);
  EXPECT_EQ(out, "");

  ASSERT_EQ(MakeReplayFileName(out, "data\\stg4\\c01-1.stg4_807", st), 1);
  // The stem of the stage file, then the date and minute, placed in user_data\rpl4 under the
  // current directory.
  const std::string strFirst = "user_data\\rpl4\\c01-1__2024__03_07__09_05.rpl4_807";
  EXPECT_EQ(out, strCwd + "\\" + strFirst);

  // Taken names get the numbered variants.
  WriteAll(dir.Path() / "user_data/rpl4/c01-1__2024__03_07__09_05.rpl4_807", "x");
  ASSERT_EQ(MakeReplayFileName(out, "data\\stg4\\c01-1.stg4_807", st), 1);
  EXPECT_EQ(out, strCwd + "\\user_data\\rpl4\\c01-1__2024__03_07__09_05 (2).rpl4_807");
  WriteAll(dir.Path() / "user_data/rpl4/c01-1__2024__03_07__09_05 (2).rpl4_807", "x");
  ASSERT_EQ(MakeReplayFileName(out, "data\\stg4\\c01-1.stg4_807", st), 1);
  EXPECT_EQ(out, strCwd + "\\user_data\\rpl4\\c01-1__2024__03_07__09_05 (3).rpl4_807");

  // A numbered stage of the save data (its path has no extension) carries its suffix.
  g_SaveData.m_bNumbered = 1;
  g_SaveData.m_nNumber1 = 2;
  g_SaveData.m_nNumber2 = 4;
  // The stem is followed by _c, the first number padded to three digits, an underscore and the
  // second number: 2 and 4 give _c002_4.
  ASSERT_EQ(MakeReplayFileName(out, "data\\stg4\\c", st), 1);
  EXPECT_EQ(out, strCwd + "\\user_data\\rpl4\\c_c002_4__2024__03_07__09_05.rpl4_807");
}

}  // namespace
