// The workers of the graphics, animation, screen colour, background, sound, music, code and
// arrange commands.
#include "base/guarded.h"
#include "data/cmd.h"
#include "data/database.h"
#include "data/stage.h"
#include "flow/cmd_state.h"
#include "flow/code_eval.h"
#include "flow/flow_run.h"
#include "platform/sound/se_request.h"
#include "stage/player.h"
#include "stage/stage_scene.h"
#include "stage/stage_sound.h"

// Parameter 0 sets the graphic kind, 1 the number and 2 the offset. The live graphic m_nGraphic
// takes the new number as well.
int ExecChangeGraphic(cChara& chara, cEdCmd& cmd) {
  chara.m_Def.m_nGraphicKind = static_cast<int8_t>(cmd.Param(0));
  chara.m_Def.m_nGraphicNo = static_cast<int16_t>(cmd.Param(1));
  chara.m_nGraphic = chara.m_Def.m_nGraphicNo;
  chara.m_Def.m_nGraphicOffset = static_cast<int16_t>(cmd.Param(2));
  return 0;
}

int ExecChangeBaseAnimeSet(cChara& chara, cEdCmd& cmd) {
  chara.SetAnimeSet(static_cast<int16_t>(cmd.Param(0)), 0);
  return 0;
}

int ExecRunAnime(cChara& chara, cEdCmd& cmd) {
  // With no animation patterns loaded the command does nothing. Otherwise a new run goes at the
  // front of the list, holding the one chosen pattern and the id of the current flow run, or -1
  // when there is none.
  if (g_vAnimePattern.empty()) return 0;
  const auto& pattern = VecAt(g_vAnimePattern, cmd.Param(0));
  const cFlowRun* pRun = g_lpStageScene ? g_lpStageScene->m_pCurFlowRun : nullptr;
  ANIMERUN& ar = chara.m_lstAnimeRun.emplace_front();
  ar.m_Anime.m_vecPattern.assign(1, pattern);
  ar.m_nFlowId = pRun ? pRun->m_nId : -1;
  ar.m_Anime.SetPattern(0, TRUE);
  return 0;
}

int ExecChangeScreenColor(cChara&, cEdCmd& cmd) {
  if (g_lpStageScene) g_lpStageScene->m_ScreenColor.Set(cmd.m_vecParam);
  return 0;
}

int ExecChangeBackground(cChara&, cEdCmd& cmd) {
  const int nNo = cmd.Param(0);
  std::vector<cEdBackground>& vec = g_EdStage.m_vecBackground;
  // Background numbers start at 1, and a number outside the list is ignored. Mode 0 shows the
  // background, 1 hides it, 2 toggles it, and any other mode leaves it alone.
  if (nNo < 1 || static_cast<size_t>(nNo) > vec.size()) return 0;
  int32_t& bShow = vec[static_cast<size_t>(nNo - 1)].m_bShow;
  switch (cmd.Param(1)) {
    case 0: bShow = 1; break;
    case 1: bShow = 0; break;
    case 2: bShow = !bShow; break;
    default: break;
  }
  return 0;
}

int ExecPlaySound(cChara& chara, cEdCmd& cmd) {
  // When the on-screen flag is set, a character off screen plays nothing.
  if (cmd.m_bSoundOnScreen && !chara.IsOnScreen()) return 0;
  RequestDbSE(static_cast<int16_t>(cmd.Param(0)));
  return 0;
}

int ExecPlayBgm(cChara&, cEdCmd& cmd) {
  RequestStageBgm(cmd.Param(0), cmd.Param(1));
  return 0;
}

int ExecRunCode(cChara& chara, cEdCmd& cmd) {
  EvalCode(cmd.m_strText, &chara);
  return 0;
}

int ExecArrange(cChara&, cEdCmd& cmd) {
  std::list<ARRANGE>* pList = nullptr;
  // Item commands add to the first player's arrange list, and other commands add to the current
  // flow run's list. When the target list is missing, the arrange is dropped. The first five
  // parameters are copied in order.
  if (cmd.IsItemCmd()) {
    if (!g_vPlayer.empty()) pList = &g_vPlayer.front().m_lstArrange;
  } else if (g_lpStageScene && g_lpStageScene->m_pCurFlowRun) {
    pList = &g_lpStageScene->m_pCurFlowRun->m_lstArrange;
  }
  if (!pList) return 0;
  pList->push_back(ARRANGE{cmd.Param(0), cmd.Param(1), cmd.Param(2), cmd.Param(3), cmd.Param(4)});
  return 0;
}
