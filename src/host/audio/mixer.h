// The one mixer every sound of the program goes through: sound effects, MIDI music and Ogg music
// add their samples into one stereo float mix, which goes to the SDL audio device. The render
// function also runs offline, so tests can take the samples without a sound card.
#pragma once
#include <cstdint>
#include <mutex>
#include <string>

namespace hostaudio {

// The device format: music keeps its quality at this rate; sound effects are mixed at their own
// primary format and brought up to it.
constexpr int kMixRate = 44100;
constexpr int kMixChannels = 2;

// Something that sounds. Mix adds nFrames stereo frames (interleaved L, R) into pMix; it runs
// with the mixer's lock held.
class cMixSource {
 public:
  virtual ~cMixSource() = default;
  virtual void Mix(float* pMix, int nFrames) = 0;
};

// The lock that every change of what sounds takes, and that every render holds.
std::recursive_mutex& MixerMutex();

void MixerAddSource(cMixSource* pSource);
void MixerRemoveSource(cMixSource* pSource);

// Renders nFrames stereo 16-bit frames of the current mix (the device's callback does this too).
void MixerRender(int16_t* pOut, int nFrames);

// The device is opened by its first user and closed after its last. When no audio device opens,
// a silent output takes the mix in its place at the device's rate and pace, so every player keeps
// its timing; Acquire then succeeds too. Offline (tests), neither is opened, Acquire always
// succeeds, and an output opened before gives silence: only MixerRender takes the mix.
bool MixerAcquireDevice();
void MixerReleaseDevice();
// Once after each fall-back to the silent output: true and why no device opened; false after.
bool MixerTakeSilentNotice(std::string& strReason);
void MixerSetOffline(bool bOffline);
bool MixerIsOffline();

}  // namespace hostaudio
