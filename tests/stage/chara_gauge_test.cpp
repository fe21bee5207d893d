// The gauges over a character on the software device, from a picture whose five rows of pieces
// each have their own colour.
#include "stage_draw_fixture.h"

#include "data/system_data.h"
#include "stage/status_warn.h"

namespace {

constexpr uint32_t WHITE = 0xFFFFFF, BACK = 0x101010, BAR = 0x00FF00, WARN = 0xFF0000, LOST = 0x0000FF,
                   GAINED = 0xFFFF00;

class CharaGaugeTest : public StageDrawTest {
 protected:
  // The picture, its rows at base + k x spacing, each piece 2 pixels high.
  static void Picture(int nHeight) {
    const bool bTall = nHeight > 208;
    const int nBase = bTall ? 208 : 128, nSpacing = bTall ? 2 : 16;
    Sheet(49, 128, nHeight, 0);
    int k = 0;
    for (uint32_t dw : {BACK, BAR, WARN, LOST, GAINED}) Fill(49, 0, nBase + nSpacing * k++, 128, 2, dw);
  }
  // A character whose drawn cell starts at (100, 50): its HP gauge at (91, 47).
  static cNpc Chara(int nHp, int nMax) {
    cNpc c;
    c.m_Def.m_nMaxHp = nMax;
    c.m_nHp = nHp;
    c.m_Area.nLeft = 100;
    c.m_Area.nTop = 50;
    c.m_Area.nCellWidth = 32;
    return c;
  }
  // The colours of the gauge row from x 91, run by run: {colour, width}.
  static void ExpectRuns(std::initializer_list<std::pair<uint32_t, int>> runs) {
    int x = 91;
    for (auto [dw, w] : runs)
      for (int i = 0; i < w; ++i, ++x) {
        ASSERT_EQ(At(x, 47), dw) << "x " << x;
        ASSERT_EQ(At(x, 48), dw) << "x " << x;
      }
    EXPECT_EQ(At(x, 47), WHITE);
    EXPECT_EQ(At(91, 46), WHITE);
    EXPECT_EQ(At(91, 49), WHITE);
  }
  static void DrawFrames(cNpc& c, int n) {
    for (int i = 0; i < n; ++i) {
      ClearBack(WHITE);
      c.DrawHpGauge(&g_BackBuffer);
    }
  }
  void SetUp() override {
    StageDrawTest::SetUp();
    g_SystemData.m_vecStatusRow.assign(5, cSysStatusRow{});
  }
};

TEST_F(CharaGaugeTest, ALossShowsBesideTheBarShrinksForSixtyFramesThenTheBarHoldsForSixty) {
  Picture(200);
  cNpc c = Chara(60, 80);
  c.AddHp(-20, 0, 1);
  DrawFrames(c, 1);
  ExpectRuns({{BAR, 25}, {LOST, 12}, {BACK, 13}});
  DrawFrames(c, 60);
  ExpectRuns({{BAR, 25}, {BACK, 25}});
  DrawFrames(c, 59);
  ExpectRuns({{BAR, 25}, {BACK, 25}});
  DrawFrames(c, 1);
  ExpectRuns({});
}

TEST_F(CharaGaugeTest, AGainIsTheLastPartOfTheBarInATallPicture) {
  Picture(240);
  cNpc c = Chara(40, 80);
  c.AddHp(20, 0, 1);
  DrawFrames(c, 1);
  ExpectRuns({{BAR, 25}, {GAINED, 12}, {BACK, 13}});
}

TEST_F(CharaGaugeTest, TheBarTakesTheWarningColourAtOrBelowTheLine) {
  Picture(200);
  cSysStatusRow& row = g_SystemData.m_vecStatusRow[2];
  row.m_bWarnPercent = 1;
  row.m_nWarnLine = 30;
  cNpc warned = Chara(25, 80);
  warned.AddHp(-1, 0, 1);
  DrawFrames(warned, 61);
  ExpectRuns({{WARN, 15}, {BACK, 35}});
  cNpc safe = Chara(26, 80);
  safe.AddHp(-1, 0, 1);
  DrawFrames(safe, 61);
  ExpectRuns({{BAR, 15}, {BACK, 35}});
  cNpc dead = Chara(26, 80);
  dead.AddHp(-1, 0, 1);
  dead.m_bDead = 1;
  DrawFrames(dead, 1);
  ExpectRuns({});
  EXPECT_EQ(dead.m_HpGauge.nFrames, 120);  // not drawn, not advanced
}

TEST_F(CharaGaugeTest, WarningLinesAsValuesOrPercentages) {
  cSysStatusRow& row = g_SystemData.m_vecStatusRow[3];
  struct CASE {
    int bPercent, nLine, nValue, nMax, bWarn;
  };
  for (CASE c : {CASE{1, 30, 24, 80, 1}, CASE{1, 30, 25, 80, 0}, CASE{0, 1, 1, 3, 1}, CASE{0, 1, 2, 3, 0},
                 CASE{1, 30, 5, 0, 0}, CASE{0, INT_MIN, INT_MIN, 0, 1}}) {
    row.m_bWarnPercent = c.bPercent;
    row.m_nWarnLine = c.nLine;
    EXPECT_EQ(IsStatusInWarn(3, c.nValue, c.nMax), c.bWarn) << c.nLine << " " << c.nValue << "/" << c.nMax;
  }
}

}  // namespace
