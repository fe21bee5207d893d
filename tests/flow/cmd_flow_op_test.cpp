// "フローの操作" on the flows of the acting character and of its targets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/cond.h"
#include "flow/cmd_action.h"
#include "flow/flow_stage.h"

namespace {

using qmtest::FlowCmd;
using qmtest::FlowStage;
using qmtest::MakeFlow;

constexpr int A = 1, B = 2;  // flow IDs

cEdFlow WaitFlow(int nId) {
  cEdCmd wait = FlowCmd(1, 1);
  wait.m_nTime = 10;
  return MakeFlow({wait}, 22, 0, nId);
}

// A flow of ID A: the operation, then a long wait.
cEdFlow OpFlow(int nOp, int nSelect, int nId, int nWhose) {
  cEdCmd op;
  op.m_nKind = 16;
  op.m_vecParam = {nOp, nSelect, nId, nWhose};
  cEdCmd wait = FlowCmd(1, 1);
  wait.m_nTime = 10;
  return MakeFlow({op, wait}, 22, 0, A);
}

// One letter per flow: x stopped for good, d deletion asked, i idle, p/P paused, r/R running;
// capitals for a flow (re)started within the last few steps.
std::string States(const cChara& c) {
  std::string s;
  for (const cFlowRun& run : c.m_vecFlowRun) {
    const bool bFresh = run.m_nFrame < 5;
    if (run.m_bDisabled) s += 'x';
    else if (run.m_bDeleteReq) s += 'd';
    else if (!run.m_bActive) s += 'i';
    else if (run.m_bPaused) s += bFresh ? 'P' : 'p';
    else s += bFresh ? 'R' : 'r';
  }
  return s;
}

struct FLOWOPCASE {
  int nOp, nSelect, nId, nWhose;
  const char* szSelf;   // flows A, A, B and the acting flow (ID A) after the step
  const char* szOther;  // flows A, A, B of target 1
};

// The acting character runs A, A (paused), B and the acting flow; target 1 is another character
// running A, A (paused) and B; target 2 is the acting character itself, target 3 empty. Every
// flow has long been running.
class FlowOpStage : public FlowStage {
 public:
  explicit FlowOpStage(const cEdFlow& opFlow) {
    g_apfnCmdExec[16] = CmdFlowOperation;
    m_Chara.m_nHp = 1;  // a character without HP stops stepping its flows
    Build({WaitFlow(A), WaitFlow(A), WaitFlow(B), opFlow});
    m_Other.m_Def.m_vecFlow = {WaitFlow(A), WaitFlow(A), WaitFlow(B)};
    m_Other.SetFlows(m_Other.m_Def.m_vecFlow, 0, 0);
    m_Chara.SetTarget(0, &m_Other);
    m_Chara.SetTarget(1, &m_Chara);
    for (cChara* p : {static_cast<cChara*>(&m_Chara), static_cast<cChara*>(&m_Other)}) {
      m_Scene.m_pCurChara = p;
      for (cFlowRun& run : p->m_vecFlowRun) {
        run.Start();
        run.m_nFrame = 50;
      }
      p->m_vecFlowRun[1].Pause();
    }
  }
  ~FlowOpStage() { m_Chara.UnlinkAll(); }

