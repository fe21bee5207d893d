/*
 * Holds the world map's chip kinds, a cell grid addressed through a power-of-two pitch, and the
 * map's events with their stage entries, and reads and writes them as records. Each class
 * registers its scalar fields in file order in RegisterFields. Read and Write then handle the
 * nested lists after the base record, in the order chips, cells, events, sub events.
 * cWorldMapData::Read checks the grid's geometry once everything is read. Both Read and Write call
 * Validate so that the start point, the events and the cell numbers stay within the map. SetSize
 * lays out a new grid and carries old cells over by row and column.
 */
#include "data/world_map.h"

#include <algorithm>

#include "base/report_log.h"
#include "base/util.h"
#include "host/text/cp932.h"

cWorldMapData g_WorldMapData;

// ---------------------------------------------------------------- chip

cWorldChip::cWorldChip() {
  RegisterFields(DATA_VERSION);
  Reset();
}

cWorldChip& cWorldChip::operator=(const cWorldChip& src) {
  cRecord::operator=(src);
  m_nValue = src.m_nValue;
  m_bBlocked = src.m_bBlocked;
  m_nPicture = src.m_nPicture;
  m_strText = src.m_strText;
  m_strName = src.m_strName;
  return *this;
}

// The version is ignored: a chip always registers the same five fields in this order.
void cWorldChip::RegisterFields(unsigned) {
  ClearFieldList();
  AddIntField(&m_nValue, 1);
  AddIntField(&m_bBlocked, 1);
  AddIntField(&m_nPicture, 1);
  AddStringField(&m_strText);
  AddStringField(&m_strName);
}

// ---------------------------------------------------------------- stage entry

cWorldEventStage::cWorldEventStage() {
  RegisterFields(DATA_VERSION);
  SetDefault();
}

cWorldEventStage& cWorldEventStage::operator=(const cWorldEventStage& src) {
  cRecord::operator=(src);
  m_nKind = src.m_nKind;
  m_nIcon = src.m_nIcon;
  m_nStageNo = src.m_nStageNo;
  m_bAsk = src.m_bAsk;
  m_bReplay = src.m_bReplay;
  m_nAfterClear = src.m_nAfterClear;
  m_nFlag = src.m_nFlag;
  m_nVar = src.m_nVar;
  m_nValue = src.m_nValue;
  m_nCompare = src.m_nCompare;
  m_nTotal = src.m_nTotal;
  m_bNumbered = src.m_bNumbered;
  m_nNumber1 = src.m_nNumber1;
  m_nNumber2 = src.m_nNumber2;
  m_strName = src.m_strName;
  m_strStage = src.m_strStage;
  return *this;
}

// A field list registered for a version before 209 omits m_nTotal, and one registered for a
// version before 758 omits the three numbered fields.
void cWorldEventStage::RegisterFields(unsigned nVersion) {
  ClearFieldList();
  AddIntField(&m_nKind, 1);
  AddIntField(&m_nIcon, 1);
  AddIntField(&m_nStageNo, 1);
  AddIntField(&m_bAsk, 1);
  AddIntField(&m_bReplay, 1);
  AddIntField(&m_nAfterClear, 1);
  AddIntField(&m_nFlag, 1);
  AddIntField(&m_nVar, 1);
  AddIntField(&m_nValue, 1);
  AddIntField(&m_nCompare, 1);
  if (nVersion >= 209) AddIntField(&m_nTotal, 1);
  if (nVersion >= 758) {
    AddIntField(&m_bNumbered, 1);
    AddIntField(&m_nNumber1, 1);
    AddIntField(&m_nNumber2, 1);
  }
  AddStringField(&m_strName);
  AddStringField(&m_strStage);
}

bool cWorldEventStage::Read(cRecFile& fp) {
  // Fields an older file lacks keep the values of a new entry.
  if (g_nReadVersion < 758) {
    m_bNumbered = 0;
    m_nNumber1 = 1;
    m_nNumber2 = 0;
  }
  bool bOk = cRecord::Read(fp);
  // Cleared after the base read rather than before it, so any value left there is replaced for
  // files before 209.
  if (g_nReadVersion < 209) m_nTotal = 0;
  return bOk;
}

