// Stage 2 of the demo: a series of two parts. The goal of part 1 leads on to part 2; the goal of
// part 2 ends the stage.
#pragma once
#include "plain_stage.h"

namespace demo {

constexpr const char* kStage2Entry = "data\\stg4\\c02-1.stg4";
constexpr const char* kStage2File1 = "data\\stg4\\c02-1.stg4_807";
constexpr const char* kStage2File2 = "data\\stg4\\c02-2.stg4_807";
constexpr int STAGE2_WIDTH = 30;
constexpr int STAGE2_STEP_X = 12;  // part 2: the brick step to jump onto

// Part 1: flat ground, three coins in the hero's way, a walker, the goal.
inline cEdStage DemoStage2Part1() {
  cEdStage s = PlainStage("c02-1", STAGE2_WIDTH);
  PlaceCoins(s, 6, PLAIN_FLOOR_Y, 3);
  s.m_vecPlacedChara.push_back(Placed(s.m_vecPalChara[PLAIN_WALKER], 15, PLAIN_FLOOR_Y));
  return s;
}

// Part 2: a brick step one block high with coins above it, two walkers beyond it, the goal.
inline cEdStage DemoStage2Part2() {
  cEdStage s = PlainStage("c02-2", STAGE2_WIDTH);
  s.m_vecPlacedBlock.push_back(Placed(s.m_vecPalBlock[PLAIN_BRICK], STAGE2_STEP_X, PLAIN_FLOOR_Y));
  PlaceCoins(s, STAGE2_STEP_X - 1, PLAIN_FLOOR_Y - 2, 3);
  for (int x : {18, 22}) s.m_vecPlacedChara.push_back(Placed(s.m_vecPalChara[PLAIN_WALKER], x, PLAIN_FLOOR_Y));
  return s;
}

}  // namespace demo
