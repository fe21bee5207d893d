#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "block_stage.h"
#include "data/cmd.h"
#include "data/flow.h"
#include "stage/item_cmd.h"
#include "stage/item_cmd_workers.h"

namespace {

using qmtest::BlockStage;
using qmtest::PlaceChara;

// What the spy workers were asked, as "kind" or "message:<continue>", "arrange".
std::vector<std::string>& Calls() {
  static std::vector<std::string> s_vec;
  return s_vec;
}
int s_nHpAfterWorker = 1;  // the hero's HP a spy worker leaves (0 loses the hero)

template <int KIND>
int SpyWorker(cChara& c, cEdCmd&) {
  Calls().push_back(std::to_string(KIND));
  c.m_nHp = s_nHpAfterWorker;
  return 7;  // a worker's own result never reaches the item
}

template <size_t... K>
void InstallSpies(ITEMCMDWORKERS& w, std::index_sequence<K...>) {
  ((w.apfnWorker[K] = SpyWorker<static_cast<int>(K)>), ...);
  w.pfnMessage = [](cChara&, cEdCmd&, int bContinue) {
    Calls().push_back("message:" + std::to_string(bContinue));
    return 7;
  };
  w.pfnApplyArranges = [](cEdCmd&, cPlayer&) { Calls().push_back("arrange"); };
}

class ItemCmdTest : public testing::Test {
 protected:
  ItemCmdTest() : m_Saved(ItemCmdWorkers()) {
    InstallSpies(ItemCmdWorkers(), std::make_index_sequence<ITEM_CMD_KINDS>{});
    Calls().clear();
    s_nHpAfterWorker = 1;
    cPlayer& hero = g_vPlayer.emplace_back();
    hero.m_nId = 1;
    PlaceChara(hero, 400, 400, 0, 0, 0);
    hero.m_nHp = 1;
  }
  ~ItemCmdTest() override { ItemCmdWorkers() = m_Saved; }

  static cEdCmd Cmd(int nKind, std::vector<int32_t> vecParam = {}) {
    cEdCmd cmd;
    cmd.m_nKind = static_cast<int8_t>(nKind);
    cmd.m_vecParam = std::move(vecParam);
    return cmd;
  }
  static cEdFlow Flow(int nId) {
    cEdFlow f;
    f.m_nId = static_cast<int8_t>(nId);
    return f;
  }
  cPlayer& Hero() { return g_vPlayer.front(); }
  std::vector<int> FlowIds() {
    std::vector<int> v;
    for (const cEdFlow& f : Hero().m_Def.m_vecFlow) v.push_back(f.m_nId);
    return v;
  }

  BlockStage m_Stage;
  ITEMCMDWORKERS m_Saved;
};

TEST_F(ItemCmdTest, EachKindCallsItsWorkerOnceAndGivesItsResult) {
  struct CASE {
    int nKind;
    std::vector<std::string> vecCalls;
    int nResult;
  };
  std::vector<CASE> vecCase = {
      {0, {"arrange"}, 0},
      {2, {"arrange", "2"}, 1},
      {4, {"arrange", "message:0"}, 0},
      {21, {"arrange", "21"}, 0},
      {23, {"23"}, 0},  // the arrange command queues, so no arrange is applied to it
      {24, {"arrange"}, 0},
      {99, {"arrange"}, 0},  // outside the table: nothing
      {-1, {"arrange"}, 0},
  };
  for (int k : {3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22})
    vecCase.push_back({k, {"arrange", std::to_string(k)}, 0});
  for (const CASE& c : vecCase) {
    SCOPED_TRACE(c.nKind);
    Calls().clear();
    std::vector<cEdCmd> vec = {Cmd(c.nKind)};
    EXPECT_EQ(Hero().RunItemCmds(vec), c.nResult);
    EXPECT_EQ(Calls(), c.vecCalls);
  }
}

TEST_F(ItemCmdTest, TheListStopsAtAClearAndWhenTheHeroIsLost) {
  // Two messages follow on from each other; a clear stops the list.
  std::vector<cEdCmd> vec = {Cmd(4), Cmd(4), Cmd(2), Cmd(4)};
  EXPECT_EQ(Hero().RunItemCmds(vec), 1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"arrange", "message:0", "arrange", "message:1", "arrange", "2"}));
  // A worker that takes the last HP ends the list with 2.
  Calls().clear();
  s_nHpAfterWorker = 0;
  vec = {Cmd(7), Cmd(7)};
  EXPECT_EQ(Hero().RunItemCmds(vec), 2);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"arrange", "7"}));
}

