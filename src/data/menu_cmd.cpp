/*
 * Menu entries hold an enabled flag and a text. Static helpers map positions among the enabled
 * entries to indices in the whole list.
 */
#include "data/menu_cmd.h"

#include "base/util.h"
#include "host/text/cp932.h"

cCmd::cCmd() {
  RegisterFields(DATA_VERSION);
  m_bEnable = 1;
}

cCmd& cCmd::operator=(const cCmd& src) {
  cRecord::operator=(src);
  m_bEnable = src.m_bEnable;
  m_strText = src.m_strText;
  return *this;
}

void cCmd::RegisterFields(unsigned) {
  ClearFieldList();
  AddIntField(&m_bEnable, 1);
  AddStringField(&m_strText);
}

int cCmd::GetEnableCount(const std::vector<cCmd>& list) {
  int n = 0;
  for (const auto& c : list)
    if (c.m_bEnable) ++n;
  return n;
}

int cCmd::GetCmdNum(int n, const std::vector<cCmd>& list) {
  int nSeen = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i].m_bEnable) continue;
    // For enabled flags 0, 1, 1: n 0 gives index 1, n 1 gives 2, and n 2 shows the error box and
    // gives 0.
    if (nSeen == n) return static_cast<int>(i);
    ++nSeen;
  }
  DebugErrorBoxf("%s", SJC("cCmd::GetCmdNum 番号が不正です！"));
  return 0;
}

int cCmd::CollectEnabled(const std::vector<cCmd>& list, int nMax, int* pnOut) {
  int n = 0;
  for (int k = 0; k < nMax && static_cast<size_t>(k) < list.size(); ++k)
    if (list[static_cast<size_t>(k)].m_bEnable) pnOut[n++] = k;
  // A list with nothing enabled in its first nMax entries still yields index 0, so the count is
  // never 0.
  if (n == 0) pnOut[n++] = 0;
  return n;
}
