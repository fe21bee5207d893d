// The stage's effects and pictures: hit effects join the effect list, and the drawing walks both
// lists, letting finished effects and timed-out pictures go.
#include "platform/graphics/drawing.h"
#include "platform/graphics/surface_lists.h"
#include "platform/graphics/surfaces.h"
#include "stage/stage_scene.h"

void cStageScene::AddHitEffect(int nEffect, const DRECT& rcA, const DRECT& rcB, int nFactor) {
  if (nEffect == 0 || !cEffectInst::CheckEffect(nEffect)) return;
  m_lstEffect.emplace_back(nEffect, rcA, rcB, nFactor);
}

void cStageScene::DrawPictures(DDSURFACEDATA* lpDstSD, int nLayer, int bPaused) {
  auto itSurf = g_lstPictureSurface.begin();
  auto itInfo = g_lstPictureSurfInfo.begin();
  for (auto it = m_lstPicture.begin(); it != m_lstPicture.end();) {
    // The three lists move together; a picture without its surface draws nothing.
    const bool bSurf = itSurf != g_lstPictureSurface.end() && itInfo != g_lstPictureSurfInfo.end();
    if (it->m_nLayer != nLayer || !it->Draw(lpDstSD, bSurf ? &*itSurf : nullptr, bPaused)) {
      ++it;
      if (bSurf) ++itSurf, ++itInfo;
      continue;
    }
    it = m_lstPicture.erase(it);
    if (bSurf) {
      DDReleaseSurface(&*itSurf);
      itSurf = g_lstPictureSurface.erase(itSurf);
      itInfo = g_lstPictureSurfInfo.erase(itInfo);
    }
  }
}

void cStageScene::DrawEffects(DDSURFACEDATA* lpDstSD, int bPaused) {
  DDBeginSpriteBatch(0);
  for (auto it = m_lstEffect.begin(); it != m_lstEffect.end();) {
    if (it->Draw(lpDstSD, bPaused))
      it = m_lstEffect.erase(it);
    else
      ++it;
  }
  DDEndSpriteBatch();
}

void cStageScene::ReleasePictures() {
  DDReleaseSurfaceList(g_lstPictureSurface);
  g_lstPictureSurface.clear();
  g_lstPictureSurfInfo.clear();
  m_lstPicture.clear();
}
