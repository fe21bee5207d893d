// Unrolling of loop commands ("ループ"): a loop of count n over the m commands after it leaves
// those commands standing n times in its place.
#pragma once
#include <cstddef>
#include <vector>

class cEdCmd;

// A command list never grows past this by unrolling.
constexpr size_t LOOP_EXPAND_MAX = 65536;

// Unrolls every loop command, nested ones included. A count of 1 or less leaves the block once; m
// is cut to the commands that exist. When a round would grow the list past LOOP_EXPAND_MAX, one
// report line is written and the remaining loop commands are removed, their blocks left once; so
// when the rounds have written 64 times that many commands or there were that many rounds (a
// loop that repeats itself).
void ExpandLoops(std::vector<cEdCmd>& vecCmd);
