// Seeded random material for the differential blit tests: sizes from 1 to 700 spread evenly over
// their magnitude, and pixels drawn mostly from a handful of values so that colour keys hit.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

class cRandomPixels {
 public:
  explicit cRandomPixels(uint32_t nSeed) : m_rng(nSeed) {}

  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
  bool Chance(int nPercent) { return Int(0, 99) < nPercent; }
  uint32_t Bits() { return static_cast<uint32_t>(m_rng()); }
  // 1..700, as many sizes under 10 as from 70 to 700.
  int Size() {
    double d = std::exp(std::uniform_real_distribution<double>(0.0, std::log(700.0))(m_rng));
    return std::min(700, std::max(1, static_cast<int>(d)));
  }
  // A few pixel values of nBytes bytes, some of them with a clear top byte or clear top bits.
  std::vector<uint32_t> Values(int nBytes) {
    std::vector<uint32_t> v;
    uint32_t nMask = nBytes == 4 ? 0xFFFFFFFFu : (1u << (8 * nBytes)) - 1;
    for (int i = 0; i < 6; ++i) {
      uint32_t c = Bits() & nMask;
      if (Chance(30)) c &= nMask >> 8;
      if (nBytes == 2 && Chance(30)) c &= 0x5FFF;
      v.push_back(c);
    }
    return v;
  }
  // nBytes-byte pixel values over n bytes: the value set mostly, noise now and then.
  void Fill(uint8_t* p, size_t nPixels, int nBytes, const std::vector<uint32_t>& vecValues) {
    for (size_t i = 0; i < nPixels; ++i) {
      uint32_t c = Chance(85) ? vecValues[static_cast<size_t>(Int(0, static_cast<int>(vecValues.size()) - 1))] : Bits();
      for (int k = 0; k < nBytes; ++k) p[i * nBytes + k] = static_cast<uint8_t>(c >> (8 * k));
    }
  }

 private:
  std::mt19937 m_rng;
};
