// The order of a play frame's steps on the stage harness: shots fly on while the hero's death plays,
// and a goal under the hero's feet is taken before an enemy's touch in the same sub-step.
#include <gtest/gtest.h>

#include <string>

#include "data/cond.h"
#include "demo/records.h"
#include "stage/block_cell.h"
#include "stage/harness/stage_builder.h"
#include "stage/harness/stage_harness.h"
#include "stage/player.h"
#include "stage/shot.h"
#include "stage/stage_scene.h"

using namespace qmstage;

namespace {

cStageScene& Scene() { return *g_lpStageScene; }
cPlayer& Hero() { return g_vPlayer.front(); }

const cShot* FindShot(int nId) {
  for (const cShot& s : Scene().m_lstShot)
    if (s.m_nId == nId) return &s;
  return nullptr;
}

// A turret at (12, 12) fires at the hero at (2, 12); the hero is lost while a shot is on its way.
// The shot flies on, frame by frame, while the hero's death is shown.
TEST(FrameOrderPlay, ShotsFlyOnWhileTheHerosDeathPlays) {
  cEdChara turret = StageBuilder::PlainNpc(2);
  turret.m_vecFlow = {demo::TurretFlow(4, 0)};
  StageBuilder b(20, 15);
  b.Row(13, std::string(20, '#')).Hero(2, 12).Npc(turret, 12, 12);
  b.Set([](cEdStage& s) { s.m_bIntroStart = 0; });
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(b.Build());
  h.Start(eSTART::TEST_PLAY);
  for (int i = 0; i < 100 && (g_lpStageScene == nullptr || Scene().m_lstShot.empty()); ++i) h.Run("1");
  ASSERT_FALSE(Scene().m_lstShot.empty());
  const int nId = Scene().m_lstShot.front().m_nId;
  Scene().m_nStageEnd = 2;  // the hero is lost in the next frame
  h.Run("1");
  ASSERT_EQ(Hero().m_bDead, 1);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const cShot* pShot = FindShot(nId);
    ASSERT_NE(pShot, nullptr);
    const double dX = pShot->m_dX;
    h.Run("1");
    ASSERT_EQ(Hero().m_bDead, 1);
    pShot = FindShot(nId);
    ASSERT_NE(pShot, nullptr);
    EXPECT_LT(pShot->m_dX, dX);  // on toward where the hero stood
  }
}

// The hero (HP 3) stands on the floor. In one frame the floor under it becomes goal blocks, the
// hero is about to settle on them (it lands in the frame's first sub-step), and an enemy of power
// 5, hidden until a stage variable is set, appears on it. The goal under the feet is taken just
// before the contact pass of that sub-step: the stage is cleared and the hero lives.
TEST(FrameOrderPlay, TheGoalUnderTheFeetComesBeforeAnEnemysTouch) {
  cEdChara hero = StageBuilder::DemoHero();
  hero.m_nMaxHp = 3;
  cEdChara enemy = StageBuilder::PlainNpc(2);
  enemy.m_nPower = 5;
  cEdCond shown;
  shown.m_nKind = COND_STAGEVAR;
  shown.m_nValue = 1;  // stage variable 0 is 1
  enemy.m_vecCond = {shown};
  StageBuilder b(20, 15);
  b.Row(13, std::string(20, '#')).Hero(2, 12, hero).Npc(enemy, 2, 12);
  b.Set([](cEdStage& s) {
    s.m_bIntroStart = 0;
    s.m_nInvinciblePlayer = 0;
  });
  StageHarness h;
  h.SetFadeTime(1);
  h.Load(b.Build());
  h.Start(eSTART::TEST_PLAY);
  h.Run("10");
  ASSERT_EQ(Scene().m_nState, cStageScene::STATE_PLAY);
  ASSERT_EQ(Hero().m_nHp, 3);  // the enemy has not appeared
  const cScroll& sx = Scene().m_ScrollX;
  for (int nColumn = 0; nColumn < 6; ++nColumn) {
    cBlockCell& cell = g_vBlockCell[static_cast<size_t>(((13 + 10) << sx.m_nShift) + nColumn + 10)];
    cell.m_nItemKind = 1;   // the common palette's
    cell.m_nItemIndex = 1;  // goal
  }
  Hero().m_dVY = 1;  // a pixel a sub-step: it settles on the floor at once
  Scene().m_vecStageVar[0] = 1;
  h.Run("1");
  EXPECT_EQ(Scene().m_nState, cStageScene::STATE_CLEAR);
  EXPECT_EQ(Hero().m_bDead, 0);
  EXPECT_EQ(Hero().m_nHp, 3);
}

}  // namespace
