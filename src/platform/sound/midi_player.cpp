/*
 * Plays a converted MIDI image through a Windows MIDI stream. FillMidiBuffer turns the image into
 * stream events one buffer at a time, keeping its place in m_nReadOffset and the ticks of skipped
 * events in m_dwCarry, and Out fills and queues the next of the two buffers in turn. The stream
 * sends position callbacks as messages to the player's own thread, where OnPositionCallback either
 * queues more or, at the end-of-track event, rewinds and restarts when looping. Every state change
 * holds one recursive mutex, because the callback path calls Stop, Restart and Out while already
 * holding it. cMidiSet destroys all its players on each Play and creates one for the requested
 * channel.
 */
#include "platform/sound/midi_player.h"

#include <chrono>
#include <cstring>
#include <exception>

#include "base/guarded.h"
#include "base/report_log.h"
#include "base/util.h"
#include "host/msg/messages.h"

namespace {

// Writes one stream event as three DWORDs: the delta ticks, stream ID 0 and the event word. Long
// data, when there is any, follows at offset 12.
void PutEvent(BYTE* p, DWORD dwDelta, DWORD dwEvent) {
  const DWORD adw[3] = {dwDelta, 0, dwEvent};
  std::memcpy(p, adw, sizeof adw);
}

// Waits for the next message of the calling thread's queue; false on WM_QUIT.
bool WaitThreadMessage(MSG* pMsg) { return GetMessage(pMsg, nullptr, 0, 0) != 0; }

}  // namespace

DWORD FillMidiBuffer(std::span<const BYTE> image, size_t& nReadOffset, DWORD& dwCarry, BYTE* pBuffer, DWORD dwSize) {
  // The buffer is zeroed first, so bytes past dwWritten and the padding of long events read as 0.
  std::memset(pBuffer, 0, dwSize);
  const BYTE* p = image.data();
  const BYTE* pEnd = p + image.size();
  const size_t nImage = image.size();
  size_t nPos = nReadOffset;
  DWORD dwWritten = 0;
  long nLastEvent = -1;
  bool bFlagLast = true;  // cleared when the end-of-track event (which calls back itself) is written
  while (nPos < nImage) {
    DWORD dwDelta;
    // Each pass reads one event: its delta, an explicit status byte, then its data. Any length
    // that runs past the image ends the fill and marks the whole image as consumed.
    const BYTE nDelta = ReadVarLen(p + nPos, pEnd, &dwDelta);
    const size_t q = nPos + nDelta;
    if (nDelta == 0 || q >= nImage) {
      nPos = nImage;
      break;
    }
    const BYTE byStatus = p[q];
    DWORD dwNeed = 12;
    DWORD dwEvent;
    size_t nNext;
    std::span<const BYTE> longData;
    if (byStatus == 0xF0 || byStatus == 0xF7) {
      DWORD dwLen;
      const BYTE n = ReadVarLen(p + q + 1, pEnd, &dwLen);
      if (n == 0 || dwLen > nImage - (q + 1 + n)) {
        nPos = nImage;
        break;
      }
      longData = image.subspan(q + 1 + n, dwLen);
      // The long data is the status byte plus dwLen bytes, padded to a multiple of 4. For example,
      // dwLen 5 gives 6 bytes, padded to 8, so dwNeed is 20.
      dwEvent = MEVT_F_LONG | (dwLen + 1);
      dwNeed = 12 + ((dwLen + 1 + 3) & ~DWORD{3});
      nNext = q + 1 + n + dwLen;
      // This compares against the whole buffer size, not the room that is left.
      if (dwNeed > dwSize) {  // could never be sent: skipped, its ticks kept
        dwCarry += dwDelta;
        nPos = nNext;
        continue;
      }
    } else if (byStatus == 0xFF) {
      // End of track is written with the callback flag 0x40000000, and OnPositionCallback
      // recognises its low 24 bits. If it does not fit, the loop stops before it, so the next
      // buffer begins with it.
      if (q + 2 < nImage && p[q + 1] == 0x2F && p[q + 2] == 0x00) {
        if (dwWritten + 12 > dwSize) break;
        PutEvent(pBuffer + dwWritten, dwCarry + dwDelta, 0x40002FFF);
        dwCarry = 0;
        dwWritten += 12;
        nPos = q + 3;
        bFlagLast = false;
        break;
      }
      DWORD dwLen = 0;
      const BYTE n = q + 2 < nImage ? ReadVarLen(p + q + 2, pEnd, &dwLen) : 0;
      if (n == 0 || dwLen > nImage - (q + 2 + n)) {
        nPos = nImage;
        break;
      }
      nNext = q + 2 + n + dwLen;
      // Only a tempo meta event with at least 3 data bytes becomes a stream event. Every other
      // meta event is dropped, and its delta is added to the carry.
      if (p[q + 1] != 0x51 || dwLen < 3) {
        dwCarry += dwDelta;
        nPos = nNext;
        continue;
      }
      const BYTE* v = p + q + 2 + n;
      // The event is MEVT_TEMPO in the top byte plus a 24-bit tempo taken from the first three
      // data bytes; any further bytes are ignored.
      dwEvent = DWORD{MEVT_TEMPO} << 24 | DWORD{v[0]} << 16 | DWORD{v[1]} << 8 | v[2];
    } else {
      // Status bytes 0xC0 to 0xDF take one data byte and every other status takes two. The packing
      // is status | d1<<8 | d2<<16, so 90 3C 64 becomes 0x643C90.
      const size_t nData = (byStatus >= 0xC0 && byStatus <= 0xDF) ? 1 : 2;
      if (q + nData >= nImage) {
        nPos = nImage;
        break;
      }
      dwEvent = byStatus | DWORD{p[q + 1]} << 8;
      if (nData == 2) dwEvent |= DWORD{p[q + 2]} << 16;
      nNext = q + 1 + nData;
    }
    // An event that does not fit ends the buffer without being consumed. nPos still points at its
    // delta, so the next fill reads it again, and dwCarry still holds the earlier skipped ticks.
    if (dwWritten + dwNeed > dwSize) break;
    PutEvent(pBuffer + dwWritten, dwCarry + dwDelta, dwEvent);
    // A long event gets its status byte at offset 12 with the data after it. A zero-length sysex
    // still writes the status byte, because the long flag is set.
    if (!longData.empty() || (dwEvent & MEVT_F_LONG)) {
      pBuffer[dwWritten + 12] = byStatus;
      if (!longData.empty()) std::memcpy(pBuffer + dwWritten + 13, longData.data(), longData.size());
    }
    dwCarry = 0;
    nLastEvent = static_cast<long>(dwWritten);
    dwWritten += dwNeed;
    nPos = nNext;
  }
  // When the buffer ends before the end of track, the last written event gets the callback flag,
  // so playing it wakes the thread to queue more. An empty buffer gets no flag.
  if (bFlagLast && nLastEvent >= 0) {
    DWORD dwEvent;
    std::memcpy(&dwEvent, pBuffer + nLastEvent + 8, 4);
    dwEvent |= MEVT_F_CALLBACK;
    std::memcpy(pBuffer + nLastEvent + 8, &dwEvent, 4);
  }
  nReadOffset = nPos;
  return dwWritten;
}

