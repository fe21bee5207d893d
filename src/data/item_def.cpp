#include "data/item_def.h"

#include "data/def_parts.h"
#include "data/palette_ref.h"
#include "data/rec_vector.h"
#include "data/ref_limits.h"

cEdItem::cEdItem() {
  RegisterFields(DATA_VERSION);
  SetDefault();
}

cEdItem::cEdItem(const cEdItem& src) : cRecord() { *this = src; }

cEdItem& cEdItem::operator=(const cEdItem& src) {
  if (this == &src) return *this;
  cRecord::operator=(src);
  m_nX = src.m_nX;
  m_nY = src.m_nY;
  m_nInheritKind = src.m_nInheritKind;
  m_nInheritIndex = src.m_nInheritIndex;
  m_vecInheritFlag = src.m_vecInheritFlag;
  m_strName = src.m_strName;
  m_vecCond = src.m_vecCond;
  m_nCondMode = src.m_nCondMode;
  m_bCondLatch = src.m_bCondLatch;
  m_nOptionA = src.m_nOptionA;
  m_nOptionB = src.m_nOptionB;
  m_nCell = src.m_nCell;
  m_nSheetKind = src.m_nSheetKind;
  m_nSheetNo = src.m_nSheetNo;
  m_nZ = src.m_nZ;
  m_bHidden = src.m_bHidden;
  m_bIcon = src.m_bIcon;
  m_nIcon = src.m_nIcon;
  m_nTakeMode = src.m_nTakeMode;
  m_bShowTaken = src.m_bShowTaken;
  m_nScale = src.m_nScale;
  m_nSound = src.m_nSound;
  m_vecCmd = src.m_vecCmd;  // commands copy their sub-records deeply
  return *this;
}

void cEdItem::SetDefault() {
  Reset();
  m_vecInheritFlag.assign(INHERIT_GROUPS, 0);
  m_nSheetKind = 2;
  m_nCell = 0;
  m_bShowTaken = 1;
  m_nScale = 1;
  m_nZ = 6;
}

void cEdItem::RegisterFields(unsigned) {
  ClearFieldList();
  AddCharField(&m_nInheritKind, 1);
  AddShortField(&m_nInheritIndex, 1);
  AddCharField(&m_nCondMode, 1);
  AddCharField(&m_bCondLatch, 1);
  AddShortField(&m_nOptionA, 1);
  AddShortField(&m_nOptionB, 1);
  AddShortField(&m_nCell, 1);
  AddCharField(&m_nSheetKind, 1);
  AddShortField(&m_nSheetNo, 1);
  AddCharField(&m_nZ, 1);
  AddCharField(&m_bHidden, 1);
  AddCharField(&m_bIcon, 1);
  AddShortField(&m_nIcon, 1);
  AddCharField(&m_bShowTaken, 1);
  AddCharField(&m_nTakeMode, 1);
  AddCharField(&m_nScale, 1);
  AddShortField(&m_nSound, 1);
  AddStringField(&m_strName);
}

bool cEdItem::Read(cRecFile& fp) {
  const uint32_t nVersion = g_nReadVersion;
  if (!cRecord::Read(fp)) return false;
  if (!ReadI16(fp, m_nX) || !ReadI16(fp, m_nY)) return false;
  if (!ReadFlagList(fp, m_vecInheritFlag)) return false;
  if (!ReadVector(fp, m_vecCond)) return false;
  if (!ReadNewVector(fp, m_vecCmd)) return false;
  if (nVersion < SHOT_CELL_SHIFT_VERSION && m_nSheetKind == SHEET_SHOT) m_nCell = ShiftShotCell(m_nCell);
  Inherit();
  Validate();
  return !fp.Failed();
}

bool cEdItem::Write(cRecFile& fp) {
  Validate();
  cRecord::Write(fp);
  WriteI16(fp, m_nX);
  WriteI16(fp, m_nY);
  WriteFlagList(fp, m_vecInheritFlag);
  WriteVector(fp, m_vecCond);
  return WriteVector(fp, m_vecCmd);
}

void cEdItem::Inherit() {
  if (m_nInheritIndex == 0 || m_nInheritKind == 0) return;
  const cEdItem* pBase = InheritBase(*this, &PALETTELISTS::pItem);
  if (!pBase || pBase == this) return;
  const cEdItem& b = *pBase;
  const size_t nGroups = std::min<size_t>(m_vecInheritFlag.size(), INHERIT_GROUPS);
  for (size_t nGroup = 0; nGroup < nGroups; ++nGroup) {
    if (!m_vecInheritFlag[nGroup]) continue;
    switch (nGroup) {
      case 0: m_strName = b.m_strName; break;
      case 1:
        m_vecCond = b.m_vecCond;
        m_nCondMode = b.m_nCondMode;
        m_bCondLatch = b.m_bCondLatch;
        break;
      case 2: m_nOptionA = b.m_nOptionA; break;
      case 3: m_nOptionB = b.m_nOptionB; break;
      case 4:
        m_nSheetKind = b.m_nSheetKind;
        m_nCell = b.m_nCell;
        m_nSheetNo = b.m_nSheetNo;
        break;
      case 5: m_nZ = b.m_nZ; break;
      case 6: m_bHidden = b.m_bHidden; break;
      case 7:
        m_bIcon = b.m_bIcon;
        m_nIcon = b.m_nIcon;
        break;
      case 8: m_nScale = b.m_nScale; break;
      case 9: m_nTakeMode = b.m_nTakeMode; break;
      case 10: m_bShowTaken = b.m_bShowTaken; break;
      case 11: m_nSound = b.m_nSound; break;
      case 12: m_vecCmd = b.m_vecCmd; break;
    }
  }
}

void cEdItem::Validate() {
  if (m_nInheritKind == PALKIND_COMMON || m_nInheritKind == PALKIND_STAGE) {
    std::vector<cEdItem>* pList = PaletteLists(m_nInheritKind).pItem;
    if (!pList || !PaletteIndexInside(m_nInheritIndex, pList->size())) {
      m_nInheritKind = 0;
      m_nInheritIndex = 0;
    }
  }
  if (m_nScale <= 0) m_nScale = 1;
  if (m_nSound < 0 || m_nSound >= RefDatabaseRows(DB_SOUND)) m_nSound = 0;
  for (auto& cond : m_vecCond) cond.Validate();
  for (auto& cmd : m_vecCmd) cmd.Validate();
}

void cEdItem::ValidateCmdRefs() {
  for (auto& cmd : m_vecCmd) cmd.ValidateRefs();
}
