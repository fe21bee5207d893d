// Keeping a command consistent with the kind tables, the databases and the palettes.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "data/cmd.h"
#include "data/cmd_kinds.h"
#include "data/item_cmd_kinds.h"
#include "data/ref_limits.h"

namespace {

constexpr int SWORD_TIME_MAX = 9999;

bool Outside(int n, int nCount) { return n < 0 || n >= nCount; }

// The value a reference outside its list becomes: the one asked for, or 0 where that would
// itself lie outside (a list of one entry or none).
int Replacement(int nWanted, int nCount) { return Outside(nWanted, nCount) ? 0 : nWanted; }

template <class T>
void ClampRef(T& n, int nCount, int nWanted) {
  if (Outside(n, nCount)) n = static_cast<T>(Replacement(nWanted, nCount));
}

// A palette reference outside its list becomes entry 1. Every palette a command meets in play
// holds at least two entries; the common palette is checked at start-up against a new stage of one
// entry per list, and its references to that stage's palette still become 1, as stored games expect.
template <class T>
void ClampPaletteRef(T& n, int nCount) {
  if (Outside(n, nCount)) n = 1;
}

// A summon's row at or past the end of its palette becomes entry 1 as well; a negative row is kept
// and the summon places nothing.
template <class T>
void ClampSummonRef(T& n, int nCount) {
  if (n >= nCount) n = 1;
}

struct DBREF {
  int nCharaKind;
  int nItemKind;
  DBLIST nDb;
  int nWanted;
};

// Parameter 0 of these kinds is a database row.
constexpr DBREF s_aDbRef[] = {
    {27, 12, DB_ANIMESET, 0},   {28, 13, DB_ANIME, 1},   {29, 14, DB_EFFECT, 1},
    {30, 15, DB_CHARAEFFECT, 1}, {31, 16, DB_SCREFFECT, 1}, {32, 17, DB_PICTURE, 1},
    {35, 20, DB_SOUND, 1},      {36, 21, DB_BGM, 1},
};

// Sum of the frame times of a sword type, capped at 9999; a negative sum counts as 0.
int SwordTime(int nSwordType, int16_t nOld) {
  std::vector<int32_t> vecTimes;
  if (!RefSwordFrameTimes(nSwordType, vecTimes)) return nOld;
  int64_t nSum = 0;
  for (int32_t t : vecTimes) nSum += t;
  return static_cast<int>(std::clamp<int64_t>(nSum, 0, SWORD_TIME_MAX));
}

}  // namespace

void cEdCmd::Validate() {
  ClampRef(m_nAnime, RefDatabaseRows(DB_ANIME), 0);
  ClampRef(m_nSound, RefDatabaseRows(DB_SOUND), 0);

  m_vecParam.resize(static_cast<size_t>(CmdKindParamCount(m_nFamily, m_nKind)), 0);

  for (const DBREF& r : s_aDbRef) {
    if (m_nKind != (IsItemCmd() ? r.nItemKind : r.nCharaKind) || m_vecParam.empty()) continue;
    // A sound below 0 names a system sound (the sound played is entry n + 16), so only a row
    // past the Sound list is out of reach.
    if (r.nDb == DB_SOUND && m_vecParam[0] < 0) continue;
    ClampRef(m_vecParam[0], RefDatabaseRows(r.nDb), r.nWanted);
  }

  if (!IsItemCmd() && m_nKind == CMD_SWORD && m_holdShot) {
    ClampRef(m_holdShot->m_nMoveType, RefDatabaseRows(DB_SWORDTYPE), 0);
    m_nTime = static_cast<int16_t>(SwordTime(m_holdShot->m_nMoveType, m_nTime));
  }

  for (auto& flow : m_vecFlow) flow.Validate();
}

void cEdCmd::ValidateRefs() {
  if (!IsItemCmd() && (m_nKind == CMD_SHOT || m_nKind == CMD_SWORD) && m_holdShot) {
    cEdShot& shot = *m_holdShot;
    if (shot.m_nItemPal == 1 || shot.m_nItemPal == 2) {
      if (Outside(shot.m_nItem, RefPaletteCount(shot.m_nItemPal - 1, PAL_ITEM))) {
        shot.m_nItemPal = 0;
        shot.m_nItem = 0;
      }
    }
  }

  if (!IsItemCmd() && m_nKind >= CMD_SUMMON_BLOCK && m_nKind <= CMD_SUMMON_ITEM && m_holdShot) {
    cEdShot& shot = *m_holdShot;
    static constexpr PALLIST s_aList[] = {PAL_BLOCK, PAL_CHARA, PAL_ITEM};
    if (shot.m_nSummonPal == 0 || shot.m_nSummonPal == 1)
      ClampSummonRef(shot.m_nSummonIndex, RefPaletteCount(shot.m_nSummonPal, s_aList[m_nKind - CMD_SUMMON_BLOCK]));
  }

  if (m_nKind == (IsItemCmd() ? int{ITEMCMD_GET_ITEM} : int{CMD_GET_ITEM}) && m_vecParam.size() >= 2) {
    if (m_vecParam[0] == 0 || m_vecParam[0] == 1) ClampPaletteRef(m_vecParam[1], RefPaletteCount(m_vecParam[0], PAL_ITEM));
  }

  for (auto& flow : m_vecFlow) flow.ValidateRefs();
}