TEST_F(ItemCmdTest, FlowChangeAddsReplacesAndDeletesByFlowId) {
  cPlayer& hero = Hero();
  std::vector<cEdFlow> vecOwn = {Flow(1), Flow(2), Flow(1)};
  hero.SetFlows(vecOwn, 0, 0);
  cEdCmd add = Cmd(1, {0, 0});
  add.m_vecFlow = {Flow(5)};
  EXPECT_EQ(ExecFlowChange(hero, add, 1), 0);
  EXPECT_EQ(FlowIds(), (std::vector<int>{1, 2, 1, 5}));
  // Change: the new flows take the place of the first removed one; an unknown ID appends.
  cEdCmd change = Cmd(1, {1, 0x101});
  change.m_vecFlow = {Flow(7), Flow(8)};
  EXPECT_EQ(ExecFlowChange(hero, change, 1), 0);
  EXPECT_EQ(FlowIds(), (std::vector<int>{7, 8, 2, 5}));
  change.m_vecParam[1] = 20;
  EXPECT_EQ(ExecFlowChange(hero, change, 1), 0);
  EXPECT_EQ(FlowIds(), (std::vector<int>{7, 8, 2, 5, 7, 8}));
  EXPECT_EQ(hero.m_vecFlowRun.size(), 6u);
  // Delete gives what the deletion gives; an unknown mode gives mode - 2.
  cEdCmd del = Cmd(1, {2, 2});
  EXPECT_EQ(ExecFlowChange(hero, del, 1), 2);
  EXPECT_EQ(FlowIds(), (std::vector<int>{7, 8, 5, 7, 8}));
  cEdCmd odd = Cmd(1, {9, 0});
  EXPECT_EQ(ExecFlowChange(hero, odd, 1), 7);
  // ID 0 replaces every flow.
  cEdCmd all = Cmd(1, {1, 0});
  all.m_vecFlow = {Flow(3)};
  EXPECT_EQ(ExecFlowChange(hero, all, 1), 0);
  EXPECT_EQ(FlowIds(), (std::vector<int>{3}));
  EXPECT_EQ(hero.m_vecFlowRun.size(), 1u);
}

TEST_F(ItemCmdTest, AFlowChangeDuringTheHerosUpdateWaitsForItsEnd) {
  cPlayer& hero = Hero();
  std::vector<cEdFlow> vecOwn = {Flow(1)};
  hero.SetFlows(vecOwn, 0, 0);
  cEdCmd add = Cmd(1, {0, 0});
  add.m_vecFlow = {Flow(4)};
  m_Stage.m_Scene.m_pCurChara = &hero;
  std::vector<cEdCmd> vec = {add};
  EXPECT_EQ(hero.RunItemCmds(vec), 0);
  EXPECT_EQ(FlowIds(), (std::vector<int>{1}));
  ASSERT_EQ(hero.m_vecPendingCmd.size(), 1u);
  hero.EndUpdate();
  EXPECT_EQ(FlowIds(), (std::vector<int>{1, 4}));
  EXPECT_TRUE(hero.m_vecPendingCmd.empty());
  // Another character's update does not hold it.
  m_Stage.m_Scene.m_pCurChara = nullptr;
  EXPECT_EQ(hero.RunItemCmds(vec), 0);
  EXPECT_EQ(FlowIds(), (std::vector<int>{1, 4, 4}));
}

}  // namespace
