/*
 * Answers from the scene manager's save kind and the test-play flag, and sets g_EdStage's time
 * limit and music.
 */
#include "data/play_link.h"

#include "base/globals.h"
#include "base/scene.h"
#include "data/stage.h"

int GetPlayCategory() { return g_SceneManager.m_nSaveKind; }
BOOL IsTestPlay() { return g_bTestPlay; }
void SetStageTimeLimit(int32_t nTime) { g_EdStage.m_nTimeLimit = nTime; }
void SetStageBgm(int32_t nBgm) { g_EdStage.m_nBgm = nBgm; }
