/*
 * Tests the sound-effect layer: reading RIFF wave files, making sound entries with several buffer
 * copies, mixing them, clamping volumes, playing the cursor sound, loading a table, and running
 * without an audio device. Each test builds its wave with MakeWave from a WaveShape, writes it
 * with WriteFile, and then loads it by name. Render(n) mixes n frames as interleaved left and
 * right samples, and Peak measures a frame range of that output. Failures are checked through the
 * report log, comparing its text before and after a call.
 */
#include "platform/sound/sound_effect.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "host/audio/riff.h"
#include "host/text/cp932.h"
#include "sound_fixtures.h"

using namespace sndtest;

namespace {

// Every test runs with the layer started at 22050 Hz, 8 bits and one channel. TearDown's
// DS_Release ends the layer even when an assertion stops the test early.
class SoundEffect : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(DS_Init(nullptr, 22050, 8, 1)); }
  void TearDown() override { DS_Release(); }

  // A 22050 Hz 8-bit mono wave of n samples at one value.
  static std::string Flat(const char* szName, size_t n, uint8_t v = 0xC0) {
    // Only the samples are set, n bytes of v. The default 0xC0 lies 64 steps above the unsigned
    // 8-bit midpoint 0x80, which is half of full scale.
    WaveShape s;
    s.data.assign(n, v);
    WriteFile(szName, MakeWave(s));
    return szName;
  }

  // Its Report() is the report log text. Tests take its length before a load and read only what
  // the load appended.
  SoundFolder m_folder;
};

