// Wave files from any bytes: read as a sound effect, then made into a buffer and mixed.
#include <cstddef>
#include <cstdint>
#include <span>

#include "host/audio/dsound.h"
#include "host/audio/mixer.h"
#include "host/audio/riff.h"
#include "platform/sound/sound_effect.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  // The device is created once with the mixer offline, so rendering needs no audio output.
  static IDirectSound* s_lpDS = [] {
    hostaudio::MixerSetOffline(true);
    IDirectSound* p = nullptr;
    DirectSoundCreate(nullptr, &p, nullptr);
    return p;
  }();
  cRiffReader rd;
  rd.OpenMemory(std::span<const uint8_t>(pData, nSize));
  WAVEDATA w{};
  if (!DS_ReadWave(rd, "fuzz.wav", &w)) return 0;
  DSBUFFERDESC d{};
  d.dwSize = sizeof d;
  d.dwFlags = DSBCAPS_STATIC | DSBCAPS_CTRLVOLUME;
  // The buffer is sized from the wave's data size and takes its format.
  d.dwBufferBytes = w.dwSize;
  d.lpwfxFormat = &w.wfx;
  IDirectSoundBuffer* b = nullptr;
  if (s_lpDS->CreateSoundBuffer(&d, &b, nullptr) != DS_OK) return 0;
  void *pv1, *pv2;
  DWORD n1, n2;
  if (b->Lock(0, 0, &pv1, &n1, &pv2, &n2, DSBLOCK_ENTIREBUFFER) == DS_OK) {
    // The copy stops at whichever is shorter, the locked length or the decoded data, so it reads
    // and writes neither past its end.
    for (DWORD i = 0; i < n1 && i < w.vecData.size(); ++i) static_cast<uint8_t*>(pv1)[i] = w.vecData[i];
    b->Unlock(pv1, n1, pv2, n2);
  }
  b->Play(0, 0, 0);
  int16_t out[2 * 512];
  // Mixes one block of 512 frames into out, which holds 2 * 512 samples.
  hostaudio::MixerRender(out, 512);
  b->Release();
  return 0;
}
