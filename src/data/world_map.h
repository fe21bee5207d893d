// The world map: a grid of 32-pixel cells, each showing one chip kind, with events on some
// cells; an event holds stage entries, and the first entry whose conditions hold decides what
// the event is at the moment. Read once from data\WorldMap.dat; never written by the game.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/record.h"

// One chip kind; its index in the chip list is its chip number.
class cWorldChip : public cRecord {
 public:
  cWorldChip();
  cWorldChip(const cWorldChip& src) : cRecord() { *this = src; }
  cWorldChip& operator=(const cWorldChip& src);
  void RegisterFields(unsigned nVersion) override;

  int32_t m_nValue = 0;    // stored only
  int32_t m_bBlocked = 0;  // 1: the cursor cannot enter cells of this chip
  int32_t m_nPicture = 0;  // cell of bmp\WorldMapChip.bmp (5 cells per row)
  std::string m_strText;   // stored only
  std::string m_strName;
};

// One stage entry of an event.
class cWorldEventStage : public cRecord {
 public:
  cWorldEventStage();
  cWorldEventStage(const cWorldEventStage& src) : cRecord() { *this = src; }
  cWorldEventStage& operator=(const cWorldEventStage& src);
  void RegisterFields(unsigned nVersion) override;
  bool Read(cRecFile& fp) override;
  void SetDefault();

  int32_t m_nKind = 0;       // 0 a stage to enter, 2 a wall, others neither
  int32_t m_nIcon = 0;       // row of bmp\WorldEvent.bmp
  int32_t m_nStageNo = 0;    // handed to the stage when it starts from this entry
  int32_t m_bAsk = 0;
  int32_t m_bReplay = 0;
  int32_t m_nAfterClear = 0;
  int32_t m_nFlag = 0;       // above 0: active only while this world flag is set
  int32_t m_nVar = 0;        // non-zero: the common variable compared
  int32_t m_nValue = 0;      // compared with
  int32_t m_nCompare = 0;    // comparison code 0..7
  int32_t m_nTotal = 0;      // required total score (since 209)
  int32_t m_bNumbered = 0;   // a numbered variant of the stage (since 758)
  int32_t m_nNumber1 = 1;
  int32_t m_nNumber2 = 0;
  std::string m_strName;     // caption
  std::string m_strStage;    // stage file
};

// An event on the map and its stage entries.
class cWorldEvent : public cRecord {
 public:
  cWorldEvent();
  cWorldEvent(const cWorldEvent& src) : cRecord() { *this = src; }
  cWorldEvent& operator=(const cWorldEvent& src);
  void RegisterFields(unsigned nVersion) override;
  bool Read(cRecFile& fp) override;
  bool Write(cRecFile& fp) override;
  void SetDefault();

  int32_t m_nX = 0;
  int32_t m_nY = 0;
  std::string m_strName;
  std::vector<cWorldEventStage> m_vecStage;
};

class cWorldMapData : public cRecord {
 public:
  // The largest grid a map file may describe (cells, pitch x height) and the largest pitch.
  static constexpr int64_t MAX_CELLS = int64_t{1} << 24;
  static constexpr int MAX_PITCH_SHIFT = 15;

  cWorldMapData();
  cWorldMapData(const cWorldMapData& src) : cRecord() { *this = src; }
  cWorldMapData& operator=(const cWorldMapData& src);
  void RegisterFields(unsigned nVersion) override;
  bool Read(cRecFile& fp) override;
  bool Write(cRecFile& fp) override;

  void SetDefault();
  // Re-lays the grid for a new size, keeping every cell that still lies on the map; 0 (and no
  // change) for a size below 1 or too large.
  int SetSize(int nWidth, int nHeight);
  // The first event on cell (x, y), or null.
  cWorldEvent* GetEvent(int x, int y);
  // 1 when a stage entry of kind 0 on the map stands for the stage of this key.
  int HasStageEntry(const std::string& strKey, int bNumbered, int nNumber1, int nNumber2);
  // Keeps the start point, the events and the cells' chip numbers inside the map.
  void Validate();
  // The chip number of cell (x, y); 0 outside the grid.
  int GetCell(int x, int y) const;

  int32_t m_nWidth = 0;
  int32_t m_nHeight = 0;
  int32_t m_nPitch = 0;
  int32_t m_nPitch_Shift = 0;
  std::vector<cWorldChip> m_vecChip;
  std::vector<int32_t> m_vecCell;  // row-major, (y << shift) + x; a file may hold fewer than pitch x height
  std::vector<cWorldEvent> m_vecEvent;
  std::vector<cWorldEvent> m_vecEventSub;
  int32_t m_nStartX = 0;
  int32_t m_nStartY = 0;
  int32_t m_nBackColor = 0;
  int32_t m_bBackPicture = 0;
  std::string m_strName;
  std::string m_strBackPicture;

 private:
  bool CheckGeometry() const;
};

extern cWorldMapData g_WorldMapData;
