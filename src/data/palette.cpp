/*
 * Reads, writes and normalizes palettes. While its lists are read or validated, a scope makes this
 * palette the thread's common palette, so kind-1 references from its entries resolve against the
 * palette itself. After a read, entry 0 of each list is reset to defaults and every inherit flag
 * is cleared. Normalizing then pads each list to two entries and validates every entry.
 */
#include "data/palette.h"

cEdPalette::cEdPalette() {
  Reset();
  m_vecPalBlock.resize(1);
  m_vecPalChara.resize(1);
  m_vecPalItem.resize(1);
}

void cEdPalette::RegisterFields(unsigned) { ClearFieldList(); }

bool cEdPalette::Read(cRecFile& fp) {
  PALETTELISTS self = Lists();
  // Only the common kind is redirected; stage references keep naming what they named before.
  cPaletteScope scope(&self, nullptr);
  if (!cRecord::Read(fp)) return false;
  if (!ReadPaletteList(fp, m_vecPalBlock) || !ReadPaletteList(fp, m_vecPalChara) ||
      !ReadPaletteList(fp, m_vecPalItem))
    return false;
  ResetDefaultEntries(self);
  // Inheritance has been resolved while reading; nothing inherits again.
  for (auto& e : m_vecPalBlock) std::fill(e.m_vecInheritFlag.begin(), e.m_vecInheritFlag.end(), 0);
  for (auto& e : m_vecPalChara) std::fill(e.m_vecInheritFlag.begin(), e.m_vecInheritFlag.end(), 0);
  for (auto& e : m_vecPalItem) std::fill(e.m_vecInheritFlag.begin(), e.m_vecInheritFlag.end(), 0);
  Normalize();
  return !fp.Failed();
}

bool cEdPalette::Write(cRecFile& fp) {
  // Normalizing first means the written file holds at least two validated entries per list.
  Normalize();
  cRecord::Write(fp);
  WriteVector(fp, m_vecPalBlock);
  WriteVector(fp, m_vecPalChara);
  return WriteVector(fp, m_vecPalItem);
}

void cEdPalette::Normalize() {
  PALETTELISTS self = Lists();
  cPaletteScope scope(&self, nullptr);
  FillPaletteLists(self);
  ValidatePaletteLists(self);
}

void ResetDefaultEntries(PALETTELISTS lists) {
  if (!lists.pBlock->empty()) lists.pBlock->front().SetDefault();
  if (!lists.pChara->empty()) lists.pChara->front().SetDefault();
  if (!lists.pItem->empty()) lists.pItem->front().SetDefault();
}

void FillPaletteLists(PALETTELISTS lists) {
  if (lists.pBlock->size() < 2) lists.pBlock->resize(2);
  if (lists.pChara->size() < 2) lists.pChara->resize(2);
  if (lists.pItem->size() < 2) lists.pItem->resize(2);
}

void ValidatePaletteLists(PALETTELISTS lists) {
  for (auto& e : *lists.pBlock) {
    e.Validate();
    e.ValidateItemRef();
  }
  for (auto& e : *lists.pChara) {
    e.Validate();
    e.ValidateFlows();
  }
  for (auto& e : *lists.pItem) {
    e.Validate();
    e.ValidateCmdRefs();
  }
}
