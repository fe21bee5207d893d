// Brings System data read from an older file to the current form, step by step in ascending
// order of the version each step belongs to; entries added in the middle of a list are inserted
// at fixed places within a fixed length so that every later entry keeps its number.
#include "base/guarded.h"
#include "data/system_data.h"
#include "host/text/cp932.h"

namespace {

// Sets the list to exactly n entries: a shorter list grows with value-initialised entries and a
// longer one is cut, so the fixed places that InsertAt writes to always exist.
template <class T>
void BringTo(std::vector<T>& v, size_t n) {
  v.resize(n);
}

// Entries i..L-2 move up by one, the last entry is dropped and entry i becomes value.
template <class T>
void InsertAt(std::vector<T>& v, int i, const T& value) {
  // The length stays fixed. The loop runs from high to low so each entry is copied before it is
  // overwritten. For example, with {a,b,c,d} and i = 1, c goes to index 3 and b to index 2, then
  // index 1 takes the value, giving {a,value,b,c}.
  int nLen = static_cast<int>(v.size());
  for (int k = nLen - 1; k > i; --k) VecAt(v, k) = VecAt(v, k - 1);
  VecAt(v, i) = value;
}

cSysIniKey IntKey(const char* szKey, int nValue) {
  cSysIniKey key;
  key.Set(szKey, nValue);
  return key;
}

cCmd EnabledCmd(const std::string& strText) {
  cCmd cmd;
  cmd.m_bEnable = 1;
  cmd.m_strText = strText;
  return cmd;
}

}  // namespace

