// 800 code evaluations (200 characters, 4 sub-steps) beside a plain copy of one 640 x 480 x 32
// frame, cycling through three typical texts.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "beside_memcpy.h"
#include "data/save_data.h"
#include "flow/code_eval.h"
#include "stage/chara.h"
#include "stage/stage_scene.h"

namespace {

void CodeEval(benchmark::State& st) {
  g_SaveData.m_vecCommonVar.assign(1001, 0);
  g_SaveData.m_vecCommonVar[5] = 3;
  cStageScene scene;
  g_lpStageScene = &scene;
  std::vector<cChara> vecChara(200);
  const std::string astrCode[3] = {"my.v1 = my.v1 + C5 * 2", "C3 = ( C1 + C2 ) % 7", "my.v2 = my.v2 - 1"};
  int nNext = 0;
  MeasureBesideMemcpy(st, 640 * 480 * 4, [&] {
    for (int nStep = 0; nStep < 4; ++nStep) {
      for (cChara& c : vecChara) {
        benchmark::DoNotOptimize(EvalCode(astrCode[nNext], &c));
        nNext = nNext == 2 ? 0 : nNext + 1;
      }
    }
  });
  g_lpStageScene = nullptr;
}
BENCHMARK(CodeEval);

}  // namespace
