/*
 * Plays buffers of timed MIDI events through the mixer. midiStreamOpen creates the single cStream,
 * adds it as a mixer source and posts MM_MOM_OPEN to the callback thread. midiStreamOut queues
 * prepared headers, and the mixer thread's Mix turns played frames into ticks and sends each due
 * event to the synthesiser or to a test sink. Every stream and header call takes the mixer lock
 * and checks the handle against the set of open streams before using it. Buffers go back to the
 * player as MM_MOM_DONE thread messages, and flagged events as MM_MOM_POSITIONCB; a stream must be
 * stopped or reset before it can be closed.
 */
#include "host/midi/midi_stream.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>

#include "host/audio/mixer.h"
#include "host/midi/midi_message.h"
#include "host/midi/synth.h"
#include "host/msg/messages.h"
#include "host/text/cp932.h"

namespace {

using hostaudio::MixerMutex;
using hostmidi::cSynth;

constexpr int kRate = hostaudio::kMixRate;

// The flags are read and written through atomic_ref because the player reads them from its own
// thread without the mixer lock (MidiHeaderFlags) while the mixer thread changes them; the release
// store publishes a buffer's done state.
DWORD LoadFlags(const MIDIHDR* pmh) { return std::atomic_ref<const DWORD>(pmh->dwFlags).load(std::memory_order_acquire); }
void StoreFlags(MIDIHDR* pmh, DWORD dw) { std::atomic_ref<DWORD>(pmh->dwFlags).store(dw, std::memory_order_release); }

// Created once and never destroyed. An empty sink means events go to the synthesiser.
MIDIEVENTSINK& Sink() {
  static MIDIEVENTSINK* s_pSink = new MIDIEVENTSINK;
  return *s_pSink;
}

// A test hook that midiStreamOut runs before it looks up the handle; empty means none.
std::function<void()>& OutFault() {
  static auto* s_pFault = new std::function<void()>;
  return *s_pFault;
}

bool g_bHeldDevice = false;  // tests: streams wait as for a synthesiser still loading

class cStream;
// Used both to refuse a second open and to check handles.
std::set<cStream*>& OpenStreams() {
  static std::set<cStream*>* s_pSet = new std::set<cStream*>;
  return *s_pSet;
}

// One open stream: queued buffers played against a tick clock at the mixer's rate. All state is
// guarded by the mixer's lock. A stream whose synthesiser is still loading is a device not yet up:
// its clock waits, so the music starts from its beginning once the synthesiser is ready.
class cStream : public hostaudio::cMixSource {
 public:
  // dwThreadId is the thread that gets the MM_MOM_* messages. bAwaitSynth is set when the
  // synthesiser was requested at open; DeviceUp then picks the synthesiser up.
  cStream(DWORD dwThreadId, bool bAwaitSynth) : m_dwThreadId(dwThreadId), m_bAwaitSynth(bAwaitSynth) {}

