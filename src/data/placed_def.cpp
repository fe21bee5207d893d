/*
 * Registers the head fields every placed definition's body starts with, reads and writes the
 * position, inherit flags, conditions and the definition's own parts after the body, and copies
 * the condition, picture and icon groups from another definition.
 */
#include "data/placed_def.h"

#include "data/def_parts.h"

void cEdPlaced::RegisterHeadFields() {
  ClearFieldList();
  AddCharField(&m_nInheritKind, 1);
  AddShortField(&m_nInheritIndex, 1);
  AddCharField(&m_nCondMode, 1);
  AddCharField(&m_bCondLatch, 1);
}

bool cEdPlaced::Read(cRecFile& fp) {
  const uint32_t nVersion = g_nReadVersion;
  if (!cRecord::Read(fp)) return false;
  if (!ReadI16(fp, m_nX) || !ReadI16(fp, m_nY)) return false;
  if (!ReadFlagList(fp, m_vecInheritFlag)) return false;
  if (!ReadVector(fp, m_vecCond)) return false;
  if (!ReadOwnParts(fp)) return false;
  // Files older than SHOT_CELL_SHIFT_VERSION hold a shot-sheet cell in its old numbering; it is
  // converted before Inherit and Validate see it.
  if (nVersion < SHOT_CELL_SHIFT_VERSION && m_nSheetKind == SHEET_SHOT) m_nCell = ShiftShotCell(m_nCell);
  // Inherit runs only after every part is read, so flagged groups from the palette entry replace
  // what the file held; Validate then checks the result.
  Inherit();
  Validate();
  return !fp.Failed();
}

bool cEdPlaced::Write(cRecFile& fp) {
  // Validating first means what is written has passed the same checks Read applies.
  Validate();
  cRecord::Write(fp);
  WriteI16(fp, m_nX);
  WriteI16(fp, m_nY);
  WriteFlagList(fp, m_vecInheritFlag);
  WriteVector(fp, m_vecCond);
  return WriteOwnParts(fp);
}

void cEdPlaced::CopyCond(const cEdPlaced& b) {
  m_vecCond = b.m_vecCond;
  m_nCondMode = b.m_nCondMode;
  m_bCondLatch = b.m_bCondLatch;
}

void cEdPlaced::CopyPicture(const cEdPlaced& b) {
  m_nSheetKind = b.m_nSheetKind;
  m_nCell = b.m_nCell;
  m_nSheetNo = b.m_nSheetNo;
}

void cEdPlaced::CopyIcon(const cEdPlaced& b) {
  m_bIcon = b.m_bIcon;
  m_nIcon = b.m_nIcon;
}
