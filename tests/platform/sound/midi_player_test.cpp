/*
 * Checks the MIDI player in two layers. FillMidiBuffer turns a cMidiData image into stream
 * records, and cMidiSet with cMidi plays files on a thread of its own. Each record is three DWORDs
 * (delta, stream id, event); a long event's data follows it, padded to four bytes, and Parse walks
 * this. The fixture collects each message the player sends in a vector under a mutex, and
 * PlayUntil renders audio until a condition holds while the player's thread refills buffers. The
 * last test needs a SoundFont and checks real sound.
 */
#include "platform/sound/midi_player.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "sound_fixtures.h"

using namespace sndtest;

namespace {

struct Reader : cMidiData {
  Reader() : cMidiData(nullptr) {}
  std::vector<BYTE> Read(const Bytes& b) { return Init(b.data(), b.size()); }
};

struct StreamEvent {
  DWORD dwDelta, dwEvent;
};

std::vector<StreamEvent> Parse(const std::vector<BYTE>& buf, DWORD dwLen) {
  std::vector<StreamEvent> v;
  for (DWORD o = 0; o + 12 <= dwLen;) {
    DWORD a[3];
    std::memcpy(a, buf.data() + o, 12);
    v.push_back({a[0], a[2]});
    o += 12;
    // With MEVT_F_LONG the low 24 bits count the bytes that follow, rounded up to four; for
    // example 5 bytes take 8.
    if (a[2] & MEVT_F_LONG) o += ((a[2] & 0xFFFFFF) + 3) & ~3u;
  }
  return v;
}

// A song of n notes one tick apart, at a tempo that makes the ticks nearly instant.
Bytes ManyNotes(int n) {
  // Note i gets key i % 128 and velocity 1 + i / 128; for example note 1999 gets key 0x4F and
  // velocity 0x10, which gives the event 0x104F90.
  Track t;
  Ev(t.events, 0, {0xFF, 0x51, 0x03, 0x00, 0x00, 0x01});
  for (int i = 0; i < n; ++i) Ev(t.events, 1, {0x90, static_cast<uint8_t>(i % 128), static_cast<uint8_t>(1 + i / 128)});
  return MakeSmf(0, 96, {t});
}

// Meta events other than tempo are not sent on, but their delta is added to the next record: the
// text's 5 plus the tempo's 7 gives 12. The tempo record carries only the first three data bytes,
// so the fourth, 0x99, is ignored.
TEST(MidiBuffer, SkipsMetaEventsButKeepsTheirTicks) {
  Track t;
  Ev(t.events, 0, {0x90, 0x40, 0x40});
  Ev(t.events, 5, {0xFF, 0x01, 0x02, 'h', 'i'});
  Ev(t.events, 7, {0xFF, 0x51, 0x04, 0x07, 0xA1, 0x20, 0x99});  // a tempo with a fourth byte
  Ev(t.events, 3, {0x80, 0x40, 0x00});
  Reader r;
  std::vector<BYTE> img = r.Read(MakeSmf(0, 96, {t}));
  std::vector<BYTE> buf(24000);
  // nOffset starts where the image's events begin, and together with dwCarry it is the state one
  // fill hands to the next.
  size_t nOffset = kMidiImageEvents;
  DWORD dwCarry = 0;
  const DWORD dwLen = FillMidiBuffer(img, nOffset, dwCarry, buf.data(), 24000);
  EXPECT_EQ(nOffset, img.size());
  auto ev = Parse(buf, dwLen);
  ASSERT_EQ(ev.size(), 4u);
  EXPECT_EQ(ev[0].dwEvent, 0x404090u);
  EXPECT_EQ(ev[1].dwDelta, 12u);  // the text event's 5 and the tempo's 7
  EXPECT_EQ(ev[1].dwEvent, 0x0107A120u);
  EXPECT_EQ(ev[2].dwDelta, 3u);
  EXPECT_EQ(ev[2].dwEvent, 0x004080u);
  EXPECT_EQ(ev[3].dwEvent, 0x40002FFFu);
}

// 24000 bytes hold 2000 twelve-byte records. The first fill takes the tempo and 1999 notes and
// sets MEVT_F_CALLBACK only on its last record; the second takes the remaining 501 notes and the
// end, and nOffset then reaches the end of the image.
TEST(MidiBuffer, ASongLongerThanOneBufferGoesOnInTheNext) {
  Reader r;
  std::vector<BYTE> img = r.Read(ManyNotes(2500));
  std::vector<BYTE> buf(24000);
  size_t nOffset = kMidiImageEvents;
  DWORD dwCarry = 0;
  auto first = Parse(buf, FillMidiBuffer(img, nOffset, dwCarry, buf.data(), 24000));
  ASSERT_EQ(first.size(), 2000u);
  EXPECT_EQ(first.back().dwEvent & MEVT_F_CALLBACK, MEVT_F_CALLBACK);
  EXPECT_EQ(first[1998].dwEvent & MEVT_F_CALLBACK, 0u);
  auto second = Parse(buf, FillMidiBuffer(img, nOffset, dwCarry, buf.data(), 24000));
  ASSERT_EQ(second.size(), 502u);  // 501 notes and the end
  EXPECT_EQ(second[0].dwEvent, 0x104F90u);  // note 1999: the tempo event took a place in the first
  EXPECT_EQ(second.back().dwEvent, 0x40002FFFu);
  EXPECT_EQ(nOffset, img.size());
}

// Players with the stream's messages collected instead of synthesised.
class MidiPlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink may be called on a thread other than the test's, so every access to m_vecNotes
    // takes m_mtx.
    HostMidiSetEventSink([this](DWORD dwMsg, uint64_t) {
      std::lock_guard lock(m_mtx);
      m_vecNotes.push_back(dwMsg);
    });
  }
  void TearDown() override {
    HostMidiSetEventSink(nullptr);
    HostMidiSetOutFault(nullptr);
  }
  size_t Count() {
    std::lock_guard lock(m_mtx);
    return m_vecNotes.size();
  }
  // Renders until the condition holds (the player's thread refills buffers meanwhile).
  bool PlayUntil(const std::function<bool()>& pred) {
    return WaitUntil([&] {
      Render(256);
      return pred();
    });
  }
  DWORD Note(size_t i) {
    std::lock_guard lock(m_mtx);
    return m_vecNotes[i];
  }

  SoundFolder m_folder;
  std::mutex m_mtx;
  std::vector<DWORD> m_vecNotes;
};

