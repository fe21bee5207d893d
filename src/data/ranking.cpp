#include "data/ranking.h"

#include <cerrno>

#include "base/guarded.h"
#include "base/report_log.h"
#include "base/report_stderr.h"
#include "base/util.h"
#include "data/data_paths.h"
#include "data/record_save.h"
#include "data/save_data.h"
#include "host/fs/files.h"
#include "host/text/cp932.h"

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
  AddIntField(&m_bOrder, 1);
}

bool cRankingTable::Read(cRecFile& fp) {
  if (!cRecord::Read(fp) || !ReadVector(fp, m_vecEntry)) return false;
  m_vecEntry.resize(RANKING_ENTRIES);
  return true;
}

bool cRankingTable::Write(cRecFile& fp) {
  cRecord::Write(fp);
  return WriteVector(fp, m_vecEntry);
}

int cRankingTable::GetRank(int nValue) const {
  for (size_t i = 0; i < m_vecEntry.size(); ++i) {
    const cRankingEntry& e = m_vecEntry[i];
    if (!e.m_bUsed || (m_bOrder == 1 && nValue > e.m_nValue) || (m_bOrder == 0 && nValue < e.m_nValue))
      return static_cast<int>(i);
  }
  return -1;
}

void cRankingTable::Insert(const char* szName, int nValue) {
  int nPlace = GetRank(nValue);
  cRankingEntry entry;
  entry.m_bUsed = 1;
  entry.m_strName = szName ? szName : "";
  entry.m_nValue = nValue;
  if (nPlace < 0 || static_cast<size_t>(nPlace) >= m_vecEntry.size())
    m_vecEntry.push_back(entry);
  else
    m_vecEntry.insert(m_vecEntry.begin() + nPlace, entry);
  m_vecEntry.pop_back();
}

void cRankingTable::SetDefault() {
  Reset();
  m_vecEntry.resize(RANKING_ENTRIES);
}

cRanking::cRanking() { SetDefault(); }

cRanking& cRanking::operator=(const cRanking& src) {
  cRecord::operator=(src);
  m_vecTable = src.m_vecTable;
  m_strFile = src.m_strFile;
  m_strRefusal = src.m_strRefusal;
  return *this;
}

void cRanking::RegisterFields(unsigned) { ClearFieldList(); }

namespace {

const int32_t s_anDefaultOrder[RANKING_TABLES] = {1, 1, 0, 1, 1};
constexpr uint32_t VERSION_FIVE_TABLES = 181;  // files before it hold score, remaining and clear time only
constexpr size_t MIN_TABLE_BYTES = 16;         // raw count, order, string count, entry count

}  // namespace

bool cRanking::Read(cRecFile& fp) {
  if (!cRecord::Read(fp)) return false;
  uint32_t nTables = 0;
  if (!fp.ReadU32(nTables)) return false;
  if (nTables > fp.BytesLeft() / MIN_TABLE_BYTES) {
    fp.Fail();
    return false;
  }
  // Tables past the fifth are read (the file must hold them whole) but not kept.
  m_vecTable.clear();
  cRankingTable extra;
  for (uint32_t i = 0; i < nTables; ++i) {
    cRankingTable* pTable = &extra;
    if (i < RANKING_TABLES) pTable = &m_vecTable.emplace_back();
    if (!pTable->Read(fp)) return false;
  }
  for (size_t i = m_vecTable.size(); i < RANKING_TABLES; ++i)
    m_vecTable.emplace_back().m_bOrder = s_anDefaultOrder[i];
  if (g_nReadVersion < VERSION_FIVE_TABLES) m_vecTable[3].m_bOrder = m_vecTable[4].m_bOrder = 1;
  return !fp.Failed();
}

bool cRanking::Write(cRecFile& fp) {
  cRecord::Write(fp);
  return WriteVector(fp, m_vecTable);
}

