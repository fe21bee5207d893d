#include "program/scene_manager.h"

#include <array>
#include <new>

#include "base/guarded.h"
#include "base/util.h"
#include "frontend/option_scene.h"
#include "frontend/stage_select_scene.h"
#include "frontend/title_scene.h"
#include "frontend/world_map_scene.h"
#include "frontend/world_menu_scene.h"
#include "stage/stage_scene.h"

namespace {

SCENEMAKER s_pfnMaker = MakeGameScene;

// At most one scene of each kind; whatever is left at the end goes in the shutdown order.
struct SCENESET {
  std::array<std::unique_ptr<cScene>, SCENE_KIND_COUNT> apScene;
  ~SCENESET();
};
// Made on first use, so that it goes before the surface lists and the other globals its scenes
// release when the program ends.
SCENESET& Scenes() {
  static SCENESET s;
  return s;
}

// The order a scene change deletes the other kinds in, and the order shutdown deletes them in.
constexpr int CHANGE_DELETE_ORDER[] = {SCENE_TITLE, SCENE_WORLDMENU, SCENE_WORLDMAP, SCENE_STAGESELECT, SCENE_STAGE,
                                       SCENE_OPTION};
constexpr int SHUTDOWN_DELETE_ORDER[] = {SCENE_TITLE, SCENE_WORLDMAP, SCENE_WORLDMENU, SCENE_STAGESELECT,
                                         SCENE_OPTION, SCENE_STAGE};

bool IsKind(int nKind) { return nKind >= 0 && nKind < SCENE_KIND_COUNT; }

}  // namespace

std::unique_ptr<cScene> MakeGameScene(int nKind) {
  switch (nKind) {
    case SCENE_TITLE: return std::make_unique<cTitleScene>();
    case SCENE_WORLDMAP: return std::make_unique<cWorldMapScene>();
    case SCENE_WORLDMENU: return std::make_unique<cWorldMenuScene>();
    case SCENE_STAGESELECT: return std::make_unique<cStageSelectScene>();
    case SCENE_STAGE: return std::make_unique<cStageScene>();
    case SCENE_OPTION: return std::make_unique<cOptionScene>();
    default: return nullptr;
  }
}

void SetSceneMaker(SCENEMAKER pfnMaker) { s_pfnMaker = pfnMaker ? pfnMaker : MakeGameScene; }

cScene* GetScene(int nKind) {
  return IsKind(nKind) ? Scenes().apScene[static_cast<size_t>(nKind)].get() : nullptr;
}

cStageScene* GetStageScene() { return dynamic_cast<cStageScene*>(GetScene(SCENE_STAGE)); }

namespace {

void DeleteScene(SCENESET& set, int nKind) {
  std::unique_ptr<cScene>& p = set.apScene[static_cast<size_t>(nKind)];
  if (!p) return;
  cScene* pOld = p.get();
  p.reset();
  // Nothing may reach the stage scene through the global pointer once it is gone.
  if (nKind == SCENE_STAGE && static_cast<cScene*>(g_lpStageScene) == pOld) g_lpStageScene = nullptr;
}

SCENESET::~SCENESET() {
  for (int k : SHUTDOWN_DELETE_ORDER) DeleteScene(*this, k);
}

void CreateScene(int nKind) {
  std::unique_ptr<cScene>& p = Scenes().apScene[static_cast<size_t>(nKind)];
  if (nKind == SCENE_STAGE) g_lpStageScene = nullptr;
  try {
    p = s_pfnMaker(nKind);
  } catch (const std::bad_alloc&) {
    p.reset();
    OutOfMemory();
    return;
  }
  if (nKind == SCENE_STAGE) g_lpStageScene = dynamic_cast<cStageScene*>(p.get());
}

}  // namespace

void ChangeScene(int nKind) {
  if (!g_SceneManager.m_bKeepScenes)
    for (int k : CHANGE_DELETE_ORDER)
      if (k != nKind) DeleteScene(Scenes(), k);
  if (IsKind(nKind) && !Scenes().apScene[static_cast<size_t>(nKind)]) CreateScene(nKind);
}

void DeleteAllScenes() {
  for (int k : SHUTDOWN_DELETE_ORDER) DeleteScene(Scenes(), k);
}