// Play with FALSE does not loop: the state is 1 while playing and 0 at the end, and the checked
// notes match 0x90 | key << 8 | velocity << 16. Later renders add nothing. Restart(FALSE) begins
// again at note 0 (key 0, velocity 1).
TEST_F(MidiPlayer, PlaysAcrossBuffersAndStopsRewoundAtTheEnd) {
  WriteFile("bgm/long.mid", ManyNotes(2500));
  cMidiSet set;
  set.m_vecMidi.resize(1);
  ASSERT_EQ(set.Play(0, "bgm\\long.mid", FALSE), 1);
  cMidi* p = set.m_vecMidi[0].get();
  EXPECT_EQ(p->GetState(), 1);
  ASSERT_TRUE(PlayUntil([&] { return p->GetState() == 0; }));
  ASSERT_EQ(Count(), 2500u);
  for (size_t i = 0; i < 2500; i += 499) EXPECT_EQ(Note(i), 0x90u | (i % 128) << 8 | (1 + i / 128) << 16);
  Render(5000);
  EXPECT_EQ(Count(), 2500u);  // stopped
  p->Restart(FALSE);           // rewound: the song starts from its first note
  ASSERT_TRUE(PlayUntil([&] { return Count() > 2500; }));
  EXPECT_EQ(Note(2500), 0x90u | 1u << 16);
}

// With TRUE the song loops, so notes 2100 and 4200 repeat note 0. Stop(TRUE) pauses with state 2,
// and Restart(TRUE) carries on at the same place in the loop, n % 2100.
TEST_F(MidiPlayer, LoopsAndPausesAndResumes) {
  WriteFile("bgm/loop.mid", ManyNotes(2100));
  cMidiSet set;
  set.m_vecMidi.resize(1);
  ASSERT_EQ(set.Play(0, "bgm\\loop.mid", TRUE), 1);
  cMidi* p = set.m_vecMidi[0].get();
  ASSERT_TRUE(PlayUntil([&] { return Count() >= 2100 + 2100 + 10; }));
  EXPECT_EQ(Note(2100), Note(0));
  EXPECT_EQ(Note(4200), Note(0));
  set.Stop(TRUE);
  EXPECT_EQ(p->GetState(), 2);
  const size_t n = Count();
  Render(20000);
  EXPECT_EQ(Count(), n);
  p->Restart(TRUE);
  ASSERT_TRUE(PlayUntil([&] { return Count() > n; }));
  EXPECT_EQ(Note(n), Note(n % 2100));  // goes on from where it paused
}

// Play is called on the same slot twenty times while music runs, and the player is then deleted in
// the middle of the song; the test passes if nothing crashes or hangs and rendering still works
// afterwards.
TEST_F(MidiPlayer, DeletingAPlayerEndsItsThreadWhilePlaying) {
  WriteFile("bgm/a.mid", ManyNotes(3000));
  cMidiSet set;
  set.m_vecMidi.resize(1);
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(set.Play(0, "bgm\\a.mid", TRUE), 1);
    Render(64 * (i + 1));
  }
  set.m_vecMidi[0].reset();
  Render(1000);
}

