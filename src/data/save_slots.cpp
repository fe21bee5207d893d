/*
 * Keeps a table of story slots, each holding only an exists switch and a save time, and moves
 * whole save records between memory and the slot or challenge files. ScanSaveSlots fills the table
 * by reading every slot file, and SaveToSlot updates one entry after a successful write, so the
 * list stays current without a rescan. Loads read into a fresh record that replaces the target
 * only on success, then apply the lives rule for category 0 (slots) or 1 (challenge).
 */
#include "data/save_slots.h"

#include "base/guarded.h"
#include "base/number_text.h"
#include "base/report_log.h"
#include "data/data_paths.h"
#include "data/record_save.h"
#include "data/save_data.h"
#include "data/system_data.h"
#include "host/time/local_time.h"

std::vector<cSaveSlot> g_SaveSlots(SAVE_SLOTS);

cSaveSlot::cSaveSlot() {
  RegisterFields(DATA_VERSION);
  Reset();
}

void cSaveSlot::RegisterFields(unsigned) {
  ClearFieldList();
  AddIntField(&m_bExists, 1);
  // The save time is stored as eight 16-bit fields, the eight WORD members of SYSTEMTIME.
  AddShortField(&m_stSaveTime, 8);
}

void cSaveSlot::SetFrom(const cSaveData* p) {
  m_bExists = 1;
  m_stSaveTime = p->m_stSaveTime;
}

void GetSlotPath(std::string& strOut, int nSlot) {
  std::string strNum;
  // Slots count from 0 and file names from 1: slot 0 names file 01, slot 98 file 99.
  IntToStr(strNum, nSlot + 1, 2, 1, 0);
  StrFormat(strOut, "%s%s.dat", PathEntry(PATH_STORY_PREFIX), strNum.c_str());
}

void ScanSaveSlots(std::vector<cSaveSlot>* pSlots) {
  cSaveData save;
  std::string strPath;
  for (int i = 0; static_cast<size_t>(i) < pSlots->size(); ++i) {
    cSaveSlot& slot = VecAt(*pSlots, i);
    GetSlotPath(strPath, i);
    RECFILE fp = RecFileOpenRead(strPath);
    slot.m_bExists = 0;
    if (!fp) continue;
    bool bOk = save.Read(*fp);
    // The close runs before the test, so the file is closed even after a failed read; a failed
    // read or close leaves the slot marked empty.
    if (RecFileClose(fp) && bOk) slot.SetFrom(&save);
  }
}

void FormatSaveTime(const cSaveSlot* pSlot, std::string& strOut) {
  strOut.clear();
  if (!pSlot || !pSlot->m_bExists) return;
  const SYSTEMTIME& t = pSlot->m_stSaveTime;
  StrFormat(strOut, "%04d/%02d/%02d %02d:%02d\n", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute);
}

// ---------------------------------------------------------------- loading and saving the play

void cSaveData::ApplyLivesRule(int nCategory) {
  if (VecAt(g_SystemData.m_vecUnlimitedLives, nCategory)) {
    m_nLifeStart = m_nLife = LIFE_UNLIMITED;
  } else if (m_nLife == LIFE_UNLIMITED) {
    m_nLife = VecAt(g_SystemData.m_vecStartLives, nCategory);
  }
}

int cSaveData::SaveToSlot(int nSlot) {
  if (nSlot < 0 || nSlot >= SAVE_SLOTS) {
    ReportPrintf("err SaveToSlot(%d)", nSlot);
    return 0;
  }
  std::string strPath;
  GetSlotPath(strPath, nSlot);
  // The previous stamp is put back if writing fails, so a failed save leaves the record as it was.
  SYSTEMTIME stOld = m_stSaveTime;
  GetLocalTime(&m_stSaveTime);
  // The story's slots are saved when the player asks or expects it: a failure shows a box.
  if (!SaveRecordReported(*this, strPath.c_str(), TRUE)) {
    m_stSaveTime = stOld;
    return 0;
  }
  VecAt(g_SaveSlots, nSlot).SetFrom(this);
  return 1;
}

namespace {

// Reads a save file whole into a fresh record; the target changes only when that succeeded.
int LoadWhole(cSaveData& target, const std::string& strPath) {
  cSaveData loaded;
  if (!loaded.Load(strPath)) return 0;
  target = loaded;
  return 1;
}

}  // namespace

int cSaveData::LoadFromSlot(int nSlot) {
  std::string strPath;
  GetSlotPath(strPath, nSlot);
  if (!LoadWhole(*this, strPath)) return 0;
  ApplyLivesRule(0);
  return 1;
}

int cSaveData::LoadChallenge() {
  if (!LoadWhole(*this, PathEntry(PATH_CHALLENGE))) return 0;
  ApplyLivesRule(1);
  return 1;
}

// Unlike SaveToSlot, no time is stamped and no slot entry changes.
int cSaveData::SaveChallenge() { return SaveRecordReported(*this, PathEntry(PATH_CHALLENGE), TRUE); }
