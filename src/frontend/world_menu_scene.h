// The world-map menu (scene kind 2): save into a story slot, auto-save on or off, back to the
// map, quit to the title; the total score beside the items.
#pragma once
#include "frontend/menu_scene.h"

class cInput;

constexpr int WORLD_MENU_ITEMS = 4;

class cWorldMenuScene : public cMenuScene {
 public:
  cWorldMenuScene();
  ~cWorldMenuScene() override;

  void Enter() override;
  void FadeIn() override;
  void FadeOut() override;
  void ItemMenu();
  void SaveMenu();
  void AutoSaveMenu();
  void BackToMap();
  void QuitToTitle();
  // The item screen: background, item window, total score, palette animation.
  void DrawMenu();

  int m_nSubState = 0;
  int m_nItemCount = 1;
  int m_anItem[WORLD_MENU_ITEMS] = {};
  int m_nSaveTop = 0;
  int m_nSaveRows = 0;

 private:
  enum { CHOICE_OPEN, CHOICE_FIRST, CHOICE_SECOND, CHOICE_CANCELLED };
  // A two-row choice of system texts nText, nText + 1 in a box at y, alone on the screen: the
  // confirmed row or the cancel, each with its sound, or CHOICE_OPEN after drawing it.
  int RunChoice(cInput& in, int nText, int y);
  // Closes a sub-screen: back to the item menu with its cursor where it was.
  void BackToItems();
  void DrawSaveList();
  static void DrawCursor(int x, int y, int nSrcX);
};
