#include <gtest/gtest.h>

#include "base/globals.h"
#include "base/sys_ini.h"
#include "data/ranking.h"
#include "data/save_data.h"
#include "data/stage.h"
#include "data/system_data.h"
#include "platform/graphics/effects_fixture.h"
#include "platform/graphics/font.h"
#include "program/main_wnd.h"
#include "program/scene_manager.h"
#include "stage/ranking_draw.h"

namespace {

constexpr uint32_t INSIDE = 0x000102;  // the box picture
constexpr uint32_t SIGN = 0x00AA00;    // the rank sign of the accessory picture

// Box glyphs (a letter is an 8-wide frame 2 pixels into its cell; a double-byte character a
// 16-wide frame at its cell's corner), a window picture, letter icons (icon k in raw colour
// k + 1) and an accessory picture whose only opaque part is the rank sign.
class RankingDraw : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    ASSERT_TRUE(Start(false, 32));
    m_sysSaved = g_SystemData;
    m_saveSaved = g_SaveData;
    m_vecTallySaved = g_EdStage.m_vecTallyOn;
    m_nSaveKindSaved = g_SceneManager.m_nSaveKind;
    m_accSaved = g_SystemSD[SD_ACCESSORY];
    g_SystemData = cSystemData();
    g_SystemData.m_bFont16Deco = 1;
    for (auto& row : g_SystemData.m_vecRankSetting) row.m_vecGenre.assign(5, 0);
    g_SceneManager.m_nSaveKind = 1;
    g_SysIni.m_bEnglish = 0;
    g_bTestPlay = 0;
    DDSURFACEDATA* frame = Make(640, 480, 0, [](int, int) { return INSIDE; });
    DDSURFACEDATA* icons = Make(16 * 26, 16, 1, [](int x, int) { return static_cast<uint32_t>(x / 16 + 1); });
    DDSURFACEDATA* acc = Make(64, 64, 1, [](int x, int y) { return x >= 16 && x < 32 && y >= 48 ? SIGN : 0u; });
    g_SystemSD[SD_ACCESSORY] = *acc;
    Font16.Init(SJC("ＭＳ ゴシック"), 0, 16, 16, 16, 241, frame, 1, 240, icons, 0);
    Font16.bIcon = 1;
    DDClear(&g_BackBuffer, 0);
  }
  void TearDown() override {
    Font16.Release();
    // The frame and icon surfaces are this test's own and go with it: the font must not keep them.
    Font16.lpFrameSD = nullptr;
    Font16.lpIconSD = nullptr;
    Font16.bIcon = 0;
    g_SystemSD[SD_ACCESSORY] = m_accSaved;
    g_SystemData = m_sysSaved;
    g_SaveData = m_saveSaved;
    g_EdStage.m_vecTallyOn = m_vecTallySaved;
    g_SceneManager.m_nSaveKind = m_nSaveKindSaved;
    g_SysIni.m_bEnglish = 0;
    g_bTestPlay = 0;
    EffectsTest::TearDown();
  }
  void EnableGenres(std::initializer_list<int> genres) {
    cSysFlagRow& row = g_SystemData.m_vecRankSetting[1];
    row.m_bRanking = 1;
    row.m_vecGenre.assign(5, 0);
    for (int g : genres) row.m_vecGenre[static_cast<size_t>(g)] = 1;
  }
  static void SetEntry(cRankingTable& t, size_t i, const char* szName, int nValue) {
    t.m_vecEntry[i].m_bUsed = 1;
    t.m_vecEntry[i].m_strName = szName;
    t.m_vecEntry[i].m_nValue = nValue;
  }
  static uint32_t Text() { return (241u << 16) | (14u << 8) | 120u; }
  static uint32_t Border() { return (240u << 16) | (15u << 8) | 120u; }
  static uint32_t At(int x, int y) { return ColorAt(&g_BackBuffer, x, y); }

  cSystemData m_sysSaved;
  cSaveData m_saveSaved;
  std::vector<int32_t> m_vecTallySaved;
  int m_nSaveKindSaved = 0;
  DDSURFACEDATA m_accSaved;
};

TEST_F(RankingDraw, TableRowsColumnsHintAndCursor) {
  EnableGenres({0, 2});
  cRanking r;
  SetEntry(r.m_vecTable[0], 0, "abc", 12345);
  SetEntry(r.m_vecTable[0], 1, "", 7);
  SetEntry(r.m_vecTable[0], 3, "", 500);
  const int x = 100, y = 50;
  DrawRanking(r, &g_BackBuffer, x, y, 0, 2);
  EXPECT_EQ(At(x, y + 100), Border());                // the 270 x 350 box at (x + 1, y + 1)
  EXPECT_EQ(At(x + 271, y + 100), Border());
  EXPECT_EQ(At(x + 270, y + 350), INSIDE);
  EXPECT_EQ(At(x + 18, y + 16), Text());              // "1"
  EXPECT_EQ(At(x + 18, y + 48), INSIDE);              // an empty place shows nothing
  EXPECT_EQ(At(x + 18, y + 64), Text());              // "4": later rows keep their places
  EXPECT_EQ(At(x + 66, y + 16), Text());              // the name without letter icons
  EXPECT_EQ(Font16.bIcon, 1);                         // and the icons back on afterwards
  EXPECT_EQ(At(x + 146, y + 16), Text());             // 12345 from x + 144
  EXPECT_EQ(At(x + 146, y + 32), INSIDE);             // 7 right-aligned under its last digit
  EXPECT_EQ(At(x + 210, y + 32), Text());
  EXPECT_EQ(At(x + 178, y + 64), Text());             // 500 from x + 208 - 32
  EXPECT_EQ(At(x + 34, y + 336), Text());             // the genre hint (13 characters) centred on x + 136
  EXPECT_EQ(At(x + 18, y + 336), INSIDE);
  EXPECT_EQ(At(x + 5, y + 53), SIGN);                 // the cursor on row 2
  EXPECT_EQ(At(x + 5, y + 21), INSIDE);

  // One genre: no hint; no cursor; the clear-time table shows times from x + 144.
  EnableGenres({2});
  SetEntry(r.m_vecTable[2], 0, "z", 4500);
  DDClear(&g_BackBuffer, 0);
  DrawRanking(r, &g_BackBuffer, x, y, 2, -1);
  EXPECT_EQ(At(x + 34, y + 336), INSIDE);
  EXPECT_EQ(At(x + 5, y + 53), INSIDE);
  EXPECT_EQ(At(x + 146, y + 16), Text());
  EXPECT_EQ(At(x + 146 + 16 * 7, y + 16), Text());    // "00:45.00" is 8 wide
}

