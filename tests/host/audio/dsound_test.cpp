/*
 * These tests check the DirectSound emulation by rendering its mix offline. Device opens the
 * device and its primary buffer at a chosen output format, and Make creates static buffers filled
 * with given PCM bytes. Render, from the sound fixtures, then pulls interleaved stereo frames, and
 * the tests read samples at fixed frames to check channel mixing, looping, shared sample memory in
 * duplicates and refused formats.
 */
#include "host/audio/dsound.h"

#include <gtest/gtest.h>

#include <cstring>

#include "sound_fixtures.h"

using namespace sndtest;

namespace {

struct Device {
  IDirectSound* ds = nullptr;
  IDirectSoundBuffer* primary = nullptr;
  Device(WORD nChannels, DWORD nRate) {
    // Offline mode lets Render pull every frame instead of a device output taking them.
    hostaudio::MixerSetOffline(true);
    EXPECT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DS_OK);
    DSBUFFERDESC d{};
    d.dwSize = sizeof d;
    d.dwFlags = DSBCAPS_PRIMARYBUFFER;
    EXPECT_EQ(ds->CreateSoundBuffer(&d, &primary, nullptr), DS_OK);
    WAVEFORMATEX wfx{WAVE_FORMAT_PCM, nChannels, nRate, nRate * nChannels, nChannels, 8, 0};
    EXPECT_EQ(primary->SetFormat(&wfx), DS_OK);
  }
  ~Device() {
    primary->Release();
    ds->Release();
  }
  IDirectSoundBuffer* Make(WORD nChannels, DWORD nRate, WORD nBits, const std::vector<uint8_t>& data) {
    // nBlockAlign is channels times bytes per sample, for example 2 * 16 / 8 = 4 for 16-bit
    // stereo, and the byte rate follows from it.
    WAVEFORMATEX wfx{WAVE_FORMAT_PCM, nChannels, nRate, 0, static_cast<WORD>(nChannels * nBits / 8), nBits, 0};
    wfx.nAvgBytesPerSec = nRate * wfx.nBlockAlign;
    DSBUFFERDESC d{};
    d.dwSize = sizeof d;
    d.dwFlags = DSBCAPS_STATIC | DSBCAPS_CTRLVOLUME;
    d.dwBufferBytes = static_cast<DWORD>(data.size());
    d.lpwfxFormat = &wfx;
    IDirectSoundBuffer* p = nullptr;
    EXPECT_EQ(ds->CreateSoundBuffer(&d, &p, nullptr), DS_OK);
    void *pv1, *pv2;
    DWORD n1, n2;
    // Locking the whole buffer hands back one region, so copying n1 bytes from the first pointer
    // fills all of it.
    EXPECT_EQ(p->Lock(0, 0, &pv1, &n1, &pv2, &n2, DSBLOCK_ENTIREBUFFER), DS_OK);
    std::memcpy(pv1, data.data(), n1);
    p->Unlock(pv1, n1, pv2, n2);
    return p;
  }
};

std::vector<uint8_t> Stereo16(int nFrames, int16_t l, int16_t r) {
  std::vector<uint8_t> v;
  for (int i = 0; i < nFrames; ++i) {
    Put16(v, static_cast<uint16_t>(l));
    Put16(v, static_cast<uint16_t>(r));
  }
  return v;
}

TEST(HostDirectSound, StereoPrimaryKeepsSidesAndMonoPrimaryAveragesThem) {
  {
    Device dev(2, 44100);
    IDirectSoundBuffer* b = dev.Make(2, 44100, 16, Stereo16(1000, 8000, -4000));
    b->Play(0, 0, 0);
    auto v = Render(600);
    // Render gives left and right samples in turn, so 2 * 300 is the left sample of frame 300,
    // well inside the sound.
    EXPECT_NEAR(v[2 * 300], 8000, 2);
    EXPECT_NEAR(v[2 * 300 + 1], -4000, 2);
    b->Release();
  }
  {
    Device dev(1, 44100);
    IDirectSoundBuffer* b = dev.Make(2, 44100, 16, Stereo16(1000, 8000, -4000));
    b->Play(0, 0, 0);
    auto v = Render(600);
    // A mono primary averages the sides: (8000 + -4000) / 2 = 2000, sent to both output channels.
    EXPECT_NEAR(v[2 * 300], 2000, 2);
    EXPECT_NEAR(v[2 * 300 + 1], 2000, 2);
    b->Release();
  }
}

TEST(HostDirectSound, LoopingBufferWrapsAndDuplicatesShareTheSamples) {
  Device dev(1, 22050);
  IDirectSoundBuffer* b = dev.Make(1, 11025, 8, std::vector<uint8_t>(50, 0xA0));
  IDirectSoundBuffer* dup = nullptr;
  ASSERT_EQ(dev.ds->DuplicateSoundBuffer(b, &dup), DS_OK);
  b->Play(0, 0, DSBPLAY_LOOPING);
  auto v = Render(1000);  // 50 samples at 11025 Hz are 200 frames; looping goes on
  // Sound near frame 1000 shows the buffer kept wrapping long after its 200 frames.
  EXPECT_GT(Peak(v, 900, 1000), 0);
  DWORD dwStatus = 0;
  b->GetStatus(&dwStatus);
  EXPECT_EQ(dwStatus, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  b->Stop();
  Render(20);
  // Samples written through the original are what the duplicate plays.
  void *pv1, *pv2;
  DWORD n1, n2;
  ASSERT_EQ(b->Lock(0, 0, &pv1, &n1, &pv2, &n2, DSBLOCK_ENTIREBUFFER), DS_OK);
  // As unsigned 8-bit PCM, 0x60 is 0x60 - 0x80 = -32, scaled by 256 to the -8192 expected from the
  // duplicate.
  std::memset(pv1, 0x60, n1);
  b->Unlock(pv1, n1, pv2, n2);
  dup->Play(0, 0, 0);
  v = Render(100);
  EXPECT_NEAR(v[2 * 50], -8192, 2);
  // DirectSound volumes run from -10000 to 0, so a positive value is out of range.
  EXPECT_EQ(b->SetVolume(1), DSERR_INVALIDPARAM);
  dup->Release();
  b->Release();
}

TEST(HostDirectSound, RefusesFormatsItCannotPlay) {
  Device dev(1, 22050);
  // Twelve bits per sample is not a size the buffers accept; creation fails and leaves the out
  // pointer null.
  WAVEFORMATEX bad{WAVE_FORMAT_PCM, 1, 22050, 22050, 1, 12, 0};
  DSBUFFERDESC d{};
  d.dwSize = sizeof d;
  d.dwFlags = DSBCAPS_STATIC;
  d.dwBufferBytes = 100;
  d.lpwfxFormat = &bad;
  IDirectSoundBuffer* p = nullptr;
  EXPECT_EQ(dev.ds->CreateSoundBuffer(&d, &p, nullptr), DSERR_BADFORMAT);
  EXPECT_EQ(p, nullptr);
}

}  // namespace
