/*
 * Checks cBgm, which keeps each slot's file name in two tables owned by the caller, one read by
 * the Ogg player and one by the MIDI player, and chooses the player from the extension SetFile
 * saw. Init takes both tables and their slot count. SetFile fills them, Play starts one slot and
 * stops whatever kind was playing, and Release ends it. The fixture writes a one-note MIDI file
 * and a short Ogg and gives MIDI events to a sink that does nothing, so only the Ogg path makes
 * sound. PlayBgmRequest drives g_Bgm through settings callbacks.
 */
#include "platform/sound/bgm.h"

#include <gtest/gtest.h>

#include <cstring>

#include "host/msg/messages.h"
#include "platform/sound/bgm_request.h"
#include "sound_fixtures.h"

using namespace sndtest;

namespace {

class Bgm : public ::testing::Test {
 protected:
  // One note on at tick 0 and off at tick 96, written as a format 0 file with 96 ticks per quarter
  // note.
  void SetUp() override {
    Track t;
    Ev(t.events, 0, {0x90, 0x40, 0x40});
    Ev(t.events, 96, {0x80, 0x40, 0x00});
    WriteFile("bgm/song.mid", MakeSmf(0, 96, {t}));
    WriteFile("bgm/song.ogg", MakeOgg(44100, 1, 0.2));
    HostMidiSetEventSink([](DWORD, uint64_t) {});
    std::memset(m_aszOgg, 0, sizeof m_aszOgg);
    std::memset(m_aszMid, 0, sizeof m_aszMid);
  }
  // Resetting the sink and the missing-Ogg switch keeps one test's host setup out of the next.
  void TearDown() override {
    m_bgm.Release();
    HostMidiSetEventSink(nullptr);
    HostVoxSetMissing(false);
  }
  SoundFolder m_folder;
  // The slot names are 260 and 264 characters wide; a 300-character name fits neither.
  char m_aszOgg[5][260];
  char m_aszMid[5][264];
  cBgm m_bgm;
};

// A ".MID" name in any case goes into the MIDI table with the extension lowered and gives type 2.
// ".OGG" goes into the Ogg table unchanged and gives type 1. The mixed-case ".Ogg" returns 0 and
// type 0 but is written to both tables. A name with no dot clears both, and playing that slot
// fails and leaves no current slot.
TEST_F(Bgm, SetFileChoosesThePlayerByTheExtension) {
  ASSERT_EQ(m_bgm.Init(1, m_aszOgg, m_aszMid, 5), 1);
  EXPECT_EQ(m_bgm.SetFile(0, "bgm\\Song.MID"), 1);
  EXPECT_STREQ(m_aszMid[0], "bgm\\Song.mid");
  EXPECT_EQ(m_bgm.GetType(0), 2);
  EXPECT_EQ(m_bgm.SetFile(1, "bgm\\song.OGG"), 1);
  EXPECT_STREQ(m_aszOgg[1], "bgm\\song.OGG");
  EXPECT_EQ(m_bgm.GetType(1), 1);
  EXPECT_EQ(m_bgm.SetFile(2, "bgm\\song.Ogg"), 0);
  EXPECT_STREQ(m_aszOgg[2], "bgm\\song.Ogg");
  EXPECT_STREQ(m_aszMid[2], "bgm\\song.Ogg");
  EXPECT_EQ(m_bgm.GetType(2), 0);
  EXPECT_EQ(m_bgm.SetFile(0, "bgm\\nodot"), 0);
  EXPECT_STREQ(m_aszOgg[0], "");
  EXPECT_STREQ(m_aszMid[0], "");
  EXPECT_EQ(m_bgm.Play(0, 0, 1, 0, 1), 0);
  EXPECT_EQ(m_bgm.GetCurrentBgm(), -1);
  // A name too long for the tables counts as missing.
  const std::string strLong = "bgm\\" + std::string(300, 'a') + ".mid";
  EXPECT_EQ(m_bgm.SetFile(3, strLong.c_str()), 0);
  EXPECT_STREQ(m_aszMid[3], "");
  EXPECT_EQ(m_bgm.GetType(3), 0);
}

TEST_F(Bgm, PlaysOggOrMidiAndStopsTheOtherKind) {
  ASSERT_EQ(m_bgm.Init(1, m_aszOgg, m_aszMid, 5), 1);
  m_bgm.SetFile(0, "bgm\\song.ogg");
  m_bgm.SetFile(1, "bgm\\song.mid");
  m_bgm.SetFile(2, "bgm\\song.Mp3");
  ASSERT_EQ(m_bgm.Play(0, 1, 1, 0, 1), 1);
  EXPECT_EQ(m_bgm.GetCurrentBgm(), 1);
  EXPECT_EQ(m_bgm.Play(0, 1, 1, 0, 0), 1);  // the current slot without force: unchanged
  ASSERT_EQ(m_bgm.Play(0, 0, 1, 0, 1), 1);
  // The Ogg slot is heard. The .Mp3 slot then fails, yet the current slot becomes -1 and the
  // output is silent, so the Ogg was stopped even though nothing new started.
  EXPECT_GT(Peak(Render(4000), 100, 4000), 1000);
  EXPECT_EQ(m_bgm.Play(0, 2, 1, 0, 1), 0);  // neither player takes an .Mp3
  EXPECT_EQ(m_bgm.GetCurrentBgm(), -1);
  EXPECT_EQ(Peak(Render(4000), 100, 4000), 0);

  // After Release, IsInit is false, yet SetFile, Play and SetChannel still return 1 and Stop can
  // still be called.
  m_bgm.Release();
  EXPECT_FALSE(m_bgm.IsInit());
  EXPECT_EQ(m_bgm.SetFile(0, "bgm\\x.mid"), 1);
  EXPECT_EQ(m_bgm.Play(0, 0, 1, 0, 1), 1);
  EXPECT_EQ(m_bgm.SetChannel(3), 1);
  m_bgm.Stop();
}

// Without the Ogg player, Init returns 0 but the object counts as initialised: MIDI slots play,
// Ogg slots fail, and a type-0 name fails after both players are tried.
TEST_F(Bgm, WithoutTheOggPlayerMidiStillPlays) {
  HostVoxSetMissing(true);
  EXPECT_EQ(m_bgm.Init(1, m_aszOgg, m_aszMid, 5), 0);
  EXPECT_TRUE(m_bgm.IsInit());
  EXPECT_EQ(m_bgm.SetFile(4, "bgm\\song.mid"), 1);
  EXPECT_EQ(m_bgm.Play(0, 4, 1, 0, 1), 1);
  m_bgm.SetFile(3, "bgm\\song.ogg");
  EXPECT_EQ(m_bgm.Play(0, 3, 1, 0, 1), 0);
  m_bgm.SetFile(2, "bgm\\song.wav");  // type 0: Ogg is tried, then MIDI
  EXPECT_EQ(m_bgm.Play(0, 2, 1, 0, 1), 0);
}

// Slot 7 of 5 is written to slot 0 and still returns 1, and the report names the slot with its
// bounds. The loop empties this thread's message queue so nothing queued by the error is left for
// later tests.
TEST_F(Bgm, ABadSlotIsReportedAndSlotZeroServes) {
  ASSERT_EQ(m_bgm.Init(1, m_aszOgg, m_aszMid, 5), 1);
  EXPECT_EQ(m_bgm.SetFile(7, "bgm\\song.mid"), 1);
  EXPECT_STREQ(m_aszMid[0], "bgm\\song.mid");
  EXPECT_NE(m_folder.Report().find("err V[7] ( 5 , 4 )"), std::string::npos);
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
  }
}

