/*
 * Item definitions store their registered fields, then their commands after the conditions.
 * Inherit copies each flagged group from the base entry in the common item lists. Validate runs
 * the inherit check against those lists before it clamps scale and sound and validates the
 * commands. Palette references of the commands are checked separately, by ValidateCmdRefs.
 */
#include "data/item_def.h"

#include "data/rec_vector.h"
#include "data/ref_limits.h"

cEdItem::cEdItem() {
  RegisterFields(DATA_VERSION);
  SetDefault();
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
  RegisterHeadFields();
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

bool cEdItem::ReadOwnParts(cRecFile& fp) { return ReadNewVector(fp, m_vecCmd); }

bool cEdItem::WriteOwnParts(cRecFile& fp) { return WriteVector(fp, m_vecCmd); }

void cEdItem::Inherit() {
  // Groups 0 and 1 have no case here, so they take nothing from the base. Groups 4 and 7 copy the
  // picture and the icon through helpers.
  InheritGroups(&PALETTELISTS::pItem, INHERIT_GROUPS, [this](const cEdItem& b, size_t nGroup) {
    switch (nGroup) {
      case 2: m_nOptionA = b.m_nOptionA; break;
      case 3: m_nOptionB = b.m_nOptionB; break;
      case 4: CopyPicture(b); break;
      case 5: m_nZ = b.m_nZ; break;
      case 6: m_bHidden = b.m_bHidden; break;
      case 7: CopyIcon(b); break;
      case 8: m_nScale = b.m_nScale; break;
      case 9: m_nTakeMode = b.m_nTakeMode; break;
      case 10: m_bShowTaken = b.m_bShowTaken; break;
      case 11: m_nSound = b.m_nSound; break;
      case 12: m_vecCmd = b.m_vecCmd; break;
    }
  });
}

void cEdItem::Validate() {
  ValidateInherit(&PALETTELISTS::pItem);
  if (m_nScale <= 0) m_nScale = 1;
  // A sound below 0 is a system sound and stays.
  if (m_nSound >= RefDatabaseRows(DB_SOUND)) m_nSound = 0;
  for (auto& cmd : m_vecCmd) cmd.Validate();
}

void cEdItem::ValidateCmdRefs() {
  for (auto& cmd : m_vecCmd) cmd.ValidateRefs();
}
