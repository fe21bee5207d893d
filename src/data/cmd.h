// cEdCmd: one command of a flow, or one item command of an item definition.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/guarded.h"
#include "base/record.h"
#include "data/cond.h"
#include "data/edmove.h"
#include "data/edshot.h"
#include "data/flow.h"
#include "data/holder.h"

class cEdCmd : public cRecord {
 public:
  cEdCmd() = default;
  cEdCmd(const cEdCmd&) = default;
  cEdCmd& operator=(const cEdCmd&) = default;
  cEdCmd(cEdCmd&&) noexcept = default;
  cEdCmd& operator=(cEdCmd&&) noexcept = default;

  void RegisterFields(unsigned nVersion) override;
  bool Read(cRecFile& fp) override;
  bool Write(cRecFile& fp) override;
  // Cleared, holders null, sound only while on screen.
  void SetDefault();

  // Makes the command consistent: database indices in range, exactly the kind's parameter
  // count, the sword's time from its frames; then every nested flow.
  void Validate();
  // Checks the palette references (items and summoned definitions); then every nested flow.
  void ValidateRefs();

  bool IsItemCmd() const { return m_nFamily != 0; }
  // Parameter i, through the guarded access (validation gives the list exactly the kind's count):
  // outside the list it is reported, the game closes, and parameter 0 stands in, or 0 when the
  // command carries none.
  int32_t Param(int i) const {
    if (VecCheck(m_vecParam, i)) return m_vecParam[static_cast<size_t>(i)];
    return m_vecParam.empty() ? 0 : m_vecParam[0];
  }

  int8_t m_nFamily = 0;           // 0 character command, other: item command
  int8_t m_nKind = 0;
  std::vector<int32_t> m_vecParam;
  std::string m_strText;          // message text, stage path or code
  cEdHolder<cEdMove> m_holdMove;
  cEdHolder<cEdShot> m_holdShot;
  int16_t m_nTime = 0;            // units of 6 frames
  int16_t m_nTimeStep = 0;        // per clone value
  int8_t m_bParallel = 0;
  int16_t m_nSound = 0;           // Sound row, 0 none
  int8_t m_bSoundOnScreen = 1;
  int16_t m_nAnime = 0;           // Anime row, 0 none
  cEdHolder<cCondList> m_holdCond;
  std::vector<cEdFlow> m_vecFlow; // flows given by "フローの変更"
};

// Brings the kind and parameters of a command read from an older file up to date.
void UpgradeCmd(cEdCmd& cmd, uint32_t nVersion);