  cNpc m_Other;
};

TEST(CmdFlowOperation, OperationsOnFlowsOfTheCharacterAndOfItsTargets) {
  const FLOWOPCASE aCase[] = {
      {0, 0, 0, 0, "rprR", "rpr"},  // 開始 this flow: it starts over
      {0, 2, A, 0, "RPrR", "rpr"},  // 開始 by ID restarts both A and the acting flow; a pause stays
      {1, 1, 0, 1, "iiir", "rpr"},  // 終了 of all others: the character's own, whoever is named
      {2, 2, A, 1, "rprr", "ppr"},  // 一時停止 of target 1's A flows
      {3, 2, A, 1, "rprr", "rrr"},  // 再開
      {4, 2, A, 1, "rprr", "r"},    // 削除 of another character's flows: at once
      {4, 2, A, 2, "r", "rpr"},     // 削除 through a slot holding the acting character: after its step
      {4, 0, 0, 1, "rpr", "rpr"},   // 削除 of this flow: after the step
      {5, 2, B, 1, "rprr", "rpx"},  // 永久停止
      {4, 2, A, 3, "rprr", "rpr"},  // an empty slot: nothing
      {4, 2, 0, 0, "rprr", "rpr"},  // ID 0 names no flow
  };
  for (const FLOWOPCASE& c : aCase) {
    SCOPED_TRACE(testing::Message() << "op " << c.nOp << " select " << c.nSelect << " id " << c.nId << " whose "
                                    << c.nWhose);
    FlowOpStage st(OpFlow(c.nOp, c.nSelect, c.nId, c.nWhose));
    cNpc& self = st.m_Chara;
    ASSERT_EQ(States(self), "rprr");
    // The character's update: the acting flow's step, then the deletions it asked for.
    self.StepFlows(0, 1);
    self.FinishFlowStep();
    EXPECT_EQ(States(self), c.szSelf);
    EXPECT_EQ(States(st.m_Other), c.szOther);
  }
}

TEST(CmdFlowOperation, DeletingThroughASlotThatHoldsTheActingCharacterWaitsForItsStep) {
  // The acting flow is among those deleted: it is only marked while it runs.
  FlowOpStage st(OpFlow(4, 2, A, 2));
  st.m_Chara.StepFlows(0, 1);
  EXPECT_EQ(States(st.m_Chara), "ddrd");
  EXPECT_EQ(st.m_Chara.m_bDeletePending, 1);
  st.m_Chara.FinishFlowStep();
  EXPECT_EQ(States(st.m_Chara), "r");
  ASSERT_EQ(st.m_Chara.m_Def.m_vecFlow.size(), 1u);
  EXPECT_EQ(st.m_Chara.m_vecFlowRun[0].m_pFlow, &st.m_Chara.m_Def.m_vecFlow[0]);
}

TEST(CmdFlowOperation, AConditionListThatFailsStopsNothing) {
  FlowStage st;
  g_apfnCmdExec[16] = CmdFlowOperation;
  cEdFlow flow = OpFlow(1, 1, 0, 0);
  cCondList& cond = CreateCondList(flow.m_vecCmd[0].m_holdCond);
  cond.m_bUse = 1;
  cond.m_nMode = 1;  // one of none holds: false
  st.Build({WaitFlow(B), flow});
  st.m_Chara.m_nHp = 1;
  st.Start(0);
  st.Start(1);
  st.m_Chara.StepFlows(0, 1);
  EXPECT_EQ(st.Run(0).m_bActive, 1);
  cond.m_nMode = 0;  // all of none hold
  st.m_Chara.m_Def.m_vecFlow[1].m_vecCmd[0].m_holdCond->m_nMode = 0;
  st.Run(1).Start();
  st.m_Chara.StepFlows(0, 1);
  EXPECT_EQ(st.Run(0).m_bActive, 0);
}

TEST(CmdFlowOperation, ARestartedFlowOfATargetKeepsItsFlagNumberOnTheTarget) {
  FlowOpStage st(OpFlow(0, 2, B, 1));
  cEdFlow flagged = WaitFlow(B);
  flagged.m_nTrigger = 0;
  flagged.m_nGroup = 3;
  st.m_Other.m_Def.m_vecFlow = {flagged};
  st.m_Other.SetFlows(st.m_Other.m_Def.m_vecFlow, 0, 0);
  st.m_Chara.StepFlows(0, 1);
  EXPECT_EQ(st.m_Other.m_vecFlowRun[0].m_bActive, 1);
  EXPECT_EQ(st.m_Other.m_vecFlagRunning[3], 1);
  EXPECT_EQ(st.m_Chara.m_vecFlagRunning[3], 0);
}

}  // namespace
