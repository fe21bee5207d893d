/*
 * Tests System.ini parsing. SetSysIniDefaults fills a SYSINI from a key table, and ReadSysIniBytes
 * then applies "Key=value" lines. It returns 1 when an "Exit" line ended by a line feed or a NUL
 * byte ends the text. The key table decides which names are recognised, and each key's position
 * matches a field.
 */
#include "base/sys_ini.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "data/system_data.h"
#include "host/fs/scoped_temp_folder.h"

namespace {

// Ten keys in the order of the SYSINI fields, with defaults 100 to 109. FreeStage, index 8, is
// given a text default instead.
std::vector<cSysIniKey> Keys() {
  const char* aszName[] = {"Direct3D", "WindowMode", "Bpp", "VSync", "D3D_FontCache", "DD_FontCache",
                           "DD_VideoStretch", "ShowFps", "FreeStage", "English"};
  std::vector<cSysIniKey> keys(10);
  for (int i = 0; i < 10; ++i) keys[i].Set(aszName[i], 100 + i);
  keys[8].SetText("FreeStage", "data\\stg4\\a.stg4");
  return keys;
}

// Keys and defaults are rebuilt on every call, so no case sees another's values.
SYSINI Read(const std::string& strText, int* pResult = nullptr) {
  auto keys = Keys();
  SYSINI ini{};
  SetSysIniDefaults(&ini, keys);
  int n = ReadSysIniBytes(reinterpret_cast<const uint8_t*>(strText.data()), strText.size(), &ini, keys);
  if (pResult) *pResult = n;
  return ini;
}

}  // namespace

TEST(SysIniTest, DefaultsComeFromTheKeyTable) {
  auto keys = Keys();
  keys[9].m_nDefault = 1;
  SYSINI ini{};
  SetSysIniDefaults(&ini, keys);
  EXPECT_EQ(ini.m_nDirect3D, 100);
  EXPECT_EQ(ini.m_nShowFps, 107);
  EXPECT_STREQ(ini.m_szFreeStage, "data\\stg4\\a.stg4");
  // English stays 0 although the table says 1, so its default is not taken from the table.
  EXPECT_EQ(ini.m_bEnglish, 0);
}

TEST(SysIniTest, EntriesAndTerminators) {
  // Each case gives the text, the return value, and Direct3D, WindowMode and Bpp afterwards. The
  // value "abc" gives 0, and unknown keys, lines without "=" and blank lines are passed over.
  // "Exit" without a line feed returns 0, yet earlier lines still apply. A NUL byte ends reading
  // with 1, so the second Bpp is never seen.
  struct CASE {
    std::string szText;
    int nResult;
    int nDirect3D, nWindowMode, nBpp;
  } aCase[] = {
      {"Direct3D=0\nExit\n", 1, 0, 101, 102},
      {"Direct3D= 1\nExit\n", 1, 0, 101, 102},             // a blank ends the value at once
      {"Win dow Mode=1\r\nExit\r\n", 1, 100, 1, 102},     // blanks and CR inside the key are ignored
      {"Bpp=16//comment\nExit\n", 1, 100, 101, 16},
      {"Bpp=16\nExit", 0, 100, 101, 16},                  // "Exit" without a line feed
      {"Bpp=16\n", 0, 100, 101, 16},
      {"Bpp=abc\nUnknown=5\nno value\n\nExit\n", 1, 100, 101, 0},
      {std::string("Bpp=8\n\0Bpp=16\n", 14), 1, 100, 101, 8},
  };
  for (const auto& c : aCase) {
    int nResult = -1;
    SYSINI ini = Read(c.szText, &nResult);
    EXPECT_EQ(nResult, c.nResult) << c.szText.c_str();
    EXPECT_EQ(ini.m_nDirect3D, c.nDirect3D) << c.szText.c_str();
    EXPECT_EQ(ini.m_nWindowMode, c.nWindowMode) << c.szText.c_str();
    EXPECT_EQ(ini.m_nBpp, c.nBpp) << c.szText.c_str();
  }
}

TEST(SysIniTest, FreeStageNeedsTwoCharactersAndEnglishIsRead) {
  // One character is too short. 260 characters do not fit, so the default text stays.
  EXPECT_STREQ(Read("FreeStage=x\nExit\n").m_szFreeStage, "data\\stg4\\a.stg4");
  EXPECT_STREQ(Read("FreeStage=ab\nEnglish=1\nExit\n").m_szFreeStage, "ab");
  EXPECT_EQ(Read("English=1\nExit\n").m_bEnglish, 1);
  EXPECT_STREQ(Read("FreeStage=" + std::string(260, 'a') + "\nExit\n").m_szFreeStage, "data\\stg4\\a.stg4");
}

TEST(SysIniTest, KeyTableDecidesTheNames) {
  auto keys = Keys();
  // Renaming key 0 to "Renderer" makes "Direct3D" unknown, while "Renderer=1" sets m_nDirect3D.
  keys[0].Set("Renderer", 5);
  SYSINI ini{};
  SetSysIniDefaults(&ini, keys);
  std::string s = "Direct3D=0\nRenderer=1\nExit\n";
  ReadSysIniBytes(reinterpret_cast<const uint8_t*>(s.data()), s.size(), &ini, keys);
  EXPECT_EQ(ini.m_nDirect3D, 1);
}

TEST(SysIniTest, OverlongKeysAndValuesAreCutAndConsumed) {
  // A key of 5000 bytes is kept to 2047 and the rest of it passed over, so the next line is read.
  std::string s = std::string(5000, 'K') + "=1\nBpp=" + std::string(5000, '7') + "\nVSync=3\nExit\n";
  SYSINI ini = Read(s);
  // The 5000-digit Bpp value is passed over too, so VSync on the next line is read. The long key
  // matches nothing, leaving Direct3D at 100.
  EXPECT_EQ(ini.m_nVSync, 3);
  EXPECT_EQ(ini.m_nDirect3D, 100);
}

// A System.ini over 1 MiB is not read at all, as one that cannot be opened.
TEST(SysIniTest, OversizedFileIsUnreadable) {
  cScopedTempFolder dir;
  auto keys = Keys();
  // Exactly SYSINI_MAX_BYTES is read and one byte more is refused. Each file is padded with line
  // feeds so that "VSync=3\n", the padding and the five bytes of "Exit\n" total nSize.
  for (size_t nSize : {SYSINI_MAX_BYTES, SYSINI_MAX_BYTES + 1}) {
    std::string s = "VSync=3\n";
    s.resize(nSize - 5, '\n');
    s += "Exit\n";
    std::ofstream("System.ini", std::ios::binary | std::ios::trunc) << s;
    SYSINI ini{};
    SetSysIniDefaults(&ini, keys);
    const bool bRead = nSize <= SYSINI_MAX_BYTES;
    EXPECT_EQ(ReadSysIni("System.ini", &ini, keys), bRead ? 1 : 0) << nSize;
    // 103 is VSync's table default, which stays when the file is refused.
    EXPECT_EQ(ini.m_nVSync, bRead ? 3 : 103) << nSize;
  }
}
