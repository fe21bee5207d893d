/*
 * Defines the ranking records: cRanking holds five cRankingTable objects, each holding 20
 * cRankingEntry objects. Each class registers only its own scalar fields with cRecord: an entry's
 * used flag, name and value, and a table's order. Each copy assigns the cRecord part first, then
 * the members. GetRankingPath builds the file path of a stage's ranking from its category folder,
 * the file part of its name and the ranking extension.
 */
#include "frontend/ranking.h"

#include "core/util.h"
#include "data/data_paths.h"
#include "data/save_data.h"

cRanking g_Ranking;

cRankingEntry::cRankingEntry() {
  RegisterFields(DATA_VERSION);
  Reset();
}

cRankingEntry& cRankingEntry::operator=(const cRankingEntry& src) {
  cRecord::operator=(src);
  m_bUsed = src.m_bUsed;
  m_strName = src.m_strName;
  m_nValue = src.m_nValue;
  return *this;
}

void cRankingEntry::RegisterFields(unsigned) {
  ClearFieldList();
  AddIntField(&m_bUsed, 1);
  AddStringField(&m_strName);
  AddIntField(&m_nValue, 1);
}

cRankingTable::cRankingTable() { SetDefault(); }

cRankingTable& cRankingTable::operator=(const cRankingTable& src) {
  cRecord::operator=(src);
  m_vecEntry = src.m_vecEntry;
  m_bOrder = src.m_bOrder;
  return *this;
}

void cRankingTable::RegisterFields(unsigned) {
  ClearFieldList();
  // Only the order is registered here; the entries live in m_vecEntry, outside the table's field
  // list.
  AddIntField(&m_bOrder, 1);
}

void cRankingTable::SetDefault() {
  Reset();
  m_vecEntry.resize(RANKING_ENTRIES);
}

cRanking::cRanking() { SetDefault(); }

cRanking& cRanking::operator=(const cRanking& src) {
  cRecord::operator=(src);
  m_vecTable = src.m_vecTable;
  return *this;
}

void cRanking::RegisterFields(unsigned) { ClearFieldList(); }

void cRanking::SetDefault() {
  Reset();
  static const int32_t s_anOrder[RANKING_TABLES] = {1, 1, 0, 1, 1};
  // Each table is a fresh default one with 20 entries, and the orders are then set per table;
  // table 2 ranks smaller values higher.
  m_vecTable.assign(RANKING_TABLES, cRankingTable());
  for (int i = 0; i < RANKING_TABLES; ++i) m_vecTable[static_cast<size_t>(i)].m_bOrder = s_anOrder[i];
}

BOOL GetRankingPath(std::string& strOut, int nType, const char* szName, int bNumbered, int nNumber1, int nNumber2) {
  int nFolder;
  switch (nType) {
    case 0: nFolder = PATH_RANK_STORY; break;
    case 1: nFolder = PATH_RANK_CHALLENGE; break;
    case 2: nFolder = PATH_RANK_FREE; break;
    default: return 0;
  }
  std::string strName = szName ? szName : "";
  // Only the story category gets the numbered-stage suffix.
  if (nType == 0) AddStageSuffix(&strName, bNumbered, nNumber1, nNumber2);
  StripDirectory(strName);
  strOut = std::string(PathEntry(nFolder)) + strName + ExtEntry(EXT_RANKING);
  // When the path is too long, strOut still holds it, but the result is 0.
  return strOut.size() < MAX_PATH ? 1 : 0;
}