// Each case says whether DS_LoadWave accepts the shape and which text, if any, the report gains. A
// report line is the file name, a space and the text, so kUnsupported and kNotPcm carry no name,
// while kInvalid keeps a %s that is filled in below.
TEST_F(SoundEffect, WaveReaderAcceptsPcmAndRefusesOthersWithTheirTexts) {
  const std::string kInvalid = SJ("%s の読み込みに失敗しました…\n不正なファイルです。");
  const std::string kUnsupported = SJ("の読み込みに失敗しました…\n対応していない形式か、不正なwavファイルです。");
  const std::string kNotPcm = SJ("の読み込みに失敗しました…\nPCM形式以外の形式です。");
  struct Case {
    const char* szName;
    WaveShape spec;
    bool bOk;
    std::string strText;  // a part of the report line, or "" for none
  };
  WaveShape stereo16;
  stereo16.nChannels = 2;
  stereo16.wBits = 16;
  stereo16.nRate = 11025;
  stereo16.data.assign(400, 1);
  // A 40-byte fmt chunk and a 14-byte one are both refused as unsupported, as the table below
  // expects.
  WaveShape extensible = stereo16;
  extensible.nFmtSize = 40;
  WaveShape shortFmt = stereo16;
  shortFmt.nFmtSize = 14;
  // Format tag 2 with an 18-byte fmt chunk gets past the size check and fails as not PCM.
  WaveShape adpcm = stereo16;
  adpcm.wTag = 2;
  adpcm.nFmtSize = 18;
  // A data chunk with no bytes is refused, but the cases table expects it to add nothing to the
  // report.
  WaveShape empty = stereo16;
  empty.data.clear();
  // A LIST chunk before fmt with the odd size 5 is followed by one pad byte. The reader must step
  // over both to find fmt, or list.wav would fail.
  WaveShape listFirst = stereo16;
  listFirst.extraChunkBeforeFmt = {'L', 'I', 'S', 'T', 5, 0, 0, 0, 'I', 'N', 'F', 'O', 'x', 0};
  std::vector<Case> cases = {
      {"ok16.wav", stereo16, true, ""},
      {"list.wav", listFirst, true, ""},
      {"ext.wav", extensible, false, kUnsupported},
      {"short.wav", shortFmt, false, kUnsupported},
      {"adpcm.wav", adpcm, false, kNotPcm},
      {"empty.wav", empty, false, ""},
  };
  for (const Case& c : cases) {
    WriteFile(c.szName, MakeWave(c.spec));
    const std::string strBefore = m_folder.Report();
    WAVEDATA w{};
    EXPECT_EQ(DS_LoadWave(c.szName, &w), c.bOk ? TRUE : FALSE) << c.szName;
    // Only the text this load appended, so an earlier case's line is never credited to this one.
    const std::string strNew = m_folder.Report().substr(strBefore.size());
    if (c.strText.empty()) {
      EXPECT_EQ(strNew, "") << c.szName;
    } else {
      EXPECT_NE(strNew.find(std::string(c.szName) + " " + c.strText), std::string::npos) << c.szName;
    }
    // For accepted files the parsed format must match the shape: 400 data bytes, 2 channels, 16
    // bits, 11025 Hz.
    if (c.bOk) {
      EXPECT_EQ(w.dwSize, 400u);
      EXPECT_EQ(w.wfx.nChannels, 2);
      EXPECT_EQ(w.wfx.wBitsPerSample, 16);
      EXPECT_EQ(w.wfx.nSamplesPerSec, 11025u);
    }
  }
  // A RIFF header whose form type is not WAVE gets kInvalid, the only text here that names the
  // file through its %s.
  WriteFile("junk.wav", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '});
  WAVEDATA w{};
  EXPECT_FALSE(DS_LoadWave("junk.wav", &w));
  std::string strInvalid = kInvalid;
  strInvalid.replace(strInvalid.find("%s"), 2, "junk.wav");
  EXPECT_NE(m_folder.Report().find(strInvalid), std::string::npos);
  // A file that does not exist fails with nothing added to the report.
  const std::string strBefore = m_folder.Report();
  EXPECT_FALSE(DS_LoadWave("missing.wav", &w));
  EXPECT_EQ(m_folder.Report(), strBefore);
}

// The data chunk claims 100000 bytes but only 300 follow. The load succeeds and keeps just the 300
// that exist.
TEST_F(SoundEffect, DataChunkLongerThanTheFileKeepsTheBytesThatAreThere) {
  WaveShape s;
  s.data.assign(300, 0x90);
  s.nClaimedData = 100000;
  WriteFile("cut.wav", MakeWave(s));
  WAVEDATA w{};
  ASSERT_TRUE(DS_LoadWave("cut.wav", &w));
  EXPECT_EQ(w.dwSize, 300u);
  EXPECT_EQ(w.vecData.size(), 300u);
  // Played, the sound lasts its 300 samples (600 frames at the device rate), not 100000.
  SOUNDDATA sd{};
  ASSERT_TRUE(DS_CreateSound(&sd, "cut.wav", 1, 0));
  DS_Play(&sd, 0);
  // At the 44100 Hz device rate each 22050 Hz sample lasts two frames, so 300 samples end at frame
  // 600.
  auto v = Render(2000);
  // Ten frames on either side of the 600-frame edge are left unchecked.
  EXPECT_GT(Peak(v, 10, 590), 0);
  EXPECT_EQ(Peak(v, 610, 2000), 0);
  DS_ReleaseSound(&sd);
}

// Output is mixed at the primary rate, mono copied to both channels, and keeps 16-bit precision
// instead of being reduced to 8-bit steps.
TEST_F(SoundEffect, MixesInMonoAtThePrimaryRateWithoutQuantising) {
  Flat("half.wav", 100);  // 0xC0: half scale
  WaveShape quiet;
  quiet.wBits = 16;
  // One 8-bit step is 256 in 16-bit terms, so a value of 100 would vanish on an 8-bit path.
  for (int i = 0; i < 100; ++i) Put16(quiet.data, 100);  // far below one 8-bit step
  WriteFile("quiet.wav", MakeWave(quiet));
  SOUNDDATA half{}, soft{};
  ASSERT_TRUE(DS_CreateSound(&half, "half.wav", 1, 0));
  ASSERT_TRUE(DS_CreateSound(&soft, "quiet.wav", 1, 0));

  DS_Play(&half, 0);
  auto v = Render(400);
  // Index 2 * 100 is frame 100's left sample. Half scale of 32768 is 16384.
  EXPECT_NEAR(v[2 * 100], 16384, 2);
  EXPECT_EQ(v[2 * 100], v[2 * 100 + 1]);  // mono: both sides alike
  EXPECT_EQ(Peak(v, 206, 400), 0);        // 100 samples at 22050 Hz: 200 frames at 44100 Hz

  // Volume is in hundredths of a decibel: -600 is -6 dB, an amplitude factor of 10^(-6/20) ≈
  // 0.501, so about 8208.
  DS_SetVolume(&half, 0, -600, FALSE);
  DS_Play(&half, 0);
  v = Render(400);
  EXPECT_NEAR(v[2 * 100], 16384 * 0.501, 20);

  // quiet.wav keeps its own volume of 0, so the value of 100 comes through within 1.
  DS_Play(&soft, 0);
  v = Render(400);
  EXPECT_NEAR(v[2 * 100], 100, 1);
  DS_ReleaseSound(&half);
  DS_ReleaseSound(&soft);
}

// nNext names the copy the next DS_Play starts, and it wraps after the last copy. Copy 0 holds
// 2000 samples (4000 frames) and has had only 900 frames rendered, so it is still playing when the
// fourth play restarts it from the start.
TEST_F(SoundEffect, CopiesPlayInTurnAndTheFourthPlayRestartsCopyZero) {
  Flat("a.wav", 2000);
  SOUNDDATA sd{};
  ASSERT_TRUE(DS_CreateSound(&sd, "a.wav", 3, 0));
  ASSERT_EQ(sd.nCount, 3);
  EXPECT_STREQ(sd.szName, "a.wav");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(sd.nNext, i);
    DS_Play(&sd, 0);
    Render(300);
  }
  EXPECT_EQ(sd.nNext, 0);
  DWORD dwPos = 0, dwStatus = 0;
  // Copy 0 has moved past 0, so a return to position 0 after the next play shows a restart rather
  // than a continued play.
  sd.vecBuffer[0]->GetCurrentPosition(&dwPos, nullptr);
  EXPECT_GT(dwPos, 0u);
  DS_Play(&sd, 0);
  sd.vecBuffer[0]->GetCurrentPosition(&dwPos, nullptr);
  sd.vecBuffer[0]->GetStatus(&dwStatus);
  EXPECT_EQ(dwPos, 0u);
  EXPECT_EQ(dwStatus & DSBSTATUS_PLAYING, DSBSTATUS_PLAYING);
  EXPECT_EQ(sd.nNext, 1);
  // Releasing empties vecBuffer. DS_Play on such an entry must do nothing and must not fail.
  DS_ReleaseSound(&sd);
  EXPECT_TRUE(sd.vecBuffer.empty());
  DS_Play(&sd, 0);  // an entry without buffers plays nothing
  // With zero copies, DS_CreateSound returns FALSE and leaves the entry without buffers.
  EXPECT_FALSE(DS_CreateSound(&sd, "a.wav", 0, 0));  // no copies: nothing is made
  EXPECT_TRUE(sd.vecBuffer.empty());
  DS_Play(&sd, 0);
}

