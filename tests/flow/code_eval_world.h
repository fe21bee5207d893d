// A small fixed world for expression tests and the fuzzer: common and stage variables, a hero
// (HP 50 of 80) that runs the code, and a computer character that target slots can point at.
#pragma once
#include <string>
#include <vector>

#include "data/save_data.h"
#include "data/stage.h"
#include "data/system_data.h"
#include "host/dialog/message_box.h"
#include "host/msg/messages.h"
#include "host/text/cp932.h"
#include "stage/chara.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

namespace qmtest {

// Counts sight-mask rebuilds instead of drawing one.
class cCodeEvalScene : public cStageScene {
 public:
  void RebuildSightMask() override { ++m_nSightRebuilds; }
  int m_nSightRebuilds = 0;
};

class cCodeEvalWorld {
 public:
  cCodeEvalWorld() {
    HostResetThreadQueue();
    SetMessageBoxResponder([this](const std::string& strText, const std::string& strCaption, UINT) {
      m_vecBox.push_back(Cp932ToUtf8(strText));
      m_vecCaption.push_back(Cp932ToUtf8(strCaption));
      return IDOK;
    });
    g_SaveData = cSaveData();
    g_SaveData.m_vecCommonVar.assign(1001, 0);
    g_SaveData.m_nLife = 3;
    g_EdStage = cEdStage();
    g_EdStage.SetHitLevel(2);
    g_SystemData.m_bCompat752 = 0;
    m_Scene.m_nTime = 100;
    g_lpStageScene = &m_Scene;
    g_vPlayer.assign(1, cPlayer());
    Hero().m_nControl = 0;
    Hero().m_Def.m_nMaxHp = 80;
    Hero().m_nHp = 50;
    Hero().m_Def.m_nMaxSp = 20;
    Hero().m_nSp = 10;
    m_Other.m_nControl = 1;
    m_Other.m_Def.m_nMaxHp = 30;
    m_Other.m_nHp = 30;
  }
  ~cCodeEvalWorld() {
    Hero().UnlinkAll();
    m_Other.UnlinkAll();
    g_vPlayer.clear();
    g_lpStageScene = nullptr;
    g_SaveData = cSaveData();
    g_EdStage = cEdStage();
    g_SystemData.m_bCompat752 = 0;
    SetMessageBoxResponder({});
    HostResetThreadQueue();
  }
  cCodeEvalWorld(const cCodeEvalWorld&) = delete;
  cCodeEvalWorld& operator=(const cCodeEvalWorld&) = delete;

  cPlayer& Hero() { return g_vPlayer[0]; }

  cCodeEvalScene m_Scene;
  cChara m_Other;
  std::vector<std::string> m_vecBox;
  std::vector<std::string> m_vecCaption;
};

}  // namespace qmtest
