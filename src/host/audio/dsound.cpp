/*
 * Gives the program a DirectSound-style device and sound buffers on top of the host mixer.
 * cEffectBus is one mixer source; each secondary buffer adds itself to the bus when constructed
 * and removes itself when destroyed. On each of its own frames, the bus asks every buffer for one
 * frame through MixFrame, at the primary buffer's rate and channel count, and interpolates the
 * result up to kMixRate. State the mix reads is guarded by MixerMutex. Lock keeps that mutex held
 * until Unlock, so mixing waits while samples are written.
 */
#include "host/audio/dsound.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/audio/mixer.h"

namespace hostaudio {

// The effect mix: every secondary buffer mixed at the primary buffer's rate and channel count,
// then brought up to the device rate by linear interpolation. No sample is quantised on the way.
class cEffectBus : public cMixSource {
 public:
  // Registering here puts the bus into every render until it is destroyed.
  cEffectBus() { MixerAddSource(this); }
  ~cEffectBus() override { MixerRemoveSource(this); }

  void Add(IDirectSoundBuffer* p) {
    std::lock_guard lock(MixerMutex());
    m_vecBuffer.push_back(p);
  }
  void Remove(IDirectSoundBuffer* p) {
    std::lock_guard lock(MixerMutex());
    m_vecBuffer.erase(std::remove(m_vecBuffer.begin(), m_vecBuffer.end(), p), m_vecBuffer.end());
  }
  void SetFormat(DWORD dwRate, int nChannels) {
    std::lock_guard lock(MixerMutex());
    m_dwRate = dwRate;
    m_nChannels = nChannels;
    // Effect frames per device frame in 32.32 fixed point: 22050 Hz gives (22050 << 32) / 44100 =
    // 2^31, half a frame, so a new effect frame is pulled on every second device frame.
    m_qwStep = (static_cast<uint64_t>(dwRate) << 32) / static_cast<uint64_t>(kMixRate);
    // Clearing the phase and the held frames drops the old rate's interpolation state, so the new
    // format starts from silence.
    m_qwFrac = 0;
    m_afPrev[0] = m_afPrev[1] = m_afCur[0] = m_afCur[1] = 0.0f;
  }

  void Mix(float* pMix, int nFrames) override {
    for (int i = 0; i < nFrames; ++i) {
      // The low 32 bits as a fraction from 0 to 1: 2^31 gives 0.5, halfway between the previous
      // and current effect frame.
      const float fFrac = static_cast<float>(static_cast<double>(m_qwFrac) / 4294967296.0);
      float l = m_afPrev[0] + (m_afCur[0] - m_afPrev[0]) * fFrac;
      // With a mono bus, both device channels get the same value.
      float r = l;
      if (m_nChannels == 2) r = m_afPrev[1] + (m_afCur[1] - m_afPrev[1]) * fFrac;
      pMix[2 * i] += l;
      pMix[2 * i + 1] += r;
      m_qwFrac += m_qwStep;
      // A loop rather than an if, so a step above one frame (bus rate above 44100) pulls several
      // effect frames per device frame and keeps only the last two.
      while (m_qwFrac >= (uint64_t{1} << 32)) {
        m_qwFrac -= uint64_t{1} << 32;
        m_afPrev[0] = m_afCur[0];
        m_afPrev[1] = m_afCur[1];
        m_afCur[0] = m_afCur[1] = 0.0f;
        // Each buffer adds into m_afCur, so playing buffers sum. This runs inside MixerRender,
        // which already holds the mixer lock.
        for (IDirectSoundBuffer* p : m_vecBuffer) p->MixFrame(m_afCur, m_nChannels, m_dwRate);
      }
    }
  }

 private:
  std::vector<IDirectSoundBuffer*> m_vecBuffer;
  DWORD m_dwRate = 22050;
  int m_nChannels = 2;
  // Matches 22050 Hz stereo, the default format the primary buffer gets, until SetFormat changes
  // it.
  uint64_t m_qwStep = (uint64_t{22050} << 32) / kMixRate;
  uint64_t m_qwFrac = 0;
  float m_afPrev[2] = {0, 0};
  float m_afCur[2] = {0, 0};
};

}  // namespace hostaudio