// The table's row 1 names a file that does not exist, while row 0 loads with four copies at -300.
// The call returns 1 here.
TEST_F(SoundEffect, VolumesClampAndCursorSoundPlaysPerAxis) {
  Flat("c.wav", 50);
  std::vector<SOUNDDATA> sounds(2);
  std::vector<SOUNDINFO> infos(2);
  std::strcpy(infos[0].szName, "c.wav");
  infos[0].nCopies = 4;
  infos[0].nVolume = -300;
  std::strcpy(infos[1].szName, "nothing.wav");
  infos[1].nCopies = 1;
  EXPECT_EQ(DS_LoadSoundTable(&sounds, &infos, 0), 1);
  ASSERT_EQ(sounds[0].nCount, 4);
  EXPECT_TRUE(sounds[1].vecBuffer.empty());  // its failure leaves the rest loaded
  EXPECT_NE(m_folder.Report().find(SJ("nothing.wav の読み込みに失敗しました！")), std::string::npos);
  // Copy 3 carries the row's volume, just as copy 0 does.
  EXPECT_EQ(DS_GetVolume(&sounds[0], 3), -300);

  // With TRUE the value is added to the copy's current volume and the sum is clamped to -10000..0.
  // For example, -9900 - 200 = -10100 becomes -10000, and copy 1's -300 + 500 = 200 becomes 0.
  // Copy 9 is past nCount, so the call returns 0 and changes nothing.
  EXPECT_EQ(DS_SetVolume(&sounds[0], 0, -9900, FALSE), -9900);
  EXPECT_EQ(DS_SetVolume(&sounds[0], 0, -200, TRUE), -10000);
  EXPECT_EQ(DS_SetVolume(&sounds[0], 1, 500, TRUE), 0);
  EXPECT_EQ(DS_SetVolume(&sounds[0], 9, -100, FALSE), 0);  // no such copy
  EXPECT_EQ(DS_GetVolume(&sounds[0], 0), -10000);

  // The cursor sound uses row 0 of the registered table, so its rotation counts the plays:
  // (diagonal, 3) starts two copies, (diagonal, 2) starts one, and (up, 1) starts none.
  const WORD wDiagonal = 1 | 8;  // left and down
  DS_PlayCursorSE(&wDiagonal, 3, 0);
  EXPECT_EQ(sounds[0].nNext, 2);
  DS_PlayCursorSE(&wDiagonal, 2, 0);
  EXPECT_EQ(sounds[0].nNext, 3);
  const WORD wUp = 4;
  DS_PlayCursorSE(&wUp, 1, 0);
  EXPECT_EQ(sounds[0].nNext, 3);

  // A table-wide volume overrides the rows'.
  for (auto& sd : sounds) DS_ReleaseSound(&sd);
  // A non-zero table volume of -800 replaces row 0's -300 on every copy, as copy 2 shows.
  DS_LoadSoundTable(&sounds, &infos, -800);
  EXPECT_EQ(DS_GetVolume(&sounds[0], 2), -800);
  // DS_Release frees the buffers of the table registered by DS_LoadSoundTable while the sounds
  // vector is still alive. TearDown's DS_Release runs after it.
  DS_Release();  // releases the registered table while it still exists
  EXPECT_TRUE(sounds[0].vecBuffer.empty());
}

