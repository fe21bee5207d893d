// A screen effect in play on the stage harness: a character's flow starts it, the frames are drawn
// through the virtual back buffer and reworked while it runs, and after its run time the effect
// ends and the frames go straight to the back buffer again.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "data/database.h"
#include "demo/records.h"
#include "platform/graphics/device.h"
#include "platform/graphics/palette.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/stage_scene.h"

using namespace qmstage;

namespace {

// Screen effect 1: a row of a kind and parameters.
void SetScrEffect(int nKind, std::array<int32_t, 5> p) {
  cEdScrEffect row;
  row.m_nKind = nKind;
  std::copy(p.begin(), p.end(), row.m_anParam);
  g_Database.m_vecScrEffect = {cEdScrEffect{}, row};
  g_Database.m_vecScrEffectRev = g_Database.m_vecScrEffect;
  InitScrEffectWork(g_vecScrEffectFwd, g_vecScrEffectRev);
}

// 20 x 15 cells, the floor on row 13, the hero at column 2; at column 10 a character that waits
// half a second, runs screen effect 1 ("画面エフェクトの実行") and then waits for good.
cEdStage EffectStage() {
  cEdChara npc = StageBuilder::PlainNpc(2);
  cEdFlow f;
  f.m_nTrigger = TRIGGER_ALWAYS;
  f.m_vecCmd = {demo::TimedCmd(1, 5), demo::ParamCmd(0, 31, {1, 0, 0}), demo::TimedCmd(1, 30000)};
  npc.m_vecFlow = {f};
  StageBuilder b(20, 15);
  b.Row(13, std::string(20, '#')).Hero(2, 12).Npc(npc, 10, 12);
  b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  return b.Build();
}

// Through the status panel's text, the hero and the character, and the floor.
constexpr int ROWS[] = {8, 400, 440};
constexpr size_t PANEL_ROWS = 1;  // the panel is drawn over the effect's work

// What one play frame showed: the effect running, the virtual back buffer, the shake's offset
// after the frame, and the pixels of the sampled rows.
struct FRAME {
  int nFrame = 0;
  int nEffect = 0;
  int bVir = 0;
  double dShake = 0;
  std::vector<uint32_t> vecRow[std::size(ROWS)];
};

// Plays the stage with screen effect 1 of the kind and parameters given, frames 1 to nLast.
std::vector<FRAME> Play(int nKind, std::array<int32_t, 5> p, int nLast) {
  StageHarness h;
  h.SetFadeTime(1);
  h.SetPixels(true);
  h.Load(EffectStage());
  SetScrEffect(nKind, p);
  h.Start(eSTART::TEST_PLAY);
  std::vector<FRAME> v;
  for (int i = 0; i < nLast + 50 && (v.empty() || v.back().nFrame < nLast); ++i) {
    h.Run("1");
    const cStageScene* pScene = g_lpStageScene;
    if (pScene == nullptr || pScene->m_nFrame < 1 || (!v.empty() && v.back().nFrame == pScene->m_nFrame)) continue;
    FRAME& f = v.emplace_back();
    f.nFrame = pScene->m_nFrame;
    f.nEffect = pScene->m_ScrEffect.m_nEffect;
    f.bVir = g_lpDTCon->bVirBackBuffer;
    f.dShake = pScene->m_ScrEffect.m_dWork2;
    for (size_t r = 0; r < std::size(ROWS); ++r)
      for (int x = 0; x < 640; ++x) f.vecRow[r].push_back(h.Pixel(x, ROWS[r]));
  }
  return v;
}

// A horizontal shake (kind 2) of a second, 8 pixels wide: the frames of the play without it,
// shifted by the offset of the frame before (kinds 1 to 3 draw with the previous update's values),
// the uncovered strip in colour 16, the status panel drawn over it unmoved. It ends on its 67th
// frame and the frames go straight to the back buffer again; the game under it is the same.
TEST(ScrEffectPlay, AFlowShakesTheScreenForItsRunTimeThroughTheVirtualBackBuffer) {
  const std::vector<FRAME> vecPlain = Play(0, {10, 8, 4, 0, 0}, 110);
  const std::vector<FRAME> v = Play(2, {10, 8, 4, 0, 0}, 110);
  ASSERT_EQ(v.size(), vecPlain.size());
  for (const std::vector<uint32_t>& row : vecPlain.back().vecRow)  // rows that would show a move
    ASSERT_NE(std::adjacent_find(row.begin(), row.end(), std::not_equal_to<>()), row.end());
  const PALETTEENTRY& e = g_Palette[16];
  const uint32_t dwClear = (uint32_t{e.peRed} << 16) | (uint32_t{e.peGreen} << 8) | e.peBlue;
  int nFirst = 0, nLast = 0, nShifted = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    const FRAME& f = v[i];
    SCOPED_TRACE(f.nFrame);
    ASSERT_EQ(f.nFrame, vecPlain[i].nFrame);
    EXPECT_EQ(f.bVir, f.nEffect != 0 ? 1 : 0);
    if (f.nEffect != 0 && nFirst == 0) nFirst = f.nFrame;
    if (f.nEffect != 0) nLast = f.nFrame;
    const int d = i > 0 && v[i - 1].nEffect != 0 ? static_cast<int>(v[i - 1].dShake) : 0;
    if (d != 0) ++nShifted;
    for (size_t r = 0; r < std::size(ROWS); ++r)
      for (int x = 0; x < 640; ++x) {
        if (r < PANEL_ROWS) {
          ASSERT_EQ(f.vecRow[r][static_cast<size_t>(x)], vecPlain[i].vecRow[r][static_cast<size_t>(x)]) << "x " << x;
          continue;
        }
        const uint32_t dwWant = x - d >= 0 && x - d < 640 ? vecPlain[i].vecRow[r][static_cast<size_t>(x - d)] : dwClear;
        ASSERT_EQ(f.vecRow[r][static_cast<size_t>(x)], dwWant) << "x " << x << " row " << ROWS[r] << " offset " << d;
      }
  }
  EXPECT_EQ(nFirst, 31);  // after the flow's half-second wait
  EXPECT_EQ(nLast - nFirst + 2, 67);
  EXPECT_GT(nShifted, 40);
  EXPECT_EQ(v.back().nEffect, 0);
  EXPECT_EQ(v.back().bVir, 0);
}

}  // namespace
