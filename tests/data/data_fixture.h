// Shared pieces of the record tests: record bodies built byte by byte, a fake for the facts
// validation asks about, and the version globals set as start-up leaves them.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/record.h"
#include "data/ref_limits.h"

class cBytes {
 public:
  cBytes& I8(int n) { return Put<int8_t>(static_cast<int8_t>(n)); }
  cBytes& I16(int n) { return Put<int16_t>(static_cast<int16_t>(n)); }
  cBytes& I32(int32_t n) { return Put<int32_t>(n); }
  cBytes& U32(uint32_t n) { return Put<uint32_t>(n); }
  cBytes& F64(double d) { return Put<double>(d); }
  cBytes& Str(const std::string& s) {
    U32(static_cast<uint32_t>(s.size() + 1));
    if (!s.empty()) {
      m_v.insert(m_v.end(), s.begin(), s.end());
      m_v.push_back(0);
    }
    return *this;
  }
  cBytes& Raw(const std::vector<uint8_t>& v) {
    m_v.insert(m_v.end(), v.begin(), v.end());
    return *this;
  }
  const std::vector<uint8_t>& Bytes() const { return m_v; }
  size_t Size() const { return m_v.size(); }

 private:
  template <class T>
  cBytes& Put(T n) {
    uint8_t b[sizeof(T)];
    std::memcpy(b, &n, sizeof(T));
    m_v.insert(m_v.end(), b, b + sizeof(T));
    return *this;
  }
  std::vector<uint8_t> m_v;
};

// The body a record of this class has in a file of version nVersion, from its present values.
inline std::vector<uint8_t> BodyForVersion(cRecord& rec, unsigned nVersion) {
  rec.RegisterFields(nVersion);
  cBytes b;
  b.U32(static_cast<uint32_t>(rec.Fields().size()));
  for (const auto& f : rec.Fields()) {
    const auto* p = static_cast<const uint8_t*>(f.ptr);
    b.Raw(std::vector<uint8_t>(p, p + f.size * f.count));
  }
  b.U32(static_cast<uint32_t>(rec.Strings().size()));
  for (const auto& s : rec.Strings()) b.Str(*s.ptr);
  return b.Bytes();
}

// Reads one record from bytes as if they came from a file of version nVersion.
template <class T>
bool ReadAs(T& rec, const std::vector<uint8_t>& bytes, unsigned nVersion, size_t* pLeft = nullptr) {
  g_nReadVersion = nVersion;
  auto fp = cRecFile::Reader(bytes);
  bool bOk = rec.Read(*fp);
  if (pLeft) *pLeft = fp->BytesLeft();
  g_nReadVersion = DATA_VERSION;
  return bOk;
}

template <class T>
std::vector<uint8_t> WriteOf(T& rec) {
  auto fp = cRecFile::Writer();
  rec.Write(*fp);
  return fp->Bytes();
}

// Answers validation's questions from plain values; restores the program's answers after.
class cFakeLimits {
 public:
  cFakeLimits() : m_saved(RefLimits()) {
    m_anRows.fill(10);
    m_anPal.fill(10);
    REFLIMITS& r = RefLimits();
    r.fnDatabaseRows = [this](DBLIST n) { return m_anRows[n]; };
    r.fnSwordFrameTimes = [this](int nRow, std::vector<int32_t>& v) {
      if (nRow < 0 || nRow >= m_anRows[DB_SWORDTYPE]) return false;
      v = m_vecSwordTimes;
      return true;
    };
    r.fnPaletteCount = [this](int nPal, PALLIST n) { return m_anPal[static_cast<size_t>(nPal * 3 + n)]; };
    r.fnKeepFlaggedFlows = [this] { return m_bKeep; };
    r.fnFromEditor = [this] { return m_bEditor; };
  }
  ~cFakeLimits() { RefLimits() = m_saved; }

  void Rows(DBLIST n, int nRows) { m_anRows[n] = nRows; }
  void Palette(int nPal, PALLIST n, int nCount) { m_anPal[static_cast<size_t>(nPal * 3 + n)] = nCount; }

  std::array<int, 10> m_anRows{};
  std::array<int, 6> m_anPal{};
  std::vector<int32_t> m_vecSwordTimes;
  bool m_bKeep = false;
  bool m_bEditor = false;

 private:
  REFLIMITS m_saved;
};

class DataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_nDataVersion = DATA_VERSION;
    g_nReadVersion = DATA_VERSION;
    g_bStripCR = 1;
  }
  cFakeLimits m_limits;
};
