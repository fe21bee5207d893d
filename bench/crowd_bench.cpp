// One play frame of a crowded stage (the stage scene's update in the play state: the sub-steps and
// the drawing) for 50 to 5000 characters and 0 to 3000 shots, beside a copy of one 640 x 480 x 4
// frame, on the wall clock and on the thread's CPU clock; the drawing alone is timed beside it
// (cpu_draw_us). The stage is one view (20 x 15 cells) at hit level 10 with a flying hero in its
// lower left corner. Each of the other 296 cells holds one flying character, of faction 2, 3 or 4
// by the cell; the characters beyond those are stacked as copies of another faction over the cells
// of the even columns, so that each copy touches the character under it. The shots (harmless,
// still, of the faction of their cell's character) stand over the cells of the odd columns and
// hit nothing.
#include <benchmark/benchmark.h>

#include <ctime>

#include "beside_memcpy.h"
#include "data/stage.h"
#include "data/system_data.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/npc.h"
#include "stage/shot.h"
#include "stage/shot_args.h"
#include "stage/stage_scene.h"

namespace {

constexpr int W = 20, H = 15;

struct PLACE {
  int x, y;
};

// The cells the crowd stands on: all but the hero's corner.
std::vector<PLACE> Places() {
  std::vector<PLACE> v;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (x > 1 || y < H - 2) v.push_back({x, y});
  return v;
}

int FactionAt(const PLACE& p, int nLayer) { return 2 + (p.x + p.y + nLayer) % 3; }

cEdChara Flyer(int nFaction) {
  cEdChara c = qmstage::StageBuilder::PlainNpc(nFaction);
  c.m_nFlyMode = 1;
  return c;
}

cEdStage CrowdStage(int nCharas) {
  qmstage::StageBuilder b(W, H);
  cEdChara hero = qmstage::StageBuilder::DemoHero();
  hero.m_nFlyMode = 1;
  b.Hero(0, H - 1, hero).HitLevel(10).Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  const std::vector<PLACE> vecPlace = Places();
  int nLeft = nCharas;
  for (size_t i = 0; i < vecPlace.size() && nLeft > 0; ++i, --nLeft)
    b.Npc(Flyer(FactionAt(vecPlace[i], 0)), vecPlace[i].x, vecPlace[i].y);
  std::vector<PLACE> vecEven;
  for (const PLACE& p : vecPlace)
    if (p.x % 2 == 0) vecEven.push_back(p);
  const int nStacks = static_cast<int>(vecEven.size());
  for (int i = 0; i < nStacks && nLeft > 0; ++i) {
    const int nCopies = nLeft / (nStacks - i) + (nLeft % (nStacks - i) != 0 ? 1 : 0);
    const PLACE& p = vecEven[static_cast<size_t>(i)];
    b.Npc(Flyer(FactionAt(p, 1)), p.x, p.y, nCopies);
    nLeft -= nCopies;
  }
  return b.Build();
}

void AddShots(int nShots) {
  cStageScene& sc = *g_lpStageScene;
  std::vector<PLACE> vecOdd;
  for (const PLACE& p : Places())
    if (p.x % 2 == 1) vecOdd.push_back(p);
  for (int i = 0; i < nShots; ++i) {
    const PLACE& p = vecOdd[static_cast<size_t>(i) % vecOdd.size()];
    cEdShot def;
    def.SetDefault();
    def.m_nFaction = static_cast<int8_t>(FactionAt(p, 0));
    def.m_nBlockHit = 1;
    SHOTARGS a;
    a.nX = 320 + p.x * 32 + 8;
    a.nY = 320 + p.y * 32 + 8;
    cShot s;
    s.Init(sc.m_nNextShotId++, nullptr, cShot::KIND_SHOT, def, a);
    AddShot(sc.m_lstShot, s);
  }
}

// The crowd in play with its shots; false when the stage did not reach play.
bool StartCrowd(qmstage::StageHarness& h, benchmark::State& st) {
  h.SetFadeTime(1);
  h.Load(CrowdStage(static_cast<int>(st.range(0))));
  h.Start(qmstage::eSTART::TEST_PLAY);
  h.Run("5");
  if (!g_lpStageScene || g_lpStageScene->m_nState != cStageScene::STATE_PLAY) {
    st.SkipWithError("the stage did not reach play");
    return false;
  }
  AddShots(static_cast<int>(st.range(1)));
  return true;
}

void CrowdFrame(benchmark::State& st) {
  qmstage::StageHarness h;
  if (!StartCrowd(h, st)) return;
  MeasureBesideMemcpyCpu(st, 640 * 480 * 4, [] { g_lpStageScene->Update(); });
  constexpr int DRAWS = 20;
  timespec t0{}, t1{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
  for (int i = 0; i < DRAWS; ++i) g_lpStageScene->Draw(1, 0, 1, 1);
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
  st.counters["cpu_draw_us"] =
      (static_cast<double>(t1.tv_sec - t0.tv_sec) * 1e6 + static_cast<double>(t1.tv_nsec - t0.tv_nsec) * 1e-3) / DRAWS;
  int nAlive = 0;
  for (const cNpc& npc : g_lstNpc) nAlive += npc.m_bDead ? 0 : 1;
  st.counters["characters"] = static_cast<double>(g_lstNpc.size());
  st.counters["alive"] = nAlive;
  st.counters["shots"] = static_cast<double>(g_lpStageScene->m_lstShot.size());
  st.counters["state"] = g_lpStageScene->m_nState;
}

// The rows of the curve: characters, shots.
void CrowdArgs(benchmark::internal::Benchmark* b) {
  static constexpr int ROWS[][2] = {{50, 0},  {200, 0},    {500, 0},    {1000, 0},   {2000, 0},
                                    {5000, 0}, {200, 1000}, {200, 3000}, {5000, 1000}};
  for (const auto& row : ROWS) b->Args({row[0], row[1]});
}
BENCHMARK(CrowdFrame)->Apply(CrowdArgs)->Unit(benchmark::kMillisecond);

// The stage's drawing alone over the same crowds (the characters' animations step on as they draw).
void CrowdDraw(benchmark::State& st) {
  qmstage::StageHarness h;
  if (!StartCrowd(h, st)) return;
  MeasureBesideMemcpyCpu(st, 640 * 480 * 4, [] { g_lpStageScene->Draw(1, 0, 1, 1); });
}
BENCHMARK(CrowdDraw)->Args({500, 0})->Args({5000, 0})->Args({5000, 1000})->Unit(benchmark::kMicrosecond);

// The contact pass of one sub-step alone over the same crowds.
void CrowdContactPass(benchmark::State& st) {
  qmstage::StageHarness h;
  if (!StartCrowd(h, st)) return;
  g_lpStageScene->m_nSubStep = 1;
  MeasureBesideMemcpyCpu(st, 640 * 480 * 4, [] { benchmark::DoNotOptimize(g_lpStageScene->ContactPass()); });
}
BENCHMARK(CrowdContactPass)->Apply(CrowdArgs)->Unit(benchmark::kMicrosecond);

}  // namespace
