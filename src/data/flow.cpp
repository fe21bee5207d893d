/*
 * Reads, writes and checks flows and their key-input steps. A flow's registered fields come first
 * in the file, then its conditions, key-input steps and commands as vectors. Commands can carry
 * flows of their own, so a depth counter kept on the file stops a read nested past FLOW_NEST_MAX.
 * After a read, trigger numbers from older data versions are shifted into the current numbering,
 * the note is emptied and every command is validated.
 */
#include "data/flow.h"

#include <algorithm>

#include "data/cmd.h"
#include "data/rec_vector.h"

// ---------------------------------------------------------------- key-input steps

cEdKeyCond::cEdKeyCond() : m_vecKey(KEYCOND_KEYS, 0) {}

// The version is ignored, so every version uses these five fields; Write puts the key-state vector
// after them.
void cEdKeyCond::RegisterFields(unsigned) {
  ClearFieldList();
  AddCharField(&m_bRelDir, 1);
  AddShortField(&m_nMinFrames, 1);
  AddShortField(&m_nMaxFrames, 1);
  AddCharField(&m_bAnyDuration, 1);
  AddCharField(&m_nMatch, 1);
}

void cEdKeyCond::SetDefault() {
  Reset();
  // Resize pads or trims to exactly 19 states, and any added state is 0 (not tested).
  m_vecKey.resize(KEYCOND_KEYS, 0);
}

bool cEdKeyCond::Read(cRecFile& fp) {
  if (!cRecord::Read(fp)) return false;
  return ReadValueVector(fp, m_vecKey);
}

bool cEdKeyCond::Write(cRecFile& fp) {
  cRecord::Write(fp);
  WriteValueVector(fp, m_vecKey);
  return true;
}

// ---------------------------------------------------------------- flows

cEdFlow::cEdFlow() = default;
cEdFlow::cEdFlow(const cEdFlow& src) = default;
cEdFlow& cEdFlow::operator=(const cEdFlow& src) = default;
cEdFlow::cEdFlow(cEdFlow&&) noexcept = default;
cEdFlow& cEdFlow::operator=(cEdFlow&&) noexcept = default;
cEdFlow::~cEdFlow() = default;

void cEdFlow::RegisterFields(unsigned nVersion) {
  ClearFieldList();
  AddCharField(&m_nId, 1);
  AddCharField(&m_nGroup, 1);
  AddCharField(&m_bTestOnly, 1);
  AddCharField(&m_nCondMode, 1);
  AddCharField(&m_bCondLatch, 1);
  AddCharField(&m_nTrigger, 1);
  // Later fields join the layout only when nVersion reaches the version that added them.
  if (nVersion >= 762) AddCharField(&m_bHitTarget, 1);
  if (nVersion >= 767) AddCharField(&m_nHitTargetSlot, 1);
  AddCharField(&m_nKeyGap, 1);
  AddCharField(&m_bKeyHold, 1);
  if (nVersion >= 676) AddStringField(&m_strNote);
}

namespace {

// Counts the flows being read inside one another in the file.
class cNestGuard {
 public:
  explicit cNestGuard(cRecFile& fp) : m_fp(fp) { ++m_fp.m_nDepth; }
  ~cNestGuard() { --m_fp.m_nDepth; }
  bool TooDeep() const { return m_fp.m_nDepth > FLOW_NEST_MAX; }

 private:
  cRecFile& m_fp;
};

}  // namespace

bool cEdFlow::Read(cRecFile& fp) {
  // The guard raises the depth for this flow and lowers it on every return, so sibling flows do
  // not add up; a flow nested 17 deep fails the read.
  cNestGuard guard(fp);
  if (guard.TooDeep()) {
    fp.Fail();
    return false;
  }
  bool bOk = cRecord::Read(fp) && ReadNewVector(fp, m_vecCond) && ReadNewVector(fp, m_vecKeyCond) &&
             ReadNewVector(fp, m_vecCmd);
  const uint32_t v = g_nReadVersion;
  if (bOk && v < DATA_VERSION) {
    // The shifts run in version order. For example, trigger 11 read from version 131 becomes 12
    // here, then 14 on the v < 164 line, and stays 14 because it is below 18.
    if (v <= 131 && m_nTrigger >= 11) m_nTrigger = static_cast<int8_t>(m_nTrigger + 1);
    if (v < 163 && m_nTrigger != 0) m_nGroup = 0;
    if (v < 164 && m_nTrigger >= 5) m_nTrigger = static_cast<int8_t>(m_nTrigger + 2);
    if (v < 762 && m_nTrigger >= 18) m_nTrigger = static_cast<int8_t>(m_nTrigger + 3);
  }
  m_strNote.clear();
  Validate();
  return bOk;
}

bool cEdFlow::Write(cRecFile& fp) {
  Validate();
  cRecord::Write(fp);
  WriteVector(fp, m_vecCond);
  WriteVector(fp, m_vecKeyCond);
  WriteVector(fp, m_vecCmd);
  return true;
}

void cEdFlow::Validate() {
  for (auto& cmd : m_vecCmd) cmd.Validate();
}

void cEdFlow::ValidateRefs() {
  for (auto& cmd : m_vecCmd) cmd.ValidateRefs();
}

void RemoveTestFlows(std::vector<cEdFlow>& vecFlow) {
  std::erase_if(vecFlow, [](const cEdFlow& f) { return f.m_bTestOnly != 0; });
}