// Two threads play 3001 times each while this thread renders. Counting all 6002 plays, the
// rotation must end at 6002 mod 3 = 2.
TEST_F(SoundEffect, TwoThreadsPlayingTheSameSoundKeepTheRotation) {
  Flat("t.wav", 20);
  SOUNDDATA sd{};
  ASSERT_TRUE(DS_CreateSound(&sd, "t.wav", 3, 0));
  auto play = [&] {
    for (int i = 0; i < 3001; ++i) DS_Play(&sd, 0);
  };
  std::thread a(play), b(play);
  for (int i = 0; i < 50; ++i) Render(64);
  a.join();
  b.join();
  EXPECT_EQ(sd.nNext, 6002 % 3);
  DS_ReleaseSound(&sd);
}

// Without an audio device the game plays on without sound: the mix is taken at the device's pace
// (a sound that is played ends), and the report log and stderr say so once.
TEST(SoundEffectDevice, WithoutAnAudioDeviceSoundRunsSilentlyAndSaysSo) {
  SoundFolder folder;
  // The current value is kept so it can be restored, or unset again, at the end.
  const char* szOld = std::getenv("SDL_AUDIODRIVER");
  const std::string strOld = szOld ? szOld : "";
  const std::string kLine = "no sound device: playing without sound";
  // Offline mode is turned off so that DS_Init opens output through SDL. It is turned back on
  // below.
  hostaudio::MixerSetOffline(false);
  // No SDL driver has this name, so opening a device fails and DS_Init must still succeed.
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  testing::internal::CaptureStderr();
  ASSERT_TRUE(DS_Init(nullptr, 22050, 8, 1));
  const std::string strErr = testing::internal::GetCapturedStderr();
  EXPECT_NE(strErr.find(kLine), std::string::npos) << strErr;
  // The first newline is the last character, so stderr got exactly one line.
  EXPECT_EQ(strErr.find('\n'), strErr.size() - 1) << strErr;  // one line
  EXPECT_NE(folder.Report().find(kLine), std::string::npos);

  WaveShape s;
  // 2205 samples at 22050 Hz.
  s.data.assign(2205, 0xC0);  // a tenth of a second
  WriteFile("short.wav", MakeWave(s));
  SOUNDDATA sd{};
  ASSERT_TRUE(DS_CreateSound(&sd, "short.wav", 1, 0));
  DS_Play(&sd, 0);
  DWORD dwStatus = DSBSTATUS_PLAYING;
  // The loop polls every 10 ms, for at most 1000 rounds (10 s), until the playing bit clears.
  for (int i = 0; i < 1000 && (dwStatus & DSBSTATUS_PLAYING); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    sd.vecBuffer[0]->GetStatus(&dwStatus);
  }
  EXPECT_EQ(dwStatus & DSBSTATUS_PLAYING, 0u);  // the silent output took it to its end
  DS_ReleaseSound(&sd);
  DS_Release();

  // With a device nothing is said.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(DS_Init(nullptr, 22050, 8, 1));
  EXPECT_EQ(testing::internal::GetCapturedStderr().find(kLine), std::string::npos);
  DS_Release();
  if (szOld) setenv("SDL_AUDIODRIVER", strOld.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
  hostaudio::MixerSetOffline(true);
  std::string strReport = folder.Report();
  // find and rfind agree only when the line occurs once. The second DS_Init, which had a device,
  // added no copy.
  EXPECT_EQ(strReport.find(kLine), strReport.rfind(kLine));

  // Without DirectSound every operation does nothing and succeeds.
  SOUNDDATA none{};
  EXPECT_TRUE(DS_CreateSound(&none, "x.wav", 1, 0));
  EXPECT_TRUE(none.vecBuffer.empty());
  DS_Play(&none, 0);
  EXPECT_EQ(DS_SetVolume(&none, 0, -100, FALSE), 0);
}

// DS_ReadWave takes a cRiffReader opened on memory, so bytes from a buffer go through the same
// reading as a file.
TEST(SoundEffectWave, ReadsFromMemoryLikeAFile) {
  WaveShape s;
  s.data = {1, 2, 3};
  Bytes b = MakeWave(s);
  cRiffReader rd;
  rd.OpenMemory(b);
  WAVEDATA w{};
  ASSERT_TRUE(DS_ReadWave(rd, "mem", &w));
  EXPECT_EQ(w.vecData, (std::vector<BYTE>{1, 2, 3}));
}

}  // namespace