// Each step is guarded by v < N, so a file of version 150 runs every step from 157 upward in the
// written order. Steps that insert into the same list rely on the entries earlier steps placed
// there, so reordering them would shift those numbers. The version comes from g_nReadVersion.
void cSystemData::Upgrade() {
  const unsigned v = g_nReadVersion;
  if (v < 113) m_bKeepFlaggedFlows = 0;
  if (v < 157) m_bTitleModePicture = 0;
  if (v < 167) m_bMapShowScore = m_bMenuShowTotal = m_bSelectShowBest = m_bSelectShowTotal = 1;
  if (v < 168) {
    BringTo(m_vecCarryOn, SYS_CARRY_SWITCHES);
    // BringTo comes first so index 16 exists even when the file held a shorter list.
    InsertAt<uint8_t>(m_vecCarryOn, 16, 1);
  }
  if (v < 169) {
    BringTo(m_vecMapMenu, SYS_MAP_MENU);
    InsertAt(m_vecMapMenu, 1, EnabledCmd(SJ("オートセーブ")));
    BringTo(m_vecText, SYS_TEXTS);
    // Three inserts at the same place push each other up, so they end in reverse of call order:
    // the last one inserted stands at 12, the middle one at 13 and the first one at 14.
    InsertAt(m_vecText, 12, SJ("保存先が不明です！一度は「セーブ」して下さい！"));
    InsertAt(m_vecText, 12, SJ("オートセーブＯＦＦ"));
    InsertAt(m_vecText, 12, SJ("オートセーブＯＮ"));
  }
  if (v < 170) m_bFontCentre = 0;
  if (v < 181) {
    // The loop is also bounded by the list's size, so rank rows the file lacks are not created
    // here.
    for (int c = 0; c < SYS_CATEGORIES && static_cast<size_t>(c) < m_vecRankSetting.size(); ++c) {
      cSysFlagRow& row = m_vecRankSetting[static_cast<size_t>(c)];
      BringTo(row.m_vecGenre, SYS_RANK_GENRES);
      // Indices 3 and 4 are written right after the resize, which needs SYS_RANK_GENRES to be at
      // least 5.
      row.m_vecGenre[3] = 0;
      row.m_vecGenre[4] = 0;
    }
    BringTo(m_vecText, SYS_TEXTS);
    InsertAt(m_vecText, 8, SJ("残りHP"));
    // Inserting at 8 and then at 9 keeps the two texts in call order, unlike the same-place
    // inserts for 169.
    InsertAt(m_vecText, 9, SJ("残りSP"));
  }
  if (v < 184) m_bRecordReplay = 1;
  if (v < 185) m_bExtraLife = 1;
  if (v < 187) {
    m_bFullColour = 0;
    m_byTransR = 0;
    m_byTransG = 177;
    m_byTransB = 0;
  }
  if (v < 188) m_bStoryRestoreVars = m_bChallengeRestoreVars = m_bFreeRestoreVars = 1;
  if (v < 191) {
    // Assigns exactly four entries, whatever the list held before.
    m_vecUnlimitedLives = {0, 0, 0, 1};
    m_bStoryMissPrompt = 0;
    m_bMapShowLives = 0;
  }
  if (v < 192) m_bTestRestoreVars = 1;
  if (v < 193) {
    BringTo(m_vecText, SYS_TEXTS);
    InsertAt(m_vecText, 22, SJ("リトライ"));
    InsertAt(m_vecText, 23, SJ("マップへ戻る"));
  }
  if (v < 201) {
    BringTo(m_vecCarryOn, SYS_CARRY_SWITCHES);
    InsertAt<uint8_t>(m_vecCarryOn, 14, 0);
  }
  if (v < 202) m_vecSysBgmLoop.assign(SYS_SCREENS, 1);
  if (v < 205) m_nFontFace = FONT_FACE_DEFAULT;
  if (v < 210) {
    BringTo(m_vecCarryOn, SYS_CARRY_SWITCHES);
    InsertAt<uint8_t>(m_vecCarryOn, 9, 0);
  }
  if (v < 214) m_bCompat214 = 1;
  if (v < 224) m_bStoryRetry = m_bChallengeRetry = 0;
  if (v < 261) m_bCompat261 = 1;
  if (v < 272) m_bDeathCheck = 0;
  if (v < 286) {
    BringTo(m_vecIniKey, SYS_INI_KEYS);
    // The new key takes place 0 and pushes every key up by one, so the key that stood at 2 is the
    // one read at 3 below.
    InsertAt(m_vecIniKey, 0, IntKey("Direct3D", 1));
    cSysIniKey& vsync = VecAt(m_vecIniKey, 3);
    if (vsync.m_nDefault >= 3) vsync.m_nDefault = 2;
  }
  if (v < 287) m_bD3DColourSwap = 0;
  // Derived from m_bFullColour, which the step for 187 already set to 0 for older files, so those
  // files get 1.
  if (v < 289) m_bColourAnim8 = m_bFullColour == 0 ? 1 : 0;
  if (v < 501) m_vecCarryLoseOnMiss.assign(SYS_CARRY_SWITCHES, 0);
  if (v < 515) m_nColourAnimStep = 16;
  if (v < 525) m_bCompat525 = 1;
  if (v < 555) m_bCompat555 = 1;
  if (v < 567) {
    BringTo(m_vecIniKey, SYS_INI_KEYS);
    // Both this step and the next insert at 4. A file before 567 first gets DD_VideoStretch at 4,
    // then D3D_FontCache at 4 and DD_FontCache at 5, which leaves DD_VideoStretch at 6.
    InsertAt(m_vecIniKey, 4, IntKey("DD_VideoStretch", 0));
  }
  if (v < 568) {
    BringTo(m_vecIniKey, SYS_INI_KEYS);
    InsertAt(m_vecIniKey, 4, IntKey("D3D_FontCache", 0));
    InsertAt(m_vecIniKey, 5, IntKey("DD_FontCache", 1));
  }
  if (v < 587) {
    BringTo(m_vecStatusRow, SYS_STATUS_ROWS);
    // BringTo guarantees that rows 2 and 3 exist before they are indexed.
    for (int i : {2, 3}) {
      m_vecStatusRow[static_cast<size_t>(i)].m_nWarn = 33;
      m_vecStatusRow[static_cast<size_t>(i)].m_bWarnPercent = 1;
    }
  }
  // Versions 617 to 636 get 0, and 616 and below get 1.
  if (v < 637) m_bCompat617 = v <= 616 ? 1 : 0;
  if (v < 669) m_bCompat669 = 1;
  if (v < 670) {
    m_nD3DDepth = 0;
    m_nDDDepth = 2;
  }
  if (v < 672) {
    BringTo(m_vecIniKey, SYS_INI_KEYS);
    // Overwrites whatever key stands at index 9 instead of inserting one.
    VecAt(m_vecIniKey, 9).Set("English", 0);
  }
  if (v < 677) m_bCompat677 = 1;
  if (v < 695) m_bCompat695 = 1;
  if (v < 696) m_bCompat696 = 1;
  if (v < 697) m_bCompat697 = 1;
  if (v < 721) m_bCompat721 = 1;
  if (v < 728) m_bCompat728 = 1;
  if (v < 733) m_bCompat733 = 1;
  if (v < 744) m_bCompat744 = 1;
  if (v < 749) m_bCompat749 = 1;
  if (v < 752) m_bCompat752 = 1;
  if (v < 756) {
    BringTo(m_vecText, SYS_TEXTS);
    // Inserting at 22 pushes the two texts that the step for 193 placed at 22 and 23 up by one.
    InsertAt(m_vecText, 22, SJ("マップへ戻る"));
  }
  if (v < 757) m_bStoryPauseToMap = 0;
  if (v < 763) m_bCompat763a = m_bCompat763b = 1;
  if (v < 768) m_bCompat768 = 1;
  if (v < 773) m_bCompat773 = 1;
  if (v < 781) m_bCompat781 = 1;
  if (v < 782) m_bCompat782 = 1;
  if (v < 783) m_bCompat783 = 1;
  if (v < 793) m_bCompat793 = 1;
  if (v < 805) m_bCompat805 = 1;
}

