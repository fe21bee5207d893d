// The title scene (scene kind 0): the title picture and the mode menu, the load list of the story
// slots, and the start of every kind of play.
#pragma once
#include <array>
#include <cstdint>

#include "frontend/menu_scene.h"
#include "host/wintypes.h"

// Where the title draws its menu and its load list. Kept for the whole run, so that they survive
// from one title scene to the next; the mode picture moves the menu when a scene enters.
struct TITLELAYOUT {
  int nMenuX = 192;
  int nMenuY = 240;
  int nLoadX = 160;
  int nLoadY = 160;
};
TITLELAYOUT& TitleLayout();

// The modes of the title menu (the index of its entry in the title command list).
enum eTITLEMODE {
  TITLE_NEW = 0,
  TITLE_CONTINUE = 1,
  TITLE_CHALLENGE = 2,
  TITLE_FREE = 3,
  TITLE_REPLAY = 4,
  TITLE_OPTION = 5,
  TITLE_END = 6,
  TITLE_MODES = 7,
};

// What the mode menu's frame is drawn from. A frame of the same inputs over a back buffer that still
// holds the last one (its stamp unchanged since) is that frame already: it is not drawn again.
struct TITLEMENUFRAME {
  uint64_t nBackStamp = 0;  // the back buffer's stamp right after the frame was drawn; 0: no frame
  int nLayerDraws = 0;      // how often the menu layer had been drawn by then
  int nMenuX = 0, nMenuY = 0;
  int nCursorX = 0, nCursorY = 0;
  bool operator==(const TITLEMENUFRAME&) const = default;
};

class cTitleScene : public cMenuScene {
 public:
  enum { STATE_FADEIN = 0, STATE_MODE = 1, STATE_LOAD = 2, STATE_FADEOUT = 3 };

  cTitleScene();
  ~cTitleScene() override;

  // Music, pictures, the cursor on the mode chosen last, and the menu layer.
  void Enter() override;
  void FadeIn() override;
  void ModeMenu();
  void LoadMenu();

  // Asks the main window for the stage file browser and waits: true when a chosen file was loaded
  // for free play.
  static BOOL RequestStageOpen();

  int m_bLoadStarted = 0;  // 0: the load list sets itself up on its next frame
  int m_nModeCount = 1;    // enabled modes, at least 1
  std::array<int, TITLE_MODES> m_anMode{};  // the enabled modes in list order
  int m_nLoadTop = 0;      // the first slot the load list shows
  int m_nLoadRows = 0;     // the rows it shows (at most 10)
  int m_nMenuFramesDrawn = 0;  // mode menu frames drawn since the scene was entered

 private:
  void DrawScene() override;
  // Draws the menu layer (element 0 of the menu layers): the enabled modes as texts in a framed
  // box, or as rows of the mode picture.
  void DrawMenuLayer();
  void ChooseMode(int nMode);
  TITLEMENUFRAME MenuFrameNow() const;

  int m_nLayerDraws = 0;
  TITLEMENUFRAME m_menuFrame;  // the mode menu's last frame drawn
};
