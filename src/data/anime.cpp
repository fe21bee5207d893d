/*
 * Reads, writes and defaults the animation records: a frame is three int fields, an animation is
 * its header fields followed by a list of frames, and a set is its header followed by a list of
 * state animations. Read and Write handle the base record's fields first and the owned list
 * second, so the list always follows the header in the file. A set keeps exactly four states after
 * SetDefault and after reading a file older than version 128, with short lists padded by default
 * animations.
 */
#include "data/anime.h"

#include "data/db_list_read.h"
#include "host/text/cp932.h"

namespace {

constexpr size_t BASIC_STATES = 4;

// Makes the state list exactly four long, padding with default animations.
void FitBasicStates(std::vector<cEdAnime>& v) {
  // A longer list is cut, so any state past the fourth is lost; six read states become four.
  if (v.size() > BASIC_STATES) v.resize(BASIC_STATES);
  while (v.size() < BASIC_STATES) {
    cEdAnime a;
    // The cEdAnime constructor does not register fields, so they are registered here before
    // SetDefault.
    a.RegisterFields(DATA_VERSION);
    a.SetDefault();
    v.push_back(a);
  }
}

}  // namespace

// ---------------------------------------------------------------- frame

cEdAnimeFrame::cEdAnimeFrame() {
  Reset();
  // Reset clears the fields, so the frame time of 1 has to be set after it.
  m_nFrameTime = 1;
}

void cEdAnimeFrame::RegisterFields(unsigned) {
  ClearFieldList();
  AddIntField(&m_nCell, 1);
  AddIntField(&m_nFrameTime, 1);
  AddIntField(&m_bLock, 1);
}

// ---------------------------------------------------------------- animation

cEdAnime::cEdAnime() {
  Reset();
  // A new animation starts with one frame rather than an empty list.
  m_vecFrame.resize(1);
  m_nEditValue2 = 1;
}

void cEdAnime::RegisterFields(unsigned nVersion) {
  ClearFieldList();
  // The three editor values exist in the file only from version 55; older records hold just the
  // name.
  if (nVersion >= 55) {
    AddShortField(&m_nEditValue1, 1);
    AddCharField(&m_nEditValue2, 1);
    AddShortField(&m_nEditValue3, 1);
  }
  AddStringField(&m_strName);
}

void cEdAnime::SetDefault() {
  Reset();
  m_nEditValue1 = 0;
  m_nEditValue3 = 0;
  // assign replaces all frames, so a defaulted animation has exactly one default frame.
  m_vecFrame.assign(1, cEdAnimeFrame());
  m_nEditValue2 = 1;
}

bool cEdAnime::Read(cRecFile& fp) {
  if (!cRecord::Read(fp)) return false;
  return ReadOwnedList(fp, m_vecFrame);
}

bool cEdAnime::Write(cRecFile& fp) {
  cRecord::Write(fp);
  return WriteVector(fp, m_vecFrame);
}

// ---------------------------------------------------------------- animation set

cEdAnimeSet::cEdAnimeSet() { SetDefault(); }

void cEdAnimeSet::RegisterFields(unsigned nVersion) {
  ClearFieldList();
  AddIntField(&m_nInvincibleCell, 1);
  AddIntField(&m_nAltCell, 1);
  // Records older than version 119 hold no fly cell.
  if (nVersion >= 119) AddIntField(&m_nFlyCell, 1);
  AddStringField(&m_strName);
}

void cEdAnimeSet::SetDefault() {
  Reset();
  m_strName.clear();
  m_nInvincibleCell = 4;
  m_nAltCell = 8;
  m_nFlyCell = 0;
  m_vecState.clear();
  FitBasicStates(m_vecState);
  m_vecState[0].m_strName = SJ("立ち");
  m_vecState[1].m_strName = SJ("立ち移動");
  m_vecState[2].m_strName = SJ("飛行");
  m_vecState[3].m_strName = SJ("飛行移動");
}

bool cEdAnimeSet::Read(cRecFile& fp) {
  if (!cRecord::Read(fp)) return false;
  if (!ReadOwnedList(fp, m_vecState)) return false;
  if (g_nReadVersion < 119) FitBasicStates(m_vecState);
  // Before 128 the list is padded and states 2 and 3 are renamed, whatever names were read; a
  // pre-119 file passes through both steps, and the second padding then changes nothing.
  if (g_nReadVersion < 128) {
    FitBasicStates(m_vecState);
    m_vecState[2].m_strName = SJ("飛行");
    m_vecState[3].m_strName = SJ("飛行移動");
  }
  return true;
}

bool cEdAnimeSet::Write(cRecFile& fp) {
  cRecord::Write(fp);
  return WriteVector(fp, m_vecState);
}
