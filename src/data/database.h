// The ten databases of a project, the tables derived from them at start-up (animation and
// effect patterns) and their load order.
#pragma once
#include <functional>
#include <span>
#include <vector>

#include "base/record.h"
#include "data/anime.h"
#include "data/db_chara_scr_effect.h"
#include "data/db_effect.h"
#include "data/db_file_rows.h"
#include "data/db_list.h"
#include "data/db_sword.h"

// Opens one database file for reading, as RecFileOpenRead does.
using DBFILEOPENER = std::function<RECFILE(const char* szPath)>;

class cDatabase : public cRecord {
 public:
  cDatabase();
  void SetDefault();
  // Reads the ten files in order; 0 at the first that cannot be read (after reporting it).
  int Load();
  // The same, with each file opened by fnOpen (given its Windows-form path) instead of from disk.
  int LoadWith(const DBFILEOPENER& fnOpen);

  // Rows in a list (every list holds at least row 0 once loaded).
  int RowCount(DBLIST nList) const;
  // The frames of a sword type; empty for a number outside the list.
  std::span<const cEdSwordFrame> SwordFrames(int nSwordType) const;

  std::vector<cEdAnimeSet> m_vecAnimeSet;
  std::vector<cEdAnime> m_vecAnime;
  std::vector<cEdBmpCharaExc> m_vecBmpCharaExc;
  std::vector<cEdSwordType> m_vecSwordType;
  std::vector<cEdEffect> m_vecEffect;
  std::vector<cEdCharaEffect> m_vecCharaEffect;
  std::vector<cEdScrEffect> m_vecScrEffect;
  std::vector<cEdPicture> m_vecPicture;
  std::vector<cEdSound> m_vecSound;
  std::vector<cEdBgm> m_vecBgm;
  // Copies of the effect rows for the reverse direction, whose start and end values the
  // reversed preparation swaps in place.
  std::vector<cEdCharaEffect> m_vecCharaEffectRev;
  std::vector<cEdScrEffect> m_vecScrEffectRev;
};

extern cDatabase g_Database;

extern std::vector<ANIMPATTERN> g_vAnimePattern;   // one pattern per Anime row
extern std::vector<ANIMPATTERN> g_vEffectPattern;  // one pattern per Effect row
// The effect sequences under the name the effect instances use.
inline std::vector<ANIMPATTERN>& g_vecEffectSeq = g_vEffectPattern;

void BuildAnimeSeq(std::vector<ANIMPATTERN>& vPattern);
void BuildEffectSeq(std::vector<ANIMPATTERN>& vPattern);

// The start-up step: loads g_Database, makes the reverse effect copies and builds the animation
// and effect patterns. 0 when the load failed (reported). The prepared effect states are made
// from the loaded rows afterwards (InitCharaEffectWork, InitScrEffectWork).
int InitDatabase();
int InitDatabase(const DBFILEOPENER& fnOpen);
