/*
 * Registers the name, kind and five parameters of character and screen effect rows. Reading runs
 * the record body first, then upgrades files of version 510 or lower by resetting listed
 * parameters to their spec defaults.
 */
#include "data/db_chara_scr_effect.h"

#include <span>

#include "data/effect_param_spec.h"

namespace {

// Files up to version 510 stored a coarseness of another scale for a few kinds; those rows
// take the table's default.
constexpr unsigned COARSENESS_VERSION = 510;

struct COARSEFIX {
  int32_t nKind;
  int nParam;
};

// For an entry whose kind matches the row, it replaces that parameter with
// aSpec[kind][param].m_nDefault. A character row of kind 10 read from version 500 thus gets
// parameter 3 reset.
void FixCoarseness(cEdCharaEffect& row, std::span<const COARSEFIX> fixes, const PARAMSPEC (*aSpec)[EFFECT_PARAMS]) {
  if (g_nReadVersion > COARSENESS_VERSION) return;
  for (const COARSEFIX& f : fixes)
    if (row.m_nKind == f.nKind) row.m_anParam[f.nParam] = aSpec[f.nKind][f.nParam].m_nDefault;
}

// Each entry is {kind, parameter index}.
constexpr COARSEFIX s_aCharaFix[] = {{4, 4}, {5, 4}, {10, 3}};
constexpr COARSEFIX s_aScrFix[] = {{6, 4}, {7, 4}, {10, 3}};

}  // namespace

cEdCharaEffect::cEdCharaEffect() {
  Reset();
  m_nKind = 1;
}

void cEdCharaEffect::RegisterFields(unsigned) {
  ClearFieldList();
  AddStringField(&m_strName);
  AddIntField(&m_nKind, 1);
  AddIntField(m_anParam, 5);
}

bool cEdCharaEffect::Read(cRecFile& fp) {
  if (!cRecord::Read(fp)) return false;
  FixCoarseness(*this, s_aCharaFix, g_aCharaEffectParamSpec);
  return true;
}

bool cEdScrEffect::Read(cRecFile& fp) {
  if (!cRecord::Read(fp)) return false;
  FixCoarseness(*this, s_aScrFix, g_aScrEffectParamSpec);
  return true;
}
