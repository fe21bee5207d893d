// One contact pass over 200 characters of 4 factions spread over a 640 x 480 view, all in view,
// few of them touching, beside a copy of one 640 x 480 x 4 frame.
#include <benchmark/benchmark.h>

#include <list>

#include "beside_memcpy.h"
#include "stage/npc.h"
#include "stage/stage_scene.h"

namespace {

void ContactPassOfManyObjects(benchmark::State& st) {
  cStageScene scene;
  cStageScene* pPrev = g_lpStageScene;
  g_lpStageScene = &scene;
  scene.m_vecCharaByFaction.assign(cStageScene::FACTIONS, {});
  std::list<cNpc> lst;
  for (int i = 0; i < 200; ++i) {
    cNpc& c = lst.emplace_back();
    c.m_nId = i + 1;
    c.m_nControl = 1;
    c.m_nFaction = i % 4;
    c.m_bAppeared = c.m_bInView = 1;
    c.m_Def.m_nMaxHp = c.m_nHp = 10;
    // A 20 x 10 grid of 32-pixel cells, 36 apart: only the characters of one column of cells
    // every few touch their neighbour.
    const double x = (i % 20) * 30.0, y = (i / 20) * 36.0;
    c.m_BodyBox.rc = DRECT{x, y, x + 31, y + 31};
    scene.m_vecCharaByFaction[static_cast<size_t>(c.m_nFaction)].push_back(&c);
  }
  MeasureBesideMemcpy(st, 640 * 480 * 4, [&] { benchmark::DoNotOptimize(scene.ContactPass()); });
  g_lpStageScene = pPrev;
}
BENCHMARK(ContactPassOfManyObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
