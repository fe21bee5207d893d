/*
 * Keeps the process-wide mixer state behind S(), with two locks. mtxMix guards the source list and
 * each render; mtxDevice guards the device use count, the offline flag and the silent fall-back.
 * MixerRender sums every source into a float buffer and converts it to 16-bit. The SDL callback or
 * the silent output thread reaches it through OutputRender. The first acquire opens the device or
 * the silent output, and the last release closes it.
 */
#include "host/audio/mixer.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#include "host/audio/silent_output.h"

namespace hostaudio {
namespace {

struct MixerState {
  std::recursive_mutex mtxMix;
  std::vector<cMixSource*> vecSource;
  std::vector<float> vecMix;

  std::mutex mtxDevice;  // never held together with mtxMix: closing waits for the callback
  int nDeviceUsers = 0;
  SDL_AudioDeviceID dev = 0;
  bool bOffline = false;
  std::atomic<bool> bOfflineNow{false};  // bOffline, read by the output threads without mtxDevice
  cSilentOutput silent;  // in the device's place when none opens
  bool bSilentNotice = false;
  std::string strSilentReason;
};

constexpr int DEVICE_BLOCK_FRAMES = 1024;

MixerState& S() {
  // Allocated once and never deleted, so no destructor runs while output threads may still render
  // at exit.
  static MixerState* s_pState = new MixerState;  // outlives every thread that may still play at exit
  return *s_pState;
}

// What the device or the silent output takes: the mix, or silence while the mix is rendered
// offline, so that an output still open from before never takes frames from the one who renders.
void OutputRender(int16_t* pOut, int nFrames) {
  // A relaxed atomic read, so the audio callback never takes mtxDevice.
  if (S().bOfflineNow.load(std::memory_order_relaxed)) {
    if (nFrames > 0) std::memset(pOut, 0, static_cast<size_t>(nFrames) * kMixChannels * sizeof(int16_t));
    return;
  }
  MixerRender(pOut, nFrames);
}

void SDLCALL DeviceCallback(void*, Uint8* pStream, int nLen) {
  // Bytes to stereo 16-bit frames: 4096 bytes / 4 = 1024 frames.
  OutputRender(reinterpret_cast<int16_t*>(pStream), nLen / static_cast<int>(sizeof(int16_t) * kMixChannels));
}

bool OpenDevice(MixerState& s) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    s.strSilentReason = SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = kMixRate;
  want.format = AUDIO_S16SYS;
  want.channels = kMixChannels;
  want.samples = DEVICE_BLOCK_FRAMES;
  want.callback = DeviceCallback;
  s.dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (s.dev == 0) {
    s.strSilentReason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // Unpausing starts the callbacks.
  SDL_PauseAudioDevice(s.dev, 0);
  return true;
}

void OpenSilentOutput(MixerState& s) {
  s.bSilentNotice = true;
  s.silent.Start(&OutputRender, kMixRate, DEVICE_BLOCK_FRAMES);
}

}  // namespace

std::recursive_mutex& MixerMutex() { return S().mtxMix; }

void MixerAddSource(cMixSource* pSource) {
  std::lock_guard lock(S().mtxMix);
  S().vecSource.push_back(pSource);
}

void MixerRemoveSource(cMixSource* pSource) {
  std::lock_guard lock(S().mtxMix);
  auto& v = S().vecSource;
  v.erase(std::remove(v.begin(), v.end(), pSource), v.end());
}

void MixerRender(int16_t* pOut, int nFrames) {
  if (nFrames <= 0) return;
  MixerState& s = S();
  std::lock_guard lock(s.mtxMix);
  const size_t nSamples = static_cast<size_t>(nFrames) * kMixChannels;
  // Zeroed on every render, because sources only add into it.
  s.vecMix.assign(nSamples, 0.0f);
  for (cMixSource* p : s.vecSource) p->Mix(s.vecMix.data(), nFrames);
  for (size_t i = 0; i < nSamples; ++i) {
    // Clamped, then scaled: 0.5 becomes lrint(16383.5) = 16384, and anything above 1 becomes
    // 32767.
    float f = std::clamp(s.vecMix[i], -1.0f, 1.0f);
    pOut[i] = static_cast<int16_t>(std::lrint(f * 32767.0f));
  }
}

bool MixerAcquireDevice() {
  MixerState& s = S();
  std::lock_guard lock(s.mtxDevice);
  // Only the first user opens an output. A failed SDL open falls back to the silent output, and
  // the call still returns true. Offline, neither is opened.
  if (s.nDeviceUsers == 0 && !s.bOffline && !OpenDevice(s)) OpenSilentOutput(s);
  ++s.nDeviceUsers;
  return true;
}

void MixerReleaseDevice() {
  MixerState& s = S();
  std::lock_guard lock(s.mtxDevice);
  // Releases beyond the number of acquires are ignored.
  if (s.nDeviceUsers == 0) return;
  if (--s.nDeviceUsers > 0) return;
  if (s.dev != 0) {
    SDL_CloseAudioDevice(s.dev);
    s.dev = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // Stop returns at once when no silent thread runs, so this is done whichever output was open.
  s.silent.Stop();
  s.bSilentNotice = false;
}

bool MixerTakeSilentNotice(std::string& strReason) {
  MixerState& s = S();
  std::lock_guard lock(s.mtxDevice);
  if (!s.bSilentNotice) return false;
  s.bSilentNotice = false;
  strReason = s.strSilentReason;
  return true;
}

void MixerSetOffline(bool bOffline) {
  std::lock_guard lock(S().mtxDevice);
  S().bOffline = bOffline;
  // Sets the locked flag and its atomic copy together.
  S().bOfflineNow = bOffline;
}

bool MixerIsOffline() {
  std::lock_guard lock(S().mtxDevice);
  return S().bOffline;
}

}  // namespace hostaudio
