// The movement work of one play frame at 2 sub-steps for 300 active non-player characters, beside
// a copy of one 640 x 480 x 4 frame: each sub-step every character's update and three movement
// commands of its own (a straight move, a circle move and a homing move toward target 1).
#include <benchmark/benchmark.h>

#include <list>
#include <vector>

#include "beside_memcpy.h"
#include "data/cmd.h"
#include "data/stage.h"
#include "flow/cmd_move.h"
#include "flow/flow_run.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/npc.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

namespace {

constexpr int CHARAS = 300;

cEdStage CrowdStage() {
  qmstage::StageBuilder b(40, 15);
  b.Row(13, std::string(40, '#')).Hero(2, 12).HitLevel(2).Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  cEdChara flyer = qmstage::StageBuilder::PlainNpc(2);
  flyer.m_nFlyMode = 1;
  flyer.m_nActArea = 3;
  for (int n = 0; n < CHARAS; ++n) b.Npc(flyer, n % 20, 1 + (n / 20) % 11);
  return b.Build();
}

// The three commands of one character, built as the flow list would build them.
struct CROWDRUNS {
  cEdCmd aCmd[3];
  cFlowRunCmd aRun[3];
};

void Build(cNpc& npc, CROWDRUNS& r) {
  for (int i = 0; i < 3; ++i) {
    cEdMove& m = r.aCmd[i].m_holdMove.Create();
    m.SetDefault();
    r.aCmd[i].m_nKind = static_cast<int8_t>(i == 0 ? 2 : (i == 1 ? 4 : 6));
    m.m_nDir = 3;
    if (i == 1) {
      m.m_nHoming = 2;
      m.m_nDist = 360;
    }
    if (i == 2) m.m_nHoming = 2;
    r.aRun[i].m_pCmd = &r.aCmd[i];
    r.aRun[i].m_nTime = 120;
    PrepareFlowCmd(npc, r.aRun[i]);
  }
}

void MoveCommandsOfManyCharacters(benchmark::State& st) {
  qmstage::StageHarness h;
  h.SetFadeTime(1);
  h.Load(CrowdStage());
  h.Start(qmstage::eSTART::TEST_PLAY);
  h.Run("3");
  if (g_lpStageScene == nullptr || g_vPlayer.empty()) {
    st.SkipWithError("the stage did not reach play");
    return;
  }
  std::list<CROWDRUNS> lstRuns;
  std::vector<std::pair<cNpc*, CROWDRUNS*>> vecWork;
  for (cNpc& npc : g_lstNpc) {
    npc.SetTarget(0, &g_vPlayer[0]);
    npc.m_nHp = 1;
    Build(npc, lstRuns.emplace_back());
    vecWork.emplace_back(&npc, &lstRuns.back());
  }
  st.counters["characters"] = static_cast<double>(vecWork.size());
  const int s = g_EdStage.m_nHitFactor;
  MeasureBesideMemcpy(st, 640 * 480 * 4, [&] {
    for (int k = 0; k < s; ++k) {
      for (auto& [pNpc, pRuns] : vecWork) {
        pNpc->Update(0);
        CmdLinearMove(*pNpc, pRuns->aRun[0]);
        CmdCircleMove(*pNpc, pRuns->aRun[1]);
        CmdHomingMove(*pNpc, pRuns->aRun[2]);
      }
    }
  });
}
BENCHMARK(MoveCommandsOfManyCharacters)->Unit(benchmark::kMicrosecond);

}  // namespace
