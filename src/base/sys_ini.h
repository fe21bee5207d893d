// "System.ini": how the game draws, set by the player or the editor. The keys and their defaults
// come from System data's key table; the file is read once at start over those defaults.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/record.h"
#include "host/wintypes.h"

// One key of "System.ini" with its default, as System data keeps its key table.
class cSysIniKey : public cRecord {
 public:
  cSysIniKey();
  cSysIniKey(const cSysIniKey& src) : cRecord() { *this = src; }
  cSysIniKey& operator=(const cSysIniKey& src);
  void RegisterFields(unsigned nVersion) override;

  void Set(std::string strKey, int nValue);
  void SetText(std::string strKey, std::string strValue);

  int32_t m_nKind = 0;  // 0 integer key, 1 text key
  std::string m_strKey;
  int32_t m_nDefault = 0;
  std::string m_strDefault;
};

struct SYSINI {
  int32_t m_nDirect3D;        // key 0: 0 DirectDraw, 1 Direct3D, 2 or more: ask at start
  int32_t m_nWindowMode;      // key 1: 0 full screen, 1 window, 2 window with a sizing border
  int32_t m_nBpp;             // key 2: 8, 16, 32; 0 chosen at start
  int32_t m_nVSync;           // key 3: 0 off, 1 on, 2 or more chosen at start
  int32_t m_nD3DFontCache;    // key 4
  int32_t m_nDDFontCache;     // key 5
  int32_t m_bDDVideoStretch;  // key 6
  int32_t m_nShowFps;         // key 7: 0 none, 2 small text, other values a window box
  int32_t m_bEnglish;         // key 9
  char m_szFreeStage[260];    // key 8: a stage file to play at start; empty = none
};

extern SYSINI g_SysIni;

// The longest key or value kept; longer ones are cut there and the rest is passed over.
constexpr size_t SYSINI_TEXT_MAX = 2047;
// Entries read at most from one file.
constexpr int SYSINI_ENTRY_MAX = 10000;

void SetSysIniDefaults(SYSINI* p, const std::vector<cSysIniKey>& keys);
// The longest System.ini read; a longer one is treated as unreadable.
constexpr size_t SYSINI_MAX_BYTES = size_t{1} << 20;
// Reads the file (a Windows-form path) over the record. 1 when it ends with an "Exit" line or a
// NUL byte (or after the last entry allowed); 0 when it cannot be opened, is over
// SYSINI_MAX_BYTES, or runs out before that.
int ReadSysIni(const char* szPath, SYSINI* p, const std::vector<cSysIniKey>& keys);
// The same over bytes already read.
int ReadSysIniBytes(const uint8_t* pData, size_t nSize, SYSINI* p, const std::vector<cSysIniKey>& keys);
