#include "flow/cmd_shot.h"

#include "base/guarded.h"
#include "data/cmd.h"
#include "data/database.h"
#include "data/edshot.h"
#include "data/stage.h"
#include "flow/flow_run.h"
#include "platform/sound/se_request.h"
#include "stage/chara.h"
#include "stage/shot.h"
#include "stage/shot_args.h"
#include "stage/shot_fire.h"
#include "stage/stage_scene.h"

namespace {

const cEdShot* ShotOf(const cFlowRunCmd& run) {
  return run.m_pCmd != nullptr && run.m_pCmd->m_holdShot ? run.m_pCmd->m_holdShot.Get() : nullptr;
}

// The command's sound, unless it is kept to characters on screen and this one is not.
void PlayCmdSound(const cChara& chara, const cFlowRunCmd& run) {
  const cEdCmd& cmd = *run.m_pCmd;
  if (cmd.m_bSoundOnScreen && !chara.IsOnScreen()) return;
  RequestDbSE(cmd.m_nSound);
}

// The sword type's row, through the guarded access: a type outside the database, or a row without
// frames, is reported and the game closes; no sword is made for it.
bool SwordRowUsable(int nType) {
  const std::vector<cEdSwordType>& vecRow = g_Database.m_vecSwordType;
  return VecCheck(vecRow, nType) && VecCheck(vecRow[static_cast<size_t>(nType)].m_vecFrame, 0);
}

// The action on the first step, then every 6 frames while the command lasts.
int Repeat(cChara& chara, cFlowRunCmd& run, void (*fnAct)(cChara&, const cEdShot&)) {
  const cEdShot* pDef = ShotOf(run);
  if (pDef == nullptr) return 0;
  if (run.m_nCount == 0) {
    PlayCmdSound(chara, run);
    fnAct(chara, *pDef);
  }
  if (++run.m_nCount >= 6 * g_EdStage.m_nHitFactor) run.m_nCount = 0;
  return 0;
}

void Fire(cChara& chara, const cEdShot& def) { FireShot(g_lpStageScene->m_lstShot, chara, def); }

}  // namespace

int CmdShot(cChara& chara, cFlowRunCmd& run) { return Repeat(chara, run, Fire); }
int CmdSummonBlock(cChara& chara, cFlowRunCmd& run) { return Repeat(chara, run, SummonBlock); }
int CmdSummonChara(cChara& chara, cFlowRunCmd& run) { return Repeat(chara, run, SummonChara); }
int CmdSummonItem(cChara& chara, cFlowRunCmd& run) { return Repeat(chara, run, SummonItem); }

int CmdSword(cChara& chara, cFlowRunCmd& run) {
  const cEdShot* pDef = ShotOf(run);
  if (pDef != nullptr && run.m_nCount == 0) {
    PlayCmdSound(chara, run);
    if (SwordRowUsable(pDef->m_nMoveType)) {
      cStageScene& scene = *g_lpStageScene;
      cShot sword;
      sword.Init(scene.m_nNextShotId++, &chara, cShot::KIND_SWORD, *pDef, SHOTARGS{});
      sword.m_pOwner = nullptr;  // the copy in the list is the one the owner knows
      cShot& copy = AddShot(scene.m_lstShot, sword);
      copy.m_bVanish = 0;
      copy.m_pOwner = &chara;
      if (!HasBackRef(chara.m_vecObjRef, OBJECTREF{&copy, 4})) chara.AddObjRef(&copy, 4);
    }
  }
  ++run.m_nCount;
  return 0;
}
