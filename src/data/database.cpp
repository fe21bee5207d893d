/*
 * Holds the global database g_Database and the two pattern tables built from it. InitDatabase
 * loads all ten lists through LoadWith, which reads each file with LoadList into a copy of the
 * list and keeps the copy only when the file was fully read. It then copies the effect rows into
 * their reverse twins and builds the animation and effect patterns. The builders read g_Database
 * directly, so they give current patterns only after a successful load. RowCount and SwordFrames
 * answer lookups by list and by sword number.
 */
#include "data/database.h"

#include "base/path_table.h"

#include <algorithm>
#include <cstdint>

#include "base/guarded.h"
#include "base/report_log.h"
#include "data/db_list_read.h"
#include "host/text/cp932.h"

// Built during static initialisation through SetDefault, so every list already holds default rows
// before any load.
cDatabase g_Database;
std::vector<ANIMPATTERN> g_vAnimePattern;
std::vector<ANIMPATTERN> g_vEffectPattern;

namespace {

// Clearing first means none of the old rows survive: resize then adds n default-constructed rows.
template <class T>
void FillDefault(std::vector<T>& v, size_t n) {
  v.clear();
  v.resize(n);
}

// Row 0 stands for "none" and is indexed without a check all over the game, so a list that a
// file left empty gets one.
template <class T>
void EnsureRowZero(std::vector<T>& v) {
  // A list that already has rows keeps its own row 0, name included.
  if (!v.empty()) return;
  v.emplace_back();
  v[0].m_strName = SJ("なし");
}

// Reads one database file over the rows the list holds. The list changes only when the whole
// file was read: a missing, too new, short or damaged file leaves it as it was.
template <class T>
bool LoadList(const DBFILEOPENER& fnOpen, const char* szPath, std::vector<T>& v) {
  // Cleared before opening because the opener may set it; a value left over from an earlier file
  // would otherwise pick the wrong message.
  g_bVersionTooNew = 0;
  RECFILE fp = fnOpen(szPath);
  if (!fp) {
    if (g_bVersionTooNew)
      ReportPrintfBox(SJC("%s の読み込みに失敗しました！\nソフトより上位のバージョンのファイルは使用できません。"),
                      szPath);
    else
      ReportPrintfBox(SJC("%s の読み込みに失敗しました！"), szPath);
    return false;
  }
  // The existing rows are the base that ReadRowList reads over. Working on a copy leaves v
  // unchanged when the read fails.
  std::vector<T> vRead = v;
  bool bOk = ReadRowList(*fp, vRead);
  // The close runs first, so the file is closed whether or not the read succeeded; a failed close
  // also rejects the list.
  if (!RecFileClose(fp) || !bOk) {
    ReportPrintfBox(SJC("%s の読み込みに失敗しました！"), szPath);
    return false;
  }
  // When g_bStripCR is set, every row is stripped before the list is kept.
  if (g_bStripCR)
    for (auto& row : vRead) row.StripCR();
  v = std::move(vRead);
  // Needed after the move, because a file whose count is 0 leaves the list empty through
  // ReadRowList.
  EnsureRowZero(v);
  return true;
}

// Frame times are tenths of a second; a pattern counts frames at 60 per second.
int32_t FramesOf(int32_t nTime) {
  // Worked in 64 bits and clamped: 5 tenths give 30 frames, while 400000000 gives 2400000000,
  // which is clamped to INT32_MAX.
  int64_t n = static_cast<int64_t>(nTime) * 6;
  return static_cast<int32_t>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX));
}

// A picture cell is never a control code: a negative cell from a file shows cell 0.
int32_t CellOf(int32_t nCell) { return std::max<int32_t>(nCell, 0); }

}  // namespace

// ---------------------------------------------------------------- container

cDatabase::cDatabase() { SetDefault(); }

// Anime gets two named rows; the sword type and anime set lists get one default row each, and the
// other lists get two.
void cDatabase::SetDefault() {
  Reset();
  FillDefault(m_vecAnimeSet, 1);
  FillDefault(m_vecAnime, 2);
  m_vecAnime[0].m_strName = SJ("なし");
  m_vecAnime[1].m_strName = SJ("アクションA");
  FillDefault(m_vecBmpCharaExc, 2);
  FillDefault(m_vecSwordType, 1);
  FillDefault(m_vecEffect, 2);
  FillDefault(m_vecCharaEffect, 2);
  FillDefault(m_vecScrEffect, 2);
  FillDefault(m_vecPicture, 2);
  FillDefault(m_vecSound, 2);
  FillDefault(m_vecBgm, 2);
}

// Opens each file from disk with RecFileOpenRead.
int cDatabase::Load() {
  return LoadWith([](const char* szPath) { return RecFileOpenRead(szPath); });
}

// The && chain stops at the first failure. Lists read before that failure keep their new rows, and
// the failing list and all later ones keep the rows they had before.
int cDatabase::LoadWith(const DBFILEOPENER& fnOpen) {
  bool bOk = LoadList(fnOpen, g_astrPath[15].c_str(), m_vecAnimeSet) &&
             LoadList(fnOpen, g_astrPath[17].c_str(), m_vecAnime) &&
             LoadList(fnOpen, g_astrPath[19].c_str(), m_vecBmpCharaExc) &&
             LoadList(fnOpen, g_astrPath[21].c_str(), m_vecSwordType) &&
             LoadList(fnOpen, g_astrPath[23].c_str(), m_vecEffect) &&
             LoadList(fnOpen, g_astrPath[25].c_str(), m_vecCharaEffect) &&
             LoadList(fnOpen, g_astrPath[27].c_str(), m_vecScrEffect) &&
             LoadList(fnOpen, g_astrPath[29].c_str(), m_vecPicture) &&
             LoadList(fnOpen, g_astrPath[31].c_str(), m_vecSound) &&
             LoadList(fnOpen, g_astrPath[33].c_str(), m_vecBgm);
  // On failure the row-0 kinds are left as they were.
  if (!bOk) return 0;
  // Row 0 of the effect lists stands for no effect, whatever the files hold.
  m_vecCharaEffect[0].m_nKind = 0;
  m_vecScrEffect[0].m_nKind = 0;
  return 1;
}

