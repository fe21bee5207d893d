// "ステージクリア": the part or file that follows, the world-map position and the next start.
#include <gtest/gtest.h>

#include <string>

#include "data/save_data.h"
#include "data/world_map.h"
#include "flow/cmd_action.h"
#include "flow/flow_run.h"
#include "host/dialog/message_box.h"
#include "host/text/cp932.h"
#include "stage/block_stage.h"

namespace {

struct STAGECLEARCASE {
  int nMode, nNumber;
  std::string strText;
  int bMap, nMapX, nMapY;
  int bStart, nStartDir;
  int nPart;               // the next part
  std::string strNext;     // the next stage file, also the command's text afterwards
  int nMapX2, nMapY2;      // the world-map position afterwards
  int bNextStart, nDir2;   // the next start request and its direction
  int nBoxes;
};

TEST(CmdStageClear, NextPartMapPositionAndNextStart) {
  // The save data plays part 4, stands at (7, 7) facing right on a 20 x 10 map; the hero faces right.
  const STAGECLEARCASE aCase[] = {
      {0, 9, "", 0, 0, 0, 0, 0, 5, "", 7, 7, 0, 0, 0},
      {1, 9, "", 1, 25, 3, 0, 0, 9, "", 19, 3, 0, 0, 0},
      {3, 9, "", 1, -3, 3, 1, 0, 0, "", 0, 3, 1, 0, 0},
      {2, 9, "sub\\next.stg4", 0, 0, 0, 1, 2, 4, "sub\\next.", 7, 7, 1, 1, 0},
      {2, 9, "sub\\next.", 1, 19, 12, 1, 1, 4, "sub\\next.", 19, 9, 1, 1, 0},
      {2, 9, "", 0, 0, 0, 0, 0, 4, "", 7, 7, 0, 0, 1},
  };
  qmtest::BlockStage st;
  const cSaveData savedSave = g_SaveData;
  const cWorldMapData savedMap = g_WorldMapData;
  g_WorldMapData.m_nWidth = 20;
  g_WorldMapData.m_nHeight = 10;
  g_vPlayer.emplace_back();
  g_vPlayer[0].m_nDir = 1;
  int nBoxes = 0;
  SetMessageBoxResponder([&](const std::string& strText, const std::string&, UINT) {
    EXPECT_EQ(strText, Utf8ToCp932("ステージファイル  が不正です。\nステージファイルとして認識できません。"));
    ++nBoxes;
    return IDOK;
  });
  for (const STAGECLEARCASE& c : aCase) {
    SCOPED_TRACE(testing::Message() << "mode " << c.nMode << " text " << c.strText);
    g_SaveData.m_nStageNo = 4;
    g_SaveData.m_nMapX = g_SaveData.m_nMapY = 7;
    g_SaveData.m_nMapDir = 3;
    g_SaveData.m_bNextStart = 1;
    st.m_Scene.m_nStageEnd = 0;
    st.m_Scene.m_strNextStage = "old.";
    nBoxes = 0;
    cEdCmd cmd;
    cmd.m_nKind = 17;
    cmd.m_vecParam = {c.nMode, c.nNumber, c.bMap, c.nMapX, c.nMapY, c.bStart, 5, 6, c.nStartDir};
    cmd.m_strText = c.strText;
    cFlowRunCmd run;
    run.m_pCmd = &cmd;
    CmdStageClear(g_vPlayer[0], run);
    EXPECT_EQ(st.m_Scene.m_nStageEnd, 1);
    EXPECT_EQ(st.m_Scene.m_nNextPart, c.nPart);
    EXPECT_EQ(st.m_Scene.m_strNextStage, c.strNext);
    if (c.nMode == 2) EXPECT_EQ(cmd.m_strText, c.strNext);
    EXPECT_EQ(g_SaveData.m_nMapX, c.nMapX2);
    EXPECT_EQ(g_SaveData.m_nMapY, c.nMapY2);
    EXPECT_EQ(g_SaveData.m_nMapDir, c.bMap ? 0 : 3);
    EXPECT_EQ(g_SaveData.m_bNextStart, c.bNextStart);
    if (c.bNextStart) {
      EXPECT_EQ(g_SaveData.m_nNextStartX, 5);
      EXPECT_EQ(g_SaveData.m_nNextStartY, 6);
      EXPECT_EQ(g_SaveData.m_nNextStartDir, c.nDir2);
    }
    EXPECT_EQ(nBoxes, c.nBoxes);
  }
  SetMessageBoxResponder(nullptr);
  g_SaveData = savedSave;
  g_WorldMapData = savedMap;
}

}  // namespace
