/*
 * Defines the block record's defaults, its field layout, the copying of flagged property groups
 * from a base palette entry, and its reference checks. The appearance test that stage play
 * installs is kept as one process-wide atomic function pointer. ShownByConds reads that pointer
 * and treats a null test as shown.
 */
#include "data/block_def.h"

#include <atomic>

#include "data/item_def.h"

namespace {
std::atomic<BLOCKCONDTEST> s_pfnCondTest{nullptr};
}  // namespace

// exchange hands back the previous test, so the caller can put it back later.
BLOCKCONDTEST SetBlockCondTest(BLOCKCONDTEST pfnTest) { return s_pfnCondTest.exchange(pfnTest); }

cEdBlock::cEdBlock() {
  RegisterFields(DATA_VERSION);
  SetDefault();
}

void cEdBlock::SetDefault() {
  Reset();
  m_nHitType = 1;
  m_vecInheritFlag.assign(INHERIT_GROUPS, 0);
  m_nPassGroup = -1;
  m_nCell = 0;
}

void cEdBlock::RegisterFields(unsigned) {
  // The placed-object head fields come first and the block's own fields follow in this fixed
  // order.
  RegisterHeadFields();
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

void cEdBlock::Inherit() {
  // This callback copies nothing for groups 0 and 1, since the switch has no case for them.
  InheritGroups(&PALETTELISTS::pBlock, INHERIT_GROUPS, [this](const cEdBlock& b, size_t nGroup) {
    switch (nGroup) {
      case 2: CopyPicture(b); break;
      case 3: m_nLayer = b.m_nLayer; break;
      case 4: m_bHidden = b.m_bHidden; break;
      case 5: CopyIcon(b); break;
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
  });
}

void cEdBlock::Validate() {
  ValidateInherit(&PALETTELISTS::pBlock);
  // Cell 0 means no block, so hit type and protection are zeroed to match.
  if (m_nCell == 0) {
    m_nHitType = 0;
    m_bProtected = 0;
  }
}

void cEdBlock::ValidateItemRef() {
  // Only the two palette kinds are checked; kind 0 or any other value is left as it is.
  if (m_nItemKind != PALKIND_COMMON && m_nItemKind != PALKIND_STAGE) return;
  std::vector<cEdItem>* pList = PaletteLists(m_nItemKind).pItem;
  // A missing list or an index outside it turns the reference into kind 0, index 0.
  if (!pList || !PaletteIndexInside(m_nItemIndex, pList->size())) {
    m_nItemKind = 0;
    m_nItemIndex = 0;
  }
}

bool cEdBlock::ShownByConds() {
  BLOCKCONDTEST pfnTest = s_pfnCondTest.load();
  return !pfnTest || pfnTest(*this);
}
