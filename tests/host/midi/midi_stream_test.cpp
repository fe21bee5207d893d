#include "host/midi/midi_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "host/midi/synth.h"
#include "host/msg/messages.h"
#include "sound_fixtures.h"

using namespace sndtest;

namespace {

struct Got {
  DWORD dwMsg;
  uint64_t qwFrame;
};

// A stream open on the test thread's queue, its short messages collected by the sink.
class HostMidiStream : public ::testing::Test {
 protected:
  void SetUp() override {
    hostaudio::MixerSetOffline(true);
    HostMidiSetEventSink([this](DWORD dwMsg, uint64_t qwFrame) { m_vecGot.push_back({dwMsg, qwFrame}); });
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    }
    UINT uDev = MIDI_MAPPER;
    ASSERT_EQ(midiStreamOpen(&m_hms, &uDev, 1, GetCurrentThreadId(), 0, CALLBACK_THREAD), MMSYSERR_NOERROR);
    m_buf.assign(4096, 0);
    m_hdr = MIDIHDR{};
    m_hdr.lpData = m_buf.data();
    m_hdr.dwBufferLength = static_cast<DWORD>(m_buf.size());
  }
  void TearDown() override {
    midiOutReset(m_hms);
    midiStreamClose(m_hms);
    HostMidiSetEventSink(nullptr);
  }
  void Add(DWORD dwDelta, DWORD dwEvent) {
    const DWORD a[3] = {dwDelta, 0, dwEvent};
    std::memcpy(m_buf.data() + m_hdr.dwBytesRecorded, a, 12);
    m_hdr.dwBytesRecorded += 12;
  }
  void Queue() {
    ASSERT_EQ(midiOutPrepareHeader(m_hms, &m_hdr, sizeof m_hdr), MMSYSERR_NOERROR);
    ASSERT_EQ(midiStreamOut(m_hms, &m_hdr, sizeof m_hdr), MMSYSERR_NOERROR);
  }
  void SetDiv(DWORD dwDiv) {
    MIDIPROPTIMEDIV p{8, dwDiv};
    ASSERT_EQ(midiStreamProperty(m_hms, reinterpret_cast<BYTE*>(&p), MIDIPROP_SET | MIDIPROP_TIMEDIV), MMSYSERR_NOERROR);
  }
  std::vector<MSG> Messages() {
    std::vector<MSG> v;
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) v.push_back(m);
    return v;
  }

  SoundFolder m_folder;
  HMIDISTRM m_hms = nullptr;
  std::vector<char> m_buf;
  MIDIHDR m_hdr{};
  std::vector<Got> m_vecGot;
};

TEST_F(HostMidiStream, TicksFollowTempoAndDivision) {
  SetDiv(96);
  Add(0, 0x403C90);
  Add(96, 0x403E90);                         // a quarter at 500000 us: half a second
  Add(0, (DWORD{MEVT_TEMPO} << 24) | 250000);  // twice as fast from here
  Add(96, 0x404090);
  Queue();
  Render(1000);
  EXPECT_TRUE(m_vecGot.empty());  // not started yet
  ASSERT_EQ(midiStreamRestart(m_hms), MMSYSERR_NOERROR);
  Render(40000);
  ASSERT_EQ(m_vecGot.size(), 3u);
  EXPECT_EQ(m_vecGot[0].qwFrame, 0u);
  EXPECT_EQ(m_vecGot[1].qwFrame, 22050u);
  EXPECT_EQ(m_vecGot[2].qwFrame, 22050u + 11025u);
  EXPECT_EQ(m_vecGot[2].dwMsg, 0x404090u);
}

TEST_F(HostMidiStream, SmpteDivisionCountsTicksPerSecond) {
  SetDiv(0xE728);  // 25 frames of 40 ticks: 1000 ticks a second
  Add(1000, 0x403C90);
  Add(500, 0x403E90);
  Queue();
  midiStreamRestart(m_hms);
  Render(70000);
  ASSERT_EQ(m_vecGot.size(), 2u);
  EXPECT_EQ(m_vecGot[0].qwFrame, 44100u);
  EXPECT_EQ(m_vecGot[1].qwFrame, 44100u + 22050u);
  MIDIPROPTIMEDIV bad{8, 0};
  EXPECT_EQ(midiStreamProperty(m_hms, reinterpret_cast<BYTE*>(&bad), MIDIPROP_SET | MIDIPROP_TIMEDIV),
            MMSYSERR_INVALPARAM);
}

