// Drawing a frame of the stage: the order of its passes, the depth layers of the hero, items,
// characters and shots, the time limit's figures and the hint line.
#include <algorithm>

#include "base/globals.h"
#include "base/guarded.h"
#include "base/scene.h"
#include "base/util.h"
#include "data/stage.h"
#include "data/system_data.h"
#include "platform/graphics/compound.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/font.h"
#include "platform/graphics/frame_timer.h"
#include "platform/graphics/surface_table.h"
#include "stage/distance_draw.h"
#include "stage/item.h"
#include "stage/npc.h"
#include "stage/palette_anim.h"
#include "stage/play_rules.h"
#include "stage/player.h"
#include "stage/prefetch.h"
#include "stage/shot.h"
#include "stage/stage_scene.h"
#include "stage/stage_sound.h"

namespace {
constexpr int WORD_SD = 51;  // bmp\Word.bmp: the digits of the time at (0, 160)
constexpr int MARK_SD = 43;  // the overlay icons items draw with
constexpr int SHOT_CELL_SD = 63;
constexpr int DEPTH_LAYERS = 8;
constexpr int HINT_TEST_PLAY = 27;
constexpr int HINT_EDITOR = 26;

// The depth layer an object is drawn in. A layer value from a file outside 0..7 takes the nearest
// layer: an object never drawn would also never finish its death display, and a lost hero would
// hold the stage forever.
int DepthLayer(int nZ) { return std::clamp(nZ, 0, DEPTH_LAYERS - 1); }

// The parts of a character that its drawing reads first, asked for while the character before it
// draws: characters lie apart in memory, and a crowd would otherwise wait for each in turn.
void PrefetchForDraw(const cNpc& npc) {
  PrefetchFields(npc.m_Def.m_nZ, npc.m_bDead, npc.m_bInView, npc.m_Area, npc.m_Anime, npc.m_HpGauge, npc.m_SpGauge,
                 npc.m_CharaEffect, npc.m_Item.m_bCarried, npc.m_nItemIconCount);
}

}  // namespace

void cStageScene::Draw(int bPlaying, int bPaused, int bAlarm, int bHint) {
  DDSURFACEDATA* lpBack = &g_BackBuffer;
  DDSURFACEDATA& shotLeft = g_SystemSD[SHOT_CELL_SD];
  DDSURFACEDATA& shotRight = g_SystemSD[SHOT_CELL_SD + 1];
  if (shotLeft.bLost || shotRight.bLost) {
    BuildShotCellSheets();
    shotLeft.bLost = shotRight.bLost = 0;
  }
  if (m_ScrEffect.m_nEffect != 0) DDSetVirBackBuffer(1);
  ScrollBackgrounds();
  DrawBackgrounds(lpBack, 0);
  if (!bPlaying && m_nState == STATE_PAUSE && g_SystemData.m_bPauseStatusPanel) {
    DrawBackgrounds(lpBack, 1);
    DrawScreenColor(bPaused);
    return;
  }
  DrawPictures(lpBack, 0, bPaused);
  DrawBlocks(lpBack, 0);
  if (g_EdStage.m_bDrawLayers) {
    for (int z = 0; z < DEPTH_LAYERS; ++z) DrawDepthLayer(z, false, bPaused);
  } else {
    DrawDepthLayer(0, true, bPaused);
  }
  DrawBlocks(lpBack, 1);
  DrawBackgrounds(lpBack, 1);
  DrawDistanceConds(lpBack);
  if (!g_vPlayer.empty()) g_vPlayer.front().DrawSight(lpBack);
  DrawPictures(lpBack, 1, bPaused);
  DrawEffects(lpBack, bPaused);
  DrawMsgWindows(bPaused);
  DrawScrEffect(bPaused);
  DrawStatus(lpBack);
  DrawTime(lpBack, bAlarm);
  if (bHint) DrawHint();
  AnimatePalette();
  DrawScreenColor(bPaused);
}

void cStageScene::DrawHeld(int bPlaying, int bPaused, int bAlarm, int bHint) {
  const int bWas = m_bHeldDraw;
  m_bHeldDraw = 1;
  Draw(bPlaying, bPaused, bAlarm, bHint);
  m_bHeldDraw = bWas;
}

