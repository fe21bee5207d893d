/*
 * Save record of one stage's clear flag and best score; both are registered as single integer
 * fields, flag first, which fixes their order in the file.
 */
#include "data/stage_clear.h"

cStageClear::cStageClear() {
  RegisterFields(DATA_VERSION);
  Reset();
}

cStageClear& cStageClear::operator=(const cStageClear& src) {
  cRecord::operator=(src);
  m_bCleared = src.m_bCleared;
  m_nBestScore = src.m_nBestScore;
  return *this;
}

void cStageClear::RegisterFields(unsigned) {
  ClearFieldList();
  AddIntField(&m_bCleared, 1);
  AddIntField(&m_nBestScore, 1);
}