// Any value outside the ten lists, such as DB_LIST_COUNT, gives 0.
int cDatabase::RowCount(DBLIST nList) const {
  size_t n = 0;
  switch (nList) {
    case DB_ANIMESET: n = m_vecAnimeSet.size(); break;
    case DB_ANIME: n = m_vecAnime.size(); break;
    case DB_BMPCHARAEXC: n = m_vecBmpCharaExc.size(); break;
    case DB_SWORDTYPE: n = m_vecSwordType.size(); break;
    case DB_EFFECT: n = m_vecEffect.size(); break;
    case DB_CHARAEFFECT: n = m_vecCharaEffect.size(); break;
    case DB_SCREFFECT: n = m_vecScrEffect.size(); break;
    case DB_PICTURE: n = m_vecPicture.size(); break;
    case DB_SOUND: n = m_vecSound.size(); break;
    case DB_BGM: n = m_vecBgm.size(); break;
    default: break;
  }
  return static_cast<int>(n);
}

// The span views the row's own frame vector, so it stays valid only until that vector or the sword
// list changes, for example through another load.
std::span<const cEdSwordFrame> cDatabase::SwordFrames(int nSwordType) const {
  if (nSwordType < 0 || static_cast<size_t>(nSwordType) >= m_vecSwordType.size()) return {};
  return m_vecSwordType[static_cast<size_t>(nSwordType)].m_vecFrame;
}

// ---------------------------------------------------------------- derived tables

void BuildAnimeSeq(std::vector<ANIMPATTERN>& vPattern) {
  // Makes one pattern per anime row: one step per frame (cell, duration in 1/60 s, lock), then a
  // closing step. Row 0 gets zero durations and locked steps and ends in ANIM_LOOP; every other
  // row ends in ANIM_END.
  const std::vector<cEdAnime>& vRow = g_Database.m_vecAnime;
  vPattern.clear();
  vPattern.resize(vRow.size());
  for (size_t i = 0; i < vRow.size(); ++i) {
    const std::vector<cEdAnimeFrame>& vFrame = vRow[i].m_vecFrame;
    ANIMPATTERN& pattern = vPattern[i];
    // The extra slot is the closing step, so a row with no frames yields a pattern of just that
    // step.
    pattern.resize(vFrame.size() + 1);
    bool bLocked = false;
    for (size_t k = 0; k < vFrame.size(); ++k) {
      ANIMSTEP& step = pattern[k];
      step.nFrame = CellOf(vFrame[k].m_nCell);
      step.nDuration = FramesOf(vFrame[k].m_nFrameTime);
      if (i == 0) {
        step.nDuration = 0;
        step.bLock = 1;
      } else {
        // The lock holds from the first locked frame onward: frame locks 0,1,0 give steps 0,1,1.
        if (vFrame[k].m_bLock) bLocked = true;
        step.bLock = bLocked ? 1 : 0;
      }
    }
    pattern.back() = (i == 0) ? ANIMSTEP{ANIM_LOOP, 0, 1} : ANIMSTEP{ANIM_END, 0, 0};
  }
}

// The same shape as the animation patterns. Here the file supplies no lock: steps are locked, with
// zero duration, only in row 0.
void BuildEffectSeq(std::vector<ANIMPATTERN>& vPattern) {
  const std::vector<cEdEffect>& vRow = g_Database.m_vecEffect;
  vPattern.clear();
  vPattern.resize(vRow.size());
  for (size_t i = 0; i < vRow.size(); ++i) {
    const std::vector<cEdEffectPart>& vFrame = vRow[i].m_vecFrame;
    ANIMPATTERN& pattern = vPattern[i];
    pattern.resize(vFrame.size() + 1);
    for (size_t k = 0; k < vFrame.size(); ++k) {
      bool bNone = (i == 0);
      pattern[k] = ANIMSTEP{CellOf(vFrame[k].m_nCell), bNone ? 0 : FramesOf(vFrame[k].m_nTime), bNone ? 1 : 0};
    }
    pattern.back() = (i == 0) ? ANIMSTEP{ANIM_LOOP, 0, 1} : ANIMSTEP{ANIM_END, 0, 0};
  }
}

int InitDatabase() {
  return InitDatabase([](const char* szPath) { return RecFileOpenRead(szPath); });
}

// On a failed load it returns before anything else changes, so the reverse copies and patterns
// keep their earlier contents. The copies are taken after the load so that they match the loaded
// rows in count and values.
int InitDatabase(const DBFILEOPENER& fnOpen) {
  if (!g_Database.LoadWith(fnOpen)) return 0;
  g_Database.m_vecCharaEffectRev = g_Database.m_vecCharaEffect;
  g_Database.m_vecScrEffectRev = g_Database.m_vecScrEffect;
  BuildAnimeSeq(g_vAnimePattern);
  BuildEffectSeq(g_vEffectPattern);
  return 1;
}
