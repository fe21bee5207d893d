// A palette: three lists of definitions (blocks, characters, items). Entry 0 of every list is the
// fixed default entry and every list keeps at least two entries.
#pragma once
#include <vector>

#include "base/record.h"
#include "data/block_def.h"
#include "data/chara_def.h"
#include "data/item_def.h"
#include "data/palette_ref.h"

class cEdPalette : public cRecord {
 public:
  cEdPalette();
  cEdPalette(const cEdPalette&) = default;
  cEdPalette& operator=(const cEdPalette&) = default;

  void RegisterFields(unsigned nVersion) override;
  // While read, the palette is the common palette its entries inherit from.
  bool Read(cRecFile& fp) override;
  bool Write(cRecFile& fp) override;
  // At least two entries per list, every entry validated (against this palette as the common one).
  void Normalize();

  PALETTELISTS Lists() { return {&m_vecPalBlock, &m_vecPalChara, &m_vecPalItem}; }

  std::vector<cEdBlock> m_vecPalBlock;
  std::vector<cEdChara> m_vecPalChara;
  std::vector<cEdItem> m_vecPalItem;
};

// Rules both kinds of palette share.
// u32 n, then n definition bodies read into fresh default entries; ReadCancelled() stops it.
template <class T>
bool ReadPaletteList(cRecFile& fp, std::vector<T>& v) {
  uint32_t n = 0;
  if (!fp.ReadU32(n)) return false;
  v.clear();
  if (n > fp.BytesLeft() / 8) {
    fp.Fail();
    return false;
  }
  v.resize(n);
  for (auto& e : v) {
    if (ReadCancelled()) fp.Fail();
    if (!e.Read(fp)) return false;
  }
  return !fp.Failed();
}
// Entry 0 of each non-empty list becomes the default entry (its conditions, flows and commands
// stay as read).
void ResetDefaultEntries(PALETTELISTS lists);
// Fills every list up to two entries with fresh default entries.
void FillPaletteLists(PALETTELISTS lists);
// Every entry's validation and reference checks, against the palettes of the calling thread.
void ValidatePaletteLists(PALETTELISTS lists);