  // Fills nFrames stereo frames, two floats per frame. While the stream runs, the block is cut at
  // each event's due frame: with an event due in 100 frames of a 512-frame block, the synthesiser
  // mixes 100 frames, the event goes out on the next pass, and the rest follows. DispatchDue
  // leaves a wait only when it is above 0, so each pass advances. While paused, the whole block is
  // mixed at once and the clock stands still.
  void Mix(float* pMix, int nFrames) override {
    if (!DeviceUp()) return;
    int nDone = 0;
    while (nDone < nFrames) {
      int n = nFrames - nDone;
      if (m_bRunning) {
        DispatchDue();
        if (m_bHaveWait) n = static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(n), m_qwWait));
      }
      // With a sink installed the synthesiser is not mixed; the sink gets the messages instead.
      if (m_pSynth && !Sink()) m_pSynth->Mix(pMix + 2 * nDone, n);
      if (m_bRunning) {
        if (m_bHaveWait) m_qwWait -= static_cast<uint64_t>(n);
        // m_qwFrame counts only frames played while running, and it is the time the sink receives
        // with each message.
        m_qwFrame += static_cast<uint64_t>(n);
      }
      nDone += n;
    }
  }

  // Accepts either ticks per quarter note (any nonzero 15-bit value) or an SMPTE division, whose
  // high byte is the negative frame rate and whose low byte is ticks per frame. For 0xE728 the
  // high byte is -25, so 25 fps at 40 ticks per frame.
  MMRESULT SetTimeDiv(DWORD dwDiv) {
    if (dwDiv & 0xFFFF0000u) return MMSYSERR_INVALPARAM;
    if (dwDiv & 0x8000u) {
      const int nFps = -static_cast<int8_t>(static_cast<uint8_t>(dwDiv >> 8));
      const int nTpf = static_cast<int>(dwDiv & 0xFF);
      if ((nFps != 24 && nFps != 25 && nFps != 29 && nFps != 30) || nTpf == 0) return MMSYSERR_INVALPARAM;
    } else if (dwDiv == 0) {
      return MMSYSERR_INVALPARAM;
    }
    m_dwTimeDiv = dwDiv;
    return MMSYSERR_NOERROR;
  }
  DWORD TimeDiv() const { return m_dwTimeDiv; }
  // Microseconds per quarter note, kept to the 24 bits a tempo event carries; it is used only for
  // non-SMPTE divisions.
  void SetTempo(DWORD dwTempo) { m_dwTempo = dwTempo & 0x00FFFFFF; }
  DWORD Tempo() const { return m_dwTempo; }

  // The header must be prepared and not already queued, and its recorded bytes must fit its
  // buffer. One store then clears MHDR_DONE and sets MHDR_INQUEUE and MHDR_ISSTRM.
  MMRESULT Out(MIDIHDR* pmh) {
    const DWORD dwFlags = LoadFlags(pmh);
    if (!(dwFlags & MHDR_PREPARED)) return MIDIERR_UNPREPARED;
    if (dwFlags & MHDR_INQUEUE) return MIDIERR_STILLPLAYING;
    if (pmh->dwBytesRecorded > pmh->dwBufferLength) return MMSYSERR_INVALPARAM;
    StoreFlags(pmh, (dwFlags & ~MHDR_DONE) | MHDR_INQUEUE | MHDR_ISSTRM);
    m_queue.push_back(pmh);
    return MMSYSERR_NOERROR;
  }

  // Only lets the clock run again, so play resumes from the position Pause left.
  void Restart() { m_bRunning = true; }
  // Held notes are silenced because the clock, and with it their note-offs, stands still until
  // Restart.
  void Pause() {
    if (!m_bRunning) return;
    m_bRunning = false;
    if (m_pSynth) m_pSynth->NotesOff();
  }
  // Stops, returns every buffer and rewinds the clock.
  void Stop(bool bSoundsOff) {
    // Close and reset ask for SoundsOff and a plain stop for NotesOff. Every queued buffer then
    // goes back with MM_MOM_DONE, in queue order.
    m_bRunning = false;
    if (m_pSynth) {
      if (bSoundsOff) m_pSynth->SoundsOff();
      else m_pSynth->NotesOff();
    }
    while (!m_queue.empty()) FinishFront();
    // Clearing the clock makes the next buffer start from its first event with no fraction carried
    // over.
    m_dwOffset = 0;
    m_bHaveWait = false;
    m_qwWait = 0;
    m_qwRemainder = 0;
    m_qwFrame = 0;
  }
  bool Queued() const { return !m_queue.empty(); }
  // wParam is the stream pointer the player got as its handle, so each message names its stream.
  void Post(UINT uMsg, MIDIHDR* pmh) {
    PostThreadMessage(m_dwThreadId, uMsg, reinterpret_cast<WPARAM>(this), reinterpret_cast<LPARAM>(pmh));
  }

 private:
  // Frames per tick as a fraction num / den.
  void TickFraction(unsigned __int128& num, unsigned __int128& den) const {
    // For SMPTE divisions, frames per tick are rate / (fps × ticks per frame); 29 means 30000/1001
    // frames a second, hence rate × 1001 / (30000 × tpf). Otherwise frames per tick are tempo ×
    // rate / (division × 1000000): tempo 500000 and division 96 at a rate of 48000 give 250 frames
    // per tick. 128-bit values keep the product with a 32-bit delta from overflowing.
    if (m_dwTimeDiv & 0x8000u) {
      const int nFps = -static_cast<int8_t>(static_cast<uint8_t>(m_dwTimeDiv >> 8));
      const unsigned nTpf = m_dwTimeDiv & 0xFF;
      if (nFps == 29) {
        num = static_cast<unsigned __int128>(kRate) * 1001;
        den = static_cast<unsigned __int128>(30000) * nTpf;
      } else {
        num = kRate;
        den = static_cast<unsigned __int128>(nFps) * nTpf;
      }
    } else {
      num = static_cast<unsigned __int128>(m_dwTempo) * kRate;
      den = static_cast<unsigned __int128>(m_dwTimeDiv) * 1000000u;
    }
  }

  // Ends the front buffer before all of its events are read. It is used for empty or cut-off
  // buffers and by Stop, and it resets the offset for the next buffer.
  void FinishFront() {
    MIDIHDR* pmh = m_queue.front();
    m_queue.pop_front();
    StoreFlags(pmh, (LoadFlags(pmh) & ~MHDR_INQUEUE) | MHDR_DONE);
    m_dwOffset = 0;
    Post(MM_MOM_DONE, pmh);
  }

  // Sends every event whose time has come.
  void DispatchDue() {
    while (!m_queue.empty()) {
      MIDIHDR* pmh = m_queue.front();
      const DWORD dwLen = pmh->dwBytesRecorded;
      // A buffer whose events were all read is finished below. This case catches buffers with no
      // data or with fewer than 12 bytes left.
      if (m_dwOffset + 12 > dwLen || !pmh->lpData) {
        FinishFront();
        m_bHaveWait = false;
        continue;
      }
      // Each event has 12 bytes: a delta in ticks, a stream ID that is not read, and the event
      // word.
      const uint8_t* p = reinterpret_cast<const uint8_t*>(pmh->lpData) + m_dwOffset;
      DWORD dwDelta, dwEvent;
      std::memcpy(&dwDelta, p, 4);
      std::memcpy(&dwEvent, p + 8, 4);
      // The wait is worked out once, when the event reaches the front, and Mix counts it down. The
      // remainder carries the fraction of a frame forward: with 7/3 frames per tick and deltas of
      // 1, 1, 1, the waits are 2, 2, 3 and the remainders 1, 2, 0, so exactly 7 frames pass.
      if (!m_bHaveWait) {
        unsigned __int128 num, den;
        TickFraction(num, den);
        const unsigned __int128 acc = num * dwDelta + m_qwRemainder;
        const unsigned __int128 frames = acc / den;
        m_qwRemainder = static_cast<uint64_t>(acc % den);
        m_qwWait = frames > UINT64_MAX ? UINT64_MAX : static_cast<uint64_t>(frames);
        m_bHaveWait = true;
      }
      // Not due yet: Mix plays m_qwWait frames before calling again.
      if (m_qwWait > 0) return;
      m_bHaveWait = false;

      DWORD dwSize = 12;
      // The low 24 bits of a long event give its parameter byte count, padded to a multiple of 4:
      // a 5-byte SysEx takes 12 + 8 = 20 bytes.
      if (dwEvent & MEVT_F_LONG) {
        const DWORD dwMsgLen = MevtEventParm(dwEvent);
        const uint64_t qwSize = 12 + ((uint64_t{dwMsgLen} + 3) & ~uint64_t{3});
        // A long event that runs past the recorded bytes ends the buffer without being sent.
        if (m_dwOffset + qwSize > dwLen) {
          FinishFront();
          continue;
        }
        dwSize = static_cast<DWORD>(qwSize);
        // Only MEVT_LONGMSG events carrying a well-formed SysEx reach the synthesiser, and none
        // while a sink is set; other long events are only stepped over.
        if (MevtEventType(dwEvent) == MEVT_LONGMSG && m_pSynth && !Sink() &&
            IsSysExMessage(p + 12, dwMsgLen))
          m_pSynth->SysEx(p + 12, dwMsgLen);
      } else {
        // A tempo event changes the wait of the events after it, since each wait is computed when
        // its event reaches the front; other types are only timed.
        switch (MevtEventType(dwEvent)) {
          case MEVT_SHORTMSG: SendShort(MevtEventParm(dwEvent)); break;
          case MEVT_TEMPO: SetTempo(MevtEventParm(dwEvent)); break;
          default: break;
        }
      }
      const DWORD dwEventOffset = m_dwOffset;
      m_dwOffset += dwSize;
      // The buffer counts as finished when fewer than 12 bytes follow the event.
      const bool bLast = m_dwOffset + 12 > dwLen;
      if (bLast) {
        // The buffer is marked done before the callback of its last event goes out, so the
        // player can fill it again when it handles that callback.
        m_queue.pop_front();
        StoreFlags(pmh, (LoadFlags(pmh) & ~MHDR_INQUEUE) | MHDR_DONE);
        m_dwOffset = 0;
      }
      if (dwEvent & MEVT_F_CALLBACK) {
        // The player learns which event asked for the callback from the header's dwOffset.
        pmh->dwOffset = dwEventOffset;
        Post(MM_MOM_POSITIONCB, pmh);
      }
      // MM_MOM_DONE follows any MM_MOM_POSITIONCB of the same event.
      if (bLast) Post(MM_MOM_DONE, pmh);
    }
  }

  // Takes the synthesiser once its load has ended; a load that failed leaves the stream playing
  // with no sound, its clock and callbacks going on.
  bool DeviceUp() {
    // A held device keeps the stream silent with its clock stopped.
    if (g_bHeldDevice) return false;
    if (!m_bAwaitSynth) return true;
    if (cSynth::State() == cSynth::eLOAD::LOADING) return false;
    m_bAwaitSynth = false;
    m_pSynth = cSynth::Loaded();
    // Reset gives the synthesiser a clean state before the first event.
    if (m_pSynth) m_pSynth->Reset();
    return true;
  }

  void SendShort(DWORD dwMsg) {
    if (!IsChannelMessage(dwMsg)) return;  // system messages, and anything that is not a message
    if (Sink()) {
      // The sink receives the message with the stream frame it falls on.
      Sink()(dwMsg, m_qwFrame);
      return;
    }
    if (m_pSynth) m_pSynth->ShortMessage(dwMsg);
  }

  DWORD m_dwThreadId;
  bool m_bAwaitSynth;
  cSynth* m_pSynth = nullptr;
  std::deque<MIDIHDR*> m_queue;
  DWORD m_dwOffset = 0;  // next event in the front buffer
  bool m_bRunning = false;
  bool m_bHaveWait = false;
  uint64_t m_qwWait = 0;       // frames until the next event is due
  uint64_t m_qwRemainder = 0;  // the fraction of a frame carried between events
  uint64_t m_qwFrame = 0;      // frames played since the last stop
  DWORD m_dwTimeDiv = 96;
  DWORD m_dwTempo = 500000;
};

