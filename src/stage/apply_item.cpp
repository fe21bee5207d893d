/*
 * Logs every item application and returns the result last set by SetApplyItemResult.
 */
#include "stage/apply_item.h"

#include "stage/chara.h"
#include "stage/item.h"

namespace {
int s_nApplyResult = 0;
constexpr size_t APPLIED_KEEP = 4096;  // the newest applications at least
}  // namespace

std::vector<APPLIEDITEM>& AppliedItems() {
  static std::vector<APPLIEDITEM> s_vecApplied;
  return s_vecApplied;
}

void SetApplyItemResult(int nResult) { s_nApplyResult = nResult; }

int ApplyItem(cItem& item, cChara& chara) {
  std::vector<APPLIEDITEM>& v = AppliedItems();
  // At 8192 entries all but the newest 4096 are erased, so the log stays between 4096 and 8192
  // entries.
  if (v.size() >= APPLIED_KEEP * 2) v.erase(v.begin(), v.end() - APPLIED_KEEP);
  v.push_back({item.m_nId, chara.m_nId, item.m_Def.m_strName});
  return s_nApplyResult;
}
