// The blend tables of 8-bit mode, one for each palette choice the options offer, made from the
// demo palette. Entry [d * 256 + s] is the palette number whose colour lies nearest to the
// half-and-half mix of colours s and d, in the palette as that choice arranges it. Number 0 is the
// transparent colour: a mix with it is the other number, and no mix becomes it. While the project
// cycles colours 208..239 in 8-bit mode, those change as the game runs, so no mix becomes one.
#pragma once
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "canvas.h"
#include "platform/graphics/effects.h"
#include "stage/palette_anim.h"

namespace demo {

inline uint32_t RgbOf(const PALETTEENTRY& e) {
  return (uint32_t{e.peRed} << 16) | (uint32_t{e.peGreen} << 8) | e.peBlue;
}

inline uint32_t HalfMix(uint32_t a, uint32_t b) {
  uint32_t v = 0;
  for (int nShift : {0, 8, 16}) v |= ((((a >> nShift) & 255) + ((b >> nShift) & 255)) >> 1) << nShift;
  return v;
}

// The colour of a fixed set nearest to a given one (squared distance; a tie takes the smaller
// colour value), each answer kept for the next time it is asked.
class cNearestColour {
 public:
  explicit cNearestColour(std::vector<uint32_t> vecColour) : m_vecColour(std::move(vecColour)) {}
  uint32_t Find(uint32_t rgb) {
    auto [it, bNew] = m_memo.try_emplace(rgb, 0u);
    if (!bNew) return it->second;
    int64_t nBest = std::numeric_limits<int64_t>::max();
    for (uint32_t c : m_vecColour) {
      int64_t n = 0;
      for (int nShift : {0, 8, 16}) {
        int64_t d = int64_t{(c >> nShift) & 255} - int64_t{(rgb >> nShift) & 255};
        n += d * d;
      }
      if (n < nBest) {
        nBest = n;
        it->second = c;
      }
    }
    return it->second;
  }

 private:
  std::vector<uint32_t> m_vecColour;  // sorted
  std::unordered_map<uint32_t, uint32_t> m_memo;
};

// Searches shared by the tables whose palettes offer the same colours (every rotation of the rows
// offers the same set).
using NEARESTCACHE = std::map<std::vector<uint32_t>, cNearestColour>;

inline std::vector<uint8_t> BlendTable(const PALETTEENTRY* lpPalette, bool bCycling, NEARESTCACHE& cache) {
  std::map<uint32_t, int> mapIndex;  // each offered colour's lowest number
  for (int i = 255; i >= 1; --i)
    if (!(bCycling && i >= 208 && i <= 239)) mapIndex[RgbOf(lpPalette[i])] = i;
  std::vector<uint32_t> vecColour;
  for (const auto& [rgb, i] : mapIndex) vecColour.push_back(rgb);
  cNearestColour& nearest = cache.try_emplace(vecColour, vecColour).first->second;

  std::vector<uint8_t> vecTable(HBT_TABLE_SIZE);
  for (size_t i = 0; i < 256; ++i) vecTable[i] = vecTable[i * 256] = static_cast<uint8_t>(i);
  for (int d = 1; d < 256; ++d)
    for (int s = d; s < 256; ++s) {
      const uint32_t rgb = nearest.Find(HalfMix(RgbOf(lpPalette[d]), RgbOf(lpPalette[s])));
      const auto v = static_cast<uint8_t>(mapIndex[rgb]);
      vecTable[static_cast<size_t>(d) * 256 + static_cast<size_t>(s)] = v;
      vecTable[static_cast<size_t>(s) * 256 + static_cast<size_t>(d)] = v;
    }
  return vecTable;
}

// Every blend table with its path in the project folder.
inline std::vector<std::pair<std::string, std::vector<uint8_t>>> DemoBlendTables(bool bCycling) {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> v;
  const std::vector<RGBTRIPLE> vecPal = DemoPalette();
  NEARESTCACHE cache;
  for (int nPal = 0; nPal <= HBT_PALETTE_MAX; ++nPal) {
    PALETTEENTRY aPal[256];
    for (size_t i = 0; i < 256; ++i)
      aPal[i] = PALETTEENTRY{vecPal[i].rgbtRed, vecPal[i].rgbtGreen, vecPal[i].rgbtBlue, 0};
    ArrangeHbtPalette(aPal, nPal);
    char szFile[32];
    std::snprintf(szFile, sizeof szFile, "bmp\\hbt\\hbt%02d.dat", nPal);
    v.emplace_back(szFile, BlendTable(aPal, bCycling, cache));
  }
  return v;
}

}  // namespace demo
