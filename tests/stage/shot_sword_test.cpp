#include <gtest/gtest.h>

#include "data/cmd.h"
#include "data/database.h"
#include "flow/cmd_shot.h"
#include "flow/flow_run.h"
#include "shot_stage.h"
#include "stage/play_rules.h"

namespace {

using qmtest::ShotDef;
using qmtest::ShotStage;

// SwordType row 0 with the given frames, given back afterwards.
class SwordRows {
 public:
  explicit SwordRows(std::vector<cEdSwordFrame> vecFrame) : m_vecSaved(g_Database.m_vecSwordType) {
    g_Database.m_vecSwordType.assign(1, cEdSwordType());
    g_Database.m_vecSwordType[0].m_vecFrame = std::move(vecFrame);
  }
  ~SwordRows() { g_Database.m_vecSwordType = m_vecSaved; }

 private:
  std::vector<cEdSwordType> m_vecSaved;
};

cEdSwordFrame Frame(int nPlace, int nTime) {
  cEdSwordFrame f;
  f.m_nPlace = nPlace;
  f.m_nWidth = 20;
  f.m_nHeight = 10;
  f.m_nOffsetX = 3;
  f.m_nOffsetY = 2;
  f.m_bMirrorX = 1;
  f.m_bMirrorY = 1;
  f.m_nTime = nTime;
  return f;
}

// A command of kind 12 whose shot settings make a sword of scale 2 from SwordType row 0.
struct SWORDCMD {
  cEdCmd cmd;
  cFlowRunCmd run;
  SWORDCMD() {
    cmd.m_nKind = 12;
    cEdShot& def = CreateEdShot(cmd.m_holdShot);
    def.m_nSize = 2;
    def.m_nMoveType = 0;
    def.m_nTargetSlot2 = 0;
    run.m_pCmd = &cmd;
  }
};

TEST(Sword, FourPlacesTwoFacingsWithTheMirrorSwitchesAtScale2) {
  struct CASE {
    int nPlace, nFacing, x, y;
  };
  // The owner's cell is (600, 600) to (631, 631); the frame is 40 x 20 at scale 2, offset (6, 4).
  const CASE aCase[] = {
      {0, 0, 566, 610}, {1, 0, 638, 610}, {2, 0, 602, 584}, {3, 0, 602, 636},
      {0, 1, 626, 602}, {1, 1, 554, 602}, {2, 1, 590, 576}, {3, 1, 590, 628},
  };
  for (const CASE& c : aCase) {
    SCOPED_TRACE(c.nPlace * 10 + c.nFacing);
    ShotStage st;
    SwordRows rows({Frame(c.nPlace, 1)});
    st.Shooter().m_nDir = c.nFacing;
    SWORDCMD sc;
    CmdSword(st.Shooter(), sc.run);
    ASSERT_EQ(st.m_Scene.m_lstShot.size(), 1u);
    cShot& s = st.m_Scene.m_lstShot.front();
    EXPECT_EQ(s.m_bShot, 0);
    EXPECT_EQ(s.Move(), 0);
    EXPECT_EQ(s.m_nWidth, 40);
    EXPECT_EQ(s.m_nHeight, 20);
    EXPECT_EQ(s.m_dX, c.x);
    EXPECT_EQ(s.m_dY, c.y);
    EXPECT_EQ(s.m_nDir, c.nPlace == 1 ? 1 - c.nFacing : c.nFacing);
    // Made once per run of the command.
    CmdSword(st.Shooter(), sc.run);
    EXPECT_EQ(st.m_Scene.m_lstShot.size(), 1u);
  }
}

TEST(Sword, FramesLastTheirTimeAndAFrameOfTime0OneSubStep) {
  ShotStage st(2);
  SwordRows rows({Frame(0, 0), Frame(0, 1)});
  SWORDCMD sc;
  CmdSword(st.Shooter(), sc.run);
  cShot& s = st.m_Scene.m_lstShot.front();
  EXPECT_EQ(s.Move(), 0);
  EXPECT_EQ(s.m_nFrame, 1);
  // One tenth at 2 sub-steps: 12 sub-steps and one more.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(s.Move(), 0);
  EXPECT_EQ(s.Move(), 1);
}

TEST(Sword, EndsWithItsOwnerAndKeepsNoTargetOfTheOwner) {
  ShotStage st;
  SwordRows rows({Frame(0, 10)});
  cNpc& other = g_lstNpc.emplace_back();
  other.m_nId = 8;
  st.Shooter().SetTarget(0, &other);
  SWORDCMD sc;
  CmdSword(st.Shooter(), sc.run);
  cShot& s = st.m_Scene.m_lstShot.front();
  EXPECT_EQ(s.m_pTarget, nullptr);
  EXPECT_EQ(s.m_pOwner, &st.Shooter());
  // The owner's target goes while the sword lives, then the owner: the sword ends cleanly.
  EraseNpc(g_lstNpc, std::prev(g_lstNpc.end()));
  st.m_Scene.m_nSubStep = 1;
  st.m_Scene.StepShots();
  EXPECT_EQ(st.m_Scene.m_lstShot.size(), 1u);
  EraseNpc(g_lstNpc, g_lstNpc.begin());
  st.m_Scene.StepShots();
  EXPECT_TRUE(st.m_Scene.m_lstShot.empty());
  EXPECT_TRUE(st.m_Scene.m_vecShotByFaction[1].empty());
}

TEST(Sword, ErasedNeverByTheEraseArea) {
  ShotStage st;
  SwordRows rows({Frame(0, 10)});
  g_EdStage.m_aEraseArea[4].m_bBottom = 1;
  st.Shooter().m_dY = 1500;  // off screen, below
  st.Shooter().LimitY(-1);
  st.Shooter().UpdateScreenRect();
  SWORDCMD sc;
  CmdSword(st.Shooter(), sc.run);
  st.m_Scene.m_nSubStep = 1;
  st.m_Scene.StepShots();
  EXPECT_EQ(st.m_Scene.m_lstShot.size(), 1u);
}

}  // namespace
