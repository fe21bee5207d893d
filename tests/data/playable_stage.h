// The smallest stage that loads for play: a 40-cell field with a player-operated hero.
#pragma once
#include <string>

#include "data/stage.h"

inline cEdStage PlayableStage(const std::string& strName) {
  cEdStage s;
  s.m_strName = strName;
  s.m_nWidth = 40;
  cEdChara hero;
  hero.m_nControl = 0;
  hero.m_nGraphicNo = 1;
  s.m_vecPlacedChara = {cEdChara(), hero};
  s.m_vecBackground.resize(2);
  return s;
}