namespace {

using hostaudio::MixerMutex;

// Accepts integer PCM with 1 or 2 channels, 100 to 200000 Hz and 8, 16, 24 or 32 bits, where
// nBlockAlign is exactly one frame: 16-bit stereo needs 4.
bool ValidPcm(const WAVEFORMATEX& wfx) {
  if (wfx.wFormatTag != WAVE_FORMAT_PCM) return false;
  if (wfx.nChannels < 1 || wfx.nChannels > 2) return false;
  if (wfx.nSamplesPerSec < 100 || wfx.nSamplesPerSec > 200000) return false;
  if (wfx.wBitsPerSample != 8 && wfx.wBitsPerSample != 16 && wfx.wBitsPerSample != 24 &&
      wfx.wBitsPerSample != 32)
    return false;
  return wfx.nBlockAlign == wfx.nChannels * (wfx.wBitsPerSample / 8);
}

// Converts hundredths of a decibel to amplitude: -2000 gives 10^-1 = 0.1 and 0 gives 1.0.
// DSBVOLUME_MIN and below mute fully instead of giving 10^-5.
float GainOf(LONG lVolume) {
  if (lVolume <= DSBVOLUME_MIN) return 0.0f;
  return static_cast<float>(std::pow(10.0, static_cast<double>(lVolume) / 2000.0));
}

}  // namespace

// ---------------------------------------------------------------- buffers

IDirectSoundBuffer::IDirectSoundBuffer(std::shared_ptr<hostaudio::cEffectBus> pBus, bool bPrimary)
    : m_pBus(std::move(pBus)), m_bPrimary(bPrimary) {
  // The primary buffer never joins the bus, so it is never mixed.
  if (!m_bPrimary) m_pBus->Add(this);
}

IDirectSoundBuffer::~IDirectSoundBuffer() {
  if (!m_bPrimary) m_pBus->Remove(this);
}

ULONG IDirectSoundBuffer::AddRef() {
  std::lock_guard lock(MixerMutex());
  return ++m_nRef;
}

ULONG IDirectSoundBuffer::Release() {
  ULONG n;
  {
    std::lock_guard lock(MixerMutex());
    n = --m_nRef;
  }
  // The delete runs outside the lock; the destructor's Remove takes the lock itself.
  if (n == 0) delete this;
  return n;
}