void cWorldEventStage::SetDefault() {
  Reset();
  // After Reset, m_nNumber1 is set back to 1, as in a new entry built from the member
  // initialisers.
  m_nNumber1 = 1;
}

// ---------------------------------------------------------------- event

cWorldEvent::cWorldEvent() {
  RegisterFields(DATA_VERSION);
  SetDefault();
}

cWorldEvent& cWorldEvent::operator=(const cWorldEvent& src) {
  cRecord::operator=(src);
  m_nX = src.m_nX;
  m_nY = src.m_nY;
  m_strName = src.m_strName;
  m_vecStage = src.m_vecStage;
  return *this;
}

void cWorldEvent::RegisterFields(unsigned) {
  ClearFieldList();
  AddIntField(&m_nX, 1);
  AddIntField(&m_nY, 1);
  AddStringField(&m_strName);
}

bool cWorldEvent::Read(cRecFile& fp) {
  // The stage list follows the event's own fields in the file; a failed base read returns before
  // the list is read.
  if (!cRecord::Read(fp)) return false;
  return ReadVector(fp, m_vecStage);
}

bool cWorldEvent::Write(cRecFile& fp) {
  cRecord::Write(fp);
  return WriteVector(fp, m_vecStage);
}

void cWorldEvent::SetDefault() {
  Reset();
  // A new event starts with exactly one default stage entry.
  m_vecStage.assign(1, cWorldEventStage());
}

// ---------------------------------------------------------------- the map

cWorldMapData::cWorldMapData() {
  RegisterFields(DATA_VERSION);
  SetDefault();
}

cWorldMapData& cWorldMapData::operator=(const cWorldMapData& src) {
  cRecord::operator=(src);
  m_nWidth = src.m_nWidth;
  m_nHeight = src.m_nHeight;
  m_nPitch = src.m_nPitch;
  m_nPitch_Shift = src.m_nPitch_Shift;
  m_vecChip = src.m_vecChip;
  m_vecCell = src.m_vecCell;
  m_vecEvent = src.m_vecEvent;
  m_vecEventSub = src.m_vecEventSub;
  m_nStartX = src.m_nStartX;
  m_nStartY = src.m_nStartY;
  m_nBackColor = src.m_nBackColor;
  m_bBackPicture = src.m_bBackPicture;
  m_strName = src.m_strName;
  m_strBackPicture = src.m_strBackPicture;
  return *this;
}

void cWorldMapData::RegisterFields(unsigned) {
  ClearFieldList();
  AddIntField(&m_nWidth, 1);
  AddIntField(&m_nHeight, 1);
  AddIntField(&m_nPitch, 1);
  AddIntField(&m_nPitch_Shift, 1);
  AddIntField(&m_nStartX, 1);
  AddIntField(&m_nStartY, 1);
  AddIntField(&m_nBackColor, 1);
  AddIntField(&m_bBackPicture, 1);
  AddStringField(&m_strName);
  AddStringField(&m_strBackPicture);
}

// Accepts only a grid with width and height of at least 1, a shift in 0..MAX_PITCH_SHIFT, a pitch
// exactly 1 << shift that is at least the width, and pitch × height of at most MAX_CELLS. For
// example, width 20 and height 15 with shift 5 and pitch 32 give 480 cells and pass. The product
// is formed in 64 bits, so a large height cannot overflow it.
bool cWorldMapData::CheckGeometry() const {
  if (m_nWidth < 1 || m_nHeight < 1) return false;
  if (m_nPitch_Shift < 0 || m_nPitch_Shift > MAX_PITCH_SHIFT) return false;
  if (m_nPitch != (1 << m_nPitch_Shift) || m_nPitch < m_nWidth) return false;
  return int64_t{m_nPitch} * m_nHeight <= MAX_CELLS;
}