// The handle is only a pointer value until the set confirms it; an unknown handle gives null.
cStream* Find(HMIDI__* h) {
  auto* p = reinterpret_cast<cStream*>(h);
  return OpenStreams().count(p) ? p : nullptr;
}

}  // namespace

// Only device 0 or the mapper, a single stream and thread callbacks are accepted, and dwCallback
// is taken as the thread ID. Without a sink, the synthesiser load is requested here, and a load
// already known to have failed refuses the open.
MMRESULT midiStreamOpen(HMIDISTRM* phms, UINT* puDeviceID, DWORD cMidi, uintptr_t dwCallback, uintptr_t,
                        DWORD fdwOpen) {
  if (!phms) return MMSYSERR_INVALPARAM;
  *phms = nullptr;
  if (cMidi != 1 || (puDeviceID && *puDeviceID != MIDI_MAPPER && *puDeviceID != 0)) return MMSYSERR_BADDEVICEID;
  if ((fdwOpen & 0x00070000) != CALLBACK_THREAD) return MMSYSERR_INVALFLAG;
  bool bAwaitSynth = false;
  {
    // The lock covers the checks. It is let go while the output device is acquired and taken again
    // to publish the stream.
    std::lock_guard lock(MixerMutex());
    if (!OpenStreams().empty()) return MMSYSERR_ALLOCATED;
    if (!Sink()) {
      if (cSynth::Request() == cSynth::eLOAD::FAILED) return MMSYSERR_NODRIVER;
      bAwaitSynth = true;
    }
  }
  if (!hostaudio::MixerAcquireDevice()) return MMSYSERR_NODRIVER;
  std::lock_guard lock(MixerMutex());
  // From here the mixer may call Mix as soon as the lock drops, but the clock stays stopped until
  // midiStreamRestart.
  auto* pStream = new cStream(static_cast<DWORD>(dwCallback), bAwaitSynth);
  OpenStreams().insert(pStream);
  hostaudio::MixerAddSource(pStream);
  *phms = reinterpret_cast<HMIDISTRM>(pStream);
  pStream->Post(MM_MOM_OPEN, nullptr);
  return MMSYSERR_NOERROR;
}

