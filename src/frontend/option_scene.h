// The options scene (scene kind 5): palette, music, sound volume, ranking mode and player name.
// Palette and volume changes apply at once, the music switch when the screen is left; leaving
// writes Option.dat and returns to the title.
#pragma once
#include <cstdint>

#include "frontend/menu_scene.h"
#include "platform/graphics/dd_types.h"

constexpr int OPTION_ITEMS = 6;  // palette, music, volume, ranking mode, name, back

class cOptionScene : public cMenuScene {
 public:
  cOptionScene();
  ~cOptionScene() override;

  void Enter() override;
  void FadeIn() override;
  void FadeOut() override;
  void Menu();

  // Creates the 640 x 480 option layer (element 0 of g_vecMenuSD) and draws it.
  void BuildLayer();
  void DrawLayer(DDSURFACEDATA* lpDstSD);
  // The layer (drawn again when it was lost) on the back buffer, and the palette animation.
  void DrawScreen();
  // Music on or off as the option says; a change makes the next scene start its music.
  static void ApplyBgmSwitch();

  int m_nSubState = 0;  // 0 set-up, 1 item list, 2 value editing
  int m_nItemCount = 1;
  int m_anItem[OPTION_ITEMS] = {};
  int m_nEditItem = 0;
  int m_nEditBefore = 0;
  int32_t* m_pEditValue = nullptr;
  int m_nEditMax = 0;

 private:
  void ListItems();
  void EditValue();
  // The edited item's value takes effect: the palette or every loaded sound's volume. False when the
  // palette cannot be loaded.
  bool ApplyEdit() const;
};
