// One entry of a menu command list: an enabled flag and a text. A menu shows only its enabled
// entries; an entry's position in its list is its meaning.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/record.h"

class cCmd : public cRecord {
 public:
  cCmd();
  cCmd(const cCmd& src) : cRecord() { *this = src; }
  cCmd& operator=(const cCmd& src);

  void RegisterFields(unsigned nVersion) override;

  // The number of enabled entries of a list.
  static int GetEnableCount(const std::vector<cCmd>& list);
  // The list index of the n-th enabled entry (n from 0); 0 when there is no such entry.
  static int GetCmdNum(int n, const std::vector<cCmd>& list);
  // The list indices of the enabled entries among the first nMax into pnOut (nMax places); with
  // none enabled, entry 0 alone. The count, at least 1.
  static int CollectEnabled(const std::vector<cCmd>& list, int nMax, int* pnOut);

  int32_t m_bEnable = 1;
  std::string m_strText;
};