// Closing needs an empty queue, so the player must stop or reset first. MM_MOM_CLOSE carries the
// stream pointer, which is freed right after, so a handler can compare it but not use it. The
// device is released outside the lock, pairing the acquire in midiStreamOpen.
MMRESULT midiStreamClose(HMIDISTRM hms) {
  {
    std::lock_guard lock(MixerMutex());
    cStream* p = Find(hms);
    if (!p) return MMSYSERR_INVALHANDLE;
    if (p->Queued()) return MIDIERR_STILLPLAYING;
    p->Stop(true);
    p->Post(MM_MOM_CLOSE, nullptr);
    hostaudio::MixerRemoveSource(p);
    OpenStreams().erase(p);
    delete p;
  }
  hostaudio::MixerReleaseDevice();
  return MMSYSERR_NOERROR;
}

// lppropdata holds two DWORDs: a size, which must be 8, then the time division or tempo. Exactly
// one of MIDIPROP_SET and MIDIPROP_GET must be given. The 0x3FFFFFFF mask drops those two flag
// bits to leave the property, and a get writes the record back.
MMRESULT midiStreamProperty(HMIDISTRM hms, BYTE* lppropdata, DWORD dwProperty) {
  std::lock_guard lock(MixerMutex());
  cStream* p = Find(hms);
  if (!p) return MMSYSERR_INVALHANDLE;
  if (!lppropdata) return MMSYSERR_INVALPARAM;
  const bool bSet = (dwProperty & MIDIPROP_SET) != 0;
  const bool bGet = (dwProperty & MIDIPROP_GET) != 0;
  if (bSet == bGet) return MMSYSERR_INVALPARAM;
  DWORD adw[2];
  std::memcpy(adw, lppropdata, sizeof adw);
  if (adw[0] != 8) return MMSYSERR_INVALPARAM;
  switch (dwProperty & 0x3FFFFFFF) {
    case MIDIPROP_TIMEDIV:
      if (bSet) return p->SetTimeDiv(adw[1]);
      adw[1] = p->TimeDiv();
      break;
    case MIDIPROP_TEMPO:
      if (bSet) {
        p->SetTempo(adw[1]);
        return MMSYSERR_NOERROR;
      }
      adw[1] = p->Tempo();
      break;
    default:
      return MMSYSERR_INVALPARAM;
  }
  std::memcpy(lppropdata, adw, sizeof adw);
  return MMSYSERR_NOERROR;
}