// ---------------------------------------------------------------- the player

cMidi::cMidi(const char* szFile) : cMidiData(szFile) {
  if (HasImage()) Open();
}

cMidi::~cMidi() {
  // A player without an image never opened a stream or a thread, so there is nothing to undo.
  if (!HasImage()) return;
  // The stream is stopped first, so no callback is posted any more; then the thread ends and
  // only then does the stream close.
  {
    std::lock_guard lock(m_mutex);
    m_bClosing = true;
    if (m_hStream) {
      if (MMRESULT err = midiOutReset(m_hStream)) Report("Midi %s Reset %s", err);
    }
  }
  // The lock is released before the join, because the thread's OnPositionCallback takes the same
  // mutex and would otherwise block the join for good.
  if (m_thread.joinable()) {
    while (!PostThreadMessage(m_dwThreadId, WM_QUIT, 0, 0)) std::this_thread::yield();
    m_thread.join();
  }
  if (m_hStream) {
    // Headers are unprepared only after the thread has ended, so no callback can queue one again
    // in the meantime.
    for (MIDIHDR& hdr : m_vecHeader) {
      if (MMRESULT err = midiOutUnprepareHeader(m_hStream, &hdr, sizeof hdr)) Report("Midi %s Unprepare %s", err);
    }
    if (MMRESULT err = midiStreamClose(m_hStream)) Report("Midi %s Close %s", err);
    m_hStream = nullptr;
  }
}

void cMidi::Report(const char* szFormat, MMRESULT err) const {
  ReportPrintfEC(szFormat, m_strFile.c_str(), GetErrorText(err));
}

// Returns one shared static buffer, which each call overwrites.
const char* cMidi::GetErrorText(MMRESULT err) {
  static char s_szText[512];
  mciGetErrorStringA(err, s_szText, sizeof s_szText);
  return s_szText;
}