// There are no expectations here: the test passes if running Release, Init and SetFile against
// Play, Render and Stop on two threads neither crashes nor hangs.
TEST_F(Bgm, ReleaseAndStopFromTwoThreadsDoNotCollide) {
  ASSERT_EQ(m_bgm.Init(1, m_aszOgg, m_aszMid, 5), 1);
  m_bgm.SetFile(1, "bgm\\song.mid");
  std::thread game([&] {
    for (int i = 0; i < 30; ++i) {
      m_bgm.Release();
      m_bgm.Init(1, m_aszOgg, m_aszMid, 5);
      m_bgm.SetFile(1, "bgm\\song.mid");
    }
  });
  for (int i = 0; i < 30; ++i) {
    m_bgm.Play(0, 1, 1, 0, 1);
    Render(128);
    m_bgm.Stop();
  }
  game.join();
}

// In the order given, the callbacks map slot 0 to number 3 and every other slot to 0, always
// answer TRUE, give number 3 the MIDI name and any other number the Ogg name, record the stage,
// and answer FALSE. Slot 1's number 0 therefore stops everything. SetBgmSettings({}) clears the
// callbacks before the lambda that holds a reference to the local nStage can outlive it.
TEST_F(Bgm, MusicRequestsReadTheSettings) {
  char aszOgg[5][260] = {};
  char aszMid[5][264] = {};
  ASSERT_EQ(g_Bgm.Init(1, aszOgg, aszMid, 5), 1);
  int nStage = -1;
  SetBgmSettings({[](int nSlot) { return nSlot == 0 ? 3 : 0; }, [](int) { return TRUE; },
                  [](int n) { return n == 3 ? std::string("bgm\\song.mid") : std::string("bgm\\song.ogg"); },
                  [&](int n) { nStage = n; }, [] { return FALSE; }});
  PlayBgmRequest(0, 0);
  EXPECT_EQ(g_Bgm.GetCurrentBgm(), 0);
  EXPECT_STREQ(aszMid[0], "bgm\\song.mid");
  PlayBgmRequest(4, 2);
  EXPECT_EQ(nStage, 2);
  EXPECT_EQ(g_Bgm.GetCurrentBgm(), 4);
  EXPECT_STREQ(aszOgg[4], "bgm\\song.ogg");
  PlayBgmRequest(1, 0);  // no music on that screen: everything stops
  EXPECT_EQ(Peak(Render(2000), 100, 2000), 0);
  SetBgmSettings({});
  g_Bgm.Release();
}

}  // namespace
