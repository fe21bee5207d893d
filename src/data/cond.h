// Conditions: one test of a variable, a status, a state or a distance (cEdCond), and the
// condition list a command carries (cCondList).
#pragma once
#include <cstdint>
#include <vector>

#include "base/record.h"
#include "data/holder.h"

// Condition kinds.
enum {
  COND_NONE = 0,
  COND_COMMONVAR = 1,
  COND_STAGEVAR = 2,
  COND_CHARAVAR = 3,
  COND_STATUS = 4,
  COND_FLAGSTATUS = 5,
  COND_STATE = 6,
  COND_DISTANCE = 7,
};

class cEdCond : public cRecord {
 public:
  cEdCond() = default;
  cEdCond(const cEdCond&) = default;
  cEdCond& operator=(const cEdCond&) = default;

  void RegisterFields(unsigned nVersion) override;
  bool Read(cRecFile& fp) override;
  // Conditions need no repair; kept for the symmetry of the record classes.
  void Validate() {}

  int8_t m_nKind = 0;
  int8_t m_nSubject = 0;       // status condition: 0 a status, 1 a variable
  int8_t m_nVarScope = 0;      // variable subject: 0 common, 1 stage
  int8_t m_nWhose = 0;         // 0 self, 1..4 target slot, 5 system (distance: 0 the hero)
  int8_t m_nStatus = 0;        // status, flag-status or state code
  int16_t m_nIndex = 0;        // variable index; flag status: the value compared with
  int8_t m_nValueSrc = 0;      // 0 constant, 1 random, 2 a status, 3 a variable
  int32_t m_nValue = 0;        // comparison value; distance: half blocks
  int32_t m_nRandMin = 0;
  int32_t m_nRandMax = 0;
  int8_t m_nValueWhose = 0;
  int8_t m_nValueStatus = 0;
  int8_t m_nValueVarScope = 0;
  int16_t m_nValueIndex = 0;   // distance: further pixels
  int8_t m_nOp = 0;            // comparison code; state: 1 inverts; distance: 0 within, 1 outside
  int8_t m_bPercent = 0;
  int8_t m_nShape = 0;         // distance shape 0..6

 private:
  int16_t m_anDiscard[2] = {0, 0};  // two values of the oldest files that nothing uses
};

class cCondList : public cRecord {
 public:
  cCondList() = default;
  cCondList(const cCondList&) = default;
  cCondList& operator=(const cCondList&) = default;

  void RegisterFields(unsigned nVersion) override;
  bool Read(cRecFile& fp) override;
  bool Write(cRecFile& fp) override;

  int8_t m_bUse = 0;   // 0: the command acts without testing
  int8_t m_nMode = 0;  // 0 all must hold, 1 one or more
  std::vector<cEdCond> m_vecCond;
};

// Replaces the held list by a new empty one.
cCondList& CreateCondList(cEdHolder<cCondList>& hold);