size_t cMidi::GetReadOffset() const {
  std::lock_guard lock(m_mutex);
  return m_nReadOffset;
}

void cMidi::Open() {
  if (!HasImage()) return;
  std::lock_guard lock(m_mutex);
  // Sets up two 24000-byte buffers. Each header points into its own vector and carries its index
  // in dwUser.
  m_nNextBuffer = 0;
  m_byBufferNum = 2;
  m_nBufferSize = 24000;
  m_vecHeader.assign(m_byBufferNum, MIDIHDR{});
  m_vecBuffer.assign(m_byBufferNum, std::vector<char>(static_cast<size_t>(m_nBufferSize), 0));
  for (int i = 0; i < m_byBufferNum; ++i) {
    m_vecHeader[static_cast<size_t>(i)].lpData = m_vecBuffer[static_cast<size_t>(i)].data();
    m_vecHeader[static_cast<size_t>(i)].dwBufferLength = static_cast<DWORD>(m_nBufferSize);
    m_vecHeader[static_cast<size_t>(i)].dwUser = static_cast<uintptr_t>(i);
  }

  // The thread's queue exists before the thread and the stream do, so nothing waits for the
  // thread to start.
  m_dwThreadId = HostCreateThreadQueue();
  // If the thread cannot be created, the queue made for it is discarded and the exception passes
  // on.
  try {
    m_thread = std::thread(ThreadProc, this);
  } catch (...) {
    HostDiscardThreadQueue(m_dwThreadId);
    m_dwThreadId = 0;
    throw;
  }

  UINT uDevice = MIDI_MAPPER;
  // Callbacks arrive as thread messages to m_dwThreadId. A failure to open is only reported.
  if (MMRESULT err = midiStreamOpen(&m_hStream, &uDevice, 1, m_dwThreadId, 0, CALLBACK_THREAD)) {
    Report("Midi %s Open %s", err);
  }
  // The time division comes from the big-endian header bytes 12 and 13; for example, 0x01 0xE0
  // gives 480.
  MIDIPROPTIMEDIV prop{sizeof(MIDIPROPTIMEDIV), static_cast<DWORD>(m_vecImage[kMidiImageDivision] << 8 |
                                                                   m_vecImage[kMidiImageDivision + 1])};
  if (MMRESULT err = midiStreamProperty(m_hStream, reinterpret_cast<BYTE*>(&prop), MIDIPROP_SET | MIDIPROP_TIMEDIV)) {
    Report("Midi %s Property %s", err);
  }
  // Playback starts at the first event, and the first buffer is queued here; Restart then starts
  // the stream.
  m_nReadOffset = kMidiImageEvents;
  m_dwCarry = 0;
  m_nState = 0;
  Out();
}

void cMidi::Out() {
  if (!HasImage()) return;
  std::lock_guard lock(m_mutex);
  if (m_bFailed) return;
  // Nothing is queued once the image is consumed, or while the buffer whose turn it is still sits
  // in the stream's queue.
  if (m_nReadOffset >= m_vecImage.size()) return;
  MIDIHDR& hdr = m_vecHeader[static_cast<size_t>(m_nNextBuffer)];
  if (MidiHeaderFlags(&hdr) & MHDR_INQUEUE) return;
  hdr.dwBytesRecorded = FillMidiBuffer(m_vecImage, m_nReadOffset, m_dwCarry, reinterpret_cast<BYTE*>(hdr.lpData),
                                       hdr.dwBufferLength);
  // The header is cleared and prepared again on every refill.
  hdr.dwFlags = 0;
  hdr.dwOffset = 0;
  hdr.lpNext = nullptr;
  hdr.reserved = 0;
  if (MMRESULT err = midiOutPrepareHeader(m_hStream, &hdr, sizeof hdr)) Report("Midi %s Prepare %s", err);
  if (MMRESULT err = midiStreamOut(m_hStream, &hdr, sizeof hdr)) Report("Midi %s Out %s", err);
  m_nNextBuffer = (m_nNextBuffer + 1) % m_byBufferNum;
}

void cMidi::Restart(BOOL bLoop) {
  if (!HasImage()) return;
  std::lock_guard lock(m_mutex);
  // The loop setting is stored even while playing, so a later end of song uses it.
  m_bLoop = bLoop;
  if (m_nState == 1 || m_bFailed) return;
  if (MMRESULT err = midiStreamRestart(m_hStream)) Report("Midi %s Restart %s", err);
  // Coming from pause (2), the queued buffers simply resume. Coming from stop (0), Open or Stop
  // has already queued one buffer, so a second one is queued here.
  const int nBefore = m_nState.exchange(1);
  if (nBefore == 2) return;
  if (m_nReadOffset < m_vecImage.size()) Out();
}