// A failure on the player's own thread is reported and silences that player; the caller goes on
// and the next piece plays.
TEST_F(MidiPlayer, AFailureOnThePlayersThreadStopsTheMusic) {
  WriteFile("bgm/long.mid", ManyNotes(6000));
  const std::thread::id caller = std::this_thread::get_id();
  // The fault throws only on a thread other than the caller's, so Play itself succeeds and the
  // first failure happens on the player's thread.
  HostMidiSetOutFault([caller] {
    if (std::this_thread::get_id() != caller) throw std::runtime_error("out of memory");
  });
  cMidiSet set;
  set.m_vecMidi.resize(1);
  ASSERT_EQ(set.Play(0, "bgm\\long.mid", TRUE), 1);
  cMidi* p = set.m_vecMidi[0].get();
  // After the failure the state is 0 before all 6000 notes are sent, no more notes arrive, and
  // Restart does not start it again. Once the fault is cleared, a new Play of the same file starts
  // over from note 0.
  ASSERT_TRUE(PlayUntil([&] { return p->GetState() == 0; }));
  const size_t n = Count();
  EXPECT_LT(n, 6000u);
  Render(20000);
  EXPECT_EQ(Count(), n);
  p->Restart(TRUE);
  EXPECT_EQ(p->GetState(), 0);
  Render(5000);
  EXPECT_EQ(Count(), n);
  EXPECT_NE(m_folder.Report().find("long.mid stopped: out of memory"), std::string::npos) << m_folder.Report();
  HostMidiSetOutFault(nullptr);
  ASSERT_EQ(set.Play(0, "bgm\\long.mid", FALSE), 1);
  ASSERT_TRUE(PlayUntil([&] { return Count() >= n + 6000; }));
  EXPECT_EQ(Note(n), Note(0));
}

// System statuses and bytes that are not data where data belongs are read and kept in time, but
// only channel messages reach the synthesiser.
TEST_F(MidiPlayer, OnlyChannelMessagesReachTheSynthesiser) {
  Track t;
  Ev(t.events, 0, {0x90, 0x40, 0x40});
  Ev(t.events, 1, {0xF8, 0x00, 0x00});
  Ev(t.events, 1, {0xFE, 0x00, 0x00});
  Ev(t.events, 1, {0x91, 0x41, 0x92});  // a status byte where the velocity belongs
  Ev(t.events, 1, {0xC1, 0x85});
  Ev(t.events, 1, {0x80, 0x40, 0x00});
  WriteFile("bgm/rt.mid", MakeSmf(0, 96, {t}));
  cMidiSet set;
  set.m_vecMidi.resize(1);
  ASSERT_EQ(set.Play(0, "bgm\\rt.mid", FALSE), 1);
  cMidi* p = set.m_vecMidi[0].get();
  ASSERT_TRUE(PlayUntil([&] { return p->GetState() == 0; }));
  // Of the six events, only the first note on and the final note off reach the sink; the system
  // statuses and the two messages with a status byte where data belongs do not.
  ASSERT_EQ(Count(), 2u);
  EXPECT_EQ(Note(0), 0x404090u);
  EXPECT_EQ(Note(1), 0x004080u);
}

TEST_F(MidiPlayer, RefusesNamesAndFilesItCannotPlay) {
  WriteFile("bgm/a.mid", ManyNotes(3));
  WriteFile("bgm/A.MID", ManyNotes(3));
  WriteFile("bgm/bad.mid", Bytes{'M', 'T', 'h', 'd'});
  cMidiSet set;
  set.m_vecMidi.resize(1);
  // A ".MID" name is refused and leaves the slot empty, and so is a name with no extension. A file
  // that cannot be read leaves a cMidi without an image in the slot, and a readable file then
  // plays again.
  EXPECT_EQ(set.Play(0, "bgm\\A.MID", TRUE), 0);
  EXPECT_EQ(set.m_vecMidi[0], nullptr);
  EXPECT_EQ(set.Play(0, "bgm\\noext", TRUE), 0);
  EXPECT_EQ(set.Play(0, "bgm\\bad.mid", TRUE), 0);
  ASSERT_NE(set.m_vecMidi[0], nullptr);  // stays until the next piece
  EXPECT_FALSE(set.m_vecMidi[0]->HasImage());
  EXPECT_EQ(set.Play(0, "bgm\\a.mid", TRUE), 1);
}

TEST(MidiPlayerSynth, AMidiFileSounds) {
  // Without a SoundFont the test is skipped. Otherwise a single note of 0x3C at velocity 127, held
  // for 96 ticks on program 0, must render with a peak above 500.
  if (!std::filesystem::exists(HostMidiSoundFontPath())) GTEST_SKIP() << "no SoundFont";
  SoundFolder folder;
  Track t;
  Ev(t.events, 0, {0xC0, 0x00});
  Ev(t.events, 0, {0x90, 0x3C, 0x7F});
  Ev(t.events, 96, {0x80, 0x3C, 0x00});
  WriteFile("bgm/note.mid", MakeSmf(0, 96, {t}));
  cMidiSet set;
  set.m_vecMidi.resize(1);
  ASSERT_EQ(set.Play(0, "bgm\\note.mid", FALSE), 1);
  auto v = Render(10000);
  EXPECT_GT(Peak(v, 2000, 10000), 500);
  set.m_vecMidi[0].reset();
}

}  // namespace