MMRESULT midiStreamOut(HMIDISTRM hms, MIDIHDR* pmh, UINT cbmh) {
  std::unique_lock lock(MixerMutex());
  // The hook is copied and run with the lock released, so it may call stream functions itself. The
  // handle is looked up only afterwards, so a hook that closes the stream makes this call fail
  // with MMSYSERR_INVALHANDLE.
  if (OutFault()) {
    std::function<void()> fnFault = OutFault();
    lock.unlock();
    fnFault();
    lock.lock();
  }
  cStream* p = Find(hms);
  if (!p) return MMSYSERR_INVALHANDLE;
  // The header must at least reach the fields before dwOffset and must point at data.
  if (!pmh || cbmh < offsetof(MIDIHDR, dwOffset) || !pmh->lpData) return MMSYSERR_INVALPARAM;
  return p->Out(pmh);
}

MMRESULT midiStreamRestart(HMIDISTRM hms) {
  std::lock_guard lock(MixerMutex());
  cStream* p = Find(hms);
  if (!p) return MMSYSERR_INVALHANDLE;
  p->Restart();
  return MMSYSERR_NOERROR;
}

MMRESULT midiStreamPause(HMIDISTRM hms) {
  std::lock_guard lock(MixerMutex());
  cStream* p = Find(hms);
  if (!p) return MMSYSERR_INVALHANDLE;
  p->Pause();
  return MMSYSERR_NOERROR;
}

MMRESULT midiStreamStop(HMIDISTRM hms) {
  std::lock_guard lock(MixerMutex());
  cStream* p = Find(hms);
  if (!p) return MMSYSERR_INVALHANDLE;
  p->Stop(false);
  return MMSYSERR_NOERROR;
}

MMRESULT midiOutReset(HMIDIOUT hmo) {
  std::lock_guard lock(MixerMutex());
  cStream* p = Find(hmo);
  if (!p) return MMSYSERR_INVALHANDLE;
  // A reset is a stop that also cuts all sounds.
  p->Stop(true);
  return MMSYSERR_NOERROR;
}

