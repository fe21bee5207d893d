#include "data/block_def.h"

#include "data/def_parts.h"
#include "data/item_def.h"
#include "data/palette_ref.h"
#include "stage/stage_scene.h"

cEdBlock::cEdBlock() {
  RegisterFields(DATA_VERSION);
  SetDefault();
}

cEdBlock::cEdBlock(const cEdBlock& src) : cRecord() { *this = src; }

cEdBlock& cEdBlock::operator=(const cEdBlock& src) {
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
  m_nCell = src.m_nCell;
  m_nSheetKind = src.m_nSheetKind;
  m_nSheetNo = src.m_nSheetNo;
  m_nLayer = src.m_nLayer;
  m_bHidden = src.m_bHidden;
  m_bIcon = src.m_bIcon;
  m_nIcon = src.m_nIcon;
  m_nHitType = src.m_nHitType;
  m_nPassGroup = src.m_nPassGroup;
  m_nAction = src.m_nAction;
  m_nActionValue = src.m_nActionValue;
  m_nItemKind = src.m_nItemKind;
  m_nItemIndex = src.m_nItemIndex;
  m_bProtected = src.m_bProtected;
  return *this;
}

void cEdBlock::SetDefault() {
  Reset();
  m_nHitType = 1;
  m_vecInheritFlag.assign(INHERIT_GROUPS, 0);
  m_nPassGroup = -1;
  m_nCell = 0;
}

void cEdBlock::RegisterFields(unsigned) {
  ClearFieldList();
  AddCharField(&m_nInheritKind, 1);
  AddShortField(&m_nInheritIndex, 1);
  AddCharField(&m_nCondMode, 1);
  AddCharField(&m_bCondLatch, 1);
  AddShortField(&m_nCell, 1);
  AddCharField(&m_nSheetKind, 1);
  AddShortField(&m_nSheetNo, 1);
  AddCharField(&m_nLayer, 1);
  AddCharField(&m_bHidden, 1);
  AddCharField(&m_bIcon, 1);
  AddShortField(&m_nIcon, 1);
  AddCharField(&m_nHitType, 1);
  AddCharField(&m_nPassGroup, 1);
  AddCharField(&m_nAction, 1);
  AddIntField(&m_nActionValue, 1);
  AddCharField(&m_nItemKind, 1);
  AddShortField(&m_nItemIndex, 1);
  AddCharField(&m_bProtected, 1);
  AddStringField(&m_strName);
}

bool cEdBlock::Read(cRecFile& fp) {
  const uint32_t nVersion = g_nReadVersion;
  if (!cRecord::Read(fp)) return false;
  if (!ReadI16(fp, m_nX) || !ReadI16(fp, m_nY)) return false;
  if (!ReadFlagList(fp, m_vecInheritFlag)) return false;
  if (!ReadVector(fp, m_vecCond)) return false;
  if (nVersion < SHOT_CELL_SHIFT_VERSION && m_nSheetKind == SHEET_SHOT) m_nCell = ShiftShotCell(m_nCell);
  Inherit();
  Validate();
  return !fp.Failed();
}

bool cEdBlock::Write(cRecFile& fp) {
  Validate();
  cRecord::Write(fp);
  WriteI16(fp, m_nX);
  WriteI16(fp, m_nY);
  WriteFlagList(fp, m_vecInheritFlag);
  return WriteVector(fp, m_vecCond);
}

void cEdBlock::Inherit() {
  if (m_nInheritIndex == 0 || m_nInheritKind == 0) return;
  const cEdBlock* pBase = InheritBase(*this, &PALETTELISTS::pBlock);
  if (!pBase || pBase == this) return;
  const cEdBlock& b = *pBase;
  // Flags past the last group have nothing to copy.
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
      case 2:
        m_nSheetKind = b.m_nSheetKind;
        m_nCell = b.m_nCell;
        m_nSheetNo = b.m_nSheetNo;
        break;
      case 3: m_nLayer = b.m_nLayer; break;
      case 4: m_bHidden = b.m_bHidden; break;
      case 5:
        m_bIcon = b.m_bIcon;
        m_nIcon = b.m_nIcon;
        break;
      case 6: m_nHitType = b.m_nHitType; break;
      case 7: m_nPassGroup = b.m_nPassGroup; break;
      case 8:
        m_nAction = b.m_nAction;
        m_nActionValue = b.m_nActionValue;
        break;
      case 9:
        m_nItemKind = b.m_nItemKind;
        m_nItemIndex = b.m_nItemIndex;
        break;
      case 10: m_bProtected = b.m_bProtected; break;
    }
  }
}

void cEdBlock::Validate() {
  if (m_nInheritKind == PALKIND_COMMON || m_nInheritKind == PALKIND_STAGE) {
    std::vector<cEdBlock>* pList = PaletteLists(m_nInheritKind).pBlock;
    if (!pList || !PaletteIndexInside(m_nInheritIndex, pList->size())) {
      m_nInheritKind = 0;
      m_nInheritIndex = 0;
    }
  }
  for (auto& cond : m_vecCond) cond.Validate();
  if (m_nCell == 0) {
    m_nHitType = 0;
    m_bProtected = 0;
  }
}

void cEdBlock::ValidateItemRef() {
  if (m_nItemKind != PALKIND_COMMON && m_nItemKind != PALKIND_STAGE) return;
  std::vector<cEdItem>* pList = PaletteLists(m_nItemKind).pItem;
  if (!pList || !PaletteIndexInside(m_nItemIndex, pList->size())) {
    m_nItemKind = 0;
    m_nItemIndex = 0;
  }
}

uint8_t cEdBlock::GetHitType(int nGroup) {
  if (!m_vecCond.empty() && g_lpStageScene && !g_lpStageScene->CheckBlockCond(*this)) return 0;
  if (m_nPassGroup == nGroup) return 0;
  return static_cast<uint8_t>(m_nHitType);
}
