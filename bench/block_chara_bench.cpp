// One frame of the solid-body pass at 4 sub-steps: 200 walking characters spread over a stage 60
// cells wide, each tested against 10 block characters (some of them carry a walker), beside a copy
// of one 640 x 480 x 4 frame.
#include <benchmark/benchmark.h>

#include <list>
#include <vector>

#include "beside_memcpy.h"
#include "data/stage.h"
#include "stage/block_cell.h"
#include "stage/block_map.h"
#include "stage/npc.h"
#include "stage/stage_scene.h"

namespace {

constexpr int CELLS_X = 60, CELLS_Y = 15;
constexpr int WALKERS = 200, BLOCK_CHARAS = 10, SUB_STEPS = 4;

void SetAxis(cScroll& s, int nCells) {
  s.m_nStageMin = 320;
  s.m_nStageMax = (nCells + 10) * 32;
  s.m_nExtent = nCells * 32 + 640;
  s.m_nLimitMin = s.m_nStageMin;
  s.m_nLimitMax = s.m_nStageMax;
}

// A w x h body at (x, y) whose drawn cell is the body.
cNpc& Place(double dX, double dY, int nId, int nFlyMode) {
  cNpc& c = g_lstNpc.emplace_back();
  c.m_Def.m_nScale = 1;
  c.Init(nId, 1, 0, 1, 0, nullptr, 0, 0, 0, 32, 32, 32, 32, 1, nFlyMode, 0);
  c.m_dX = dX;
  c.m_dY = dY;
  c.LimitX(-1);
  c.LimitY(-1);
  c.m_bAppeared = 1;
  c.SavePosition();
  return c;
}

void BlockCharaPass(benchmark::State& st) {
  cStageScene scene;
  cStageScene* pPrev = g_lpStageScene;
  const cEdStage savedStage = g_EdStage;
  const std::vector<cBlockCell> savedCells = g_vBlockCell;
  g_lpStageScene = &scene;
  g_EdStage.SetHitLevel(SUB_STEPS);
  BLOCKMAPSIZE map;
  SizeBlockMap(CELLS_X, CELLS_Y, map);
  g_vBlockCell.assign(map.nCells, cBlockCell());
  for (cBlockCell& cell : g_vBlockCell) cell.m_nHitType = 0;
  scene.m_ScrollX.m_nShift = map.nShift;
  scene.m_ScrollX.m_nPitch = map.nPitch;
  SetAxis(scene.m_ScrollX, CELLS_X);
  SetAxis(scene.m_ScrollY, CELLS_Y);
  scene.m_vecCharaByFaction.assign(cStageScene::FACTIONS, {});
  g_lstNpc.clear();
  // Block characters and walkers mixed in list order, as spawning leaves them.
  std::vector<cNpc*> vecWalker;
  int nId = 1;
  for (int i = 0; i < WALKERS; ++i) {
    if (i % (WALKERS / BLOCK_CHARAS) == 0) {
      cNpc& b = Place(320 + (i / (WALKERS / BLOCK_CHARAS)) * 6 * 32.0, 432, nId++, 2);
      b.m_Def.m_bBlockChara = 1;
    }
    vecWalker.push_back(&Place(320 + i * (CELLS_X * 32.0 / WALKERS), 400, nId++, 0));
  }
  MeasureBesideMemcpy(st, 640 * 480 * 4, [&] {
    for (int k = 0; k < SUB_STEPS; ++k)
      for (cNpc* p : vecWalker) {
        p->ClearContacts();
        p->SavePosition();
        benchmark::DoNotOptimize(scene.CollideBlockCharas(*p));
      }
  });
  g_lstNpc.clear();
  g_vBlockCell = savedCells;
  g_EdStage = savedStage;
  g_lpStageScene = pPrev;
}
BENCHMARK(BlockCharaPass)->Unit(benchmark::kMicrosecond);

}  // namespace
