/*
 * Reads and writes the project settings record and its two row types. Integer fields go through
 * the cRecord field list, which is registered per version so that fields added later are skipped
 * for lower versions. The variable-length lists follow the record in a fixed order, through shared
 * helpers and a local text-list reader and writer. Read checks each list against g_nReadVersion,
 * then upgrades older data, fills the lists to their game lengths and validates. Write validates
 * first and always emits the current layout.
 */
#include "data/system_data.h"

#include <algorithm>

#include "base/guarded.h"

cSystemData g_SystemData;

namespace {

// A text list: u32 count, then each text as u32 length + 1 and, unless that is 1, the text and
// its NUL.
bool ReadTextVector(cRecFile& fp, std::vector<std::string>& v) {
  uint32_t n = 0;
  if (!fp.ReadU32(n)) return false;
  // Each entry needs at least its 4-byte length, so a count above a quarter of the bytes left
  // cannot fit and is refused before any allocation; with 10 bytes left, at most 2 entries pass.
  if (n > fp.BytesLeft() / 4) {
    fp.Fail();
    return false;
  }
  v.assign(n, std::string());
  std::string strBuf;
  for (auto& s : v) {
    uint32_t nLen = 0;
    if (!fp.ReadU32(nLen)) return false;
    // The stored length counts the NUL, so 0 is malformed, and a length beyond the remaining bytes
    // cannot be read.
    if (nLen == 0 || nLen > fp.BytesLeft()) {
      fp.Fail();
      return false;
    }
    // Length 1 is an empty text with no bytes stored, so the entry stays empty.
    if (nLen == 1) continue;
    strBuf.resize(nLen);
    fp.ReadBytes(strBuf.data(), nLen);
    // Keeps the text up to its first NUL, or all nLen bytes when none is found; a length of 4
    // holding "ab" and two NULs gives "ab".
    size_t nEnd = strBuf.find('\0');
    s.assign(strBuf, 0, nEnd == std::string::npos ? nLen : nEnd);
  }
  return !fp.Failed();
}

void WriteTextVector(cRecFile& fp, std::vector<std::string>& v) {
  fp.WriteU32(static_cast<uint32_t>(v.size()));
  for (auto& s : v) {
    // An embedded NUL truncates the caller's text in place, so the written length matches what the
    // reader keeps; "HP" is written as 3, then H, P and NUL.
    size_t nEnd = s.find('\0');
    if (nEnd != std::string::npos) s.resize(nEnd);
    fp.WriteU32(static_cast<uint32_t>(s.size() + 1));
    if (!s.empty()) fp.WriteBytes(s.c_str(), s.size() + 1);
  }
}

}  // namespace

// ---------------------------------------------------------------- status row

cSysStatusRow::cSysStatusRow() {
  RegisterFields(DATA_VERSION);
  Reset();
}

cSysStatusRow& cSysStatusRow::operator=(const cSysStatusRow& src) {
  cRecord::operator=(src);
  m_bShow = src.m_bShow;
  m_bIcon = src.m_bIcon;
  m_strLabel = src.m_strLabel;
  m_bShowNumber = src.m_bShowNumber;
  m_nWidth = src.m_nWidth;
  m_nWarn = src.m_nWarn;
  m_bWarnPercent = src.m_bWarnPercent;
  return *this;
}

void cSysStatusRow::RegisterFields(unsigned nVersion) {
  ClearFieldList();
  AddIntField(&m_bShow, 1);
  AddIntField(&m_bIcon, 1);
  AddIntField(&m_nWidth, 1);
  // Registration order is file order, so the width comes before the show-number flag; the gated
  // fields exist only from versions 204 and 587.
  if (nVersion >= 204) AddIntField(&m_bShowNumber, 1);
  if (nVersion >= 587) {
    AddIntField(&m_nWarn, 1);
    AddIntField(&m_bWarnPercent, 1);
  }
  AddStringField(&m_strLabel);
}

bool cSysStatusRow::Read(cRecFile& fp) {
  bool bOk = cRecord::Read(fp);
  // Files before 204 hold no show-number flag, so it is forced on after the read.
  if (g_nReadVersion < 204) m_bShowNumber = 1;
  return bOk;
}

// ---------------------------------------------------------------- ranking setting row

cSysFlagRow::cSysFlagRow() {
  RegisterFields(DATA_VERSION);
  Reset();
}

