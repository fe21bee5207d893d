// A stage scene with scroll axes for a stage of a given size and a hit level in the stage
// record, for tests of single objects; the previous scene pointer and stage record come back
// afterwards.
#pragma once
#include "data/stage.h"
#include "data/system_data.h"
#include "stage/game_object.h"
#include "stage/stage_scene.h"

namespace qmtest {

// One axis of a stage nCells long: the scroll-limit area is the whole stage.
inline void SetStageAxis(cScroll& s, int nCells, int nView) {
  s.m_nView = nView;
  s.m_nStageMin = 320;
  s.m_nStageMax = (nCells + 10) * 32;
  s.m_nExtent = nCells * 32 + 640;
  s.m_nCells = nCells + 20;
  s.m_nLimitMin = s.m_nStageMin;
  s.m_nLimitMax = s.m_nStageMax;
}

class ObjectStage {
 public:
  explicit ObjectStage(int nCellsX = 40, int nCellsY = 30, int nHitLevel = 1)
      : m_pPrevScene(g_lpStageScene), m_SavedStage(g_EdStage), m_SavedSystem(g_SystemData) {
    SetStageAxis(m_Scene.m_ScrollX, nCellsX, 640);
    SetStageAxis(m_Scene.m_ScrollY, nCellsY, 480);
    m_Scene.m_ScrollY.m_nAxis = 1;
    g_lpStageScene = &m_Scene;
    g_EdStage.SetHitLevel(nHitLevel);
  }
  ~ObjectStage() {
    g_lpStageScene = m_pPrevScene;
    g_EdStage = m_SavedStage;
    g_SystemData = m_SavedSystem;
  }
  ObjectStage(const ObjectStage&) = delete;
  ObjectStage& operator=(const ObjectStage&) = delete;

  cStageScene m_Scene;

 private:
  cStageScene* m_pPrevScene;
  cEdStage m_SavedStage;
  cSystemData m_SavedSystem;
};

// A w x h body whose drawn cell is the body itself, placed at (x, y) with edges, cells and
// screen rectangle up to date.
inline void PlaceBody(cGameObject& obj, double dX, double dY, int nWidth = 32, int nHeight = 32) {
  obj.Init(obj.m_nId, 1, 0, obj.m_nFaction, 0, nullptr, 0, 0, 0, nWidth, nHeight, nWidth, nHeight, 1, 1, 0);
  obj.m_dX = dX;
  obj.m_dY = dY;
  obj.LimitX(-1);
  obj.LimitY(-1);
  obj.UpdateScreenRect();
}

}  // namespace qmtest
