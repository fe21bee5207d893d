// Drawing the ranking tables and the result box of the stage end.
#pragma once
#include <vector>

#include "data/ranking.h"
#include "platform/graphics/dd_types.h"

// The table in its 270 x 350 box with the title of genre nTable; nCursor (-1 none) marks a row.
void DrawRankingTable(const cRankingTable& table, DDSURFACEDATA* lpDstSD, int x, int y, int nTable, int nCursor);
// Draws table nTable of a ranking (an index outside the collection is a guarded access).
void DrawRanking(const cRanking& ranking, DDSURFACEDATA* lpDstSD, int x, int y, int nTable, int nCursor);

// The result box of the stage-end screen: one row per shown result (score, remaining time, clear
// time, remaining HP, remaining SP), and the rank sign of table k on the row of result k when
// element k of pvRank (one place per table, -1 none) is a place.
void DrawResultScore(DDSURFACEDATA* lpDstSD, int x, int y, const std::vector<int>* pvRank);
