#include "frontend/name_input_target.h"

#include "core/scene_manager.h"
#include "data/option_data.h"

namespace {

constexpr int PLAYMODE_OPTIONS = 5;

std::string*& RankingName() {
  static std::string* s_p = nullptr;
  return s_p;
}

}  // namespace

std::string* NameInputTarget() {
  if (g_SceneManager.m_nPlayMode == PLAYMODE_OPTIONS) return &g_OptionData.m_strName;
  return RankingName();
}

void SetNameInputTarget(std::string* pName) { RankingName() = pName; }
