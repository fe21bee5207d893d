/*
 * Keeps, per thread, the lists that the common and stage palette kinds name. A thread-local
 * context overrides the global common palette and the edited stage while a scope lives; otherwise
 * PaletteLists falls back to those globals. The same context holds the read-cancel flag. A
 * callback installed on first use reports palette sizes to reference validation through
 * PaletteLists, so it follows the scope active on the calling thread.
 */
#include "data/palette_ref.h"

#include <climits>

#include "data/common_palette.h"
#include "data/ref_limits.h"
#include "data/stage.h"

namespace {

struct READCONTEXT {
  bool bCommon = false;
  bool bStage = false;
  PALETTELISTS common;
  PALETTELISTS stage;
  const std::atomic<bool>* pCancel = nullptr;
};

thread_local READCONTEXT t_context;

PALETTELISTS ListsOf(cEdPalette& pal) { return {&pal.m_vecPalBlock, &pal.m_vecPalChara, &pal.m_vecPalItem}; }
PALETTELISTS ListsOf(cEdStage& stage) { return {&stage.m_vecPalBlock, &stage.m_vecPalChara, &stage.m_vecPalItem}; }

template <class T>
int CountOf(const std::vector<T>* p) {
  if (!p) return 0;
  // A size above INT_MAX is reported as INT_MAX instead of wrapping to a negative number.
  return p->size() > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(p->size());
}

}  // namespace

PALETTELISTS PaletteLists(int nKind) {
  if (nKind == PALKIND_COMMON) return t_context.bCommon ? t_context.common : ListsOf(g_CommonPalette);
  if (nKind == PALKIND_STAGE) return t_context.bStage ? t_context.stage : ListsOf(g_EdStage);
  return {};
}

// The previous lists and flags are saved first, and the destructor restores all four, so nested
// scopes unwind in order.
cPaletteScope::cPaletteScope(const PALETTELISTS* pCommon, const PALETTELISTS* pStage)
    : m_oldCommon(t_context.common),
      m_oldStage(t_context.stage),
      m_bHadCommon(t_context.bCommon),
      m_bHadStage(t_context.bStage) {
  if (pCommon) {
    t_context.common = *pCommon;
    t_context.bCommon = true;
  }
  if (pStage) {
    t_context.stage = *pStage;
    t_context.bStage = true;
  }
  InstallPaletteRefLimits();
}

cPaletteScope::~cPaletteScope() {
  t_context.common = m_oldCommon;
  t_context.stage = m_oldStage;
  t_context.bCommon = m_bHadCommon;
  t_context.bStage = m_bHadStage;
}

cReadCancelScope::cReadCancelScope(const std::atomic<bool>* pCancel) : m_pOld(t_context.pCancel) {
  t_context.pCancel = pCancel;
}

cReadCancelScope::~cReadCancelScope() { t_context.pCancel = m_pOld; }

// The relaxed load reads only the flag and orders no other data through it.
bool ReadCancelled() { return t_context.pCancel && t_context.pCancel->load(std::memory_order_relaxed); }

void InstallPaletteRefLimits() {
  auto& limits = RefLimits();
  // The callback is installed only once; later scopes find it already set.
  if (limits.fnPaletteCount) return;
  // Commands name the common palette 0 and the stage palette 1.
  limits.fnPaletteCount = [](int nPalette, PALLIST nList) {
    // Palette numbers other than 0 and 1 map to PALKIND_NONE, whose lists are null, so the count
    // is 0.
    PALETTELISTS lists = PaletteLists(nPalette == 0 ? PALKIND_COMMON : nPalette == 1 ? PALKIND_STAGE : PALKIND_NONE);
    switch (nList) {
      case PAL_BLOCK: return CountOf(lists.pBlock);
      case PAL_CHARA: return CountOf(lists.pChara);
      case PAL_ITEM: return CountOf(lists.pItem);
    }
    return 0;
  };
}
