// The MIDI stream player: the image is turned piece by piece into stream events in two 24000-byte
// buffers that take turns; a thread of the player's own receives the position callbacks, queues
// the next buffer and, at the end of the song, rewinds and, when looping, starts again.
#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "host/midi/midi_stream.h"
#include "platform/sound/midi_data.h"

// Fills one stream buffer from the image, starting at nReadOffset: the events that fit, the last
// one flagged for a callback when the buffer ends before the song does or at the end-of-track
// event. Meta events other than tempo write nothing; their ticks are carried in dwCarry to the
// next event written. Returns the bytes written; nReadOffset moves past what was consumed.
DWORD FillMidiBuffer(std::span<const BYTE> image, size_t& nReadOffset, DWORD& dwCarry, BYTE* pBuffer,
                     DWORD dwSize);

class cMidi : public cMidiData {
 public:
  explicit cMidi(const char* szFile);
  ~cMidi() override;

  void Open();
  void Out();
  void Restart(BOOL bLoop);
  void Stop(BOOL bPause);
  static void ThreadProc(cMidi* p);
  static const char* GetErrorText(MMRESULT err);

  int GetState() const { return m_nState.load(); }
  size_t GetReadOffset() const;

 private:
  void Report(const char* szFormat, MMRESULT err) const;
  void OnPositionCallback(MIDIHDR* pHeader);
  // Reports a failure on the player's thread and stops the music for good.
  void Fail(const char* szWhat);

  int m_nNextBuffer = 0;
  HMIDISTRM m_hStream = nullptr;
  std::vector<MIDIHDR> m_vecHeader;
  std::vector<std::vector<char>> m_vecBuffer;
  BYTE m_byBufferNum = 2;
  int m_nBufferSize = 24000;
  size_t m_nReadOffset = kMidiImageEvents;
  std::atomic<int> m_nState{0};  // 0 stopped, 1 playing, 2 paused
  std::thread m_thread;
  std::atomic<DWORD> m_dwThreadId{0};
  BOOL m_bLoop = FALSE;
  DWORD m_dwCarry = 0;  // ticks of skipped meta events not yet given to a written event
  bool m_bClosing = false;
  bool m_bFailed = false;  // silenced after a failure on its thread
  // The callback thread and the music manager's thread both drive the player.
  mutable std::recursive_mutex m_mutex;
};

// The player set: one player per channel, null where none exists.
class cMidiSet {
 public:
  int Play(int nChannel, const char* szFile, BOOL bLoop);
  void Stop(BOOL bPause);

  std::vector<std::unique_ptr<cMidi>> m_vecMidi;
};
