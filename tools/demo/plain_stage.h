// A plain stage for the demo's later stages: flat ground two blocks deep along the whole width, the
// sky and hills behind it, the hero at the left facing right, and the goal near the right end.
#pragma once
#include <string>

#include "records.h"

namespace demo {

constexpr int PLAIN_HEIGHT = 15;
constexpr int PLAIN_HERO_X = 2;
constexpr int PLAIN_FLOOR_Y = 12;  // the row the hero, the walkers and the items stand in

// Stage palette rows of a plain stage.
enum { PLAIN_GROUND = 1, PLAIN_BRICK = 2 };
enum { PLAIN_HERO = 1, PLAIN_WALKER = 2 };
enum { PLAIN_GOAL = 1, PLAIN_COIN = 2 };

inline cEdStage PlainStage(const std::string& strName, int nWidth) {
  cEdStage s;
  s.m_strName = strName;
  s.m_nWidth = nWidth;
  s.m_nHeight = PLAIN_HEIGHT;
  s.m_nExtentX = 32 * nWidth;
  s.m_nExtentY = 32 * PLAIN_HEIGHT;
  s.m_bIntroStage = 1;
  s.m_nTimeLimit = 200;
  s.m_bTimeLimit = 1;
  s.m_vecPalBlock = {cEdBlock(), Block("Ground", 1), Block("Brick", 2)};
  s.m_vecPalChara = {cEdChara(), Hero(), Walker()};
  s.m_vecPalItem = {cEdItem(), Goal(), Coin()};
  s.m_vecBackground = {SkyLayer(), HillsLayer()};
  for (int x = 0; x < nWidth; ++x)
    for (int y = PLAIN_FLOOR_Y + 1; y < PLAIN_HEIGHT; ++y)
      s.m_vecPlacedBlock.push_back(Placed(s.m_vecPalBlock[PLAIN_GROUND], x, y));
  s.m_vecPlacedChara.push_back(Placed(s.m_vecPalChara[PLAIN_HERO], PLAIN_HERO_X, PLAIN_FLOOR_Y));
  s.m_vecPlacedItem.push_back(Placed(s.m_vecPalItem[PLAIN_GOAL], nWidth - 3, PLAIN_FLOOR_Y));
  return s;
}

// Coins in a row from column nX, nCount of them, in row nY.
inline void PlaceCoins(cEdStage& s, int nX, int nY, int nCount) {
  for (int i = 0; i < nCount; ++i) s.m_vecPlacedItem.push_back(Placed(s.m_vecPalItem[PLAIN_COIN], nX + i, nY));
}

}  // namespace demo
