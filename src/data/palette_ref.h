// Which palettes a definition's references name while it is read, inherited and validated.
// A reference is (kind, index): kind 1 the common palette, kind 2 the stage palette of the stage
// being played. A palette or stage being read is itself the palette its entries refer to, so the
// lists can be pointed elsewhere for the reading thread while a read is under way.
#pragma once
#include <atomic>
#include <vector>

class cEdBlock;
class cEdChara;
class cEdItem;

// The three definition lists of one palette.
struct PALETTELISTS {
  std::vector<cEdBlock>* pBlock = nullptr;
  std::vector<cEdChara>* pChara = nullptr;
  std::vector<cEdItem>* pItem = nullptr;
};

// Palette kinds of definition references.
constexpr int PALKIND_NONE = 0;
constexpr int PALKIND_COMMON = 1;
constexpr int PALKIND_STAGE = 2;

// The lists that kind 1 or 2 names for the calling thread; null lists for any other kind.
PALETTELISTS PaletteLists(int nKind);

// Whether nIndex is an entry of a list of the given size (a negative index is outside).
inline bool PaletteIndexInside(int nIndex, size_t nSize) {
  return nIndex >= 0 && static_cast<size_t>(nIndex) < nSize;
}

// While it lives, the calling thread's kind-1 and/or kind-2 references name these lists (a
// default PALETTELISTS leaves that kind as it was). Scopes nest.
class cPaletteScope {
 public:
  cPaletteScope(const PALETTELISTS* pCommon, const PALETTELISTS* pStage);
  ~cPaletteScope();
  cPaletteScope(const cPaletteScope&) = delete;
  cPaletteScope& operator=(const cPaletteScope&) = delete;

 private:
  PALETTELISTS m_oldCommon, m_oldStage;
  bool m_bHadCommon, m_bHadStage;
};

// A stage read on the loader thread can be called off: readers of long lists ask this between
// records. The flag is the calling thread's own (set for the duration of a load).
class cReadCancelScope {
 public:
  explicit cReadCancelScope(const std::atomic<bool>* pCancel);
  ~cReadCancelScope();
  cReadCancelScope(const cReadCancelScope&) = delete;
  cReadCancelScope& operator=(const cReadCancelScope&) = delete;

 private:
  const std::atomic<bool>* m_pOld;
};
bool ReadCancelled();

// Makes the palette sizes known to command validation (summons, shot items, item gains).
void InstallPaletteRefLimits();

// The entry a definition takes its flagged groups from: itself for a reference to neither
// palette, the referenced entry of the common or stage palette, or null (the reference is then
// dropped: its kind becomes 0) when that entry does not exist.
template <class T>
const T* InheritBase(T& self, std::vector<T>* PALETTELISTS::*pList) {
  if (self.m_nInheritKind != PALKIND_COMMON && self.m_nInheritKind != PALKIND_STAGE) return &self;
  std::vector<T>* pEntries = PaletteLists(self.m_nInheritKind).*pList;
  if (!pEntries || !PaletteIndexInside(self.m_nInheritIndex, pEntries->size())) {
    self.m_nInheritKind = 0;
    return nullptr;
  }
  return &(*pEntries)[static_cast<size_t>(self.m_nInheritIndex)];
}