bool cWorldMapData::Read(cRecFile& fp) {
  // Every step returns false at its first failure. The geometry is checked only after all lists
  // have been read, and a bad geometry also marks the file failed through fp.Fail.
  if (!cRecord::Read(fp)) return false;
  if (!ReadVector(fp, m_vecChip)) return false;
  if (!ReadValueVector(fp, m_vecCell)) return false;
  if (!ReadVector(fp, m_vecEvent) || !ReadVector(fp, m_vecEventSub)) return false;
  if (!CheckGeometry()) {
    ReportPrintf("err WorldMap : width %d height %d pitch %d shift %d", m_nWidth, m_nHeight, m_nPitch,
                 m_nPitch_Shift);
    fp.Fail();
    return false;
  }
  // The grid stays as the file holds it: cells a short grid lacks read as chip 0 (GetCell), so a
  // file cannot make the reader fill a grid larger than the file itself. The map needs at least one
  // chip kind.
  if (m_vecChip.empty()) m_vecChip.emplace_back();
  // Runs after the chip list is made non-empty, so cell numbers are checked against at least one
  // chip kind.
  Validate();
  return true;
}

bool cWorldMapData::Write(cRecFile& fp) {
  // Validate runs before writing, so the file holds the clamped start point and pruned events.
  Validate();
  cRecord::Write(fp);
  WriteVector(fp, m_vecChip);
  WriteValueVector(fp, m_vecCell);
  WriteVector(fp, m_vecEvent);
  return WriteVector(fp, m_vecEventSub);
}

void cWorldMapData::SetDefault() {
  Reset();
  m_strName = SJ("ワールド");
  m_nStartX = 9;
  m_nStartY = 7;
  m_nBackColor = 16;
  m_bBackPicture = 0;
  m_vecChip.assign(10, cWorldChip());
  // Chips 0..4 block the cursor and chips 5..9 do not; chip i shows picture cell i.
  for (int i = 0; i < 10; ++i) {
    cWorldChip& c = m_vecChip[static_cast<size_t>(i)];
    c.m_nPicture = i;
    c.m_bBlocked = i < 5 ? 1 : 0;
    c.m_strName = i < 5 ? SJ("通行不可") : SJ("通行可");
  }
  m_vecCell.clear();
  // With the geometry zeroed and the cells emptied, SetSize finds no old grid and copies nothing.
  m_nWidth = m_nHeight = m_nPitch = m_nPitch_Shift = 0;
  SetSize(20, 15);
  m_vecEvent.clear();
  m_vecEventSub.assign(1, cWorldEvent());
  m_vecEventSub[0].m_strName = SJ("デフォルト");
}

int cWorldMapData::SetSize(int nWidth, int nHeight) {
  if (nWidth <= 0 || nHeight <= 0) {
    DebugErrorBoxf("%s", SJC("SetSize()で 0 を指定しました！"));
    return 0;
  }
  int nShift = 0;
  // nShift counts the bits of nWidth-1, so 1 << nShift is the smallest power of two that is at
  // least nWidth. Width 20 gives 19, 9, 4, 2, 1, so shift 5 and pitch 32; width 32 also gives
  // pitch 32; width 1 gives shift 0 and pitch 1.
  for (int n = nWidth - 1; n != 0; n /= 2) ++nShift;
  // A rejected size returns before any member changes. The 64-bit product keeps a large height
  // from overflowing.
  if (nShift > MAX_PITCH_SHIFT || (int64_t{1} << nShift) * nHeight > MAX_CELLS) return 0;

  std::vector<int32_t> vecOld;
  int nOldWidth = m_nWidth, nOldHeight = m_nHeight, nOldShift = m_nPitch_Shift;
  // The old geometry and cells are saved here because the members are overwritten below.
  bool bCopy = !m_vecCell.empty();
  if (bCopy) {
    vecOld = m_vecCell;
    DebugErrorBoxf("nBeforeWidth = %d,nBeforePitch = %d,nBeforePitch_Shift = %d", m_nWidth, m_nPitch,
                   m_nPitch_Shift);
  }
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  m_nPitch_Shift = nShift;
  m_nPitch = 1 << nShift;
  m_vecCell.assign(static_cast<size_t>(m_nPitch) * static_cast<size_t>(nHeight), 0);
  // Copies only when the old shift is in range. Each kept cell keeps its (x, y), moving from index
  // (y << oldShift) + x to (y << nShift) + x. For example, cell (3, 2) moves from 67 at shift 5 to
  // 131 at shift 6. Cells beyond the old vector's length stay 0.
  if (bCopy && nOldWidth > 0 && nOldShift >= 0 && nOldShift <= MAX_PITCH_SHIFT) {
    int nRows = std::min(nOldHeight, nHeight), nCols = std::min(nOldWidth, nWidth);
    for (int y = 0; y < nRows; ++y)
      for (int x = 0; x < nCols; ++x) {
        size_t nFrom = (static_cast<size_t>(y) << nOldShift) + static_cast<size_t>(x);
        if (nFrom < vecOld.size())
          m_vecCell[(static_cast<size_t>(y) << nShift) + static_cast<size_t>(x)] = vecOld[nFrom];
      }
  }
  return 1;
}

