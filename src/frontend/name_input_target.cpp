/*
 * Picks the string the name dialog edits: the options name in options mode, otherwise the live
 * stage's ranking name.
 */
#include "frontend/name_input_target.h"

#include "base/scene.h"
#include "data/option_data.h"
#include "stage/stage_scene.h"

namespace {
constexpr int PLAYMODE_OPTIONS = 5;
}  // namespace

std::string* NameInputTarget() {
  if (g_SceneManager.m_nPlayMode == PLAYMODE_OPTIONS) return &g_OptionData.m_strName;
  return g_lpStageScene ? &g_lpStageScene->m_strRankName : nullptr;
}
