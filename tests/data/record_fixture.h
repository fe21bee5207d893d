// Shared fixture pieces for the record tests: versions set as start-up sets them, record bodies
// built in memory, and a fresh working folder for tests that touch files.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "base/record.h"
#include "base/report_log.h"
#include "host/fs/files.h"

// A record body (or several) written by a function into memory.
template <class F>
std::vector<uint8_t> BytesOf(F fnWrite) {
  auto fp = cRecFile::Writer();
  fnWrite(*fp);
  return fp->Bytes();
}

// Little-endian 32-bit values as bytes, the way record bodies store them.
inline std::vector<uint8_t> U32s(std::initializer_list<uint32_t> values) {
  std::vector<uint8_t> out;
  for (uint32_t v : values)
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  return out;
}

// Reads bytes into a record as a file of the given version.
template <class R>
bool ReadAs(R& record, const std::vector<uint8_t>& bytes, uint32_t nVersion) {
  g_nReadVersion = nVersion;
  auto fp = cRecFile::Reader(bytes);
  bool bOk = record.Read(*fp);
  g_nReadVersion = g_nDataVersion;
  return bOk && !fp->Failed();
}

// Writes with the field lists of an older version: the record's Write registers for
// g_nDataVersion, which this switches for the length of the call.
template <class F>
std::vector<uint8_t> BytesOfVersion(uint32_t nVersion, F fnWrite) {
  uint32_t nSaved = g_nDataVersion;
  g_nDataVersion = nVersion;
  auto bytes = BytesOf(fnWrite);
  g_nDataVersion = nSaved;
  return bytes;
}

inline void SetSystemVersions() {
  g_nDataVersion = DATA_VERSION;
  g_nReadVersion = DATA_VERSION;
  g_bStripCR = 1;
}

// A fresh temporary working folder with a report log, left and removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    m_old = std::filesystem::current_path();
    std::string strTemplate = (std::filesystem::temp_directory_path() / "qm_data_XXXXXX").string();
    char* p = mkdtemp(strTemplate.data());
    m_dir = p ? p : strTemplate;
    std::filesystem::current_path(m_dir);
    ReportCreate((m_dir / "Report_Game.txt").c_str());
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::current_path(m_old, ec);
    std::filesystem::remove_all(m_dir, ec);
  }
  std::string Report() const {
    std::ifstream in(m_dir / "Report_Game.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Makes every whole-file write of this file fail, whoever runs the test: a folder takes the
  // name of the temp file the write begins with.
  static void BlockWrite(const std::string& strNative) {
    std::filesystem::create_directories(WholeFileTempPath(strNative));
  }
  static std::vector<uint8_t> FileBytes(const std::string& strNative) {
    std::ifstream in(strNative, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path m_old, m_dir;
};
