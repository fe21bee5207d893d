#include "program/game_mes_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/util.h"
#include "platform/graphics/gfx_fixture.h"

namespace {

class GameMesBoxTest : public GfxTest {
 protected:
  void SetUp() override {
    GfxTest::SetUp();
    SetMessageBoxResponder([this](const std::string& strText, const std::string&, UINT) {
      m_vecShown.push_back(strText);
      return IDNO;
    });
    SetMesBoxHook(&GameMesBox);
  }
  void TearDown() override {
    SetMesBoxHook(nullptr);
    GfxTest::TearDown();
  }
  std::vector<std::string> m_vecShown;
};

// The player's button comes back from every box but the one over full-screen graphics, which
// goes through the graphics layer and only says that it showed.
TEST_F(GameMesBoxTest, OnlyFullScreenGraphicsTakeTheirOwnBoxAndOtherBoxesGiveTheButton) {
  EXPECT_EQ(MesBox("before", "", MB_YESNO), IDNO);  // no graphics yet
  struct Case {
    bool bD3D;
    int bWindow, nAnswer;
  } cases[] = {{true, 1, IDNO}, {false, 1, IDNO}, {true, 0, IDOK}, {false, 0, IDOK}};
  for (const Case& c : cases) {
    ASSERT_TRUE(Init(c.bD3D, 32, c.bWindow)) << c.bD3D << c.bWindow;
    EXPECT_EQ(MesBox("restart?", "", MB_YESNO), c.nAnswer) << c.bD3D << c.bWindow;
    DDRelease();
    // Released by shutdown: the plain box answers again.
    EXPECT_EQ(MesBox("after", "", MB_YESNO), IDNO) << c.bD3D << c.bWindow;
  }
  EXPECT_EQ(m_vecShown.size(), 9u);  // every box was shown
}

}  // namespace
