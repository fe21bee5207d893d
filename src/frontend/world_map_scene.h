// The world-map scene (scene kind 1): the hub of the story. The player walks a character over the
// tile map; an event's valid entry can be entered, or is entered at once when it is forced. The
// scene shows lives, the entry's name, best score and ranking, and hands over to stage play or
// to the world-map menu.
#pragma once
#include "frontend/menu_scene.h"
#include "platform/graphics/dd_types.h"
#include "platform/input/menu_cursor.h"

class cWorldEvent;
class cWorldEventStage;

class cWorldMapScene : public cMenuScene {
 public:
  cWorldMapScene();
  ~cWorldMapScene() override;

  void Enter() override;
  void FadeIn() override;
  void FadeOut() override;
  void MapControl();
  void StageEntry();

  // The first entry of the event whose world flag, variable test and score requirement pass.
  static cWorldEventStage* FindStageEntry(cWorldEvent* pEvent);
  // One tile on one axis (left, right, up, down in that order); blocked tiles and walls undo the
  // move but turn the character.
  void MoveMapCursor(const WORD* pwDir);
  void SelectEntry();
  void PrepareEntryPlay();
  void DrawMapLayer(DDSURFACEDATA* lpDstSD);
  void DrawWorldMap(int bInfo);
  void BuildRankingLayer();
  void DrawRankingLayer(DDSURFACEDATA* lpDstSD);

  int m_bEntryStarted = 0;
  int m_nCameraX = 0, m_nCameraY = 0;
  cWorldEvent* m_pEvent = nullptr;
  cWorldEventStage* m_pEntry = nullptr;
  int m_nFacing = 0;  // 0 down, 1 up, 2 left, 3 right
  CURSORSTATE m_CursorBeforeMove;
  CURSORSTATE m_CursorAtSelect;
  int m_nBestScore = 0;

 private:
  // The event and valid entry under the cursor.
  void LookUnderCursor();
  bool IsCleared(const cWorldEventStage* pEntry) const;
  bool IsForced(const cWorldEventStage* pEntry) const;
  bool CategoryRanks() const;
  // Buttons 4 (show or hide the ranking) and 8 (next ranking table).
  void RankingButtons(WORD wButton);
  void RedrawRankingLayer();
  void DrawMapAgain();
  bool LoadEntryStage();
  // The fade-out toward scene nScene.
  void LeaveFor(int nScene);

  int m_nDrawnCameraX = 0, m_nDrawnCameraY = 0;
  int m_nChoiceX = 0;
  bool m_bStageLoaded = false;
};

// The map character's picture turn as a fresh program starts it.
void ResetWalkerTurn();
