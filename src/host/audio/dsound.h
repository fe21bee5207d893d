// The DirectSound the sound effects were written for: one device object, a primary buffer whose
// format sets the effect mix, and static secondary buffers (duplicates share their samples)
// with play, stop, position and volume. Everything mixes into the host mixer.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "host/wintypes.h"

using HRESULT = int32_t;
using ULONG = uint32_t;

constexpr HRESULT DS_OK = 0;
constexpr HRESULT DSERR_GENERIC = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT DSERR_INVALIDPARAM = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT DSERR_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT DSERR_NODRIVER = static_cast<HRESULT>(0x88780078u);
constexpr HRESULT DSERR_BADFORMAT = static_cast<HRESULT>(0x88780064u);
constexpr HRESULT DSERR_INVALIDCALL = static_cast<HRESULT>(0x88780032u);

constexpr DWORD DSSCL_NORMAL = 1;
constexpr DWORD DSSCL_PRIORITY = 2;

constexpr DWORD DSBCAPS_PRIMARYBUFFER = 0x00000001;
constexpr DWORD DSBCAPS_STATIC = 0x00000002;
constexpr DWORD DSBCAPS_CTRLFREQUENCY = 0x00000020;
constexpr DWORD DSBCAPS_CTRLPAN = 0x00000040;
constexpr DWORD DSBCAPS_CTRLVOLUME = 0x00000080;
constexpr DWORD DSBCAPS_GETCURRENTPOSITION2 = 0x00010000;

constexpr DWORD DSBPLAY_LOOPING = 0x00000001;
constexpr DWORD DSBSTATUS_PLAYING = 0x00000001;
constexpr DWORD DSBSTATUS_LOOPING = 0x00000004;
constexpr DWORD DSBLOCK_FROMWRITECURSOR = 0x00000001;
constexpr DWORD DSBLOCK_ENTIREBUFFER = 0x00000002;

constexpr LONG DSBVOLUME_MIN = -10000;
constexpr LONG DSBVOLUME_MAX = 0;

constexpr WORD WAVE_FORMAT_PCM = 1;

#pragma pack(push, 2)
struct WAVEFORMATEX {
  WORD wFormatTag;
  WORD nChannels;
  DWORD nSamplesPerSec;
  DWORD nAvgBytesPerSec;
  WORD nBlockAlign;
  WORD wBitsPerSample;
  WORD cbSize;
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18);

struct DSBUFFERDESC {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwBufferBytes;
  DWORD dwReserved;
  const WAVEFORMATEX* lpwfxFormat;
  uint8_t guid3DAlgorithm[16];
};

namespace hostaudio {
class cEffectBus;
}

class IDirectSound;

// A sound buffer. The primary buffer only carries the effect mix's format.
class IDirectSoundBuffer {
 public:
  HRESULT Play(DWORD dwReserved1, DWORD dwPriority, DWORD dwFlags);
  HRESULT Stop();
  HRESULT SetCurrentPosition(DWORD dwNewPosition);
  HRESULT GetCurrentPosition(DWORD* pdwPlay, DWORD* pdwWrite);
  HRESULT GetStatus(DWORD* pdwStatus);
  HRESULT SetVolume(LONG lVolume);
  HRESULT GetVolume(LONG* plVolume);
  HRESULT SetFormat(const WAVEFORMATEX* pwfx);
  HRESULT GetFormat(WAVEFORMATEX* pwfx);
  // Locks the buffer's bytes for writing; the mix waits until Unlock.
  HRESULT Lock(DWORD dwOffset, DWORD dwBytes, void** ppv1, DWORD* pdw1, void** ppv2, DWORD* pdw2,
               DWORD dwFlags);
  HRESULT Unlock(void* pv1, DWORD dw1, void* pv2, DWORD dw2);
  ULONG AddRef();
  ULONG Release();

  // The mix of this buffer, one frame at the effect mix's rate and channel count (1 or 2);
  // called with the mixer's lock held. Adds into pOut.
  void MixFrame(float* pOut, int nChannels, DWORD dwRate);

 private:
  friend class IDirectSound;
  IDirectSoundBuffer(std::shared_ptr<hostaudio::cEffectBus> pBus, bool bPrimary);
  ~IDirectSoundBuffer();

  std::shared_ptr<hostaudio::cEffectBus> m_pBus;
  bool m_bPrimary;
  ULONG m_nRef = 1;
  WAVEFORMATEX m_wfx{};
  std::shared_ptr<std::vector<uint8_t>> m_pData;  // shared with duplicates
  DWORD m_nFrames = 0;
  uint64_t m_qwPos = 0;  // play position in frames, 32.32 fixed point
  bool m_bPlaying = false;
  bool m_bLooping = false;
  bool m_bLocked = false;
  LONG m_lVolume = 0;
  float m_fGain = 1.0f;
};

class IDirectSound {
 public:
  HRESULT SetCooperativeLevel(HWND hWnd, DWORD dwLevel);
  HRESULT CreateSoundBuffer(const DSBUFFERDESC* pDesc, IDirectSoundBuffer** ppBuffer, void* pUnkOuter);
  HRESULT DuplicateSoundBuffer(IDirectSoundBuffer* pOriginal, IDirectSoundBuffer** ppDuplicate);
  ULONG Release();

 private:
  friend HRESULT DirectSoundCreate(const void* pGuid, IDirectSound** ppDS, void* pUnkOuter);
  IDirectSound();
  ~IDirectSound();

  std::shared_ptr<hostaudio::cEffectBus> m_pBus;
  ULONG m_nRef = 1;
};

// Opens the default audio device; DSERR_NODRIVER when there is none.
HRESULT DirectSoundCreate(const void* pGuid, IDirectSound** ppDS, void* pUnkOuter);
