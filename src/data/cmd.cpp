/*
 * Reads and writes a command: the base record fields, then up to three held records each behind a
 * presence word, then nested flows and the parameter list. Read upgrades older commands and
 * validates even after a failed read. Write validates first, so the checked form is what gets
 * written.
 */
#include "data/cmd.h"

#include "data/rec_vector.h"
#include "data/ref_limits.h"

void cEdCmd::RegisterFields(unsigned) {
  ClearFieldList();
  AddCharField(&m_nFamily, 1);
  AddCharField(&m_nKind, 1);
  AddShortField(&m_nTime, 1);
  AddShortField(&m_nTimeStep, 1);
  AddCharField(&m_bParallel, 1);
  AddShortField(&m_nSound, 1);
  AddCharField(&m_bSoundOnScreen, 1);
  AddShortField(&m_nAnime, 1);
  AddStringField(&m_strText);
}

void cEdCmd::SetDefault() {
  Reset();
  m_holdMove.Reset();
  m_holdShot.Reset();
  m_holdCond.Reset();
  m_bSoundOnScreen = 1;
}

namespace {

// u32 presence word (any non-zero value: present), then the record.
template <class T>
bool ReadHeld(cRecFile& fp, cEdHolder<T>& hold) {
  uint32_t nPresent = 0;
  if (!fp.ReadU32(nPresent)) return false;
  if (!nPresent) {
    hold.Reset();
    return true;
  }
  // Create gives the holder a fresh record, and the record is then read into it.
  return hold.Create().Read(fp);
}

template <class T>
void WriteHeld(cRecFile& fp, cEdHolder<T>& hold) {
  // 1 or 0 is written, and on reading any non-zero word counts as present.
  fp.WriteU32(hold ? 1 : 0);
  if (hold) hold->Write(fp);
}

}  // namespace

bool cEdCmd::Read(cRecFile& fp) {
  const uint32_t v = g_nReadVersion;
  bool bOk = cRecord::Read(fp) && ReadHeld(fp, m_holdMove) && ReadHeld(fp, m_holdShot);
  // Commands older than version 764 hold no condition record in the file.
  if (bOk && v >= 764) bOk = ReadHeld(fp, m_holdCond);
  bOk = bOk && ReadNewVector(fp, m_vecFlow) && ReadValueVector(fp, m_vecParam);
  if (bOk) {
    // Upgrading and test-flow removal run only after a complete read.
    if (v < DATA_VERSION) UpgradeCmd(*this, v);
    if (!RefKeepTestFlows()) RemoveTestFlows(m_vecFlow);
  }
  // Validate runs even after a failed read, so a partly read command is still brought into range.
  Validate();
  return bOk;
}

bool cEdCmd::Write(cRecFile& fp) {
  Validate();
  cRecord::Write(fp);
  WriteHeld(fp, m_holdMove);
  WriteHeld(fp, m_holdShot);
  WriteHeld(fp, m_holdCond);
  WriteVector(fp, m_vecFlow);
  WriteValueVector(fp, m_vecParam);
  return true;
}