TEST_F(HostMidiStream, LastEventMarksTheBufferDoneBeforeItsCallback) {
  Add(0, 0x403C90);
  Add(10, MEVT_F_CALLBACK | 0x002FFF);  // the song's end marker
  Queue();
  EXPECT_TRUE(MidiHeaderFlags(&m_hdr) & MHDR_INQUEUE);
  midiStreamRestart(m_hms);
  Render(10000);
  // The end marker is a system message: it never reaches the synthesiser.
  ASSERT_EQ(m_vecGot.size(), 1u);
  EXPECT_EQ(m_vecGot[0].dwMsg, 0x403C90u);
  EXPECT_EQ(MidiHeaderFlags(&m_hdr) & (MHDR_INQUEUE | MHDR_DONE), MHDR_DONE);
  std::vector<MSG> msgs = Messages();
  ASSERT_GE(msgs.size(), 3u);
  EXPECT_EQ(msgs[0].message, MM_MOM_OPEN);
  EXPECT_EQ(msgs[1].message, MM_MOM_POSITIONCB);
  EXPECT_EQ(reinterpret_cast<MIDIHDR*>(msgs[1].lParam), &m_hdr);
  EXPECT_EQ(m_hdr.dwOffset, 12u);
  EXPECT_EQ(msgs[2].message, MM_MOM_DONE);
  // A buffer that is done can be queued again.
  EXPECT_EQ(midiStreamOut(m_hms, &m_hdr, sizeof m_hdr), MMSYSERR_NOERROR);
}

TEST_F(HostMidiStream, OnlyChannelMessagesGoOn) {
  const DWORD aSent[] = {0x403C90, 0x0000F8, 0x0000FE, 0x0201F2, 0x903C90, 0x803C90, 0x0085C0, 0x0005C0,
                         0x7F05C0, 0x00403C, 0x7F7FE0};
  for (DWORD dw : aSent) Add(0, dw);
  Queue();
  midiStreamRestart(m_hms);
  Render(1000);
  std::vector<DWORD> vecGot;
  for (const Got& g : m_vecGot) vecGot.push_back(g.dwMsg);
  // A one-data-byte message ignores the byte above its data.
  EXPECT_EQ(vecGot, (std::vector<DWORD>{0x403C90, 0x0005C0, 0x7F05C0, 0x7F7FE0}));
}

TEST_F(HostMidiStream, PauseHoldsTheClockAndStopReturnsTheBuffers) {
  SetDiv(96);
  Add(0, 0x403C90);
  Add(96, 0x403E90);
  Queue();
  midiStreamRestart(m_hms);
  Render(10000);
  ASSERT_EQ(midiStreamPause(m_hms), MMSYSERR_NOERROR);
  Render(50000);
  EXPECT_EQ(m_vecGot.size(), 1u);
  midiStreamRestart(m_hms);
  Render(12051);
  ASSERT_EQ(m_vecGot.size(), 2u);
  EXPECT_EQ(m_vecGot[1].qwFrame, 22050u);

  m_hdr.dwBytesRecorded = 0;
  Add(1000, 0x403C90);
  Queue();
  EXPECT_EQ(midiOutUnprepareHeader(m_hms, &m_hdr, sizeof m_hdr), MIDIERR_STILLPLAYING);
  EXPECT_EQ(midiStreamClose(m_hms), MIDIERR_STILLPLAYING);
  ASSERT_EQ(midiStreamStop(m_hms), MMSYSERR_NOERROR);
  EXPECT_EQ(MidiHeaderFlags(&m_hdr) & (MHDR_INQUEUE | MHDR_DONE), MHDR_DONE);
  EXPECT_EQ(midiOutUnprepareHeader(m_hms, &m_hdr, sizeof m_hdr), MMSYSERR_NOERROR);
}