HRESULT IDirectSoundBuffer::Play(DWORD, DWORD, DWORD dwFlags) {
  std::lock_guard lock(MixerMutex());
  // Play on the primary buffer succeeds but changes nothing.
  if (m_bPrimary) return DS_OK;
  m_bPlaying = true;
  m_bLooping = (dwFlags & DSBPLAY_LOOPING) != 0;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::Stop() {
  std::lock_guard lock(MixerMutex());
  m_bPlaying = false;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::SetCurrentPosition(DWORD dwNewPosition) {
  std::lock_guard lock(MixerMutex());
  // The position arrives in bytes and is truncated to whole frames. An offset at or past the last
  // frame is rejected, unless the buffer has no frames at all.
  if (m_bPrimary || m_wfx.nBlockAlign == 0) return DSERR_INVALIDCALL;
  DWORD dwFrame = dwNewPosition / m_wfx.nBlockAlign;
  if (dwFrame >= m_nFrames && m_nFrames > 0) return DSERR_INVALIDPARAM;
  // The new position is a whole frame with a zero fraction.
  m_qwPos = static_cast<uint64_t>(dwFrame) << 32;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetCurrentPosition(DWORD* pdwPlay, DWORD* pdwWrite) {
  std::lock_guard lock(MixerMutex());
  // Play and write cursors are both the byte offset of the current whole frame.
  DWORD dwPos = static_cast<DWORD>(m_qwPos >> 32) * m_wfx.nBlockAlign;
  if (pdwPlay) *pdwPlay = dwPos;
  if (pdwWrite) *pdwWrite = dwPos;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetStatus(DWORD* pdwStatus) {
  std::lock_guard lock(MixerMutex());
  if (!pdwStatus) return DSERR_INVALIDPARAM;
  *pdwStatus = (m_bPlaying ? DSBSTATUS_PLAYING : 0) | (m_bPlaying && m_bLooping ? DSBSTATUS_LOOPING : 0);
  return DS_OK;
}

HRESULT IDirectSoundBuffer::SetVolume(LONG lVolume) {
  // The gain is worked out once here, so MixFrame only multiplies.
  if (lVolume < DSBVOLUME_MIN || lVolume > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
  std::lock_guard lock(MixerMutex());
  m_lVolume = lVolume;
  m_fGain = GainOf(lVolume);
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetVolume(LONG* plVolume) {
  if (!plVolume) return DSERR_INVALIDPARAM;
  std::lock_guard lock(MixerMutex());
  *plVolume = m_lVolume;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::SetFormat(const WAVEFORMATEX* pwfx) {
  // Only the primary buffer's format can change, and changing it retunes the bus. A secondary
  // buffer keeps the format it was created with.
  if (!m_bPrimary) return DSERR_INVALIDCALL;
  if (!pwfx || !ValidPcm(*pwfx)) return DSERR_BADFORMAT;
  std::lock_guard lock(MixerMutex());
  m_wfx = *pwfx;
  m_pBus->SetFormat(pwfx->nSamplesPerSec, pwfx->nChannels);
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetFormat(WAVEFORMATEX* pwfx) {
  if (!pwfx) return DSERR_INVALIDPARAM;
  std::lock_guard lock(MixerMutex());
  *pwfx = m_wfx;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::Lock(DWORD dwOffset, DWORD dwBytes, void** ppv1, DWORD* pdw1, void** ppv2,
                                 DWORD* pdw2, DWORD dwFlags) {
  if (m_bPrimary || !ppv1 || !pdw1) return DSERR_INVALIDPARAM;
  // Locked by hand rather than with a guard: on success the mutex stays held until Unlock, which
  // holds off MixerRender and every other sound change. Each failure path unlocks before
  // returning.
  MixerMutex().lock();
  const DWORD dwSize = static_cast<DWORD>(m_pData->size());
  if (dwFlags & DSBLOCK_ENTIREBUFFER) {
    dwOffset = 0;
    dwBytes = dwSize;
  }
  if (m_bLocked || dwOffset >= dwSize || dwBytes == 0 || dwBytes > dwSize) {
    MixerMutex().unlock();
    return DSERR_INVALIDPARAM;
  }
  m_bLocked = true;
  // Wraps past the end of the buffer: offset 100, 50 bytes, 120-byte buffer gives 20 bytes at 100
  // and 30 bytes at the start. The second pointer is null when nothing wraps.
  DWORD dwFirst = std::min(dwBytes, dwSize - dwOffset);
  *ppv1 = m_pData->data() + dwOffset;
  *pdw1 = dwFirst;
  if (ppv2) *ppv2 = dwFirst < dwBytes ? m_pData->data() : nullptr;
  if (pdw2) *pdw2 = dwBytes - dwFirst;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::Unlock(void*, DWORD, void*, DWORD) {
  // Releases the mutex Lock left held. The recursive mutex must be unlocked by the thread that
  // locked it.
  if (!m_bLocked) return DSERR_INVALIDCALL;
  m_bLocked = false;
  MixerMutex().unlock();
  return DS_OK;
}

void IDirectSoundBuffer::MixFrame(float* pOut, int nChannels, DWORD dwRate) {
  // The mix skips this buffer while it is locked, since its bytes may be half written.
  if (!m_bPlaying || m_bLocked) return;
  // A buffer with no frames stops at once.
  if (m_nFrames == 0) {
    m_bPlaying = false;
    return;
  }
  const int nSrcCh = m_wfx.nChannels;
  const int nBytes = m_wfx.wBitsPerSample / 8;
  const uint8_t* pData = m_pData->data();
  // Decodes channel c of a frame to the range -1 to 1. 8-bit is unsigned around 128; 16-bit and
  // 32-bit are signed little-endian. 24-bit is shifted into the top three bytes so it shares the
  // 32-bit scale.
  auto sample = [&](DWORD dwFrame, int c) -> float {
    const uint8_t* p = pData + static_cast<size_t>(dwFrame) * m_wfx.nBlockAlign + static_cast<size_t>(c) * nBytes;
    switch (nBytes) {
      case 1: return (static_cast<int>(p[0]) - 128) / 128.0f;
      case 2: return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8))) / 32768.0f;
      case 3: {
        int32_t v = static_cast<int32_t>(static_cast<uint32_t>(p[0] << 8 | p[1] << 16 | static_cast<uint32_t>(p[2]) << 24));
        return static_cast<float>(v / 2147483648.0);
      }
      default: {
        int32_t v = static_cast<int32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24);
        return static_cast<float>(v / 2147483648.0);
      }
    }
  };
  const DWORD dwFrame = static_cast<DWORD>(m_qwPos >> 32);
  const float fFrac = static_cast<float>(static_cast<double>(m_qwPos & 0xFFFFFFFFu) / 4294967296.0);
  DWORD dwNext = dwFrame + 1;
  bool bHasNext = true;
  // The last frame interpolates toward frame 0 when looping and toward silence otherwise.
  if (dwNext >= m_nFrames) {
    dwNext = 0;
    bHasNext = m_bLooping;
  }
  float af[2] = {0.0f, 0.0f};
  for (int c = 0; c < nSrcCh; ++c) {
    float a = sample(dwFrame, c);
    float b = bHasNext ? sample(dwNext, c) : 0.0f;
    af[c] = (a + (b - a) * fFrac) * m_fGain;
  }
  // Stereo is averaged down to a mono bus, and a mono source is copied to both bus channels.
  if (nChannels == 1) {
    pOut[0] += nSrcCh == 2 ? (af[0] + af[1]) * 0.5f : af[0];
  } else {
    pOut[0] += af[0];
    pOut[1] += nSrcCh == 2 ? af[1] : af[0];
  }
  // The step is 32.32 in source frames: an 11025 Hz buffer on a 22050 Hz bus advances 2^31, half a
  // frame per bus frame.
  m_qwPos += (static_cast<uint64_t>(m_wfx.nSamplesPerSec) << 32) / dwRate;
  const uint64_t qwEnd = static_cast<uint64_t>(m_nFrames) << 32;
  // A looping buffer wraps and keeps the overshoot. A one-shot buffer rewinds to 0 and stops, so
  // the next Play starts from the beginning.
  if (m_qwPos >= qwEnd) {
    if (m_bLooping) {
      m_qwPos %= qwEnd;
    } else {
      m_qwPos = 0;
      m_bPlaying = false;
    }
  }
}

// ---------------------------------------------------------------- device

IDirectSound::IDirectSound() : m_pBus(std::make_shared<hostaudio::cEffectBus>()) {}

// Gives back the mixer device use taken in DirectSoundCreate.
IDirectSound::~IDirectSound() { hostaudio::MixerReleaseDevice(); }

HRESULT DirectSoundCreate(const void*, IDirectSound** ppDS, void*) {
  if (!ppDS) return DSERR_INVALIDPARAM;
  *ppDS = nullptr;
  // MixerAcquireDevice falls back to the silent output, so this succeeds without a sound card.
  if (!hostaudio::MixerAcquireDevice()) return DSERR_NODRIVER;
  *ppDS = new IDirectSound;
  return DS_OK;
}

ULONG IDirectSound::Release() {
  ULONG n;
  {
    std::lock_guard lock(MixerMutex());
    n = --m_nRef;
  }
  if (n == 0) delete this;
  return n;
}

HRESULT IDirectSound::SetCooperativeLevel(HWND, DWORD dwLevel) {
  // Only levels 1 to 3 are accepted; the window is ignored.
  return (dwLevel >= 1 && dwLevel <= 3) ? DS_OK : DSERR_INVALIDPARAM;
}

HRESULT IDirectSound::CreateSoundBuffer(const DSBUFFERDESC* pDesc, IDirectSoundBuffer** ppBuffer, void*) {
  if (!pDesc || !ppBuffer) return DSERR_INVALIDPARAM;
  *ppBuffer = nullptr;
  if (pDesc->dwFlags & DSBCAPS_PRIMARYBUFFER) {
    // A primary buffer takes no size and no format. It starts as 22050 Hz stereo 16-bit, the same
    // as the bus default.
    if (pDesc->dwBufferBytes != 0 || pDesc->lpwfxFormat) return DSERR_INVALIDPARAM;
    auto* p = new IDirectSoundBuffer(m_pBus, true);
    p->m_wfx = WAVEFORMATEX{WAVE_FORMAT_PCM, 2, 22050, 88200, 4, 16, 0};
    *ppBuffer = p;
    return DS_OK;
  }
  if (!pDesc->lpwfxFormat || !ValidPcm(*pDesc->lpwfxFormat)) return DSERR_BADFORMAT;
  if (pDesc->dwBufferBytes < 4 || pDesc->dwBufferBytes > 0x0FFFFFFF) return DSERR_INVALIDPARAM;
  std::shared_ptr<std::vector<uint8_t>> pData;
  // A failed allocation becomes DSERR_OUTOFMEMORY instead of an exception.
  try {
    pData = std::make_shared<std::vector<uint8_t>>(pDesc->dwBufferBytes, 0);
  } catch (const std::bad_alloc&) {
    return DSERR_OUTOFMEMORY;
  }
  auto* p = new IDirectSoundBuffer(m_pBus, false);
  // The buffer is already on the bus, so its fields are filled under the mixer lock.
  std::lock_guard lock(MixerMutex());
  p->m_wfx = *pDesc->lpwfxFormat;
  p->m_wfx.cbSize = 0;
  p->m_pData = std::move(pData);
  // Truncates to whole frames: 10 bytes at block align 4 gives 2 frames, and the trailing 2 bytes
  // never play.
  p->m_nFrames = pDesc->dwBufferBytes / p->m_wfx.nBlockAlign;
  *ppBuffer = p;
  return DS_OK;
}

HRESULT IDirectSound::DuplicateSoundBuffer(IDirectSoundBuffer* pOriginal, IDirectSoundBuffer** ppDuplicate) {
  if (!pOriginal || !ppDuplicate || pOriginal->m_bPrimary) return DSERR_INVALIDPARAM;
  *ppDuplicate = nullptr;
  auto* p = new IDirectSoundBuffer(m_pBus, false);
  std::lock_guard lock(MixerMutex());
  p->m_wfx = pOriginal->m_wfx;
  // The duplicate shares the sample bytes, so writes through either buffer's Lock are heard on
  // both. Its position and play state start fresh: stopped at 0.
  p->m_pData = pOriginal->m_pData;
  p->m_nFrames = pOriginal->m_nFrames;
  p->m_lVolume = pOriginal->m_lVolume;
  p->m_fGain = pOriginal->m_fGain;
  *ppDuplicate = p;
  return DS_OK;
}
