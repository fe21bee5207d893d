// The flow work of one play frame at 2 sub-steps for 300 active non-player characters, beside a
// copy of one 640 x 480 x 4 frame: each character's trigger bookkeeping reset once, then in each
// sub-step its "常時" trigger fired and its update run. Every character has four flows: a straight
// move, a parallel circle move, a homing move toward target 1 and a key-input flow that never
// matches. The heap allocations of the measured frames are counted too.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "beside_memcpy.h"
#include "data/cmd.h"
#include "data/edmove.h"
#include "data/flow.h"
#include "data/stage.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/npc.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

namespace {

std::atomic<long> s_nAllocs{0};

}  // namespace

void* operator new(std::size_t n) {
  s_nAllocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int CHARAS = 300;

// A "常時" flow of flag number nGroup with one movement command of kind nKind that lasts a long time.
cEdFlow MoveFlow(int nGroup, int nKind, int bParallel) {
  cEdFlow f;
  f.m_nTrigger = TRIGGER_ALWAYS;
  f.m_nGroup = static_cast<int8_t>(nGroup);
  cEdCmd cmd;
  cmd.SetDefault();
  cmd.m_nKind = static_cast<int8_t>(nKind);
  cmd.m_nTime = 100;
  cmd.m_bParallel = static_cast<int8_t>(bParallel);
  cEdMove& m = CreateEdMove(cmd.m_holdMove);
  m.m_nDir = 3;
  m.m_nSpeed = 10;
  if (nKind == 4) {  // a circle of 2 half blocks, once round
    m.m_nHoming = 2;
    m.m_nDist = 360;
  }
  if (nKind == 6) m.m_nHoming = 2;  // aims every second step
  f.m_vecCmd = {cmd};
  return f;
}

// Down, then down-right with button 4: never held in the measured frames.
cEdFlow KeyFlow() {
  cEdFlow f;
  f.m_nTrigger = TRIGGER_ALWAYS;
  f.m_nGroup = 4;
  cEdKeyCond a, b;
  a.SetDefault();
  b.SetDefault();
  a.m_vecKey[4] = 1;
  b.m_vecKey[8] = 1;
  b.m_vecKey[KEYCOND_KEYS - 9 + 4] = 1;
  a.m_bAnyDuration = b.m_bAnyDuration = 1;
  f.m_vecKeyCond = {a, b};
  cEdCmd cmd;
  cmd.SetDefault();
  cmd.m_nKind = 1;
  cmd.m_nTime = 1;
  f.m_vecCmd = {cmd};
  return f;
}

cEdStage CrowdStage() {
  qmstage::StageBuilder b(40, 15);
  b.Row(13, std::string(40, '#')).Hero(2, 12).HitLevel(2).Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  cEdChara flyer = qmstage::StageBuilder::PlainNpc(2);
  flyer.m_nFlyMode = 1;
  flyer.m_nActArea = 3;
  flyer.m_vecFlow = {MoveFlow(1, 2, 0), MoveFlow(2, 4, 1), MoveFlow(3, 6, 0), KeyFlow()};
  for (int n = 0; n < CHARAS; ++n) b.Npc(flyer, n % 20, 1 + (n / 20) % 11);
  return b.Build();
}

void FlowsOfManyCharacters(benchmark::State& st) {
  qmstage::StageHarness h;
  h.SetFadeTime(1);
  h.Load(CrowdStage());
  h.Start(qmstage::eSTART::TEST_PLAY);
  h.Run("3");
  if (g_lpStageScene == nullptr || g_vPlayer.empty() || g_lstNpc.size() != CHARAS) {
    st.SkipWithError("the stage did not reach play");
    return;
  }
  std::vector<cNpc*> vecNpc;
  for (cNpc& npc : g_lstNpc) {
    npc.SetTarget(0, &g_vPlayer[0]);
    npc.m_nHp = 1;
    vecNpc.push_back(&npc);
  }
  st.counters["characters"] = static_cast<double>(vecNpc.size());
  const int s = g_EdStage.m_nHitFactor;
  long nFrames = 0, nAllocs = 0;
  MeasureBesideMemcpy(st, 640 * 480 * 4, [&] {
    const long n0 = s_nAllocs.load(std::memory_order_relaxed);
    for (cNpc* p : vecNpc) p->ResetFlowFrame();
    for (int k = 0; k < s; ++k)
      for (cNpc* p : vecNpc) {
        p->FireTrigger(TRIGGER_ALWAYS);
        p->Update(0);
      }
    nAllocs += s_nAllocs.load(std::memory_order_relaxed) - n0;
    ++nFrames;
  });
  st.counters["allocs_per_frame"] = static_cast<double>(nAllocs) / static_cast<double>(nFrames);
}
BENCHMARK(FlowsOfManyCharacters)->Unit(benchmark::kMicrosecond);

}  // namespace