cSysFlagRow& cSysFlagRow::operator=(const cSysFlagRow& src) {
  cRecord::operator=(src);
  m_bRanking = src.m_bRanking;
  m_vecGenre = src.m_vecGenre;
  return *this;
}

void cSysFlagRow::RegisterFields(unsigned) {
  ClearFieldList();
  AddIntField(&m_bRanking, 1);
}

bool cSysFlagRow::Read(cRecFile& fp) {
  if (!cRecord::Read(fp)) return false;
  // The genre list follows the registered fields in the file and is read only when they succeeded.
  return ReadValueVector(fp, m_vecGenre);
}

bool cSysFlagRow::Write(cRecFile& fp) {
  cRecord::Write(fp);
  WriteValueVector(fp, m_vecGenre);
  return true;
}

// ---------------------------------------------------------------- System data

cSystemData::cSystemData() {
  RegisterFields(DATA_VERSION);
  SetDefault();
}

// Both bases are default-constructed and then assigned; an implicit copy would bind the reference
// members to the source's lists instead of this object's.
cSystemData::cSystemData(const cSystemData& src) : cRecord(), cSystemDataBody() { *this = src; }

cSystemData& cSystemData::operator=(const cSystemData& src) {
  cRecord::operator=(src);
  // Only the record part and the body are copied; the reference members keep referring to this
  // object's own lists.
  cSystemDataBody::operator=(src);
  return *this;
}

void cSystemData::RegisterFields(unsigned nVersion) {
  ClearFieldList();
  // Registers a field only when the version is at least nSince, so 0 means every version; the call
  // order is the file order.
  auto add = [&](int32_t* p, unsigned nSince) {
    if (nVersion >= nSince) AddIntField(p, 1);
  };
  add(&m_bExtraLife, 185);
  add(&m_nExtraLifeScore, 0);
  add(&m_bPauseStatusPanel, 0);
  add(&m_bFontIcons, 0);
  add(&m_nFontFace, 205);
  add(&m_bFontCentre, 170);
  add(&m_bKeepFlaggedFlows, 113);
  add(&m_bRecordReplay, 184);
  add(&m_bTitleModePicture, 157);
  add(&m_bStoryKeepLives, 0);
  add(&m_bStoryMissPrompt, 191);
  add(&m_bMapShowLives, 191);
  add(&m_nStageCount, 0);
  add(&m_bAllStagesOpen, 0);
  add(&m_bMapShowScore, 167);
  add(&m_bMenuShowTotal, 167);
  add(&m_bStoryRestoreVars, 188);
  add(&m_bStoryRetry, 224);
  add(&m_bSelectShowBest, 167);
  add(&m_bSelectShowTotal, 167);
  add(&m_bChallengeRestoreVars, 188);
  add(&m_bChallengeRetry, 224);
  add(&m_bFreeRestoreVars, 188);
  add(&m_bTestRestoreVars, 192);
  add(&m_bFullColour, 187);
  if (nVersion >= 187) {
    AddCharField(&m_byTransR, 1);
    AddCharField(&m_byTransG, 1);
    AddCharField(&m_byTransB, 1);
  }
  add(&m_bCompat214, 214);
  // Present only in files from 221 to 259; later layouts leave it out.
  if (nVersion >= 221 && nVersion <= 259) AddIntField(&m_nDiscard221, 1);
  add(&m_bCompat261, 261);
  add(&m_bDeathCheck, 272);
  add(&m_bD3DColourSwap, 287);
  add(&m_nColourAnimStep, 515);
  add(&m_bColourAnim8, 289);
  add(&m_bStoryPauseToMap, 757);
  add(&m_bCompat525, 525);
  add(&m_bCompat555, 555);
  add(&m_bCompat617, 637);
  add(&m_bCompat669, 669);
  add(&m_bCompat677, 677);
  add(&m_bCompat695, 695);
  add(&m_bCompat696, 696);
  add(&m_bCompat697, 697);
  add(&m_bCompat721, 721);
  add(&m_bCompat728, 728);
  add(&m_bCompat733, 733);
  add(&m_bCompat744, 744);
  add(&m_bCompat749, 749);
  add(&m_bCompat752, 752);
  add(&m_bCompat763a, 763);
  add(&m_bCompat763b, 763);
  add(&m_bCompat768, 768);
  add(&m_bCompat773, 773);
  add(&m_bCompat781, 781);
  add(&m_bCompat782, 782);
  add(&m_bCompat783, 783);
  add(&m_bCompat793, 793);
  add(&m_bCompat805, 805);
  add(&m_nD3DDepth, 670);
  add(&m_nDDDepth, 670);
  AddStringField(&m_strTitle);
}

