// One-pixel outlines of the character bodies: what the stage shows of its characters until they
// are drawn with their pictures, animations and effects.
#include "core/scene_manager.h"
#include "platform/graphics/drawing.h"
#include "stage/npc.h"
#include "stage/player.h"
#include "stage/stage_scene.h"
#include "stage/trunc.h"

namespace {

constexpr DWORD CHARA_COLOUR = 250;
constexpr DWORD HERO_COLOUR = 251;

void Outline(DDSURFACEDATA* lpDstSD, int x, int y, int w, int h, DWORD dwColour) {
  // A width or height of zero or less draws nothing.
  if (w <= 0 || h <= 0) return;
  DDFillRect(lpDstSD, x, y, w, 1, dwColour);
  DDFillRect(lpDstSD, x, y + h - 1, w, 1, dwColour);
  DDFillRect(lpDstSD, x, y, 1, h, dwColour);
  DDFillRect(lpDstSD, x + w - 1, y, 1, h, dwColour);
}

void OutlineBody(DDSURFACEDATA* lpDstSD, const cGameObject& obj, DWORD dwColour) {
  // With no stage scene the scroll counts as 0, so the body is drawn at its map position.
  const cStageScene* pScene = g_lpStageScene;
  const int nScrollX = pScene ? TruncPos(pScene->m_ScrollX.m_dPos) : 0;
  const int nScrollY = pScene ? TruncPos(pScene->m_ScrollY.m_dPos) : 0;
  Outline(lpDstSD, TruncPos(obj.m_dX) - nScrollX, TruncPos(obj.m_dY) - nScrollY, obj.m_nWidth, obj.m_nHeight,
          dwColour);
}

}  // namespace

// A nonzero bHold keeps the current frame instead of advancing the animation.
int cChara::SelectAnimeFrame(int bHold) {
  if (!bHold) m_Anime.Update();
  return m_Anime.GetFrame();
}

void cChara::Draw(DDSURFACEDATA* lpDstSD, int bHold) {
  SelectAnimeFrame(bHold);
  // A transparent character still advances its animation but draws no outline.
  if (m_Def.m_bTransparent) return;
  OutlineBody(lpDstSD, *this, CHARA_COLOUR);
}

// This returns 1 once the death display is over. A controlled character is done as soon as it has
// no effect. Any other one waits for its effect to end, and counts only frames that are not held.
// At an m_nFps of 60, it is done on the 61st counted frame.
int cChara::DrawDead(DDSURFACEDATA*, int bHold) {
  if (m_nControl != 0) return m_CharaEffect.m_nEffect == 0 ? 1 : 0;
  if (m_CharaEffect.m_nEffect != 0 || bHold) return 0;
  return ++m_nDeadFrames > g_SceneManager.m_nFps ? 1 : 0;
}

int cChara::DrawEffectOnly(int) { return 0; }

void cPlayer::Draw(DDSURFACEDATA* lpDstSD, int bHold) {
  SelectAnimeFrame(bHold);
  OutlineBody(lpDstSD, *this, HERO_COLOUR);
}

void cPlayer::DrawSight(DDSURFACEDATA*) {}