TEST_F(HostMidiStream, ADeviceThatComesUpLateStartsTheMusicFromItsBeginning) {
  SetDiv(96);
  Add(0, 0x403C90);
  Add(96, MEVT_F_CALLBACK | 0x403E90);  // half a second later, the buffer's last event
  HostMidiHoldDevice(true);
  Queue();
  midiStreamRestart(m_hms);
  Render(40000);
  // Nothing has played and nothing came back while the device was not up.
  EXPECT_TRUE(m_vecGot.empty());
  EXPECT_TRUE(MidiHeaderFlags(&m_hdr) & MHDR_INQUEUE);
  for (const MSG& m : Messages()) EXPECT_EQ(m.message, static_cast<UINT>(MM_MOM_OPEN));
  HostMidiHoldDevice(false);
  Render(30000);
  ASSERT_EQ(m_vecGot.size(), 2u);
  EXPECT_EQ(m_vecGot[0].qwFrame, 0u);
  EXPECT_EQ(m_vecGot[1].qwFrame, 22050u);
  std::vector<MSG> msgs = Messages();
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(msgs[0].message, static_cast<UINT>(MM_MOM_POSITIONCB));
  EXPECT_EQ(msgs[1].message, static_cast<UINT>(MM_MOM_DONE));
}

TEST_F(HostMidiStream, OneStreamAtATimeAndHandlesAreChecked) {
  HMIDISTRM h2 = nullptr;
  UINT uDev = MIDI_MAPPER;
  EXPECT_EQ(midiStreamOpen(&h2, &uDev, 1, GetCurrentThreadId(), 0, CALLBACK_THREAD), MMSYSERR_ALLOCATED);
  EXPECT_EQ(midiStreamRestart(nullptr), MMSYSERR_INVALHANDLE);
  EXPECT_EQ(midiStreamOut(m_hms, &m_hdr, sizeof m_hdr), MIDIERR_UNPREPARED);
  char szText[512];
  EXPECT_TRUE(mciGetErrorStringA(MMSYSERR_NODRIVER, szText, sizeof szText));
  EXPECT_GT(std::strlen(szText), 0u);
}

// A stream that plays one short note with no sink: the synthesiser's own path.
struct OneNoteStream {
  HMIDISTRM hms = nullptr;
  std::vector<char> buf = std::vector<char>(64, 0);
  MIDIHDR hdr{};
  MMRESULT Open() {
    UINT uDev = MIDI_MAPPER;
    return midiStreamOpen(&hms, &uDev, 1, GetCurrentThreadId(), 0, CALLBACK_THREAD);
  }
  void Play() {
    hdr.lpData = buf.data();
    hdr.dwBufferLength = 64;
    const DWORD a[6] = {0, 0, 0x7F3C90, 192, 0, 0x003C80};  // a note of a second: two quarters of 96 ticks
    std::memcpy(buf.data(), a, sizeof a);
    hdr.dwBytesRecorded = sizeof a;
    MIDIPROPTIMEDIV p{8, 96};
    midiStreamProperty(hms, reinterpret_cast<BYTE*>(&p), MIDIPROP_SET | MIDIPROP_TIMEDIV);
    midiOutPrepareHeader(hms, &hdr, sizeof hdr);
    midiStreamOut(hms, &hdr, sizeof hdr);
    midiStreamRestart(hms);
  }
  MMRESULT Close() {
    midiOutReset(hms);
    midiOutUnprepareHeader(hms, &hdr, sizeof hdr);
    MMRESULT r = midiStreamClose(hms);
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    }
    return r;
  }
};

