/*
 * Draws the ranking tables and the stage-end result box with the 16-pixel font, one row every
 * ROW_H pixels below the title row. Genre titles come from the system texts starting at
 * RANK_TITLE_TEXT, indexed by table number, and table CLEAR_TIME_TABLE is shown as a time rather
 * than a number. cPlainText turns the font's letter icons off around player names and the English
 * title. DrawRanking picks one table and hands it to DrawRankingTable. DrawResultScore builds its
 * rows from the save data and puts rank signs on them.
 */
#include "stage/ranking_draw.h"

#include <algorithm>
#include <string>

#include "base/globals.h"
#include "base/guarded.h"
#include "base/number_text.h"
#include "base/scene.h"
#include "base/sys_ini.h"
#include "base/util.h"
#include "data/save_data.h"
#include "data/stage.h"
#include "data/system_data.h"
#include "host/text/cp932.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/font.h"
#include "platform/graphics/surface_table.h"

namespace {

constexpr int RANK_TITLE_TEXT = 5;  // system texts 5..9: the genre names
constexpr int GENRE_HINT_TEXT = 25;
constexpr int CLEAR_TIME_TABLE = 2;
constexpr int ROW_H = 16;

// Player names and the English title are drawn without the font's letter icons.
class cPlainText {
 public:
  // Only acts when m_bFont16Deco is set. In that case it clears Font16.bIcon for its scope and the
  // destructor sets it back to 1, so each scope must stay balanced.
  cPlainText() : m_bOff(g_SystemData.m_bFont16Deco != 0) {
    if (m_bOff) Font16.bIcon = 0;
  }
  ~cPlainText() {
    if (m_bOff) Font16.bIcon = 1;
  }
  cPlainText(const cPlainText&) = delete;
  cPlainText& operator=(const cPlainText&) = delete;

 private:
  bool m_bOff;
};

// The lookup goes through VecAt, so an index past the text list is handled there rather than read
// directly.
const char* SysText(int n) { return VecAt(g_SystemData.m_vecText, n).c_str(); }

void DrawRankSign(DDSURFACEDATA* lpDstSD, int x, int y) {
  DDBlt(lpDstSD, x, y, 16, 16, &g_SystemSD[SD_ACCESSORY], 16, 48, 1);
}

}  // namespace

void DrawRankingTable(const cRankingTable& table, DDSURFACEDATA* lpDstSD, int x, int y, int nTable, int nCursor) {
  Font16.DrawWindow(lpDstSD, x + 1, y + 1, 270, 350);
  const char* szGenre = SysText(nTable + RANK_TITLE_TEXT);
  if (g_SysIni.m_bEnglish) {
    cPlainText plain;
    Font::Printf(&Font16, lpDstSD, x, y, "Ranking     %s", szGenre);
  } else {
    Font::Printf(&Font16, lpDstSD, x, y, SJC("ランキング    %s"), szGenre);
  }

  const std::vector<cRankingEntry>& vecEntry = table.m_vecEntry;
  // Values are right-aligned to the digit count of the first entry. The clear-time column is a
  // fixed 8 characters wide, and an empty table counts the digits of 0.
  int nWidth = nTable == CLEAR_TIME_TABLE ? 8 : GetDigitCount(vecEntry.empty() ? 0 : vecEntry[0].m_nValue);
  std::string strTime;
  for (size_t i = 0; i < vecEntry.size(); ++i) {
    const cRankingEntry& e = vecEntry[i];
    if (!e.m_bUsed) continue;
    int yi = y + ROW_H * (static_cast<int>(i) + 1);
    Font::Printf(&Font16, lpDstSD, x + 16, yi, "%d", static_cast<int>(i) + 1);
    {
      cPlainText plain;
      Font::Printf(&Font16, lpDstSD, x + 64, yi, "%s", e.m_strName.c_str());
    }
    if (nTable == CLEAR_TIME_TABLE) {
      TimeToStr(strTime, e.m_nValue);
      Font::Printf(&Font16, lpDstSD, x + 144, yi, "%s", strTime.c_str());
    } else {
      // A worked case: with nWidth 4, the value 56 starts at x+(4-2+9)*16 = x+176 and 1234 starts
      // at x+144, so both end at the same column.
      Font::Printf(&Font16, lpDstSD, x + (nWidth - GetDigitCount(e.m_nValue) + 9) * 16, yi, "%d", e.m_nValue);
    }
  }

  // The hint is centred on x+136, the middle of the 270-wide box. It sits one row below the last
  // entry slot, counting unused slots too.
  if (g_SystemData.GetRankGenreCount(g_SceneManager.m_nSaveKind) >= 2) {
    const char* szHint = SysText(GENRE_HINT_TEXT);
    int nHintW = 0;
    Font16.GetTextExtent(&nHintW, nullptr, szHint);
    Font::Printf(&Font16, lpDstSD, x + 136 - nHintW / 2, y + ROW_H * (static_cast<int>(vecEntry.size()) + 1), "%s",
                 szHint);
  }
  // nCursor counts from 0, so its sign lands on that entry's row, one row below the title.
  if (nCursor != -1) DrawRankSign(lpDstSD, x, y + ROW_H * (nCursor + 1));
}

