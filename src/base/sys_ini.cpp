/*
 * Fills a SYSINI record from the key table's defaults and then from "key=value" text. A key's
 * position in the table decides its field: 0 to 7 are integers, 8 the free-stage path and 9 the
 * English flag. ReadSysIni loads the file under a byte limit and hands the bytes to the parser,
 * which changes only the fields whose keys it finds.
 */
#include "base/sys_ini.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/guarded.h"
#include "host/fs/files.h"
#include "host/fs/read_limited.h"

SYSINI g_SysIni{};

cSysIniKey::cSysIniKey() {
  RegisterFields(DATA_VERSION);
  Reset();
}

cSysIniKey& cSysIniKey::operator=(const cSysIniKey& src) {
  cRecord::operator=(src);
  m_nKind = src.m_nKind;
  m_strKey = src.m_strKey;
  m_nDefault = src.m_nDefault;
  m_strDefault = src.m_strDefault;
  return *this;
}

void cSysIniKey::RegisterFields(unsigned) {
  ClearFieldList();
  AddIntField(&m_nKind, 1);
  AddIntField(&m_nDefault, 1);
  AddStringField(&m_strKey);
  AddStringField(&m_strDefault);
}

void cSysIniKey::Set(std::string strKey, int nValue) {
  // Set leaves m_strDefault as it was, and SetText leaves m_nDefault, so a reused key keeps its
  // other default.
  m_nKind = 0;
  m_strKey = std::move(strKey);
  m_nDefault = nValue;
}

void cSysIniKey::SetText(std::string strKey, std::string strValue) {
  m_nKind = 1;
  m_strKey = std::move(strKey);
  m_strDefault = std::move(strValue);
}


namespace {

// Indices 0 to 7 follow the SYSINI field order. Any other index gives nullptr, so ApplyEntry falls
// through to its cases for 8 and 9.
int32_t* IntField(SYSINI* p, int nIndex) {
  switch (nIndex) {
    case 0: return &p->m_nDirect3D;
    case 1: return &p->m_nWindowMode;
    case 2: return &p->m_nBpp;
    case 3: return &p->m_nVSync;
    case 4: return &p->m_nD3DFontCache;
    case 5: return &p->m_nDDFontCache;
    case 6: return &p->m_bDDVideoStretch;
    case 7: return &p->m_nShowFps;
    default: return nullptr;
  }
}

void CopyFreeStage(SYSINI* p, const std::string& str) {
  // Cuts the text to 259 bytes and always ends it with a NUL; a 300-byte path keeps its first 259.
  size_t n = std::min(str.size(), sizeof(p->m_szFreeStage) - 1);
  std::memcpy(p->m_szFreeStage, str.data(), n);
  p->m_szFreeStage[n] = '\0';
}

void AppendBounded(std::string& str, char c) {
  // Characters past 2047 are still consumed by the caller but dropped, so an overlong key or value
  // does not run into the next entry.
  if (str.size() < SYSINI_TEXT_MAX) str.push_back(c);
}

void ApplyEntry(SYSINI* p, const std::vector<cSysIniKey>& keys, const std::string& strKey, const std::string& strValue) {
  // Matching is exact and case-sensitive, only the first matching key applies, and a key found
  // nowhere in the table is ignored.
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].m_strKey != strKey) continue;
    int nIndex = static_cast<int>(i);
    if (int32_t* pField = IntField(p, nIndex)) {
      *pField = std::atoi(strValue.c_str());
    } else if (nIndex == 8) {
      // A path of one character, or one of 260 bytes or more, is ignored whole and not cut short,
      // so the earlier value stays.
      if (strValue.size() > 1 && strValue.size() < sizeof(p->m_szFreeStage)) CopyFreeStage(p, strValue);
    } else if (nIndex == 9) {
      p->m_bEnglish = std::atoi(strValue.c_str());
    }
    return;
  }
}

}  // namespace

void SetSysIniDefaults(SYSINI* p, const std::vector<cSysIniKey>& keys) {
  // With an empty table every integer is 0 and the path is empty; otherwise the table must hold
  // entries 0 through 8. m_bEnglish is always 0 here, whatever key 9's default is.
  for (int i = 0; i < 8; ++i) *IntField(p, i) = keys.empty() ? 0 : VecAt(keys, i).m_nDefault;
  p->m_szFreeStage[0] = '\0';
  if (!keys.empty()) CopyFreeStage(p, VecAt(keys, 8).m_strDefault);
  p->m_bEnglish = 0;
}

int ReadSysIniBytes(const uint8_t* pData, size_t nSize, SYSINI* p, const std::vector<cSysIniKey>& keys) {
  // The key runs up to '=', and spaces, tabs and CRs are dropped anywhere in it, so "Bit Depth=16"
  // matches "BitDepth". A newline before any '=' throws the line away unless it read "Exit". Every
  // line counts toward the entry limit, and bytes that run out return 0 even after entries were
  // applied.
  size_t nPos = 0;
  for (int nEntry = 0; nEntry < SYSINI_ENTRY_MAX; ++nEntry) {
    std::string strKey;
    bool bValue = false;
    while (!bValue) {
      if (nPos >= nSize) return 0;
      char c = static_cast<char>(pData[nPos++]);
      switch (c) {
        case '=': bValue = true; break;
        case '\r': case ' ': case '\t': break;
        case '\0': return 1;
        case '\n':
          if (strKey == "Exit") return 1;
          strKey.clear();
          goto next_entry;
        default: AppendBounded(strKey, c); break;
      }
    }
    {
      std::string strValue;
      while (nPos < nSize) {
        char c = static_cast<char>(pData[nPos++]);
        // The byte that ends the value is consumed. After "Bpp=16 // note\n" the key loop reads
        // "//note" and drops it at the newline, but "A=1 B=2" applies both entries.
        if (c == ' ' || c == '\t' || c == '/' || c == '\n' || c == '\0') break;
        AppendBounded(strValue, c);
      }
      ApplyEntry(p, keys, strKey, strValue);
    }
  next_entry:;
  }
  return 1;
}

int ReadSysIni(const char* szPath, SYSINI* p, const std::vector<cSysIniKey>& keys) {
  std::vector<uint8_t> bytes;
  // On a failed read the record keeps the values it already had.
  if (!ReadFileLimited(NativePath(szPath), bytes, SYSINI_MAX_BYTES)) return 0;
  return ReadSysIniBytes(bytes.data(), bytes.size(), p, keys);
}
