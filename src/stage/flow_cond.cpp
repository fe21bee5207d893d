// The condition test of a flow about to start.
#include "data/flow.h"
#include "flow/flow_run.h"
#include "stage/stage_scene.h"

BOOL cStageScene::CheckFlowCond(cFlowRun& run, cChara* pChara) {
  if (run.m_pFlow == nullptr || run.m_pFlow->m_vecCond.empty()) return 1;
  cEdFlow& flow = *run.m_pFlow;
  if (flow.m_bCondLatch && run.m_byCondLatch) return 1;
  if (!CheckCondList(flow.m_vecCond, flow.m_nCondMode, pChara)) return 0;
  run.m_byCondLatch = 1;
  return 1;
}
