// The ranking of one stage: five tables (one per ranked result) of 20 entries each, and the
// path of the file a stage's ranking is kept in.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/record.h"
#include "host/wintypes.h"

constexpr int RANKING_TABLES = 5;
constexpr int RANKING_ENTRIES = 20;

class cRankingEntry : public cRecord {
 public:
  cRankingEntry();
  cRankingEntry(const cRankingEntry& src) : cRecord() { *this = src; }
  cRankingEntry& operator=(const cRankingEntry& src);
  void RegisterFields(unsigned nVersion) override;

  int32_t m_bUsed = 0;  // 1 when the entry holds a result
  std::string m_strName;
  int32_t m_nValue = 0;
};

class cRankingTable : public cRecord {
 public:
  cRankingTable();
  cRankingTable(const cRankingTable& src) : cRecord() { *this = src; }
  cRankingTable& operator=(const cRankingTable& src);
  void RegisterFields(unsigned nVersion) override;
  // Clears the order and makes exactly 20 entries (a longer list is cut, a shorter one filled).
  void SetDefault();

  std::vector<cRankingEntry> m_vecEntry;
  int32_t m_bOrder = 0;  // 1: a larger value ranks higher; 0: a smaller one
};

class cRanking : public cRecord {
 public:
  cRanking();
  cRanking(const cRanking& src) : cRecord() { *this = src; }
  cRanking& operator=(const cRanking& src);
  void RegisterFields(unsigned nVersion) override;
  // Five tables of 20 empty entries with the orders 1, 1, 0, 1, 1.
  void SetDefault();

  std::vector<cRankingTable> m_vecTable;
};

extern cRanking g_Ranking;

// The ranking file of a stage: the category's folder (0 story, 1 challenge, 2 free), the file
// part of the stage name (for the story with the numbered-stage suffix) and the extension.
// 0 for any other category.
BOOL GetRankingPath(std::string& strOut, int nType, const char* szName, int bNumbered, int nNumber1, int nNumber2);
