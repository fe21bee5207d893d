// The input direction the running flow captured when it started, read by the movements that go
// "入力方向".
#include "flow/cmd_move.h"
#include "flow/flow_run.h"
#include "stage/stage_scene.h"

int CurFlowInputDir() {
  const cStageScene* pScene = g_lpStageScene;
  return pScene != nullptr && pScene->m_pCurFlowRun != nullptr ? pScene->m_pCurFlowRun->m_nInputDir : 0;
}
