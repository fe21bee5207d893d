// The status panel at the top of the view: game score, score, HP and SP bars, lives.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "base/guarded.h"
#include "base/util.h"
#include "data/save_data.h"
#include "data/system_data.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/font.h"
#include "platform/graphics/surface_table.h"
#include "stage/player.h"
#include "stage/stage_scene.h"
#include "stage/status_warn.h"

namespace {

constexpr int STATUS_ROWS = 5;
constexpr int PANEL_SD = 46;      // bmp\StatusWindow.bmp
constexpr int ACCESSORY_SD = 49;  // bmp\Accessory.bmp: row icons, bar frames and fills
constexpr int BAR_W = 50, ICON_W = 16, TEXT_Y = 3;

// Widths from the project's rows: a digit count from a damaged file must not overflow the sums.
constexpr int MAX_CHARS = 1000;

int LabelWidth(const cSysStatusRow& row) {
  return row.m_bIcon ? ICON_W : std::min(CountChars(row.m_strLabel.c_str()), MAX_CHARS) * 16;
}

bool IsBarRow(int i) { return i == 2 || i == 3; }

void DrawIcon(DDSURFACEDATA* lpDstSD, int nRow, int x) {
  DDBlt(lpDstSD, x, TEXT_Y, ICON_W, 16, &g_SystemSD[ACCESSORY_SD], nRow * ICON_W, 32, 1);
}

// A number after the row's icon or label.
void DrawValueRow(DDSURFACEDATA* lpDstSD, const cSysStatusRow& row, int nRow, int x, const char* szValue) {
  if (row.m_bIcon) {
    DrawIcon(lpDstSD, nRow, x);
    Font::Printf(&Font16, lpDstSD, x + ICON_W, TEXT_Y, "%s", szValue);
  } else {
    Font::Printf(&Font16, lpDstSD, x, TEXT_Y, "%s%s", row.m_strLabel.c_str(), szValue);
  }
}

void DrawNumberRow(DDSURFACEDATA* lpDstSD, const cSysStatusRow& row, int nRow, int x, int nValue) {
  char sz[16];
  std::snprintf(sz, sizeof sz, "%d", nValue);
  DrawValueRow(lpDstSD, row, nRow, x, sz);
}

// The HP (row 2) or SP (row 3) bar: frame, fill in proportion, and the value over it.
void DrawBarRow(DDSURFACEDATA* lpDstSD, const cSysStatusRow& row, int nRow, int x, int nValue, int nMax) {
  if (row.m_bIcon)
    DrawIcon(lpDstSD, nRow, x);
  else
    Font::Printf(&Font16, lpDstSD, x, TEXT_Y, "%s", row.m_strLabel.c_str());
  const int bx = x + LabelWidth(row);
  const int nSheetX = nRow == 2 ? 0 : 64;
  DDBlt(lpDstSD, bx, TEXT_Y, BAR_W, 16, &g_SystemSD[ACCESSORY_SD], nSheetX, 128, 1);
  // A value outside 0..maximum never reaches past the bar's own cell of the sheet.
  const int64_t nFill = nMax == 0 ? 0 : std::clamp<int64_t>(int64_t{nValue} * BAR_W / nMax, 0, BAR_W);
  const int nFillY = IsStatusInWarn(nRow, nValue, nMax) == 1 ? 160 : 144;
  DDBlt(lpDstSD, bx, TEXT_Y, static_cast<int>(nFill), 16, &g_SystemSD[ACCESSORY_SD], nSheetX, nFillY, 1);
  if (row.m_bShowNumber) Font::Printf(&Font10, lpDstSD, bx, 6, "%d", nValue);
}

}  // namespace

void cStageScene::DrawStatus(DDSURFACEDATA* lpDstSD) {
  if (!m_bShowStatus) return;
  std::vector<cSysStatusRow>& vecRow = g_SystemData.m_vecStatusRow;
  int nShown = 0, nSum = 0;
  int anWidth[STATUS_ROWS] = {};
  for (int i = 0; i < STATUS_ROWS; ++i) {
    const cSysStatusRow& row = VecAt(vecRow, i);
    if (!row.m_bShow) continue;
    ++nShown;
    anWidth[i] = LabelWidth(row) + (IsBarRow(i) ? BAR_W : std::clamp(row.m_nWidth, 0, MAX_CHARS) * 16);
    nSum += anWidth[i];
  }
  if (nShown == 0) return;
  const int g = (638 - nSum) / (nShown + 1);
  DDBlt(lpDstSD, 0, 0, 640, 20, &g_SystemSD[PANEL_SD], 0, 0, 1);
  const cSaveData& save = g_SaveData;
  const cChara* pHero = g_vPlayer.empty() ? nullptr : &g_vPlayer.front();
  int x = g;
  for (int i = 0; i < STATUS_ROWS; ++i) {
    const cSysStatusRow& row = VecAt(vecRow, i);
    if (!row.m_bShow) continue;
    switch (i) {
      case 0: DrawNumberRow(lpDstSD, row, i, x, save.m_nGameScore); break;
      case 1: DrawNumberRow(lpDstSD, row, i, x, save.m_nScore); break;
      case 2:
        if (pHero) DrawBarRow(lpDstSD, row, i, x, pHero->m_nHp, pHero->m_Def.m_nMaxHp);
        break;
      case 3:
        if (pHero) DrawBarRow(lpDstSD, row, i, x, pHero->m_nSp, pHero->m_Def.m_nMaxSp);
        break;
      default:
        if (save.m_nLife == LIFE_UNLIMITED)
          DrawValueRow(lpDstSD, row, i, x, "-");
        else
          DrawNumberRow(lpDstSD, row, i, x, save.m_nLife);
        break;
    }
    x += anWidth[i] + g;
  }
}
