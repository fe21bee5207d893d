#include "stage/menu_draw.h"

#include "data/record_fixture.h"
#include "data/system_data.h"
#include "platform/graphics/effects_fixture.h"
#include "platform/graphics/font.h"

namespace {

// The 16-pixel font in box glyphs over a 32-bit back buffer; the box inside shows the frame
// picture's raw colour 0x000102, the border and the slot separators palette colour 240, text 241.
class MenuDraw : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    SetSystemVersions();
    m_sysSaved = g_SystemData;
    g_SystemData = cSystemData();
    ASSERT_TRUE(Start(false, 32));
    DDSURFACEDATA* frame = Make(640, 480, 0, [](int, int) { return FRAME; });
    Font16.Init(SJC("ＭＳ ゴシック"), 0, 16, 16, 16, 241, frame, 1, 240, nullptr, 0);
    DDClear(&g_BackBuffer, 0);
  }
  void TearDown() override {
    Font16.Release();
    g_SystemData = m_sysSaved;
    EffectsTest::TearDown();
  }
  static constexpr uint32_t FRAME = 0x000102;
  static uint32_t Text() { return (241u << 16) | (14u << 8) | 120u; }
  static uint32_t Line() { return (240u << 16) | (15u << 8) | 120u; }
  static uint32_t At(int x, int y) { return ColorAt(&g_BackBuffer, x, y); }
  static uint32_t Raw(int x, int y) { return RawAt(&g_BackBuffer, x, y); }
  // Whether anything but black lies in the rectangle.
  static bool Drawn(int x0, int y0, int w, int h) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x)
        if (Raw(x, y) != 0) return true;
    return false;
  }
  static cCmd Cmd(int bEnable, const char* szText) {
    cCmd c;
    c.m_bEnable = bEnable;
    c.m_strText = szText;
    return c;
  }
  cSystemData m_sysSaved;
};

}  // namespace

TEST_F(MenuDraw, CommandWindowShowsTheEnabledEntries) {
  std::vector<cCmd> list = {Cmd(1, "ab"), Cmd(0, "xyz"), Cmd(1, "c")};
  EXPECT_EQ(GetCmdWindowX(100, list), 100 - 24);  // two characters and the cursor column
  DrawCmdWindow(&g_BackBuffer, 100, 100, list);
  EXPECT_EQ(Raw(100 + 47, 100 + 31), FRAME);  // 48 x 32 inside
  EXPECT_EQ(At(100 + 48, 110), Line());
  EXPECT_EQ(At(110, 100 + 32), Line());
  EXPECT_EQ(Raw(100 + 2, 100), FRAME);        // the cursor column stays free
  EXPECT_EQ(At(100 + 16 + 2, 100), Text());   // "ab"
  EXPECT_EQ(At(100 + 32 + 2, 100), Text());
  EXPECT_EQ(At(100 + 16 + 2, 116), Text());   // "c" on the second row
  EXPECT_EQ(Raw(100 + 32 + 2, 116), FRAME);   // the disabled "xyz" is not shown
}

TEST_F(MenuDraw, CommandWindowWithNothingToShow) {
  for (const std::vector<cCmd>& list : {std::vector<cCmd>{Cmd(0, "ab"), Cmd(0, "c")}, std::vector<cCmd>{},
                                        std::vector<cCmd>{Cmd(1, "")}}) {
    EXPECT_EQ(GetCmdWindowX(100, list), 100);
    DrawCmdWindow(&g_BackBuffer, 100, 100, list);
    EXPECT_FALSE(Drawn(90, 90, 80, 60));
  }
}

TEST_F(MenuDraw, SystemTextBoxIsCentredAndSized) {
  // "ステージに挑む" and "やっぱりやめる", seven characters each, and the cursor column.
  EXPECT_EQ(GetSysTextBoxX(304, 10, 2, 1), 240);
  EXPECT_EQ(GetSysTextBoxX(304, 10, 2, 0), 248);
  DrawSysTextBox(240, 260, 10, 2, 1);
  EXPECT_EQ(Raw(240 + 127, 260 + 31), FRAME);
  EXPECT_EQ(At(240 + 128, 270), Line());
  EXPECT_EQ(At(250, 260 + 32), Line());
  EXPECT_EQ(At(239, 259), Line());
  EXPECT_EQ(Raw(240 + 2, 260), FRAME);   // the blank before each text
  EXPECT_EQ(At(240 + 16, 260), Text());   // the first character of each line
  EXPECT_EQ(At(240 + 16, 276), Text());
  DDClear(&g_BackBuffer, 0);
  DrawSysTextBox(240, 260, 10, 0, 1);
  EXPECT_FALSE(Drawn(230, 250, 150, 50));
}

// A text that looks like a format is shown as it is written.
TEST_F(MenuDraw, SystemTextIsDrawnAsWritten) {
  g_SystemData.m_vecText[10] = "%s%d";
  EXPECT_EQ(GetSysTextBoxX(100, 10, 1, 0), 100 - 32);
  DrawSysTextBox(100, 100, 10, 1, 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(At(100 + 16 * i + 2, 100), Text()) << i;
  EXPECT_EQ(At(100 + 64, 105), Line());  // four characters wide
}

TEST_F(MenuDraw, SaveSlotRows) {
  std::vector<cSaveSlot> slots(SAVE_SLOTS);
  slots[1].m_bExists = 1;
  slots[1].m_stSaveTime = SYSTEMTIME{2024, 5, 0, 6, 7, 8, 0, 0};
  DrawSaveSlots(&g_BackBuffer, 100, 100, slots, 0, 4);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(At(100 + 200, 100 + 16 * i + 15), Line()) << i;
  EXPECT_EQ(Raw(100 + 200, 100 + 63), FRAME);  // none under the last row
  EXPECT_EQ(At(100 + 200, 100 + 64), Line());   // the bottom border
  EXPECT_EQ(At(100 + 16 + 2, 100), Text());     // "1"
  EXPECT_EQ(Raw(100 + 64 + 2, 100), FRAME);     // an empty slot has no time stamp
  EXPECT_EQ(At(100 + 64 + 2, 116), Text());     // slot 2's "2024/05/06 07:08"

  // Past slot 99 the numbers stop; the box keeps its four rows.
  DDClear(&g_BackBuffer, 0);
  DrawSaveSlots(&g_BackBuffer, 100, 100, slots, 97, 4);
  EXPECT_EQ(At(100 + 16 + 2, 100), Text());   // "98"
  EXPECT_EQ(At(100 + 32 + 2, 100), Text());
  EXPECT_EQ(At(100 + 16 + 2, 116), Text());   // "99"
  EXPECT_EQ(Raw(100 + 16 + 2, 132), FRAME);   // no "100"
  EXPECT_EQ(Raw(100 + 16 + 2, 148), FRAME);
  EXPECT_EQ(At(100 + 200, 100 + 64), Line());
  EXPECT_EQ(Raw(100 + 200, 100 + 63), FRAME);
}
