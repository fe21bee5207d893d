// The root class of everything that lives in a stage: identity, lifetime, facing, position and
// velocity, the body box and the drawn cell, the animation player and the axis limits, screen
// tests and goal movement that every object shares.
#pragma once
#include <cstdint>
#include <list>

#include "host/wintypes.h"
#include "stage/anime_sequencer.h"
#include "stage/obj_records.h"

class cEdEraseArea;
class cFlowRunCmd;

class cGameObject {
 public:
  static constexpr int32_t LIFE_UNLIMITED = 2147483647;

  cGameObject() = default;
  cGameObject(const cGameObject&) = default;
  cGameObject& operator=(const cGameObject&) = default;
  virtual ~cGameObject() = default;

  // ppAnime: the pattern lists of the animation player, or null (characters animate by set).
  void Init(int nId, int nControl, int nPlayerNo, int nFaction, int nGraphic, const int32_t* const* ppAnime,
            int nPattern, int nHitOffsetX, int nHitOffsetY, int nWidth, int nHeight, int nCellWidth,
            int nCellHeight, int nDir, int nFlyMode, int nClone);
  // 0 walks into blocks, 1 flies through them, 2 flies into them, 3 flies and dies on them;
  // anything else changes nothing.
  void ApplyFlyMode(int nFlyMode);

  // Copies every member of this part, the animation player included.
  virtual void Assign(const cGameObject& src) { cGameObject::operator=(src); }
  // Sizes and offsets from their scale-1 values, centre and footing kept.
  virtual void SetScale(int nNew, int nOld);
  virtual void ScaleExtra(int) {}
  virtual void KeepFooting(int, int) {}
  virtual void UpdateHitX() {}
  virtual void UpdateHitY() {}
  virtual void SetCentre(int, int) {}
  virtual void ArriveAt(int, int, cFlowRunCmd*) {}
  virtual void SetCentreX(int) {}
  virtual void ArriveAtX(int, cFlowRunCmd*) {}
  virtual void SetCentreY(int) {}
  virtual void ArriveAtY(int, cFlowRunCmd*) {}

  void RescalePosition(int nNew, int nOld);
  void RescaleCentreX(int nNew, int nOld);
  // Holds the body in the scroll-limit area (mode 0), the stage (1) or the map (2) and refreshes
  // the edges and cells. X codes: 0 inside, 1 outside the scroll-limit area, 2 in a side margin,
  // 3 clamped at a map edge. Y codes tell the side: 1/4 above/below the scroll-limit area, 2/5
  // in the top/bottom margin, 3/6 clamped at the map top/bottom.
  int LimitX(int nMode);
  int LimitY(int nMode);
  // The drawn cell on screen, from the position and the scroll.
  void UpdateScreenRect();
  bool IsOnScreen() const;
  bool IsOnScreenAxes(BOOL bIgnoreX, BOOL bIgnoreY) const;
  // Inside the whole map (bWhole) or the stage area.
  bool IsInStage(BOOL bWhole) const;
  // The body meets the rectangle, edges included.
  bool BodyOverlaps(double dLeft, double dTop, double dRight, double dBottom) const;
  // One sub-step of motion within the stage's speed limit, then the axis limit of that mode.
  int StepX(int nMode);
  int StepY(int nMode);
  void ApplyGravity();
  // Brings the speed toward 0 by the stop deceleration, never past it.
  void Decelerate(double& dSpeed, BOOL bOn) const;
  int GetDirSign() const { return m_nDir != 0 ? 1 : -1; }
  // A corner cell of the body is solid for this object's faction.
  bool TouchesBlockCell() const;
  bool TouchesBlockCell(int) const { return TouchesBlockCell(); }
  // The side span of distance conditions, against another object's drawn cell on one axis.
  bool IsInSideSpan(int nStart, int nSize, int nOtherStart, int nOtherEnd, int nOtherOffset, int nBefore,
                    int nAfter, BOOL bOwn, BOOL bVertical, const cGameObject& other) const;
  // Off screen and beyond an enabled side of the area, or at the map border.
  bool IsOutsideEraseArea(const cEdEraseArea& area) const;
  // Velocity toward (or, with a negative speed, away from) a goal in screen coordinates; the
  // direction becomes 1 moving left, 2 moving right, else 0. 1 when bArrive is set and the goal
  // is within one step on both axes. With the target riding the auto-scroll the mover aims
  // where it will meet it, and keeps the straight velocity when the target outruns it.
  int CalcTowardXY(double& dVX, double& dVY, int& nDir, const cGameObject* pTarget, double dAX, double dAY,
                   double dGX, double dGY, double dSpeed, BOOL bSync, BOOL bRaw, BOOL bArrive) const;
  // One-axis forms: 1 when bArrive is set and the goal is strictly within one step.
  int CalcTowardX(double& dVX, double& dVY, int& nDir, const cGameObject* pTarget, double dAX, double dGX,
                  double dSpeed, BOOL bSync, BOOL bArrive) const;
  int CalcTowardY(double& dVX, double& dVY, int& nDir, const cGameObject* pTarget, double dAY, double dGY,
                  double dSpeed, BOOL bSync, BOOL bArrive) const;
  // The nearest present character to this object's drawn centre (shot homing).
  cChara* FindNearestToSelf(std::list<cChara*>& lst, BOOL bOnScreenOnly) const;
  // Screen centre of the drawn cell.
  int CentreX() const { return m_Area.nLeft + (m_Area.nCellWidth >> 1); }
  int CentreY() const { return m_Area.nTop + (m_Area.nCellHeight >> 1); }

  // The fields every sub-step's walks over the objects read come first, so that a walk touches the
  // fewest cache lines of each object; the rest follows.
  int32_t m_nLife = 0;       // sub-steps left; LIFE_UNLIMITED never runs out
  int32_t m_bAppeared = 0;
  int32_t m_bInView = 0;
  int32_t m_nFaction = 0;
  int32_t m_nControl = 0;    // 0 player, 1 computer
  int32_t m_bFlying = 0;
  uint8_t m_byBlockHit = 0;  // 0 passes blocks, 1 collides, 2 dies on them
  uint8_t m_byCondLatch = 0;
  int32_t m_bAutoScroll = 0;
  double m_dX = 0, m_dY = 0;
  double m_dRight = 0, m_dBottom = 0;
  double m_dVX = 0, m_dVY = 0;
  double m_dInertiaX = 0, m_dInertiaY = 0;
  double m_dStopDecel = 0;
  int32_t m_bCoastX = 0, m_bCoastY = 0;
  int32_t m_nWidth = 0, m_nHeight = 0;
  int32_t m_nCellLeft = 0, m_nCellTop = 0, m_nCellRight = 0, m_nCellBottom = 0;
  OBJAREA m_Area;
  int32_t m_nId = 0;
  int32_t m_nDir = 0;        // 0 left, 1 right
  cAnimeSequencer m_Anime;
  int32_t m_nGraphic = 0;
  int32_t m_nPlayerNo = 0;
  int32_t m_nBaseWidth = 0, m_nBaseHeight = 0;
  int16_t m_sClone = 0;
};
