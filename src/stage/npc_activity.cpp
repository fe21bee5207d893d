// Whether a non-player character runs in a sub-step: its activity range, the activation group it
// shares with others, and a walker finishing a jump.
#include "stage/npc.h"
#include "stage/stage_scene.h"

namespace {

constexpr int ACT_ONCE_IN_RANGE = 1;  // once in range or group, active for good

bool GroupFlag(const std::vector<uint8_t>& vecFlag, int nGroup) {
  return nGroup >= 0 && static_cast<size_t>(nGroup) < vecFlag.size() && vecFlag[static_cast<size_t>(nGroup)] != 0;
}

}  // namespace

bool cNpc::CheckRange(std::vector<uint8_t>& vecGroupFlag) {
  if (!IsOnScreenAxes(m_bRangeAnyX, m_bRangeAnyY)) {
    m_nExtra = 0;
    return false;
  }
  m_nExtra = 1;
  const int n = m_Def.m_nGroup;
  if (m_Def.m_bGroup && n >= 0 && static_cast<size_t>(n) < vecGroupFlag.size()) vecGroupFlag[static_cast<size_t>(n)] = 1;
  return true;
}

bool cNpc::CheckActive(const std::vector<uint8_t>& vecGroupFlag) {
  bool bActive = m_nExtra == 1 || (m_Def.m_bGroup && GroupFlag(vecGroupFlag, m_Def.m_nGroup));
  if (!bActive && !m_bFlying) bActive = m_bJumping || (m_bWasActive && m_bAirborne);
  if (!bActive) return false;
  m_bWasActive = 1;
  if (m_Def.m_nActMode == ACT_ONCE_IN_RANGE) m_bRangeAnyX = m_bRangeAnyY = 1;
  UpdateScreenRect();
  return true;
}

// A character that has not appeared neither wakes its group nor latches its range, wherever it is.
void UpdateNpcActivity(std::list<cNpc>& lst, std::vector<uint8_t>& vecGroupFlag) {
  for (cNpc& npc : lst)
    if (npc.m_bAppeared) npc.CheckRange(vecGroupFlag);
  for (cNpc& npc : lst) npc.UpdateActivity(vecGroupFlag);
}
