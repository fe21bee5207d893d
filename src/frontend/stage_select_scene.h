// The stage select (scene kind 3), the hub of the challenge: the numbered worlds with their
// cleared signs and best scores, the total score and, on request, the ranking of the world under
// the cursor. Confirm plays the world's first part; cancel returns to the title.
#pragma once
#include <string>

#include "frontend/menu_scene.h"
#include "platform/graphics/dd_types.h"

class cStageSelectScene : public cMenuScene {
 public:
  cStageSelectScene();
  ~cStageSelectScene() override;

  void Enter() override;
  void FadeIn() override;
  void StageList();

  // World count (every world, or those opened so far) and the rows shown from the top row.
  void CountRows();
  // World n becomes the current stage and its ranking is loaded.
  void PreviewStage(int n);
  void BuildListLayer();
  void DrawListLayer(DDSURFACEDATA* lpDstSD);
  // The stage file of world n's first part.
  static std::string WorldFileName(int n);

  int m_nTop = 0;
  int m_nWorldCount = 0;
  int m_nVisibleRows = 0;

 private:
  void DrawScreen();
  void RedrawLayer();
  bool CategoryRanks() const;
};
