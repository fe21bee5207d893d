// The stage's other characters.
#pragma once
#include <cstdint>
#include <list>
#include <vector>

#include "stage/chara.h"
#include "stage/item.h"

// Where the stage filed a character in its faction's list, so that it leaves that list at once.
// A copy of a character is filed nowhere.
struct NPCFILING {
  std::list<cChara*>* pFaction = nullptr;
  std::list<cChara*>::iterator it;

  NPCFILING() = default;
  NPCFILING(const NPCFILING&) {}
  NPCFILING& operator=(const NPCFILING&) { return *this; }
};

class cNpc : public cChara {
 public:
  // A character of serial nId from its definition: body and hit boxes from the stage's sizes for
  // its kind, its size, the item it carries (or none), its activity range.
  void Setup(int nId, const cEdChara& def, const cItem* pItem, double dHomeX, double dHomeY, int nClone,
             cChara* pSummoner);
  // Puts the character on a stage cell (column and row inside the margin); the vertical limit code.
  int PlaceAtCell(int nColumn, int nRow);
  void ScaleExtra(int n) override;
  void UpdateHitX() override;
  void UpdateHitY() override;
  // Held inside the whole map.
  int ClampX() override { return LimitX(2); }
  int ClampY() override { return LimitY(2); }
  // One sub-step of motion: 4 when the character reached a side of the map (it goes); vertically
  // 8 when a flying one reached the top or bottom of the map (it goes), 7 when a walking one fell
  // into the bottom margin (defeated).
  int MoveX() override;
  int MoveY() override;

  // ---- Activity and the character's own update (stage/npc_activity.cpp, stage/npc_update.cpp)
  // Whether the body lies in the activity range; notes the activation group in the flags.
  bool CheckRange(std::vector<uint8_t>& vecGroupFlag);
  // After every range test: in range, its group in range, or still in a jump or in the air.
  bool CheckActive(const std::vector<uint8_t>& vecGroupFlag);
  // m_nJumpRise from CheckActive, 0 for a character that has not appeared.
  void UpdateActivity(const std::vector<uint8_t>& vecGroupFlag) {
    m_nJumpRise = m_bAppeared && CheckActive(vecGroupFlag) ? 1 : 0;
  }
  // One sub-step of the character's flows; 1 when it must end (vanished, or out of HP).
  int Update(int bDeathOnly) override;
  // The jump of a running "ジャンプ" command.
  void Jump(cFlowRunCmd* pRun) override;
  // The carried item's icon over the character, on frames 64..95 of every 96; 1 when drawn.
  int DrawItemIcon(DDSURFACEDATA* lpTarget);

  // The character's lines for a sub-step's walks, its activity fields with them.
  void PrefetchStepLines() const {
    cChara::PrefetchStepLines();
    PrefetchFields(m_bWasActive);
  }
  // Those of them that the sub-step's first walk reads (appearance, activity, life, invincibility,
  // contacts and the position the sub-step starts from).
  void PrefetchStartLines() const {
    PrefetchFields(*this, m_dVX, m_Area, m_nId, m_bDead, m_dImpactVX, m_rcFrameStart, m_bWasActive);
  }

  // The activity fields first, beside the character's definition: the sub-step's walks read them.
  int32_t m_nExtra = 0;  // lies within its activity range this frame
  int32_t m_bRangeAnyX = 0, m_bRangeAnyY = 0;
  int32_t m_bWasActive = 0;
  cItem m_Item;          // the carried item; graphic number 0 in its definition means none
  int32_t m_nItemIconCount = 0;
  NPCFILING m_Filing;
};

extern std::list<cNpc> g_lstNpc;

// The range tests of every character of the list that has appeared, then each one's activity into
// m_nJumpRise (0 for one that has not appeared).
void UpdateNpcActivity(std::list<cNpc>& lst, std::vector<uint8_t>& vecGroupFlag);