// Pads each fixed-length list up to its required size, taking the entries at the same indices from
// a default-constructed cSystemData that is built once, on the first call. Entries already held
// are kept, and longer lists are not cut. fill reads def[i] for i below n, so each default list
// must hold at least n entries.
void cSystemData::FillMinimumLists() {
  static const cSystemData s_def;
  auto fill = [](auto& v, const auto& def, size_t n) {
    for (size_t i = v.size(); i < n; ++i) v.push_back(def[i]);
  };
  fill(m_vecCarryOn, s_def.m_vecCarryOn, SYS_CARRY_SWITCHES);
  fill(m_vecCarryLoseOnMiss, s_def.m_vecCarryLoseOnMiss, SYS_CARRY_SWITCHES);
  fill(m_vecStatusRow, s_def.m_vecStatusRow, SYS_STATUS_ROWS);
  fill(m_vecStartLives, s_def.m_vecStartLives, SYS_CATEGORIES);
  fill(m_vecUnlimitedLives, s_def.m_vecUnlimitedLives, SYS_CATEGORIES);
  fill(m_vecRankSetting, s_def.m_vecRankSetting, SYS_CATEGORIES);
  // Genre rows are padded with 0 rather than from the defaults. This covers rows the file held as
  // well as rows just added.
  for (auto& row : m_vecRankSetting)
    if (row.m_vecGenre.size() < SYS_RANK_GENRES) row.m_vecGenre.resize(SYS_RANK_GENRES, 0);
  fill(m_vecText, s_def.m_vecText, SYS_TEXTS);
  fill(m_vecSysSound, s_def.m_vecSysSound, SYS_SOUNDS);
  fill(m_vecSysBgm, s_def.m_vecSysBgm, SYS_SCREENS);
  fill(m_vecSysBgmLoop, s_def.m_vecSysBgmLoop, SYS_SCREENS);
  fill(m_vecTitleMenu, s_def.m_vecTitleMenu, SYS_TITLE_MENU);
  fill(m_vecMapMenu, s_def.m_vecMapMenu, SYS_MAP_MENU);
  fill(m_vecOptionMenu, s_def.m_vecOptionMenu, SYS_OPTION_MENU);
  fill(m_vecRankModeText, s_def.m_vecRankModeText, SYS_RANK_MODES);
  fill(m_vecIniKey, s_def.m_vecIniKey, SYS_INI_KEYS);
}