void cMidi::Stop(BOOL bPause) {
  if (!HasImage()) return;
  std::lock_guard lock(m_mutex);
  // A full stop rewinds to the first event, drops the carry and queues the first buffer, so the
  // next Restart plays from the start. A pause acts only while playing.
  if (!bPause) {
    if (MMRESULT err = midiStreamStop(m_hStream)) Report("Midi %s Stop %s", err);
    m_nState = 0;
    m_nReadOffset = kMidiImageEvents;
    m_dwCarry = 0;
    Out();
  } else if (m_nState == 1) {
    if (MMRESULT err = midiStreamPause(m_hStream)) Report("Midi %s Pause %s", err);
    m_nState = 2;
  }
}

void cMidi::OnPositionCallback(MIDIHDR* pHeader) {
  std::lock_guard lock(m_mutex);
  if (m_bClosing || m_bFailed) return;
  // Only this player's headers, and only an event inside the buffer.
  bool bOurs = false;
  // The callback is accepted only if pHeader is one of this player's headers.
  for (MIDIHDR& hdr : m_vecHeader) bOurs = bOurs || &hdr == pHeader;
  if (!bOurs || pHeader->dwOffset + 12 > pHeader->dwBufferLength) return;
  DWORD dwEvent;
  std::memcpy(&dwEvent, pHeader->lpData + pHeader->dwOffset + 8, 4);
  // The low 24 bits 0x002FFF mark the end-of-track event that FillMidiBuffer writes.
  if ((dwEvent & 0x00FFFFFF) == 0x002FFF) {
    // A pause that came after the end was reached keeps the player rewound but silent.
    const bool bPaused = m_nState == 2;
    // Stop(0) rewinds the song. Restart(1) also leaves m_bLoop set, and both calls take the
    // recursive mutex again.
    Stop(0);
    if (m_bLoop && !bPaused) Restart(1);
  } else if (m_nReadOffset < m_vecImage.size()) {
    // Any other flagged event is the last one of a buffer, so Out refills the next buffer in turn.
    Out();
  }
}

void cMidi::ThreadProc(cMidi* p) {
  // Binds the queue that Open created before starting this thread.
  HostBindThreadQueue(p->m_dwThreadId);
  MSG msg;
  // A failure while queueing music is reported and silences this player; the thread keeps
  // serving its queue until the player closes, and the game goes on.
  for (;;) {
    try {
      while (WaitThreadMessage(&msg)) {
        if (msg.message == MM_MOM_POSITIONCB) p->OnPositionCallback(reinterpret_cast<MIDIHDR*>(msg.lParam));
      }
      return;
    } catch (const std::exception& e) {
      // After Fail, the outer loop goes back to reading messages until WM_QUIT arrives.
      p->Fail(e.what());
    } catch (...) {
      p->Fail("unknown failure");
    }
  }
}

void cMidi::Fail(const char* szWhat) {
  std::lock_guard lock(m_mutex);
  m_bFailed = true;
  m_nState = 0;
  try {
    ReportPrintfEC("Midi %s stopped: %s", m_strFile.c_str(), szWhat);
  } catch (...) {
    // The music stops all the same.
  }
  // Resetting the stream silences it, and m_bFailed makes every later Out, Restart and callback
  // return without doing anything.
  if (m_hStream) {
    if (MMRESULT err = midiOutReset(m_hStream)) Report("Midi %s Reset %s", err);
  }
}

// ---------------------------------------------------------------- the player set

void cMidiSet::Stop(BOOL bPause) {
  for (auto& p : m_vecMidi) {
    if (p) p->Stop(bPause);
  }
}

int cMidiSet::Play(int nChannel, const char* szFile, BOOL bLoop) {
  // Every existing player is paused and then destroyed, so only the newly created one remains.
  Stop(1);
  for (auto& p : m_vecMidi) p.reset();
  std::string strExt;
  // A file is played only if GetExtension yields "mid" for it.
  if (!szFile || !GetExtension(strExt, szFile) || strExt != "mid") return 0;
  if (m_vecMidi.empty()) return 0;
  std::unique_ptr<cMidi>& entry = VecAt(m_vecMidi, nChannel);
  entry = std::make_unique<cMidi>(szFile);
  // A file that failed to load stays in its slot as a player with no image, and 0 is returned.
  if (!entry->HasImage()) return 0;
  entry->Restart(bLoop);
  return 1;
}