TEST(HostMidiSynth, ASoundFontThatCannotLoadIsToldAndTriedAgain) {
  if (hostmidi::cSynth::State() == hostmidi::cSynth::eLOAD::READY) GTEST_SKIP() << "a SoundFont loaded before";
  SoundFolder folder;
  const char* szOld = std::getenv("QM_SOUNDFONT");
  const std::string strOld = szOld ? szOld : "";
  OneNoteStream s;
  setenv("QM_SOUNDFONT", "missing.sf2", 1);
  EXPECT_EQ(s.Open(), MMSYSERR_NODRIVER);  // nothing to load: told at once
  WriteFile("bad.sf2", Bytes(4096, 0x5A));
  setenv("QM_SOUNDFONT", "bad.sf2", 1);
  ASSERT_EQ(s.Open(), MMSYSERR_NOERROR);  // the load goes on behind the open
  EXPECT_FALSE(HostMidiWaitSynth());
  s.Play();
  auto v = Render(50000);
  // The stream plays on without sound, its buffer coming back in time.
  EXPECT_EQ(Peak(v, 0, 50000), 0);
  EXPECT_EQ(MidiHeaderFlags(&s.hdr) & (MHDR_INQUEUE | MHDR_DONE), MHDR_DONE);
  EXPECT_EQ(s.Close(), MMSYSERR_NOERROR);
  EXPECT_EQ(s.Open(), MMSYSERR_NODRIVER);  // the failed load is told to the next open
  ASSERT_EQ(s.Open(), MMSYSERR_NOERROR);   // and the one after tries again
  EXPECT_FALSE(HostMidiWaitSynth());
  EXPECT_EQ(s.Close(), MMSYSERR_NOERROR);
  EXPECT_EQ(s.Open(), MMSYSERR_NODRIVER);
  if (szOld)
    setenv("QM_SOUNDFONT", strOld.c_str(), 1);
  else
    unsetenv("QM_SOUNDFONT");
}

// A load asked for while loads are deferred does not run: the stream waits for it with its clock
// standing. Once the deferral ends the load runs (here it fails) and the stream goes on.
TEST(HostMidiSynth, ALoadAskedForWhileDeferredStartsWhenTheDeferralEnds) {
  if (hostmidi::cSynth::State() == hostmidi::cSynth::eLOAD::READY) GTEST_SKIP() << "a SoundFont loaded before";
  SoundFolder folder;
  const char* szOld = std::getenv("QM_SOUNDFONT");
  const std::string strOld = szOld ? szOld : "";
  WriteFile("bad.sf2", Bytes(4096, 0x5A));
  setenv("QM_SOUNDFONT", "bad.sf2", 1);
  OneNoteStream s;
  HostMidiDeferSynthLoad(true);
  EXPECT_EQ(s.Open(), MMSYSERR_NOERROR);
  EXPECT_FALSE(HostMidiSynthLoading());  // asked for, not running
  s.Play();
  Render(50000);
  EXPECT_EQ(MidiHeaderFlags(&s.hdr) & (MHDR_INQUEUE | MHDR_DONE), MHDR_INQUEUE);
  HostMidiDeferSynthLoad(false);
  EXPECT_FALSE(HostMidiWaitSynth());
  Render(50000);
  EXPECT_EQ(MidiHeaderFlags(&s.hdr) & (MHDR_INQUEUE | MHDR_DONE), MHDR_DONE);
  EXPECT_EQ(s.Close(), MMSYSERR_NOERROR);
  EXPECT_EQ(s.Open(), MMSYSERR_NODRIVER);  // the failed load is told to the next open
  if (szOld)
    setenv("QM_SOUNDFONT", strOld.c_str(), 1);
  else
    unsetenv("QM_SOUNDFONT");
}

TEST(HostMidiSynth, NotesSoundThroughTheSoundFont) {
  if (!std::filesystem::exists(HostMidiSoundFontPath())) GTEST_SKIP() << "no SoundFont";
  hostaudio::MixerSetOffline(true);
  OneNoteStream s;
  ASSERT_EQ(s.Open(), MMSYSERR_NOERROR);
  ASSERT_TRUE(HostMidiWaitSynth());  // the SoundFont loads off the caller's thread
  s.Play();
  auto v = Render(8000);
  EXPECT_GT(Peak(v, 1000, 8000), 500);
  EXPECT_EQ(s.Close(), MMSYSERR_NOERROR);
}

}  // namespace
