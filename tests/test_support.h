// Shared fixtures: a fresh working folder per test, with a report log in it.
#pragma once
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/failure_close.h"
#include "base/record.h"
#include "base/report_log.h"
#include "host/fs/files.h"
#include "host/msg/messages.h"

namespace qmtest {

// A file in the temp folder that no other test process uses at the same time.
inline std::filesystem::path TempFile(const std::string& strName) {
  return std::filesystem::temp_directory_path() / ("qm_" + std::to_string(::getpid()) + "_" + strName);
}

// Makes a temporary folder, changes into it, and creates the report log there.
class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/qmtestXXXXXX";
    m_path = ::mkdtemp(tmpl);
    m_old = std::filesystem::current_path();
    std::filesystem::current_path(m_path);
    ReportCreate((m_path / "Report_Game.txt").c_str());
    ResetFailureReason();  // a failure an earlier test closed on is not this test's
    g_nDataVersion = DATA_VERSION;
    g_bStripCR = 1;
  }
  ~TempDir() {
    std::filesystem::current_path(m_old);
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path, m_old;
};

inline std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

inline void WriteAll(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream f(p, std::ios::binary);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReportText() { return ReadAll(ReportPath()); }

// While it lives every whole-file write fails as on a full disk.
struct FullDisk {
  FullDisk() { HostFailFileWrites(ENOSPC); }
  ~FullDisk() { HostFailFileWrites(0); }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
};

// Little-endian byte building for record fixtures.
class Bytes {
 public:
  Bytes& U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) m_s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return *this;
  }
  Bytes& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
  Bytes& U16(uint16_t v) {
    m_s += static_cast<char>(v & 0xFF);
    m_s += static_cast<char>(v >> 8);
    return *this;
  }
  Bytes& U8(uint8_t v) {
    m_s += static_cast<char>(v);
    return *this;
  }
  Bytes& Str(const std::string& s) {  // record string: length + 1, text, NUL
    U32(static_cast<uint32_t>(s.size() + 1));
    if (!s.empty()) {
      m_s += s;
      m_s += '\0';
    }
    return *this;
  }
  Bytes& Raw(const std::string& s) {
    m_s += s;
    return *this;
  }
  const std::string& str() const { return m_s; }
  std::vector<uint8_t> vec() const { return {m_s.begin(), m_s.end()}; }

 private:
  std::string m_s;
};

// Takes every WM_CLOSE waiting in the calling thread's queue; returns how many there were.
inline int TakeCloseRequests() {
  int n = 0;
  MSG msg;
  while (PeekMessage(&msg, nullptr, WM_CLOSE, WM_CLOSE, PM_REMOVE)) ++n;
  return n;
}

}  // namespace qmtest
