// What block and item definitions share: an entry of a palette or a thing placed on the stage
// grid, with a position, a reference to the palette entry it inherits groups from, a name,
// appearance conditions and a picture. The body and the parts after it are read and written here;
// the definition adds its own fields and parts.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/record.h"
#include "data/cond.h"
#include "data/palette_ref.h"

class cEdPlaced : public cRecord {
 public:
  // After the body: the position, the inherit flags, the conditions and the definition's own
  // parts; then an old shot-sheet picture is moved, the flagged groups inherited and all checked.
  bool Read(cRecFile& fp) override;
  // Checks first, then writes what Read reads.
  bool Write(cRecFile& fp) override;

  virtual void Inherit() = 0;
  virtual void Validate() = 0;

  int16_t m_nX = 0;
  int16_t m_nY = 0;
  int8_t m_nInheritKind = 0;
  int16_t m_nInheritIndex = 0;
  std::vector<uint8_t> m_vecInheritFlag;
  std::string m_strName;
  std::vector<cEdCond> m_vecCond;
  int8_t m_nCondMode = 0;     // 0 all must hold, 1 one suffices
  int8_t m_bCondLatch = 0;
  int16_t m_nCell = 0;
  int8_t m_nSheetKind = 0;    // 0 block, 1 character, 2 item, 3 shot, 4 dedicated bitmap
  int16_t m_nSheetNo = 0;
  int8_t m_bHidden = 0;
  int8_t m_bIcon = 0;
  int16_t m_nIcon = 0;

 protected:
  cEdPlaced() = default;
  cEdPlaced(const cEdPlaced&) = default;
  cEdPlaced& operator=(const cEdPlaced&) = default;

  // The fields every body starts with: inherit kind and index, condition mode and latch.
  void RegisterHeadFields();
  // The parts a definition keeps after the conditions.
  virtual bool ReadOwnParts(cRecFile&) { return true; }
  virtual bool WriteOwnParts(cRecFile&) { return true; }
  // Groups whose members every placed definition has.
  void CopyCond(const cEdPlaced& b);
  void CopyPicture(const cEdPlaced& b);
  void CopyIcon(const cEdPlaced& b);
  // Copies the flagged groups from the palette entry this inherits from (once, when read): group
  // 0 is the name, 1 the conditions, and fnCopy(base, group) copies the others.
  template <class T, class F>
  void InheritGroups(std::vector<T>* PALETTELISTS::*pList, size_t nGroups, F fnCopy);
  // Drops the inherit reference when it names no entry of its palette; checks the conditions.
  template <class T>
  void ValidateInherit(std::vector<T>* PALETTELISTS::*pList);
};

template <class T, class F>
void cEdPlaced::InheritGroups(std::vector<T>* PALETTELISTS::*pList, size_t nGroups, F fnCopy) {
  if (m_nInheritIndex == 0 || m_nInheritKind == 0) return;
  T& self = static_cast<T&>(*this);
  const T* pBase = InheritBase(self, pList);
  if (!pBase || pBase == &self) return;
  // Flags past the last group have nothing to copy.
  const size_t nFlagged = std::min(m_vecInheritFlag.size(), nGroups);
  for (size_t nGroup = 0; nGroup < nFlagged; ++nGroup) {
    if (!m_vecInheritFlag[nGroup]) continue;
    if (nGroup == 0)
      m_strName = pBase->m_strName;
    else if (nGroup == 1)
      CopyCond(*pBase);
    else
      fnCopy(*pBase, nGroup);
  }
}

template <class T>
void cEdPlaced::ValidateInherit(std::vector<T>* PALETTELISTS::*pList) {
  if (m_nInheritKind == PALKIND_COMMON || m_nInheritKind == PALKIND_STAGE) {
    std::vector<T>* pEntries = PaletteLists(m_nInheritKind).*pList;
    if (!pEntries || !PaletteIndexInside(m_nInheritIndex, pEntries->size())) {
      m_nInheritKind = 0;
      m_nInheritIndex = 0;
    }
  }
  for (auto& cond : m_vecCond) cond.Validate();
}
