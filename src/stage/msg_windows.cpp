// The stage's message windows: their drawing step, removal by identity and the clearing at set-up.
#include <iterator>

#include "platform/graphics/device.h"
#include "platform/graphics/surface_lists.h"
#include "platform/graphics/surface_table.h"
#include "platform/graphics/surfaces.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

void cStageScene::DrawMsgWindows(int bPaused) {
  for (auto it = m_lstMsgWindow.begin(); it != m_lstMsgWindow.end();) {
    // A window whose Draw returns nonzero is finished and removed at once. Erase returns the next
    // iterator, so no window is skipped.
    if (it->Draw(&g_BackBuffer, bPaused))
      it = m_lstMsgWindow.erase(it);
    else
      ++it;
  }
}

void cStageScene::RemoveMsgWindow(const cMsgWindow* pWindow) {
  for (auto it = m_lstMsgWindow.begin(); it != m_lstMsgWindow.end(); ++it) {
    if (&*it != pWindow) continue;
    // Only a window found in the list has its surface released; a pointer that is not in the list
    // changes nothing.
    it->ReleaseSurface();
    m_lstMsgWindow.erase(it);
    return;
  }
}

void cStageScene::ClearMsgWindows() {
  m_lstMsgWindow.clear();
  // The individual windows are not released one by one here. The whole message surface list is
  // released and emptied, and the surface info is cleared with it.
  DDReleaseSurfaceList(Off_Msg);
  Off_Msg.clear();
  g_lstMsgSurfInfo.clear();
}

void cPlayer::ShowItemIcon(int nKind, int nGraphic, int nVariant) {
  cStageScene* pScene = g_lpStageScene;
  if (!pScene) return;
  // A timed icon window tied to this character's serial is added to the scene; with no scene,
  // nothing is shown.
  pScene->m_lstMsgWindow.emplace_back().Init(cMsgWindow::KIND_ICON, nullptr, nKind, nGraphic, nVariant, 4, 0, 0, 0,
                                             0, 0, 1, cMsgWindow::DURATION_TIMED, 30, 0, m_nId, 0, 0, 0, 0, 0, 0, 0,
                                             0);
}