cWorldEvent* cWorldMapData::GetEvent(int x, int y) {
  for (auto& e : m_vecEvent)
    if (e.m_nX == x && e.m_nY == y) return &e;
  return nullptr;
}

int cWorldMapData::GetCell(int x, int y) const {
  // The shift is range-checked before it is used in the shift below, and an index beyond a short
  // cell vector also reads as chip 0.
  if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight || m_nPitch_Shift < 0 || m_nPitch_Shift > MAX_PITCH_SHIFT)
    return 0;
  size_t i = (static_cast<size_t>(y) << m_nPitch_Shift) + static_cast<size_t>(x);
  return i < m_vecCell.size() ? m_vecCell[i] : 0;
}

int cWorldMapData::HasStageEntry(const std::string& strKey, int bNumbered, int nNumber1, int nNumber2) {
  for (auto& e : m_vecEvent)
    for (auto& s : e.m_vecStage) {
      if (s.m_nKind != 0) continue;
      std::string strName = s.m_strStage;
      StripExtension(strName);
      // After StripExtension, the last "-1" in the name becomes a dot and everything after it is
      // cut, so "abc-1" and "abc-1x" both become "abc.". A name without "-1" gets a dot appended,
      // so "abc" also becomes "abc.".
      size_t nPair = strName.rfind("-1");
      if (nPair != std::string::npos) {
        strName[nPair] = '.';
        strName.resize(nPair + 1);
      } else {
        strName += ".";
      }
      if (strName != strKey) continue;
      // An unnumbered key matches only unnumbered entries; a numbered key also needs both numbers
      // to be equal.
      if (!bNumbered) {
        if (!s.m_bNumbered) return 1;
      } else if (s.m_bNumbered && s.m_nNumber1 == nNumber1 && s.m_nNumber2 == nNumber2) {
        return 1;
      }
    }
  return 0;
}

void cWorldMapData::Validate() {
  // The upper clamp runs before the lower one, so a width of 0 puts the start at 0 rather than -1.
  if (m_nStartX >= m_nWidth) m_nStartX = m_nWidth - 1;
  if (m_nStartY >= m_nHeight) m_nStartY = m_nHeight - 1;
  // A start point left of or above the map would put the cursor off the grid.
  if (m_nStartX < 0) m_nStartX = 0;
  if (m_nStartY < 0) m_nStartY = 0;
  // Removes every event whose x is at or beyond the width or whose y is at or beyond the height.
  std::erase_if(m_vecEvent, [this](const cWorldEvent& e) { return e.m_nX >= m_nWidth || e.m_nY >= m_nHeight; });
  int nChips = static_cast<int>(m_vecChip.size());
  // A cell whose number is not a valid index into the chip list becomes chip 0.
  for (auto& c : m_vecCell)
    if (c < 0 || c >= nChips) c = 0;
}
