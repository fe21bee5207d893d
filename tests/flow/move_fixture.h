// A character on an object stage with one running movement command, for the executors called
// directly.
#pragma once
#include "data/cmd.h"
#include "flow/cmd_move.h"
#include "flow/flow_run.h"
#include "stage/chara.h"
#include "stage/object_stage.h"

namespace qmtest {

class MoveFixture {
 public:
  explicit MoveFixture(int nHitLevel = 1) : m_Stage(40, 30, nHitLevel) {
    m_Chara.m_Def.m_bFixedDir = 0;
    PlaceBody(m_Chara, 400, 400);
    m_Chara.m_bFlying = 0;
    m_Chara.m_nDir = 0;
    m_Cmd.m_nKind = 2;
    m_Run.m_pCmd = &m_Cmd;
  }

  // The command's movement record, created with its defaults on first use.
  cEdMove& Move() {
    if (!m_Cmd.m_holdMove) m_Cmd.m_holdMove.Create().SetDefault();
    return *m_Cmd.m_holdMove;
  }
  // Build time: the duration in sub-steps, then speed, direction and the kind's set-up.
  void Prepare(int nKind, int nTime = 60) {
    m_Cmd.m_nKind = static_cast<int8_t>(nKind);
    m_Run.m_nTime = nTime;
    PrepareFlowCmd(m_Chara, m_Run);
  }

  ObjectStage m_Stage;
  cChara m_Chara;
  cEdCmd m_Cmd;
  cFlowRunCmd m_Run;
};

}  // namespace qmtest
