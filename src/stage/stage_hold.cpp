// The extra-life hold of the stage-end tally: the icon over the hero, and the game held for a while
// on the pause thread, which keeps drawing the stage and the icon.
#include "stage/stage_hold.h"

#include "stage/chara.h"
#include "stage/pause_wait.h"
#include "stage/stage_scene.h"

void HoldGameFrames(cStageScene& scene, int nFrames) {
  const cChara* pHero = scene.FirstPlayer();
  cMsgWindow& icon = scene.m_lstMsgWindow.emplace_back();
  icon.Init(cMsgWindow::KIND_LIFE, nullptr, 0, 0, 0, 4, 0, 0, 0, 0, 0, 1, cMsgWindow::DURATION_TIMED, nFrames, 1,
            pHero != nullptr ? pHero->m_nId : 0, 0, 0, 0, 0, 0, 0, 0, 0);
  scene.m_PauseWait.Set(PAUSEWAIT::KIND_TALLY, 0, nFrames, 0);
  scene.RunModalWait(1);
  scene.RemoveMsgWindow(&icon);
}
