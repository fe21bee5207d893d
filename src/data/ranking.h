// The ranking of one stage: five tables (one per ranked result) of 20 entries each, and the
// path of the file a stage's ranking is kept in.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/record.h"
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
  // The order, then the entry list; a stored list of any length becomes exactly 20 entries.
  bool Read(cRecFile& fp) override;
  bool Write(cRecFile& fp) override;
  // Clears the order and makes exactly 20 entries (a longer list is cut, a shorter one filled).
  void SetDefault();
  // The place a new value would take (an empty place, or the first entry it beats: larger with
  // order 1, smaller with order 0; an equal value stays below), or -1.
  int GetRank(int nValue) const;
  // Puts a result in at its place and drops the last entry, so the table keeps its length.
  void Insert(const char* szName, int nValue);

  std::vector<cRankingEntry> m_vecEntry;
  int32_t m_bOrder = 0;  // 1: a larger value ranks higher; 0: a smaller one
};

class cRanking : public cRecord {
 public:
  cRanking();
  cRanking(const cRanking& src) : cRecord() { *this = src; }
  cRanking& operator=(const cRanking& src);
  void RegisterFields(unsigned nVersion) override;
  // The table list; whatever the file holds, the collection then has exactly five tables of 20
  // entries (missing tables get their default orders; files older than 181 give tables 3 and 4
  // order 1).
  bool Read(cRecFile& fp) override;
  bool Write(cRecFile& fp) override;
  // Five tables of 20 empty entries with the orders 1, 1, 0, 1, 1.
  void SetDefault();

  std::vector<cRankingTable> m_vecTable;
  // The ranking file these tables were read from, or started afresh for (LoadRanking); empty while
  // they belong to no file. Only that file is ever written from them.
  std::string m_strFile;
  // Why that file must not be written over after all (a file of a newer version, or one that could
  // not be read nor moved aside), as the box of the refused save says it (CP932); empty when it may.
  std::string m_strRefusal;
};

extern cRanking g_Ranking;

// The ranking file of a stage: the category's folder (0 story, 1 challenge, 2 free), the file
// part of the stage name (for the story with the numbered-stage suffix) and the extension.
// 0 for any other category.
BOOL GetRankingPath(std::string& strOut, int nType, const char* szName, int bNumbered, int nNumber1, int nNumber2);

// Loads the ranking of a stage. A missing, newer or unreadable file, or a category without ranking
// files, leaves the defaults and gives 0. An unreadable file (cut short, damaged, a folder in its
// place) is moved to the name beside it with ".damaged" (then "2", "3" ...), told in the report log
// and a box, and the tables belong to the file as to a missing one; a file of a newer version is
// left as it is and the tables may not be written over it.
BOOL LoadRanking(cRanking* pRanking, int nType, const char* szName, int bNumbered, int nNumber1, int nNumber2);
// Writes the whole ranking file of a stage (the old file stays when that fails, with a report
// line and a box saying why). 0 for a category without ranking files or a failed write; a ranking
// that was not loaded from that file (another stage's, or none), or that may not be written over it,
// is refused the same way, with the reason, and the file stays.
BOOL SaveRanking(cRanking* pRanking, int nType, const char* szName, int bNumbered, int nNumber1, int nNumber2);
