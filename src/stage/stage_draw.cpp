// Drawing a frame of the stage: the backdrop, the outlines of cells and bodies, the hero (whose death display ends an attempt) and
// the time limit's figures.
#include "core/frame_timer.h"
#include "core/scene_manager.h"
#include "data/stage.h"
#include "platform/graphics/compound.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/surface_table.h"
#include "stage/stage_scene.h"
#include "stage/stage_sound.h"

namespace {
constexpr int WORD_SD = 51;  // bmp\Word.bmp: the digits of the time at (0, 160)
constexpr DWORD BACKDROP_COLOUR = 16;
}  // namespace

void cStageScene::Draw(int, int bPaused, int bAlarm, int) {
  DDClear(&g_BackBuffer, BACKDROP_COLOUR);
  DrawOutlines();
  DrawPlayer(bPaused);
  DrawTime(bAlarm);
}

void cStageScene::DrawTime(int bAlarm) {
  if (m_bNoTimeLimit) return;
  DDDrawNumber(&g_BackBuffer, 272, 24, 32, 32, &g_SystemSD[WORD_SD], 0, 160, 1, m_nTime, 3, 1);
  if (m_nTime >= 1 && m_nTime <= g_EdStage.m_nTimeAlarm && bAlarm &&
      EveryNFrames(2, static_cast<UINT>(g_SceneManager.m_nFps)))
    StageSE(SE_ALARM);
}