TEST_F(RankingDraw, IconsAreOffOnlyForTheEnglishTitleAndNames) {
  cRanking r;
  SetEntry(r.m_vecTable[0], 0, "abc", 1);
  g_SysIni.m_bEnglish = 1;
  DrawRanking(r, &g_BackBuffer, 0, 0, 0, -1);
  EXPECT_EQ(At(18, 0), Text());     // the "a" of "Ranking" as a letter
  EXPECT_EQ(At(66, 16), Text());    // the name's "a" as a letter

  // Without the setting the icons stay on for names too.
  g_SystemData.m_bFont16Deco = 0;
  DDClear(&g_BackBuffer, 0);
  DrawRanking(r, &g_BackBuffer, 0, 0, 0, -1);
  EXPECT_EQ(RawAt(&g_BackBuffer, 21, 5) & 0xFFFFFF, 1u);
  EXPECT_EQ(RawAt(&g_BackBuffer, 69, 21) & 0xFFFFFF, 1u);
}

TEST_F(RankingDraw, ResultBoxSizesRowsAndSigns) {
  g_SaveData.m_nGameScore = 123;
  g_SaveData.m_nSumClearTime = 4500;
  g_EdStage.m_vecTallyOn.assign(5, 1);
  const int x = 200, y = 100;
  struct Case {
    const char* what;
    std::vector<int> genres;
    int testplay;
    std::vector<int> ranks;
    int width, height;             // 0: nothing drawn
    std::vector<int> signRows;     // rows with a sign
  };
  // Labels: score 3 characters, clear time 5; the clear time makes the values 8 wide.
  for (const Case& c : {Case{"score and clear time", {0, 2}, 0, {0, -1, 3, -1, -1}, (8 + 5 + 3) * 16, 32, {0, 1}},
                        Case{"sign of the clear time only", {0, 2}, 0, {-1, -1, 3}, 256, 32, {1}},
                        Case{"a hidden table has no row for its sign", {0, 2}, 0, {-1, 4, -1, -1, -1}, 256, 32, {}},
                        Case{"score only", {0}, 0, {0}, (3 + 3 + 3) * 16, 16, {0}},
                        Case{"test play shows all five", {}, 1, {}, (8 + 5 + 3) * 16, 80, {}},
                        Case{"nothing shown", {}, 0, {0, 0, 0, 0, 0}, 0, 0, {}}}) {
    EnableGenres(std::initializer_list<int>{});
    for (int g : c.genres) g_SystemData.m_vecRankSetting[1].m_vecGenre[static_cast<size_t>(g)] = 1;
    g_bTestPlay = c.testplay;
    DDClear(&g_BackBuffer, 0);
    DrawResultScore(&g_BackBuffer, x, y, &c.ranks);
    if (c.width == 0) {
      EXPECT_EQ(At(x - 1, y + 5), 0u) << c.what;
      EXPECT_EQ(At(x + 5, y + 5), 0u) << c.what;
      continue;
    }
    EXPECT_EQ(At(x - 1, y + 5), Border()) << c.what;
    EXPECT_EQ(At(x + c.width, y + 5), Border()) << c.what;
    EXPECT_EQ(At(x + c.width - 1, y + c.height - 1), INSIDE) << c.what;
    EXPECT_EQ(At(x + 5, y + c.height), Border()) << c.what;
    EXPECT_EQ(At(x + 16, y), Text()) << c.what;  // the first label's first character
    for (int row = 0; row < c.height / 16; ++row) {
      bool bSign = std::find(c.signRows.begin(), c.signRows.end(), row) != c.signRows.end();
      EXPECT_EQ(At(x + 5, y + 16 * row + 5), bSign ? SIGN : INSIDE) << c.what << " row " << row;
    }
  }
  // Values from x + 16 * (label width) + 32: the score, then the clear time on the next row.
  EnableGenres({0, 2});
  g_bTestPlay = 0;
  DDClear(&g_BackBuffer, 0);
  DrawResultScore(&g_BackBuffer, x, y, nullptr);
  EXPECT_EQ(At(x + 112 + 2, y), Text());
  EXPECT_EQ(At(x + 112 + 2 + 48, y), INSIDE);  // "123" is three wide
  EXPECT_EQ(At(x + 112 + 2 + 16 * 7, y + 16), Text());
  // A result switched off in the stage is not shown even when ranked.
  g_EdStage.m_vecTallyOn[2] = 0;
  DDClear(&g_BackBuffer, 0);
  DrawResultScore(&g_BackBuffer, x, y, nullptr);
  EXPECT_EQ(At(x + (3 + 3 + 3) * 16, y + 5), Border());
  EXPECT_EQ(At(x + 5, y + 16), Border());
}

}  // namespace
