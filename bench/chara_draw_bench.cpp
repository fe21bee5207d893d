// Drawing the characters of a crowded view: 200 non-player characters of the demo's character
// sheet, each drawn with its cell (one graphic selection, colour-keyed), beside a copy of one
// 640 x 480 x 4 frame. Plain cells, and the same with every character blinking.
#include <benchmark/benchmark.h>

#include "beside_memcpy.h"
#include "data/database.h"
#include "platform/graphics/device.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/npc.h"
#include "stage/stage_scene.h"

namespace {

bool StartCrowd(qmstage::StageHarness& h, benchmark::State& st) {
  constexpr int W = 30, H = 20;
  qmstage::StageBuilder b(W, H);
  b.Legend('#', qmstage::StageBuilder::Solid(1));
  b.Row(H - 1, std::string(W, '#'));
  b.Hero(2, H - 2).Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  int n = 0;
  for (int y = 2; y < 12 && n < 200; ++y)
    for (int x = 0; x < 20 && n < 200; ++x, ++n) b.Npc(qmstage::StageBuilder::PlainNpc(1), x, y);
  h.SetFadeTime(1);
  h.Load(b.Build());
  h.Start(qmstage::eSTART::TEST_PLAY);
  h.Run("5");
  if (g_lpStageScene && g_lpStageScene->m_nState == cStageScene::STATE_PLAY) return true;
  st.SkipWithError("the stage did not reach play");
  return false;
}

void DrawCrowd(benchmark::State& st, int nEffectKind) {
  qmstage::StageHarness h;
  if (!StartCrowd(h, st)) return;
  if (nEffectKind != 0) {
    cEdCharaEffect row;
    row.m_nKind = nEffectKind;
    row.m_anParam[1] = 2;
    g_Database.m_vecCharaEffect.resize(2);
    g_Database.m_vecCharaEffect[1] = row;
  }
  for (cNpc& npc : g_lstNpc) {
    npc.m_CharaEffect = cCharaEffectInst{};
    npc.m_CharaEffect.m_nEffect = nEffectKind != 0 ? 1 : 0;
  }
  st.counters["characters"] = static_cast<double>(g_lstNpc.size());
  MeasureBesideMemcpy(st, 640 * 480 * 4, [] {
    for (cNpc& npc : g_lstNpc) npc.Draw(&g_BackBuffer, 0);
  });
}

void CharaDrawPlain(benchmark::State& st) { DrawCrowd(st, 0); }
BENCHMARK(CharaDrawPlain)->Unit(benchmark::kMicrosecond);

void CharaDrawBlink(benchmark::State& st) { DrawCrowd(st, 6); }
BENCHMARK(CharaDrawBlink)->Unit(benchmark::kMicrosecond);

}  // namespace