void DrawRanking(const cRanking& ranking, DDSURFACEDATA* lpDstSD, int x, int y, int nTable, int nCursor) {
  DrawRankingTable(VecAt(ranking.m_vecTable, nTable), lpDstSD, x, y, nTable, nCursor);
}

void DrawResultScore(DDSURFACEDATA* lpDstSD, int x, int y, const std::vector<int>* pvRank) {
  const int anValue[RANKING_TABLES] = {g_SaveData.m_nGameScore, g_SaveData.m_nSumRestTime, g_SaveData.m_nSumClearTime,
                                       g_SaveData.m_nSumRestHp, g_SaveData.m_nSumRestSp};
  const std::vector<int32_t>& vecItemOn = g_EdStage.m_vecTallyOn;
  const std::vector<uint8_t>& vecGenre = VecAt(g_SystemData.m_vecRankSetting, g_SceneManager.m_nSaveKind).m_vecGenre;
  bool abShown[RANKING_TABLES] = {};
  int nShown = 0, nLabelW = 1, nValueW = 1;
  for (int k = 0; k < RANKING_TABLES; ++k) {
    size_t n = static_cast<size_t>(k);
    bool bEnabled = n < vecGenre.size() && vecGenre[n];
    // A result is shown when its tally switch is on and its genre is enabled. In test play the
    // genre check is skipped.
    abShown[k] = n < vecItemOn.size() && vecItemOn[n] && (g_bTestPlay || bEnabled);
    if (!abShown[k]) continue;
    ++nShown;
    nLabelW = std::max(nLabelW, CountChars(SysText(k + RANK_TITLE_TEXT)));
    nValueW = std::max(nValueW, k == CLEAR_TIME_TABLE ? 8 : GetDigitCount(anValue[k]));
  }
  if (nShown == 0) return;

  // The width is label plus value plus 3 cells. For example, 4 label chars and an 8-char time give
  // (8+4+3)*16 = 240.
  Font16.DrawWindow(lpDstSD, x, y, (nValueW + nLabelW + 3) * 16, nShown * ROW_H);
  int anRow[RANKING_TABLES] = {};
  std::string strTime;
  // Rows are packed, so a hidden result leaves no gap. anRow records the y of each shown row for
  // the signs drawn afterwards.
  for (int k = 0, nRow = y; k < RANKING_TABLES; ++k) {
    if (!abShown[k]) continue;
    anRow[k] = nRow;
    Font::Printf(&Font16, lpDstSD, x + 16, nRow, "%s", SysText(k + RANK_TITLE_TEXT));
    if (k == CLEAR_TIME_TABLE) {
      TimeToStr(strTime, anValue[k]);
      Font::Printf(&Font16, lpDstSD, x + 16 * nLabelW + 32, nRow, "%s", strTime.c_str());
    } else {
      Font::Printf(&Font16, lpDstSD, x + 16 * nLabelW + 32, nRow, "%d", anValue[k]);
    }
    nRow += ROW_H;
  }
  if (!pvRank) return;
  // A table whose result is not shown has no row, so its sign has nowhere to stand.
  for (size_t k = 0; k < pvRank->size() && k < RANKING_TABLES; ++k)
    if ((*pvRank)[k] != -1 && abShown[k]) DrawRankSign(lpDstSD, x, anRow[k]);
}
