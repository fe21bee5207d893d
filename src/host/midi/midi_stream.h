// The MIDI stream device the music player drives: stream buffers of events queued in order, a
// tick clock from the tempo and the time division, and position callbacks posted to the
// player's thread. Events go to a General MIDI synthesiser that renders inside the mixer. Opening
// does not wait for the synthesiser's SoundFont: a stream's clock starts once it has loaded.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "host/audio/mmresult.h"
#include "host/wintypes.h"

struct HMIDI__;
using HMIDIOUT = HMIDI__*;
using HMIDISTRM = HMIDI__*;

struct MIDIHDR {
  char* lpData;
  DWORD dwBufferLength;
  DWORD dwBytesRecorded;
  uintptr_t dwUser;
  DWORD dwFlags;  // written by the device under its lock; read with MidiHeaderFlags from other threads
  MIDIHDR* lpNext;
  uintptr_t reserved;
  DWORD dwOffset;  // offset of the event whose callback was posted
  uintptr_t dwReserved[8];
};

constexpr DWORD MHDR_DONE = 0x00000001;
constexpr DWORD MHDR_PREPARED = 0x00000002;
constexpr DWORD MHDR_INQUEUE = 0x00000004;
constexpr DWORD MHDR_ISSTRM = 0x00000008;

// One event of a stream buffer: delta ticks, stream id (0), event word, then for a long event
// its bytes padded to a multiple of 4.
struct MIDIEVENT {
  DWORD dwDeltaTime;
  DWORD dwStreamID;
  DWORD dwEvent;
  DWORD dwParms[1];
};

constexpr DWORD MEVT_F_SHORT = 0x00000000;
constexpr DWORD MEVT_F_LONG = 0x80000000;
constexpr DWORD MEVT_F_CALLBACK = 0x40000000;
constexpr BYTE MEVT_SHORTMSG = 0x00;
constexpr BYTE MEVT_TEMPO = 0x01;
constexpr BYTE MEVT_NOP = 0x02;
constexpr BYTE MEVT_LONGMSG = 0x80;
constexpr DWORD MevtEventType(DWORD dwEvent) { return (dwEvent >> 24) & 0xBF; }
constexpr DWORD MevtEventParm(DWORD dwEvent) { return dwEvent & 0x00FFFFFF; }

struct MIDIPROPTIMEDIV {
  DWORD cbStruct;
  DWORD dwTimeDiv;
};
struct MIDIPROPTEMPO {
  DWORD cbStruct;
  DWORD dwTempo;
};
constexpr DWORD MIDIPROP_SET = 0x80000000;
constexpr DWORD MIDIPROP_GET = 0x40000000;
constexpr DWORD MIDIPROP_TIMEDIV = 0x00000001;
constexpr DWORD MIDIPROP_TEMPO = 0x00000002;

constexpr UINT MIDI_MAPPER = 0xFFFFFFFF;
constexpr DWORD CALLBACK_THREAD = 0x00020000;

constexpr UINT MM_MOM_OPEN = 0x3C7;
constexpr UINT MM_MOM_CLOSE = 0x3C8;
constexpr UINT MM_MOM_DONE = 0x3C9;
constexpr UINT MM_MOM_POSITIONCB = 0x3CA;

// dwCallback is the thread that receives MM_MOM_* messages (wParam the stream, lParam the header).
MMRESULT midiStreamOpen(HMIDISTRM* phms, UINT* puDeviceID, DWORD cMidi, uintptr_t dwCallback,
                        uintptr_t dwInstance, DWORD fdwOpen);
MMRESULT midiStreamClose(HMIDISTRM hms);
MMRESULT midiStreamProperty(HMIDISTRM hms, BYTE* lppropdata, DWORD dwProperty);
MMRESULT midiStreamOut(HMIDISTRM hms, MIDIHDR* pmh, UINT cbmh);
MMRESULT midiStreamRestart(HMIDISTRM hms);
MMRESULT midiStreamPause(HMIDISTRM hms);
MMRESULT midiStreamStop(HMIDISTRM hms);
MMRESULT midiOutPrepareHeader(HMIDIOUT hmo, MIDIHDR* pmh, UINT cbmh);
MMRESULT midiOutUnprepareHeader(HMIDIOUT hmo, MIDIHDR* pmh, UINT cbmh);
MMRESULT midiOutReset(HMIDIOUT hmo);
BOOL mciGetErrorStringA(DWORD dwError, char* pszText, UINT cchText);

// The flags of a header as the device last wrote them.
DWORD MidiHeaderFlags(const MIDIHDR* pmh);

// The General MIDI SoundFont: $QM_SOUNDFONT when set, else Debian's TimGM6mb.
std::string HostMidiSoundFontPath();

// Tests: while a sink is set, streams hand their short messages to it (with the frame of the
// stream's clock at which each is sent) instead of to the synthesiser, and need no SoundFont.
using MIDIEVENTSINK = std::function<void(DWORD dwShortMsg, uint64_t qwFrame)>;
void HostMidiSetEventSink(MIDIEVENTSINK fnSink);
// Whether the SoundFont is loading now (a process that ends meanwhile must not tear the libraries
// down under the thread that loads it).
bool HostMidiSynthLoading();
// While deferred, the SoundFont a stream asks for is not loaded yet (the stream waits for it as for
// a load under way); the load starts when the deferral ends. The program defers it until its first
// frame is shown, so that the load does not compete with the start.
void HostMidiDeferSynthLoad(bool bDeferred);
// Tests: waits until the SoundFont a stream asked for has loaded or failed; true when loaded.
bool HostMidiWaitSynth();
// Tests: while held, open streams wait as for a synthesiser still loading: their clocks stand.
void HostMidiHoldDevice(bool bHeld);
// Tests: while a fault is set, midiStreamOut calls it first, on the calling thread; it may throw,
// as a failed allocation inside the device would.
void HostMidiSetOutFault(std::function<void()> fnFault);