void cRanking::SetDefault() {
  Reset();
  m_strFile.clear();
  m_strRefusal.clear();
  m_vecTable.assign(RANKING_TABLES, cRankingTable());
  for (int i = 0; i < RANKING_TABLES; ++i) m_vecTable[static_cast<size_t>(i)].m_bOrder = s_anDefaultOrder[i];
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
  if (nType == 0) AddStageSuffix(&strName, bNumbered, nNumber1, nNumber2);
  StripDirectory(strName);
  strOut = std::string(PathEntry(nFolder)) + strName + ExtEntry(EXT_RANKING);
  return strOut.size() < MAX_PATH ? 1 : 0;
}

namespace {

constexpr const char* ASIDE_SUFFIX = ".damaged";

// Tables that start afresh at a file that cannot be read: the file is moved to a name beside it
// (nothing a player entered is deleted), which the report log and a box say once; the file is then
// missing, so the new tables may be saved. A file that cannot be moved keeps the tables from it.
void SetUnreadableFileAside(cRanking& ranking, const std::string& strPath) {
  const std::string strAside = MoveAside(strPath, ASIDE_SUFFIX);
  std::string strText;
  if (!strAside.empty()) {
    StrFormat(strText, SJC("%s の読み込みに失敗しました！\nこのファイルを %s に移して、ランキングを新しく作ります。"),
              strPath.c_str(), strAside.c_str());
    ReportLineAndBox(strText);
    return;
  }
  // Every pass of the cursor over the stage comes here again: a line in the log, the box at the save.
  ranking.m_strRefusal = SJ("読み込めないファイルがあり、移すこともできませんでした。");
  StrFormat(strText, SJC("%s の読み込みに失敗しました！\n%s"), strPath.c_str(), ranking.m_strRefusal.c_str());
  ReportPrintf("%s", strText.c_str());
}

}  // namespace

BOOL LoadRanking(cRanking* pRanking, int nType, const char* szName, int bNumbered, int nNumber1, int nNumber2) {
  std::string strPath;
  pRanking->SetDefault();
  if (!GetRankingPath(strPath, nType, szName, bNumbered, nNumber1, nNumber2)) return 0;
  RECFILE fp = RecFileOpenRead(strPath);
  cRanking loaded;
  const bool bOpened = fp != nullptr;
  const bool bNewer = !bOpened && g_bVersionTooNew;
  const bool bRead = bOpened && loaded.Read(*fp);
  if (RecFileClose(fp) && bRead) {
    *pRanking = loaded;
    pRanking->m_strFile = strPath;
    return 1;
  }
  pRanking->m_strFile = strPath;
  if (bNewer)  // a later version of the game may still read it: it stays as it is
    pRanking->m_strRefusal = SJ("ソフトより上位のバージョンのファイルは使用できません。");
  else if (bOpened || PathExists(strPath))
    SetUnreadableFileAside(*pRanking, strPath);
  return 0;
}

BOOL SaveRanking(cRanking* pRanking, int nType, const char* szName, int bNumbered, int nNumber1, int nNumber2) {
  std::string strPath;
  if (!GetRankingPath(strPath, nType, szName, bNumbered, nNumber1, nNumber2)) {
    // A path too long to use is a save that failed; other categories have no ranking file.
    if (!strPath.empty()) ReportSaveFailedBox(strPath.c_str(), ENAMETOOLONG);
    return 0;
  }
  // Tables read from another file, or from none, would drop every result this file holds.
  if (pRanking->m_strFile != strPath) {
    ReportSaveRefusedBox(strPath.c_str(), SJ("このファイルのランキングが読み込まれていません。"));
    return 0;
  }
  if (!pRanking->m_strRefusal.empty()) {
    ReportSaveRefusedBox(strPath.c_str(), pRanking->m_strRefusal);
    return 0;
  }
  return SaveRecordReported(*pRanking, strPath.c_str(), TRUE);
}
