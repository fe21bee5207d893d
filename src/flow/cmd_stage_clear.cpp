// "ステージクリア": the stage ends as cleared, with the part or stage file that follows, the
// world-map position after the clear and where the next stage starts.
#include <algorithm>
#include <string>

#include "base/util.h"
#include "data/save_data.h"
#include "data/world_map.h"
#include "flow/cmd_action.h"
#include "flow/flow_run.h"
#include "host/text/cp932.h"
#include "stage/chara.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

namespace {

enum : int { NEXT_STAGE = 0, NEXT_BY_NUMBER = 1, NEXT_BY_PATH = 2, NEXT_WORLD_CLEAR = 3 };
constexpr int START_DIR_AS_NOW = 2;

// 0..nSize - 1 (0 on a map without cells).
int32_t ClampToMap(int32_t n, int32_t nSize) { return std::clamp(n, 0, std::max(nSize - 1, 0)); }

}  // namespace

int ExecStageClear(cChara&, cEdCmd& cmd) {
  cSaveData& save = g_SaveData;
  int nPart = save.m_nStageNo;
  std::string strPath;
  switch (cmd.Param(0)) {
    case NEXT_STAGE:
      nPart = static_cast<int>(static_cast<uint32_t>(save.m_nStageNo) + 1u);
      break;
    case NEXT_BY_NUMBER:
      nPart = cmd.Param(1);
      break;
    case NEXT_BY_PATH:
      if (cmd.m_strText.empty()) {
        ErrorBoxf(SJC("ステージファイル %s が不正です。\nステージファイルとして認識できません。"), "");
        break;
      }
      // The command keeps the name as the stage end reads it: no extension, a final '.'.
      StripExtension(cmd.m_strText);
      cmd.m_strText += '.';
      strPath = cmd.m_strText;
      break;
    case NEXT_WORLD_CLEAR:
      nPart = 0;
      break;
    default:
      break;
  }
  if (cStageScene* pScene = g_lpStageScene) {
    pScene->m_nNextPart = nPart;
    pScene->m_strNextStage = strPath;
  }
  if (cmd.Param(2)) {
    save.m_nMapX = ClampToMap(cmd.Param(3), g_WorldMapData.m_nWidth);
    save.m_nMapY = ClampToMap(cmd.Param(4), g_WorldMapData.m_nHeight);
    save.m_nMapDir = 0;
  }
  if (cmd.Param(5)) {
    save.m_bNextStart = 1;
    save.m_nNextStartX = cmd.Param(6);
    save.m_nNextStartY = cmd.Param(7);
    int nDir = cmd.Param(8);
    if (nDir == START_DIR_AS_NOW) nDir = g_vPlayer.empty() ? 0 : g_vPlayer[0].m_nDir;
    save.m_nNextStartDir = nDir;
  } else {
    save.m_bNextStart = 0;
  }
  return 1;
}

int CmdStageClear(cChara& chara, cFlowRunCmd& run) {
  if (run.m_pCmd == nullptr) return 0;
  const int n = ExecStageClear(chara, *run.m_pCmd);
  if (g_lpStageScene != nullptr) g_lpStageScene->m_nStageEnd = n;
  return n;
}
