// One play frame of a heavy stage (the stage scene's update in the play state, without the
// present), beside a copy of one 640 x 480 x 4 frame. The stage: 64 x 30 cells with a graphic in
// every cell and a solid floor every fifth row, 200 characters of two factions in view, three
// background layers (two behind, the first opaque, one in front), hit level 10, eight-layer drawing.
// Beside it, the drawing of that frame alone (backgrounds, cells, items, characters, panel and time:
// the frame without drawing is the difference), and the step alone: the moves, gravity and block
// passes of every character in all the frame's sub-steps.
#include <benchmark/benchmark.h>

#include "beside_memcpy.h"
#include "data/stage.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/npc.h"
#include "stage/stage_scene.h"

namespace {

cEdStage HeavyStage() {
  constexpr int W = 64, H = 30;
  qmstage::StageBuilder b(W, H);
  cEdBlock deco = qmstage::StageBuilder::Solid(2);
  deco.m_nHitType = 0;
  b.Legend('d', deco).Legend('#', qmstage::StageBuilder::Solid(1));
  for (int y = 0; y < H; ++y) b.Row(y, std::string(W, y % 5 == 4 ? '#' : 'd'));
  b.Hero(10, 13).HitLevel(10).Set([](cEdStage& s) {
    s.m_bDrawLayers = 1;
    s.m_bIntroStart = 0;
  });
  int n = 0;
  for (int y = 5; y < 20 && n < 200; ++y)
    for (int x = 0; x < 20 && n < 200; ++x, ++n)
      b.Npc(qmstage::StageBuilder::PlainNpc(n % 2 == 0 ? 1 : 2), x, y);
  cEdBackground back;
  back.m_strPicture = "bmp\\back\\Sky.bmp";
  cEdBackground behind = back;
  behind.m_bFill = 0;
  cEdBackground front = back;
  front.m_nDrawPass = 1;
  b.Background(back).Background(behind).Background(front);
  return b.Build();
}

bool StartHeavyStage(qmstage::StageHarness& h, benchmark::State& st) {
  h.SetFadeTime(1);
  h.Load(HeavyStage());
  h.Start(qmstage::eSTART::TEST_PLAY);
  h.Run("5");
  if (g_lpStageScene && g_lpStageScene->m_nState == cStageScene::STATE_PLAY) return true;
  st.SkipWithError("the stage did not reach play");
  return false;
}

void StagePlayFrame(benchmark::State& st) {
  qmstage::StageHarness h;
  if (!StartHeavyStage(h, st)) return;
  MeasureBesideMemcpy(st, 640 * 480 * 4, [] { g_lpStageScene->Update(); });
}
BENCHMARK(StagePlayFrame)->Unit(benchmark::kMicrosecond);

void StageDraw(benchmark::State& st) {
  qmstage::StageHarness h;
  if (!StartHeavyStage(h, st)) return;
  MeasureBesideMemcpy(st, 640 * 480 * 4, [] { g_lpStageScene->Draw(1, 0, 1, 1); });
}
BENCHMARK(StageDraw)->Unit(benchmark::kMicrosecond);

void StageStep(benchmark::State& st) {
  qmstage::StageHarness h;
  if (!StartHeavyStage(h, st)) return;
  cStageScene& sc = *g_lpStageScene;
  const int s = g_EdStage.m_nHitFactor;
  st.counters["characters"] = static_cast<double>(g_lstNpc.size());
  MeasureBesideMemcpy(st, 640 * 480 * 4, [&] {
    for (int k = 0; k < s; ++k) {
      for (cNpc& npc : g_lstNpc) {
        npc.ClearContacts();
        npc.SavePosition();
        npc.MoveX();
        sc.CollideBlocksX(npc);
        npc.ApplyGravity();
        npc.MoveY();
        sc.CollideBlocksY(npc);
        sc.RecheckBlocksX(npc);
        sc.CheckFloorAndCeiling(npc);
        npc.DecayImpactX();
        npc.DecayImpactY();
      }
    }
  });
}
BENCHMARK(StageStep)->Unit(benchmark::kMicrosecond);

}  // namespace