// The hero, the items and the characters of one depth layer (of all of them with bAllLayers).
void cStageScene::DrawDepthLayer(int nLayer, bool bAllLayers, int bPaused) {
  if (!g_vPlayer.empty() && (bAllLayers || DepthLayer(g_vPlayer.front().m_Def.m_nZ) == nLayer)) DrawPlayer(bPaused);
  DDBeginSpriteBatch(1);
  DDAddSpriteBatchTexture(&g_SystemSD[MARK_SD]);
  for (cItem& item : g_lstItem) {
    if ((!bAllLayers && DepthLayer(item.m_Def.m_nZ) != nLayer) || !item.m_bInView || item.m_bCarried) continue;
    item.UpdateScreenRect();
    item.Draw(&g_BackBuffer, bPaused);
  }
  DDEndSpriteBatch();
  // The first layer's walk notes the layers the characters are in; a later layer of the same list
  // (nothing drawn runs a flow that could move a character to another layer) walks it only when
  // some character is in it.
  const bool bNoteLayers = !bAllLayers && nLayer == 0;
  const bool bKnown = !bAllLayers && !bNoteLayers && !m_bGeneralSteps && m_nNpcLayerEdits == NpcListEdits() &&
                      m_nNpcLayerCount == g_lstNpc.size();
  if (bKnown && (m_nNpcLayers & (1u << nLayer)) == 0) {
    // No character in this layer.
  } else {
    uint32_t nLayers = 0;
    for (auto it = g_lstNpc.begin(); it != g_lstNpc.end();) {
      if (auto itNext = std::next(it); itNext != g_lstNpc.end()) PrefetchForDraw(*itNext);
      const int z = DepthLayer(it->m_Def.m_nZ);
      nLayers |= 1u << z;
      // Only the game thread's own frames let a finished character go: a held frame may be in the
      // middle of a pass that still points at it.
      if ((bAllLayers || z == nLayer) && DrawChara(*it, bPaused) && !m_bHeldDraw) {
        const bool bOwnEdit = bKnown && m_nNpcLayerEdits == NpcListEdits();
        it = EraseNpc(g_lstNpc, it);
        if (bOwnEdit) {
          m_nNpcLayerEdits = NpcListEdits();
          m_nNpcLayerCount = g_lstNpc.size();
        }
      } else {
        ++it;
      }
    }
    if (bNoteLayers) {
      m_nNpcLayers = nLayers;
      m_nNpcLayerEdits = NpcListEdits();
      m_nNpcLayerCount = g_lstNpc.size();
    }
  }
  DDBeginSpriteBatch(0);
  // The shots' layers are noted the same way (drawing a shot adds or removes none).
  const bool bShotsKnown = !bAllLayers && !bNoteLayers && !m_bGeneralSteps && m_nShotLayerEdits == ShotListEdits() &&
                           m_nShotLayerCount == m_lstShot.size();
  if (!bShotsKnown || (m_nShotLayers & (1u << nLayer)) != 0) {
    uint32_t nLayers = 0;
    for (auto it = m_lstShot.begin(); it != m_lstShot.end(); ++it) {
      if (auto itNext = std::next(it); itNext != m_lstShot.end()) PrefetchFields(itNext->m_Def.m_nZ);
      cShot& shot = *it;
      const int z = DepthLayer(shot.m_Def.m_nZ);
      nLayers |= 1u << z;
      if ((!bAllLayers && z != nLayer) || !shot.IsOnScreen()) continue;
      shot.UpdateScreenRect();
      shot.Draw(&g_BackBuffer, bPaused);
    }
    if (bNoteLayers) {
      m_nShotLayers = nLayers;
      m_nShotLayerEdits = ShotListEdits();
      m_nShotLayerCount = m_lstShot.size();
    }
  }
  DDEndSpriteBatch();
}

int cStageScene::DrawChara(cNpc& npc, int bPaused) {
  if (npc.m_bDead) {
    npc.UpdateScreenRect();
    return npc.DrawDead(&g_BackBuffer, bPaused);
  }
  if (!npc.m_bInView) {
    if (npc.m_nJumpRise != 0) {
      npc.UpdateScreenRect();
      npc.SelectAnimeFrame(bPaused);
      npc.DrawEffectOnly(bPaused);
    }
    return 0;
  }
  npc.UpdateScreenRect();
  if (npc.m_Def.m_bTransparent) {
    npc.SelectAnimeFrame(bPaused);
    npc.DrawEffectOnly(bPaused);
    npc.DrawHpGauge(&g_BackBuffer);
    npc.DrawSpGauge(&g_BackBuffer);
    return 0;
  }
  npc.Draw(&g_BackBuffer, bPaused);
  npc.DrawHpGauge(&g_BackBuffer);
  npc.DrawSpGauge(&g_BackBuffer);
  npc.DrawItemIcon(&g_BackBuffer);
  return 0;
}

void cStageScene::DrawTime(DDSURFACEDATA* lpDstSD, int bAlarm) {
  if (m_bNoTimeLimit) return;
  DDDrawNumber(lpDstSD, 272, 24, 32, 32, &g_SystemSD[WORD_SD], 0, 160, 1, m_nTime, 3, 1);
  if (m_nTime >= 1 && m_nTime <= g_EdStage.m_nTimeAlarm && bAlarm &&
      EveryNFrames(2, static_cast<UINT>(g_SceneManager.m_nFps)))
    StageSE(SE_ALARM);
}

// The hint of a test play or of a play started from the editor, centred at the bottom.
void cStageScene::DrawHint() {
  if (!g_bTestPlay && !g_bFromEditor) return;
  const std::string& str = VecAt(g_SystemData.m_vecText, g_bTestPlay ? HINT_TEST_PLAY : HINT_EDITOR);
  Font16.Draw(&g_BackBuffer, 320 - CountChars(str.c_str()) * 16 / 2, 456, str.c_str(), 0);
}