MMRESULT midiOutPrepareHeader(HMIDIOUT hmo, MIDIHDR* pmh, UINT cbmh) {
  std::lock_guard lock(MixerMutex());
  if (!Find(hmo)) return MMSYSERR_INVALHANDLE;
  if (!pmh || cbmh < offsetof(MIDIHDR, dwOffset) || !pmh->lpData || pmh->dwBufferLength == 0)
    return MMSYSERR_INVALPARAM;
  // Preparing only sets MHDR_PREPARED, and a buffer of length 0 is refused.
  StoreFlags(pmh, LoadFlags(pmh) | MHDR_PREPARED);
  return MMSYSERR_NOERROR;
}

MMRESULT midiOutUnprepareHeader(HMIDIOUT hmo, MIDIHDR* pmh, UINT cbmh) {
  std::lock_guard lock(MixerMutex());
  if (!Find(hmo)) return MMSYSERR_INVALHANDLE;
  if (!pmh || cbmh < offsetof(MIDIHDR, dwOffset)) return MMSYSERR_INVALPARAM;
  const DWORD dwFlags = LoadFlags(pmh);
  // A header cannot be unprepared while it is still queued, that is, until its MM_MOM_DONE.
  if (dwFlags & MHDR_INQUEUE) return MIDIERR_STILLPLAYING;
  StoreFlags(pmh, dwFlags & ~MHDR_PREPARED);
  return MMSYSERR_NOERROR;
}

DWORD MidiHeaderFlags(const MIDIHDR* pmh) { return LoadFlags(pmh); }

BOOL mciGetErrorStringA(DWORD dwError, char* pszText, UINT cchText) {
  if (!pszText || cchText == 0) return FALSE;
  const char* szText;
  BOOL bKnown = TRUE;
  switch (dwError) {
    case MMSYSERR_NOERROR: szText = SJC("エラーはありません。"); break;
    case MMSYSERR_BADDEVICEID: szText = SJC("指定されたデバイスIDは範囲外です。"); break;
    case MMSYSERR_ALLOCATED: szText = SJC("指定されたデバイスは既に使用中です。"); break;
    case MMSYSERR_INVALHANDLE: szText = SJC("指定されたデバイスハンドルは無効です。"); break;
    case MMSYSERR_NODRIVER: szText = SJC("MIDI音源（サウンドフォント）を開けません。"); break;
    case MMSYSERR_NOMEM: szText = SJC("メモリが不足しています。"); break;
    case MMSYSERR_INVALFLAG: szText = SJC("無効なフラグが指定されました。"); break;
    case MMSYSERR_INVALPARAM: szText = SJC("無効なパラメータが指定されました。"); break;
    case MIDIERR_UNPREPARED: szText = SJC("ヘッダーが準備されていません。"); break;
    case MIDIERR_STILLPLAYING: szText = SJC("バッファがまだ再生中です。"); break;
    // Unknown codes still get a generic text but return FALSE.
    default: szText = SJC("不明なエラーです。"); bKnown = FALSE; break;
  }
  // snprintf cuts the text to fit cchText and always ends it with a NUL.
  std::snprintf(pszText, cchText, "%s", szText);
  return bKnown;
}

std::string HostMidiSoundFontPath() {
  const char* sz = std::getenv("QM_SOUNDFONT");
  // A nonempty QM_SOUNDFONT names the SoundFont; otherwise a fixed system path is used.
  if (sz && *sz) return sz;
  return "/usr/share/sounds/sf2/TimGM6mb.sf2";
}

void HostMidiSetEventSink(MIDIEVENTSINK fnSink) {
  std::lock_guard lock(MixerMutex());
  // Set under the mixer lock, so a Mix pass sees either the old sink or the new one throughout.
  Sink() = std::move(fnSink);
}

bool HostMidiSynthLoading() { return cSynth::LoadRunning(); }
void HostMidiDeferSynthLoad(bool bDeferred) { cSynth::DeferLoad(bDeferred); }
// True when a synthesiser ended up loaded.
bool HostMidiWaitSynth() { return cSynth::Wait() != nullptr; }

void HostMidiHoldDevice(bool bHeld) {
  std::lock_guard lock(MixerMutex());
  g_bHeldDevice = bHeld;
}

void HostMidiSetOutFault(std::function<void()> fnFault) {
  std::lock_guard lock(MixerMutex());
  // An empty function removes the hook.
  OutFault() = std::move(fnFault);
}
