// Helpers for the database tests: record bytes built by hand, and a fresh project folder.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/record.h"
#include "base/report_log.h"
#include "host/dialog/message_box.h"
#include "host/msg/messages.h"

// Little-endian record bytes.
struct Bytes {
  std::vector<uint8_t> v;
  Bytes& Raw(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    v.insert(v.end(), b, b + n);
    return *this;
  }
  Bytes& U32(uint32_t x) { return Raw(&x, 4); }
  Bytes& I32(int32_t x) { return Raw(&x, 4); }
  Bytes& I16(int16_t x) { return Raw(&x, 2); }
  Bytes& I8(int8_t x) { return Raw(&x, 1); }
  // A stored string: u32 length + 1, then the text and its NUL (the empty string is 1 alone).
  Bytes& Str(const std::string& s) {
    U32(static_cast<uint32_t>(s.size() + 1));
    if (!s.empty()) Raw(s.c_str(), s.size() + 1);
    return *this;
  }
  Bytes& Add(const Bytes& b) { return Raw(b.v.data(), b.v.size()); }
};

// A reader over bytes whose version header has already been taken (as a loader would have it).
inline RECFILE ReaderAt(unsigned nVersion, const Bytes& body) {
  g_nReadVersion = nVersion;
  return cRecFile::Reader(body.v);
}

// Reads one record body of the given file version; false when the bytes are short or damaged.
template <class T>
bool ReadBody(T& rec, unsigned nVersion, const Bytes& body) {
  RECFILE fp = ReaderAt(nVersion, body);
  return rec.Read(*fp) && !fp->Failed();
}

// The bytes a record writes for the current version.
template <class T>
std::vector<uint8_t> WriteBody(T& rec) {
  RECFILE fp = cRecFile::Writer();
  rec.Write(*fp);
  return fp->Bytes();
}

inline void DrainMessages() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
}

inline int CountCloseMessages() {
  int n = 0;
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
    if (msg.message == WM_CLOSE) ++n;
  return n;
}

// Data version 807, CR stripping on, messages drained, message boxes recorded.
class DataVersionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_nDataVersion = DATA_VERSION;
    g_bStripCR = 1;
    DrainMessages();
  }
  void TearDown() override { DrainMessages(); }
};

// A fresh project folder with data\database, the working folder while the test runs, a report
// log, and the texts of every message box shown.
class ProjectFolderTest : public DataVersionTest {
 protected:
  void SetUp() override {
    DataVersionTest::SetUp();
    m_oldDir = std::filesystem::current_path();
    char tmpl[] = "/tmp/qm_db_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    m_dir = tmpl;
    std::filesystem::create_directories(m_dir / "data" / "database");
    std::filesystem::current_path(m_dir);
    ReportCreate((m_dir / "Report_Game.txt").c_str());
    SetMessageBoxResponder([this](const std::string& strText, const std::string&, UINT) {
      m_vecBox.push_back(strText);
      return 1;
    });
  }
  void TearDown() override {
    SetMessageBoxResponder({});
    std::filesystem::current_path(m_oldDir);
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
    DataVersionTest::TearDown();
  }
  // Writes data/database/<name> as a database file: version, row count, row bodies.
  void WriteDb(const char* szName, uint32_t nVersion, uint32_t nRows, const Bytes& rows) {
    Bytes b;
    b.U32(nVersion).U32(nRows).Add(rows);
    WriteRaw(szName, b.v);
  }
  void WriteRaw(const char* szName, const std::vector<uint8_t>& bytes) {
    std::ofstream f(m_dir / "data" / "database" / szName, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  std::filesystem::path m_oldDir;
  std::filesystem::path m_dir;
  std::vector<std::string> m_vecBox;
};