bool cSystemData::Read(cRecFile& fp) {
  // The file's version gates each list below; a file of 190, for example, reads the ranking
  // settings (186) but not the unlimited-lives list (191) or the BGM loop list (202).
  const unsigned v = g_nReadVersion;
  bool bOk = cRecord::Read(fp);
  // The lists come in the same order Write uses, and each && stops reading after the first
  // failure.
  bOk = bOk && ReadValueVector(fp, m_vecCarryOn);
  if (v >= 501) bOk = bOk && ReadValueVector(fp, m_vecCarryLoseOnMiss);
  bOk = bOk && ReadVector(fp, m_vecStatusRow);
  bOk = bOk && ReadValueVector(fp, m_vecStartLives);
  if (v >= 191) bOk = bOk && ReadValueVector(fp, m_vecUnlimitedLives);
  if (v >= 186) bOk = bOk && ReadVector(fp, m_vecRankSetting);
  bOk = bOk && ReadTextVector(fp, m_vecText);
  bOk = bOk && ReadTextVector(fp, m_vecSysSound);
  bOk = bOk && ReadValueVector(fp, m_vecSysBgm);
  if (v >= 202) bOk = bOk && ReadValueVector(fp, m_vecSysBgmLoop);
  bOk = bOk && ReadVector(fp, m_vecTitleMenu);
  bOk = bOk && ReadVector(fp, m_vecMapMenu);
  bOk = bOk && ReadVector(fp, m_vecOptionMenu);
  if (v >= 674) bOk = bOk && ReadTextVector(fp, m_vecRankModeText);
  bOk = bOk && ReadVector(fp, m_vecIniKey);
  if (!bOk) return false;
  // Upgrade, filling and range checks run only once every list has been read.
  if (v < DATA_VERSION) Upgrade();
  FillMinimumLists();
  Validate();
  return true;
}

bool cSystemData::Write(cRecFile& fp) {
  // Values are range-checked before writing, and every list is written whatever the file's age, so
  // the output is always the current layout.
  Validate();
  cRecord::Write(fp);
  WriteValueVector(fp, m_vecCarryOn);
  WriteValueVector(fp, m_vecCarryLoseOnMiss);
  WriteVector(fp, m_vecStatusRow);
  WriteValueVector(fp, m_vecStartLives);
  WriteValueVector(fp, m_vecUnlimitedLives);
  WriteVector(fp, m_vecRankSetting);
  WriteTextVector(fp, m_vecText);
  WriteTextVector(fp, m_vecSysSound);
  WriteValueVector(fp, m_vecSysBgm);
  WriteValueVector(fp, m_vecSysBgmLoop);
  WriteVector(fp, m_vecTitleMenu);
  WriteVector(fp, m_vecMapMenu);
  WriteVector(fp, m_vecOptionMenu);
  WriteTextVector(fp, m_vecRankModeText);
  WriteVector(fp, m_vecIniKey);
  return true;
}

void cSystemData::Validate() { Validate(GetBgmRecordCount()); }

void cSystemData::Validate(int nMusicCount) {
  // With 10 music records, a number of 10 or -1 becomes 0.
  for (auto& n : m_vecSysBgm)
    if (n < 0 || n >= nMusicCount) n = 0;
  if (m_nFontFace < 0 || m_nFontFace >= FONT_FACES) m_nFontFace = FONT_FACE_DEFAULT;
  // The save data keeps one record per numbered stage.
  m_nStageCount = std::clamp(m_nStageCount, 0, MAX_STAGE_COUNT);
}

int cSystemData::GetRankGenreCount(int nCategory) {
  cSysFlagRow& row = VecAt(m_vecRankSetting, nCategory);
  // An unranked category gives 0 whatever its genre flags hold.
  if (!row.m_bRanking) return 0;
  int n = 0;
  // Counts nonzero genre bytes; flags 1,0,1,1,0 give 3.
  for (uint8_t b : row.m_vecGenre)
    if (b) ++n;
  return n;
}
