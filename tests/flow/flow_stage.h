// A stage scene for flow tests: a character whose flows are built from commands given in code,
// and executors and set-ups that only log (step, command label) while the test runs; the tables
// come back afterwards.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/cmd.h"
#include "flow/cmd_exec.h"
#include "flow/flow_run.h"
#include "stage/npc.h"
#include "stage/object_stage.h"

namespace qmtest {

using FLOWLOG = std::vector<std::pair<int, int>>;  // (step, label)

// A command of a kind lasting nSteps steps (set on its entry after the build); its label is its
// first parameter.
inline cEdCmd FlowCmd(int nKind, int nLabel, int bParallel = 0) {
  cEdCmd cmd;
  cmd.m_nKind = static_cast<int8_t>(nKind);
  cmd.m_vecParam.assign(18, 0);
  cmd.m_vecParam[0] = nLabel;
  cmd.m_bParallel = static_cast<int8_t>(bParallel);
  return cmd;
}

inline cEdFlow MakeFlow(std::vector<cEdCmd> vecCmd, int nTrigger = 22, int nGroup = 0, int nId = 0) {
  cEdFlow flow;
  flow.m_vecCmd = std::move(vecCmd);
  flow.m_nTrigger = static_cast<int8_t>(nTrigger);
  flow.m_nGroup = static_cast<int8_t>(nGroup);
  flow.m_nId = static_cast<int8_t>(nId);
  return flow;
}

class FlowStage : public ObjectStage {
 public:
  FlowStage() : m_aSavedExec(g_apfnCmdExec), m_aSavedSetup(g_apfnCmdSetup) {
    s_pThis = this;
    g_apfnCmdExec.fill(&FlowStage::LogExec);
    g_apfnCmdSetup.fill(&FlowStage::LogSetup);
    g_EdStage.m_nHitFactor = 1;
  }
  ~FlowStage() {
    g_apfnCmdExec = m_aSavedExec;
    g_apfnCmdSetup = m_aSavedSetup;
    s_pThis = nullptr;
  }

  // The character's flows become these, built as set-up builds them.
  void Build(std::vector<cEdFlow> vecFlow) {
    m_Chara.m_Def.m_vecFlow = std::move(vecFlow);
    m_Chara.SetFlows(m_Chara.m_Def.m_vecFlow, 0, 0);
  }
  cFlowRun& Run(size_t i = 0) { return m_Chara.m_vecFlowRun.at(i); }
  // Starts flow i for the character, as a trigger does.
  void Start(size_t i = 0) {
    m_Scene.m_pCurChara = &m_Chara;
    Run(i).Start();
  }
  // Steps flow i as the owner does until it stops or nMax steps ran; the steps it ran.
  int RunToEnd(size_t i = 0, int nMax = 100) {
    m_Scene.m_pCurChara = &m_Chara;
    int n = 0;
    while (Run(i).m_bActive && n < nMax) {
      ++n;
      m_nStep = n;
      if (Run(i).Step()) Run(i).Stop(&m_Chara);
    }
    return n;
  }

  cNpc m_Chara;
  FLOWLOG m_vecLog;
  FLOWLOG m_vecSetupLog;
  int m_nStep = 0;
  // Runs inside the logging executor, after the log entry.
  std::function<void(cChara&, cFlowRunCmd&)> m_fnOnExec;

  static int Label(const cFlowRunCmd& c) {
    return c.m_pCmd != nullptr && !c.m_pCmd->m_vecParam.empty() ? c.m_pCmd->m_vecParam[0] : -1;
  }

 private:
  static int LogExec(cChara& chara, cFlowRunCmd& c) {
    s_pThis->m_vecLog.emplace_back(s_pThis->m_nStep, Label(c));
    if (s_pThis->m_fnOnExec) s_pThis->m_fnOnExec(chara, c);
    return 0;
  }
  static void LogSetup(cChara&, cFlowRunCmd& c) { s_pThis->m_vecSetupLog.emplace_back(0, Label(c)); }

  std::array<CMDEXECFN, CHARA_CMD_KINDS> m_aSavedExec;
  std::array<CMDSETUPFN, CHARA_CMD_KINDS> m_aSavedSetup;
  static inline FlowStage* s_pThis = nullptr;
};

}  // namespace qmtest
