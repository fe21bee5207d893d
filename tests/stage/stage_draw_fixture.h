// Stage drawing on the 32-bit Direct3D software device: a stage scene of 40 x 30 cells viewed from
// its top-left stage cell, system sheets made of flat colours, and empty object lists.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/graphics/gfx_fixture.h"
#include "stage/block_cell.h"
#include "stage/item.h"
#include "stage/npc.h"
#include "stage/object_stage.h"
#include "stage/player.h"

class StageDrawTest : public GfxTest {
 protected:
  void SetUp() override {
    GfxTest::SetUp();
    ASSERT_TRUE(Init(true, 32, 1));
    DDSetTransmit(255, 0, 255);
    m_pStage = std::make_unique<qmtest::ObjectStage>(40, 30);
    cStageScene& s = Scene();
    s.m_ScrollX.m_dPos = s.m_ScrollY.m_dPos = 320;
    s.m_ScrollX.m_nShift = 6;
    s.m_ScrollX.m_nPitch = 64;
    s.m_nState = cStageScene::STATE_PLAY;
    s.m_bNoTimeLimit = 1;
    g_EdStage.m_vecBackground.clear();
    g_vBlockCell.assign(size_t{64} * static_cast<size_t>(s.m_ScrollY.m_nCells), cBlockCell{});
    ClearObjects();
  }
  void TearDown() override {
    ClearObjects();
    g_vBlockCell.clear();
    m_pStage.reset();
    GfxTest::TearDown();
  }
  static void ClearObjects() {
    g_lstNpc.clear();
    g_lstItem.clear();
    g_vPlayer.clear();
  }

  cStageScene& Scene() { return m_pStage->m_Scene; }

 public:
  // A keyed sheet in a system slot, filled with an opaque colour (0: transparent).
  static void Sheet(int nSlot, int w, int h, uint32_t dwRgb) {
    ASSERT_TRUE(DDCreateSurface(&g_SystemSD[nSlot], w, h, 1, 0, 0, 0, 0));
    Fill(nSlot, 0, 0, w, h, dwRgb);
  }
  static void Fill(int nSlot, int x, int y, int w, int h, uint32_t dwRgb) {
    DDFillRectColor(&g_SystemSD[nSlot], x, y, w, h, dwRgb ? 0xFF000000u | dwRgb : 0);
  }
  static uint32_t Pal(int n) {
    const PALETTEENTRY& e = g_Palette[n];
    return (uint32_t{e.peRed} << 16) | (uint32_t{e.peGreen} << 8) | e.peBlue;
  }
  static uint32_t At(int x, int y) { return ColorAt(&g_BackBuffer, x, y); }
  static void ClearBack(uint32_t dwRgb) { DDFillRectColor(&g_BackBuffer, 0, 0, 640, 480, 0xFF000000u | dwRgb); }

  // The map cell at a column and row counted from the view's top-left cell.
  static cBlockCell& Cell(int nColumn, int nRow) {
    return g_vBlockCell[static_cast<size_t>((nColumn + 10) + ((nRow + 10) << 6))];
  }

 protected:
  std::unique_ptr<qmtest::ObjectStage> m_pStage;
};
