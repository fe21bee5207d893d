// A PCM wave file writer (8-bit mono) and the short tones the demo's sound effects are made of.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace demo {

constexpr uint32_t WAVE_RATE = 22050;

inline void PutLE(std::vector<uint8_t>& v, uint32_t x, int nBytes) {
  for (int i = 0; i < nBytes; ++i) v.push_back(static_cast<uint8_t>((x >> (8 * i)) & 0xFF));
}
inline void PutTag(std::vector<uint8_t>& v, const char* sz) { v.insert(v.end(), sz, sz + 4); }

// RIFF "WAVE" with a 16-byte "fmt " chunk (PCM, mono, 8 bits) and the "data" chunk.
inline std::vector<uint8_t> EncodeWave8(const std::vector<uint8_t>& vecSample, uint32_t nRate = WAVE_RATE) {
  std::vector<uint8_t> v;
  const uint32_t nData = static_cast<uint32_t>(vecSample.size());
  const uint32_t nPad = nData & 1;
  PutTag(v, "RIFF");
  PutLE(v, 4 + 8 + 16 + 8 + nData + nPad, 4);
  PutTag(v, "WAVE");
  PutTag(v, "fmt ");
  PutLE(v, 16, 4);
  PutLE(v, 1, 2);      // PCM
  PutLE(v, 1, 2);      // mono
  PutLE(v, nRate, 4);
  PutLE(v, nRate, 4);  // bytes per second
  PutLE(v, 1, 2);      // block align
  PutLE(v, 8, 2);      // bits per sample
  PutTag(v, "data");
  PutLE(v, nData, 4);
  v.insert(v.end(), vecSample.begin(), vecSample.end());
  if (nPad) v.push_back(0x80);
  return v;
}

// One part of a sound: a square or triangle wave gliding from one pitch to another, fading out.
struct TONE {
  uint32_t nHzFrom;
  uint32_t nHzTo;
  uint32_t nMs;
  bool bTriangle = false;
  uint32_t nVolume = 90;  // peak distance from the centre line 128
};

// Integer synthesis: the same samples on every machine.
inline std::vector<uint8_t> SynthTones(std::initializer_list<TONE> tones) {
  std::vector<uint8_t> v;
  for (const TONE& t : tones) {
    const uint32_t n = WAVE_RATE * t.nMs / 1000;
    uint64_t nPhase = 0;  // 32-bit fraction of a period
    for (uint32_t i = 0; i < n; ++i) {
      const uint64_t nHz = t.nHzFrom + (static_cast<int64_t>(t.nHzTo) - t.nHzFrom) * static_cast<int64_t>(i) / n;
      nPhase = (nPhase + (nHz << 32) / WAVE_RATE) & 0xFFFFFFFFu;
      const int64_t nAmp = static_cast<int64_t>(t.nVolume) * (n - i) / n;  // linear fade
      int64_t s;
      if (t.bTriangle) {
        const int64_t p = static_cast<int64_t>(nPhase >> 16);  // 0..65535
        const int64_t tri = p < 32768 ? p * 2 - 32768 : (65535 - p) * 2 - 32768;
        s = tri * nAmp / 32768;
      } else {
        s = (nPhase < 0x80000000u) ? nAmp : -nAmp;
      }
      v.push_back(static_cast<uint8_t>(128 + s));
    }
  }
  return v;
}

}  // namespace demo
