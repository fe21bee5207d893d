// The player characters of the stage being played: element 0 of g_vPlayer is the hero.
#pragma once
#include <functional>
#include <list>
#include <vector>

#include "data/cmd.h"
#include "stage/chara.h"
#include "stage/hero_boxes.h"

class cInput;
struct DDSURFACEDATA;

// The values of the running jump command that the hero's jump reads and writes.
struct JUMPRUN {
  // Height control (0 fixed, 1 by the key, 2 by the inertial speed), speed for the full height,
  // height (half-cells), speed for the lowest height, lowest height; speeds in tenths of a pixel
  // per frame.
  int32_t anParam[5] = {0, 0, 0, 0, 0};
  double dSpeed = 0;     // launch speed per sub-step
  int32_t nTime = 0;     // rise time in sub-steps
  int32_t bStarted = 0;  // the command has started a jump
  int32_t nRest = 0;     // sub-steps the command still runs; 0 ends it
  int16_t nSound = 0;    // Sound row, 0 none
};

// The jump key as the running flow sees it.
enum eJUMPKEY { JUMPKEY_NO_COND = 0, JUMPKEY_RELEASED = 1, JUMPKEY_HELD = 2 };

class cPlayer : public cChara {
 public:
  // The hero from its definition at its placed position: walking body from the stage's
  // hit-range settings, player number's input record, placed facing.
  void Setup(int nId, const cEdChara& def, double dHomeX, double dHomeY, int nPass);

  // The camera: unless the axis auto-scrolls, the view centres on the body within the
  // scroll-limit area. Then the axis limit: the scroll-limit area while flying, the stage while
  // walking.
  int ClampX() override;
  int ClampY() override;
  // The drawn cell on screen, rounded as the hero's own: whole pixels of position and scroll
  // while the axis auto-scrolls.
  void UpdateScreenRect();

  cInput* m_pInput = nullptr;  // the input record of its player number
  int32_t m_bJumpReady = 0;

  // ---- Body, boxes and moves (stage/player_body.cpp, stage/player_move.cpp)
  // The body of the current flying state within the 32 x 32 cell.
  void GetBodySize(int& nOffsetX, int& nOffsetY, int& nWidth, int& nHeight) const;
  // Fly option 0..3 and the body and boxes that go with it; bGiant multiplies them by the size.
  void SetFlyMode(int nOption, int bGiant);
  // The display list of the four boxes, largest first.
  void RebuildHitBoxes();
  void ScaleExtra(int n) override;
  void UpdateHitX() override;
  void UpdateHitY() override;
  // One sub-step of motion; MoveY gives 7 when the walking hero fell out of the stage.
  int MoveX() override;
  int MoveY() override;
  // Once per sub-step: auto-scroll following, the per-step resets and bookkeeping; 1 when HP
  // reached 0.
  int Update(int bDeathFlows) override;
  // The parts of the update before and after the hero's flows run.
  void StartUpdate();
  int EndUpdate();
  void KeepFootCell() { m_nFootCellNow = m_nFootCellPrev; }
  // One step of the jump command (stage/player_jump.cpp).
  void Jump(JUMPRUN& run);
  // The jump command of a running flow (player_flow_jump.cpp).
  void Jump(cFlowRunCmd* pRun) override;

  // ---- Items (stage/player_items.cpp)
  bool IsNewItem(int nId) const;
  void ForgetItem(int nId);
  // The commands of a picked-up item: 0, 2 when HP fell to 0, or a command's own result.
  int RunItemCmds(std::vector<cEdCmd>& vecCmd);
  void ShowItemIcon(int nKind, int nGraphic, int nVariant);

  // ---- Drawing (stage/player_draw.cpp)
  // The hero, then the boxes shown by the stage's display settings.
  void Draw(DDSURFACEDATA* lpTarget, int bHold);
  // The sight mask over the whole screen.
  void DrawSight(DDSURFACEDATA* lpTarget);

  int32_t m_bNoJump = 0;
  double m_dSlipUnit = 0;
  int32_t m_bJumpHandled = 0;
  std::list<int32_t> m_lstTouchedItem;
  // Block effects under the hero's feet (set by the play rules, read by the moves).
  int32_t m_nBlockEffect = 0;       // kind running: 3 speed factor, 4 push left, 5 push right
  double m_dBlockEffectValue = 0;   // the factor, or the push per sub-step
  int32_t m_nBlockEffectTime = 0;   // sub-steps it still lasts; 0 none
  int32_t m_nBlockItemWait = 0;     // sub-steps before a block's item is given again
  int32_t m_nFrame = 0;
  HITBOX m_ItemBox;
  std::vector<HITVIEW> m_vecHitView;
  std::vector<cEdCmd> m_vecPendingCmd;
  // Asked by the jump for the key of the running flow; empty: the flow has no key condition.
  std::function<int()> m_fnJumpKey;
  // Arranges queued by item commands, for the item's next command.
  std::list<ARRANGE> m_lstArrange;
};

extern std::vector<cPlayer> g_vPlayer;
