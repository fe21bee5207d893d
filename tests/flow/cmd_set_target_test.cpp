// "ターゲットの設定": whom a target slot is pointed at, and what a search without result does.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "flow/cmd_action.h"
#include "flow/flow_run.h"
#include "stage/block_stage.h"
#include "test_support.h"

namespace {

using qmtest::BlockStage;
using qmtest::PlaceChara;

enum { HERO, SELF, PARENT, NEAR2, FAR2, NEAR3, CHILD_OLD, CHILD_NEW, NOBODY };

struct SETTARGETCASE {
  const char* szWhat;
  std::vector<int> vecParam;  // parameters 0..15, the rest 0
  int nExpect;                // who slot 2 (ターゲット3) holds afterwards; it held the hero before
};

TEST(CmdSetTarget, WhomTheSlotPointsAt) {
  // The acting character (faction 1) has a parent, two children (faction 2, the newer summoned
  // last), and faction 2 and 3 characters at pixel distances 60, 260 and 10 from it; all on screen.
  const SETTARGETCASE aCase[] = {
      {"the hero", {2, 0}, HERO},
      {"itself", {2, 1}, SELF},
      {"nearest of faction 2", {2, 2, 2}, NEAR2},
      {"nearest of every faction but itself", {2, 2, 0, 1, 0, 1}, NEAR3},
      {"nearest of every faction", {2, 2, 0, 1}, SELF},
      {"nearest of faction 2 with ID 7", {2, 2, 2, 0, 0, 0, 0, 0, 0, 1, 7}, FAR2},
      {"nearest with variable 1 above 4", {2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 4, 4}, FAR2},
      {"nobody, slot emptied", {2, 2, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, NOBODY},
      {"nobody, target kept", {2, 2, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, HERO},
      {"by ID in every faction", {2, 3, 0, 1, 0, 0, 0, 0, 0, 1, 7}, FAR2},
      {"the parent", {2, 4}, PARENT},
      {"the newest child", {2, 5}, CHILD_NEW},
      {"a child of faction 2 with ID 3", {2, 6, 2, 0, 0, 0, 0, 0, 0, 1, 3}, CHILD_OLD},
      {"target 2", {2, 8}, NEAR3},
      {"an unknown rule for nobody", {2, 2, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, HERO},
  };
  for (const SETTARGETCASE& c : aCase) {
    SCOPED_TRACE(c.szWhat);
    BlockStage st(40, 30);
    st.m_Scene.m_ScrollX.m_dPos = st.m_Scene.m_ScrollY.m_dPos = 320;
    g_vPlayer.emplace_back();
    cNpc self, parent, near2, far2, near3, childOld, childNew;
    cChara* apWho[] = {&g_vPlayer[0], &self, &parent, &near2, &far2, &near3, &childOld, &childNew, nullptr};
    const struct { cNpc* p; int nFaction; double x; int nId; } aPlace[] = {
        {&self, 1, 640, 1}, {&parent, 4, 400, 2}, {&near2, 2, 700, 2}, {&far2, 2, 900, 7},
        {&near3, 3, 650, 2}, {&childOld, 2, 500, 3}, {&childNew, 2, 520, 5},
    };
    int nId = 1;
    for (const auto& a : aPlace) {
      PlaceChara(*a.p, a.x, 640, 1, a.nFaction);
      a.p->m_nId = nId++;
      a.p->m_Def.m_nCharaId = static_cast<int16_t>(a.nId);
      a.p->m_bAppeared = 1;
      a.p->UpdateScreenRect();
      st.m_Scene.m_vecCharaByFaction[static_cast<size_t>(a.nFaction)].push_back(a.p);
    }
    far2.m_vecVar[1] = 9;
    self.SetParent(&parent);
    childOld.SetParent(&self);
    childNew.SetParent(&self);
    self.SetTarget(1, &near3);
    self.SetTarget(2, &g_vPlayer[0]);
    std::vector<int32_t> vecParam(16, 0);
    std::copy(c.vecParam.begin(), c.vecParam.end(), vecParam.begin());
    cEdCmd cmd;
    cmd.m_nKind = 21;
    cmd.m_vecParam = vecParam;
    cFlowRunCmd run;
    run.m_pCmd = &cmd;
    CmdSetTarget(self, run);
    EXPECT_EQ(self.m_vecTarget[2], apWho[c.nExpect]);
    // The slot's holder knows of it once; the hero was told when it was let go.
    const TARGETREF ref{&self, 2};
    if (cChara* p = self.m_vecTarget[2]) EXPECT_EQ(std::count(p->m_vecReferrer.begin(), p->m_vecReferrer.end(), ref), 1);
    if (c.nExpect != HERO) EXPECT_EQ(std::count(g_vPlayer[0].m_vecReferrer.begin(), g_vPlayer[0].m_vecReferrer.end(), ref), 0);
    CmdSetTarget(self, run);
    if (cChara* p = self.m_vecTarget[2]) EXPECT_EQ(std::count(p->m_vecReferrer.begin(), p->m_vecReferrer.end(), ref), 1);
    for (cChara* p : apWho) if (p != nullptr) p->UnlinkAll();
    g_vPlayer.clear();
  }
}

// A slot outside the four goes through the guarded access: the report line, the game told to
// close, and slot 0 standing in (its holder told of slot 0). A search without result that keeps
// the target touches no slot.
TEST(CmdSetTarget, ASlotOutsideTheFourIsReportedAndClosesTheGame) {
  qmtest::TempDir dir;
  BlockStage st(40, 30);
  g_vPlayer.emplace_back();
  cChara& hero = g_vPlayer[0];
  cNpc self, other;
  PlaceChara(self, 640, 640, 1, 1);
  PlaceChara(other, 700, 640, 1, 2);
  qmtest::TakeCloseRequests();
  struct CASE {
    int nSlot;
    bool bCommand;
  };
  for (const CASE& c : {CASE{4, true}, CASE{-1, true}, CASE{7, false}}) {
    SCOPED_TRACE(c.nSlot);
    const size_t nReport = qmtest::ReportText().size();
    if (c.bCommand) {
      cEdCmd cmd;
      cmd.m_nKind = 21;
      cmd.m_vecParam.assign(16, 0);
      cmd.m_vecParam[0] = c.nSlot;  // whom: the hero
      EXPECT_EQ(ExecSetTarget(self, cmd), 1);
    } else {
      self.SetTarget(c.nSlot, &hero);
    }
    EXPECT_EQ(qmtest::TakeCloseRequests(), 1);
    const std::string strLine = "err V[" + std::to_string(c.nSlot) + "] ( 4 , " + std::to_string(sizeof(cChara*)) + " )";
    EXPECT_EQ(qmtest::ReportText().substr(nReport), strLine + "\r\n");
    EXPECT_EQ(self.m_vecTarget[0], &hero);
    for (size_t i = 1; i < self.m_vecTarget.size(); ++i) EXPECT_EQ(self.m_vecTarget[i], nullptr);
    EXPECT_EQ(std::count(hero.m_vecReferrer.begin(), hero.m_vecReferrer.end(), TARGETREF{&self, 0}), 1);
    EXPECT_EQ(hero.m_vecReferrer.size(), 1u);
    self.SetTarget(0, &other);
  }
  cEdCmd keep;
  keep.m_nKind = 21;
  keep.m_vecParam.assign(16, 0);
  keep.m_vecParam[0] = 9;
  keep.m_vecParam[1] = 2;   // the nearest character
  keep.m_vecParam[2] = 5;   // of an empty faction
  keep.m_vecParam[15] = 1;  // nobody: keep the target
  const size_t nReport = qmtest::ReportText().size();
  EXPECT_EQ(ExecSetTarget(self, keep), 0);
  EXPECT_EQ(qmtest::TakeCloseRequests(), 0);
  EXPECT_EQ(qmtest::ReportText().size(), nReport);
  EXPECT_EQ(self.m_vecTarget[0], &other);
  self.UnlinkAll();
  other.UnlinkAll();
  hero.UnlinkAll();
  g_vPlayer.clear();
}

}  // namespace
