// One shot step of the play frame over 1,000 shots (straight, homing to the hero, wave, falling,
// accelerating) on a 100 x 100 block map of empty cells, beside a copy of one 640 x 480 x 4 frame.
// The shots crawl, so all of them stay in play for the whole run.
#include <benchmark/benchmark.h>

#include <list>

#include "beside_memcpy.h"
#include "data/stage.h"
#include "stage/block_cell.h"
#include "stage/block_map.h"
#include "stage/player.h"
#include "stage/shot.h"
#include "stage/shot_args.h"
#include "stage/stage_scene.h"

namespace {

void Axis(cScroll& s, int nCells, int nView) {
  s.m_nView = nView;
  s.m_nStageMin = 320;
  s.m_nStageMax = (nCells + 10) * 32;
  s.m_nExtent = nCells * 32 + 640;
  s.m_nCells = nCells + 20;
  s.m_nLimitMin = s.m_nStageMin;
  s.m_nLimitMax = s.m_nStageMax;
}

void ShotSubStep(benchmark::State& st) {
  constexpr int CELLS = 100;
  cStageScene scene;
  cStageScene* pPrev = g_lpStageScene;
  g_lpStageScene = &scene;
  const cEdStage saved = g_EdStage;
  g_EdStage.SetHitLevel(1);
  g_EdStage.m_dSpeedLimitStep = 100;
  g_EdStage.m_dGravityStep = 0;  // falling shots keep their height over the run
  for (int k : {3, 4}) {
    cEdEraseArea& area = g_EdStage.m_aEraseArea[static_cast<size_t>(k)];
    area.m_bLeft = area.m_bRight = area.m_bTop = area.m_bBottom = 0;
  }
  Axis(scene.m_ScrollX, CELLS, 640);
  Axis(scene.m_ScrollY, CELLS, 480);
  BLOCKMAPSIZE map;
  SizeBlockMap(CELLS, CELLS, map);
  scene.m_ScrollX.m_nShift = map.nShift;
  scene.m_ScrollX.m_nPitch = map.nPitch;
  const std::vector<cBlockCell> vecSavedCells = g_vBlockCell;
  g_vBlockCell.assign(map.nCells, cBlockCell());
  for (cBlockCell& c : g_vBlockCell) c.m_nHitType = 0;
  g_vPlayer.clear();
  cPlayer& hero = g_vPlayer.emplace_back();
  hero.Init(1, 0, 0, 0, 0, nullptr, 0, 0, 0, 32, 32, 32, 32, 1, 1, 0);
  hero.m_dX = hero.m_dY = 1900;
  hero.LimitX(2);
  hero.LimitY(2);
  scene.m_vecShotByFaction.assign(cStageScene::FACTIONS, {});
  for (int i = 0; i < 1000; ++i) {
    cEdShot def;
    def.SetDefault();
    def.m_nSpeed = 1;
    switch (i % 5) {
      case 1: def.m_nMoveType = 4, def.m_anMoveType[1] = 999; break;
      case 2: def.m_nMoveType = 8, def.m_anMoveType[0] = 1, def.m_anMoveType[1] = 4; break;
      case 3: def.m_nMoveType = 9; break;
      case 4: def.m_nShotOpt7 = 1, def.m_nAccel = 0; break;
      default: break;
    }
    SHOTARGS a;
    a.dVX = (i % 7 - 3) * 0.01;
    a.dVY = (i % 11 - 5) * 0.01;
    a.dSpeed = 0.1;
    a.nX = 1200 + (i % 40) * 40;
    a.nY = 1200 + (i / 40) * 40;
    cShot s;
    s.Init(i + 1, &hero, cShot::KIND_SHOT, def, a);
    s.m_pOwner = s.m_pTarget = nullptr;
    AddShot(scene.m_lstShot, s);
  }
  scene.m_nSubStep = 1;
  MeasureBesideMemcpy(st, 640 * 480 * 4, [&] { scene.StepShots(); });
  st.counters["shots_left"] = static_cast<double>(scene.m_lstShot.size());
  scene.m_lstShot.clear();
  g_vPlayer.clear();
  g_vBlockCell = vecSavedCells;
  g_EdStage = saved;
  g_lpStageScene = pPrev;
}
BENCHMARK(ShotSubStep)->Unit(benchmark::kMicrosecond);

}  // namespace
