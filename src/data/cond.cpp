/*
 * Registers, reads and writes conditions and the condition list of a command as records.
 * RegisterFields chooses the field layout by file version. Read then loads those fields, brings
 * old codes up to date step by step in version order, and calls Validate. cCondList stores its use
 * flag and mode, followed by the vector of conditions, which it reads back only from version 766.
 */
#include "data/cond.h"

#include "data/rec_vector.h"

void cEdCond::RegisterFields(unsigned nVersion) {
  ClearFieldList();
  // From 110, every field is stored. Older files hold the kind, the value, two shorts that go into
  // m_anDiscard, the operator, the percent flag (from 43 only) and the shape.
  if (nVersion >= 110) {
    AddCharField(&m_nKind, 1);
    AddIntField(&m_nValue, 1);
    AddIntField(&m_nRandMin, 1);
    AddIntField(&m_nRandMax, 1);
    AddCharField(&m_nWhose, 1);
    AddCharField(&m_nStatus, 1);
    AddCharField(&m_nSubject, 1);
    AddCharField(&m_nVarScope, 1);
    AddShortField(&m_nIndex, 1);
    AddCharField(&m_nValueSrc, 1);
    AddCharField(&m_nValueWhose, 1);
    AddCharField(&m_nValueStatus, 1);
    AddCharField(&m_nValueVarScope, 1);
    AddShortField(&m_nValueIndex, 1);
    AddCharField(&m_nOp, 1);
    AddCharField(&m_bPercent, 1);
    AddCharField(&m_nShape, 1);
    return;
  }
  AddCharField(&m_nKind, 1);
  AddIntField(&m_nValue, 1);
  AddShortField(&m_anDiscard[0], 1);
  AddShortField(&m_anDiscard[1], 1);
  AddCharField(&m_nOp, 1);
  if (nVersion >= 43) AddCharField(&m_bPercent, 1);
  AddCharField(&m_nShape, 1);
}

namespace {

// Status codes at or above the threshold move up by one. A code owned by whose 2, the system in
// the old numbering, is left as it is. For example, with threshold 10, status 12 becomes 13.
void RaiseStatusCodes(cEdCond& c, int nThreshold) {
  if (c.m_nSubject == 0 && c.m_nWhose != 2 && c.m_nStatus >= nThreshold) ++c.m_nStatus;
  if (c.m_nValueSrc == 2 && c.m_nValueWhose != 2 && c.m_nValueStatus >= nThreshold) ++c.m_nValueStatus;
}

}  // namespace

bool cEdCond::Read(cRecFile& fp) {
  bool bOk = cRecord::Read(fp);
  const uint32_t v = g_nReadVersion;
  // Kinds 5 and above move up by two, so an old kind 5 becomes 7, COND_DISTANCE.
  if (v < 160 && m_nKind >= 5) m_nKind = static_cast<int8_t>(m_nKind + 2);
  // XOR with 1 swaps an operator of 0 and 1, the inverting flag of a state condition.
  if (v < 161 && m_nKind == COND_STATE && m_nStatus == 2) m_nOp ^= 1;
  // These steps run in version order, so a file below 168 passes both. For example, status 10
  // becomes 11 at threshold 10, and then 12 at threshold 5.
  if (v < 168 && m_nKind == COND_STATUS) RaiseStatusCodes(*this, 10);
  if (v < 203 && m_nKind == COND_STATUS) RaiseStatusCodes(*this, 5);
  if (v < 210 && m_nKind == COND_FLAGSTATUS && m_nWhose != 2 && m_nStatus >= 6) ++m_nStatus;
  if (v < 657 && m_nKind == COND_DISTANCE) m_nWhose = 0;
  if (v < 745 && m_nKind == COND_DISTANCE) m_nSubject = 0;
  if (v < 746 && m_nKind == COND_DISTANCE) {
    m_nValueSrc = 1;
    m_nValueWhose = 1;
  }
  // Before 767 the owners were 0 self, 1 the single target, 2 the system; targets 2..4 came
  // in between.
  if (v < 767 && (m_nKind == COND_STATUS || m_nKind == COND_FLAGSTATUS)) {
    // Owners 0 and 1 keep their numbers, and an old 2, the system, becomes 5.
    if (m_nWhose >= 2) m_nWhose = static_cast<int8_t>(m_nWhose + 3);
    if (m_nValueWhose >= 2) m_nValueWhose = static_cast<int8_t>(m_nValueWhose + 3);
  }
  Validate();
  return bOk;
}

void cCondList::RegisterFields(unsigned) {
  ClearFieldList();
  AddCharField(&m_bUse, 1);
  AddCharField(&m_nMode, 1);
}

bool cCondList::Read(cRecFile& fp) {
  if (!cRecord::Read(fp)) return false;
  // Files before 766 hold no conditions after the list's own fields, so m_vecCond stays as it was.
  if (g_nReadVersion >= 766) return ReadNewVector(fp, m_vecCond);
  return true;
}

bool cCondList::Write(cRecFile& fp) {
  // The list's fields come first and the vector after them, the same order Read expects.
  cRecord::Write(fp);
  return WriteVector(fp, m_vecCond);
}

cCondList& CreateCondList(cEdHolder<cCondList>& hold) { return hold.Create(); }
